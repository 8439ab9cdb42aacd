#include "StorageSupport.h"

#include "app/App.h"
#include "app/TextFile.h"
#include "exchange/ExportSelect.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "storage/Database.h"
#include "storage/FileSafety.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"
#include "ui/PrintStart.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace storagetest;

namespace {

const QStringList BookSteps{"save", "save as", "password set", "password changed", "password removed"};

// The file `step` writes: the book's own, or the export, the printout or the preferences.
QString targetOf(const QString& step, const TempAppData& data) {
    if (step == u"preferences") return App::prefsFile();
    if (step == u"export") return data.path(QStringLiteral("Ledger.txt"));
    if (step == u"printout") return data.path(QStringLiteral("Page.pdf"));
    return data.path(QStringLiteral("Books.ldg"));
}

// Writes `path` as `step` does from the main window `w`, whose book is on file at `path`
// for the steps that change the book's own file.
void writeBy(const QString& step, LedgerWindow* w, const QString& path) {
    if (step == u"save") {
        w->Cash->addRow({"4/1/2024", "Stamps", "1003", "6100", "12.00", "", "Bank"});
        w->SaveFile(w->windowTitle(), false);
    } else if (step == u"save as") {
        saveAs(w, path);
    } else if (step == u"password set") {
        setPassword(QStringLiteral("Owl"), QStringLiteral("Owl"));
    } else if (step == u"password changed") {
        setPassword(QStringLiteral("Lynx"), QStringLiteral("Lynx"));
    } else if (step == u"password removed") {
        setPassword(QString(), QString());
    } else if (step == u"export") {
        FileChooserStub chooser;
        chooser.queue(path);
        QVERIFY(w->handleMenu(QStringLiteral("FileExport")));
        click(ExportSelect::existing(), QStringLiteral("PushButton2"));
    } else if (step == u"printout") {
        PdfTarget pdf(path);
        printForm(w, QStringLiteral("page"), [](PrinterPage&, const PageFrame&) {});
    } else if (step == u"preferences") {
        App::instance()->writePrefs();
    }
}

// Another book in the window `w`.
void otherBook(LedgerWindow* w) {
    fillBook(w);
    w->Cash->addRow({"4/2/2024", "Another book", "1004", "6100", "8.00", "", "Bank"});
}

// A file of some other content at `path`, with its folder.
void makeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

void makeFolder(const QString& path, int mode) {
    QVERIFY(QDir().mkpath(path));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

void makeLink(const QString& to, const QString& at) {
    QCOMPARE(::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()), 0);
}

// The modes of the files in `folder` but `except`, hidden ones among them.
QList<int> modesIn(const QString& folder, const QString& except) {
    QList<int> modes;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (f.fileName() != except) modes.append(fileMode(f.filePath()));
    return modes;
}

// The modes of the files in `folder` that this process holds open, an unnamed one among
// them (a file being written that has no name yet), but `except` (also when it was
// replaced while open).
QList<int> openModesIn(const QString& folder, const QString& except) {
    QList<int> modes;
    const QString prefix = QFileInfo(folder).canonicalFilePath() + u'/';
    for (const QString& fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files)) {
        const QString at = QStringLiteral("/proc/self/fd/") + fd;
        char target[4096];
        const ssize_t n = ::readlink(QFile::encodeName(at).constData(), target, sizeof target);
        if (n <= 0) continue;
        const QString name = QFile::decodeName(QByteArray(target, qsizetype(n)));
        if (!name.startsWith(prefix)) continue;
        const QString rest = name.mid(prefix.size());
        if (rest.contains(u'/') || rest == except || rest == except + QStringLiteral(" (deleted)")) continue;
        modes.append(fileMode(at));
    }
    return modes;
}

// A source that looks at the folder each time a writer reads from it.
class WatchedSource : public QBuffer {
  public:
    WatchedSource(const QByteArray& bytes, std::function<void()> watch) : m_watch(std::move(watch)) {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }

  protected:
    qint64 readData(char* data, qint64 size) override {
        m_watch();
        return QBuffer::readData(data, size);
    }

  private:
    std::function<void()> m_watch;
};

