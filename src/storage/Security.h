#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <utility>

// The protection of a book: the key it is encrypted with, and the password verifier
// stored in the book's Security table.
namespace security {

// A key, or bytes made from a passphrase, held only while they serve: a holder that lets
// go of them wipes them before the memory goes back, so no copy lingers in freed memory
// for a core dump or the swap to keep. Each holder has bytes of its own; bytes a plain
// QByteArray still shares are left for it.
class SecretBytes {
  public:
    SecretBytes() = default;
    // Bytes of its own: holders on several threads (a connection of a thread's own, keyed
    // as the book's) never share one buffer that one of them wipes while another reads it.
    SecretBytes(QByteArray bytes) : m_bytes(owned(std::move(bytes))) {}
    SecretBytes(const SecretBytes& other) : m_bytes(owned(other.m_bytes)) {}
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
    static QByteArray owned(QByteArray bytes) {
        if (bytes.isEmpty() || bytes.isDetached()) return bytes;
        return QByteArray(bytes.constData(), bytes.size());
    }
    QByteArray m_bytes;
};

// Wipes the text's characters if no one else holds them, and empties it.
void wipe(QString& text);

// The passphrase a protected book's key is made from: its password with the letter case
// folded (passwords match in any letter case). Without the password the file cannot be
// read. Empty for an empty password. Keys and passphrases travel as SecretBytes, so the
// last holder of each, wherever it is, wipes it.
SecretBytes passwordKey(const QString& password);

// The key of a book protected or saved by this version: Argon2id of its passphrase,
// salted with the first 16 bytes of the encrypted file, handed to SQLCipher in its raw
// form with those bytes as the file's salt. They are the one part of an encrypted file
// in the clear, read before the key is known, so they carry the derivation's parameters
// beside the salt: the mark "K\xE7", the scheme, its passes, its memory (a power of two of
// KiB), its lanes, then ten random bytes. A later change of the parameters writes other
// values there, in the same form. The scheme also names the size of the file's pages,
// which must be known before its first page can be decrypted: 3, the present one, is
// Argon2id with pages of BookPageBytes; 2 is Argon2id with pages of 4,096 bytes and 1
// with SQLCipher 3's own pages of 1,024 bytes. Each page costs a decryption and a check
// of its own, and the library sets both up afresh for every page, which at 4,096 bytes
// costs as much as the work on the bytes themselves. A book of an earlier scheme opens
// as before and takes the present scheme at its next save.
inline constexpr int KeyPasses = 3;
inline constexpr int KeyMemoryPower = 16; // 64 MiB
inline constexpr int KeyLanes = 4;
inline constexpr int FileHeadBytes = 16;
inline constexpr int BookPageBytes = 16384;
inline constexpr int SecondSchemePageBytes = 4096;
// A new file's first 16 bytes under the program's present parameters, salt new each time.
QByteArray newBookHead();
// Whether `head` names this derivation with parameters in the range the program takes: at
// most four times its own memory and ten times its own work, so a file cannot make the
// opening hash for minutes or take the machine's memory.
bool isBookHead(const QByteArray& head);
// Whether `head` carries the mark of a book head but not parameters isBookHead takes: a
// file made so, or one whose first bytes were damaged. No key of any derivation opens it
// (an earlier version's salt that begins with the mark by chance still opens with its
// password through the former derivation, tried first).
bool outOfRangeHead(const QByteArray& head);
// The wait of the window's thread on a derivation: the stop that ends it (the user's
// Cancel, Escape, Ctrl+Q: ui/StopGate), and the turn it runs a few times a second (the
// opening's, which shows its progress window). A file's head may ask for up to ten times
// the program's own work, seconds on a slow machine: the user need not sit them out.
struct KeyWait {
    const std::atomic<bool>* stop = nullptr;
    std::function<void()> turn;
};
// The raw key "x'<key in hex><head in hex>'" of `passphrase` for a file beginning with
// `head`; empty when `head` is no book head, the derivation fails (no memory for it), or
// `wait`'s stop came first. A derivation given up so runs on to its end aside, on copies
// of its own, and wipes the key it makes there.
SecretBytes bookKey(const QByteArray& passphrase, const QByteArray& head, const KeyWait& wait = {});
// How many of bookKey's derivations are under way, those given up among them; none
// once each has wiped what it made.
int keysUnderWay();
// For the tests: while held, a derivation that has made its key waits before it hands it
// over (or wipes it), so that a stop can be seen to come first on any machine.
void holdKeysMade(bool held);

// What SQLCipher's own key derivation made of `passphrase` for a file whose salt (its
// first 16 bytes) is `salt`: PBKDF2-HMAC-SHA1 of `iterations` rounds, the key of books
// protected by earlier versions, written in the same raw form, so that further
// connections to the same file skip the derivation, the slow step of keying one. Empty
// when it cannot be made (a salt of another length).
SecretBytes derivedKey(const QByteArray& passphrase, const QByteArray& salt, int iterations);
// The key `passphrase` makes for the encrypted file beginning with `head`: bookKey for a
// book head (waited on as `wait` says), else that of earlier versions (derivedKey of
// `formerRounds`).
SecretBytes fileKey(const QByteArray& passphrase, const QByteArray& head, int formerRounds,
                    const KeyWait& wait = {});
// Whether `key` is such a raw key rather than a passphrase.
bool isDerivedKey(const QByteArray& key);
// Whether `key` is a raw key made from a book head (bookKey), of any scheme.
bool isBookKey(const QByteArray& key);
// Whether `key` is a raw key made the program's present way (bookKey of a present head).
bool isCurrentKey(const QByteArray& key);
// The size of the pages of a file keyed with `key`: the size its head's scheme names,
// 0 (the library's own) for a key of the first scheme or of no book head.
int pageBytesOf(const QByteArray& key);
// The statement that gives a file keyed with `key` the size of pages its head names (the
// database attached as `schema`, when one is named), to be run after the keying and
// before the first page is read or written; empty where the library's own size holds.
QString pageSizeStatement(const QByteArray& key, const QString& schema = {});
// How many keys bookKey and derivedKey have made in this process: the slow step of
// opening a protected book, counted so that one made in vain shows. The hashing of a key
// or a verifier runs aside from the window's thread (runAside), which answers meanwhile.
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
