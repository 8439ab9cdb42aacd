// Opening a book: the company file named by the open request is read, table by table,
// into the main window's lists and properties.

#include "accounts/Chart.h"
#include "app/App.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/WindowSettings.h"
#include "payroll/Personnel.h"
#include "storage/BookFile.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

using namespace bookfile;

namespace {

// Books with more counted rows than this get the progress window; one with exactly 15000 opens
// without it.
constexpr int ProgressThreshold = 15000;

// Everything the loading reads, gathered before any of it reaches the window, so that a
// book that cannot be read whole is never shown in part.
struct StagedBook {
    // Keyed by the names from schema::journalTables(), which applyBook uses again to find each
    // list. A journal table the file lacks still gets an entry here, an empty one.
    QHash<QString, QVector<ListRow>> journals;
    QVector<ListRow> payroll;
    QString entityData;
    QString logoFile;
    QVector<ListRow> chart;
    QString payPrefs;
    // Sized to Personnel::TaxSlots by loadCompany, with empty strings in the slots the file has no
    // row for.
    QStringList taxes;
    QVector<ListRow> employees;
    QString payExpAccts, payAccruals, invoiceAccts, purchaseAccts;
    QStringList salesTaxRates;
    // True when the file has the WindowSettings table, even one without a row. The settings text
    // is then empty and restoreLayout leaves the sizes and positions alone.
    bool hasWindowSettings = false;
    QString windowSettings;
    // This list and the four after it begin with one empty entry, so real entries start at index 1
    // and the number of them is size() - 1.
    QStringList jobList{QString()};
    QStringList queryArray{QString()};
    QStringList unpaidbills{QString()};
    QStringList checkList{QString()};
    QStringList paycheckList{QString()};
    QString checkLayout, paycheckLayout;
};

// Reads the book's tables into a StagedBook. Its steps return false on failure with the reason in
// m_error, and treat a table the file does not have as a success with nothing read. Of the window
// it changes just lineNumber and, when there is one, the progress bar.
class Loader {
  public:
    // With a null `progress`, rows are not counted and lineNumber stays as it was.
    Loader(Database& db, LedgerWindow& w, OpenProgress* progress) : m_db(db), m_w(w), m_progress(progress) {}

    // Stops at the first step that fails, which leaves `b` partly filled; the caller must then
    // discard it.
    bool load(StagedBook& b) {
        // has() answers from m_tables, so the names must be in before the first select; with the
        // set empty every table would count as missing and the book would load as empty without an
        // error.
        if (!tableNames(m_db, &m_tables)) return failed();
        for (const QString& name : schema::journalTables())
            if (!loadJournal(name, b.journals[name])) return false;
        if (!loadCompany(b) || !loadPayroll(b) || !loadSettings(b)) return false;
        // The regular updates come every 1024 rows, so the last rows need a forced one: with
        // lineNumber at 15500 the bar was last set at 15360.
        advanceBar(true);
        return true;
    }

    // Adds up the row counts of schema::countedTables(). On failure it sets `ok` to false and
    // returns 0 without filling m_error, so the caller takes the reason from the database itself.
    qint64 countRows(bool* ok) {
        if (!tableNames(m_db, &m_tables)) {
            *ok = false;
            return 0;
        }
        qint64 total = 0;
        for (const QString& name : schema::countedTables()) {
            // An older layout may lack the table; preparing a count for it would fail the whole
            // opening.
            if (!has(name)) continue;
            Statement s = m_db.prepare(schema::table(name).countStatement());
            if (!s.isValid() || !s.next()) {
                *ok = false;
                return 0;
            }
            total += s.integer(0);
        }
        *ok = true;
        return total;
    }

    QString error() const { return m_error; }

  private:
    // The names in the set are in lower case, so the schema's spelling is lowered before the
    // lookup.
    bool has(const QString& table) const { return m_tables.contains(table.toLower()); }

    // Copies the database's message at once, before another statement can replace it. It returns
    // false in every case, so that a step can end with `return failed()`.
    bool failed() {
        m_error = m_db.lastError();
        if (m_error.isEmpty()) m_error = QStringLiteral("unknown error");
        return false;
    }

    // Runs the plain select of a table. A table the file does not have (an older layout)
    // gives no result and its step is skipped; any other failure is an error.
    enum class Select { Rows, Missing, Failed };
    // `out` is assigned only when the table exists. After Missing it is still the default
    // statement and must not be stepped.
    Select select(const QString& table, Statement* out) {
        if (!has(table)) return Select::Missing;
        *out = m_db.prepare(schema::table(table).selectAllStatement());
        if (out->isValid()) return Select::Rows;
        failed();
        return Select::Failed;
    }

