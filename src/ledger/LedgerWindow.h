#pragma once

#include "app/Window.h"
#include "book/Book.h"
#include "book/Money.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace storage {
struct FileCheck;
struct SavePlan;
struct SaveTarget;
} // namespace storage
namespace booklock {
class BookLock;
}

struct BookOpening;
class Canvas;
struct DateSpan;
class Database;
class EdgeAnchors;
class JnlBox;
class QIcon;
enum class SortMode;
class ListBox;
class PayEntry;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class QCheckBox;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
class UpDownArrows;

// The main window: the open book. Its journal lists and properties are the book in
// memory; every entry window and report reads and writes them here, and nothing reaches
// the company file until the book is saved.
class LedgerWindow : public KWindow, public SingleInstance<LedgerWindow> {
    Q_OBJECT
  public:
    LedgerWindow();
    ~LedgerWindow() override;
    using SingleInstance<LedgerWindow>::instance;

    // ------------------------------------------------------------ the book in memory
  private:
    // Declared before the names below, which are bound to it.
    std::unique_ptr<Book> m_book;

  public:
    // The open book; the window lives as long as it does.
    Book& book() const { return *m_book; }
    // The book's data under the names the windows use.
    bool& Changed;
    QString& entityData;
    QString& LogoFile;
    QStringList& descriptionArray;
    QString& windowSettings;
    QString& PayExpAccts;
    QString& PayAccruals;
    QString& InvoiceAccts;
    QString& PurchaseAccts;
    QStringList& SalesTaxRates;
    QStringList& JobList;
    QStringList& unpaidbills;
    QStringList& checkList;
    QStringList& paycheckList;
    QStringList& queryArray;
    QString& checkLayout;
    QString& paycheckLayout;

    // The company file and the window's working state.
    std::unique_ptr<Database> ledger;
    QString Document; // the company file's path; empty for an untitled book
    QString theFile;
    QString password;
    QString currentJournal;
    int lineNumber = 0;
    int selectedYear = 0;
    // The year the reports work in: the selected year; for a book without one yet (a new
    // book with its first entries) the year of its last dated row, the journals read in
    // the opening's order, else this year.
    int workingYear() const;
    // The year of the last row whose date reads, of the first journal in the opening's
    // order (bank, sales, purchases, general, retail, payroll, folios) that has one; 0 for
    // none.
    int lastRowYear() const;
    // Sort lines left by the journal sorts for the reports; element 0 is a placeholder.
    QStringList reportArray{QString()};
    QStringList finalArray;
    bool closeYear = false;
    QString FindField;
    QString FindText;

    // ------------------------------------------------------------ controls
    JnlBox* Cash = nullptr;
    JnlBox* General = nullptr;
    JnlBox* Sales = nullptr;
    JnlBox* Retail = nullptr;
    JnlBox* Purchases = nullptr;
    JnlBox* Folios = nullptr;
    ListBox* PayJnl = nullptr;
    QLabel* CashBalance = nullptr;
    QLabel* JournalText = nullptr;
    QLabel* Canvas6 = nullptr; // save icon
    QLabel* Canvas9 = nullptr; // open icon
    QPushButton* EditBtn = nullptr;
    QCheckBox* BankButton = nullptr;
    QLabel* TheDot = nullptr;
    QLabel* ChecksToPrint = nullptr;
    QTreeWidget* SideBar = nullptr;
    QLineEdit* SearchText = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;
    QPushButton* BevelButton1 = nullptr; // add a remembered query
    QPushButton* BevelButton2 = nullptr; // new entry in the visible journal
    QPushButton* BevelButton3 = nullptr; // remove a remembered query
    QPushButton* ChartBtn = nullptr;
    Canvas* Canvas1 = nullptr; // checks to print
    Canvas* Canvas5 = nullptr; // bills to pay
    Canvas* PayDot = nullptr;
    QLabel* BillsToPay = nullptr;
    QProgressBar* UpdateWheel = nullptr;

    // The six journal lists in the order Cash, General, Sales, Retail, Purchases, Folios.
    QList<JnlBox*> journals() const;
    JnlBox* journal(const QString& name) const;

