// Runs the program's save under the fault library (FaultLibrary.cpp, put in front with
// LD_PRELOAD): every fault point of one step in turn, each followed by the user's next
// step with the disk sound again, and checks what the file holds after it. One line per
// point that went wrong, then a summary line; the exit status is 0 when none did.
//
//   fault_helper <folder> <plain|protected>
//                <save|saveas|open|password|anew|fills|cut|cutthen|text|print|read|close>
//                <every|N> [k/n]
//   fault_helper <folder> <plain|protected> kill <N> <save|password|change> <application-data folder>
//
// The step under the faults is File > Save of a changed book (or, for "password",
// setting or removing its password; for "anew", a save of the journals in another order,
// written whole into a new file); the next step is File > Save As onto the book's own
// file, a second File > Save, or opening the file again. "fills" saves a book of 20,000
// rows, its general journal put in another order, in place on a disk that fills up at
// the point (the write there written half, every later one refused), then saves it in
// place again on a sound disk. The file must then open with its password and hold the
// book as it was before or as it is after, whole, and nothing the save made may be left
// beside it. "cut" and "cutthen" save a plain book of some hundreds of pages with one
// write cut short (see cutSaves). "k/n" tries only the kth of every n points, so that n
// runs share them. "kill" runs one step with the process killed at its Nth call
// (killedStep), for the test to look at what the next start leaves.

#include "StorageSupport.h"

#include "app/App.h"
#include "app/Platform.h"
#include "app/TextFile.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "openers/AppCommands.h"
#include "storage/BookFile.h"
#include "storage/BookWriter.h"
#include "storage/Database.h"
#include "storage/FileReplace.h"
#include "storage/Security.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/PrintStart.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace storagetest;

namespace {

struct Faults {
    void (*arm)(const char*, const char*, long, int) = nullptr;
    void (*disarm)() = nullptr;
    long (*count)() = nullptr;
    int (*fired)() = nullptr;
    int (*call)(long, char*, std::size_t, char*, std::size_t, long long*, long long*) = nullptr;
    void (*armWrite)(const char*, const char*, long long, long long, int) = nullptr;
    bool load() {
        arm = reinterpret_cast<decltype(arm)>(::dlsym(RTLD_DEFAULT, "kestol_fault_arm"));
        disarm = reinterpret_cast<decltype(disarm)>(::dlsym(RTLD_DEFAULT, "kestol_fault_disarm"));
        count = reinterpret_cast<decltype(count)>(::dlsym(RTLD_DEFAULT, "kestol_fault_count"));
        fired = reinterpret_cast<decltype(fired)>(::dlsym(RTLD_DEFAULT, "kestol_fault_fired"));
        call = reinterpret_cast<decltype(call)>(::dlsym(RTLD_DEFAULT, "kestol_fault_call"));
        armWrite = reinterpret_cast<decltype(armWrite)>(::dlsym(RTLD_DEFAULT, "kestol_fault_arm_write"));
        return arm && disarm && count && fired && call && armWrite;
    }
};

// A step that waits for ever (a dialog nobody answers) ends the run, which then fails
// with the point it was at, before the test's own watchdog ends the test: each point (and
// the making of the books first) has this long, some ten times what a point of a protected
// book takes on a busy machine. A run of many points may take as long as it needs.
constexpr unsigned PointSeconds = 45;

// Every call a save makes to its files, but for reads.
const char* const SaveCalls = "write,sync,create,open,truncate,rename,delete";

// Answers every dialog that comes up during one step: the password prompt with the
// password, the question before a file left in doubt is replaced by Replace (its text
// kept apart), a message by its OK (or Cancel) button; their texts are kept.
class Answers {
  public:
    explicit Answers(const QString& password) : m_password(password) { queueSome(); }
    ~Answers() { clearModalActions(); }
    QStringList said;
    QStringList asked;

  private:
    void queueSome() {
        for (int i = 0; i < 6; ++i)
            whenModal([this](QWidget* w) { answer(w); });
    }
    void answer(QWidget* w) {
        if (auto* ask = qobject_cast<PassWAsk*>(w)) {
            if (m_password.isEmpty()) said.append(QStringLiteral("<the password was asked>"));
            ask->TextField1->setText(m_password);
            ask->PushButton1->click();
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            // A file left in doubt is replaced by the book whole once the user agrees: the
            // question is the step's, no failure of it.
            if (box->objectName() == u"ReplaceDoubted") {
                asked.append(box->text());
                click(box, QStringLiteral("ReplaceButton"));
                return;
            }
            said.append(box->objectName() + u':' + box->text());
            QAbstractButton* b = box->button(QMessageBox::Ok);
            if (!b) b = box->escapeButton();
            if (b)
                b->click();
            else
                box->reject();
            return;
        }
        said.append(QStringLiteral("<dialog %1>: %2 %3")
                        .arg(w->objectName(), labelText(w, QStringLiteral("StaticText1")),
                             labelText(w, QStringLiteral("StaticText2"))));
        w->close();
    }
    QString m_password;
};

// Every table of a company file, as text; empty when the file does not open with the
// password or is not sound.
QStringList wholeFile(const QString& path, const QString& password, QString* why) {
    Database db;
    if (bookfile::connectBook(db, path, password) != bookfile::Access::Readable) {
        *why = QStringLiteral("does not open: ") + db.lastError();
        return {};
    }
    QStringList tables;
    {
        Statement s = db.prepare(QStringLiteral("select name from sqlite_master where type = 'table' "
                                                "order by name"));
        while (s.next())
            tables.append(s.text(0));
    }
    QStringList lines;
    for (const QString& t : std::as_const(tables)) {
        // The window's layout follows the window, not the book.
        if (t == u"WindowSettings") continue;
        Statement s = db.prepare(QStringLiteral("select * from \"%1\"").arg(t));
        while (s.next()) {
            QStringList values;
            for (int c = 0; c < s.columnCount(); ++c)
                values.append(s.isNull(c) ? QStringLiteral("NULL") : s.text(c));
            // The verifier is salted anew at every save: only whether it takes the password counts.
            if (t == u"Security" && !password.isEmpty() &&
                security::passwordMatches(password, values.value(0)))
                values = QStringList{QStringLiteral("<verifier of the password>")};
            lines.append(t + u':' + values.join(u'|'));
        }
        if (s.failed()) {
            *why = QStringLiteral("cannot be read: ") + db.lastError();
            return {};
        }
    }
    return lines;
}

// Every table of a company file, but for the window's layout, as one digest of its rows'
// values, stored types and bytes: what wholeFile reads, without making a text of each
// value. Empty when the file does not open with the password or is not sound.
QByteArray fileDigest(const QString& path, const QString& password, QString* why) {
    Database db;
    if (bookfile::connectBook(db, path, password) != bookfile::Access::Readable) {
        *why = QStringLiteral("does not open: ") + db.lastError();
        return {};
    }
    QCryptographicHash digest(QCryptographicHash::Sha256);
    QStringList tables;
    {
        Statement s = db.prepare(QStringLiteral("select name from sqlite_master where type = 'table' "
                                                "order by name"));
        while (s.next())
            tables.append(s.text(0));
    }
    for (const QString& t : std::as_const(tables)) {
        if (t == u"WindowSettings") continue;
        digest.addData(t.toUtf8());
        Statement s = db.prepare(QStringLiteral("select * from \"%1\"").arg(t));
        while (s.next()) {
            if (t == u"Security" && !password.isEmpty() && security::passwordMatches(password, s.text(0))) {
                digest.addData("<verifier of the password>");
                continue;
            }
            for (int c = 0; c < s.columnCount(); ++c) {
                const qint64 type = s.type(c);
                digest.addData(QByteArrayView(reinterpret_cast<const char*>(&type), sizeof type));
                if (type == SQLITE_INTEGER) {
                    const qint64 v = s.integer(c);
                    digest.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
                } else if (type == SQLITE_FLOAT) {
                    const double v = s.real(c);
                    digest.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v));
                } else if (type != SQLITE_NULL) {
                    int bytes = 0;
                    const char* text = s.utf8(c, &bytes);
                    const qint64 n = bytes;
                    digest.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
                    if (text) digest.addData(QByteArrayView(text, bytes));
                }
            }
        }
        if (s.failed()) {
            *why = QStringLiteral("cannot be read: ") + db.lastError();
            return {};
        }
    }
    return digest.result();
}

