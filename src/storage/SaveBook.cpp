// Saving a book: the whole book in memory is written into its company file in one
// transaction, so the file holds either the book as it was or the book as it is.

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/Platform.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "payroll/Personnel.h"
#include "sales/ProductTable.h"
#include "storage/BookFile.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/Security.h"
#include "ui/ListBox.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QFileInfo>

using namespace bookfile;

namespace {

// A cell of a row read in place; the empty text past the row's last cell.
const QString& cellOf(const QStringList& cells, int k) {
    // Returned by reference, so the empty text has to outlive the call; a static does, where a
    // local would leave the caller with a dangling reference.
    static const QString none;
    return k < cells.size() ? cells.at(k) : none;
}

// Raised inside the writing when a statement fails; the whole save is rolled back.
struct WriteError {
    // Reaches the user after "The book was not saved. ", so it is worded as a reason.
    QString message;
};

// Writes the memory of one window into one database, inside a transaction that writeInTransaction
// has already begun. It neither commits nor rolls back: a failing statement throws WriteError out
// of whichever method is running, and the caller undoes everything written until then.
class Writer {
  public:
    Writer(Database& db, LedgerWindow& w) : m_db(db), m_w(w) {}

    // Serves a new file, whose tables SaveFile has just created, as well as an existing one, where
    // tables may be absent or laid out otherwise. Each table is therefore checked against the file
    // before it is filled.
    void writeBook() {
        const schema::Table& priceList = schema::table(u"PriceList");
        if (columnsOf(priceList)) run(priceList.dropStatement());
        run(priceList.createStatement());

        writeJournal(*m_w.Cash);
        writeQueue(u"ChecksToPrint", m_w.checkLayout, m_w.checkList);
        writeQueue(u"PayrollToPrint", m_w.paycheckLayout, m_w.paycheckList);
        for (JnlBox* list : {m_w.Folios, m_w.General, m_w.Purchases, m_w.Retail, m_w.Sales})
            writeJournal(*list);

        writeValues(u"Entity", {m_w.entityData});
        // Without a logo the table is left with no row at all, rather than one row of empty text.
        writeValues(u"EntityLogo", m_w.LogoFile.isEmpty() ? QStringList() : QStringList{m_w.LogoFile});
        writeChart();

        Personnel* store = Personnel::instance();
        writeValues(u"PayrollPrefs",
                    store->PayPrefs.isEmpty() ? QStringList() : QStringList{store->PayPrefs});
        // A copy, so that the resize leaves the store's own list alone. It cuts or pads the list
        // to TaxSlots - 1 entries, and the table gets that many rows however many taxes are set.
        QStringList taxes = store->Taxes;
        taxes.resize(Personnel::TaxSlots - 1);
        writeValues(u"PayrollTaxes", taxes);
        writeRows(u"Employees", *store->Data);
        writePayroll();
        writeValues(u"PayrollAccounts", {m_w.PayExpAccts, m_w.PayAccruals});

        writeValues(u"InvoiceAccounts",
                    m_w.InvoiceAccts.isEmpty() ? QStringList() : QStringList{m_w.InvoiceAccts});
        writeValues(u"PurchaseAccounts",
                    m_w.PurchaseAccts.isEmpty() ? QStringList() : QStringList{m_w.PurchaseAccts});
        writeValues(u"SalesTaxes", m_w.SalesTaxRates);
        writeValues(u"WindowSettings", {m_w.changeWindowSettings()});
        // The list's first entry is not written; a list of one entry or none gives an empty table.
        writeValues(u"JobList", m_w.JobList.mid(1));
        writeQueries();
        writeValues(u"Unpaids", m_w.unpaidbills.mid(1));
        // A book without a password still gets its row, with empty text, which checkSecurity takes
        // as nothing to ask for. With a password, the verifier is made again at each save.
        writeValues(u"Security", {m_w.password.isEmpty() ? QString() : security::makeVerifier(m_w.password)});

        // Kept empty, but a file of the program always has it.
        const schema::Table& descriptionary = schema::table(u"Descriptionary");
        if (!columnsOf(descriptionary)) run(descriptionary.createStatement());

        // insertProducts reports through its result and `error` instead of throwing; raising
        // WriteError here makes its failure roll back the save like the others.
        QString error;
        if (!insertProducts(m_db, tallyProducts(m_w).rows(), &error)) throw WriteError{error};
    }

  private:
    void run(const QString& sql) {
        if (!m_db.exec(sql)) throw WriteError{m_db.lastError()};
    }

