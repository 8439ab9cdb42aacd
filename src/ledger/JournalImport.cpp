#include "ledger/JournalImport.h"

#include "app/Pictures.h"
#include "app/Platform.h"
#include "app/TextFile.h"
#include "book/AccountClass.h"
#include "book/AccountNames.h"
#include "book/Csv.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "storage/Database.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/StopGate.h"
#include "ui/dialogs/Notices.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

// ------------------------------------------------------------------ the dialog

ImportPrefs::ImportPrefs() {
    setObjectName(QStringLiteral("ImportPrefs"));
    form::frame(this, 336, 169, QStringLiteral("Import Settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    Canvas1 = form::canvas(this, "Canvas1", QRect(24, 14, 46, 46), LedgerPad());
    Label1 = form::label(this, "Label1", QRect(82, 27, 114, 20), QStringLiteral("Import Data"), false);
    RadioGroup1 = new QWidget(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(92, 59, 66, 45);
    m_items = new QButtonGroup(RadioGroup1);
    const char* captions[] = {"TEXT", "CSV"};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(QString::fromLatin1(captions[i]), RadioGroup1);
        item->setObjectName(QString::fromLatin1(captions[i]));
        item->setGeometry(0, i * 23, 66, 20);
        m_items->addButton(item, i);
    }
    m_items->button(0)->setChecked(true);
    Label2 = form::label(this, "Label2", QRect(157, 59, 129, 20), QStringLiteral("tab-separated ASCII"),
                         false, 11);
    Label3 = form::label(this, "Label3", QRect(157, 82, 140, 20), QStringLiteral("comma-separated values"),
                         false, 11);
    AbortButton = form::button(this, "AbortButton", QRect(92, 116, 69, 20), QStringLiteral("Cancel"));
    ImportButton = form::button(this, "ImportButton", QRect(175, 116, 69, 20), QStringLiteral("Import"));
    ImportButton->setDefault(true);
    connect(AbortButton, &QPushButton::clicked, this, &ImportPrefs::AbortButton_Pressed);
    connect(ImportButton, &QPushButton::clicked, this, &ImportPrefs::ImportButton_Pressed);
    setCancelButton(AbortButton);
    // The format captions show whole in the screen's font: the form grows as a whole.
    form::scaleForm(this, form::scaleToShow(this));
}

int ImportPrefs::selectedIndex() const {
    return m_items->checkedId();
}

void ImportPrefs::setSelectedIndex(int index) {
    if (QAbstractButton* item = m_items->button(index)) item->setChecked(true);
}

void ImportPrefs::AbortButton_Pressed() {
    ButtonPressed = QStringLiteral("Abort");
    hide();
}

void ImportPrefs::ImportButton_Pressed() {
    ButtonPressed = QStringLiteral("Import");
    hide();
}

void ImportPrefs::closeEvent(QCloseEvent* event) {
    // The close box of the shown dialog answers like Cancel; the command's own close of
    // the hidden dialog ends it, so the next import starts afresh.
    if (isVisible()) {
        event->ignore();
        AbortButton_Pressed();
        return;
    }
    KDialog::closeEvent(event);
}

// ------------------------------------------------------------------ the progress

namespace {
// "227,328 lines read.", grouped as every figure the program shows.
QString linesReadText(qint64 lines) {
    return lines == 1 ? QStringLiteral("1 line read.") : countFigure(lines) + QStringLiteral(" lines read.");
}
} // namespace

ImportProgress::ImportProgress() : ProgressWindow("ImportProgress", 0) {
    // The second line counts the lines read, with Cancel under it.
    form::frame(this, 452, 156, QString());
    StaticText2->setGeometry(107, 97, 322, 20);
    CancelButton = form::button(this, "CancelButton", QRect(349, 124, 80, 20), QStringLiteral("Cancel"));
    setCancelButton(CancelButton);
    connect(CancelButton, &QPushButton::clicked, this, &ImportProgress::stop);
    ProgressBar1->setRange(0, 1000);
    // Cancel and the count at its longest (a line for each byte of the largest file) show
    // whole in the screen's font: the form grows as a whole.
    StaticText2->setText(linesReadText(DefaultImportFileLimit));
    form::scaleForm(this, form::scaleToShow(this));
    StaticText2->clear();
}

void ImportProgress::report(const QString& fileName, int lines, qint64 done, qint64 total) {
    const QString heading = QStringLiteral("Importing \"%1\".").arg(fileName);
    if (StaticText1->text() != heading) {
        StaticText1->setText(heading);
        // A long file name wraps and the window grows for it.
        form::growToShow(this, {StaticText1});
    }
    StaticText2->setText(linesReadText(lines));
    ProgressBar1->setValue(total > 0 ? int(std::min<qint64>(1000, done * 1000 / total)) : 0);
}

void ImportProgress::stop() {
    m_stop = true;
    if (StopGate* gate = StopGate::current()) gate->stop();
    // Said once: the import stops at its next line.
    CancelButton->setEnabled(false);
}

void ImportProgress::finish() {
    m_finished = true;
    close();
}

void ImportProgress::closeEvent(QCloseEvent* event) {
    if (!m_finished) {
        event->ignore();
        stop();
        return;
    }
    ProgressWindow::closeEvent(event);
}

// ------------------------------------------------------------------ checking a file

QString ImportCheck::summary() const {
    QStringList named;
    for (qsizetype i = 0; i < problems.size() && i < 3; ++i)
        named.append(QStringLiteral("line %1: %2").arg(problems[i].lineNumber).arg(problems[i].reason));
    QString text = named.join(QStringLiteral("; "));
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    if (problemCount > 3) text += QStringLiteral(" (and %1 more)").arg(countFigure(problemCount - 3));
    return text + u'.';
}

namespace {
constexpr int MinFields = 8;  // through the journal code
constexpr int MaxFields = 12; // through the folio date
constexpr QStringView TaxMark = u"Tx";

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

bool blank(const QStringList& fields) {
    for (const QString& f : fields)
        if (!f.trimmed().isEmpty()) return false;
    return true;
}

// The fields of one CSV record, or why they cannot be read. A record of blanks, tabs
// among them, is a blank line whatever its blanks are. Tabs and line breaks inside
// quotes are the field's own text; a tab outside quotes could as well be a separator
// of another program's file, so the line is refused rather than guessed at.
std::optional<QStringList> csvFields(const CsvLine& csv, QString& why) {
    if (!csv.ok()) {
        why = csv.error;
        return std::nullopt;
    }
    if (blank(csv.fields)) return csv.fields;
    for (qsizetype i = 0; i < csv.fields.size(); ++i) {
        if (!csv.quoted.value(i) && csv.fields.at(i).contains(u'\t')) {
            why = QStringLiteral("a field holds a tab");
            return std::nullopt;
        }
    }
    return csv.fields;
}

// A field the book could not keep: the save writes no cell past LargestCellBytes of
// UTF-8 and the opening reads none, so a line with such a field, once imported, would
// leave a book that cannot be saved until its row is found and cut.
QString oversizedField(const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString& field = fields.at(i);
        // A UTF-16 unit takes at most three bytes of UTF-8: nearly every field is far
        // below the bound without counting its bytes.
        if (field.size() <= LargestCellBytes / 3) continue;
        if (const qint64 bytes = field.toUtf8().size(); bytes > LargestCellBytes)
            return QStringLiteral("field %1 holds %2 of text, more than the %3 a cell of a book may hold")
                .arg(i + 1)
                .arg(fileSizeText(bytes), fileSizeText(LargestCellBytes));
    }
    return QString();
}

QString tooLarge(const QString& what) {
    return QStringLiteral("%1 is more than the book can hold (%2)").arg(what, largestAmountText());
}

// Why the line is refused, empty when it is not; `effect` gets the line's debit less
// its credit. An amount is read as a typed one is ("1,200.00", "$5", "(12.50)"; not
// "1,5" nor "12abc") and kept as the plain number the journals read alike.
QString lineProblem(QStringList& fields, Money* effect) {
    if (fields.size() < MinFields || fields.size() > MaxFields)
        return QStringLiteral("it has %1 fields, not %2 to %3")
            .arg(fields.size())
            .arg(MinFields)
            .arg(MaxFields);
    if (!readsAsDate(fields.at(0)))
        return QStringLiteral("the date %1 is not a date").arg(quoted(fields.at(0)));
    // A bank row names the other side of the bank movement.
    if (const QString refusal = accountRefusal(fields.at(3), importTarget(fields) == u"Cash");
        !refusal.isEmpty())
        return refusal;
    Money amounts[3];
    const int numbers[3] = {5, 6, 10};
    for (int k = 0; k < 3; ++k) {
        const QString amount = fields.value(numbers[k] - 1);
        // A taxed item row carries the taxable mark in place of the taxable sales, as
        // the company file keeps it; it adds nothing to the line's amounts.
        if (numbers[k] == 10 && textEq(amount.trimmed(), TaxMark)) continue;
        const AmountCheck read = checkTypedAmount(amount);
        if (read.problem == AmountProblem::NotANumber)
            return QStringLiteral("the amount %1 is not a number").arg(quoted(amount));
        if (read.problem == AmountProblem::OutOfRange)
            return tooLarge(QStringLiteral("the amount %1").arg(quoted(amount)));
        amounts[k] = read.value;
        // A blank or plain number is kept as it is (keptAmountText would give it back).
        if (numbers[k] <= fields.size() && !QStringView(amount).trimmed().isEmpty() && !isNumberText(amount))
            fields[numbers[k] - 1] = keptAmountText(amount);
    }
    *effect = amounts[0] - amounts[1];
    if (!effect->isValid()) return tooLarge(QStringLiteral("its debit less its credit"));
    return QString();
}
} // namespace

namespace {
// The fields of a tab-separated line, as split(u'\t') gives them (an empty field is an
// empty text, not a null one), the list made at its size at once: an import splits every
// line. A field the same as the one in its place on the line before (a bank's file
// repeats its journal code, accounts, titles and dates) shares that one's text rather
// than taking memory of its own.
QStringList tabFields(const QString& line, const QStringList& before) {
    const QStringView text(line);
    QStringList fields;
    fields.reserve(text.count(u'\t') + 1);
    qsizetype from = 0;
    for (;;) {
        const qsizetype tab = text.indexOf(u'\t', from);
        const qsizetype end = tab < 0 ? text.size() : tab;
        const QStringView part = text.sliced(from, end - from);
        const qsizetype at = fields.size();
        if (part.isEmpty())
            fields.append(QStringLiteral(""));
        else if (at < before.size() && before.at(at) == part)
            fields.append(before.at(at));
        else
            fields.append(part.toString());
        if (tab < 0) return fields;
        from = tab + 1;
    }
}

// Checks the lines in file order: each is given with its number and its fields, or why
// they cannot be read, and comes back as the fields to import, or as nothing (a blank
// line, or a refused one, whose problem is counted).
class LineChecker {
  public:
    explicit LineChecker(Money cashBalance) : m_cash(cashBalance) {}

    std::optional<QStringList> take(int lineNumber, std::optional<QStringList> fields, QString why) {
        if (fields && blank(*fields)) return std::nullopt;
        Money effect;
        if (fields) {
            why = oversizedField(*fields);
            if (why.isEmpty()) why = lineProblem(*fields, &effect);
        }
        if (why.isEmpty()) {
            // A bank row adds its deposit and takes off its check.
            if (importTarget(*fields) == u"Cash") {
                const Money after = m_cash - effect;
                if (after.isValid())
                    m_cash = after;
                else
                    why = tooLarge(QStringLiteral("the bank balance it makes"));
            }
            if (why.isEmpty()) return fields;
        }
        refuse(lineNumber, why);
        return std::nullopt;
    }
    std::optional<QStringList> takeRecord(const CsvRecord& record) {
        QString why;
        std::optional<QStringList> fields = csvFields(record.line, why);
        return take(record.firstLine, std::move(fields), why);
    }
    std::optional<QStringList> takeText(int lineNumber, const QString& line) {
        if (QStringView(line).trimmed().isEmpty()) return std::nullopt;
        QStringList fields = tabFields(line, m_lastFields);
        m_lastFields = fields;
        return take(lineNumber, std::move(fields), QString());
    }
    void refuse(int lineNumber, const QString& why) {
        if (m_check.problems.size() < ImportCheck::KeptProblems)
            m_check.problems.append(ImportProblem{lineNumber, why});
        ++m_check.problemCount;
    }
    bool ok() const { return m_check.ok(); }
    ImportCheck& check() { return m_check; }

  private:
    ImportCheck m_check;
    Money m_cash;
    // The fields of the last text line split, whose texts the next one may share.
    QStringList m_lastFields;
};
} // namespace

namespace {
ImportCheck checkLines(const QList<CsvRecord>& records, const QStringList& textLines, Money cashBalance) {
    LineChecker checker(cashBalance);
    auto keep = [&checker](std::optional<QStringList> fields) {
        if (fields) checker.check().rows.append(std::move(*fields));
    };
    for (const CsvRecord& record : records)
        keep(checker.takeRecord(record));
    for (qsizetype i = 0; i < textLines.size(); ++i)
        keep(checker.takeText(int(i + 1), textLines.at(i)));
    return std::move(checker.check());
}
} // namespace

ImportCheck checkImportText(const QString& text, ImportFormat format, Money cashBalance) {
    if (format == ImportFormat::Csv) return checkLines(splitCsvText(text), {}, cashBalance);
    return checkLines({}, splitLines(text), cashBalance);
}

ImportCheck checkImportLines(const QStringList& textLines, ImportFormat format, Money cashBalance) {
    if (format == ImportFormat::Csv) return checkLines(splitCsvRecords(textLines), {}, cashBalance);
    return checkLines({}, textLines, cashBalance);
}

QString importTarget(const QStringList& fields) {
    const QString code = fields.value(7);
    if (textEq(code, u"Bank")) return QStringLiteral("Cash");
    if (textEq(code, u"Sales")) return QStringLiteral("Sales");
    if (textEq(code, u"Folios")) return QStringLiteral("Folios");
    if (textEq(code, u"Purchases")) return QStringLiteral("Purchases");
    if (textEq(code, u"Cash"))
        // The bank deposit of a cash-receipts posting carries "Cash" but lives in the bank journal.
        return textEq(fields.value(1), u"Deposit") ? QStringLiteral("Cash") : QStringLiteral("Retail");
    return QStringLiteral("General");
}

QString importTarget(const QString& journalLine) {
    return importTarget(journalLine.split(u'\t'));
}

// ------------------------------------------------------------------ reading a file

namespace {
constexpr int TitleField = 9;

// The Title field is optional in a file; a line without one names its account as the bank
// window does, by the chart's title, so the reports can name the account.
void withChartTitles(QList<QStringList>& lines, const ChartTitles& titles) {
    for (QStringList& fields : lines) {
        if (fields.size() >= TitleField && !fields.at(TitleField - 1).trimmed().isEmpty()) continue;
        const QString title = titles.named(fields.at(3), QString());
        if (title.isEmpty()) continue;
        while (fields.size() < TitleField)
            fields.append(QString());
        fields[TitleField - 1] = title;
    }
}
} // namespace

namespace {
qint64 g_importFileLimit = DefaultImportFileLimit;

// The book as it was before an import: a refused, stopped or failed import takes back
// every row, account and name it added, and the changed flag is as it was.
class ImportUndo {
  public:
    explicit ImportUndo(LedgerWindow& main)
        : m_main(main), m_names(main.descriptionArray), m_changed(main.Changed),
          m_chartRows(main.book().chart->rowCount()), m_chartOpen(chartWindow().isOpen()) {
        for (JnlBox* list : main.journals())
            m_rows.append(list->rowCount());
    }

    void takeBack() {
        const QList<JnlBox*> lists = m_main.journals();
        for (qsizetype i = 0; i < lists.size() && i < m_rows.size(); ++i)
            lists.at(i)->model()->removeRowsFrom(m_rows.at(i));
        m_main.book().chart->removeRowsFrom(m_chartRows);
        m_main.descriptionArray = m_names;
        if (m_main.Changed != m_changed) m_main.setChanged(m_changed);
        if (!m_chartOpen) chartWindow().close();
    }

  private:
    LedgerWindow& m_main;
    QList<int> m_rows;
    QStringList m_names;
    bool m_changed;
    int m_chartRows;
    bool m_chartOpen;
};

// The lines waiting to be added: a run of lines for one journal, at most RunLines long,
// so the chart's new accounts still join in the file's order and what waits stays small.
class PendingRun {
  public:
    static constexpr qsizetype RunLines = 1024;

    PendingRun(LedgerWindow& main) : m_main(main), m_titles(main.book()) {}

    // A line for the journal list `target` (importTarget of its fields).
    void add(QStringList fields, const QString& target) {
        if (!m_lines.isEmpty() && (target != m_target || m_lines.size() >= RunLines)) flush();
        m_target = target;
        m_lines.append(std::move(fields));
    }
    void flush() {
        if (m_lines.isEmpty()) return;
        withChartTitles(m_lines, m_titles);
        m_main.journal(m_target)->addEntries(m_lines);
        if (spent) {
            spent(std::move(m_lines));
            m_lines = QList<QStringList>();
        } else {
            m_lines.clear();
        }
    }
    void drop() { m_lines.clear(); }

    // Where the lines of a run go once added, when they are not let go of here: the
    // reading thread, which made them, lets go of them while this one adds the next run.
    std::function<void(QList<QStringList>&&)> spent;

  private:
    LedgerWindow& m_main;
    // The chart's titles as the import found them.
    const ChartTitles m_titles;
    QString m_target;
    QList<QStringList> m_lines;
};

QString lineEndText(TextFileReader::LineEnd end) {
    switch (end) {
    case TextFileReader::LineEnd::Lf:
        return QStringLiteral("\n");
    case TextFileReader::LineEnd::CrLf:
        return QStringLiteral("\r\n");
    case TextFileReader::LineEnd::Cr:
        return QStringLiteral("\r");
    case TextFileReader::LineEnd::None:
        break;
    }
    return QString();
}

enum class ImportEnd { Imported, Refused, Unreadable, OutOfMemory, Stopped };

// The reading side of an import, on a thread of its own: it reads the file's lines, splits
// and checks them, and hands the lines to add over in batches, in file order, while the
// import's own thread adds the batch before. The file, the checker and the CSV reader
// are the reading thread's alone until it has ended; what the importing thread learns of
// them meanwhile comes with the batches. After the first refused line no line is handed
// over, but the rest is still checked so the refusal can name its lines. At most a few
// batches wait, so the lines read ahead take little memory.
class LineSource {
  public:
    static constexpr qsizetype BatchLines = PendingRun::RunLines;

    struct Batch {
        QList<QStringList> lines; // the good lines read since the batch before
        QStringList targets;      // the journal list of each (importTarget)
        bool refused = false;     // a line of the batch, or of one before it, was refused
        bool last = false;        // the reading has ended: end() says how
        int lineNumber = 0;       // the lines read so far
        qint64 position = 0;      // the bytes of the file they took
    };

    LineSource(TextFileReader& file, ImportFormat format, LineChecker& checker)
        : m_file(file), m_format(format), m_checker(checker), m_thread([this] { read(); }) {}
    ~LineSource() {
        stop();
        m_thread.join();
    }
    LineSource(const LineSource&) = delete;
    LineSource& operator=(const LineSource&) = delete;

    // The next batch, once it is read.
    Batch next() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_done; });
        if (m_ready.empty()) return m_last;
        Batch batch = std::move(m_ready.front());
        m_ready.pop_front();
        m_changed.notify_all();
        return batch;
    }
    // Lines added to the book: the reading thread lets go of them at its next batch.
    void recycle(QList<QStringList>&& lines) {
        const std::lock_guard lock(m_mutex);
        m_spent.append(std::move(lines));
    }
    // Ends the reading at its next batch.
    void stop() {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_changed.notify_all();
    }
    // How the reading ended; asked after the last batch.
    ImportEnd end() {
        const std::lock_guard lock(m_mutex);
        return m_end;
    }

  private:
    static constexpr std::size_t WaitingBatches = 4;

    // Hands the batch over, waiting while enough wait already; false once stopped.
    bool hand(Batch& batch) {
        batch.lineNumber = m_file.lineNumber();
        batch.position = m_file.position();
        batch.refused = !m_checker.ok();
        // Let go of once the lock is (declared before it, so it goes after).
        QList<QList<QStringList>> spent;
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stop || m_ready.size() < WaitingBatches; });
        if (m_stop) return false;
        m_ready.push_back(std::move(batch));
        m_changed.notify_all();
        spent.swap(m_spent);
        lock.unlock();
        batch = Batch();
        return true;
    }
    void read() {
        Batch batch;
        auto take = [&](std::optional<QStringList> fields) {
            if (!fields || !m_checker.ok()) return;
            batch.targets.append(importTarget(*fields));
            batch.lines.append(std::move(*fields));
        };
        ImportEnd end = ImportEnd::Stopped;
        try {
            CsvReader csv;
            QString line;
            TextFileReader::LineEnd lineEnd = TextFileReader::LineEnd::None;
            bool going = true;
            while (going && m_file.readLine(line, &lineEnd)) {
                if (m_format == ImportFormat::Csv) {
                    if (csv.addLine(line, lineEndText(lineEnd))) take(m_checker.takeRecord(csv.takeRecord()));
                } else {
                    take(m_checker.takeText(m_file.lineNumber(), line));
                }
                if (m_file.lineNumber() % BatchLines == 0) going = hand(batch);
            }
            if (going) {
                if (m_file.nulLine() > 0) {
                    m_checker.refuse(m_file.nulLine(), nulByteReason());
                    end = ImportEnd::Refused;
                } else if (!m_file.error().isEmpty()) {
                    end = ImportEnd::Unreadable;
                } else {
                    if (m_format == ImportFormat::Csv && csv.finish()) take(m_checker.takeRecord(csv.takeRecord()));
                    end = m_checker.ok() ? ImportEnd::Imported : ImportEnd::Refused;
                    if (!batch.lines.isEmpty() && hand(batch)) batch = Batch();
                }
            }
        } catch (const std::bad_alloc&) {
            end = ImportEnd::OutOfMemory;
        }
        // The end is told without anything made for it, so a lack of memory cannot keep
        // it back: next() gives m_last once every batch before it is taken.
        const std::lock_guard lock(m_mutex);
        m_end = end;
        m_last.lines.clear();
        m_last.last = true;
        m_last.lineNumber = m_file.lineNumber();
        m_last.position = m_file.position();
        m_last.refused = !m_checker.ok();
        m_done = true;
        m_changed.notify_all();
    }

    TextFileReader& m_file;
    const ImportFormat m_format;
    LineChecker& m_checker;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_ready;
    QList<QList<QStringList>> m_spent;
    Batch m_last;
    bool m_stop = false;
    bool m_done = false;
    ImportEnd m_end = ImportEnd::Stopped;
    // Last, so it starts once everything it reads is made.
    std::thread m_thread;
};

