/*
 * Runs the journal import on small files made on the spot and checks both what it puts into the
 * book and what it leaves alone when it refuses or is stopped. A typical test writes bytes to a
 * temporary folder, calls an import function on that path, then reads the journals, the remembered
 * names, the chart of accounts and the Changed flag of the shared LedgerWindow. Where a notice is
 * expected, its answer is set up before the import is called, because the modal window holds the
 * import up. Tests of a running import hook in through a timer that fires while the import handles
 * events. Lower-level tests call the CSV splitter and the line checker directly, without a file.
 */
#include "LedgerFixture.h"

#include "accounts/Chart.h"
#include "book/Csv.h"
#include "book/DateText.h"
#include "ledger/JournalImport.h"
#include "storage/Database.h"
#include "support/FormChecks.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

namespace {
// Takes raw bytes, not text, so a test can put in Windows-1252 letters, NUL bytes or any kind of
// line end and have them reach the disk unchanged. The file is closed when `f` goes out of scope
// at the return, so the content is flushed before the caller can pass the path on.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

// Row counts of the six journals, in the order Cash, General, Sales, Retail, Purchases, Folios.
QList<int> counts(LedgerWindow* w) {
    // The tests compare this list as a whole, so a row that lands in the wrong journal fails at
    // two places: one count too low, another too high.
    QList<int> n;
    for (JnlBox* list : w->journals())
        n.append(list->rowCount());
    return n;
}

// What the next notice said, the notice then dismissed.
void readNotice(QString* said) {
    // Must be called before the action that raises the notice, since that action waits for the
    // notice to be dismissed. `said` is written later, from inside the handler, so the string has
    // to outlive the import call. The two labels are joined with a bar, which is why expected
    // texts read "heading.|explanation".
    whenModal([said](QWidget* w) {
        *said =
            labelText(w, QStringLiteral("StaticText1")) + u'|' + labelText(w, QStringLiteral("StaticText2"));
        click(w, QStringLiteral("OKButton"));
    });
}

// Nine lines, the fourth blank, so eight rows: two each for Cash and General, one each for Sales,
// Retail, Purchases and Folios. The fields are date, description, reference, account, debit,
// credit, a seventh that holds true or a date, journal code, title, a further amount, and two
// more. A test that appends lines to this text gets them numbered from 10, because the blank line
// counts.
const QByteArray goodText =
    "1/5/2026\tOpening\t1\t3000\t\t5000\ttrue\tBank\tCapital\t\t\n"
    "1/6/2026\tDeposit\t2\t1010\t250\t\t\tCash\tCash\t\tmemo\n"
    "1/6/2026\tWidget-2-5.00\t3\t4000\t\t10\t\tCash\tSales\t10\t\n"
    "\n"
    "1/7/2026\tWidget-1-5.00\t101\t4000\t\t5\t1/2/2026\tSales\tSales\t5\tJ9\t1/2/2026\n"
    "1/8/2026\tBolt-10-0.25\t7\t5100\t2.5\t\t\tPurchases\tPurchases\t\t\n"
    "1/9/2026\tTime-1-40.00\t8\t4100\t\t40\ttrue\tFolios\tFolio income\t\t\n"
    "1/10/2026\tAdjust\t9\t6100\t0\t12.5\t\tAdjusting\tRent\t\t\n"
    "1/11/2026\tPlain\t10\t6100\t1\t\t\tGeneral\tRent\t\t\n";

// The default and the largest screen text, in points.
void textSizes() {
    // Shared by the tests that check for cut-off captions; they hand `points` to ScreenTextSize,
    // where 0 stands for the default size.
    QTest::addColumn<int>("points");
    QTest::newRow("default") << 0;
    QTest::newRow("largest") << 16;
}

// A file of bank lines, each with a name and an account of its own.
QByteArray bankLines(int lines) {
    QByteArray text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("1/%1/2026\tPayee %2\t%2\t%3\t%4.25\t\t\tBank\tAccount %2\n")
                    .arg(1 + i % 28)
                    .arg(i)
                    .arg(10000 + i)
                    .arg(1 + i % 500)
                    .toUtf8();
    return text;
}

// A close request of the window system to `window` (its close box, the task bar's Close).
void requestClose(QWidget* window) {
    // The event can live on the stack because notify() delivers it at once and returns only when
    // the receiver has handled it. The spontaneous mark has to be set before that delivery.
    QCloseEvent close;
    // Delivered as it comes from the window system (sendEvent would take it for the
    // program's own).
    QSpontaneKeyEvent::setSpontaneous(&close);
    // To the window system's window where there is one, which closes the widget when its
    // close is not refused.
    if (QWindow* handle = window->windowHandle())
        qApp->notify(handle, &close);
    else
        qApp->notify(window, &close);
}

// Runs `act` once in a turn of the import, when the progress window is up and the
// import has added rows beyond the `rows` the bank journal had.
void duringTheImport(QTimer& watch, LedgerWindow* w, int rows, std::function<void(ImportProgress*)> act) {
    // An interval of 0 makes the timer fire whenever the event loop has run out of other events,
    // so the handler gets its turn only while the import itself processes events.
    watch.setInterval(0);
    // The handler gives up its turn until the progress window is visible and at least one row has
    // been added, so `act` meets a half-done import and not its start. If that moment never comes,
    // `act` never runs; callers therefore start their result variables at values that make the
    // later checks fail, such as -1 or a wrong flag.
    QObject::connect(&watch, &QTimer::timeout, &watch, [&watch, w, rows, act] {
        ImportProgress* progress = ImportProgress::existing();
        if (!progress || !progress->isVisible() || w->Cash->rowCount() <= rows) return;
        // Stopped before `act` runs, because `act` may turn the event loop itself, for example
        // while waiting for a window to be exposed, and the timer would then call it a second
        // time.
        watch.stop();
        act(progress);
    });
    // Starting the timer only arms it. The caller must go on to the import call, and the timer
    // object must live until that call returns.
    watch.start();
}
} // namespace