// The first lines in which two readings differ, for the report.
QString differences(const QStringList& a, const QStringList& b) {
    QStringList out;
    for (const QString& line : a)
        if (!b.contains(line)) out.append(QStringLiteral("+") + line.left(80));
    for (const QString& line : b)
        if (!a.contains(line)) out.append(QStringLiteral("-") + line.left(80));
    return out.mid(0, 4).join(u"; ");
}

QStringList leftovers(const QString& folder, const QStringList& keep) {
    QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& k : keep)
        found.removeAll(k);
    return found;
}

void clearFolder(const QString& folder, const QStringList& keep) {
    for (const QString& name : leftovers(folder, keep))
        QFile::remove(QDir(folder).filePath(name));
}

LedgerWindow* openAs(const QString& path, const QString& password, QStringList* said) {
    Answers answers(password);
    LedgerWindow* w = openBookFile(path);
    // The opening digests the tables its readers do not read on a thread of its own: ended
    // here, with the opening, so that the step after it counts and fails only its own calls.
    if (w->ledger) w->ledger->contents();
    if (said) *said = answers.said;
    return w;
}

// A row added, which the save writes alone; with `reordered`, the general journal put in
// another order as well, which the save writes whole.
void change(LedgerWindow* w, bool reordered = false) {
    w->Cash->addRow({"4/1/2024", "Changed after the last save", "1003", "6100", "5.00", "", "Bank"});
    if (reordered) w->General->journal()->sort(SortKey::Description);
    w->setChanged();
}

// Some dozens of pages of bank rows, so that a step that writes the book whole makes a
// new file through as many writes.
void addPages(LedgerWindow* w) {
    for (int r = 0; r < 300; ++r)
        w->Cash->addRow({QStringLiteral("%1/%2/2024").arg(r % 12 + 1).arg(r % 28 + 1),
                         QStringLiteral("Payment %1 to a supplier for the shop's stock").arg(r),
                         QString::number(2000 + r), QStringLiteral("6100"), QStringLiteral("%1.40").arg(r % 700 + 1),
                         QString(), QStringLiteral("Bank")});
}

// A change that puts the bank and general journals in another order: with
// setWrittenAnewFrom(0), a save written whole into a scratch file that takes the book's
// name.
void changeWhole(LedgerWindow* w) {
    w->Cash->journal()->sort(SortKey::Description);
    change(w, true);
}

// Sets (or, with an empty word, removes) the book's password through its dialog.
QStringList setPassword(const QString& word) {
    whenModal([word](QWidget* d) {
        setFieldText(d, QStringLiteral("NewPass"), word);
        setFieldText(d, QStringLiteral("VerifyPass"), word);
        QTimer::singleShot(0, d, [d] { click(d, QStringLiteral("PushButton1")); });
    });
    // The dialog comes first; these answer what follows it.
    Answers answers(word);
    PassWSet::instance()->ShowModal();
    return answers.said;
}

// One file written onto an old one under the faults: with no fault, then with every call
// of the writing failed in turn with EIO, with ENOSPC, and as a disk that fills up in the
// middle of a write. After each, the file is the whole file when the writing said nothing
// went wrong, else the old file as it was, with a reason that is the system's; nothing is
// left beside it. One line per point that went wrong.
struct FileUnderFaults {
    QString folder, name;
    // What the writing said besides the reason, for a failure; empty when it may say so.
    std::function<QString(int error, const QString& said)> judge;
    // Whether the file holds what was written whole; by default, the bytes written with no
    // fault.
    std::function<bool(const QByteArray& now, const QByteArray& whole)> holdsWhole;
    QByteArray old = QByteArrayLiteral("the file as it was\n");
    int failures = 0;
    long points = 0, tried = 0;

