#include "storage/Security.h"

#include "book/Text.h"
#include "book/Yield.h"

#include <QStringList>
#include <argon2.h>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <cstring>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <optional>
#include <system_error>
#include <thread>

namespace security {

namespace {

QByteArray& keySetting() {
    static QByteArray key(DefaultDatabaseKey);
    return key;
}

constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
// SQLCipher's key and the salt at the head of its files.
constexpr int CipherKeyBytes = 32;
constexpr int CipherSaltBytes = 16;
// The raw form SQLCipher takes: "x'<key in hex><salt in hex>'".
constexpr qsizetype RawKeySize = 3 + 2 * (CipherKeyBytes + CipherSaltBytes);
const QString Scheme = QStringLiteral("pbkdf2-sha256");

QByteArray folded(const QString& password) {
    QString text = password.toCaseFolded();
    QByteArray bytes = text.toUtf8();
    wipe(text);
    return bytes;
}

QByteArray derive(const QByteArray& secret, const QByteArray& salt, int iterations) {
    QByteArray out(HashBytes, '\0');
    int ok = 0;
    runAside([&] {
        ok = PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                               reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                               iterations, EVP_sha256(), HashBytes,
                               reinterpret_cast<unsigned char*>(out.data()));
    });
    return ok == 1 ? out : QByteArray();
}

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool isHex(const QString& text) {
    if (text.isEmpty() || text.size() % 2) return false;
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
    return true;
}

constexpr qint64 MostVerifierIterations = 10 * qint64(VerifierIterations);
// The longest password the password field takes, and so the longest an older book could
// keep in plain text.
constexpr qsizetype LongestStoredPassword = 32767;

bool inRange(qint64 iterations) {
    return iterations >= LeastVerifierIterations && iterations <= MostVerifierIterations;
}

// Whether the text is in the verifier's form, sound or not.
bool verifierForm(const QString& stored) {
    return stored.startsWith(Scheme + u'$');
}

bool parse(const QString& stored, Parsed* out) {
    if (!verifierForm(stored)) return false;
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4) return false;
    bool ok = false;
    const qint64 iterations = parts[1].toLongLong(&ok);
    if (!ok || !inRange(iterations) || !isHex(parts[2]) || !isHex(parts[3])) return false;
    if (out) {
        out->iterations = int(iterations);
        out->salt = QByteArray::fromHex(parts[2].toLatin1());
        out->hash = QByteArray::fromHex(parts[3].toLatin1());
    }
    return true;
}

} // namespace

void SecretBytes::wipe() {
    // Shared bytes (or the program's own constant data) are another holder's to wipe.
    if (!m_bytes.isEmpty() && m_bytes.isDetached())
        OPENSSL_cleanse(m_bytes.data(), std::size_t(m_bytes.size()));
    m_bytes.clear();
}

void wipe(QString& text) {
    if (!text.isEmpty() && text.isDetached())
        OPENSSL_cleanse(text.data(), std::size_t(text.size()) * sizeof(QChar));
    text.clear();
}

SecretBytes passwordKey(const QString& password) {
    return password.isEmpty() ? QByteArray() : folded(password);
}

namespace {
std::atomic<int> derivations = 0;
} // namespace

int keysDerived() {
    return derivations.load();
}

