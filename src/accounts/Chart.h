#pragma once

#include "app/Window.h"

#include <QPointer>
#include <QString>

class Book;
class ListBox;
class ListModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Chart of Accounts": its list AccountChart is the live chart of the open book (cells
// 0 account number, 1 title, 2 the taxable box, 3 the budget; rows in account order).
// The window exists, hidden, as long as the main window does; hiding keeps the list.
// Shown, it adds, retitles and deletes accounts through its entry area. The rows are the
// book's chart; the window only shows them.
class Chart : public KWindow, public SingleInstance<Chart> {
    Q_OBJECT
  public:
    Chart();
    // The window over the open book's chart; made when there is none.
    static Chart* instance();

    ListBox* AccountChart = nullptr;
    QLineEdit* AcctNumber = nullptr;
    QLineEdit* AcctTitle = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QCheckBox* Taxable = nullptr;

    // The row of the account the entry area shows, set when the number field matches a
    // row. The Delete button finds its account again by number, since the rows may have
    // moved since.
    int Index = -1;

    int rowCount() const;
    QString cell(int row, int column) const;
    // The first row whose account number equals `account` (letter case ignored); -1.
    int findRow(const QString& account) const;

    // ------------------------------------------------------------ events
    void AccountChart_Opening();
    // Fits the window and its columns to the list's text size.
    void fitToText();
    // fitToText once the present changes of the list are done; a hidden window fits
    // when it shows, so that none follows the rows an import or an entry adds unseen.
    void fitToTextLater();
    void Event_Opening();
    void AcctNumber_TextChanged();
    void AcctTitle_TextChanged();
    void AccountChart_DoublePressed();
    void AddButton_Pressed();
    void CancelButton_Pressed();
    void DeleteButton_Pressed();
    // The user toggled the taxable box of a row.
    void AccountChart_CellAction(int row);
    // The drag of a row hands its account and title on: "fromAccountChart", number,
    // title. Returns the payload.
    QString AccountChart_DragRow(int row);

    void menuBarSelected(MainMenuBar& bar) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    Book* m_book = nullptr;
    // The rows the list shows, the book's own: a fit queued before the book went (a new
    // book or an opening in its place) finds them gone and fits nothing.
    QPointer<ListModel> m_accounts;
    bool m_fitPending = false;
    // The rows changed while the window was hidden: it fits them as it shows.
    bool m_fitStale = false;
    void addMenuHandlers();
    // Back to the idle entry area: fields empty, Add disabled, Delete, Clear and Tax off.
    void resetEntryArea();
    // After a press of Add: the list in account order, account `account` in view.
    void sortAndShow(const QString& account);
    // Whether a Replace may put `title` over the title of account row `row`: asked of the
    // user when the account was reached by typing its number; false keeps the account.
    bool mayRetitle(int row, const QString& title);
};

// Whether an account of this number may be taxable: income (4) and cost of goods (5).
bool mayBeTaxable(const QString& account);

class LedgerWindow;
// Why the account may not leave the chart: its two message lines, empty when nothing of
// the book uses it. Looked at: every journal (Cash, Sales, General, Purchases, Retail,
// Folios, PayJnl), the account settings (InvoiceAccts, PurchaseAccts, PayExpAccts,
// PayAccruals) and the unpaid bills. The check queues name bank and payroll rows, which
// carry their accounts in Cash and PayJnl.
QStringList accountInUse(const LedgerWindow& main, const QString& account);

// Fills the chart window's slots (chartWindow), through which the main window reaches it.
void installChartWindow();