    // ------------------------------------------------------------ opening and saving
    // Opens the file the request flags of App name (the start-up book, a document handed
    // over, File > Open) in this window; a file that cannot be opened leaves it an empty
    // new book, as File > New does.
    void openFile();
    void newFile();
    // The first step of opening the file at `path` (native or not), taken before the open
    // book is given up for it: a file that is gone (said so when `tellMissing`), that is no
    // company file (a text export chosen by mistake) or whose header cannot be read is
    // refused here with its reason (null). Only the header is read: SQLite's check of the
    // whole file and the row count run once, beside the reading. A book under a password
    // passes; the next step asks for it.
    static std::unique_ptr<BookOpening> connectFile(const QString& path, bool tellMissing);
    // The password gate of the opening: true when the file may be read, with
    // `opening.ledger` keyed for it; `known` (the window's own password) is tried before the
    // user is asked. Cancel, or a wrong password (said so), gives false. A damaged file is
    // told before its password is asked (the reading then refuses it with its reason).
    bool checkSecurity(BookOpening& opening, const QString& known);
    // Reads the file whole into `into`, with the progress window for a long book. A file
    // that cannot be read whole is refused with a message and `into` stays as it was.
    bool readOpening(BookOpening& opening, Book& into);
    // The window takes the file read into its book: the connection, the password, the
    // title, the queues' badges and the book's layout.
    void takeOpening(BookOpening& opening);
    // A new main window over `book`, read already by an opening; it shows when it takes
    // the opening (takeOpening), with the balance the reading worked out.
    static LedgerWindow* openWith(std::unique_ptr<Book> book);
    // The main window, hidden: made without being shown when there is none yet (the
    // start, which opens a book into it after the splash, shows it then).
    static LedgerWindow* hidden();
    void SaveFile(const QString& name, bool saveAs);
    // The book now lives in the company file at `path` (just written whole): the window
    // works on that file from here on and shows its name. `fileKey` is the key the file
    // was written with, when it has one (storage::writeBookFile).
    void attachFile(const QString& path, const QByteArray& fileKey = {});
    // After a step on the book's file that failed (a save, Save As, the password's change,
    // the year-end close), what the message says of the file and of the work in the
    // window, as its closing sentences. When the step may have written the file (`tried`),
    // the file is checked first through a new connection (storage::checkFile); one that
    // is damaged or could not be checked is said so, kept in fileDoubt and the book marked
    // changed, so it is saved whole or asked about before it is closed.
    QString fileAfterFailure(bool tried);
    // What is wrong with the book's file after a step that failed ("is damaged (...)",
    // "could not be checked (...)"); empty while it holds the book as it was last saved.
    QString fileDoubt;
    // The hold on the book's file that keeps other copies of the program from writing
    // it. Null for a new book, and for one opened read-only while another copy has it
    // open: its Save then goes to Save As.
    std::shared_ptr<booklock::BookLock> bookLock;
    bool readOnlyBook() const { return !Document.isEmpty() && !bookLock; }

    // ------------------------------------------------------------ company file (storage/)
    // Encrypts the open book's file (or decrypts it when `password` is empty) and stores
    // the verifier of `password` with it in the same step. False, with the reason in
    // `error`, when the file could not be changed; it is then as it was.
    bool setSecurity(const QString& f, QString* error = nullptr);
    // The window's present layout as the nine tab-separated fields of windowSettings.
    QString changeWindowSettings() const;
    // The book's product statistics: counted afresh from the Sales, Purchases and Retail
    // journals; one row counted; one removed row taken off. They live with the book in
    // memory (a book without a file keeps them too) and the save writes them.
    void updatePriceList();
    void aProduct(const QString& description, const QString& account, const QString& journal);
    void deleteProduct(const QString& description, const QString& account, const QString& journal);
    // Shows the statistics in the price list window.
    void loadPriceList();

    // ------------------------------------------------------------ lifecycle
    // The questions asked before the book is given up, the other windows' first (each
    // closes once its own is answered), then the save question. Keep when a window or the
    // user keeps the book (App::stopClosing is then set) or its save failed. DontSave
    // leaves the book marked changed: the caller clears the mark once it gives the book up.
    enum class GiveUp { Keep, Unchanged, Saved, DontSave };
    GiveUp askToGiveUp();
    bool cancelClosing(bool appQuitting) override;
    void closing() override;
    void saveIndication();
    void setChanged(bool changed = true);
    void cashTotal();
    // The cash balance label showing `balance`, worked out already (by the opening).
    void showCashBalance(Money balance);
    void setListboxTextSizes(int size);
    // Widens the window, as far as the screen allows, so every journal has room for every
    // column of its rows, and with `typical` of a typical entry too (a book that brings no
    // layout of its own): the journals share one place, and the user may switch to any.
    void widenForJournal(bool typical = true);
    // Whether opening a book lays the window out as the book kept it (a preference).
    bool remembersView() const;