namespace {
constexpr int Sha1Bytes = 20;

// Block `index` (from 1) of PBKDF2-HMAC-SHA1, as the standard defines it: U1 is the HMAC
// of the salt and the block's number, each further U the HMAC of the one before, the
// block their exclusive or. False when the library fails.
bool pbkdf2Sha1Block(const QByteArray& passphrase, const QByteArray& salt, int iterations, quint32 index,
                     unsigned char* block) {
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    EVP_MAC_CTX* ctx = mac ? EVP_MAC_CTX_new(mac) : nullptr;
    char digest[] = "SHA1";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_construct_end()};
    unsigned char u[Sha1Bytes];
    const unsigned char number[4] = {
        static_cast<unsigned char>(index >> 24), static_cast<unsigned char>(index >> 16),
        static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index)};
    size_t length = 0;
    bool ok = ctx &&
              EVP_MAC_init(ctx, reinterpret_cast<const unsigned char*>(passphrase.constData()),
                           std::size_t(passphrase.size()), params) == 1 &&
              EVP_MAC_update(ctx, reinterpret_cast<const unsigned char*>(salt.constData()),
                             std::size_t(salt.size())) == 1 &&
              EVP_MAC_update(ctx, number, sizeof number) == 1 &&
              EVP_MAC_final(ctx, u, &length, sizeof u) == 1 && length == sizeof u;
    if (ok) std::memcpy(block, u, sizeof u);
    // Each round starts again from the same key, which the context keeps.
    for (int round = 1; ok && round < iterations; ++round) {
        ok = EVP_MAC_init(ctx, nullptr, 0, nullptr) == 1 && EVP_MAC_update(ctx, u, sizeof u) == 1 &&
             EVP_MAC_final(ctx, u, &length, sizeof u) == 1 && length == sizeof u;
        for (int k = 0; k < Sha1Bytes; ++k)
            block[k] ^= u[k];
    }
    OPENSSL_cleanse(u, sizeof u);
    EVP_MAC_CTX_free(ctx);
    EVP_MAC_free(mac);
    return ok;
}
} // namespace

namespace {
// The raw form SQLCipher takes, written straight into the one buffer handed back: no copy
// of the key in between.
QByteArray rawKey(const unsigned char* key, const QByteArray& salt) {
    static constexpr char Digits[] = "0123456789abcdef";
    QByteArray raw(RawKeySize, Qt::Uninitialized);
    char* out = raw.data();
    *out++ = 'x';
    *out++ = '\'';
    auto hex = [&out](const unsigned char* bytes, int n) {
        for (int i = 0; i < n; ++i) {
            *out++ = Digits[bytes[i] >> 4];
            *out++ = Digits[bytes[i] & 0xf];
        }
    };
    hex(key, CipherKeyBytes);
    hex(reinterpret_cast<const unsigned char*>(salt.constData()), CipherSaltBytes);
    *out = '\'';
    return raw;
}

constexpr char HeadMark[] = "K\xE7";
constexpr unsigned char FirstArgon2idScheme = 1;  // pages of 1,024 bytes
constexpr unsigned char SecondArgon2idScheme = 2; // pages of SecondSchemePageBytes
constexpr unsigned char Argon2idScheme = 3;       // pages of BookPageBytes
// Where the parameters stand in a book head.
enum HeadByte { SchemeByte = 2, PassesByte, MemoryByte, LanesByte, SaltStart };
constexpr int MostLanes = 16;
} // namespace

SecretBytes derivedKey(const QByteArray& passphrase, const QByteArray& salt, int iterations) {
    if (salt.size() != CipherSaltBytes || iterations < 1) return {};
    ++derivations;
    constexpr int Blocks = (CipherKeyBytes + Sha1Bytes - 1) / Sha1Bytes;
    static_assert(Blocks == 2);
    unsigned char blocks[Blocks * Sha1Bytes];
    bool first = false, second = false;
    runAside([&] {
        // The key's blocks do not depend on each other: the second is made on a thread of
        // its own while this one makes the first, which halves the wait on a machine of
        // two cores or more.
        auto makeSecond = [&] {
            second = pbkdf2Sha1Block(passphrase, salt, iterations, 2, blocks + Sha1Bytes);
        };
        std::optional<std::thread> beside;
        try {
            beside.emplace(makeSecond);
        } catch (const std::system_error&) {
            // No thread to be had: in turn.
        }
        first = pbkdf2Sha1Block(passphrase, salt, iterations, 1, blocks);
        if (beside)
            beside->join();
        else
            makeSecond();
    });
    SecretBytes key;
    if (first && second) key = rawKey(blocks, salt);
    OPENSSL_cleanse(blocks, sizeof blocks);
    return key;
}