    // Steps a result; false after its last row, or when reading failed (then m_error).
    bool next(Statement& s) {
        if (s.next()) return true;
        if (s.failed()) failed();
        return false;
    }
    // next() gives false both at the end of the rows and on a failed step, so every loop over it
    // has to ask here which of the two it was.
    bool ended(const Statement& s) { return !s.failed(); }

    void advanceBar(bool force = false) {
        if (!m_progress) return;
        // The low ten bits are zero at each multiple of 1024, which keeps the bar from being set
        // for every row.
        if (force || (m_w.lineNumber & 1023) == 0) {
            // QProgressBar ignores a value outside its range, so a row count beyond the maximum is
            // held at the maximum.
            m_progress->ProgressBar1->setValue(
                int(std::min<qint64>(m_w.lineNumber, m_progress->ProgressBar1->maximum())));
            // Only schedules a repaint; the bar is drawn once events are processed.
            m_progress->ProgressBar1->update();
        }
    }

    // Called for the rows of the journals and of Payroll. The other tables are read without moving
    // the bar.
    void countRow() {
        if (!m_progress) return;
        ++m_w.lineNumber;
        advanceBar();
    }

    bool loadJournal(const QString& name, QVector<ListRow>& rows) {
        Statement s;
        const Select sel = select(name, &s);
        if (sel == Select::Missing) return true;
        if (sel == Select::Failed) return false;
        // The flag is true for the Sales table alone. The callback moves the bar and lets waiting
        // events run, so code outside this loader can run in the middle of a load.
        rows = readJournalRows(s, name == u"Sales", [this] {
            countRow();
            yieldToEvents();
        });
        // readJournalRows returns rows and no status, so the statement is asked afterwards whether
        // it broke off. Rows read before a failure stay in `rows`, and the false result makes the
        // caller drop them.
        if (s.failed()) failed();
        return ended(s);
    }

    // The first row's column 0 of a single-value table; empty without a row.
    bool firstValue(const QString& table, QString* value, bool* present = nullptr) {
        Statement s;
        const Select sel = select(table, &s);
        // Set before any return, so an existing table without rows counts as present.
        if (present) *present = sel == Select::Rows;
        // `value` is left untouched here and keeps what the caller had in it.
        if (sel == Select::Missing) return true;
        if (sel == Select::Failed) return false;
        *value = next(s) ? textAt(s, 0) : QString();
        return ended(s);
    }

    // Column 0 of every row, appended to `list`.
    bool allValues(const QString& table, QStringList& list, bool* present = nullptr) {
        Statement s;
        const Select sel = select(table, &s);
        if (present) *present = sel == Select::Rows;
        if (sel == Select::Missing) return true;
        if (sel == Select::Failed) return false;
        while (next(s)) {
            // Appends without clearing: a placeholder at index 0 stays in place, and a list used
            // for a second table must be emptied first.
            list.append(textAt(s, 0));
            yieldToEvents();
        }
        return ended(s);
    }

    bool loadCompany(StagedBook& b) {
        if (!firstValue(QStringLiteral("Entity"), &b.entityData)) return false;
        if (!firstValue(QStringLiteral("EntityLogo"), &b.logoFile)) return false;
        {
            Statement s;
            const Select sel = select(QStringLiteral("AccountChart"), &s);
            if (sel == Select::Failed) return false;
            if (sel == Select::Rows) {
                while (next(s)) {
                    ListRow row;
                    // Column 2 is a flag and goes into `checked`. Its cell is left empty so that
                    // the number from column 3 keeps cell index 3.
                    row.cells = {textAt(s, 0), textAt(s, 1), QString(), numberTextAt(s, 3)};
                    row.checked = boolAt(s, 2);
                    b.chart.append(std::move(row));
                    yieldToEvents();
                }
                if (!ended(s)) return false;
            }
        }
        if (!firstValue(QStringLiteral("PayrollPrefs"), &b.payPrefs)) return false;
        {
            QStringList rows;
            if (!allValues(QStringLiteral("PayrollTaxes"), rows)) return false;
            // The list gets its full length first, so slots can be filled by index; rows beyond
            // TaxSlots are ignored.
            b.taxes = QStringList(Personnel::TaxSlots, QString());
            for (int i = 0; i < rows.size() && i < Personnel::TaxSlots; ++i) {
                QString text = rows.at(i);
                // Bracket rows of the older layout have six fields; the current one has
                // eight, the last two repeating the sixth.
                if (countFields(text) == 6) text += u'\t' + field(text, 6) + u'\t' + field(text, 6);
                b.taxes[i] = text;
            }
        }
        Statement s;
        const Select sel = select(QStringLiteral("Employees"), &s);
        if (sel == Select::Failed) return false;
        if (sel == Select::Rows) {
            const int n = s.columnCount();
            while (next(s)) {
                ListRow row;
                // Every row gets the full number of cells. Columns the file's table does not have
                // leave theirs empty, and extra columns are not read.
                row.cells.resize(Personnel::EmployeeCells);
                for (int k = 0; k < Personnel::EmployeeCells && k < n; ++k)
                    row.cells[k] = textAt(s, k);
                b.employees.append(std::move(row));
                yieldToEvents();
            }
            if (!ended(s)) return false;
        }
        return true;
    }

