#include "storage/Security.h"

#include "book/Text.h"

#include <QStringList>
#include <atomic>
#include <cctype>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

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
const QString Scheme = QStringLiteral("pbkdf2-sha256");

QByteArray folded(const QString& password) {
    return password.toCaseFolded().toUtf8();
}

QByteArray derive(const QByteArray& secret, const QByteArray& salt, int iterations) {
    QByteArray out(HashBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(
        secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
        int(salt.size()), iterations, EVP_sha256(), HashBytes, reinterpret_cast<unsigned char*>(out.data()));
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

bool parse(const QString& stored, Parsed* out) {
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != Scheme) return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || !isHex(parts[2]) || !isHex(parts[3])) return false;
    if (out) {
        out->iterations = iterations;
        out->salt = QByteArray::fromHex(parts[2].toLatin1());
        out->hash = QByteArray::fromHex(parts[3].toLatin1());
    }
    return true;
}

} // namespace

QByteArray passwordKey(const QString& password) {
    return password.isEmpty() ? QByteArray() : folded(password);
}

namespace {
std::atomic<int> derivations = 0;
} // namespace

int keysDerived() {
    return derivations.load();
}

QByteArray derivedKey(const QByteArray& passphrase, const QByteArray& salt, int iterations) {
    if (salt.size() != CipherSaltBytes || iterations < 1) return {};
    ++derivations;
    QByteArray key(CipherKeyBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(passphrase.constData(), int(passphrase.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha1(), CipherKeyBytes,
                          reinterpret_cast<unsigned char*>(key.data())) != 1)
        return {};
    return "x'" + key.toHex() + salt.toHex() + '\'';
}

bool isDerivedKey(const QByteArray& key) {
    constexpr qsizetype Size = 3 + 2 * (CipherKeyBytes + CipherSaltBytes);
    if (key.size() != Size || !key.startsWith("x'") || !key.endsWith('\'')) return false;
    for (qsizetype i = 2; i < Size - 1; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(key.at(i)))) return false;
    return true;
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
    const QByteArray hash = derive(folded(password), salt, VerifierIterations);
    if (hash.isEmpty()) throw std::runtime_error("password hashing failed");
    return Scheme + u'$' + QString::number(VerifierIterations) + u'$' + QString::fromLatin1(salt.toHex()) +
           u'$' + QString::fromLatin1(hash.toHex());
}

bool isVerifier(const QString& stored) {
    return parse(stored, nullptr);
}

bool passwordMatches(const QString& candidate, const QString& stored) {
    if (candidate.isEmpty() || stored.isEmpty()) return false;
    Parsed v;
    if (!parse(stored, &v)) return textEq(candidate, stored);
    const QByteArray hash = derive(folded(candidate), v.salt, v.iterations);
    return hash.size() == v.hash.size() &&
           CRYPTO_memcmp(hash.constData(), v.hash.constData(), size_t(hash.size())) == 0;
}

} // namespace security