    // ------------------------------------------------------------ menus
    void menuBarSelected(MainMenuBar& bar) override;

    // ------------------------------------------------------------ balances
    // The cleared bank balance: deposits minus checks of the ticked rows of Cash.
    void bankTotal();
    // The balance label shows the bank balance while BankButton is ticked, else the
    // cash balance.
    void refreshBalance();
    // The balance label of a book without rows yet (before its journals are read).
    void showZeroBalance();
    // What one bank row adds to the balance.
    Money bankRowAmount(int row) const;

    // ------------------------------------------------------------ main window form and journals view
    // Blank-entry openers (Openers.cpp): each brings up its entry window for a new entry.
    void cashForm();
    void invoiceForm();
    void generalForm();
    void purchaseForm();
    void payrollForm();
    void receiptsForm();
    void folioForm();
    // payrollForm's window, or null when the user kept unposted work in it.
    PayEntry* openPaycheck();

    // Side bar (SideBar.cpp): rows by index as the user sees them, the children of an
    // expanded folder counted.
    QTreeWidgetItem* sideBarRow(int index) const;
    int sideBarIndex(const QTreeWidgetItem* row) const;
    int sideBarRowCount() const;
    // The index of the "QUERIES" row.
    int queriesRow() const;
    // The element of queryArray that a row under "QUERIES" lists; 0 for any other row.
    int queryIndex(const QTreeWidgetItem* row) const;
    void SideBar_Opening();
    void SideBar_SelectionChanged();
    void SideBar_PaintCellBackground();
    void SideBar_RowExpanded(QTreeWidgetItem* row);
    void SideBar_RowCollapsed(QTreeWidgetItem* row);
    bool SideBar_DragRow(QTreeWidgetItem* row);
    // Returns false: the list still handles the key.
    bool SideBar_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void SideBar_DoublePressed();
    void SideBar_MouseMove(int x, int y);
    bool SideBar_MouseDown(int x, int y);
    void SideBar_MouseDrag(int x, int y);
    // Puts the side bar's right edge (and the journal lists' left edge) at x.
    void placeSideBarEdge(int x);
    // The side bar as wide as the journals' figures leave room for on the screen: wider
    // (with `widen`) up to what its names need, narrower where the figures need it.
    void fitSideBar(bool widen);
    // The side bar width that shows the journal names whole at its text size, each on
    // one line, or (`wrapped`) each on at most two lines, broken between words.
    int sideBarNeededWidth(bool wrapped = false) const;
    // The journal rows as tall as their names need at the side bar's width: one line, or
    // two where a name does not fit on one.
    void fitSideBarRows();
    // The widest the side bar may be for the journals' figures to show beside it on the
    // screen, the window as wide as the screen allows.
    int sideBarRoom() const;
    // Puts the search field `gap` before the text-size arrows, `width` wide or narrower
    // where the widest journal name above the journal would go under it; kept for the
    // next placing, which follows the arrows and the name when they move.
    void placeSearchField(int width, int gap);
    void placeSearchField() { placeSearchField(m_searchWidth, m_searchGap); }
    int m_searchWidth = 180;
    int m_searchGap = 13;
    // What keeps the form's controls at their edges as the window's size changes.
    EdgeAnchors* m_formAnchors = nullptr;
    // The narrowest and widest side bar a drag leaves; the widest keeps the journal
    // lists usable at the window's smallest width.
    static constexpr int SideBarMinWidth = 129;
    static constexpr int SideBarMaxWidth = 420;
    // True while the journal switch runs; the selection changes it makes itself do not
    // start it again.
    bool m_switchingJournal = false;

    // Journal list events (JournalEvents.cpp).
    void Cash_CellAction(JnlBox* list, int row, int column);
    void Cash_CellTextChanged(JnlBox* list, int row, int column);
    void Cash_DoublePressed(JnlBox* list);
    void Sales_DoublePressed(JnlBox* list);
    void Purchases_DoublePressed(JnlBox* list);
    void General_DoublePressed(JnlBox* list);
    bool Cash_DragRow(JnlBox* list, int row);
    bool General_DragRow(JnlBox* list, int row);
    // A row of `list` moved to `newPosition` (Cash only).
    void Cash_DragReorderRows(JnlBox* list, int row, int newPosition);
    void BankButton_ValueChanged();
    void Folios_CellAction(JnlBox* list, int row, int column);
    void Folios_DoublePressed(JnlBox* list);