    bool loadPayroll(StagedBook& b) {
        Statement s;
        const Select sel = select(QStringLiteral("Payroll"), &s);
        if (sel == Select::Missing) return true;
        if (sel == Select::Failed) return false;
        const int n = s.columnCount();
        // The columns kept as text. Columns 0 and 12 are dates, and every other one of the 26 is
        // read as an amount, so a column added to the layout as text must be listed here.
        static const QList<int> texts{1, 2, 3, 20, 22, 25};
        while (next(s)) {
            countRow();
            ListRow row;
            // The row has 26 cells whatever the table's width, so cell indexes hold for a file
            // with fewer columns too.
            row.cells.resize(26);
            for (int k = 0; k < 26 && k < n; ++k) {
                if (k == 0 || k == 12)
                    row.cells[k] = dateCellAt(s, k);
                else if (texts.contains(k))
                    row.cells[k] = textAt(s, k);
                else
                    row.cells[k] = journalAmount(amountAt(s, k));
            }
            b.payroll.append(std::move(row));
            yieldToEvents();
        }
        return ended(s);
    }

    bool loadSettings(StagedBook& b) {
        // Payroll account settings: row 1 the expense accounts, row 2 the accruals.
        QStringList rows;
        if (!allValues(QStringLiteral("PayrollAccounts"), rows)) return false;
        // value() gives an empty string when the row is not there, where at() would be out of
        // range.
        b.payExpAccts = rows.value(0);
        b.payAccruals = rows.value(1);

        bool present = false;
        if (!firstValue(QStringLiteral("InvoiceAccounts"), &b.invoiceAccts, &present)) return false;
        if (present) {
            // A file of the older layout keeps its one tax rate in the sales settings.
            const QString name = textEq(field(b.invoiceAccts, 8), u"VATon") ? QStringLiteral("VAT Tax-")
                                                                            : QStringLiteral("Sales Tax-");
            // With "VATon" in field 8 and 20 in field 7 the entry is "VAT Tax-20"; with anything
            // else in field 8 it is "Sales Tax-20".
            b.salesTaxRates.append(name + field(b.invoiceAccts, 7));
        }
        if (!firstValue(QStringLiteral("PurchaseAccounts"), &b.purchaseAccts)) return false;
        QStringList taxes;
        if (!allValues(QStringLiteral("SalesTaxes"), taxes, &present)) return false;
        // The SalesTaxes table replaces the single rate taken from the invoice settings rather
        // than adding to it, so this must come after that step. A table without rows leaves no
        // rates.
        if (present) b.salesTaxRates = taxes;
        if (!firstValue(QStringLiteral("WindowSettings"), &b.windowSettings, &b.hasWindowSettings))
            return false;
        if (!allValues(QStringLiteral("JobList"), b.jobList)) return false;

        Statement s;
        const Select sel = select(QStringLiteral("Queries"), &s);
        if (sel == Select::Failed) return false;
        if (sel == Select::Rows) {
            while (next(s)) {
                // The two columns become one entry with a tab between them, so field() 1 and 2
                // give them back.
                b.queryArray.append(textAt(s, 0) + u'\t' + textAt(s, 1));
                yieldToEvents();
            }
            if (!ended(s)) return false;
            // Leading entries without query text (the saved placeholder among them) go.
            while (b.queryArray.size() > 1 && field(b.queryArray.at(1), 1).isEmpty())
                b.queryArray.removeAt(1);
        }
        if (!allValues(QStringLiteral("Unpaids"), b.unpaidbills)) return false;
        // Stops at the first entry with text, so blank ones further on stay. The size test keeps
        // the placeholder at index 0 and keeps at(1) within the list.
        while (b.unpaidbills.size() > 1 && b.unpaidbills.at(1).isEmpty())
            b.unpaidbills.removeAt(1);

        QStringList queue;
        if (!allValues(QStringLiteral("ChecksToPrint"), queue)) return false;
        // The first row of the table is the print layout and the rest are the queue. Rows L, A, B
        // give the layout L and a checkList of the placeholder, A and B. takeFirst() needs a list
        // that is not empty.
        if (!queue.isEmpty()) b.checkLayout = queue.takeFirst();
        b.checkList += queue;
        // allValues appends, so without this the checks just read would end up among the
        // paychecks.
        queue.clear();
        if (!allValues(QStringLiteral("PayrollToPrint"), queue)) return false;
        if (!queue.isEmpty()) b.paycheckLayout = queue.takeFirst();
        b.paycheckList += queue;
        return true;
    }

