#pragma once

#include <QRect>
#include <QString>
#include <optional>

class EdgeAnchors;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class QWidget;
class UpDownArrows;

// The controls every document form has (invoice, purchase, folio, cash receipts), under
// the names their forms give them: the date and reference of the header, the buttons
// below the item list and the command bar. Each form places them where its own design
// puts them.
struct DocumentHeader {
    // The header.
    QPushButton* CalBtn = nullptr;
    QLineEdit* DateField = nullptr;
    QLabel* StaticText4 = nullptr;
    QLineEdit* Reference = nullptr;

    // The buttons below the item list: a new item, the selected item removed, and the
    // form's third (the trade documents' Edit, the cash receipts' new paid-out item).
    QPushButton* BevelButton1 = nullptr;
    QPushButton* BevelButton2 = nullptr;
    QPushButton* BevelButton3 = nullptr;

    // The command bar.
    QPushButton* AcctsButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* PostButton = nullptr;
};

// Besides those, the controls of the trade documents (invoice, purchase, folio), made out
// to a customer or from a supplier: the name, the totals, the mailing address, the job
// and the price list.
struct TradeDocumentControls {
    QLabel* StaticText14 = nullptr;
    QLineEdit* Customer = nullptr;

    // The totals.
    QLabel* ItemCount = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* TotalSale = nullptr;
    QLabel* StaticText6 = nullptr;
    QLineEdit* Discount = nullptr;
    QLabel* StaticText9 = nullptr;
    QLineEdit* SalesDiscount = nullptr;
    QLabel* StaticText13 = nullptr;
    QLabel* TaxableSale = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* NetSale = nullptr;
    QPushButton* SalesTaxBtn = nullptr;
    QLabel* StaticText16 = nullptr;
    QLabel* Tax = nullptr;
    QLabel* StaticText15 = nullptr;
    QLabel* SalesTax = nullptr;
    QLabel* StaticText11 = nullptr;
    QLineEdit* Paid = nullptr;
    QLabel* StaticText12 = nullptr;
    QLabel* Balance = nullptr;

    // The mailing address and the job.
    QCheckBox* CheckBox1 = nullptr;
    QPlainTextEdit* AddressField = nullptr;
    QPushButton* JobBtn = nullptr;
    QLineEdit* JobRef = nullptr;

    QPushButton* Prices = nullptr;
};

// The Time Start / Time Stop button of the forms that bill hours (invoice, folio), the
// wheel that turns while it runs and the field that says since when.
struct DocumentTimer {
    QPushButton* TimerButton = nullptr;
    QProgressBar* ProgressWheel1 = nullptr;
    QLabel* TimeField = nullptr;
    double timerseconds = 0;

    // The button, the wheel and the field at their places on `content`.
    void buildTimer(QWidget* content, QRect button, QRect wheel, QRect field);
    // Started, the form shows when; stopped, the hours since the start. Nothing when
    // the timer was started now.
    std::optional<double> toggleTimer();
};

// The identity a form re-opened from the journal keeps (replace mode): Replace and
// Delete act on it whatever the fields say.
struct ReopenedEntry {
    QString postDate;
    QString PostRef;
    bool EditFlag = false;
};

namespace documents {
// The arrows that change the item list's text size, at the header's right end; hidden
// until the window offers them.
UpDownArrows* textSizeArrows(QWidget* content);

// The Delete, Print and Post buttons of the command bar, Delete at `first` and each of
// the others 72 points further right. Delete shows only on a re-opened entry; Print
// and Post wait for a complete form unless `printAtOnce` / `postAtOnce`.
void commandButtons(DocumentHeader& form, QWidget* content, QRect first, const QString& printTip,
                    bool printAtOnce = false, bool postAtOnce = false);
// The totals, and the Delete, Print and Post buttons, keep their distance to the
// form's bottom right corner as the window is resized.
void anchorTotals(EdgeAnchors* anchors, const DocumentHeader& header, const TradeDocumentControls& form);
} // namespace documents
