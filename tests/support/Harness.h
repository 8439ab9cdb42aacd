#pragma once

#include "app/Platform.h"
#include "support/TestRegistry.h"

#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <source_location>

class App;

// What every test process's application takes once it is made: the windows every folder
// registers, its data in `dataRoot`, no quitting at a window's close, and no seam that
// could bring up a native dialog or reach a browser, a printer or the network (choosers
// and pickers are cancelled, fetches fail).
void setUpTestApp(App& app, const QString& dataRoot);

class QObject;
class QTableView;

// ----------------------------------------------------------------- temporary data
// A fresh application-data folder for one test; the program's preferences and any
// files a test writes live there, never in the user's home.
class TempAppData {
  public:
    TempAppData();
    ~TempAppData();
    QString root() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

  private:
    QTemporaryDir m_dir;
};

// The environment of a helper process a test runs: `base` (the test's own when empty)
// with its temporary folder (TMPDIR) in one of this process's. Some helpers are killed on
// purpose, before their own temporary folders go; those go when this process ends.
QProcessEnvironment helperEnvironment(QProcessEnvironment base = {});

// The permission bits of the file at `path` (through a link, of the file it leads to);
// -1 when there is none.
int fileMode(const QString& path);

// The process's umask while it lives, as a desktop sets it; the one before after.
class UmaskScope {
  public:
    explicit UmaskScope(int mask);
    ~UmaskScope();
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

  private:
    int m_previous;
};

// ----------------------------------------------------------------- modal dialogs
// Acts on the next modal dialog that comes up, from inside its modal loop. Actions
// queue up: each takes the next dialog that is shown.
void whenModal(std::function<void(QWidget*)> action);
// Clears queued actions; returns how many were never used.
int pendingModalActions();
void clearModalActions();

// Finds a child by objectName; fails the running test when missing.
QWidget* child(QWidget* parent, const QString& name);
template <class T> T* childAs(QWidget* parent, const QString& name) {
    return qobject_cast<T*>(child(parent, name));
}
void click(QWidget* parent, const QString& buttonName);
void setFieldText(QWidget* parent, const QString& fieldName, const QString& text);
QString labelText(QWidget* parent, const QString& labelName);
// Types `typed` into `field` as a user does (the focus in it first) and reaches `ok` the
// way `how` says: Tab out of the field, or a click on `elsewhere`, each followed by a
// mouse click on `ok`; a mouse click on `ok` straight from the field; or Return in the
// field, which presses the default button. The window must be the active one.
enum class ReachOk { ByTab, ByClickElsewhere, ByClickOnOk, ByReturn };
void typeAndReachOk(QWidget* field, const QString& typed, ReachOk how, QWidget* elsewhere, QWidget* ok);
// The four ways, each with a name for a data row.
QList<std::pair<QString, ReachOk>> waysToReachOk();
// Shorthand: the next dialog is answered by pressing this button.
void answerNext(const QString& buttonName);
// The two lines (StaticText1, StaticText2) of the next notice or question are appended
// to `lines`, then it is answered with `button`.
void answerRecording(const QString& button, QStringList* lines);
// The next dialog is the calendar, answered by clicking day `day` of the month it shows.
void pickCalendarDay(int day);
// Closes a window as its close box does.
void pressCloseBox(QWidget* window);
// Closes the next dialog with its close box.
void closeNextByCloseBox();
// A mouse click on the check box of a list's cell, where the list's style draws it.
void clickBox(QTableView* list, int row, int column);
// A key (with its modifiers) pressed and released on `target` as the keyboard sends it,
// shortcuts first; `repeat` marks the press
// as one of a held key's repeats.
void pressKey(QWidget* target, QKeyCombination key, bool repeat = false);

// The first heading or cell of a list that its column is too narrow to show whole
// ("heading 2", "row 3, column 2: 120 > 96"), as the list's own delegate measures it;
// empty when every text shows whole. The cells of the `names` columns (a description, a
// title) may be cut once the window is as wide as the screen allows: there they give way
// to the figures, whole in their tooltips.
QString cutCell(const QTableView* list, const QList<int>& names = {});
// The options the list's delegate measures its cells with, in the list's present font.
QStyleOptionViewItem cellOption(const QTableView* list);

// Whether the window is as wide as the screen's available area lets it be: a name its
// list cuts short is then the screen's doing, not the window's.
bool asWideAsTheScreen(const QWidget* window);