QByteArray newBookHead() {
    QByteArray head(FileHeadBytes, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(head.data());
    if (RAND_bytes(bytes + SaltStart, FileHeadBytes - SaltStart) != 1)
        throw std::runtime_error("no random salt");
    bytes[0] = static_cast<unsigned char>(HeadMark[0]);
    bytes[1] = static_cast<unsigned char>(HeadMark[1]);
    bytes[SchemeByte] = Argon2idScheme;
    bytes[PassesByte] = KeyPasses;
    bytes[MemoryByte] = KeyMemoryPower;
    bytes[LanesByte] = KeyLanes;
    return head;
}

bool isBookHead(const QByteArray& head) {
    if (head.size() != FileHeadBytes || !head.startsWith(HeadMark)) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.constData());
    const int passes = bytes[PassesByte], power = bytes[MemoryByte], lanes = bytes[LanesByte];
    const unsigned char scheme = bytes[SchemeByte];
    if (scheme < FirstArgon2idScheme || scheme > Argon2idScheme || passes < 1 || lanes < 1 ||
        lanes > MostLanes || power < 3 || power > KeyMemoryPower + 2)
        return false;
    // Argon2 takes at least eight KiB for each lane.
    const qint64 memory = qint64(1) << power;
    return memory >= 8 * lanes && passes * memory <= 10 * qint64(KeyPasses) * (qint64(1) << KeyMemoryPower);
}

bool outOfRangeHead(const QByteArray& head) {
    return head.size() == FileHeadBytes && head.startsWith(HeadMark) && !isBookHead(head);
}

namespace {
std::atomic<int> underWay = 0;

struct KeysHeld {
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
};
KeysHeld& keysHeld() {
    // Never destroyed: a derivation given up may still be at work as the program ends.
    static KeysHeld* h = new KeysHeld;
    return *h;
}

// One derivation's bytes: its own copies of the passphrase and the head, and the key it
// makes, wiped by whichever of the waiting thread and the deriving one lets go last.
struct Derivation {
    QByteArray passphrase;
    QByteArray head;
    unsigned char key[CipherKeyBytes] = {};
    int result = ARGON2_MISSING_ARGS;
    Derivation(const QByteArray& phrase, const QByteArray& from)
        : passphrase(phrase.constData(), phrase.size()), head(from.constData(), from.size()) {
        ++underWay;
    }
    ~Derivation() {
        OPENSSL_cleanse(key, sizeof key);
        OPENSSL_cleanse(passphrase.data(), std::size_t(passphrase.size()));
        --underWay;
    }
    Derivation(const Derivation&) = delete;
    Derivation& operator=(const Derivation&) = delete;
};
} // namespace

SecretBytes bookKey(const QByteArray& passphrase, const QByteArray& head, const KeyWait& wait) {
    if (!isBookHead(head)) return {};
    ++derivations;
    auto d = std::make_shared<Derivation>(passphrase, head);
    // The library wipes the memory it hashed through before it gives it back.
    const bool made = runAsideUnlessStopped(
        [d] {
            const auto* bytes = reinterpret_cast<const unsigned char*>(d->head.constData());
            d->result = argon2id_hash_raw(uint32_t(bytes[PassesByte]), uint32_t(1) << bytes[MemoryByte],
                                          uint32_t(bytes[LanesByte]), d->passphrase.constData(),
                                          std::size_t(d->passphrase.size()), d->head.constData(),
                                          std::size_t(d->head.size()), d->key, sizeof d->key);
            KeysHeld& h = keysHeld();
            std::unique_lock lock(h.mutex);
            h.released.wait(lock, [&h] { return !h.held; });
        },
        wait.stop, wait.turn);
    SecretBytes raw;
    if (made && d->result == ARGON2_OK) raw = rawKey(d->key, d->head);
    return raw;
}

int keysUnderWay() {
    return underWay.load();
}

void holdKeysMade(bool held) {
    KeysHeld& h = keysHeld();
    {
        const std::lock_guard lock(h.mutex);
        h.held = held;
    }
    h.released.notify_all();
}

SecretBytes fileKey(const QByteArray& passphrase, const QByteArray& head, int formerRounds, const KeyWait& wait) {
    return isBookHead(head) ? bookKey(passphrase, head, wait) : derivedKey(passphrase, head, formerRounds);
}

