#pragma once

#include "app/Window.h"
#include "book/Money.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QList>
#include <QString>
#include <QStringList>

class LedgerWindow;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// "Import Settings": chooses the format of a journal import file. The Import button
// leaves "Import" in ButtonPressed, Cancel (Escape, the close box) "Abort".
class ImportPrefs : public KDialog, public SingleInstance<ImportPrefs> {
    Q_OBJECT
  public:
    ImportPrefs();
    using SingleInstance<ImportPrefs>::instance;

    QLabel* Canvas1 = nullptr;
    QLabel* Label1 = nullptr;
    QWidget* RadioGroup1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* AbortButton = nullptr;
    QPushButton* ImportButton = nullptr;

    // RadioGroup1's selected item: 0 "TEXT", 1 "CSV".
    int selectedIndex() const;
    void setSelectedIndex(int index);

    void AbortButton_Pressed();
    void ImportButton_Pressed();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QButtonGroup* m_items = nullptr;
};

// The import's progress: the file's name, the lines read so far and a bar of the part of
// the file read. Cancel (Escape, the close box) stops the import (ui/StopGate), which
// then takes back whatever it had added.
class ImportProgress : public ProgressWindow, public SingleInstance<ImportProgress> {
    Q_OBJECT
  public:
    ImportProgress();
    using SingleInstance<ImportProgress>::instance;
    QPushButton* CancelButton = nullptr;

    // Shows `fileName` and the lines read, and the bar at `done` of `total` bytes.
    void report(const QString& fileName, int lines, qint64 done, qint64 total);
    bool stopAsked() const { return m_stop; }
    // Closes the window once the import is over.
    void finish();

  protected:
    // While the import runs, a close (the close box) is a Cancel.
    void closeEvent(QCloseEvent* event) override;

  private:
    void stop();
    bool m_stop = false;
    bool m_finished = false;
};

enum class ImportFormat { Text, Csv };

// The largest import file: 64 MB. A bank's export of a busy year is a few megabytes, so
// this is well above any real one, while 64 MB of the shortest journal lines (about 60
// bytes each) come to about a million rows, the largest book the program is built and
// measured for; a larger file would only fill the memory.
constexpr qint64 DefaultImportFileLimit = qint64(64) << 20;
// The limit in force, DefaultImportFileLimit unless set (the tests and the benchmark
// set it, so a test of the limit needs no file of that size).
qint64 importFileLimit();
void setImportFileLimit(qint64 bytes);

// A line of an import file that stops the import: its number (from 1) and why.
struct ImportProblem {
    int lineNumber = 0;
    QString reason;
};

// An import file's text checked whole.
struct ImportCheck {
    // The fields of the file's non-blank lines, in file order.
    QList<QStringList> rows;
    // The first problems in file order (KeptProblems at most: a file of nothing but bad
    // lines must not fill the memory with them), and how many there are in all.
    static constexpr int KeptProblems = 20;
    QList<ImportProblem> problems;
    qsizetype problemCount = 0;
    bool ok() const { return problemCount == 0; }
    // The refusal's explanation, naming the first bad lines.
    QString summary() const;
};

// Checks the text of an import file. Blank lines (every field blank) are skipped. A line
// is refused when a field holds more than a cell of a book may (LargestCellBytes of
// UTF-8, past which the save and the opening refuse a cell), its field count is not 8 to
// 12, its date does not read as a date, an amount (debit, credit, taxable) is neither
// empty nor a number, an amount or the line's debit less its credit is beyond what the
// book holds, a bank line would take the bank journal's balance (`cashBalance` before the
// import) beyond it, or, in CSV, when a quote is not closed or an unquoted field holds a
// tab. The taxable field may also hold the taxable mark "Tx" of an item row. A CSV record
// may run over several lines inside quotes (it is named by its first line); the tabs and
// line breaks of a quoted field are kept as written, so a book's own export reads back
// whole.
ImportCheck checkImportText(const QString& text, ImportFormat format, Money cashBalance = Money());
// The same for a file already split into lines.
ImportCheck checkImportLines(const QStringList& textLines, ImportFormat format, Money cashBalance = Money());

// The journal list a journal line goes to, by its journal code (field 8) and, for
// "Cash", its description (field 2): "Cash", "Sales", "Folios", "Purchases", "Retail"
// or "General".
QString importTarget(const QStringList& fields);
QString importTarget(const QString& journalLine);

// Reads an import file into the six journals of the book, a line at a time (the file in
// blocks, the lines added in short runs), so the import takes little more memory than the
// rows it adds. A file larger than importFileLimit() is refused before it is read. Each
// line is UTF-8, or else Windows-1252 (and the notice after the import names how many
// lines were so, and the first). A file that cannot be read, any bad line (a NUL byte in
// it included), or a lack of memory refuses the import with a message and takes back
// whatever it had added, so the book is as it was; so do the progress window's Cancel
// (Escape, its close box), Ctrl+Q and a close request to the main window, without a word,
// the last two then quitting as Ctrl+Q asks. Otherwise every line becomes a row of its journal (Sales and
// Purchases lines are counted in the price list), the cash balance is shown afresh, the book is marked
// changed and the chart window is closed, keeping the accounts that joined it. Returns whether the file was
// imported.
bool importJournalFile(LedgerWindow& main, const QString& path, ImportFormat format);
inline bool importTXT(LedgerWindow& main, const QString& path) {
    return importJournalFile(main, path, ImportFormat::Text);
}
inline bool importCSV(LedgerWindow& main, const QString& path) {
    return importJournalFile(main, path, ImportFormat::Csv);
}

// File > Import...: the format in "Import Settings", then the file. Always handled.
bool fileImport(LedgerWindow& main);