// Saves a picture of the window as <name>.png in the folder KESTOL_PICTURES names, when it
// names one, to look at what a test showed.
void keepPicture(QWidget* window, const QString& name);

// Hands every queued event to its receiver (timers due, deferred deletes), and keeps doing so
// for at least `ms` milliseconds.
void spin(int ms = 0);
// Waits until the condition holds or the time runs out; the time is generous, for a busy
// machine under the sanitizers, and is only spent when the condition never comes.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000);
// Runs `program` (a probe the tests build) to its end in `process`, as set up by the
// caller (its environment, as helperEnvironment() makes it), its output and
// errors in `out`; false when it did not end (it is then ended), within a ceiling far
// above any probe's own watchdog, not a time the test waits for.
bool runProbe(QProcess& process, const QString& program, const QStringList& args, QString* out);

// ----------------------------------------------------------------- seams
// Answers file choosers with the queued paths (empty text = cancelled).
class FileChooserStub {
  public:
    FileChooserStub();
    ~FileChooserStub();
    void queue(const QString& path) { m_paths.append(path); }
    QStringList filtersSeen;
    QList<bool> saveSeen;
    QStringList suggestedSeen; // the names the program proposed

  private:
    QStringList m_paths;
    Platform::FileChooser m_previous;
};

// Points every print at one PDF file.
//
// The readings through pdftotext (text(), words() and what is worked from them) fail the
// running test, with the reason and the caller's line, when the printout cannot be read:
// the tool missing or failing, no PDF written, an empty PDF, or a PDF without a word. A
// check of a printout never passes for want of one. The test goes on after such a failure,
// so its checks that need no PDF still run; a reading that failed gives an empty result.
class PdfTarget {
  public:
    using Where = std::source_location;
    explicit PdfTarget(const QString& path);
    ~PdfTarget();
    QString path() const { return m_path; }
    // Pages in the written PDF (counted from its page objects).
    int pageCount() const;
    // The text of the PDF as pdftotext reads it, its lines laid out as on the page.
    QString text(Where at = Where::current()) const;
    // The faces the PDF embeds, each once (subset tags taken off).
    QStringList fonts() const;
    // The size of its first page in points.
    QSizeF pageSize() const;

    // A word as pdftotext finds it: its page (from 1), its box in points from the paper's
    // top left corner, and its text.
    struct Word {
        int page;
        QRectF box;
        QString text;
    };
    // Every word of the PDF with its box.
    QList<Word> words(Where at = Where::current()) const;
    // The words that stand outside `margins` inside the paper's edges, each as
    // "page N: word (left, top - right, bottom)"; empty when every word keeps to them.
    QStringList wordsOutside(const QMarginsF& margins, Where at = Where::current()) const;
    // The word whose box is the lowest, as "word: height"; its height in points is
    // `smallest` (the line height of its face and size).
    QString smallestWord(double* smallest, Where at = Where::current()) const;
    // Words of one line whose boxes run into each other, each pair as "page N: a / b";
    // empty when no text prints over another.
    QStringList overlappingWords(Where at = Where::current()) const;
    // What keeps `texts` from printing whole within `margins` of the paper's edges: each
    // of their words the PDF lacks ("missing: word"), a text cut with an ellipsis, a word
    // outside the margins, words printed into each other; empty when every text prints
    // whole and clear.
    QStringList notPrintedWhole(const QStringList& texts,
                                const QMarginsF& margins = QMarginsF(36, 36, 36, 36),
                                Where at = Where::current()) const;
    // The pages that carry no "Page: N" of their own number at their foot, as their
    // numbers; empty when every page is numbered.
    QList<int> unnumberedPages(Where at = Where::current()) const;

  private:
    // pdftotext's output for `options`, or empty with the test failed at `at`.
    QString read(const QStringList& options, const Where& at) const;
    QString m_path;
};

// Stands for the printer dialog: counts how often it comes up and answers it with the
// queued answers (true prints, false cancels; printing once the queue is empty).
class PrintDialogStub {
  public:
    PrintDialogStub();
    ~PrintDialogStub();
    void queue(bool print) { m_answers.append(print); }
    int shown = 0;

  private:
    QList<bool> m_answers;
};

// Records the URLs and documents the program asks to open; with `opens` false each one
// fails to open, as on a machine without a browser or a mail program.
class UrlRecorder {
  public:
    UrlRecorder();
    ~UrlRecorder();
    QList<QUrl> urls;
    bool opens = true;
};