    Database& m_db;
    LedgerWindow& m_w;
    OpenProgress* m_progress;
    QSet<QString> m_tables;
    QString m_error;
};

// Finds a child widget by its object name and type; null when there is none, which callers test
// before use.
template <class T = QWidget> T* control(LedgerWindow& w, const char* name) {
    return w.findChild<T*>(QString::fromLatin1(name));
}

// Field n of the window settings as a whole number; text that is no number gives 0.
int settingNumber(const QString& settings, int n) {
    return int(readNumber(field(settings, n)));
}

// Runs only after load() has succeeded, since nothing here can be refused or undone. The row lists
// are moved out of `b`, which must not be read for them afterwards.
void applyBook(LedgerWindow& w, StagedBook& b) {
    static const QStringList order = schema::journalTables();
    // Goes through every journal name, not just those found in the file, so a journal the book
    // lacks has its list emptied of the previous book's rows.
    for (const QString& name : order)
        w.journal(name)->model()->replaceAll(std::move(b.journals[name]));
    w.PayJnl->model()->replaceAll(std::move(b.payroll));
    w.entityData = b.entityData;
    w.LogoFile = b.logoFile;
    Chart::instance()->AccountChart->model()->replaceAll(std::move(b.chart));
    Personnel* store = Personnel::instance();
    store->PayPrefs = b.payPrefs;
    if (!b.taxes.isEmpty()) store->Taxes = b.taxes;
    store->Data->model()->replaceAll(std::move(b.employees));

    w.PayExpAccts = b.payExpAccts;
    w.PayAccruals = b.payAccruals;
    w.InvoiceAccts = b.invoiceAccts;
    w.PurchaseAccts = b.purchaseAccts;
    w.SalesTaxRates = b.salesTaxRates;
    w.windowSettings = b.hasWindowSettings ? b.windowSettings : w.changeWindowSettings();
    w.JobList = b.jobList;
    w.queryArray = b.queryArray;
    w.unpaidbills = b.unpaidbills;
    w.checkList = b.checkList;
    w.paycheckList = b.paycheckList;
    w.checkLayout = b.checkLayout;
    w.paycheckLayout = b.paycheckLayout;

    // Leaves out the placeholder: a list of three entries shows "2", and a list with the
    // placeholder alone gives "0", which hides the label and the dot.
    const QString bills = QString::number(w.unpaidbills.size() - 1);
    if (auto* label = control<QLabel>(w, "BillsToPay")) {
        label->setText(bills);
        label->setVisible(bills != u"0");
    }
    if (auto* dot = control(w, "PayDot")) dot->setVisible(bills != u"0");
    if (w.checkList.size() > 1) {
        if (auto* label = control<QLabel>(w, "ChecksToPrint")) {
            label->setText(QString::number(w.checkList.size() - 1));
            label->show();
        }
        if (auto* dot = control(w, "TheDot")) dot->show();
    }
}

// The saved layout and the working year.
void restoreLayout(LedgerWindow& w) {
    w.Changed = false;
    w.saveIndication();
    OpenProgress::closeIfOpen();
    // A reference, so the field added below goes into the window's own settings and not into a
    // copy.
    QString& ws = w.windowSettings;
    if (!ws.isEmpty()) {
        w.resize(settingNumber(ws, 1), settingNumber(ws, 2));
        QString widths = field(ws, 3);
        // Widths saved between quotes lose one character at each end.
        if (widths.startsWith(u'"')) widths = widths.chopped(1).mid(1);
        for (JnlBox* list : {w.Cash, w.Sales, w.General, w.Purchases, w.Retail, w.Folios})
            applyColumnWidthText(list, widths);
        w.setListboxTextSizes(settingNumber(ws, 4));
        // Settings text of four fields gets 400 as its fifth.
        if (field(ws, 5).isEmpty()) ws += QStringLiteral("\t400");
        QWidget* sideBar = control(w, "SideBar");
        // Comes before the lists are placed, because their left edge is taken from the side bar's
        // width.
        if (!field(ws, 6).isEmpty() && sideBar) sideBar->resize(settingNumber(ws, 6), sideBar->height());
        if (!field(ws, 7).isEmpty() && sideBar) {
            const int width = settingNumber(ws, 7);
            // With a side bar 200 wide and 900 in field 7, the lists start at x 200 and are 900
            // wide, BevelButton2 moves to 204 and EditBtn to 230. Vertical positions are kept.
            const int left = sideBar->width();
            for (QWidget* list : std::initializer_list<QWidget*>{w.Cash, w.Folios, w.General, w.PayJnl,
                                                                 w.Purchases, w.Retail, w.Sales})
                list->setGeometry(left, list->y(), width, list->height());
            w.JournalText->move(left, w.JournalText->y());
            if (QWidget* b = control(w, "BevelButton2")) b->move(left + 4, b->y());
            w.EditBtn->move(left + 30, w.EditBtn->y());
            QWidget* search = control(w, "SearchText");
            QWidget* arrows = control(w, "UpDownArrows1");
            // The search box is 300 wide and ends 20 to the left of the arrows: with the arrows at
            // x 700 it runs from 380 to 680.
            if (search && arrows)
                search->setGeometry(arrows->x() - 20 - 300, search->y(), 300, search->height());
        }
        // Each coordinate is moved on its own, so a missing one keeps the window's present
        // position on that axis.
        if (!field(ws, 8).isEmpty()) w.move(settingNumber(ws, 8), w.y());
        if (!field(ws, 9).isEmpty()) w.move(w.x(), settingNumber(ws, 9));
    }
    // The working year: the last row of the first journal, in this order, that has one
    // whose date reads.
    auto lastYear = [](const ListBox* list) {
        // 0 stands for "no year found", both for an empty list and for a last date that does not
        // parse.
        if (list->rowCount() == 0) return 0;
        const QDate d = parseDate(list->cell(list->lastIndex(), 0));
        return d.isValid() ? d.year() : 0;
    };
    // Cash decides first and the others are asked only while the year is still 0. With Cash empty
    // and the last Sales row dated in 2023, the year is 2023 and Purchases is not looked at.
    w.selectedYear = lastYear(w.Cash);
    for (ListBox* list :
         std::initializer_list<ListBox*>{w.Sales, w.Purchases, w.General, w.Retail, w.PayJnl, w.Folios}) {
        // Every list but Cash is hidden, to agree with openFile, which makes Cash the current
        // journal.
        list->hide();
        if (w.selectedYear == 0) w.selectedYear = lastYear(list);
    }
    w.show();
    // An empty list has no last row to scroll to.
    if (w.Cash->rowCount() > 0) w.Cash->scrollTo(w.Cash->model()->index(w.Cash->lastIndex(), 0));
}

// openFile chooses its file by these flags, so one left set would choose the same file again at
// the next opening.
void clearOpenRequest(App* app) {
    app->openFlag = false;
    app->dropFlag = false;
    app->defaultFlag = false;
    app->stopClosing = false;
    app->appHasOpened = true;
}

void setArrowsTip(LedgerWindow& w) {
    if (QWidget* arrows = control(w, "UpDownArrows1"))
        arrows->setToolTip(QString::number(listFontSize(w.Cash)));
}

} // namespace