    // Payroll journal list (PayJournal.cpp).
    void PayJnl_Opening();
    // True when the list's own sort of the column is not to run.
    bool PayJnl_ColumnSorted(int column);
    void PayJnl_DropObject(const QMimeData* item);
    bool PayJnl_DragRow(int row);
    void PayJnl_DoublePressed();
    void PayJnl_SelectionChanged();

    // Badges and drop targets (Badges.cpp).
    void Canvas1_Opening();
    bool Canvas1_DragEnter(const QMimeData* item);
    void Canvas1_DragExit();
    void Canvas1_DropObject(const QMimeData* item);
    bool Canvas1_MouseDown();
    void Canvas1_MouseUp();
    void Canvas5_Opening();
    bool Canvas5_DragEnter(const QMimeData* item);
    void Canvas5_DragExit();
    void Canvas5_DropObject(const QMimeData* item);
    bool Canvas5_MouseDown();
    void Canvas5_MouseUp(QWidget* control);
    // What a payload dropped on the checks-to-print icon (Canvas1) does: a bank row's
    // check or a paycheck is queued for printing, a bill is paid by a queued check. The
    // keys of the lists do the same for their selected row.
    void queueForPrinting(const QString& payload);
    // What a payload dropped on the bills icon (Canvas5) does: a row of the Purchases
    // journal on screen, or a payee's name, shows the bills window with that bill typed in.
    void makeBill(const QString& payload);
    // The press of a count label, of Canvas9 and of CashBalance: taken, nothing else.
    bool BillsToPay_MouseDown();
    void TheDot_Opening();
    // Shows the number of bills waiting on the bills icon.
    void billsToPayIndication();

    // Commands that open windows of the folders above: each runs the slot its window
    // fills (LedgerCommands.cpp, PendingWindows).
    // Re-editing a posted journal row in its entry window.
    void editTransaction(const QString& jnl, int row, const QString& date, const QString& ref);
    // The same for row `row` of `list`: the window is chosen by the list the row lives in.
    void editTransaction(JnlBox* list, int row);
    // Re-editing the paycheck selected in PayJnl.
    void editPayrollEntry();
    // Queues the item in App::aCheckToPrint for check printing; a bill is paid first.
    void addToCheckprint();
    // Runs a ledger query into the report window, or says there is nothing to report;
    // a query that produced a report is remembered. The query
    // dialog gives the date range it was asked for; the side bar's queries have none.
    void extractReport(const QString& field, const QString& value);
    void extractReport(const QString& field, const QString& value, const DateSpan& range);

    // ------------------------------------------------------------ main window commands and lookups
    // Events of the tool strip's and bottom strip's controls. The form binds them; the
    // commands give them their behaviour (ToolbarEvents.cpp).
    void BevelButton1_Pressed();
    void BevelButton2_Pressed();
    void BevelButton3_Pressed();
    bool Canvas6_MouseDown();
    void Canvas6_MouseUp();
    void Canvas6_Opening();
    void Canvas9_Opening();
    void Canvas9_MouseUp();
    void ChartBtn_Pressed();
    void EditBtn_Pressed();
    void UpDownArrows1_UpPressed();
    void UpDownArrows1_DownPressed();
    void UpDownArrows1_MouseEnter();
    void CashBalance_MouseDrag();
    // Returns true when the key was taken.
    bool SearchText_KeyDown(int key);
    void SearchText_FocusLost();
    void SearchText_Opening();
    void SearchText_DropObject(const QString& text);
    void ChecksToPrint_MouseUp();

    // The opening steps of every new main window (the constructor runs them): the hidden
    // chart window, the colour switch, unsorted columns, 12-point lists, the window's
    // own events (its bands, its activation, its first resize), and showing it.
    void Event_Opening();
    // File > Revert: the question, then the book reopened from its file in a new main
    // window.
    void fileRevert();
    // The Sort menu's sorts of the journal list shown (Cash, Sales, General, Purchases,
    // Retail or Folios; nothing while the payroll journal shows). SortMode::Menu puts the
    // list in order and marks the book changed; the reports and the year-end close pass
    // their own mode and only collect sort lines.
    void sortByTheDate(SortMode mode);
    void sortByTheDescription(SortMode mode);
    void sortByTheJournal(SortMode mode);
    void sortByTheAccount(SortMode mode);
    // The payroll journal in order of pay date, then employee, then reference; rows
    // whose date does not read keep their order after the dated ones.
    void sortPayrollByDate();
    // The title of an account in the chart (made, hidden, when it is not open); the
    // fallback when the chart has no such account.
    QString getAccountTitle(const QString& account, const QString& fallback);
    // Adds the payroll journal's employees under the side bar's NAMES row.
    void getEmployeeNames();
    // The person picture of an account's class; null for none.
    static const QIcon* getCicn(const QString& account);
    // Shows the chart of accounts window at the list text size of windowSettings.
    void chartEditor();
    // Edit > Find and Find Again in the journal shown; the payroll journal's own search.
    void findTransaction();
    void findAgain();
    void findPayEntry(const QString& text, const QString& field);
    void findPayEntryAgain(const QString& text, const QString& field);
    // The description search of the search field: every journal row whose description
    // holds `text`, in date order, in the report window.
    void extractSearch(const QString& field, const QString& text);

