// The preferences file: "Preferences.txt" in the "Kestol" folder of the user's
// application-data folder, five lines rewritten whole whenever a preference changes.

#include "app/App.h"
#include "app/AppWindows.h"
#include "app/Platform.h"
#include "app/TextFile.h"
#include "book/Text.h"
#include "book/ThreadAside.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

QString App::prefsFolder() {
    return Platform::appDataRoot() + QStringLiteral("/Kestol");
}

QString App::prefsFile() {
    return prefsFolder() + QStringLiteral("/Preferences.txt");
}

QString App::lastBookFile() {
    return prefsFolder() + QStringLiteral("/Last Book.txt");
}

namespace {
QString lastBookLine(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Touches only the files it is given: it runs on a thread of its own.
QString writeLastBook(const QString& folder, const QString& file, const QString& line) {
    // The book opened again, as at most starts: the file already says so, and its
    // rewriting would wait for the disk for nothing.
    if (QFileInfo(file).isFile()) {
        const TextFileRead kept = readTextLines(file);
        if (kept.ok && kept.lines == QStringList{line}) return QString();
    }
    QDir().mkpath(folder);
    return writeTextLines(file, {line});
}
} // namespace

QString App::rememberLastBook(const QString& path) {
    if (path.isEmpty()) return QString();
    // A book kept before this one is in the file first, so this one is the last.
    if (App* app = instance()) app->lastBookKept();
    Platform::rememberFolder(path);
    return writeLastBook(prefsFolder(), lastBookFile(), lastBookLine(path));
}

void App::keepLastBook(const QString& path) {
    if (path.isEmpty()) return;
    Platform::rememberFolder(path);
    if (!m_lastBookWrite) m_lastBookWrite = std::make_unique<ThreadAside>();
    m_lastBookWrite->begin([this, folder = prefsFolder(), file = lastBookFile(), line = lastBookLine(path)] {
        const QString error = writeLastBook(folder, file, line);
        if (error.isEmpty()) return;
        QMetaObject::invokeMethod(
            this,
            [this, error] {
                afterEvent([error] {
                    runSlot(appWindows().notice,
                            QStringLiteral("The folder of this book could not be kept for the next start."),
                            error);
                });
            },
            Qt::QueuedConnection);
    });
}

void App::lastBookKept() {
    if (m_lastBookWrite) m_lastBookWrite->join();
}

QString App::startInLastBookFolder() {
    if (App* app = instance()) app->lastBookKept();
    if (!QFileInfo::exists(lastBookFile())) return QString();
    const TextFileRead file = readTextLines(lastBookFile());
    if (!file.ok) return file.error;
    const QString book = QDir::fromNativeSeparators(file.lines.value(0).trimmed());
    // A folder that is gone leaves the dialogs their usual start.
    if (!book.isEmpty() && QFileInfo(QFileInfo(book).absolutePath()).isDir()) Platform::rememberFolder(book);
    return QString();
}

void App::PgSetup() {
    QPrinter printer;
    preparePrinter(printer);
    if (Platform::pageSetupDialog(printer)) PageSetup = pageSetupText(printer);
    writePrefs();
}

void App::getPrefs() {
    currencySymbol = QStringLiteral("$ ");
    runSlot(appWindows().hiddenMainWindow);
    QDir().mkpath(prefsFolder());

    if (QFileInfo::exists(prefsFile())) {
        const TextFileRead file = readTextLines(prefsFile());
        if (!file.ok) {
            runSlot(appWindows().notice, QStringLiteral("The preferences could not be read."), file.error);
        } else {
            const QStringList& lines = file.lines;
            auto line = [&](int n) { return n - 1 < lines.size() ? lines.at(n - 1) : QString(); };
            Prefs = line(1);
            const QString colours = line(2);
            defaultData = line(3);
            addressData = line(4);
            // The writer stores the progress setting in field 1; it is read back so the
            // setting survives a restart.
            progressFlag = field(colours, 1) == u"barsOn";
            // Field 2 was always "false", which stays the word for remembering the view.
            rememberView = field(colours, 2) != u"viewOff";
            const int fields = countFields(colours);
            if (fields <= 2) {
                transactionColors = QStringList{QStringLiteral("colorsOff")};
            } else {
                transactionColors = QStringList{field(colours, 3)};
                for (int f = 4; f <= 12; ++f)
                    transactionColors.append(field(colours, f));
            }
            PageSetup.clear();
            for (qsizetype i = 4; i < lines.size(); ++i)
                PageSetup += lines.at(i);
            if (!defaultData.isEmpty()) defaultFlag = true;
        }
    }
    if (const QString error = startInLastBookFolder(); !error.isEmpty())
        runSlot(appWindows().notice, QStringLiteral("The folder of the last book could not be read."), error);

    runSlot(appWindows().showSplash);
    appHasOpened = true;
}

bool App::writePrefs() {
    QDir().mkpath(prefsFolder());
    QString line2 = rememberView ? QStringLiteral("false") : QStringLiteral("viewOff");
    for (const QString& element : std::as_const(transactionColors))
        line2 += u'\t' + element;
    line2.prepend(progressFlag ? QStringLiteral("barsOn\t") : QStringLiteral("barsOff\t"));
    addressData = QStringLiteral("Deprecated");
    // The page setup is kept on one line so that it reads back unchanged.
    QString setup = PageSetup;
    setup.remove(u'\r').remove(u'\n');
    const QStringList lines{Prefs, line2, defaultData, addressData, setup};
    const QString error = writeTextLines(prefsFile(), lines);
    if (error.isEmpty()) return true;
    runSlot(appWindows().notice, QStringLiteral("The preferences could not be saved."), error);
    return false;
}