    QString path() const { return QDir(folder).filePath(name); }
    void fail(const QString& what) {
        ++failures;
        std::printf("%s\n", qPrintable(what));
        std::fflush(stdout);
    }
    void restore() const {
        clearFolder(folder, {});
        QFile f(path());
        f.open(QIODevice::WriteOnly);
        f.write(old);
    }
    QByteArray contents() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void check(const QString& point, int error, const QString& said, const QByteArray& whole) {
        const QByteArray now = contents();
        if (said.isEmpty() && !(holdsWhole ? holdsWhole(now, whole) : now == whole))
            fail(
                point +
                QStringLiteral(": reported written, holds %1 bytes of %2").arg(now.size()).arg(whole.size()));
        if (!said.isEmpty() && now != old)
            fail(point + QStringLiteral(": not written (%1), but the old file is gone (%2 bytes)")
                             .arg(said)
                             .arg(now.size()));
        if (!said.isEmpty() && (said.contains(QStringLiteral("Unknown error")) || said.trimmed().isEmpty()))
            fail(point + QStringLiteral(": the reason is \"%1\"").arg(said));
        if (const QString wrong = said.isEmpty() || !judge ? QString() : judge(error, said); !wrong.isEmpty())
            fail(point + QStringLiteral(": ") + wrong);
        const QStringList left = leftovers(folder, {name});
        if (!left.isEmpty()) fail(point + QStringLiteral(": left beside it: ") + left.join(u' '));
    }
    // `write` writes the file and returns what went wrong, empty when nothing did; the
    // file written with no fault is `whole` (taken from that writing when empty), which
    // comes back.
    QByteArray everyPoint(Faults& faults, const std::function<QString()>& write, QByteArray whole) {
        const QByteArray dir = QFile::encodeName(folder);
        restore();
        faults.arm(dir.constData(), SaveCalls, 0, EIO);
        const QString clean = write();
        faults.disarm();
        points = faults.count();
        if (whole.isEmpty()) whole = contents();
        check(QStringLiteral("no fault"), 0, clean, whole);
        if (!clean.isEmpty()) fail(QStringLiteral("no fault: ") + clean);
        for (long n = 1; n <= points; ++n)
            for (const int error : {EIO, ENOSPC, -1}) {
                ::alarm(PointSeconds);
                restore();
                faults.arm(dir.constData(), SaveCalls, n, error);
                const QString said = write();
                faults.disarm();
                if (!faults.fired()) continue;
                ++tried;
                check(QStringLiteral("point %1 (%2)").arg(n).arg(error), error, said, whole);
            }
        return whole;
    }
    int report() const {
        std::printf("points %ld tried %ld failures %d\n", points, tried, failures);
        return failures == 0 ? 0 : 1;
    }
};

// Text files under the faults, then under a file-size limit: the text is either written
// whole and reported written, or reported not written with the system's reason, the old
// file kept as it was.
int textFiles(const QString& folder, Faults& faults) {
    FileUnderFaults file{folder, QStringLiteral("export.txt"), {}, {}};
    QString text;
    for (int i = 0; text.size() < 12809; ++i)
        text += QStringLiteral("3/%1/2024\tRow %2 of the export\t1001\t6100\t125.00\t\tBank\n")
                    .arg(i % 28 + 1)
                    .arg(i);
    text.truncate(12809);
    const QString path = file.path();
    const QByteArray whole = file.everyPoint(
        faults, [&] { return writeTextAll(path, text); }, text.toUtf8());
    // A file-size limit below the text: the write fails with EFBIG rather than the
    // program being ended by the signal.
    file.restore();
    struct rlimit was {};
    ::getrlimit(RLIMIT_FSIZE, &was);
    struct rlimit small = was;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const QString limited = writeTextAll(path, text);
    ::setrlimit(RLIMIT_FSIZE, &was);
    file.check(QStringLiteral("under a file-size limit"), EFBIG, limited, text.toUtf8());
    if (limited.isEmpty()) file.fail(QStringLiteral("under a file-size limit: reported written"));
    return file.report();
}