    // The number of columns the file lists for the table; 0 when it has none.
    int columnsOf(const schema::Table& t) { return int(m_db.columns(t.nameText()).size()); }

    // Empties the table, or makes it anew in its current layout when the file has
    // another layout or none: every row is written again from memory, so nothing is
    // lost by the rebuild.
    Statement prepareTable(const schema::Table& t) {
        // The layout counts as the same when the number of columns and their names in order agree;
        // types are not compared. A file with 12 columns where the schema has 13 gets the table
        // dropped and created again.
        const QStringList present = m_db.columns(t.nameText());
        bool same = present.size() == t.columnCount();
        const QStringList names = t.columnNames();
        // Stops at the first name that differs. As `same` starts from the equal counts,
        // present.at(i) stays within the list.
        for (int i = 0; same && i < names.size(); ++i)
            same = textEq(present.at(i), names.at(i));
        if (same) {
            run(t.deleteStatement());
        } else {
            if (!present.isEmpty()) run(t.dropStatement());
            run(t.createStatement());
        }
        // Prepared only now, because SQLite compiles an insert against the table as it stands: the
        // table must already exist with its current columns.
        Statement insert = m_db.prepare(t.insertStatement());
        if (!insert.isValid()) throw WriteError{m_db.lastError()};
        return insert;
    }

    void insertRow(Statement& insert, const schema::Table& t) {
        if (!insert.run()) throw WriteError{t.nameText() + QStringLiteral(": ") + m_db.lastError()};
    }

    // For tables filled through a single parameter: one row for each value, in list order. An
    // empty list still empties the table, so values removed from the book do not linger in the
    // file.
    void writeValues(QStringView table, const QStringList& values) {
        const schema::Table& t = schema::table(table);
        Statement insert = prepareTable(t);
        for (const QString& v : values) {
            insert.bind(1, v);
            insertRow(insert, t);
            yieldToEvents();
        }
    }

    void writeQueue(QStringView table, const QString& layout, const QStringList& queue) {
        // The layout takes the first row in place of the queue's own first entry: layout L with
        // the queue {x, a, b} is stored as L, a, b.
        writeValues(table, QStringList{layout} + queue.mid(1));
    }

    void writeQueries() {
        const schema::Table& t = schema::table(u"Queries");
        Statement insert = prepareTable(t);
        // as_const keeps the range-for from detaching, and so copying, the shared list.
        for (const QString& q : std::as_const(m_w.queryArray)) {
            insert.bind(1, field(q, 1));
            insert.bind(2, field(q, 2));
            insertRow(insert, t);
            yieldToEvents();
        }
    }

    // Cell c goes to column c as text. A row with fewer cells than the table has columns is filled
    // up with empty text; cells beyond the last column are not written.
    void writeRows(QStringView table, const ListBox& list) {
        const schema::Table& t = schema::table(table);
        Statement insert = prepareTable(t);
        for (const ListRow& row : list.model()->rows()) {
            for (int c = 0; c < t.columnCount(); ++c)
                insert.bind(c + 1, row.cells.value(c));
            insertRow(insert, t);
            yieldToEvents();
        }
    }

    void writeChart() {
        const schema::Table& t = schema::table(u"AccountChart");
        Statement insert = prepareTable(t);
        App::instance()->isChartOpen();
        const ListBox* chart = Chart::instance()->AccountChart;
        // The columns do not follow the cells here: the third takes the row's check mark, the
        // fourth comes from cell 3, and cell 2 is not written.
        for (const ListRow& row : chart->model()->rows()) {
            insert.bind(1, row.cells.value(0));
            insert.bind(2, row.cells.value(1));
            insert.bind(3, row.checked);
            // An empty budget stays empty, so the chart reads back as it was.
            const QString budget = row.cells.value(3);
            // Null is bound explicitly, since SQLite's bindings outlast a reset of the statement
            // and a skipped parameter could carry over the budget of the row before.
            if (budget.isEmpty())
                insert.bindNull(4);
            else
                insert.bind(4, readNumber(budget));
            insertRow(insert, t);
            yieldToEvents();
        }
    }

    static double amount(const QString& cell) { return readAmount(cell).toDouble(); }

