#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

// The protection of a book: the key it is encrypted with, and the password verifier
// stored in the book's Security table.
namespace security {

// A key, or bytes made from a passphrase, held only while they serve: the last holder
// that lets go of them wipes them before the memory goes back, so no copy lingers in
// freed memory for a core dump or the swap to keep. Copies share the bytes as
// QByteArray's do; bytes another holder still has are left for that one to wipe.
class SecretBytes {
  public:
    SecretBytes() = default;
    SecretBytes(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    SecretBytes(const SecretBytes&) = default;
    SecretBytes(SecretBytes&& other) noexcept : m_bytes(std::exchange(other.m_bytes, QByteArray())) {}
    SecretBytes& operator=(SecretBytes other) noexcept {
        wipe();
        m_bytes.swap(other.m_bytes);
        return *this;
    }
    ~SecretBytes() { wipe(); }

    const QByteArray& bytes() const { return m_bytes; }
    operator const QByteArray&() const { return m_bytes; }
    bool isEmpty() const { return m_bytes.isEmpty(); }
    // Wipes the bytes if no one else holds them, and lets go of them.
    void wipe();

  private:
    QByteArray m_bytes;
};

// Wipes the text's characters if no one else holds them, and empties it.
void wipe(QString& text);

// The key a protected book is encrypted with: its password with the letter case folded
// (passwords match in any letter case), handed to SQLCipher as a passphrase, so that
// SQLCipher's own key derivation, salted per file, makes the key. Without the password
// the file cannot be read. Empty for an empty password.
QByteArray passwordKey(const QString& password);

// What SQLCipher's own key derivation makes of `passphrase` for a file whose salt (its
// first 16 bytes) is `salt`: PBKDF2-HMAC-SHA1 of `iterations` rounds, written in the raw
// form SQLCipher takes as it is, "x'<key in hex><salt in hex>'", so that further
// connections to the same file skip the derivation, the slow step of keying one. Empty
// when it cannot be made (a salt of another length).
QByteArray derivedKey(const QByteArray& passphrase, const QByteArray& salt, int iterations);
// Whether `key` is such a raw key rather than a passphrase.
bool isDerivedKey(const QByteArray& key);
// How many keys derivedKey has made in this process: the slow step of opening a
// protected book, counted so that one made in vain shows.
int keysDerived();

// The key with which earlier versions encrypted every protected book: a setting of the
// program, six lower-case letters, the same for every book. Such a book still opens
// (its password is checked against its verifier) and is encrypted with its password's
// key at its next save.
inline constexpr char DefaultDatabaseKey[] = "qvlmtr";
QByteArray databaseKey();
// Changes the setting; only six lower-case letters are taken. Returns whether it did.
bool setDatabaseKey(const QByteArray& key);

// Work factor of new verifiers; a stored verifier carries its own.
inline constexpr int VerifierIterations = 310000;

// A salted hash of the password with its letter case folded, as one self-describing
// text: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". The salt is new every time.
QString makeVerifier(const QString& password);
// True when the stored text is a verifier (and not a plain password of an older book).
bool isVerifier(const QString& stored);
// Why a stored Security value is no record this program could have written: a text in
// the verifier's form that does not read as one, or names rounds outside those a
// verifier may take (from LeastVerifierIterations to ten times VerifierIterations: a
// planted "2,000,000,000 rounds" would hold the window for minutes at every password
// typed), or a text longer than any password can be. Empty for a sound verifier and for
// an older book's plain password. Nothing is hashed.
inline constexpr int LeastVerifierIterations = 1000;
QString verifierProblem(const QString& stored);
// Whether a candidate password opens a book whose Security value is `stored`: against
// a verifier by hashing the folded candidate again, against an older plain password by
// comparing without regard to letter case. No blanks are trimmed; an empty candidate
// matches nothing, and nor does any candidate a damaged value (verifierProblem).
bool passwordMatches(const QString& candidate, const QString& stored);

} // namespace security