// Reads the file (on a thread of its own, LineSource), and adds the good lines in runs as
// their batches come. The event loop has a turn every TurnMs (looked at after each batch)
// and at the end, where the progress window moves and the stops of `gate` are heard: a
// turn for every run would spend a tenth of the import on refitting the lists' columns to
// rows nobody sees yet.
ImportEnd readInto(LedgerWindow& main, TextFileReader& file, ImportFormat format, LineChecker& checker,
                   const QString& fileName, ImportProgress* progress, const StopGate& gate) {
    constexpr qint64 TurnMs = 50;
    auto stopped = [&] { return gate.stopped() || progress->stopAsked(); };
    const qint64 size = file.size();
    int lineNumber = 0;
    qint64 position = 0;
    QElapsedTimer sinceTurn;
    sinceTurn.start();
    auto turn = [&](bool due) {
        if (!due && sinceTurn.elapsed() < TurnMs) return;
        if (turnDue()) {
            progress->report(fileName, lineNumber, position, size);
            progress->refreshNow();
        }
        QCoreApplication::processEvents();
        sinceTurn.restart();
    };
    progress->report(fileName, 0, 0, size);
    progress->show();
    progress->raise();
    progress->refreshNow();
    PendingRun run(main);
    // Every line may bring a new name and a new account: the lookups have room for as many
    // lines as the file can hold at about 48 bytes a line, so a long file with many of them
    // does not make the lookups afresh each time they fill. The room takes a few bytes a
    // line until it is used.
    main.Cash->expectEntries(size / 48);
    try {
        LineSource source(file, format, checker);
        run.spent = [&source](QList<QStringList>&& lines) { source.recycle(std::move(lines)); };
        const auto unhook = qScopeGuard([&run] { run.spent = nullptr; });
        bool refused = false;
        for (;;) {
            LineSource::Batch batch = source.next();
            if (!refused) {
                for (qsizetype i = 0; i < batch.lines.size(); ++i)
                    run.add(std::move(batch.lines[i]), batch.targets.at(i));
                // What waits of a refused file is never added.
                if (batch.refused) run.drop();
            }
            refused = batch.refused;
            lineNumber = batch.lineNumber;
            position = batch.position;
            if (batch.last) break;
            turn(false);
            if (stopped()) return ImportEnd::Stopped;
        }
        if (const ImportEnd end = source.end(); end != ImportEnd::Imported) {
            run.drop();
            return end;
        }
        run.flush();
        // A Cancel pressed in the last turn still counts.
        turn(true);
        if (stopped()) return ImportEnd::Stopped;
    } catch (const std::bad_alloc&) {
        run.drop();
        return ImportEnd::OutOfMemory;
    } catch (const std::system_error&) {
        // No thread to read on: the machine is out of what makes one.
        run.drop();
        return ImportEnd::OutOfMemory;
    }
    return ImportEnd::Imported;
}
} // namespace