// Qt Test runs the private slots that take no arguments and return nothing. A slot whose name ends
// in _data fills the table for the slot named without it, and that slot then runs once for each
// row, fetching its columns by name with QFETCH; column names and types must match on both sides.
class ImportTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls this before each test and before each data row. The tests rely on it: they
    // expect journal counts to start from zero and Changed to be unset without clearing anything
    // themselves.
    void init() { freshLedger(); }

    // ------------------------------------------------------------ CSV dialect

    void csvRoundTrip_data() {
        // Each row is used in both directions, so the line must be exactly what the writer
        // produces, not merely something the reader accepts.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("line");
        // The empty last field still shows as a trailing comma: three fields make two commas.
        QTest::newRow("plain") << QStringList{"a", "b", ""} << "a,b,";
        QTest::newRow("comma") << QStringList{"Smith, Jones", "1"} << "\"Smith, Jones\",1";
        QTest::newRow("quotes") << QStringList{"He said \"hi\"", "x"} << "\"He said \"\"hi\"\"\",x";
        QTest::newRow("blanks kept") << QStringList{" a ", "b"} << " a ,b";
        // A field that is a single quote mark becomes four: the enclosing pair, and the mark
        // itself doubled inside it.
        QTest::newRow("empty quoted") << QStringList{"", "\""} << ",\"\"\"\"";
        // The writer has to quote a tab, although a tab does not separate CSV fields, because the
        // import refuses a tab that stands outside quotes.
        QTest::newRow("tab quoted") << QStringList{"a\tb", "x"} << "\"a\tb\",x";
    }
    void csvRoundTrip() {
        QFETCH(QStringList, fields);
        QFETCH(QString, line);
        QCOMPARE(joinCsvLine(fields), line);
        const CsvLine read = splitCsvLine(line);
        // A line is usable only when ok() holds. The fields are compared after that, so a failed
        // split is reported as such and not as a difference in the text.
        QVERIFY(read.ok());
        QCOMPARE(read.fields, fields);
    }

    // The records hold line breaks inside fields, so one record takes up several lines of a file.
    // The quoted comma and quote marks in the second row check that the quoting state is carried
    // over from line to line.
    void csvRecordsSpanLines_data() {
        QTest::addColumn<QList<QStringList>>("records");
        QTest::newRow("line break") << QList<QStringList>{{"Smith\nJones", "1"}, {"next", "2"}};
        QTest::newRow("several breaks and a comma")
            << QList<QStringList>{{"a", "1 Main St\n\nSpringfield, IL", "\"x\""}};
        QTest::newRow("break at the start and end") << QList<QStringList>{{"\nmid\n"}, {"last"}};
    }
    void csvRecordsSpanLines() {
        // What the writer writes, read back line by line as a file is read.
        QFETCH(QList<QStringList>, records);
        QStringList written;
        for (const QStringList& fields : records)
            written << joinCsvLine(fields);
        // Joining and splitting again breaks the text at line ends inside fields as well, so the
        // reader gets pieces of records and has to put them back together.
        const QStringList lines = written.join(u'\n').split(u'\n');
        const QList<CsvRecord> read = splitCsvRecords(lines);
        QCOMPARE(read.size(), records.size());
        int line = 1;
        for (qsizetype i = 0; i < read.size(); ++i) {
            QVERIFY(read[i].line.ok());
            QCOMPARE(read[i].line.fields, records[i]);
            QCOMPARE(read[i].firstLine, line);
            line += int(written[i].count(u'\n')) + 1;
        }
    }

    // A file's line breaks inside quotes are the field's own, as written; outside quotes
    // any line end ends the record.
    void csvTextKeepsLineBreaksAsWritten() {
        const QList<CsvRecord> read = splitCsvText(u"\"a\r\nb\rc\",1\r\nd,\"\n\"\re\n");
        QCOMPARE(read.size(), 3);
        QCOMPARE(read[0].line.fields, (QStringList{"a\r\nb\rc", "1"}));
        QCOMPARE(read[1].line.fields, (QStringList{"d", "\n"}));
        QCOMPARE(read[2].line.fields, (QStringList{"e"}));
        // CR LF counts as one line end and a lone CR as one too, inside quotes or out, or these
        // numbers would not be 1, 4 and 6.
        QCOMPARE((QList<int>{read[0].firstLine, read[1].firstLine, read[2].firstLine}),
                 (QList<int>{1, 4, 6}));
        QVERIFY(read[0].line.ok() && read[1].line.ok() && read[2].line.ok());
    }

    // A quote that is opened and not closed makes the line fail, while an opened and closed pair
    // with nothing in it is a plain empty field.
    void csvRefusesAnOpenQuote() {
        QVERIFY(!splitCsvLine(u"a,\"b,c").ok());
        QCOMPARE(splitCsvLine(u"a,\"\"").fields, (QStringList{"a", ""}));
    }

    // ------------------------------------------------------------ checking lines

    void checksLines_data() {
        // The lines are handed to the checker as a list, so no reading of bytes is involved. In a
        // CSV row, a list entry may be only part of a record.
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("good");     // the journal lines taken
        QTest::addColumn<QStringList>("problems"); // "line: reason"
        // Eleven fields, the last two empty, which is within the 8 to 12 a line may have. The
        // lines in the later rows are mostly variations of this one.
        const QString tab = QStringLiteral("1/2/2026\tA\t1\t610\t5\t\t\tBank\tCash\t\t");
        QTest::newRow("good text line") << false << QStringList{tab} << QStringList{tab} << QStringList{};
        // A line of nothing but tabs and blanks counts as blank, although split at its tabs it
        // would have several fields.
        QTest::newRow("blank lines skipped")
            << false << QStringList{"", "   ", tab, "\t\t \t", ""} << QStringList{tab} << QStringList{};
        QTest::newRow("bad date") << false << QStringList{tab, "13/45/2026\tA\t1\t610\t5\t\t\tBank"}
                                  << QStringList{tab}
                                  << QStringList{"2: the date \"13/45/2026\" is not a date"};
        // The second line shows that the tenth field is checked as an amount too, and that an
        // amount in parentheses, such as (3.00), is accepted.
        QTest::newRow("bad amounts") << false
                                     << QStringList{"1/2/2026\tA\t1\t610\t12x\t\t\tBank",
                                                    "1/2/2026\tA\t1\t610\t\t(3.00)\t\tBank\tT\tabc"}
                                     << QStringList{"1/2/2026\tA\t1\t610\t\t(3.00)\t\tBank\tT\tabc"}
                                     << QStringList{"1: the amount \"12x\" is not a number",
                                                    "2: the amount \"abc\" is not a number"};
        // The first line stops after its seventh field. The second appends three tabs and a word
        // to the eleven-field line, which makes 14.
        QTest::newRow("field counts")
            << false << QStringList{"1/2/2026\tA\t1\t610\t5\t\t", tab + "\t\t\tmore"} << QStringList{}
            << QStringList{"1: it has 7 fields, not 8 to 12", "2: it has 14 fields, not 8 to 12"};
        QTest::newRow("csv quoted comma and quotes")
            << true << QStringList{"1/2/2026,\"Smith, Jones \"\"Jr\"\"\",1,610,5,,,\"Bank\",Cash"}
            << QStringList{"1/2/2026\tSmith, Jones \"Jr\"\t1\t610\t5\t\t\tBank\tCash"} << QStringList{};
        QTest::newRow("csv blank and empty-field lines skipped")
            << true << QStringList{",,,,,,,,,,", "", "1/2/2026,A,1,610,5,,,Bank"}
            << QStringList{"1/2/2026\tA\t1\t610\t5\t\t\tBank"} << QStringList{};
        // In the third line the quoted tab is blank as well, so a CSV record is skipped by the
        // content of its fields and not by how they are written. The check for stray tabs must not
        // come before this, or these lines would be refused.
        QTest::newRow("csv lines of any blanks skipped")
            << true << QStringList{" \t ", "\t,\t,  ", "\"\t\", ,", "1/2/2026,A,1,610,5,,,Bank"}
            << QStringList{"1/2/2026\tA\t1\t610\t5\t\t\tBank"} << QStringList{};
        // The open quote in the second line takes in the third line as well, since a quoted field
        // may run over line ends. That is why the third, which has only two fields, is not
        // reported: there are two problems, not three.
        QTest::newRow("csv tab and open quote")
            << true
            << QStringList{"1/2/2026,A\tB,1,610,5,,,Bank", "1/2/2026,\"A,1,610,5,,,Bank", "1/3/2026,B"}
            << QStringList{}
            << QStringList{"1: a field holds a tab", "2: a quoted field has no closing quote"};
        // The quotes protect only what is between them; a tab after the closing quote is outside
        // and refused.
        QTest::newRow("csv tab after a closing quote")
            << true << QStringList{"1/2/2026,\"A\"\tB,1,610,5,,,Bank"} << QStringList{}
            << QStringList{"1: a field holds a tab"};
        QTest::newRow("csv record over two lines keeps its line break")
            << true << QStringList{"1/2/2026,\"Smith", "Jones\",1,610,5,,,Bank", "1/3/2026,B,2,610,5,,,Bank"}
            << QStringList{"1/2/2026\tSmith\nJones\t1\t610\t5\t\t\tBank", "1/3/2026\tB\t2\t610\t5\t\t\tBank"}
            << QStringList{};
        // The expected texts are joined with tabs for the comparison, so a field's own tab looks
        // like a separator here. The second line's three tabs are separator, content, separator.
        QTest::newRow("csv quoted tab is the field's own")
            << true
            << QStringList{"1/2/2026,\"A\tB, \"\"C\"\"\",1,610,5,,,Bank", "1/3/2026,\"\t\",2,610,5,,,Bank"}
            << QStringList{"1/2/2026\tA\tB, \"C\"\t1\t610\t5\t\t\tBank", "1/3/2026\t\t\t2\t610\t5\t\t\tBank"}
            << QStringList{};
        // Field 10 may hold Tx in place of an amount, in any letter case, and is kept as written.
        // Field 11 may be there or not.
        QTest::newRow("taxable mark of a taxed item")
            << false
            << QStringList{"1/2/2026\tWidget-2-5.00\t7\t4010\t\t10.00\t\tSales\tSales\tTx\tJ1\t",
                           "1/2/2026\tWidget-2-5.00\t7\t4010\t\t10.00\t\tSales\tSales\ttx"}
            << QStringList{"1/2/2026\tWidget-2-5.00\t7\t4010\t\t10.00\t\tSales\tSales\tTx\tJ1\t",
                           "1/2/2026\tWidget-2-5.00\t7\t4010\t\t10.00\t\tSales\tSales\ttx"}
            << QStringList{};
        // Tx is refused in the debit field, and in field 10 a longer text that merely begins with
        // Tx is refused as well.
        QTest::newRow("the taxable mark is no amount elsewhere")
            << false
            << QStringList{"1/2/2026\tA\t7\t4010\tTx\t\t\tSales\tSales",
                           "1/2/2026\tA\t7\t4010\t\t\t\tSales\tS\tTxx"}
            << QStringList{}
            << QStringList{"1: the amount \"Tx\" is not a number", "2: the amount \"Txx\" is not a number"};
        QTest::newRow("csv bad record named by its first line")
            << true << QStringList{"1/2/2026,\"Smith", "Jones\",1,610,x,,,Bank", "1/3/2026,B,2,610,5,,,Bank"}
            << QStringList{} << QStringList{"1: the amount \"x\" is not a number"};
        QTest::newRow("unclosed parenthesis")
            << false << QStringList{"1/2/2026\tA\t1\t610\t(5\t\t\tBank"} << QStringList{}
            << QStringList{"1: the amount \"(5\" is not a number"};
        const QString beyond = QStringLiteral(" is more than the book can hold (999,999,999,999.99)");
        // Plain, grouped with a dollar sign, in parentheses, and with a plus sign, each amount
        // must be called too large and not malformed. The fourth, 9999999999999999999, is beyond
        // even a signed 64-bit integer, whose largest value is 9223372036854775807, so the check
        // must hold before or without such a conversion.
        QTest::newRow("amounts beyond the book")
            << false
            << QStringList{"1/2/2026\tA\t1\t610\t999999999999999\t\t\tBank",
                           "1/2/2026\tA\t1\t610\t\t$1,000,000,000,000\t\tGeneral",
                           "1/2/2026\tA\t1\t610\t\t\t\tSales\tS\t(100,000,000,000,000)",
                           "1/2/2026\tA\t1\t610\t9999999999999999999\t\t\tGeneral",
                           "1/2/2026\tA\t1\t610\t+100000000000000\t\t\tGeneral"}
            << QStringList{}
            << QStringList{"1: the amount \"999999999999999\"" + beyond,
                           "2: the amount \"$1,000,000,000,000\"" + beyond,
                           "3: the amount \"(100,000,000,000,000)\"" + beyond,
                           "4: the amount \"9999999999999999999\"" + beyond,
                           "5: the amount \"+100000000000000\"" + beyond};
        // Exactly the bound is still accepted. The dollar sign and the grouping commas are
        // dropped, since the amount is kept as a plain number, while a zero stays in the checked
        // line as 0.
        QTest::newRow("largest amount, grouped, and zero")
            << false << QStringList{"1/2/2026\tA\t1\t610\t$999,999,999,999.99\t0\t\tGeneral"}
            << QStringList{"1/2/2026\tA\t1\t610\t999999999999.99\t0\t\tGeneral"} << QStringList{};
        // An amount is read as a typed one is, and kept as the plain number it stands for.
        QTest::newRow("amounts in the typed forms")
            << false
            << QStringList{"1/2/2026\tA\t1\t610\t$1,200.00\t\t\tGeneral",
                           "1/2/2026\tA\t1\t610\t\t(12.50)\t\tGeneral"}
            << QStringList{"1/2/2026\tA\t1\t610\t1200.00\t\t\tGeneral",
                           "1/2/2026\tA\t1\t610\t\t(12.50)\t\tGeneral"}
            << QStringList{};
        // A plain number, blanks around it or not, and a blank amount stay as written.
        QTest::newRow("plain amounts kept as written")
            << false << QStringList{"1/2/2026\tA\t1\t610\t 5 \t  \t\tGeneral\tT\t 7.5"}
            << QStringList{"1/2/2026\tA\t1\t610\t 5 \t  \t\tGeneral\tT\t 7.5"} << QStringList{};
        // Nor is any part of a text that is not one number taken for the amount.
        QTest::newRow("amounts not one number")
            << false
            << QStringList{"1/2/2026\tA\t1\t610\t1,5\t\t\tGeneral", "1/2/2026\tA\t1\t610\t1.2.3\t\t\tGeneral",
                           "1/2/2026\tA\t1\t610\t\t12 345\t\tGeneral",
                           "1/2/2026\tA\t1\t610\t1e3\t\t\tGeneral", "1/2/2026\tA\t1\t610\t5-\t\t\tGeneral"}
            << QStringList{}
            << QStringList{"1: the amount \"1,5\" is not a number", "2: the amount \"1.2.3\" is not a number",
                           "3: the amount \"12 345\" is not a number",
                           "4: the amount \"1e3\" is not a number", "5: the amount \"5-\" is not a number"};
        // Both amounts are within the bound, but 900,000,000,000 less -900,000,000,000 is
        // 1,800,000,000,000, so the difference needs a check of its own.
        QTest::newRow("debit less credit beyond the book")
            << false << QStringList{"1/2/2026\tA\t1\t610\t900000000000\t-900000000000\t\tGeneral"}
            << QStringList{} << QStringList{"1: its debit less its credit" + beyond};
        QTest::newRow("bank balance beyond the book")
            << false
            << QStringList{"1/2/2026\tA\t1\t610\t\t600000000000\t\tBank",
                           "1/2/2026\tA\t1\t610\t\t600000000000\t\tGeneral",
                           "1/2/2026\tA\t1\t610\t\t600000000000\t\tBank",
                           "1/3/2026\tA\t1\t610\t600000000000\t\t\tBank"}
            << QStringList{} << QStringList{"3: the bank balance it makes" + beyond};
        // Only an account number of class 1 to 9 takes a row, and a bank line names the
        // other side of the bank movement, never the bank account itself.
        QTest::newRow("accounts a line cannot name")
            << false
            << QStringList{"1/2/2026\tA\t1\t0500\t88.01\t\t\tBank",
                           "1/2/2026\tA\t1\tMisc\t5\t\t\tGeneral",
                           "1/2/2026\tA\t1\t\t5\t\t\tSales",
                           "1/2/2026\tA\t1\t101\t\t1.88\t\tBank",
                           "1/2/2026\tDeposit\t1\t101\t\t646.18\t\tCash",
                           "1/2/2026\tFee\t1\t101\t\t5\t\tGeneral"}
            << QStringList{"1/2/2026\tFee\t1\t101\t\t5\t\tGeneral"}
            << QStringList{"1: the account \"0500\" is no account number of class 1 to 9",
                           "2: the account \"Misc\" is no account number of class 1 to 9",
                           "3: the account \"\" is no account number of class 1 to 9",
                           "4: the account \"101\" is the bank account itself, which a bank row cannot name",
                           "5: the account \"101\" is the bank account itself, which a bank row cannot name"};
        // A class digit, then any text a journal row keeps, is an account number; a tab, a
        // line break or another control character would break the journal's record.
        const QString control = QStringLiteral(" holds a tab, a line break or another control character");
        // Only the control character in the fourth line is refused; letters, dots and hyphens
        // after the class digit pass.
        QTest::newRow("account numbers beyond digits")
            << false
            << QStringList{"1/2/2026\tA\t1\t6100A\t5\t\t\tBank", "1/2/2026\tA\t1\t1010.1\t5\t\t\tGeneral",
                           "1/2/2026\tA\t1\t4000-01\t\t5\t\tSales", "1/2/2026\tA\t1\t6100\x01\t5\t\t\tBank"}
            << QStringList{"1/2/2026\tA\t1\t6100A\t5\t\t\tBank", "1/2/2026\tA\t1\t1010.1\t5\t\t\tGeneral",
                           "1/2/2026\tA\t1\t4000-01\t\t5\t\tSales"}
            << QStringList{"4: the account \"6100\x01\"" + control};
        QTest::newRow("csv account numbers that hold a tab or a line break")
            << true << QStringList{"1/2/2026,A,1,\"61\t00\",5,,,Bank", "1/3/2026,B,2,\"6100", "\",5,,,Bank"}
            << QStringList{}
            << QStringList{"1: the account \"61\t00\"" + control, "2: the account \"6100\n\"" + control};
        // The name's comma adds a field: a line meant to have 12 is read with 13. The count is
        // what catches it here, and the fields are not checked one by one in their shifted places.
        QTest::newRow("csv unquoted comma shifts the fields")
            << true << QStringList{"1/2/2026,Smith, Jones,1,610,5,,,Bank,Cash,,,"} << QStringList{}
            << QStringList{"1: it has 13 fields, not 8 to 12"};
    }
    // Runs one table row through checkImportLines and turns its results into plain texts, so a
    // failure shows the whole list of problems.
    void checksLines() {
        QFETCH(bool, csv);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, good);
        QFETCH(QStringList, problems);
        const ImportCheck check = checkImportLines(lines, csv ? ImportFormat::Csv : ImportFormat::Text);
        QStringList found;
        for (const ImportProblem& p : check.problems)
            found << QString::number(p.lineNumber) + ": " + p.reason;
        // Compared as a complete list, so an extra problem, a missing one or a different order
        // fails alike.
        QCOMPARE(found, problems);
        QStringList taken;
        for (const QStringList& fields : check.rows)
            taken << fields.join(u'\t');
        // The rows taken are compared only when no problem is expected, because one bad line
        // refuses the whole import and its good rows are then not used. The `good` column of a row
        // with problems is therefore not compared.
        if (problems.isEmpty()) QCOMPARE(taken, good);
    }

    // The notice names at most three bad lines and counts the rest. Six lines with one field each
    // give three named and "3 more".
    void summaryNamesTheFirstBadLines() {
        QStringList lines;
        for (int i = 0; i < 6; ++i)
            lines << QStringLiteral("x");
        const ImportCheck check = checkImportLines(lines, ImportFormat::Text);
        QCOMPARE(check.summary(),
                 QStringLiteral("Line 1: it has 1 fields, not 8 to 12; line 2: it has 1 fields, not "
                                "8 to 12; line 3: it has 1 fields, not 8 to 12 (and 3 more)."));
    }

    // The expected value is the name of the journal list. Only for the code Cash does the
    // description matter: a deposit goes to the bank journal and anything else to Retail. An
    // unknown or empty code ends in General, so no line is left without a journal.
    void routesByJournalCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("list");
        QTest::newRow("bank") << "Bank"
                              << "Rent"
                              << "Cash";
        QTest::newRow("bank deposit") << "Bank"
                                      << "Deposit"
                                      << "Cash";
        QTest::newRow("cash deposit") << "Cash"
                                      << "Deposit"
                                      << "Cash";
        QTest::newRow("cash sale") << "Cash"
                                   << "Widget-1-2.00"
                                   << "Retail";
        QTest::newRow("sales") << "Sales"
                               << "x"
                               << "Sales";
        QTest::newRow("folios") << "Folios"
                                << "x"
                                << "Folios";
        QTest::newRow("purchases") << "Purchases"
                                   << "x"
                                   << "Purchases";
        QTest::newRow("general") << "General"
                                 << "x"
                                 << "General";
        QTest::newRow("other code") << "Trial Balance"
                                    << "x"
                                    << "General";
        QTest::newRow("no code") << ""
                                 << "x"
                                 << "General";
    }
    void routesByJournalCode() {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, list);
        // Code and description sit at their places in a full line, as eighth and second field,
        // because importTarget reads the line and not the two values.
        QCOMPARE(importTarget(journalLine({"1/1/2026", description, "1", "101", "1", "", "", code})), list);
    }

    // ------------------------------------------------------------ importing a file

    void importsAGoodTextFile() {
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        // The account is in the chart before the import, so the first line must find it and not
        // add it a second time. The chart count further down depends on this.
        Chart::instance()->AccountChart->addRow({"3000", "Capital"});
        const QString path = writeFile(dir, QStringLiteral("journal.txt"), goodText);
        QVERIFY(importTXT(*w, path));

        // Cash, General, Sales, Retail, Purchases, Folios.
        QCOMPARE(counts(w), (QList<int>{2, 2, 1, 1, 1, 1}));
        // Amounts are stored with two decimals, so 5000 in the file is 5000.00 in the cell. The
        // seventh field, "true", sets the row's check mark and does not show among the cells,
        // which is why the journal code directly follows the credit.
        QCOMPARE(rowCells(w->Cash, 0),
                 (QStringList{"1/5/2026", "Opening", "1", "3000", "", "5000.00", "Bank", "Capital",
                              secondsKey(QDate(2026, 1, 5)), "", "", "", ""}));
        QVERIFY(w->Cash->cellCheck(0));
        QCOMPARE(w->Cash->cell(1, JnlBox::Description), QStringLiteral("Deposit"));
        QCOMPARE(w->Cash->cell(1, JnlBox::Debit), QStringLiteral("250.00"));
        // Taken from a date field further on in the line and not from the row's own date, which is
        // 1/7/2026.
        QCOMPARE(w->Sales->cell(0, 11), QStringLiteral("1/2/2026"));
        QCOMPARE(w->Purchases->cell(0, JnlBox::Debit), QStringLiteral("2.50"));
        QVERIFY(w->Folios->cellCheck(0));
        // Zero is an empty cell.
        QCOMPARE(w->General->cell(0, JnlBox::Debit), QString());
        QCOMPARE(w->General->cell(0, JnlBox::Credit), QStringLiteral("12.50"));
        QCOMPARE(w->General->cell(0, JnlBox::Jnl), QStringLiteral("Adjusting"));

        QVERIFY(w->Changed);
        QVERIFY(w->Canvas6->isVisibleTo(w));
        // The opening credit of 5000 raises the bank balance and the deposit's debit of 250 lowers
        // it: 4,750.00. The rows in the other journals do not count.
        QVERIFY(w->CashBalance->text().endsWith(QStringLiteral("4,750.00")));
        // Only the two rows of the bank journal leave a name behind, as "name, tab, account". The
        // cash sale of the widget went to Retail and is not remembered.
        QCOMPARE(w->descriptionArray, (QStringList{"Opening\t3000", "Deposit\t1010"}));
        // The chart window is closed; the accounts that joined it are in the book's chart.
        QVERIFY(!Chart::isOpen());
        QStringList chart;
        for (const ListRow& row : w->book().chart->rows())
            chart.append(row.cells.mid(0, 2).join(u'\t'));
        // The eight rows name six different accounts: 3000, 1010, 4000, 5100, 4100 and 6100. One
        // of them was there before, and 4000 and 6100 occur twice, so five were added.
        QCOMPARE(chart.size(), 6);
        QVERIFY(chart.contains(QStringLiteral("3000\tCapital")));
        QVERIFY(chart.contains(QStringLiteral("5100\tPurchases")));
        QVERIFY(chart.contains(QStringLiteral("4100\tFolio income")));
    }

    // The lines end in CR LF, one of them is blank, and the last has no line end at all. Quoted
    // commas must stay inside the description and the memo.
    void importsACsvFile() {
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        const QString path =
            writeFile(dir, QStringLiteral("journal.csv"),
                      "1/5/2026,\"Smith, Jones\",1,6100,125.5,,false,\"Bank\",Rent,,\"memo, long\"\r\n"
                      "1/6/2026,Time-1-40.00,8,4100,,40,,Folios,Folio income,,\r\n"
                      "\r\n"
                      "1/7/2026,\"Widget-1-5.00\",101,4000,,5,1/2/2026,Sales,Sales,5,J9,1/2/2026");
        QVERIFY(importCSV(*w, path));
        QCOMPARE(counts(w), (QList<int>{1, 0, 1, 0, 0, 1}));
        QCOMPARE(w->Cash->cell(0, JnlBox::Description), QStringLiteral("Smith, Jones"));
        QCOMPARE(w->Cash->cell(0, JnlBox::Debit), QStringLiteral("125.50"));
        QCOMPARE(w->Cash->cell(0, JnlBox::Memo), QStringLiteral("memo, long"));
        QCOMPARE(w->Sales->cell(0, 11), QStringLiteral("1/2/2026"));
    }

    // Half a cent rounds up, anything less rounds to nothing, and zero is stored as an empty cell.
    // Rounding must happen in one step: 0.00499 taken first to three places would be 0.005, and
    // from there 0.01 instead of nothing.
    void importsAmountsRoundedOnceAndDatesShort_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("dateCell");
        QTest::addColumn<QString>("amountCell");
        QTest::newRow("below half a cent") << "1/5/2026"
                                           << "0.00499"
                                           << "1/5/2026"
                                           << "";
        QTest::newRow("below half a cent, shorter") << "1/5/2026"
                                                    << "0.0049"
                                                    << "1/5/2026"
                                                    << "";
        QTest::newRow("tenths of a cent") << "1/5/2026"
                                          << "0.004"
                                          << "1/5/2026"
                                          << "";
        QTest::newRow("half a cent") << "1/5/2026"
                                     << "0.005"
                                     << "1/5/2026"
                                     << "0.01";
        // The extra digit is at the half: 1,234.565 becomes 1234.57, with the grouping and the
        // sign gone.
        QTest::newRow("grouped, with a dollar sign") << "1/5/2026"
                                                     << "$1,234.565"
                                                     << "1/5/2026"
                                                     << "1234.57";
        // Only the date part counts, and the time after the T is dropped. All four date forms end
        // up as month/day/year without leading zeros.
        QTest::newRow("iso date with time") << "2026-01-05T10:30:00"
                                            << "5"
                                            << "1/5/2026"
                                            << "5.00";
        QTest::newRow("two-digit year") << "1/5/26"
                                        << "5"
                                        << "1/5/2026"
                                        << "5.00";
        QTest::newRow("leading zeros and dots") << "01.05.2026"
                                                << "5"
                                                << "1/5/2026"
                                                << "5.00";
    }
    // Imports the same date and amount once as a debit in the bank journal and once as a credit in
    // Sales, so both amount columns and the date fields of both journals go through the same
    // conversion.
    void importsAmountsRoundedOnceAndDatesShort() {
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QString, dateCell);
        QFETCH(QString, amountCell);
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        const QString line = journalLine({date, "Rent", "1", "6100", amount, "", "", "Bank", "Rent", "", ""});
        const QString sales = journalLine(
            {date, "Widget-1-5.00", "2", "4000", "", amount, "", "Sales", "Sales", "", "J1", date});
        // The last line has no line end, so this also has the reader take an unfinished last line.
        const QString path = writeFile(dir, QStringLiteral("dates.txt"), (line + u'\n' + sales).toUtf8());
        QVERIFY(importTXT(*w, path));
        QCOMPARE(w->Cash->cell(0, JnlBox::Date), dateCell);
        // The hidden sort key must match the short date. For the row with a time of day this means
        // the time leaves no trace in the key.
        QCOMPARE(w->Cash->cell(0, JnlBox::Seconds), secondsKey(parseDate(dateCell)));
        QCOMPARE(w->Cash->cell(0, JnlBox::Debit), amountCell);
        QCOMPARE(w->Cash->cell(0, JnlBox::Credit), QString());
        QCOMPARE(w->Sales->cell(0, JnlBox::Date), dateCell);
        // The Sales line carries the date a second time, as its twelfth field, and that one is
        // brought to the short form as well.
        QCOMPARE(w->Sales->cell(0, 11), dateCell);
        QCOMPARE(w->Sales->cell(0, JnlBox::Credit), amountCell);
    }

    void refusesALineTakingTheBankBalanceOutOfRange() {
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        w->Cash->addRow({"1/1/2026", "Opening", "1", "3000", "", "999999999999.00", "Bank", "Capital"});
        const QString path = writeFile(dir, QStringLiteral("more.txt"),
                                       "1/5/2026\tFee\t2\t6100\t0.50\t\t\tBank\tFees\t\t\n"
                                       "1/6/2026\tSale\t3\t4000\t\t1.00\t\tBank\tSales\t\t\n"
                                       "1/7/2026\tMore\t4\t4000\t\t0.51\t\tBank\tSales\t\t\n");
        QString said;
        readNotice(&said);
        QVERIFY(!importTXT(*w, path));
        QCOMPARE(said, QStringLiteral(
                           "Nothing was imported from \"more.txt\".|Line 3: the bank balance it makes is "
                           "more than the book can hold (999,999,999,999.99)."));
        // The one row is the opening row from before the import.
        QCOMPARE(counts(w), (QList<int>{1, 0, 0, 0, 0, 0}));
        QVERIFY(!w->Changed);
    }

    void linesWithoutATitleTakeTheChartsTitle() {
        // The Title field is optional: a line without one, or with an empty one, names its
        // account by the chart's title, as the bank window would have; a line's own title
        // is kept, and an account the chart lacks joins it untitled.
        QTemporaryDir dir;
        // The first line ends after its eighth field and the second has an empty ninth; both must
        // be treated alike. The third has a title that differs from the chart's and keeps it for
        // its own row.
        LedgerWindow* w = LedgerWindow::instance();
        Chart::instance()->AccountChart->addRow({"6100", "Rent"});
        Chart::instance()->AccountChart->addRow({"4000", "Sales"});
        const QString path = writeFile(dir, QStringLiteral("untitled.txt"),
                                       "1/5/2026\tLandlord\t1\t6100\t500\t\t\tBank\n"
                                       "1/6/2026\tCounter\t2\t4000\t\t80\t\tBank\t\t\t\n"
                                       "1/7/2026\tOwn\t3\t6100\t5\t\t\tBank\tRent of the van\t\t\n"
                                       "1/8/2026\tNew\t4\t6900\t5\t\t\tBank\n"
                                       "1/9/2026\tAdjust\t5\t6100\t\t5\t\tGeneral\n");
        QVERIFY(importTXT(*w, path));
        QCOMPARE(w->Cash->cell(0, JnlBox::Title), QStringLiteral("Rent"));
        QCOMPARE(w->Cash->cell(1, JnlBox::Title), QStringLiteral("Sales"));
        QCOMPARE(w->Cash->cell(2, JnlBox::Title), QStringLiteral("Rent of the van"));
        QCOMPARE(w->Cash->cell(3, JnlBox::Title), QString());
        QCOMPARE(w->General->cell(0, JnlBox::Title), QStringLiteral("Rent"));
        // The account joins the chart although there is no title to give it. The chart is searched
        // by number, and a negative result means it is not there.
        const int added = w->book().findAccount(QStringLiteral("6900"));
        QVERIFY(added >= 0);
        QCOMPARE(w->book().chart->cell(added, 1), QString());
    }

    void remembersNamesAndAccountsOnce() {
        // Names already known, in any letter case, and accounts already known are not
        // added again; the later line's spelling and account win for a name.
        QTemporaryDir dir;
        // The first line replaces Acme in place, so the list keeps its order and takes over the
        // new spelling and account. "New" is added with 6100, and then "new" replaces it with
        // 1100. Zed is on a General line and is not remembered.
        LedgerWindow* w = LedgerWindow::instance();
        w->descriptionArray = {QStringLiteral("Acme\t6100"), QStringLiteral("Other\t6200")};
        Chart::instance()->AccountChart->addRow({"6100", "Rent"});
        const QString path = writeFile(dir, QStringLiteral("names.txt"),
                                       "1/5/2026\tACME\t1\t6300\t5\t\t\tBank\tPower\t\t\n"
                                       "1/5/2026\tNew\t2\t6100\t5\t\t\tBank\tRent\t\t\n"
                                       "1/5/2026\tZed\t2\t1100\t5\t\t\tGeneral\tLetters\t\t\n"
                                       "1/6/2026\tnew\t3\t1100\t5\t\t\tBank\tLetters\t\t\n");
        QVERIFY(importTXT(*w, path));
        QCOMPARE(w->descriptionArray, (QStringList{"ACME\t6300", "Other\t6200", "new\t1100"}));
        const ListModel* chart = w->book().chart;
        // 6100 was there; 6300 and 1100 join in the order the file first names them. 1100 is named
        // by two lines, one of them a General line, and is added once.
        QCOMPARE(chart->rowCount(), 3);
        QCOMPARE(chart->row(1).cells.mid(0, 2), (QStringList{"6300", "Power"}));
        QCOMPARE(chart->row(2).cells.mid(0, 2), (QStringList{"1100", "Letters"}));
    }

    // Two bank lines whose names, and whose accounts, differ at most in letter case are
    // one name and one account as the letters fold one by one: "Ärzte" is "ärzte", while
    // the Turkish dotted capital I and the sharp s stand for no other letters.
    void namesAndAccountsAlikeInAnyLetterCase_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("alike");
        QTest::newRow("capitals") << QStringLiteral("Acme") << QStringLiteral("ACME") << true;
        QTest::newRow("umlaut") << QStringLiteral("Ärzte") << QStringLiteral("ärzte") << true;
        QTest::newRow("umlaut against its plain letter")
            << QStringLiteral("Ärzte") << QStringLiteral("Arzte") << false;
        QTest::newRow("Turkish dotted I") << QStringLiteral("İzmir") << QStringLiteral("izmir") << false;
        QTest::newRow("sharp s") << QStringLiteral("Straße") << QStringLiteral("STRASSE") << false;
        // The Kelvin sign is a separate character that folds to the ordinary k, so these two count
        // as the same name although neither is the other's usual capital.
        QTest::newRow("Kelvin sign") << QStringLiteral("\u212Aelvin") << QStringLiteral("kelvin") << true;
        // These two letters lie beyond U+FFFF, and a QString stores each as two code units. They
        // match only if folding works on whole characters and not on single units.
        QTest::newRow("beyond the first plane")
            << QString::fromUcs4(U"\U00010400") << QString::fromUcs4(U"\U00010428") << true;
    }
    void namesAndAccountsAlikeInAnyLetterCase() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, alike);
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        w->descriptionArray.clear();
        const int chartRows = w->book().chart->rowCount();
        // The same pair of texts serves as name and as end of an account number, so one import
        // checks both comparisons.
        const QString firstAccount = QStringLiteral("6100 ") + first;
        const QString secondAccount = QStringLiteral("6100 ") + second;
        const QString path =
            writeFile(dir, QStringLiteral("names.txt"),
                      QStringLiteral("1/5/2026\t%1\t1\t%2\t5\t\t\tBank\tOne\t\t\n"
                                     "1/6/2026\t%3\t2\t%4\t5\t\t\tBank\tTwo\t\t\n")
                          .arg(first, firstAccount, second, secondAccount)
                          .toUtf8());
        QVERIFY(importTXT(*w, path));
        QCOMPARE(w->Cash->rowCount(), 2);
        const QString firstEntry = first + u'\t' + firstAccount;
        const QString secondEntry = second + u'\t' + secondAccount;
        // For a name the later line wins, with its spelling and its account, so the single entry
        // left is the second one.
        QCOMPARE(w->descriptionArray, (alike ? QStringList{secondEntry} : QStringList{firstEntry, secondEntry}));
        const ListModel* chart = w->book().chart;
        QCOMPARE(chart->rowCount(), chartRows + (alike ? 1 : 2));
        // For an account the first spelling stays in the chart, the opposite of what happens to
        // names.
        QCOMPARE(chart->cell(chartRows, 0), firstAccount);
        if (!alike) QCOMPARE(chart->cell(chartRows + 1, 0), secondAccount);
        // A later line finds the name and the account in the letters of either.
        const QString again = writeFile(dir, QStringLiteral("again.txt"),
                                        QStringLiteral("1/7/2026\t%1\t3\t%2\t5\t\t\tBank\tThree\t\t\n")
                                            .arg(second.toUpper(), secondAccount.toUpper())
                                            .toUtf8());
        const qsizetype names = w->descriptionArray.size();
        const int rows = chart->rowCount();
        QVERIFY(importTXT(*w, again));
        // Says whether the capitals of the second text fold back to the text itself. They do for
        // the texts listed above, so the third line adds nothing. The case is computed because it
        // need not hold for others: the capitals of "Straße" are "STRASSE", which would be a new
        // name.
        const bool known = second.toUpper().toCaseFolded() == second.toCaseFolded();
        QCOMPARE(w->descriptionArray.size(), names + (known ? 0 : 1));
        QCOMPARE(chart->rowCount(), rows + (known ? 0 : 1));
    }

    // The good lines come first and the bad ones last, so this fails if rows are left in the book
    // once a bad line turns up. The first bad line is number 10, since the good text has nine
    // lines counting the blank one.
    void refusesABadFileWhole() {
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        w->descriptionArray = {QStringLiteral("Kept\t101")};
        const QVector<ListRow> chartBefore = w->book().chart->rows();
        const QString path = writeFile(dir, QStringLiteral("bad.txt"),
                                       goodText + "2/30/2026\tBad day\t1\t610\t5\t\t\tBank\tCash\t\t\n"
                                                  "2/1/2026\tBad amount\t1\t610\tfive\t\t\tBank\tCash\t\t\n");
        QString said;
        readNotice(&said);
        QVERIFY(!importTXT(*w, path));
        QCOMPARE(said, QStringLiteral(
                           "Nothing was imported from \"bad.txt\".|Line 10: the date \"2/30/2026\" is not "
                           "a date; line 11: the amount \"five\" is not a number."));
        QCOMPARE(counts(w), (QList<int>{0, 0, 0, 0, 0, 0}));
        QVERIFY(!w->Changed);
        QCOMPARE(w->descriptionArray, QStringList{QStringLiteral("Kept\t101")});
        QCOMPARE(w->book().chart->rowCount(), chartBefore.size());

        // A file that cannot be read changes nothing either.
        readNotice(&said);
        // Nothing creates this file, so opening it fails. The handler for the second notice is set
        // up anew, because each one answers a single window.
        QVERIFY(!importTXT(*w, dir.filePath(QStringLiteral("missing.txt"))));
        QVERIFY(said.startsWith(QStringLiteral("The file \"missing.txt\" could not be read.|")));
        QCOMPARE(counts(w), (QList<int>{0, 0, 0, 0, 0, 0}));
        QVERIFY(!w->Changed);
    }

    // ------------------------------------------------------------ foreign and large files

    // A bank's export in Windows-1252 comes in letter for letter, in TEXT and in CSV, and
    // the notice after the import says how it was read; UTF-8 needs no word.
    void foreignTextComesInExactly_data() {
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QByteArray>("description");
        QTest::addColumn<QString>("notice");
        const QString windows1252 = QStringLiteral(
            "2 lines of the file \"bank.txt\" were read as Windows-1252 text, the first of them line 1.|They "
            "are not UTF-8 text, so their accented letters, curly quotes and dashes were read in the "
            "Windows-1252 form that US banks' exports use.");
        // Two hex digits after \x give one byte, but the compiler goes on reading as long as hex
        // digits follow. The next character must therefore not be a digit or a letter from a to f;
        // here it is a blank, an L or another letter beyond f.
        const QByteArray cp1252 = "Caf\xE9 \x93Le Bon\x94 \x97 d\xE9p\xF4t";
        const QByteArray utf8 = QStringLiteral("Café “Le Bon” — dépôt").toUtf8();
        QTest::newRow("Windows-1252, TEXT") << false << cp1252 << windows1252;
        QTest::newRow("Windows-1252, CSV") << true << cp1252 << windows1252;
        QTest::newRow("UTF-8, TEXT") << false << utf8 << QString();
        QTest::newRow("UTF-8, CSV") << true << utf8 << QString();
        // The mark is put in front of the description only to carry it through the table; the test
        // moves it to the start of the file.
        QTest::newRow("UTF-8 after its byte-order mark") << false << "\xEF\xBB\xBF" + utf8 << QString();
        // Bytes that are no UTF-8 at all, and no letters: read as the form's signs.
        QTest::newRow("no UTF-8") << false << QByteArray("\x80 5 \x85 \x99") << windows1252;
    }
    void foreignTextComesInExactly() {
        QFETCH(bool, csv);
        QFETCH(QByteArray, description);
        QFETCH(QString, notice);
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        const bool bom = description.startsWith("\xEF\xBB\xBF");
        const QByteArray text = description.mid(bom ? 3 : 0);
        const char separator = csv ? ',' : '\t';
        // The QByteArray around the first separator is needed: a string literal plus a char would
        // move the pointer and not join the two. Once the left side is a QByteArray, the rest can
        // be added as it is.
        const QByteArray line = "1/5/2026" + QByteArray(1, separator) + text + separator + "1" + separator +
                                "6100" + separator + "12.50" + separator + separator + separator + "Bank" +
                                separator + "Rent\r\n";
        // The mark stands at the very start of the file, before the first line's date.
        const QString path =
            writeFile(dir, QStringLiteral("bank.txt"), (bom ? "\xEF\xBB\xBF" : "") + line + line);
        QString said;
        if (!notice.isEmpty()) readNotice(&said);
        QVERIFY(importJournalFile(*w, path, csv ? ImportFormat::Csv : ImportFormat::Text));
        QCOMPARE(said, notice);
        // Shows that the prepared answer was used up. In the UTF-8 rows none was prepared and
        // `said` stays empty.
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(counts(w), (QList<int>{2, 0, 0, 0, 0, 0}));
        // In Windows-1252 the bytes 0x80, 0x85 and 0x99 are the euro sign, the ellipsis and the
        // trade mark sign.
        const QString expected = description.startsWith("\x80") ? QStringLiteral("€ 5 … ™")
                                                                : QStringLiteral("Café “Le Bon” — dépôt");
        for (int r = 0; r < 2; ++r) {
            QCOMPARE(w->Cash->cell(r, JnlBox::Description), expected);
            QCOMPARE(w->Cash->cell(r, JnlBox::Date), QStringLiteral("1/5/2026"));
            QCOMPARE(w->Cash->cell(r, JnlBox::Debit), QStringLiteral("12.50"));
        }
    }

    // A file of UTF-8 with some lines that are not (a stray byte, a line pasted from
    // another program's export) keeps its good lines as written: only the others are read
    // as Windows-1252, and the notice names how many and the first.
    void someLinesOfWindows1252AmongUtf8_data() {
        // The encoding is decided line by line. If one stray byte switched the whole file to
        // Windows-1252, the UTF-8 lines around it would come in with two or three wrong characters
        // for each accented letter, curly quote or dash.
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QList<QByteArray>>("descriptions");
        QTest::addColumn<QStringList>("imported");
        QTest::addColumn<QString>("notice");
        const QByteArray utf8 = QStringLiteral("Café “Le Bon” — dépôt").toUtf8();
        const QString good = QStringLiteral("Café “Le Bon” — dépôt");
        const QString other = QStringLiteral(" The file's other lines are UTF-8 text and were read as such.");
        for (const bool csv : {false, true}) {
            const char* format = csv ? "CSV" : "TEXT";
            // One foreign line gives the singular wording with its own line number, two give a
            // count and the first one's number. Both add the sentence about the other lines, since
            // here the file does have some that are UTF-8.
            QTest::addRow("one stray byte, %s", format)
                << csv << QList<QByteArray>{utf8, utf8, "Caf\xE9 au lait", utf8}
                << QStringList{good, good, QStringLiteral("Café au lait"), good}
                << QStringLiteral("Line 3 of the file \"bank.txt\" was read as Windows-1252 text.|It is not "
                                  "UTF-8 text, so its accented letters, curly quotes and dashes were read in "
                                  "the Windows-1252 form that US banks' exports use.") +
                       other;
            QTest::addRow("two lines of another export, %s", format)
                << csv << QList<QByteArray>{utf8, "\x93Quoted\x94", utf8, "d\xE9p\xF4t"}
                << QStringList{good, QStringLiteral("“Quoted”"), good, QStringLiteral("dépôt")}
                << QStringLiteral(
                       "2 lines of the file \"bank.txt\" were read as Windows-1252 text, the first "
                       "of them line 2.|They are not UTF-8 text, so their accented letters, curly "
                       "quotes and dashes were read in the Windows-1252 form that US banks' exports "
                       "use.") +
                       other;
        }
    }
    void someLinesOfWindows1252AmongUtf8() {
        QFETCH(bool, csv);
        QFETCH(QList<QByteArray>, descriptions);
        QFETCH(QStringList, imported);
        QFETCH(QString, notice);
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        const char separator = csv ? ',' : '\t';
        QByteArray file;
        // Every line ends in CR LF, so a description's position in the list plus one is its line
        // number in the file.
        for (const QByteArray& description : descriptions)
            file += "1/5/2026" + QByteArray(1, separator) + description + separator + "1" + separator +
                    "6100" + separator + "12.50" + separator + separator + separator + "Bank" + separator +
                    "Rent\r\n";
        const QString path = writeFile(dir, QStringLiteral("bank.txt"), file);
        QString said;
        readNotice(&said);
        QVERIFY(importJournalFile(*w, path, csv ? ImportFormat::Csv : ImportFormat::Text));
        QCOMPARE(said, notice);
        QCOMPARE(pendingModalActions(), 0);
        QStringList shown;
        for (int r = 0; r < w->Cash->rowCount(); ++r)
            shown.append(w->Cash->cell(r, JnlBox::Description));
        // Comparing the whole list also checks that no line was dropped, doubled or moved.
        QCOMPARE(shown, imported);
    }

    // The notice of the lines read as Windows-1252 shows whole, at the default and the
    // largest text size, under a long file name.
    void windows1252NoticeShowsWhole_data() { textSizes(); }
    void windows1252NoticeShowsWhole() {
        QFETCH(int, points);
        ScreenTextSize size(points);
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        const QString name = QStringLiteral("First Prairie Savings and Loan — checking account 000123456789, "
                                            "statement export January to December 2026.txt");
        // The 300 plain lines put the two foreign ones at 301 and 302, so the notice must show a
        // line number of three digits next to the long file name.
        QByteArray file = bankLines(300);
        file += "1/5/2026\tCaf\xE9 \x93Le Bon\x94\t1\t6100\t12.50\t\t\tBank\tRent\n";
        file += "1/6/2026\tD\xE9p\xF4t\t2\t6100\t12.50\t\t\tBank\tRent\n";
        const QString path = writeFile(dir, name, file);
        // Starts with an entry of its own, so that the final comparison with an empty list fails
        // if the notice never comes up and the handler does not run.
        QStringList cut{QStringLiteral("no notice")};
        QString heading;
        whenModal([&](QWidget* notice) {
            keepPicture(notice, QStringLiteral("import-windows-1252-%1").arg(points));
            cut = cutTexts(notice);
            heading = labelText(notice, QStringLiteral("StaticText1"));
            click(notice, QStringLiteral("OKButton"));
        });
        QVERIFY(importTXT(*w, path));
        QCOMPARE(heading,
                 QStringLiteral("2 lines of the file \"%1\" were read as Windows-1252 text, the first "
                                "of them line 301.")
                     .arg(name));
        QCOMPARE(cut, QStringList());
    }

    // A line with a field larger than a cell of a book may hold is refused, named by its
    // line, before anything is imported: the save would refuse the book it made, and the
    // opening the file. A field at the bound comes in, and the book saves and opens again.
    void aFieldOverACellIsRefusedAtItsLine_data() {
        QTest::addColumn<bool>("csv");
        QTest::addColumn<int>("field"); // from 1
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("refusal");
        // The limit is counted in bytes: one more than 1,048,576 is refused, and the notice gives
        // the exact figure of 1,048,577.
        const QByteArray over(LargestCellBytes + 1, 'x');
        // Accented letters take two bytes each: fewer letters than the bound, more bytes.
        QByteArray accented;
        // 524,289 letters of two bytes each make 1,048,578 bytes. A check that counted letters
        // would let this field through.
        for (int i = 0; i < LargestCellBytes / 2 + 1; ++i)
            accented += "\xC3\xA9";
        // Filled in two steps. The first arg() replaces %1, the lowest number left, and leaves %2
        // for the next call.
        const QString refusal = QStringLiteral(
            "Nothing was imported from \"long.txt\".|Line 2: field %1 holds %2 of text, more than "
            "the 1 MB a cell of a book may hold.");
        QTest::newRow("a description a byte over, TEXT")
            << false << 2 << over << refusal.arg(2).arg(QStringLiteral("1,048,577 bytes"));
        QTest::newRow("a description a byte over, CSV")
            << true << 2 << over << refusal.arg(2).arg(QStringLiteral("1,048,577 bytes"));
        QTest::newRow("a memo of accented letters over, TEXT")
            << false << 11 << accented << refusal.arg(11).arg(QStringLiteral("1,048,578 bytes"));
        QTest::newRow("a memo of accented letters over, CSV")
            << true << 11 << accented << refusal.arg(11).arg(QStringLiteral("1,048,578 bytes"));
        // An empty refusal marks the rows that must be imported, here with a field of exactly the
        // limit.
        QTest::newRow("a reference at the bound")
            << false << 3 << QByteArray(LargestCellBytes, '7') << QString();
        // The limit is even, so cutting the text there leaves whole two-byte letters and no broken
        // one at the end.
        QTest::newRow("a memo of accented letters at the bound")
            << true << 11 << accented.left(LargestCellBytes) << QString();
    }
    void aFieldOverACellIsRefusedAtItsLine() {
        QFETCH(bool, csv);
        QFETCH(int, field);
        QFETCH(QByteArray, text);
        QFETCH(QString, refusal);
        TempAppData data;
        LedgerWindow* w = LedgerWindow::instance();
        QList<QByteArray> fields{"1/5/2026", "Rent", "1", "6100", "12.50", "", "", "Bank", "Rent", "", ""};
        const QList<QByteArray> plain = fields;
        // The table counts fields from 1 and the list from 0. The copy taken just before stays
        // unchanged for the lines around it.
        fields[field - 1] = text;
        const char separator = csv ? ',' : '\t';
        const QByteArray file =
            plain.join(separator) + "\n" + fields.join(separator) + "\n" + plain.join(separator) + "\n";
        const QString path = data.path(QStringLiteral("long.txt"));
        {
            // The inner block closes the file before the import reads it. The number of bytes
            // written is checked, because a shortened field would pass below the limit unnoticed.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(file), file.size());
        }
        if (!refusal.isEmpty()) {
            QString said;
            readNotice(&said);
            QVERIFY(!importJournalFile(*w, path, csv ? ImportFormat::Csv : ImportFormat::Text));
            QCOMPARE(said, refusal);
            QCOMPARE(counts(w), (QList<int>{0, 0, 0, 0, 0, 0}));
            QVERIFY(!w->Changed);
            return;
        }
        QVERIFY(importJournalFile(*w, path, csv ? ImportFormat::Csv : ImportFormat::Text));
        QCOMPARE(pendingModalActions(), 0);
        QCOMPARE(counts(w), (QList<int>{3, 0, 0, 0, 0, 0}));
        const QString kept = QString::fromUtf8(text);
        // Covers only the fields the table uses: 2 is the description, 3 the reference, and
        // anything else, here 11, the memo.
        const int column = field == 2 ? JnlBox::Description : field == 3 ? JnlBox::Ref : JnlBox::Memo;
        QCOMPARE(w->Cash->cell(1, column), kept);
        const QString book = data.path(QStringLiteral("long.ldg"));
        saveBookAs(w, book);
        QVERIFY(!w->Changed);
        // Opening the saved book checks that a cell at the limit passes the save and the load, so
        // the import and the book file agree on the same bound.
        LedgerWindow* again = openBookFile(book);
        QCOMPARE(again->Cash->rowCount(), 3);
        QCOMPARE(again->Cash->cell(1, column), kept);
    }

    void aNulByteRefusesTheFileAtItsLine_data() {
        QTest::addColumn<bool>("csv");
        QTest::newRow("TEXT") << false;
        QTest::newRow("CSV") << true;
    }
    void aNulByteRefusesTheFileAtItsLine() {
        QFETCH(bool, csv);
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        QByteArray good = "1/5/2026\tRent\t1\t6100\t12.50\t\t\tBank\tRent\n";
        if (csv) good.replace('\t', ',');
        QByteArray bad = good;
        // The length 7 must be given, because a QByteArray made from a plain literal ends at the
        // first NUL. Of the two replacements only the one with the current separator finds
        // anything.
        bad.replace("Rent\t1", QByteArray("Re\0nt\t1", 7)).replace("Rent,1", QByteArray("Re\0nt,1", 7));
        const QString path = writeFile(dir, QStringLiteral("nul.txt"), good + good + bad + good);
        QString said;
        readNotice(&said);
        QVERIFY(!importJournalFile(*w, path, csv ? ImportFormat::Csv : ImportFormat::Text));
        QCOMPARE(said,
                 QStringLiteral("Nothing was imported from \"nul.txt\".|Line 3: it holds a NUL byte, which a "
                                "text file does not hold."));
        // The two lines before it are taken back.
        QCOMPARE(counts(w), (QList<int>{0, 0, 0, 0, 0, 0}));
        QVERIFY(!w->Changed);
        QCOMPARE(w->descriptionArray, QStringList());
        // The two lines before the bad one had named account 6100, so an empty chart shows that
        // accounts are taken back along with rows and names.
        QCOMPARE(w->book().chart->rowCount(), 0);
    }

    // A long file is read ahead while its first lines are added: a bad line far into it,
    // after many lines were added, still refuses the whole file and takes every row, name
    // and account back; a CSV record that runs over the lines where the reading hands its
    // lines on comes in whole.
    void aLongFileIsRefusedOrTakenWhole_data() {
        QTest::addColumn<bool>("csv");
        QTest::addColumn<int>("badLine"); // 0: none
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("reason"); // %1 the bad line's number in the file
        const int lines = 3000;
        for (const bool csv : {false, true}) {
            const char* format = csv ? "CSV" : "TEXT";
            for (const int at : {1, 1024, 1025, 2049, lines})
                QTest::addRow("%s, a bad date at line %d", format, at)
                    << csv << at << QByteArray("2/30/2026\tBad day\t1\t6100\t5\t\t\tBank\tRent\n")
                    << QStringLiteral("Line %1: the date \"2/30/2026\" is not a date.");
            // The 36 counts all bytes including the NUL and the line end. It must be changed
            // together with the text, or the line is cut short or runs past the literal.
            QTest::addRow("%s, a NUL byte at line 2049", format)
                << csv << 2049 << QByteArray("1/5/2026\tRe\0nt\t1\t6100\t5\t\t\tBank\tRent\n", 36)
                << QStringLiteral("Line %1: it holds a NUL byte, which a text file does not hold.");
            QTest::addRow("%s, no bad line", format) << csv << 0 << QByteArray() << QString();
        }
    }
    void aLongFileIsRefusedOrTakenWhole() {
        QFETCH(bool, csv);
        QFETCH(int, badLine);
        QFETCH(QByteArray, bad);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        w->descriptionArray = {QStringLiteral("Kept\t101")};
        const int chartRows = w->book().chart->rowCount();
        QList<QByteArray> lines = bankLines(3000).split('\n');
        lines.removeLast(); // after the last line end
        // The line end is cut off because the join further down puts one after every line.
        if (badLine > 0) lines[badLine - 1] = bad.chopped(1);
        if (csv) {
            for (QByteArray& line : lines)
                line.replace('\t', ',');
            // The 1024th record runs over its line end into the next line.
            if (badLine != 1024 && badLine != 1025) lines[1023].replace("Payee 1023", "\"Payee\n1023\"");
        }
        const QString path = writeFile(dir, QStringLiteral("long.txt"), lines.join('\n') + '\n');
        QString said;
        if (badLine > 0) readNotice(&said);
        const bool imported = importJournalFile(*w, path, csv ? ImportFormat::Csv : ImportFormat::Text);
        QCOMPARE(imported, badLine == 0);
        if (badLine > 0) {
            // The lines after the record that runs over two are a line further down the file.
            const int fileLine = csv && badLine > 1025 ? badLine + 1 : badLine;
            QCOMPARE(said, QStringLiteral("Nothing was imported from \"long.txt\".|") + reason.arg(fileLine));
            QCOMPARE(counts(w), (QList<int>{0, 0, 0, 0, 0, 0}));
            QVERIFY(!w->Changed);
            QCOMPARE(w->descriptionArray, QStringList{QStringLiteral("Kept\t101")});
            QCOMPARE(w->book().chart->rowCount(), chartRows);
            return;
        }
        // Every line comes in, in the file's order.
        const int rows = 3000;
        QCOMPARE(counts(w), (QList<int>{rows, 0, 0, 0, 0, 0}));
        // One name was there before and each of the 3000 lines brings a new one, so the list ends
        // at 3001.
        QCOMPARE(w->descriptionArray.size(), rows + 1);
        QCOMPARE(w->book().chart->rowCount(), chartRows + rows);
        // Reference r belongs to line r of the generated text, so these rows show that the order
        // holds at the start, around row 1024, at 2048 and at the end.
        for (int r : {0, 1022, 1023, 1024, 2048, rows - 1})
            QCOMPARE(w->Cash->cell(r, JnlBox::Ref), QString::number(r));
        if (csv) QCOMPARE(w->Cash->cell(1023, JnlBox::Description), QStringLiteral("Payee\n1023"));
    }

    // Every bad line of a file counts in its refusal, whatever ends its lines: a byte-order
    // mark is no part of the text only at the start of the file, and on a later line it is
    // a character of that line, which no blank line holds and no date begins with.
    void everyBadLineOfAFileCounts_data() {
        // The first three lines are bad in all rows of the table, and the notice names just those.
        // Whether the fourth and fifth are bad shows only in the count at the end.
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QString>("more"); // the refusal's end, after the three lines it names
        const QByteArray mark = "\xEF\xBB\xBF";
        const QByteArray good = "1/5/2026\tRent\t1\t6100\t12.50\t\t\tBank\tRent";
        for (const bool csv : {false, true})
            for (const auto& [name, end] : {std::pair{"LF", "\n"}, std::pair{"CR LF", "\r\n"}, std::pair{"CR", "\r"}}) {
                const char* format = csv ? "CSV" : "TEXT";
                QTest::addRow("%s, %s, no mark", format, name)
                    << csv << QByteArray(end) << QList<QByteArray>{"x", "x", "x", "x", "x"}
                    << QStringLiteral(" (and 2 more).");
                QTest::addRow("%s, %s, the file's mark", format, name)
                    << csv << QByteArray(end) << QList<QByteArray>{mark + "x", "x", "x", mark, good}
                    << QStringLiteral(" (and 1 more).");
                QTest::addRow("%s, %s, a mark alone on the fourth line", format, name)
                    << csv << QByteArray(end) << QList<QByteArray>{"x", "x", "x", mark, "x"}
                    << QStringLiteral(" (and 2 more).");
                // A mark followed by a blank looks empty on the screen but is not skipped as a
                // blank line, so it counts as the fourth bad line.
                QTest::addRow("%s, %s, a mark before blanks on the fourth line", format, name)
                    << csv << QByteArray(end) << QList<QByteArray>{"x", "x", "x", mark + " "}
                    << QStringLiteral(" (and 1 more).");
                QTest::addRow("%s, %s, a mark before a line's date", format, name)
                    << csv << QByteArray(end) << QList<QByteArray>{"x", "x", "x", mark + good, good}
                    << QStringLiteral(" (and 1 more).");
            }
    }
    void everyBadLineOfAFileCounts() {
        QFETCH(bool, csv);
        QFETCH(QByteArray, end);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QString, more);
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        QByteArray file;
        // Taken by value, because replace() changes the line in place and the list from the table
        // should stay as it is.
        for (QByteArray line : lines)
            file += (csv ? line.replace('\t', ',') : line) + end;
        const QString path = writeFile(dir, QStringLiteral("bad.txt"), file);
        QString said;
        readNotice(&said);
        QVERIFY(!importJournalFile(*w, path, csv ? ImportFormat::Csv : ImportFormat::Text));
        QCOMPARE(said, QStringLiteral("Nothing was imported from \"bad.txt\".|Line 1: it has 1 fields, not 8 to "
                                      "12; line 2: it has 1 fields, not 8 to 12; line 3: it has 1 fields, not "
                                      "8 to 12") +
                           more);
        QCOMPARE(counts(w), (QList<int>{0, 0, 0, 0, 0, 0}));
    }

    // A file is judged by its size first and by its content second. The two notices differ, so the
    // text tells which check came first.
    void aFileOverTheLimitIsRefusedBeforeItIsRead() {
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        // The limit is a setting of the whole program and not of one import. The guard puts it
        // back even when a check fails, since a failed QVERIFY or QCOMPARE returns from the
        // function at once.
        const auto restore = qScopeGuard([] { setImportFileLimit(DefaultImportFileLimit); });
        const QByteArray line = "1/5/2026\tRent\t1\t6100\t12.50\t\t\tBank\tRent\n"; // 39 bytes
        // Three lines of 39 bytes make 117, and the added NUL brings the file to 118, one byte
        // over.
        setImportFileLimit(3 * line.size());
        // A NUL on its last line would refuse it once read: the size refuses it first.
        const QString over =
            writeFile(dir, QStringLiteral("big.txt"), line + line + line + QByteArray(1, '\0'));
        QString said;
        readNotice(&said);
        QVERIFY(!importTXT(*w, over));
        QCOMPARE(said,
                 QStringLiteral("The file \"big.txt\" is too large to import.|It holds 118 bytes, more than "
                                "the 117 bytes an import may read."));
        QCOMPARE(counts(w), (QList<int>{0, 0, 0, 0, 0, 0}));
        QVERIFY(!w->Changed);
        // At the limit it is read.
        QVERIFY(importTXT(*w, writeFile(dir, QStringLiteral("fits.txt"), line + line + line)));
        QCOMPARE(counts(w), (QList<int>{3, 0, 0, 0, 0, 0}));
    }

    // ------------------------------------------------------------ the progress and Cancel

    // Ctrl+Q and a close request to the main window stop the import as Cancel does and
    // then quit as Ctrl+Q does: the question about unsaved work comes (answered Cancel
    // here, so the program stays on the book as it was), and without unsaved work the
    // program quits.
    void cancelTakesBackWhatTheImportAdded_data() {
        // `way` chooses the action taken during the import, `changed` whether the book had unsaved
        // work before it, and `quits` whether the program must have asked to quit afterwards.
        // Escape and the progress window's own close box only stop the import.
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("quits");
        QTest::newRow("Cancel, unsaved work") << "Cancel" << true << false;
        QTest::newRow("Cancel, nothing unsaved") << "Cancel" << false << false;
        QTest::newRow("Escape") << "Escape" << true << false;
        QTest::newRow("close box") << "close box" << true << false;
        QTest::newRow("close box, as the window system asks") << "close request" << true << false;
        QTest::newRow("Ctrl+Q, unsaved work") << "Ctrl+Q" << true << false;
        QTest::newRow("Ctrl+Q, nothing unsaved") << "Ctrl+Q" << false << true;
        QTest::newRow("the main window's close box, unsaved work") << "main close" << true << false;
        QTest::newRow("the main window's close box, nothing unsaved") << "main close" << false << true;
    }
    void cancelTakesBackWhatTheImportAdded() {
        QFETCH(QString, way);
        QFETCH(bool, changed);
        QFETCH(bool, quits);
        App* app = App::instance();
        // The App object is shared by all tests, so a quit asked for by an earlier row must be
        // cleared first.
        app->quitRequested = false;
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        w->Cash->addRow({"1/1/2026", "Opening", "1", "3000", "", "100.00", "Bank", "Capital"});
        w->General->addRow({"1/2/2026", "Adjust", "2", "6100", "5.00", "", "General", "Rent"});
        w->descriptionArray = {QStringLiteral("Opening\t3000")};
        Chart::instance()->AccountChart->addRow({"3000", "Capital"});
        // Set after the rows are added, so the flag has the value from the table when the import
        // begins. It must have the same value again after the cancel.
        w->setChanged(changed);
        // The state of both journals, the chart and the balance is copied here and not referred
        // to, since the import changes the originals before it takes its work back.
        const QList<int> before = counts(w);
        const QStringList cash = rowCells(w->Cash, 0);
        const QStringList general = rowCells(w->General, 0);
        const QVector<ListRow> chart = w->book().chart->rows();
        const QString balance = w->CashBalance->text();
        // 5120 lines are many enough for the import to be still running when the timer finds the
        // first new rows.
        const QString path = writeFile(dir, QStringLiteral("long.txt"), bankLines(5 * 1024));

        int rowsSeen = 0;
        QTimer watch;
        // The first argument after the window is the one row already in Cash, so the action waits
        // for a row that the import itself added.
        duringTheImport(watch, w, before.at(0), [&](ImportProgress* progress) {
            rowsSeen = w->Cash->rowCount();
            if (way == u"Cancel")
                click(progress, QStringLiteral("CancelButton"));
            else if (way == u"Escape")
                QTest::keyClick(progress, Qt::Key_Escape);
            else if (way == u"close box")
                pressCloseBox(progress);
            else if (way == u"close request")
                requestClose(progress);
            else if (way == u"Ctrl+Q")
                QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
            else
                requestClose(w);
        });
        // A stopped import says nothing; a quit asks about the unsaved work once the
        // book is whole again.
        const bool asks = (way == u"Ctrl+Q" || way == u"main close") && changed;
        QString said;
        QList<int> whenAsked;
        if (asks)
            whenModal([&](QWidget* d) {
                said = d->objectName();
                // Counted while the question is on the screen: the import's rows must be gone by
                // then, because an answer of saving would otherwise write a half-imported book.
                whenAsked = counts(w);
                click(d, QStringLiteral("Cancel"));
            });
        else
            readNotice(&said);
        QVERIFY(!importTXT(*w, path));
        // Gives a quit that was put off until the import returned its turn, so `said` and
        // `quitRequested` are final when they are checked.
        spin();
        QCOMPARE(said, asks ? QStringLiteral("SaveChanges") : QString());
        if (asks) QCOMPARE(whenAsked, before);
        // In the rows without a question the prepared handler is still waiting, since no window
        // came. It has to go, or it would answer a window of the second import below.
        clearModalActions();
        // It had added rows, names and accounts when it stopped.
        QVERIFY(rowsSeen > before.at(0));
        QVERIFY(!ImportProgress::isOpen());
        QCOMPARE(app->quitRequested, quits);
        // After a quit the state of the book is no longer looked at; for the other ways the window
        // must still be there and unchanged.
        if (quits) return;
        QCOMPARE(LedgerWindow::existing(), w);

        QCOMPARE(counts(w), before);
        QCOMPARE(rowCells(w->Cash, 0), cash);
        QCOMPARE(rowCells(w->General, 0), general);
        QCOMPARE(w->descriptionArray, QStringList{QStringLiteral("Opening\t3000")});
        QCOMPARE(w->book().chart->rowCount(), chart.size());
        // Compares the cells row by row, so an account that was replaced or moved is found even
        // when the number of rows is right.
        for (int r = 0; r < chart.size(); ++r)
            QCOMPARE(w->book().chart->row(r).cells, chart.at(r).cells);
        QCOMPARE(w->Changed, changed);
        QCOMPARE(w->CashBalance->text(), balance);

        // The same file imported to its end afterwards comes in whole.
        QVERIFY(importTXT(*w, path));
        QCOMPARE(w->Cash->rowCount(), before.at(0) + 5 * 1024);
        QCOMPARE(w->descriptionArray.size(), 1 + 5 * 1024);
    }

    // While the import runs, input to the other windows is dropped: nothing acts on a
    // half-imported book.
    void inputElsewhereIsDroppedWhileTheImportRuns() {
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        const QString path = writeFile(dir, QStringLiteral("long.txt"), bankLines(3 * 1024));
        // Starts as true, the wrong answer, so the test fails if the handler never runs.
        bool chartShown = true;
        QTimer watch;
        duringTheImport(watch, w, 0, [&](ImportProgress*) {
            // The keys go to the search box and the click to the button for the chart. Both must
            // have no effect, neither now nor later, which is why the search text is looked at
            // only after the import.
            QTest::keyClicks(w->SearchText, QStringLiteral("abc"));
            QTest::mouseClick(w->ChartBtn, Qt::LeftButton);
            // existing() may give null, and no chart window at all counts as not shown.
            chartShown = Chart::existing() && Chart::existing()->isVisible();
        });
        QVERIFY(importTXT(*w, path));
        QVERIFY(!chartShown);
        QCOMPARE(w->SearchText->text(), QString());
        QCOMPARE(w->Cash->rowCount(), 3 * 1024);
        QVERIFY(w->Changed);
    }

    // A close request to a window other than the main one is dropped too: it neither
    // closes that window nor stops the import, nor quits.
    void aCloseRequestToAnotherWindowIsDroppedWhileTheImportRuns() {
        QTemporaryDir dir;
        App* app = App::instance();
        app->quitRequested = false;
        LedgerWindow* w = LedgerWindow::instance();
        Chart* chart = Chart::instance();
        // The chart has to be open before the import, so that there is something the close request
        // could close.
        chart->show();
        const QString path = writeFile(dir, QStringLiteral("long.txt"), bankLines(3 * 1024));
        // False at first, so the check after the import needs the handler to have run and to have
        // seen the chart still open.
        bool chartShown = false;
        QTimer watch;
        duringTheImport(watch, w, 0, [&](ImportProgress*) {
            requestClose(chart);
            chartShown = chart->isVisible();
        });
        QVERIFY(importTXT(*w, path));
        // A quit that was only delayed would come now, before the flag is checked.
        spin();
        QVERIFY(chartShown);
        QVERIFY(!app->quitRequested);
        QCOMPARE(w->SearchText->text(), QString());
        QCOMPARE(w->Cash->rowCount(), 3 * 1024);
        QVERIFY(w->Changed);
    }

    // While a long import runs behind its progress window the main window still paints
    // (what the closed file chooser covered is drawn again); only its journal lists wait
    // for the end.
    void theMainWindowPaintsDuringTheImport() {
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        w->show();
        // A window that is not yet exposed is not painted, and the count of paints would then say
        // nothing about the import.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QString path = writeFile(dir, QStringLiteral("Bank.txt"), bankLines(3 * 1024));
        // The -1 differs from both expected counts, 1 and 0, so a handler that did not run is not
        // mistaken for a window that did not paint.
        int windowPaints = -1;
        int listPaints = -1;
        QTimer watch;
        duringTheImport(watch, w, 0, [&](ImportProgress*) {
            struct Paints : QObject {
                int count = 0;
                // Only counts the paint events and returns false, so the widget still gets them
                // and draws as usual.
                bool eventFilter(QObject*, QEvent* e) override {
                    if (e->type() == QEvent::Paint) ++count;
                    return false;
                }
            } window, list;
            w->installEventFilter(&window);
            w->Cash->viewport()->installEventFilter(&list);
            // repaint() paints at once and not on a later turn, so the counts are complete on the
            // following lines. On the list it has no effect while its updates are switched off.
            w->repaint();
            w->Cash->viewport()->repaint();
            windowPaints = window.count;
            listPaints = list.count;
            w->removeEventFilter(&window);
            w->Cash->viewport()->removeEventFilter(&list);
        });
        QVERIFY(importTXT(*w, path));
        QCOMPARE(windowPaints, 1);
        QCOMPARE(listPaints, 0);
        // The import switches the list's updates off while it runs, so they have to be on again at
        // the end or the journal would stay blank.
        QVERIFY(w->updatesEnabled() && w->Cash->updatesEnabled());
    }

    // The progress names the file and counts its lines; its texts show whole at the
    // default and the largest screen text, a long file name included.
    void importProgressShowsWhole_data() { textSizes(); }
    // The long file name and a count of six figures are the widest texts to fit. The count is set
    // by the test itself, since a file of that many lines would take long to import.
    void importProgressShowsWhole() {
        QFETCH(int, points);
        ScreenTextSize size(points);
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        const QString name = QStringLiteral("First Prairie Savings and Loan — checking account 000123456789, "
                                            "statement export January to December 2026.txt");
        const QString path = writeFile(dir, name, bankLines(3 * 1024));
        QStringList cut;
        QString heading;
        QString lines;
        int bar = -1;
        QTimer watch;
        QString counted;
        duringTheImport(watch, w, 0, [&](ImportProgress* progress) {
            // Read before report() overwrites it: this is the import's own count, whose value
            // depends on how far it has come.
            counted = progress->StaticText2->text();
            // The window as the next repaint shows it, at a count of six figures.
            progress->report(name, 227328, 1, 2);
            // On failure this returns from the handler only and the import goes on. `bar` then
            // stays at -1 and the check after the import fails as well.
            QVERIFY(QTest::qWaitForWindowExposed(progress));
            keepPicture(progress, QStringLiteral("import-progress-%1").arg(points));
            cut = cutTexts(progress);
            heading = progress->StaticText1->text();
            lines = progress->StaticText2->text();
            bar = progress->ProgressBar1->value();
        });
        QVERIFY(importTXT(*w, path));
        QCOMPARE(heading, QStringLiteral("Importing \"%1\".").arg(name));
        // The count is grouped as every figure the program shows.
        QCOMPARE(lines, QStringLiteral("227,328 lines read."));
        // Checks the form and not the number. "1,024 lines read." passes, while "1024 lines read."
        // lacks the comma and fails.
        QVERIFY2(
            QRegularExpression(QStringLiteral("^(1 line|0 lines|[1-9]\\d{0,2}(,\\d{3})* lines) read\\.$"))
                .match(counted)
                .hasMatch(),
            qPrintable(counted));
        // One part of two is half, which the bar shows as 500.
        QCOMPARE(bar, 500);
        QCOMPARE(cut, QStringList());
    }

    // ------------------------------------------------------------ the menu command

    void importCommandAsksFormatThenFile() {
        // Goes through the command four times: cancelled, closed by its close box, accepted
        // without a file, and accepted with one. fileImport returns true in all of them, so its
        // result does not tell whether anything was imported.
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        FileChooserStub chooser;
        const QString csv =
            writeFile(dir, QStringLiteral("a.csv"), "1/5/2026,\"Smith, Jones\",1,6100,5,,,Bank,Rent");

        // Cancel: nothing read. The next command starts with TEXT again.
        int shownIndex = -1;
        whenModal([&](QWidget* d) {
            shownIndex = static_cast<ImportPrefs*>(d)->selectedIndex();
            QCOMPARE(d->windowTitle(), QStringLiteral("Import Settings"));
            // CSV is chosen and then cancelled on purpose; the next time the dialog is looked at,
            // it must be back at its first choice.
            childAs<QRadioButton>(d, QStringLiteral("CSV"))->setChecked(true);
            click(d, QStringLiteral("AbortButton"));
        });
        QVERIFY(fileImport(*w));
        QCOMPARE(shownIndex, 0);
        // The chooser stub records each time it is asked, so an empty list shows that the command
        // stopped before asking for a file.
        QCOMPARE(chooser.filtersSeen.size(), 0);

        closeNextByCloseBox();
        QVERIFY(fileImport(*w));
        QCOMPARE(chooser.filtersSeen.size(), 0);

        // Import, but no file chosen.
        whenModal([&](QWidget* d) {
            shownIndex = static_cast<ImportPrefs*>(d)->selectedIndex();
            click(d, QStringLiteral("ImportButton"));
        });
        // An empty path stands for a chooser that was closed without choosing.
        chooser.queue(QString());
        QVERIFY(fileImport(*w));
        QCOMPARE(shownIndex, 0);
        QCOMPARE(chooser.filtersSeen, QStringList{"special/any"});
        QCOMPARE(counts(w), (QList<int>{0, 0, 0, 0, 0, 0}));
        QVERIFY(!w->Changed);

        // CSV, a file: imported; a book without a company file keeps its statistics, so
        // there is nothing to tell.
        whenModal([](QWidget* d) {
            childAs<QRadioButton>(d, QStringLiteral("CSV"))->setChecked(true);
            click(d, QStringLiteral("ImportButton"));
        });
        chooser.queue(csv);
        QVERIFY(fileImport(*w));
        QCOMPARE(w->Cash->cell(0, JnlBox::Description), QStringLiteral("Smith, Jones"));
        QVERIFY(w->Changed);
        QCOMPARE(pendingModalActions(), 0);
    }

    // The statistics as records "product|price|cost|sold|pur|inc|inv", "-" for empty.
    static QStringList productRecords(const LedgerWindow& w) {
        // Not run as a test although it stands among the slots, because it takes an argument and
        // returns a value. The dash makes empty fields visible in the joined text.
        QStringList found;
        for (const ProductRow& r : w.book().products.rows()) {
            QStringList cells{r.description, r.price, r.cost, r.sold, r.pchs, r.incAcct, r.purchAcct};
            for (QString& c : cells)
                if (c.isEmpty()) c = QStringLiteral("-");
            found << cells.join(u'|');
        }
        return found;
    }

    // The two widget lines add up to a quantity of 2 + 0.5 = 2.5, and the income account stays
    // 4000, from the first of them, although the second names 4010. The purchase fills cost,
    // quantity and account on the purchase side only. "No item" does not end in a quantity and a
    // price and leaves no record. Bolt is listed first although its line comes later.
    void importCountsItemRowsInTheProductStatistics() {
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        FileChooserStub chooser;
        chooser.queue(writeFile(dir, QStringLiteral("p.txt"),
                                "1/7/2026\tO'Brien \"Widget\"-2-5.00\t1\t4000\t\t10\t\tSales\tSales\t\t\n"
                                "1/7/2026\tO'Brien \"Widget\"-0.5-5.00\t2\t4010\t\t2.5\t\tSales\tSales\t\t\n"
                                "1/8/2026\tBolt-10-0.25\t7\t5100\t2.5\t\t\tPurchases\tPurchases\t\t\n"
                                "1/8/2026\tNo item\t7\t4000\t\t3\t\tSales\tSales\t\t\n"));
        answerNext(QStringLiteral("ImportButton"));
        QVERIFY(fileImport(*w));
        QCOMPARE(pendingModalActions(), 0);
        // A book without a file keeps its statistics in memory.
        QCOMPARE(productRecords(*w),
                 (QStringList{"Bolt|-|0.25|-|10.0|-|5100", "O'Brien \"Widget\"|5.00|-|2.5|-|4000|-"}));
    }

    // A description is split from its end: the last part is the price, the one before it the
    // quantity, and all the rest is the name, hyphens included. "T-shirt-2-5.00" gives T-shirt, 2
    // and 5.00. If either of the last two parts is not a number, the row is no item.
    void priceListReadsItemNamesFromTheRight_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("hyphen in the name")
            << QStringList{"1/7/2026\tT-shirt-2-5.00\t1\t4000\t\t10\t\tSales\tSales\t\t"}
            << QStringList{"T-shirt|5.00|-|2.0|-|4000|-"};
        // The quantities 1 and 3 of the same item are added to 4.0 in one record.
        QTest::newRow("several hyphens, counted twice")
            << QStringList{"1/8/2026\tLeft-Right-Centre-1-2.50\t7\t5100\t2.5\t\t\tPurchases\tPurchases\t\t",
                           "1/9/2026\tLeft-Right-Centre-3-2.50\t8\t5100\t7.5\t\t\tPurchases\tPurchases\t\t"}
            << QStringList{"Left-Right-Centre|-|2.50|-|4.0|-|5100"};
        QTest::newRow("no quantity and price at the end is no item")
            << QStringList{"1/7/2026\tT-shirt-x-5.00\t1\t4000\t\t10\t\tSales\tSales\t\t",
                           "1/7/2026\tA-2-B\t1\t4000\t\t10\t\tSales\tSales\t\t"}
            << QStringList{};
    }
    void priceListReadsItemNamesFromTheRight() {
        // The import's counting and the statistics made afresh from the journals read
        // item names alike.
        QFETCH(QStringList, lines);
        QFETCH(QStringList, records);
        QTemporaryDir dir;
        LedgerWindow* w = LedgerWindow::instance();
        QVERIFY(importTXT(*w, writeFile(dir, QStringLiteral("items.txt"), lines.join(u'\n').toUtf8())));
        QCOMPARE(productRecords(*w), records);
        // Makes the statistics again from the journal rows. The result must equal what the import
        // counted while adding them, or the figures would change without any change to the book.
        w->updatePriceList();
        QCOMPARE(productRecords(*w), records);
    }

    // The dialog's captions show whole at the default and the largest screen text.
    void importSettingsShowWhole_data() { textSizes(); }
    void importSettingsShowWhole() {
        QFETCH(int, points);
        ScreenTextSize size(points);
        QStringList cut;
        whenModal([&cut, points](QWidget* d) {
            QVERIFY(QTest::qWaitForWindowExposed(d));
            // A picture is saved only when the variable names a folder, so an ordinary run writes
            // nothing.
            if (const QString folder = qEnvironmentVariable("KESTOL_PICTURES"); !folder.isEmpty())
                d->grab().save(QDir(folder).filePath(QStringLiteral("import-settings-%1.png").arg(points)));
            cut = cutTexts(d);
            click(d, QStringLiteral("AbortButton"));
        });
        // Opens the dialog directly and not through the menu command, so no file chooser comes
        // into play. The handler set up above dismisses it, and ShowModal() returns only after
        // that.
        ImportPrefs* prefs = ImportPrefs::instance();
        prefs->ShowModal();
        prefs->close();
        QCOMPARE(cut, QStringList());
    }
};

// The include that follows brings in the code Qt's meta-object compiler makes for this class. It
// is needed here because a class with Q_OBJECT is defined in a source file and not in a header;
// without it the program does not link.
KESTOL_TEST(ImportTest)
#include "ImportTest.moc"