// Another rule for whose files are the program's own, while it lives.
class OwnerRuleScope {
  public:
    explicit OwnerRuleScope(filesafety::OwnerRule rule) { filesafety::setOwnerRule(std::move(rule)); }
    ~OwnerRuleScope() { filesafety::setOwnerRule({}); }
    OwnerRuleScope(const OwnerRuleScope&) = delete;
    OwnerRuleScope& operator=(const OwnerRuleScope&) = delete;
};
const filesafety::OwnerRule NobodysOwn = [](uid_t) { return false; };

// Answers the message that tells a refused write: a notice for the writers of files,
// a message box for the book's.
void answerRefusal(const QString& step, QString* text, QStringList* lines) {
    if (step == u"export" || step == u"printout")
        answerRecording(QStringLiteral("OKButton"), lines);
    else
        answerMessageBox(text);
}

} // namespace

// Who may read a file the program writes anew.
class FileModeTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() {
        clearModalActions();
        Database::setStatementFault({});
    }

    // Under a desktop's umask of 022, a private book or file stays as private as it was
    // through every step that writes it anew.
    void aReplacedFileKeepsItsMode_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("mode");
        for (const char* step : {"save", "save as", "password set", "password changed", "password removed",
                                 "export", "printout", "preferences"})
            for (int mode : {0600, 0640})
                QTest::addRow("%s over %o", step, mode) << QString::fromLatin1(step) << mode;
    }
    void aReplacedFileKeepsItsMode() {
        QFETCH(QString, step);
        QFETCH(int, mode);
        TempAppData data;
        const UmaskScope desktop(022);
        LedgerWindow* w = freshMainWindow(true);
        fillBook(w);
        const QString path = targetOf(step, data);
        if (BookSteps.contains(step)) {
            saveAs(w, path);
            if (step == u"password changed" || step == u"password removed")
                setPassword(QStringLiteral("Owl"), QStringLiteral("Owl"));
            if (step == u"save as") otherBook(w = freshMainWindow());
        } else {
            makeFile(path, "written before\n");
        }
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        const QByteArray before = fileBytes(path);
        writeBy(step, w, path);
        QCOMPARE(pendingModalActions(), 0);
        QVERIFY(fileBytes(path) != before);
        QCOMPARE(fileMode(path), mode);
    }

    // A name that is new takes what a new document takes on the desktop: 0666 less the
    // umask.
    void aNewFileTakesTheDesktopsMode_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("mode");
        for (const char* step : {"save as", "export", "printout", "preferences"}) {
            QTest::addRow("%s, umask 022", step) << QString::fromLatin1(step) << 022 << 0644;
            QTest::addRow("%s, umask 027", step) << QString::fromLatin1(step) << 027 << 0640;
        }
    }
    void aNewFileTakesTheDesktopsMode() {
        QFETCH(QString, step);
        QFETCH(int, umask);
        QFETCH(int, mode);
        TempAppData data;
        const UmaskScope desktop(umask);
        LedgerWindow* w = freshMainWindow(true);
        fillBook(w);
        const QString path = targetOf(step, data);
        QVERIFY(!QFileInfo::exists(path));
        writeBy(step, w, path);
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(fileMode(path), mode);
    }

    // While it is written, the new file that is to replace a file anyone may read is its
    // owner's alone.
    void aNewFileIsItsOwnersWhileWritten_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("a book saved as over a file") << "save as";
        QTest::newRow("a password set") << "password set";
        QTest::newRow("a file written for the user") << "file";
    }
    void aNewFileIsItsOwnersWhileWritten() {
        QFETCH(QString, step);
        TempAppData data;
        const UmaskScope desktop(022);
        const QString path =
            data.path(step == u"file" ? QStringLiteral("Ledger.txt") : QStringLiteral("Books.ldg"));
        QList<int> seen;
        const QString name = QFileInfo(path).fileName();
        auto watch = [&] { seen += modesIn(data.root(), name) + openModesIn(data.root(), name); };
        if (step == u"file") {
            makeFile(path, "written before\n");
            QCOMPARE(fileMode(path), 0644);
            WatchedSource source(QByteArray(3 << 20, 'x'), watch);
            QCOMPARE(writeFileFrom(path, source), QString());
        } else {
            LedgerWindow* w = freshMainWindow(true);
            fillBook(w);
            saveAs(w, path);
            QCOMPARE(fileMode(path), 0644);
            if (step == u"save as") otherBook(w = freshMainWindow());
            Database::setStatementFault([&](const QString&) {
                watch();
                return QString();
            });
            writeBy(step, w, path);
            Database::setStatementFault({});
        }
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen, QList<int>(seen.size(), 0600));
        QCOMPARE(fileMode(path), 0644);
        QCOMPARE(modesIn(data.root(), name), QList<int>());
    }
};