// Whether `now` is a whole PDF file the size of `whole`: the table its trailer points to
// is where the trailer says. (Two printouts differ in their time of making.)
bool wholePdf(const QByteArray& now, const QByteArray& whole) {
    if (now.size() != whole.size() || !now.startsWith("%PDF") || !now.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype at = now.lastIndexOf("startxref");
    bool ok = false;
    const qsizetype table =
        at < 0 ? -1 : now.mid(at + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    return ok && now.mid(table, 4) == "xref";
}

// A printout into a PDF file under the faults: reported printed and the file the whole
// printout, or said not printed with the system's reason (a full disk's for a full disk),
// the old file kept as it was.
int printFiles(const QString& folder, Faults& faults) {
    FileUnderFaults file{folder, QStringLiteral("report.pdf"),
                         [](int error, const QString& said) {
                             if (!said.contains(QStringLiteral("The report could not be printed.")))
                                 return QStringLiteral("said \"%1\"").arg(said);
                             if (error == ENOSPC &&
                                 !said.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
                                 return QStringLiteral("a full disk said \"%1\"").arg(said);
                             return QString();
                         },
                         wholePdf};
    Platform::setPrintTarget(file.path());
    // Some pages of text, a printout of a few dozen kilobytes.
    const QByteArray whole = file.everyPoint(
        faults,
        [] {
            Answers answers({});
            printDocument(nullptr, QStringLiteral("report"),
                          [](QPrinter& printer, QPainter& painter, const FormOrigin& origin) {
                              for (int page = 0; page < 8; ++page) {
                                  if (page > 0) printer.newPage();
                                  for (int line = 0; line < 50; ++line)
                                      painter.drawText(
                                          QPointF(origin.left + 200, origin.top + 200 + line * 60),
                                          QStringLiteral("Line %1 of page %2: 3/%3/2024 Rent 1,250.00")
                                              .arg(line)
                                              .arg(page + 1)
                                              .arg(line % 28 + 1));
                              }
                          });
            return answers.said.join(u"; ");
        },
        {});
    Platform::setPrintTarget(QString());
    if (!wholePdf(whole, whole))
        file.fail(QStringLiteral("no fault: the file is no whole PDF (%1 bytes)").arg(whole.size()));
    return file.report();
}

// The opening under read errors: each read of the file in turn fails with EIO. The book
// then either opens whole and says nothing, or is refused with a message that names a
// read error (never damage or a wrong password, and a plain book never asks for one), and
// opens whole at the next try.
int readErrors(const QString& folder, const QString& password, int stride, Faults& faults) {
    const QByteArray dir = QFile::encodeName(folder);
    const QString base = QDir(folder).filePath(QStringLiteral("base.ldg"));
    LedgerWindow* w = freshMainWindow();
    fillBook(w);
    w->password = password;
    saveBookAs(w, base);
    const int rows = w->Cash->rowCount();
    int failures = 0;
    long tried = 0, refused = 0;
    auto fail = [&](long n, const QString& what) {
        ++failures;
        std::printf("point %ld: %s\n", n, qPrintable(what));
        std::fflush(stdout);
    };
    faults.arm(dir.constData(), "read", 0, EIO);
    openAs(base, password, nullptr);
    faults.disarm();
    const long points = faults.count();
    for (long n = 1; n <= points; n += stride) {
        ::alarm(PointSeconds);
        QStringList said;
        faults.arm(dir.constData(), "read", n, EIO);
        w = openAs(base, password, &said);
        faults.disarm();
        if (!faults.fired()) continue;
        ++tried;
        const QString text = said.join(u"; ");
        const bool opened = w->Document == base && w->Cash->rowCount() == rows;
        if (opened && !said.isEmpty()) fail(n, QStringLiteral("opened, but said: ") + text);
        if (!opened) {
            ++refused;
            if (!text.contains(QStringLiteral("could not be read")) ||
                text.contains(QStringLiteral("damaged")) ||
                text.contains(QStringLiteral("correct password")) ||
                text.contains(QStringLiteral("password was asked")))
                fail(n, QStringLiteral("refused with: ") + text);
            QStringList again;
            w = openAs(base, password, &again);
            if (w->Document != base || w->Cash->rowCount() != rows || !again.isEmpty())
                fail(n, QStringLiteral("did not open at the next try: ") + again.join(u"; "));
        }
    }
    std::printf("points %ld tried %ld refused %ld failures %d\n", points, tried, refused, failures);
    return failures == 0 ? 0 : 1;
}

// The fault points of one step, as the library counted them with no fault: the Nth
// call's kind, its file's name (its last part), where it wrote and how much.
struct CountedCall {
    QString kind, file;
    long long offset = -1, length = -1;
};
// The Nth call of the last count, or (0) the call the last fault fell on; empty past them.
CountedCall countedCall(Faults& faults, long n) {
    char kind[16], file[64];
    long long offset = 0, length = 0;
    if (!faults.call || !faults.call(n, kind, sizeof kind, file, sizeof file, &offset, &length)) return {};
    return {QString::fromUtf8(kind), QString::fromUtf8(file), offset, length};
}
QVector<CountedCall> countedCalls(Faults& faults) {
    QVector<CountedCall> calls;
    for (CountedCall call = countedCall(faults, 1); !call.kind.isEmpty();
         call = countedCall(faults, calls.size() + 1))
        calls.append(call);
    return calls;
}

// Whether a call is the journal's header written again, once its pages are on the disk.
bool journalHeader(const CountedCall& call) {
    return call.file.endsWith(QStringLiteral("-journal")) && call.offset == 0 && call.length == 12;
}

// A book of over 300 pages in a few thousand rows (bank rows and general entries with
// long descriptions), so that its save journals over 300 pages: the fewest rows that
// make the pages, for a save that is quick to repeat at each point.
void fillLargeBook(LedgerWindow* w) {
    fillBook(w);
    QString words = QStringLiteral(" for the shop's stock, delivered to the back door and checked by the "
                                   "manager on the morning after, as agreed with the supplier");
    words += words + words;
    for (int r = 0; r < 2000; ++r)
        w->Cash->addRow({QStringLiteral("%1/%2/2024").arg(r % 12 + 1).arg(r % 28 + 1),
                         QStringLiteral("Payment %1 to a supplier").arg(r) + words, QString::number(2000 + r),
                         QStringLiteral("6100"), QStringLiteral("%1.40").arg(r % 700 + 1), QString(),
                         QStringLiteral("Bank")});
    for (int e = 0; e < 200; ++e) {
        const QString date = QStringLiteral("%1/%2/2024").arg(e % 12 + 1).arg(e % 28 + 1);
        const QString amount = QStringLiteral("%1.75").arg(e % 900 + 1);
        const QString description = QStringLiteral("Accrual %1 of the year").arg(e) + words;
        w->General->addRow({date, description, QStringLiteral("G%1").arg(e), QStringLiteral("6100"), amount,
                            QString(), QStringLiteral("General")});
        w->General->addRow({date, description, QStringLiteral("G%1").arg(e), QStringLiteral("2100"),
                            QString(), amount, QStringLiteral("General")});
    }
}

// A change that grows the book by some pages and reaches rows all through the bank and
// general journals, so that a save that writes only what changed journals most of their
// pages too.
void growingChange(LedgerWindow* w) {
    for (JnlBox* journal : {w->Cash, w->General})
        for (int r = 0; r < journal->rowCount(); r += 3)
            journal->setCell(r, 1, journal->cell(r, 1) + QStringLiteral(" (seen)"));
    for (int r = 0; r < 60; ++r)
        w->Cash->addRow({QStringLiteral("12/%1/2024").arg(r % 28 + 1),
                         QStringLiteral("Changed after the last save, row %1, a payment for the shop's stock "
                                        "delivered to the back door")
                             .arg(r),
                         QString::number(90000 + r), QStringLiteral("6100"),
                         QStringLiteral("%1.05").arg(r + 1), QString(), QStringLiteral("Bank")});
    w->setChanged();
}

// A large plain book saved in place while one write of the save is cut short (written to
// all but its last byte through SQLite's retries, that byte refused with ENOSPC or EIO,
// every later write refused with ENOSPC), then saved again. Cut at the journal's header,
// the count of the journal's pages keeps only its upper bytes (256 of some 300 pages): a
// rollback restores only those, and a connection that trusted what it still held of the
// others would write them back into the file at the next failure.
//   "cut": every write of the save cut in turn, then a save on a sound disk.
//   "cutthen": the save cut at the journal's header (its second writing, after the
//   journal's first sync), then the next save failing at each of its calls in turn
//   (EIO or ENOSPC), then a save on a sound disk.
// After every step the file is the book as it was or as it is, whole; a message that says
// the file still holds the book as it was last saved is true; each save on a sound disk
// goes through and leaves the new book in the file.
int cutSaves(const QString& folder, const QString& mode, int stride, const QString& share, Faults& faults) {
    const bool secondFails = mode == u"cutthen";
    const long shareOf = std::max(1, share.section(u'/', 1, 1).toInt());
    const long shareIndex = std::clamp<long>(share.section(u'/', 0, 0).toInt(), 1, shareOf) - 1;
    const QByteArray dir = QFile::encodeName(folder);
    const QString base = QDir(folder).filePath(QStringLiteral("base.ldg"));
    const QString changed = QDir(folder).filePath(QStringLiteral("changed.ldg"));
    const QString book = QDir(folder).filePath(QStringLiteral("b.ldg"));
    const QStringList keep{QStringLiteral("base.ldg"), QStringLiteral("changed.ldg")};
    LedgerWindow* w = freshMainWindow();
    fillLargeBook(w);
    saveBookAs(w, base);
    growingChange(w);
    saveBookAs(w, changed);
    QString why;
    const QByteArray before = fileDigest(base, {}, &why);
    const QByteArray after = fileDigest(changed, {}, &why);
    if (before.isEmpty() || after.isEmpty()) {
        std::printf("the reference books could not be made: %s\n", qPrintable(why));
        return 2;
    }
    int failures = 0;
    long tried = 0;
    auto fail = [&](const QString& point, const QString& what) {
        ++failures;
        std::printf("%s: %s\n", qPrintable(point), qPrintable(what));
        std::fflush(stdout);
    };
    // The book as the window had it before the step, its file a fresh copy of the base.
    auto openChanged = [&]() -> bool {
        clearFolder(folder, keep);
        QFile::copy(base, book);
        QStringList said;
        w = openAs(book, {}, &said);
        if (w->Document != book || !said.isEmpty()) return false;
        growingChange(w);
        return true;
    };
    auto save = [&]() {
        Answers answers({});
        w->SaveFile(w->windowTitle(), false);
        return answers.said.join(u"; ");
    };
    // What the file holds now against what a failed save said of it.
    // The first lines in which the file differs from the new book, for the report.
    auto differs = [&] { return differences(wholeFile(book, {}, &why), wholeFile(changed, {}, &why)); };
    auto checkFailed = [&](const QString& point, const QString& said) {
        const QByteArray now = fileDigest(book, {}, &why);
        if (now.isEmpty()) {
            fail(point, QStringLiteral("after \"%1\" the file %2").arg(said, why));
            return;
        }
        if (now != before && now != after)
            fail(point, QStringLiteral("after \"%1\" the file holds neither book (%2)").arg(said, differs()));
        if (said.contains(QStringLiteral("still holds the book as it was last saved")) && now != before)
            fail(point, QStringLiteral("said \"%1\", but the file holds the new book").arg(said));
        if (!w->Changed) fail(point, QStringLiteral("said \"%1\", but the window is marked saved").arg(said));
    };
    auto checkSaved = [&](const QString& point, const QString& said) {
        if (!said.isEmpty()) fail(point, QStringLiteral("the save on a sound disk said: ") + said);
        const QByteArray now = fileDigest(book, {}, &why);
        if (now.isEmpty())
            fail(point, QStringLiteral("after the save on a sound disk the file ") + why);
        else if (now != after)
            fail(point, QStringLiteral("after the save on a sound disk the file holds another book (%1)")
                            .arg(differs()));
        const QStringList left = leftovers(folder, keep + QStringList{QStringLiteral("b.ldg")});
        if (!left.isEmpty()) fail(point, QStringLiteral("left beside the book: ") + left.join(u' '));
    };

    // The writes of the save, counted with no fault.
    if (!openChanged()) {
        std::printf("the book did not open\n");
        return 2;
    }
    faults.arm(dir.constData(), "write", 0, EIO);
    QString said = save();
    faults.disarm();
    const QVector<CountedCall> writes = countedCalls(faults);
    if (!said.isEmpty()) fail(QStringLiteral("no fault"), said);
    // The journal's header written again once its pages are on the disk.
    long header = 0;
    for (qsizetype i = 0; i < writes.size() && !header; ++i)
        if (journalHeader(writes[i])) header = long(i + 1);
    if (header == 0) {
        std::printf("the save never wrote the journal's header again (%lld writes)\n",
                    (long long)writes.size());
        return 2;
    }
    // The cut leaves the journal's page count at its upper bytes: only a save that journals
    // more than 256 pages has a count that the cut leaves short of nought.
    const auto journaled = std::count_if(writes.cbegin(), writes.cend(), [](const CountedCall& c) {
        return c.file.endsWith(QStringLiteral("-journal")) && c.length == 4096;
    });
    std::fprintf(stderr, "the save journals %lld pages; its header is written again at write %ld of %lld\n",
                 (long long)journaled, header, (long long)writes.size());
    if (journaled <= 256) {
        std::printf("the save journals %lld pages, no more than 256\n", (long long)journaled);
        return 2;
    }
    long points = writes.size();
    QVector<CountedCall> secondCalls;
    // The journal's header cut wherever it falls: the calls of a save vary a little from
    // one to the next (the pages a book takes).
    auto cutHeader = [&](int error) { faults.armWrite(dir.constData(), "-journal", 0, 12, error); };
    if (secondFails) {
        // The calls of the save that follows the cut one.
        if (!openChanged()) return 2;
        cutHeader(-2);
        save();
        faults.disarm();
        faults.arm(dir.constData(), SaveCalls, 0, EIO);
        said = save();
        faults.disarm();
        secondCalls = countedCalls(faults);
        points = faults.count();
    }
    // Every `stride`th point and every one of the last ones (the commit's syncs, the
    // journal's deletion); for the cut save also (as point 0) its journal's header, found
    // by the call itself. A sample (a stride above one) also takes the first and the last
    // call of each kind on each file at each of the two errors (which alternate with the
    // point), so that the few calls that open, size, sync or delete a file, and the first
    // and last writes of the journal and of the book, are never all passed over.
    const QVector<CountedCall>& calls = secondFails ? secondCalls : writes;
    // A call's kind and its file: the book, its journal, or another (the save's
    // temporary files, whose names differ from one save to the next).
    auto kindOf = [&](long n) {
        const CountedCall call = n == 0 ? writes.value(header - 1) : calls.value(n - 1);
        const QString file = QFileInfo(book).fileName();
        const QString role = call.file == file                                ? QStringLiteral("book")
                             : call.file == file + QStringLiteral("-journal") ? QStringLiteral("journal")
                                                                              : QStringLiteral("other");
        return call.kind + u'@' + role;
    };
    // Such a point goes to the run that its kind's name falls to, not by its place among
    // the points: the calls of a save, and so their places, vary a little from one run to
    // the next, and a point shared by its place could fall between the runs.
    QHash<long, QString> ofEachKind;
    if (stride > 1) {
        QHash<QString, long> firstAt, lastAt;
        for (long n = 1; n <= points; ++n) {
            const QString key = kindOf(n) + (n % 2 ? QStringLiteral("/odd") : QStringLiteral("/even"));
            if (!firstAt.contains(key)) firstAt.insert(key, n);
            lastAt.insert(key, n);
        }
        for (auto at = firstAt.cbegin(); at != firstAt.cend(); ++at)
            ofEachKind.insert(at.value(), at.key() + QStringLiteral("/first"));
        for (auto at = lastAt.cbegin(); at != lastAt.cend(); ++at)
            ofEachKind.insert(at.value(), at.key() + QStringLiteral("/last"));
    }
    QStringList kinds;
    for (long n = 1; n <= points; ++n)
        if (!kinds.contains(kindOf(n))) kinds.append(kindOf(n));
    QStringList kindsSampled;
    long sampled = 0;
    auto ours = [&](long n) {
        if (const auto kind = ofEachKind.constFind(n); kind != ofEachKind.cend())
            return long(qHash(kind.value(), 0) % std::size_t(shareOf)) == shareIndex;
        if (n != 0 && (n - 1) % stride != 0 && points - n >= 12) return false;
        return sampled++ % shareOf == shareIndex;
    };
    for (long n = secondFails ? 1 : 0; n <= points; ++n) {
        if (!ours(n)) continue;
        ::alarm(PointSeconds);
        if (!openChanged()) {
            fail(QStringLiteral("point %1").arg(n), QStringLiteral("the book did not open"));
            break;
        }
        const CountedCall call = n == 0        ? writes.value(header - 1)
                                 : secondFails ? secondCalls.value(n - 1)
                                               : writes.value(n - 1);
        const QString point = QStringLiteral("point %1 (%2 of %3 at %4, %5 bytes)")
                                  .arg(n)
                                  .arg(call.kind, call.file)
                                  .arg(call.offset)
                                  .arg(call.length);
        std::fprintf(stderr, "%s\n", qPrintable(point));
        const bool atHeader = secondFails || n == 0;
        if (atHeader)
            cutHeader(n % 2 ? -2 : -3);
        else
            faults.arm(dir.constData(), "write", n, n % 2 ? -2 : -3);
        const QString first = save();
        faults.disarm();
        if (!faults.fired()) continue;
        if (atHeader && !journalHeader(countedCall(faults, 0))) {
            fail(point, QStringLiteral("the cut fell on %1 of %2")
                            .arg(countedCall(faults, 0).kind, countedCall(faults, 0).file));
            continue;
        }
        ++tried;
        if (const QString sample = kindOf(n) + (n % 2 ? QStringLiteral("/ENOSPC") : QStringLiteral("/EIO"));
            !kindsSampled.contains(sample))
            kindsSampled.append(sample);
        if (first.isEmpty()) {
            // Cut where SQLite no longer needed the write (the journal's deletion follows).
            checkSaved(point, first);
            continue;
        }
        checkFailed(point, first);
        if (secondFails) {
            faults.arm(dir.constData(), SaveCalls, n, n % 2 ? ENOSPC : EIO);
            const QString second = save();
            faults.disarm();
            if (!faults.fired()) continue;
            if (second.isEmpty()) {
                checkSaved(point + QStringLiteral(", then"), second);
                continue;
            }
            checkFailed(point + QStringLiteral(", then"), second);
        }
        checkSaved(point, save());
    }
    // Which kinds of call the step makes and which of them this run cut, with the error
    // (for a cut write, the one its last byte met), for the sample's own check.
    std::printf("kinds of call: %s\n", qPrintable(kinds.join(u' ')));
    std::printf("kinds sampled: %s\n", qPrintable(kindsSampled.join(u' ')));
    std::printf("points %ld tried %ld failures %d\n", points, tried, failures);
    return failures == 0 ? 0 : 1;
}

} // namespace

// The year-end close under one fault at each point of its writes (a full disk or a disk
// error, in turn), then a save of a change to the book: nothing said of either may take
// the fault for a change made by another program, and the save goes through.
int closeFaults(const QString& folder, long stride, const QString& share, Faults& faults) {
    // Some hundreds of points, each a close and a save: longer than one step's run.
    ::alarm(600);
    const QByteArray dir = QFile::encodeName(folder);
    const QString base = QDir(folder).filePath(QStringLiteral("base.ldg"));
    const QString book = QDir(folder).filePath(QStringLiteral("b.ldg"));
    const QStringList keep{QStringLiteral("base.ldg")};
    LedgerWindow* w = freshMainWindow();
    fillBook(w);
    w->book().ensureAccount(QStringLiteral("301"), QStringLiteral("Owner's Capital"));
    saveBookAs(w, base);
    int failures = 0;
    long points = 0, tried = 0;
    auto fail = [&](long n, const QString& what) {
        ++failures;
        std::printf("point %ld: %s\n", n, qPrintable(what));
        std::fflush(stdout);
    };
    const long shareOf = std::max(1, share.section(u'/', 1, 1).toInt());
    const long shareIndex = std::clamp<long>(share.section(u'/', 0, 0).toInt(), 1, shareOf) - 1;
    long sampled = 0;
    for (long n = 0;; n += n == 0 ? 1 : stride) {
        if (n > 0 && n <= points && sampled++ % shareOf != shareIndex) continue;
        std::fprintf(stderr, "point %ld\n", n);
        clearFolder(folder, keep);
        QFile::copy(base, book);
        QStringList said;
        w = openAs(book, QString(), &said);
        if (w->Document != book || !said.isEmpty()) {
            fail(n, QStringLiteral("the book did not open: ") + said.join(u"; "));
            break;
        }
        whenModal([](QWidget* d) {
            if (d->objectName() != u"CloseYearDialog") {
                d->close();
                return;
            }
            setFieldText(d, QStringLiteral("EditField1"), QStringLiteral("1/1/2025"));
            auto* select = d->findChild<QComboBox*>(QStringLiteral("AcctSelect"));
            const int i = select ? select->findText(QStringLiteral("Owner's Capital")) : -1;
            if (select && i >= 0) {
                select->setCurrentIndex(i);
                Q_EMIT select->activated(i);
            }
            click(d, QStringLiteral("OKButton"));
        });
        QStringList first;
        {
            Answers answers({});
            FileChooserStub chooser;
            chooser.queue(QDir(folder).filePath(QStringLiteral("ny.ldg")));
            chooser.queue(QDir(folder).filePath(QStringLiteral("py.ldg")));
            faults.arm(dir.constData(), SaveCalls, n, n % 2 ? ENOSPC : EIO);
            w->closeBooks();
            faults.disarm();
            first = answers.said;
        }
        if (n == 0) {
            points = faults.count();
            if (!first.isEmpty())
                fail(n, QStringLiteral("the close without a fault said: ") + first.join(u"; "));
            continue;
        }
        if (n > points) break;
        if (!faults.fired()) continue;
        ++tried;
        const QString f = first.join(u"; ");
        if (f.contains(QStringLiteral("changed by another program")))
            fail(n, QStringLiteral("the close says: ") + f);
        change(w);
        QStringList then;
        {
            Answers answers({});
            w->SaveFile(w->windowTitle(), false);
            then = answers.said;
        }
        if (!then.isEmpty() || w->Changed)
            fail(n, QStringLiteral("after \"%1\" the save says: %2").arg(f, then.join(u"; ")));
    }
    std::printf("points %ld tried %ld failures %d\n", points, tried, failures);
    return failures == 0 ? 0 : 1;
}

// One step of a book (a save written whole, a password set or removed, or "change": a
// protected book's password changed to another) killed at the
// `at`th call of its writing (0: none, the calls only counted, their number printed as
// "points N"), the scratch files it notes kept in `appData`'s folder. The next start
// (SaveFaultTest) then finds what the kill left.
int killedStep(const QString& folder, const QString& password, const QString& step, long at,
               const QString& appData, Faults& faults) {
    Platform::setAppDataRoot(appData);
    const QString base = QDir(folder).filePath(QStringLiteral("base.ldg"));
    const QString book = QDir(folder).filePath(QStringLiteral("b.ldg"));
    if (!QFileInfo::exists(base)) {
        LedgerWindow* w = freshMainWindow();
        fillBook(w);
        addPages(w);
        w->password = password;
        saveBookAs(w, base);
    }
    clearFolder(folder, {QStringLiteral("base.ldg")});
    QFile::copy(base, book);
    QStringList said;
    LedgerWindow* w = openAs(book, password, &said);
    if (w->Document != book || !said.isEmpty()) {
        std::printf("the book did not open: %s\n", qPrintable(said.join(u"; ")));
        return 2;
    }
    // Every save of the book's journals in another order is written whole.
    storage::setWrittenAnewFrom(0);
    const QByteArray dir = QFile::encodeName(folder);
    faults.arm(dir.constData(), SaveCalls, at, at > 0 ? -4 : EIO);
    if (step == u"password") {
        said = setPassword(password.isEmpty() ? QStringLiteral("Lion") : QString());
    } else if (step == u"change") {
        said = setPassword(QStringLiteral("Lion"));
    } else {
        changeWhole(w);
        Answers answers(password);
        w->SaveFile(w->windowTitle(), false);
        said = answers.said;
    }
    faults.disarm();
    bool scratch = false;
    for (const CountedCall& call : countedCalls(faults))
        scratch = scratch || call.file.contains(QStringLiteral(".saving"));
    // The first call of each of the step's steps: where one kind of call on one file (a
    // page written, a journal synced, a file opened, renamed, removed) first follows
    // another kind. A password change repeats its transaction per table; the steps of its
    // first transaction are all of them.
    QStringList steps;
    QSet<QString> seen;
    QString last;
    const QVector<CountedCall> calls = countedCalls(faults);
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const QString kind = QStringLiteral("%1 %2 %3").arg(calls[i].kind, calls[i].file).arg(calls[i].length);
        if (kind != last && !seen.contains(last + u'>' + kind)) steps.append(QString::number(i + 1));
        seen.insert(last + u'>' + kind);
        last = kind;
    }
    std::printf("points %ld%s\nsteps %s\n", faults.count(), scratch ? " through a scratch file" : "",
                qPrintable(steps.join(u',')));
    if (qEnvironmentVariableIsSet("KESTOL_LIST_CALLS"))
        for (qsizetype i = 0; i < calls.size(); ++i)
            std::printf("%lld %s %s %lld %lld\n", (long long)(i + 1), qPrintable(calls[i].kind),
                        qPrintable(calls[i].file), calls[i].offset, calls[i].length);
    return said.isEmpty() || step != u"save" ? 0 : 1;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir xdg;
    qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8());
    App app(argc, argv);
    setUpTestApp(app, xdg.path());

    // The making of the books the points start from, bounded as a point is.
    ::alarm(PointSeconds);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: fault_helper <folder> <plain|protected> "
                             "<save|saveas|open|password|anew|fills|cut|cutthen|text|print|read> "
                             "<every|N> [k/n]\n");
        return 2;
    }
    Faults faults;
    if (!faults.load()) {
        std::fprintf(stderr, "the fault library is not loaded (LD_PRELOAD)\n");
        return 2;
    }
    const QString folder = QDir(args.at(1)).absolutePath();
    // A run of its own (from the test list) names a folder that may not be there yet.
    QDir().mkpath(folder);
    if (args.at(3) == u"text") return textFiles(folder, faults);
    if (args.at(3) == u"kill")
        return killedStep(folder, args.at(2) == u"protected" ? QStringLiteral("Tiger") : QString(),
                          args.value(5), args.at(4).toLong(), args.value(6), faults);
    if (args.at(3) == u"close")
        return closeFaults(folder, args.at(4) == u"every" ? 1 : std::max(1, args.at(4).toInt()),
                           args.value(5, QStringLiteral("1/1")), faults);
    if (args.at(3) == u"print") return printFiles(folder, faults);
    if (args.at(3) == u"read")
        return readErrors(folder, args.at(2) == u"protected" ? QStringLiteral("Tiger") : QString(),
                          args.at(4) == u"every" ? 1 : std::max(1, args.at(4).toInt()), faults);
    if (args.at(3) == u"cut" || args.at(3) == u"cutthen")
        return cutSaves(folder, args.at(3), args.at(4) == u"every" ? 1 : std::max(1, args.at(4).toInt()),
                        args.value(5, QStringLiteral("1/1")), faults);
    const QString password = args.at(2) == u"protected" ? QStringLiteral("Tiger") : QString();
    const QString next = args.at(3);
    const int stride = args.at(4) == u"every" ? 1 : std::max(1, args.at(4).toInt());
    // "k/n": only the kth of every n points sampled, so that n runs share the points.
    const QString share = args.value(5, QStringLiteral("1/1"));
    const long shareOf = std::max(1, share.section(u'/', 1, 1).toInt());
    const long shareIndex = std::clamp<long>(share.section(u'/', 0, 0).toInt(), 1, shareOf) - 1;
    long sampled = 0;
    const QByteArray dir = QFile::encodeName(folder);
    const QString base = QDir(folder).filePath(QStringLiteral("base.ldg"));
    const QString changed = QDir(folder).filePath(QStringLiteral("changed.ldg"));
    const QString book = QDir(folder).filePath(QStringLiteral("b.ldg"));
    const QStringList keep{QStringLiteral("base.ldg"), QStringLiteral("changed.ldg")};
    const bool passwordStep = next == u"password";
    const bool filling = next == u"fills";
    // "anew": a save written whole fails at each point, and the book is saved again.
    const bool anew = next == u"anew";
    if (anew) storage::setWrittenAnewFrom(0);
    // The password step turns the plain book protected and the protected one plain.
    const QString newPassword =
        passwordStep ? (password.isEmpty() ? QStringLiteral("Lion") : QString()) : password;

    // The book before and after the change, saved with the disk sound.
    LedgerWindow* w = freshMainWindow();
    fillBook(w);
    if (anew) addPages(w);
    // A book of some size, whose save of its journal in another order journals hundreds
    // of pages.
    for (int r = 0; filling && r < 20000; ++r)
        w->General->addRow({QStringLiteral("%1/%2/2024").arg(r % 12 + 1).arg(r % 28 + 1),
                            QStringLiteral("Accrual %1 of the year").arg(r), QStringLiteral("G%1").arg(r),
                            QStringLiteral("6100"), QStringLiteral("%1.25").arg(r % 900 + 1), QString(),
                            QStringLiteral("General")});
    w->password = password;
    saveBookAs(w, base);
    if (anew)
        changeWhole(w);
    else
        change(w, filling);
    if (passwordStep) {
        QFile::copy(base, changed);
    } else {
        saveBookAs(w, changed);
    }
    QString why;
    const QStringList before = wholeFile(base, password, &why);
    QStringList changedBook = passwordStep ? QStringList() : wholeFile(changed, password, &why);
    if (before.isEmpty() || (!passwordStep && changedBook.isEmpty())) {
        std::printf("the reference books could not be made: %s\n", qPrintable(why));
        return 2;
    }

    int failures = 0;
    long points = 0, tried = 0;
    auto fail = [&](long n, const QString& what) {
        ++failures;
        std::printf("point %ld: %s\n", n, qPrintable(what));
        std::fflush(stdout);
    };
    // The number of calls the step makes, counted once with no fault.
    // Point 0 counts the calls; then every `stride`th point, and every one of the last
    // ones, where the commit syncs, deletes its journal and the file takes its name.
    auto after = [&](long n) {
        // A filling disk: every one of the first points too, where the journal is made
        // and its header written.
        if (n == 0 || (filling && n < 8)) return n + 1;
        const long next = n + stride;
        // A filling disk fails every call after the point alike: a few of the last do.
        const long last = filling ? 8L : std::max(16L, points / 32);
        return points - n <= last ? n + 1 : std::min(next, std::max(n + 1, points - last));
    };
    for (long n = 0;; n = after(n)) {
        if (n > 0 && n <= points && sampled++ % shareOf != shareIndex) continue;
        // Which point is under way, for a run that does not end.
        std::fprintf(stderr, "point %ld\n", n);
        ::alarm(PointSeconds);
        clearFolder(folder, keep);
        QFile::copy(base, book);
        QStringList said;
        w = openAs(book, password, &said);
        if (w->Document != book || !said.isEmpty()) {
            fail(n, QStringLiteral("the book did not open: ") + said.join(u"; "));
            break;
        }
        if (anew)
            changeWhole(w);
        else if (!passwordStep)
            change(w, filling);
        // -1: the disk fills up at the point (FaultLibrary.cpp).
        faults.arm(dir.constData(), SaveCalls, n, filling ? -1 : n % 2 ? ENOSPC : EIO);
        QStringList first;
        if (passwordStep) {
            first = setPassword(newPassword);
        } else {
            Answers answers(password);
            w->SaveFile(w->windowTitle(), false);
            first = answers.said;
        }
        faults.disarm();
        if (n == 0) {
            points = faults.count();
            const QString said = first.join(u"; ");
            if (passwordStep ? said.contains(QStringLiteral("could not be changed")) : !said.isEmpty())
                fail(n, QStringLiteral("the step without a fault failed: ") + said);
            if (passwordStep) changedBook = wholeFile(book, newPassword, &why);
            continue;
        }
        if (n > points) break;
        // The calls of a save vary a little from one to the next (the pages a book
        // takes): a point beyond this save's calls is none.
        if (!faults.fired()) continue;
        ++tried;
        // What the failed step left beside the book, named in the report.
        const QStringList leftByFirst = leftovers(folder, keep + QStringList{QStringLiteral("b.ldg")});
        const QString f =
            first.join(u"; ") +
            (leftByFirst.isEmpty() ? QString() : QStringLiteral(" [left: %1]").arg(leftByFirst.join(u' ')));
        const bool saved =
            passwordStep ? !f.contains(QStringLiteral("could not be changed")) : first.isEmpty();
        QString holds = password;
        if (passwordStep) {
            // What the user was told is what the file holds, and the window follows it.
            if (w->password != (saved ? newPassword : password))
                fail(n, QStringLiteral("the window keeps another password than it said: ") + f);
            holds = w->password;
        } else if (saved == w->Changed) {
            fail(n, QStringLiteral("the window's changed mark does not follow the save: ") + f);
        } else if (!saved && !f.contains(QStringLiteral("The book was not saved"))) {
            fail(n, QStringLiteral("the failed save says: ") + f);
        }
        // The folder and the book's file may be written throughout: what failed is the
        // disk, and the user is told of the book, never of the program's scratch file.
        const QString told = first.value(0);
        if (!saved && told.contains(QStringLiteral(".saving")))
            fail(n, QStringLiteral("the failure names a scratch file: ") + told);
        if (!saved && (told.contains(QStringLiteral("cannot be written")) ||
                       !told.contains(QStringLiteral("disk"), Qt::CaseInsensitive)))
            fail(n, QStringLiteral("the failure does not tell the disk's: ") + told);

        QStringList then;
        if (next == u"saveas") {
            Answers answers(password);
            FileChooserStub chooser;
            chooser.queue(book);
            w->SaveFile(w->windowTitle(), true);
            then = answers.said;
        } else if (next == u"save" || filling || passwordStep || anew) {
            // The password step is followed by a save of a further change.
            if (passwordStep) change(w);
            Answers answers(holds);
            w->SaveFile(w->windowTitle(), false);
            then = answers.said;
        } else {
            w = openAs(book, password, &then);
            if (w->Document != book) then.append(QStringLiteral("<did not open>"));
        }
        if (!then.isEmpty()) fail(n, QStringLiteral("after \"%1\": %2").arg(f, then.join(u"; ")));

        const QStringList holdsNow = wholeFile(book, holds, &why);
        if (holdsNow.isEmpty())
            fail(n, QStringLiteral("after \"%1\" the file %2").arg(f, why));
        else if (passwordStep ? holdsNow.size() != before.size() + 1
                              : holdsNow != before && holdsNow != changedBook)
            fail(n, QStringLiteral("after \"%1\" the file holds neither book (%2)")
                        .arg(f, differences(holdsNow, changedBook)));
        else if (!passwordStep && next != u"open" && holdsNow != changedBook)
            fail(n, QStringLiteral("after \"%1\" the file holds the book as it was").arg(f));
        const QStringList left = leftovers(folder, keep + QStringList{QStringLiteral("b.ldg")});
        if (!left.isEmpty()) fail(n, QStringLiteral("left beside the book: ") + left.join(u' '));
    }
    std::printf("points %ld tried %ld failures %d\n", points, tried, failures);
    return failures == 0 ? 0 : 1;
}