qint64 importFileLimit() {
    return g_importFileLimit;
}

void setImportFileLimit(qint64 bytes) {
    g_importFileLimit = bytes;
}

bool importJournalFile(LedgerWindow& main, const QString& path, ImportFormat format) {
    const QString fileName = QFileInfo(path).fileName();
    TextFileReader file(path, importFileLimit());
    auto unreadable = [&file, &fileName] {
        showNotice((file.tooLarge() ? QStringLiteral("The file \"%1\" is too large to import.")
                                    : QStringLiteral("The file \"%1\" could not be read."))
                       .arg(fileName),
                   file.error());
        return false;
    };
    if (!file.open()) return unreadable();
    Money cash;
    for (int r = 0; r < main.Cash->rowCount(); ++r)
        cash += main.bankRowAmount(r);
    LineChecker checker(cash);

    // addEntries adds missing accounts to the chart window's list, which stays unseen.
    ImportUndo undo(main);
    if (!chartWindow().isOpen()) chartWindow().hide();
    // The lists are not painted during the import: its event turns would otherwise
    // repaint them after every run of rows. The window itself still is: the file chooser
    // has just closed over it, and what it covered is drawn again at once, else the
    // chooser's picture stays on the screen behind the progress window to the end.
    main.repaint();
    QList<QPair<ListBox*, bool>> lists;
    for (ListBox* list : std::initializer_list<ListBox*>{main.Cash, main.General, main.Sales, main.Retail,
                                                         main.Purchases, main.PayJnl, main.Folios})
        if (list) {
            lists.append({list, list->updatesEnabled()});
            list->setUpdatesEnabled(false);
        }
    ImportEnd end = ImportEnd::Stopped;
    {
        // While the import reads, the event loop's turns take the user's input too, so that
        // Cancel can be pressed; the gate lets through only what stops the import (Ctrl+Q
        // and a close request to the main window among it) and drops the rest, so nothing
        // acts on a half-imported book. A quit asked for meanwhile comes as the gate goes,
        // once the book is whole again.
        ImportProgress* progress = ImportProgress::instance();
        StopGate gate(progress);
        end = readInto(main, file, format, checker, fileName, progress, gate);
        if (ImportProgress* shown = ImportProgress::existing()) shown->finish();
        if (end != ImportEnd::Imported) undo.takeBack();
        for (const auto& [list, painted] : lists)
            list->setUpdatesEnabled(painted);
    }

    switch (end) {
    case ImportEnd::Refused:
        showNotice(QStringLiteral("Nothing was imported from \"%1\".").arg(fileName),
                   checker.check().summary());
        return false;
    case ImportEnd::Unreadable:
        return unreadable();
    case ImportEnd::OutOfMemory:
        showNotice(QStringLiteral("Nothing was imported from \"%1\".").arg(fileName),
                   QStringLiteral("The memory ran out while it was read; the book is as it was before."));
        return false;
    case ImportEnd::Stopped:
        // The user's own choice: the book is as it was, and nothing needs saying.
        return false;
    case ImportEnd::Imported:
        break;
    }
    // The imported rows count in the product statistics as the rebuild counts them.
    main.updatePriceList();
    main.cashTotal();
    main.setChanged(true);
    chartWindow().close();
    if (const int lines = file.windows1252Lines(); lines > 0)
        showNotice(windows1252Heading(fileName, lines, file.firstWindows1252Line()),
                   windows1252Explanation(lines, file.lineNumber()));
    return true;
}

bool fileImport(LedgerWindow& main) {
    chartWindow().hide();
    ImportPrefs* prefs = ImportPrefs::instance();
    prefs->ShowModal();
    const bool go = prefs->ButtonPressed == u"Import";
    const ImportFormat format = prefs->selectedIndex() == 1 ? ImportFormat::Csv : ImportFormat::Text;
    prefs->close();
    if (!go) return true;
    const QString path = Platform::chooseOpenFile(&main, QStringLiteral("special/any"));
    if (path.isEmpty()) return true;
    // The book keeps its product statistics in memory, with or without a file.
    importJournalFile(main, path, format);
    return true;
}