    // The list's object name selects the table, so renaming the widget would send its rows
    // elsewhere or find no table.
    void writeJournal(const JnlBox& list) {
        const schema::Table& t = schema::table(list.objectName());
        Statement insert = prepareTable(t);
        // Only these two lists store their check marks; in the other journals the seventh column
        // is written false even where a row is checked.
        const bool clearedFlag = list.objectName() == u"Cash" || list.objectName() == u"Folios";
        const bool sales = list.isSales();
        for (const ListRow& row : list.model()->rows()) {
            const QStringList& c = row.cells;
            // undatedRow has gone over the journals before the save began, so a date that cannot
            // be read is not expected here.
            insert.bind(1, isoDate(parseDate(cellOf(c, JnlBox::Date))));
            insert.bind(2, cellOf(c, JnlBox::Description));
            insert.bind(3, cellOf(c, JnlBox::Ref));
            insert.bind(4, cellOf(c, JnlBox::Acct));
            insert.bind(5, amount(cellOf(c, JnlBox::Debit)));
            insert.bind(6, amount(cellOf(c, JnlBox::Credit)));
            insert.bind(7, clearedFlag && row.checked);
            insert.bind(8, cellOf(c, JnlBox::Jnl));
            insert.bind(9, cellOf(c, JnlBox::Title));
            insert.bind(10, amount(cellOf(c, JnlBox::Taxable)));
            insert.bind(11, cellOf(c, JnlBox::Memo));
            // Cell k goes to parameter k + 1: cells 11 and 12 fill parameters 12 and 13, and a
            // sales list adds cell 13 as parameter 14.
            const int last = sales ? 13 : 12;
            for (int k = 11; k <= last; ++k)
                insert.bind(k + 1, cellOf(c, k));
            insertRow(insert, t);
            yieldToEvents();
        }
    }

    void writePayroll() {
        const schema::Table& t = schema::table(u"Payroll");
        Statement insert = prepareTable(t);
        // The cells kept as text. Apart from the dates in cells 0 and 12, any cell not listed is
        // stored as an amount, so a new text column has to be added here: cell 20 goes to
        // parameter 21 as text, cell 4 to parameter 5 as a number.
        static const QList<int> texts{1, 2, 3, 20, 22, 25};
        for (const ListRow& row : m_w.PayJnl->model()->rows()) {
            const QStringList& c = row.cells;
            for (int k = 0; k < 26; ++k) {
                if (k == 0) {
                    insert.bind(1, isoDate(parseDate(cellOf(c, 0))));
                } else if (k == 12) {
                    // Unlike the date in cell 0, which undatedRow insists on, this one may be
                    // missing or unreadable and is then stored as null.
                    const QDate end = parseDate(cellOf(c, 12));
                    if (end.isValid())
                        insert.bind(13, isoDate(end));
                    else
                        insert.bindNull(13);
                } else if (texts.contains(k)) {
                    insert.bind(k + 1, cellOf(c, k));
                } else {
                    insert.bind(k + 1, amount(cellOf(c, k)));
                }
            }
            insertRow(insert, t);
            yieldToEvents();
        }
    }

    Database& m_db;
    LedgerWindow& m_w;
};

// The first journal or payroll row whose date does not read as a date, described for
// the user; empty when every row has its date.
QString undatedRow(const LedgerWindow& w) {
    auto describe = [](const QString& journal, int r, const ListBox& list, int refCell) {
        // Rows count from 0 in the list and from 1 for the user, so index 4 reads "Row 5". The
        // texts go in through one arg call, which keeps a "%2" typed into a cell from being taken
        // for a placeholder. `refCell` only picks the word for cell 1; cells 1 and 2 are shown
        // either way.
        return QStringLiteral("Row %1 of the %2 journal (date \"%3\", %4 \"%5\", ref \"%6\") has no date "
                              "that can be read.")
            .arg(r + 1)
            .arg(journal, list.cell(r, 0),
                 refCell == 1 ? QStringLiteral("description") : QStringLiteral("name"), list.cell(r, 1),
                 list.cell(r, 2));
    };
    for (const JnlBox* list : w.journals()) {
        const QString name = list->objectName() == u"Cash" ? QStringLiteral("bank") : list->objectName();
        for (int r = 0; r < list->rowCount(); ++r)
            if (!parseDate(list->cell(r, 0)).isValid()) return describe(name, r, *list, 1);
    }
    for (int r = 0; r < w.PayJnl->rowCount(); ++r)
        if (!parseDate(w.PayJnl->cell(r, 0)).isValid())
            return describe(QStringLiteral("payroll"), r, *w.PayJnl, 2);
    return QString();
}

// Used for both a new file and the existing one. `db` must be open and `error` not null; whenever
// the answer is false, `error` has been set and no transaction is meant to stay open.
bool writeInTransaction(Database& db, LedgerWindow& w, QString* error) {
    if (!db.begin()) {
        *error = db.lastError();
        return false;
    }
    try {
        Writer(db, w).writeBook();
    } catch (const WriteError& e) {
        *error = e.message;
        // Unwinding has already destroyed the writer's prepared statements, and the message was
        // taken when the statement failed, so the rollback cannot replace it.
        db.rollback();
        return false;
    } catch (const std::exception& e) {
        *error = QString::fromLocal8Bit(e.what());
        db.rollback();
        return false;
    }
    // SQLite can refuse a commit, for instance while another connection is reading, and keep the
    // transaction open; hence the rollback here too, after the error has been copied.
    if (!db.commit()) {
        *error = db.lastError();
        db.rollback();
        return false;
    }
    return true;
}

} // namespace

