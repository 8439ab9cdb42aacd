/*
 * Sends file choices, printing, page setup, colour picking, URLs and page fetches either to a
 * function installed by a setter or, without one, to Qt's dialogs and services. The installed
 * functions, the print target and the last folder are globals of this file, so a setting holds for
 * every later call. A chosen path also moves the folder in which the next file dialog starts. Page
 * setup travels as text: preparePrinter() puts the stored text on a new printer, and
 * pageSetupText() turns a printer's layout back into such text.
 */
#include "app/Platform.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "app/PlainText.h"
#include "book/Text.h"
#include "book/ThreadAside.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#if __has_include(<fontconfig/fontconfig.h>)
#include <fontconfig/fontconfig.h>
// Defined where the fontconfig header is found; without it loadFontsAside() has an empty body.
#define KESTOL_FONTCONFIG 1
#endif

namespace {
QString g_appDataRoot;
// An empty function here means that Qt's own dialog is shown; the other function hooks below
// follow the same rule.
Platform::FileChooser g_chooser;
std::function<bool(const QUrl&)> g_urlOpener;
// The PDF path that takes the place of a printer; empty for normal printing. It also keeps
// applyPageSetupText() from selecting the stored printer.
QString g_printTarget;
std::function<bool(QPrinter&)> g_pageSetupAnswer;
std::function<bool(QPrinter&)> g_printAnswer;
QString g_lastFolder;
Platform::ColorPicker g_colorPicker;
Platform::PageFetcher g_pageFetcher;

// An empty path means a cancelled dialog and must leave the remembered folder alone.
QString chosen(const QString& path) {
    if (!path.isEmpty()) Platform::rememberFolder(path);
    return path;
}

// A bare name is offered in the start folder, not in the program's working folder.
QString suggestedPath(const QString& suggestedName) {
    // With the start folder /data/books, "May.txt" becomes "/data/books/May.txt"; an absolute path
    // passes through as it is.
    return QFileInfo(suggestedName).isAbsolute() ? suggestedName
                                                 : QDir(Platform::startFolder()).filePath(suggestedName);
}

// Built on the first call, so the function object exists even if the setter runs while other
// static objects are still being set up. The reference lets setReplaceQuestion() assign to it.
Platform::ReplaceQuestion& replaceQuestion() {
    static Platform::ReplaceQuestion question;
    return question;
}

// "Replace" or "Cancel" about a file that is there; the close box counts as Cancel. The
// program's own question where the windows above have given it one.
bool confirmReplace(const QString& path) {
    if (const auto& ask = replaceQuestion()) return ask(path);
    // The file's name becomes part of the box's text, so a name that looks like markup needs the
    // plain box.
    PlainMessageBox box(
        QMessageBox::Question, QString(),
        QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(QFileInfo(path).fileName()),
        QMessageBox::Yes | QMessageBox::Cancel);
    // Pressing Enter straight away keeps the existing file.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Yes;
}
} // namespace

