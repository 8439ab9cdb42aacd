#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QObject;
class QPrinter;
class QWidget;

// The one seam to what leaves the process or opens a native window: file choosers,
// the printer and page-setup dialogs, URLs and documents, the application-data folder.
// Tests point each hook at temporary files; the program uses the defaults.
class Platform {
  public:
    // The user's application-data folder (the "Kestol" folder lies inside it).
    static QString appDataRoot();
    static void setAppDataRoot(const QString& path);

    // filter: the program's filter text ("kestolDoc;TEXT", "TEXT", "special/any").
    static QString chooseOpenFile(QWidget* parent, const QString& filter, const QString& title = {});
    static QString chooseSaveFile(QWidget* parent, const QString& filter, const QString& suggestedName,
                                  const QString& title = {});
    // The save dialog for a file that must carry an extension: a name chosen without
    // `suffix` ("ldg", "txt") or another extension the filter accepts gets ".suffix", and
    // the file so named is asked about before it is replaced (Cancel gives an empty path).
    // The dialog adds the suffix itself, so its own replace question is about the file
    // written; a chooser that could not (the tests' stand-in) is followed by the
    // program's replace question.
    static QString chooseSaveFileWithSuffix(QWidget* parent, const QString& filter,
                                            const QString& suggestedName, const QString& suffix);
    // Where the next file dialog starts: the folder of the last file chosen, else the
    // user's documents folder.
    static QString startFolder();
    static void rememberFolder(const QString& chosenPath);
    using FileChooser = std::function<QString(bool save, const QString& filter, const QString& suggested)>;
    static void setFileChooser(FileChooser chooser);
    // The question a save dialog asks about a file that is there: true replaces it. The
    // application sets the program's own question; without one a plain message box asks.
    using ReplaceQuestion = std::function<bool(const QString& path)>;
    static void setReplaceQuestion(ReplaceQuestion question);
    static FileChooser fileChooser();

    static bool openUrl(const QUrl& url);
    static bool openDocument(const QString& path);
    static void setUrlOpener(std::function<bool(const QUrl&)> opener);

    // The printer dialog before a print; false when the user cancelled. With a print
    // target set, no dialog is shown and the print goes into that PDF file.
    static bool printDialog(QPrinter& printer, QWidget* parent = nullptr);
    static void setPrintTarget(const QString& pdfPath);
    // Answers the printer dialog in its place (true: print); null shows the dialog.
    static void setPrintDialogAnswer(std::function<bool(QPrinter&)> answer);
    static QString printTarget();
    // The page-setup dialog; false when cancelled.
    static bool pageSetupDialog(QPrinter& printer, QWidget* parent = nullptr);
    static void setPageSetupAnswer(std::function<bool(QPrinter&)> answer);

    // --- the colour picker and the fetching of web pages (help pages)
    // The colour picker, modal, starting from `start`: the colour the user confirmed, or
    // `start` again when the user cancelled.
    static QColor pickColor(const QColor& start, const QString& prompt);
    // Answers the picker in its place: the colour chosen, or nullopt for a cancel.
    using ColorPicker = std::function<std::optional<QColor>(const QColor& start, const QString& prompt)>;
    static void setColorPicker(ColorPicker picker);
    // Fetches a page asynchronously (https only); `done` gets the page's bytes, or an
    // empty `error` only on success. `done` runs later from the event loop, never inside
    // the call, and not at all once `context` is gone.
    using PageDone = std::function<void(const QByteArray& page, const QString& error)>;
    static void fetchPage(const QUrl& url, QObject* context, PageDone done);
    // Answers page fetches in its place: it gets the address and the function to call.
    using PageFetcher = std::function<void(const QUrl& url, PageDone done)>;
    static void setPageFetcher(PageFetcher fetcher);

    // --- the system's fonts
    // Begins loading the system's font configuration on a thread of its own, from the
    // program's first moment: the first text of the first window would otherwise wait for
    // it, on the thread that builds the windows. fontsLoaded() waits for it to end; called
    // before the first window is made, it keeps the configuration from being loaded twice.
    static void loadFontsAside();
    static void fontsLoaded();
};

// The page setup kept as one line of text, so it reads back unchanged.
QString pageSetupText(const QPrinter& printer);
void applyPageSetupText(QPrinter& printer, const QString& text);
// A printer seeded with the stored page setup, for every print routine; without one the
// page is US Letter.
void preparePrinter(QPrinter& printer);