// Writes into the existing file, or builds a new one when asked to save under another name, when
// the book has no file yet, or when its file has gone. `name` is only handed to the file chooser.
// A save that fails or is given up leaves `Document` and `Changed` as they were.
void LedgerWindow::SaveFile(const QString& name, bool saveAs) {
    // Rows are written with yieldToEvents between them, so another save could be asked for during
    // this one; it returns at once. The test has to come before this call's own BusyScope.
    if (BusyScope::active()) return;
    BusyScope busy;
    auto finish = [this] {
        update();
        unsetCursor();
    };
    auto notSaved = [](const QString& why) { messageBox(QStringLiteral("The book was not saved. ") + why); };

    // A row the file cannot hold stops the save before anything is written.
    if (const QString bad = undatedRow(*this); !bad.isEmpty()) {
        notSaved(bad);
        finish();
        return;
    }

    QString target = Document;
    bool newFileTarget = saveAs || Document.isEmpty();
    if (newFileTarget) {
        target = Platform::chooseSaveFile(this, QStringLiteral("kestolDoc"), name);
        // No file chosen: the save ends without a message, and the book still counts as changed.
        if (target.isEmpty()) {
            finish();
            return;
        }
    } else if (!QFileInfo::exists(target)) {
        // The book's file has gone: it is written anew.
        newFileTarget = true;
    }
    App::instance()->isChartOpen();

    QString error;
    if (newFileTarget) {
        // The whole book goes into a new file beside the target through a connection
        // of its own; only a complete file takes the target's place.
        const QByteArray key = password.isEmpty() ? QByteArray() : security::databaseKey();
        const QString scratch = scratchPathBeside(target);
        bool ok = false;
        {
            // The block ends this connection before replaceFile moves the file; Windows commonly
            // refuses to replace a file that is still open.
            Database db;
            ok = db.open(scratch, true, key);
            if (ok) {
                for (const schema::Table& t : schema::tables()) {
                    if (!db.exec(t.createStatement())) {
                        ok = false;
                        // Leaving at the first failure keeps lastError on the statement that
                        // failed, for the message read below.
                        break;
                    }
                }
            }
            if (ok)
                ok = writeInTransaction(db, *this, &error);
            else
                error = db.lastError();
        }
        // Reached with a committed copy only; a failed replacement puts its reason in `error` and
        // is cleaned up like a failed write.
        if (ok) ok = replaceFile(scratch, target, &error);
        if (!ok) {
            removeScratch(scratch);
            notSaved(error);
            finish();
            return;
        }
        // The ledger moves to the file just written, with the key it was written with, so later
        // saves go there and not to the file the book came from.
        ledger = std::make_unique<Database>();
        ledger->open(target, false, key);
        Document = target;
        setWindowTitle(displayName(target));
    } else {
        // QFileInfo compares the files the paths lead to, not their spelling, so another way of
        // writing the same path keeps the connection.
        if (!ledger->isOpen() || QFileInfo(ledger->path()) != QFileInfo(target)) {
            ledger = std::make_unique<Database>();
            connectBook(*ledger, target);
        }
        // Covers a kept connection as well as a new one. Being open is not enough: SQLCipher
        // notices a wrong key only when the file is first read.
        if (!ledger->isOpen() || !ledger->readable()) {
            messageBox(QStringLiteral("Not connected."));
            finish();
            return;
        }
        if (!writeInTransaction(*ledger, *this, &error)) {
            notSaved(error);
            finish();
            return;
        }
    }

    // Both ways of saving meet here, after a successful commit; the failures have returned above.
    Changed = false;
    saveIndication();
    if (Chart* chart = Chart::existing()) chart->close();
    Progress::closeIfOpen();
    finish();
}