bool isDerivedKey(const QByteArray& key) {
    constexpr qsizetype Size = RawKeySize;
    if (key.size() != Size || !key.startsWith("x'") || !key.endsWith('\'')) return false;
    for (qsizetype i = 2; i < Size - 1; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(key.at(i)))) return false;
    return true;
}

namespace {
// The head a raw key was made with: the salt, the last 32 digits before the closing
// quote; empty for a key of no book head.
QByteArray headOfKey(const QByteArray& key) {
    if (!isDerivedKey(key)) return {};
    QByteArray head = QByteArray::fromHex(key.mid(RawKeySize - 1 - 2 * CipherSaltBytes, 2 * CipherSaltBytes));
    return isBookHead(head) ? head : QByteArray();
}
} // namespace

bool isBookKey(const QByteArray& key) {
    return !headOfKey(key).isEmpty();
}

namespace {
// The scheme the head of a raw key names; 0 for a key of no book head.
unsigned char schemeOfKey(const QByteArray& key) {
    const QByteArray head = headOfKey(key);
    return head.isEmpty() ? 0 : static_cast<unsigned char>(head.at(SchemeByte));
}
} // namespace

bool isCurrentKey(const QByteArray& key) {
    return schemeOfKey(key) == Argon2idScheme;
}

int pageBytesOf(const QByteArray& key) {
    switch (schemeOfKey(key)) {
    case Argon2idScheme:
        return BookPageBytes;
    case SecondArgon2idScheme:
        return SecondSchemePageBytes;
    default:
        return 0;
    }
}

QString pageSizeStatement(const QByteArray& key, const QString& schema) {
    const int bytes = pageBytesOf(key);
    if (bytes == 0) return {};
    return QStringLiteral("PRAGMA %1cipher_page_size = %2")
        .arg(schema.isEmpty() ? QString() : schema + u'.')
        .arg(bytes);
}

QByteArray databaseKey() {
    return keySetting();
}

bool setDatabaseKey(const QByteArray& key) {
    if (key.size() != 6) return false;
    for (char c : key)
        if (c < 'a' || c > 'z') return false;
    keySetting() = key;
    return true;
}

QString makeVerifier(const QString& password) {
    QByteArray salt(SaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes) != 1)
        throw std::runtime_error("no random salt");
    const SecretBytes hash = derive(SecretBytes(folded(password)), salt, VerifierIterations);
    if (hash.isEmpty()) throw std::runtime_error("password hashing failed");
    return Scheme + u'$' + QString::number(VerifierIterations) + u'$' + QString::fromLatin1(salt.toHex()) +
           u'$' + QString::fromLatin1(hash.bytes().toHex());
}

bool isVerifier(const QString& stored) {
    return parse(stored, nullptr);
}

QString verifierProblem(const QString& stored) {
    if (stored.size() > LongestStoredPassword)
        return QStringLiteral("its password check is longer than any password");
    if (!verifierForm(stored) || parse(stored, nullptr)) return {};
    const QStringList parts = stored.split(u'$');
    bool ok = false;
    const qint64 iterations = parts.value(1).toLongLong(&ok);
    if (ok && !inRange(iterations))
        return QStringLiteral("its password check names %1 rounds of hashing, where one this program makes "
                              "takes from %2 to %3")
            .arg(iterations)
            .arg(LeastVerifierIterations)
            .arg(MostVerifierIterations);
    return QStringLiteral("its password check is not in the form this program writes");
}

bool passwordMatches(const QString& candidate, const QString& stored) {
    if (candidate.isEmpty() || stored.isEmpty() || !verifierProblem(stored).isEmpty()) return false;
    Parsed v;
    if (!parse(stored, &v)) return textEq(candidate, stored);
    const SecretBytes hash = derive(SecretBytes(folded(candidate)), v.salt, v.iterations);
    return hash.bytes().size() == v.hash.size() &&
           CRYPTO_memcmp(hash.bytes().constData(), v.hash.constData(), size_t(v.hash.size())) == 0;
}

} // namespace security