    // ------------------------------------------------------------ entry windows' services

    // ------------------------------------------------------------ reports
    // True when all six journal lists are empty; the reports refuse such a book.
    bool noTransactions() const;
    // Report > Dynamic Budget: the month of the bank journal's latest income or expense
    // row, each account's monthly budget, adjusted budget, actual figure and variances,
    // in the Budget window.
    void budgetReport();
    // Report > Balance Sheet: the position at the end of a month (or of the working
    // year) in the Financials window.
    void balanceSheet();
    // Report > Income Statement: a month, the year to date or the whole working year in
    // the Financials window, with each amount's percent of net revenue.
    void incomeStatement();
    // Report > Trial Balance...: the debits and credits of every account for a month,
    // the year to date or every dated line, in the Financials window.
    void trialBalance();
    // Report > Month's Budget: a month's budget against its actual amounts, per account,
    // in the budget window Monthly, where the budgets are edited.
    void monthlyBudget();
    // Report > Month To Month: every account's totals month by month for the working
    // year in the MonthlyWindow; kind "All", "BalanceSheet" or "IncomeStatement".
    void moToMo(const QString& kind);

    // Report > Sales Tax...: the tax collected and paid on the sales tax account for a
    // month, a quarter, the year or a range of dates, in the Financials window.
    void salesTax();

    // Report > Bank Reconcilement: the cleared balance, the deposits and checks not yet
    // cleared and the balance per books, in the Financials window.
    void bankReconcilement();
    // Report > Accounts Payable...: one vendor's account in the report window, or every
    // vendor's balance in the Financials window, as the payables dialog asks.
    void accountsPayable();
    // Report > Accounts Receivable: one customer's account in the report window, every
    // customer's balance in the Financials window, or a month's statements printed for
    // every customer who owes, as the receivables dialog asks.
    void accountsReceivable();
    // The job list's Detail: the rows of one job or folio, account by account, in the
    // report window.
    void jobDetail(const QString& job, const QString& name);

    // Ledger > Year End...: the open book closed at the end of a year into a new-year
    // book and a prior-year book, each written into a company file of its own; the
    // window then holds the prior-year book on its file.
    void closeBooks();

    // ------------------------------------------------------------ used by the entry windows
    // Shows the dot and the count while checks wait in checkList, hides them otherwise.
    void checksToPrintIndication();

  private:
    // The book a window made by openWith() takes in place of an empty one.
    static std::unique_ptr<Book> takeWaitingBook();
    static inline std::unique_ptr<Book> s_waitingBook;
    // Set while openWith() or hidden() makes the window: it is not shown on being made
    // (openWith's shows once it has taken the opening).
    static inline bool s_showOnTaking = false;
    // The form (LedgerForm.cpp) and the menu handlers (MenuCommands.cpp), made when the
    // window is created.
    void buildForm();
    void registerMenuHandlers();
    // The steps of SaveFile: it learns what storage::planSave asks for, asks the user what
    // the plan names and writes as it says.
    void tellNotSaved(const QString& why, bool tried, bool fileRefuses = false);
    storage::FileCheck checkDoubtedFile();
    bool changedElsewhere(const QString& path, bool* unread);
    storage::SaveTarget saveTarget(const QString& path);
    bool tellSaveGoesElsewhere(const QString& path);
    void writeSave(const storage::SavePlan& plan);
    // The balance label showing `caption` and the figure of `total`.
    void showBalance(const QString& caption, Money total);
    // The balance label keeps its right edge beside the bank box and is as wide as its
    // caption and figure need, at least its width on the form, as far as the buttons of the
    // bottom strip leave room.
    void fitBalance();
    static constexpr int BalanceLeastWidth = 221;
};