QString Platform::appDataRoot() {
    if (!g_appDataRoot.isEmpty()) return g_appDataRoot;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

void Platform::setAppDataRoot(const QString& path) {
    g_appDataRoot = path;
}

QString Platform::chooseOpenFile(QWidget* parent, const QString& filter, const QString& title) {
    // The chooser gets the program's raw filter text and an empty suggestion; the dialog below
    // needs the filter translated by dialogFilter().
    if (g_chooser) return chosen(g_chooser(false, filter, QString()));
    return chosen(
        QFileDialog::getOpenFileName(parent, title, startFolder(), FileTypeGroup1::dialogFilter(filter)));
}

QString Platform::chooseSaveFile(QWidget* parent, const QString& filter, const QString& suggestedName,
                                 const QString& title) {
    if (g_chooser) return chosen(g_chooser(true, filter, suggestedName));
    return chosen(QFileDialog::getSaveFileName(parent, title, suggestedPath(suggestedName),
                                               FileTypeGroup1::dialogFilter(filter)));
}

QString Platform::chooseSaveFileWithSuffix(QWidget* parent, const QString& filter,
                                           const QString& suggestedName, const QString& suffix) {
    QString path;
    if (g_chooser) {
        path = g_chooser(true, filter, suggestedName);
    } else {
        QFileDialog dialog(parent, QString(), QString(), FileTypeGroup1::dialogFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Qt's own dialog adds the suffix before it asks about replacing the file; a native
        // one may ask about the name as typed and have the suffix added after.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDefaultSuffix(suffix);
        const QFileInfo suggested(suggestedPath(suggestedName));
        dialog.setDirectory(suggested.absolutePath());
        dialog.selectFile(suggested.fileName());
        if (dialog.exec() == QDialog::Accepted) path = dialog.selectedFiles().value(0);
    }
    // A cancelled dialog and an empty answer from the chooser both end here, before a suffix could
    // turn the empty path into a file name.
    if (path.isEmpty()) return QString();
    const QString ending = u'.' + suffix;
    // With the suffix "txt", "May" becomes "May.txt", while "MAY.TXT" stays, as case is ignored.
    // Qt's dialog adds its suffix to names without any extension, so "May.2024" leaves it
    // unchanged and becomes "May.2024.txt" here, unless the filter accepts it as it is.
    if (!path.endsWith(ending, Qt::CaseInsensitive) && !FileTypeGroup1::filterAccepts(filter, path)) {
        path += ending;
        // Whatever was asked was about the name without the suffix.
        if (QFileInfo::exists(path) && !confirmReplace(path)) return QString();
    }
    return chosen(path);
}

QString Platform::startFolder() {
    // The remembered folder may have been deleted or unmounted since, so it is checked at each
    // use.
    if (!g_lastFolder.isEmpty() && QFileInfo(g_lastFolder).isDir()) return g_lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void Platform::rememberFolder(const QString& chosenPath) {
    // The last part of the path is taken for a file name: "/data/books/May.ldg" gives
    // "/data/books", and a folder passed without a closing slash gives its parent.
    g_lastFolder = QFileInfo(chosenPath).absolutePath();
}

void Platform::setReplaceQuestion(ReplaceQuestion question) {
    replaceQuestion() = std::move(question);
}

void Platform::setFileChooser(FileChooser chooser) {
    g_chooser = std::move(chooser);
}

Platform::FileChooser Platform::fileChooser() {
    return g_chooser;
}

bool Platform::openUrl(const QUrl& url) {
    if (g_urlOpener) return g_urlOpener(url);
    return QDesktopServices::openUrl(url);
}

bool Platform::openDocument(const QString& path) {
    // Going through openUrl() lets one installed opener catch documents as well as web addresses.
    return openUrl(QUrl::fromLocalFile(path));
}

void Platform::setUrlOpener(std::function<bool(const QUrl&)> opener) {
    g_urlOpener = std::move(opener);
}

bool Platform::printDialog(QPrinter& printer, QWidget* parent) {
    // An installed answer decides first, even when a print target is set. With a target alone
    // there is no question, and the result is true.
    if (g_printAnswer) {
        if (!g_printAnswer(printer)) return false;
    } else if (g_printTarget.isEmpty()) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    // Done after the answer has run, so the target wins over any output the answer chose on the
    // printer.
    if (!g_printTarget.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(g_printTarget);
    }
    return true;
}

void Platform::setPrintDialogAnswer(std::function<bool(QPrinter&)> answer) {
    g_printAnswer = std::move(answer);
}

void Platform::setPrintTarget(const QString& pdfPath) {
    g_printTarget = pdfPath;
}

QString Platform::printTarget() {
    return g_printTarget;
}

bool Platform::pageSetupDialog(QPrinter& printer, QWidget* parent) {
    // The page is measured in inches in this US edition, whatever the machine's locale:
    // the dialog shows a layout in points in the locale's units (millimetres on a metric
    // machine), any other in its own. The stored page setup keeps points either way.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Inch);
    // pageLayout() returned a copy, so the change of units reaches the printer only through this
    // call. It comes before the hook, which therefore sees inches too.
    printer.setPageLayout(layout);
    if (g_pageSetupAnswer) return g_pageSetupAnswer(printer);
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void Platform::setPageSetupAnswer(std::function<bool(QPrinter&)> answer) {
    g_pageSetupAnswer = std::move(answer);
}

QColor Platform::pickColor(const QColor& start, const QString& prompt) {
    // An answer of nullopt gives `start` back, as an invalid colour from Qt's dialog does below.
    if (g_colorPicker) return g_colorPicker(start, prompt).value_or(start);
    const QColor chosen = QColorDialog::getColor(start, nullptr, prompt);
    return chosen.isValid() ? chosen : start;
}

void Platform::setColorPicker(ColorPicker picker) {
    g_colorPicker = std::move(picker);
}

void Platform::fetchPage(const QUrl& url, QObject* context, PageDone done) {
    // Becomes null when the context is destroyed, and the answer is then dropped. A null context
    // passed in gets no answer at all.
    QPointer<QObject> guard(context);
    PageDone answer = [guard, done = std::move(done)](const QByteArray& page, const QString& error) {
        if (guard) done(page, error);
    };
    if (g_pageFetcher) {
        g_pageFetcher(url, std::move(answer));
        return;
    }
    // For failures known before curl runs. The zero timer brings the answer from the event loop
    // instead of from inside this call; the timer's function holds its own copy of `answer`,
    // because the local one is gone by then.
    auto fail = [&answer](const QString& error) {
        QTimer::singleShot(0, qApp, [answer, error] { answer({}, error); });
    };
    if (url.scheme() != u"https") return fail(QStringLiteral("Only secure (https) addresses are fetched."));
    // Qt Widgets brings no web client; the system's curl fetches the page. The address
    // goes in as one argument after "--", never through a shell, and curl follows no
    // redirect to anything but https.
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty())
        return fail(QStringLiteral("The program curl, which fetches the pages, is not installed."));
    // The process must outlive this call, so the application owns it until one of the two handlers
    // below lets it go.
    auto* process = new QProcess(qApp);
    QObject::connect(
        process, &QProcess::finished, process, [process, answer](int code, QProcess::ExitStatus status) {
            const QByteArray page = process->readAllStandardOutput();
            const QString error = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
            // The deletion waits for the event loop, so the process can be released from within
            // its own signal.
            process->deleteLater();
            if (status == QProcess::NormalExit && code == 0)
                answer(page, QString());
            else
                answer({}, error.isEmpty() ? QStringLiteral("The page could not be fetched.") : error);
        });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, answer](QProcess::ProcessError e) {
        // A process that fails to start never emits finished(), so it is answered here. A crash is
        // followed by finished(), and answering it here too would call `done` twice.
        if (e != QProcess::FailedToStart) return;
        process->deleteLater();
        answer({}, QStringLiteral("The page could not be fetched."));
    });
    // With --fail an HTTP error status becomes a failed exit instead of an error page taken for
    // the content. --silent with --show-error keeps the progress display out of the error stream,
    // whose text becomes the message for the caller.
    process->start(curl,
                   {QStringLiteral("--silent"), QStringLiteral("--show-error"), QStringLiteral("--fail"),
                    QStringLiteral("--location"), QStringLiteral("--proto"), QStringLiteral("=https"),
                    QStringLiteral("--proto-redir"), QStringLiteral("=https"), QStringLiteral("--max-time"),
                    QStringLiteral("30"), QStringLiteral("--max-filesize"), QStringLiteral("4000000"),
                    QStringLiteral("--"), url.toString(QUrl::FullyEncoded)});
}

void Platform::setPageFetcher(PageFetcher fetcher) {
    g_pageFetcher = std::move(fetcher);
}

QString pageSetupText(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Point);
    // Gives for example "page=Letter;orientation=portrait;margins=36,36,36,36;printer=Office", the
    // margins being left, top, right and bottom in points. Numbers get a decimal point in every
    // locale, so the commas can separate them. The printer's name loses its semicolons and line
    // ends, which would break the fields or the single line.
    return QStringLiteral("page=%1;orientation=%2;margins=%3,%4,%5,%6;printer=%7")
        .arg(layout.pageSize().key())
        .arg(layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                            : QStringLiteral("portrait"))
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom())
        .arg(QString(printer.printerName()).remove(u';').remove(u'\n').remove(u'\r'));
}