// Names that another user laid where the program writes.
class ForeignNameTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() {
        clearModalActions();
        filesafety::setOwnerRule({});
    }

    // A link that another user laid in a folder others may write is not written through,
    // whatever writes; one of this user's, or one in a folder only its owner writes, is
    // followed as before.
    void aLinkOfAnotherUsersIsNotWrittenThrough_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<bool>("refused");
        QTest::newRow("export, sticky folder") << "export"
                                               << "name"
                                               << "another" << 01777 << true;
        QTest::newRow("export, group folder") << "export"
                                              << "name"
                                              << "another" << 0770 << true;
        QTest::newRow("export, private folder") << "export"
                                                << "name"
                                                << "another" << 0755 << false;
        QTest::newRow("export, own link") << "export"
                                          << "name"
                                          << "own" << 01777 << false;
        QTest::newRow("export, a folder on the way") << "export"
                                                     << "folder"
                                                     << "another" << 01777 << true;
        QTest::newRow("export, the second link of a chain") << "export"
                                                            << "chain"
                                                            << "another" << 01777 << true;
        QTest::newRow("export, a link of nobody's") << "export"
                                                    << "name"
                                                    << "nobody" << 01777 << true;
        QTest::newRow("printout, sticky folder") << "printout"
                                                 << "name"
                                                 << "another" << 01777 << true;
        QTest::newRow("save as, sticky folder") << "save as"
                                                << "name"
                                                << "another" << 01777 << true;
        QTest::newRow("save as, own link") << "save as"
                                           << "name"
                                           << "own" << 01777 << false;
        QTest::newRow("save of a book opened through it") << "save"
                                                          << "name"
                                                          << "another" << 01777 << true;
        QTest::newRow("save, own link") << "save"
                                        << "name"
                                        << "own" << 01777 << false;
    }
    void aLinkOfAnotherUsersIsNotWrittenThrough() {
        QFETCH(QString, step);
        QFETCH(QString, layout);
        QFETCH(QString, owner);
        QFETCH(int, folderMode);
        QFETCH(bool, refused);
        if (owner == u"nobody" && ::geteuid() != 0) QSKIP("only the superuser gives a link to another user");
        TempAppData data;
        const QString shared = data.path(QStringLiteral("shared"));
        const QString own = data.path(QStringLiteral("own"));
        makeFolder(shared, folderMode);
        makeFolder(own, 0755);
        const bool book = step == u"save" || step == u"save as";
        const QString name = book ? QStringLiteral("Books.ldg") : QStringLiteral("Ledger.txt");
        // The file of this user's that the link leads to.
        const QString victim = QDir(own).filePath(name);
        LedgerWindow* w = freshMainWindow(true);
        fillBook(w);
        if (step == u"save")
            saveAs(w, victim);
        else
            makeFile(victim, "this user's own\n");
        QString path = QDir(shared).filePath(name);
        QString link = path;
        if (layout == u"name") {
            makeLink(victim, path);
        } else if (layout == u"folder") {
            link = QDir(shared).filePath(QStringLiteral("sub"));
            makeLink(own, link);
            path = QDir(link).filePath(name);
        } else {
            makeLink(victim, link);
            path = data.path(name);
            makeLink(link, path);
        }
        if (owner == u"nobody") QCOMPARE(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
        std::optional<OwnerRuleScope> another;
        if (owner == u"another") another.emplace(NobodysOwn);
        if (step == u"save") w = openBookFile(path);
        const QByteArray before = fileBytes(victim);

        QString text;
        QStringList lines;
        answerRefusal(step, &text, &lines);
        writeBy(step, w, path);
        const bool told = pendingModalActions() == 0;
        clearModalActions();
        QCOMPARE(told, refused);
        if (!refused) {
            QVERIFY(fileBytes(path) != before);
            return;
        }
        const QString why =
            QStringLiteral("\"%1\" is a link that another user made in a folder others can write "
                           "to, so nothing is written through it. Choose another name or folder.")
                .arg(link);
        if (step == u"save") {
            QCOMPARE(text.section(u'\n', 0, 0), QStringLiteral("The book was not saved. ") + why);
        } else if (step == u"save as") {
            QCOMPARE(text.section(u'\n', 0, 0), QStringLiteral("The book was not saved. ") + why);
        } else if (step == u"export") {
            QCOMPARE(lines, (QStringList{"The file \"Ledger.txt\" could not be written.", why}));
        } else {
            QCOMPARE(lines, (QStringList{
                                "The page could not be printed.",
                                QStringLiteral("The file \"%1\" could not be written: %2").arg(path, why)}));
        }
        QCOMPARE(fileBytes(victim), before);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(modesIn(shared, QFileInfo(link).fileName()), QList<int>());
    }

    // A journal beside the book that another user laid there, a file of theirs or a link
    // to a file of this user's, is neither written through nor played into the book: the
    // book, the journal and the file it leads to stay as they are.
    void aJournalOfAnotherUsersKeepsTheBookAsItIs_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("link");
        for (const char* step : {"save", "save as", "password set"}) {
            QTest::addRow("%s, another user's file", step) << QString::fromLatin1(step) << false;
            QTest::addRow("%s, another user's link", step) << QString::fromLatin1(step) << true;
        }
    }
    void aJournalOfAnotherUsersKeepsTheBookAsItIs() {
        QFETCH(QString, step);
        QFETCH(bool, link);
        TempAppData data;
        const QString shared = data.path(QStringLiteral("shared"));
        makeFolder(shared, 01777);
        const QString path = QDir(shared).filePath(QStringLiteral("Books.ldg"));
        const QString journal = Database::journalOf(path);
        LedgerWindow* w = freshMainWindow(true);
        fillBook(w);
        saveAs(w, path);
        if (step == u"save as") otherBook(w = freshMainWindow());
        // A first byte of 0: a journal no transaction left, which a reading leaves alone.
        const QByteArray planted("\0planted by another user", 24);
        const QString victim = data.path(QStringLiteral("Notes.txt"));
        if (link) {
            makeFile(victim, planted);
            makeLink(victim, journal);
        } else {
            makeFile(journal, planted);
        }
        const OwnerRuleScope another(NobodysOwn);
        const QByteArray book = fileBytes(path);

        QString text;
        if (step == u"password set")
            text = setPassword(QStringLiteral("Owl"), QStringLiteral("Owl"), true);
        else {
            answerMessageBox(&text);
            writeBy(step, w, path);
        }
        QCOMPARE(pendingModalActions(), 0);
        // Named with its owner (under the rule above, this user passes for another).
        const QString owner = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
        const QString why =
            (link ? QStringLiteral("\"Books.ldg-journal\" beside the book is a link (another user's, %1).")
                  : QStringLiteral("\"Books.ldg-journal\" beside the book belongs to another user, %1."))
                .arg(owner) +
            QStringLiteral(" Nothing was read from it or written to it, and the book is not written while it "
                           "is there.");
        QCOMPARE(text.section(u'\n', 0, 0),
                 (step == u"password set" ? QStringLiteral("The password could not be changed: ")
                                          : QStringLiteral("The book was not saved. ")) +
                     why);
        QCOMPARE(fileBytes(path), book);
        QCOMPARE(fileBytes(journal), planted);
        QCOMPARE(QFileInfo(journal).isSymLink(), link);
        QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{"Books.ldg", "Books.ldg-journal"}));
    }
};

KESTOL_TEST(FileModeTest)
KESTOL_TEST(ForeignNameTest)
#include "FileSafetyTest.moc"
