// What a protected book leaves in the program's memory once it is closed: the password
// typed (as typed and with its letter case folded, in UTF-16 and in UTF-8/Latin-1) and
// the file's key (its bytes and its hex, in both widths) are nowhere, read page by page
// from the process's own readable mappings. The test holds every secret of its own only
// masked, so that no copy of them in the clear is the test's.

#include "StorageSupport.h"

#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "storage/Security.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"

#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace storagetest;

namespace {

constexpr unsigned char Mask = 0xa5;

// Bytes kept masked, each unmasked only where it is compared or typed.
class Masked {
  public:
    void append(unsigned char byte) { m_bytes.push_back(byte ^ Mask); }
    int size() const { return int(m_bytes.size()); }
    unsigned char at(int i) const { return m_bytes[std::size_t(i)] ^ Mask; }

  private:
    std::vector<unsigned char> m_bytes;
};

// A form of a secret in memory: its bytes one by one.
struct Needle {
    QString name;
    int size = 0;
    std::function<unsigned char(int)> byteAt;
};

Needle latin1(const QString& name, const Masked& m) {
    return {name, m.size(), [&m](int k) { return m.at(k); }};
}
Needle utf16(const QString& name, const Masked& m) {
    return {name, 2 * m.size(), [&m](int k) { return k % 2 ? 0 : m.at(k / 2); }};
}

// Where each needle occurs in the readable mappings of the process (sanitizer shadow and
// other reservations of gigabytes left out): the number of places.
QList<int> findInMemory(const QList<Needle>& needles) {
    QList<int> found(needles.size(), 0);
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return found;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    const int mem = ::open("/proc/self/mem", O_RDONLY);
    if (mem < 0) return found;
    int longest = 0;
    for (const Needle& n : needles)
        longest = std::max(longest, n.size);
    constexpr qint64 Chunk = 1 << 20;
    // A mapping of its own, gone with the scan: what it read is left in no freed memory
    // for a later scan to find.
    const std::size_t room = std::size_t(Chunk + longest);
    void* mapped = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        ::close(mem);
        return found;
    }
    auto* buffer = static_cast<unsigned char*>(mapped);
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || !fields[1].startsWith('r')) continue;
        if (line.contains("[vvar]") || line.contains("[vsyscall]")) continue;
        const QList<QByteArray> range = fields[0].split('-');
        bool ok1 = false, ok2 = false;
        const quint64 start = range.value(0).toULongLong(&ok1, 16),
                      end = range.value(1).toULongLong(&ok2, 16);
        if (!ok1 || !ok2 || end <= start || end - start > (quint64(1) << 31)) continue;
        for (quint64 at = start; at < end; at += Chunk) {
            const qint64 want = qint64(std::min<quint64>(end - at, Chunk + longest));
            std::memset(buffer, 0, room);
            const ssize_t got = ::pread(mem, buffer, std::size_t(want), off_t(at));
            if (got <= 0) continue;
            const unsigned char* bytes = buffer;
            for (int n = 0; n < needles.size(); ++n) {
                const Needle& needle = needles[n];
                const unsigned char first = needle.byteAt(0);
                const qint64 last = std::min<qint64>(got, Chunk + needle.size - 1) - needle.size;
                for (qint64 i = 0; i <= last;) {
                    const void* hit = std::memchr(bytes + i, first, std::size_t(last - i + 1));
                    if (!hit) break;
                    i = static_cast<const unsigned char*>(hit) - bytes;
                    int k = 1;
                    while (k < needle.size && bytes[i + k] == needle.byteAt(k))
                        ++k;
                    if (k == needle.size) ++found[n];
                    ++i;
                }
            }
        }
    }
    ::munmap(mapped, room);
    ::close(mem);
    return found;
}

// Types the masked text into the field key by key, as the user does.
void typeInto(QWidget* dialog, const QString& field, const Masked& text) {
    auto* edit = dialog->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    edit->setFocus();
    for (int i = 0; i < text.size(); ++i)
        QTest::keyClick(edit, char(text.at(i)));
}

} // namespace

class SecretMemoryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { clearModalActions(); }

    // A password typed into the Security dialog and given up (Cancel, Escape, the close
    // box, or the entries not matching, then Cancel) is left nowhere, the dialog gone;
    // the field a refused entry is taken out of leaves no copy of it either.
    void passwordGivenUpLeavesNoCopy_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("the close box") << "closebox";
        QTest::newRow("entries not matching, then Cancel") << "mismatch";
    }
    void passwordGivenUpLeavesNoCopy() {
        QFETCH(QString, how);
        Masked typed, other;
        QRandomGenerator* random = QRandomGenerator::global();
        for (int i = 0; i < 20; ++i) {
            typed.append(static_cast<unsigned char>('a' + random->bounded(26)));
            other.append(static_cast<unsigned char>('A' + random->bounded(26)));
        }
        const QList<Needle> needles{latin1(QStringLiteral("the password, UTF-8"), typed),
                                    utf16(QStringLiteral("the password, UTF-16"), typed)};
        LedgerWindow* w = freshMainWindow();
        QString said;
        whenModal([&](QWidget* d) {
            typeInto(d, QStringLiteral("NewPass"), how == u"mismatch" ? other : typed);
            typeInto(d, QStringLiteral("VerifyPass"), typed);
            QTimer::singleShot(0, d, [d, how] {
                if (how == u"escape")
                    QTest::keyClick(d, Qt::Key_Escape);
                else if (how == u"closebox")
                    pressCloseBox(d);
                else if (how == u"mismatch")
                    click(d, QStringLiteral("PushButton1"));
                else
                    click(d, QStringLiteral("PushButton2"));
            });
        });
        if (how == u"mismatch") {
            answerMessageBox(&said);
            whenModal([](QWidget* d) { click(d, QStringLiteral("PushButton2")); });
        }
        PassWSet::instance()->ShowModal();
        QCOMPARE(pendingModalActions(), 0);
        if (how == u"mismatch") QCOMPARE(said, QStringLiteral("Passwords did not match."));
        QVERIFY(w->password.isEmpty());
        spin(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<int> found = findInMemory(needles);
        for (int n = 0; n < needles.size(); ++n)
            QVERIFY2(found.at(n) == 0,
                     qPrintable(QStringLiteral("%1: %2 copies").arg(needles.at(n).name).arg(found.at(n))));
    }

    // A password set in the Security dialog, typed again to open the book, the book
    // changed and saved, then closed: neither the password nor its key is left.
    void closedBookLeavesNoPasswordNorKey() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("Private.ldg"));
        // A password of this run's own, in mixed case.
        Masked typed, folded;
        QRandomGenerator* random = QRandomGenerator::global();
        static constexpr char Letters[] = "bcdfghjkmnpqrstvwxyzBCDFGHJKMNPQRSTVWXYZ";
        for (int i = 0; i < 24; ++i) {
            const char c = i == 7 ? char('2' + random->bounded(8)) : Letters[random->bounded(40)];
            typed.append(static_cast<unsigned char>(c));
            folded.append(static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
        }
        const QList<Needle> password{latin1(QStringLiteral("the password typed, UTF-8"), typed),
                                     utf16(QStringLiteral("the password typed, UTF-16"), typed),
                                     latin1(QStringLiteral("the folded password, UTF-8"), folded),
                                     utf16(QStringLiteral("the folded password, UTF-16"), folded)};
        // The scan finds a copy the test makes on purpose, and only while it is there.
        {
            QString copy;
            for (int i = 0; i < typed.size(); ++i)
                copy += QChar(typed.at(i));
            QVERIFY(findInMemory(password).at(1) >= 1);
            security::wipe(copy);
        }

        LedgerWindow* w = filledBookSavedAs(path);
        QString said;
        whenModal([&](QWidget* d) {
            typeInto(d, QStringLiteral("NewPass"), typed);
            typeInto(d, QStringLiteral("VerifyPass"), folded);
            QTimer::singleShot(0, d, [d] { click(d, QStringLiteral("PushButton1")); });
        });
        answerMessageBox(&said);
        PassWSet::instance()->ShowModal();
        QCOMPARE(said, QStringLiteral("\"Private.ldg\" was encrypted at once with the new password."));

        whenModal([&](QWidget* d) {
            typeInto(d, QStringLiteral("TextField1"), typed);
            click(d, QStringLiteral("PushButton1"));
        });
        w = openBookFile(path);
        QCOMPARE(w->Cash->rowCount(), 3);
        // While the book is open, the window holds the password as typed and the book's
        // connection its folded form; the dialogs' fields hold nothing.
        QCOMPARE(findInMemory(password), QList<int>({0, 1, 1, 0}));
        w->setChanged(true);
        w->SaveFile(w->windowTitle(), false);
        QVERIFY(!w->Changed);

        // The book closed: another takes the main window.
        freshMainWindow(true);
        spin(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The key the file has, made here from the masked password and kept masked.
        Masked keyHex, keyBytes;
        {
            security::SecretBytes passphrase(QByteArray(folded.size(), '\0'));
            auto* p = const_cast<char*>(passphrase.bytes().constData());
            for (int i = 0; i < folded.size(); ++i)
                p[i] = char(folded.at(i));
            const security::SecretBytes key = security::bookKey(passphrase, fileBytes(path).left(16));
            QCOMPARE(key.bytes().size(), 99);
            for (int i = 2; i < 66; ++i)
                keyHex.append(static_cast<unsigned char>(key.bytes().at(i)));
        }
        for (int i = 0; i < keyHex.size(); i += 2) {
            auto digit = [](unsigned char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
            keyBytes.append(static_cast<unsigned char>(digit(keyHex.at(i)) * 16 + digit(keyHex.at(i + 1))));
        }
        QList<Needle> needles = password;
        needles << latin1(QStringLiteral("the key's hex, Latin-1"), keyHex)
                << utf16(QStringLiteral("the key's hex, UTF-16"), keyHex)
                << latin1(QStringLiteral("the key's bytes"), keyBytes);
        const QList<int> found = findInMemory(needles);
        for (int n = 0; n < needles.size(); ++n)
            QVERIFY2(found.at(n) == 0,
                     qPrintable(QStringLiteral("%1: %2 copies").arg(needles.at(n).name).arg(found.at(n))));
    }
};

KESTOL_TEST(SecretMemoryTest)
#include "SecretMemoryTest.moc"