void applyPageSetupText(QPrinter& printer, const QString& text) {
    if (text.isEmpty()) return;
    QPageLayout layout = printer.pageLayout();
    // setMargins() reads its numbers in the layout's units, and the stored margins are points.
    layout.setUnits(QPageLayout::Point);
    for (const QString& part : text.split(u';')) {
        const qsizetype eq = part.indexOf(u'=');
        // A part without "=" is skipped, as an unknown key is below; what the text leaves out
        // stays as the printer had it.
        if (eq < 0) continue;
        const QString key = part.left(eq);
        const QString value = part.mid(eq + 1);
        if (key == u"page") {
            for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
                // The key is turned back into its id by trying the ids in turn; a key that matches
                // none leaves the page size alone.
                if (QPageSize::key(QPageSize::PageSizeId(id)) == value) {
                    layout.setPageSize(QPageSize(QPageSize::PageSizeId(id)));
                    break;
                }
            }
        } else if (key == u"orientation") {
            layout.setOrientation(value == u"landscape" ? QPageLayout::Landscape : QPageLayout::Portrait);
        } else if (key == u"margins") {
            const QStringList v = value.split(u',');
            if (v.size() == 4)
                layout.setMargins(
                    QMarginsF(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble()));
        } else if (key == u"printer" && !value.isEmpty() && g_printTarget.isEmpty()) {
            printer.setPrinterName(value);
        }
    }
    // Set after the loop, so the layout goes to the printer that the text has just selected.
    printer.setPageLayout(layout);
}

void preparePrinter(QPrinter& printer) {
    // US Letter unless the user's page setup says otherwise, whatever the machine's
    // default paper.
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // Without an application object or a stored setup the page stays Letter.
    if (App* app = App::instance(); app && !app->PageSetup.isEmpty())
        applyPageSetupText(printer, app->PageSetup);
}

namespace {
// One object shared by both functions below, so that fontsLoaded() waits for the very work
// loadFontsAside() began.
ThreadAside& fontsAside() {
    static ThreadAside aside;
    return aside;
}
} // namespace

void Platform::loadFontsAside() {
#ifdef KESTOL_FONTCONFIG
    // The configuration's files and the font caches, about a hundredth of a second of
    // reading and parsing; Qt's font database takes the loaded configuration as it is.
    // Loading it is safe beside other threads, and from any of them.
    fontsAside().begin([] { FcInit(); });
#endif
}

void Platform::fontsLoaded() {
    fontsAside().join();
}