// Takes the file from the pending request, passes it through checkSecurity, clears the previous
// book's details, then counts, stages and applies the new one. A request ends in one of four ways:
// no file named, security check refused, book refused and replaced by a new empty one, or book
// shown.
void LedgerWindow::openFile() {
    // The loading lets events run, so a second request can arrive while a book is half read; it is
    // turned away here. `busy` is released on every return.
    if (BusyScope::active()) return;
    BusyScope busy;
    App* app = App::instance();
    ledger = std::make_unique<Database>();
    hide();

    QString chosen;
    if (app->defaultFlag && !app->dropFlag) {
        const QString path = app->defaultData;
        if (path.isEmpty() || !QFileInfo::exists(QDir::fromNativeSeparators(path))) {
            FindMessage* m = FindMessage::instance();
            m->StaticText1->setText(QStringLiteral("The default file \"") + path.section(u':', -1) +
                                    QStringLiteral("\" cannot be opened."));
            m->StaticText2->setText(
                QStringLiteral("The file has either been deleted, or has been moved to a different folder."));
            m->ShowModal();
            // Forgets the missing default, so the next opening does not report it again. `chosen`
            // stays empty, and unless another flag names a file the window is shown without
            // opening one.
            app->defaultData.clear();
            app->defaultFlag = false;
        } else {
            chosen = path;
        }
    }
    if (app->dropFlag) chosen = app->dropData;
    // The later assignment wins: a file in openData goes before a dropped one, and a dropped one
    // before the default.
    if (app->openFlag) chosen = app->openData;
    theFile = QDir::fromNativeSeparators(chosen);
    if (theFile.isEmpty()) {
        setListboxTextSizes(12);
        show();
        return;
    }

    // Must come before the title, chart and personnel are cleared below, since a refusal returns
    // without loading anything in their place.
    if (!checkSecurity(theFile)) {
        // A file that is gone, or a password refused or cancelled: the request is over.
        clearOpenRequest(app);
        setArrowsTip(*this);
        show();
        return;
    }

    Document = theFile;
    setWindowTitle(displayName(Document));
    Chart* chart = Chart::instance();
    chart->hide();
    chart->AccountChart->deleteAllRows();
    Personnel::instance()->clearBook();
    descriptionArray.clear();
    entityData.clear();
    LogoFile.clear();
    CashBalance->setText(QStringLiteral("0.00"));
    Changed = false;
    saveIndication();

    // A book that cannot be read whole is not kept in part: the message, then a new
    // empty book.
    auto refuse = [this, app](const QString& message) {
        // The progress window may be up when the reading fails and must go before the message is
        // shown.
        OpenProgress::closeIfOpen();
        messageBox(message);
        Chart::instance()->AccountChart->deleteAllRows();
        Personnel::instance()->clearBook();
        // Done before newFile(), so the refused file is no longer requested when the empty book is
        // made.
        clearOpenRequest(app);
        newFile();
    };

    if (QFileInfo::exists(Document)) {
        if (!ledger->isOpen() || !ledger->readable()) {
            refuse(QStringLiteral("This file is not an SQLite database file"));
            return;
        }
        StagedBook staged;
        // Counts without a progress window, because the total decides whether there will be one.
        Loader loader(*ledger, *this, nullptr);
        bool counted = false;
        const qint64 total = loader.countRows(&counted);
        if (!counted) {
            // countRows leaves the loader's own error empty, so the database's is used here; the
            // reading below reports through reader.error().
            refuse(QStringLiteral("This file could not be read: ") + ledger->lastError());
            return;
        }
        OpenProgress* progress = nullptr;
        if (total > ProgressThreshold) {
            // The bar is driven by lineNumber, so it has to start from 0 before the first row is
            // read.
            lineNumber = 0;
            const QString name = displayName(Document);
            progress = OpenProgress::instance();
            progress->StaticText1->setText(QStringLiteral("Opening ") + name + QStringLiteral(" database."));
            progress->StaticText2->setText(u'"' + name + QStringLiteral("\" has ") + QString::number(total) +
                                           QStringLiteral(" items."));
            // The bar's maximum is an int, so a larger total is capped at INT_MAX.
            progress->ProgressBar1->setMaximum(int(std::min<qint64>(total, INT_MAX)));
            progress->show();
            progress->raise();
        }
        // A second loader, because the progress window is fixed when a loader is made. It reads
        // the table names again for itself.
        Loader reader(*ledger, *this, progress);
        if (!reader.load(staged)) {
            refuse(QStringLiteral("This file could not be read: ") + reader.error());
            return;
        }
        // Reached only with every table read, so a failure above leaves none of the staged rows in
        // the window.
        applyBook(*this, staged);
    }
    cashTotal();
    restoreLayout(*this);
    currentJournal = QStringLiteral("Cash");
    // theFile holds the path only while the request is handled; Document keeps it for the open
    // book.
    theFile.clear();
    clearOpenRequest(app);
    updatePriceList();
    setArrowsTip(*this);
    show();
}
