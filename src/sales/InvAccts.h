#pragma once

#include "app/Window.h"
#include "ui/dialogs/Confirmations.h"

#include <QHash>
#include <QList>
#include <QRect>

class FigureFields;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Invoice Accounts": the modal dialog that sets the book's invoice account settings
// (LedgerWindow::InvoiceAccts): six accounts beside their chart titles, the default tax
// rate, the VAT switch and the folio-dates switch. OK checks the accounts, stores the
// record and marks the book changed; Cancel, Escape and the close box store nothing.
class InvAccts : public KDialog, public SingleInstance<InvAccts> {
    Q_OBJECT
  public:
    InvAccts();
    using SingleInstance<InvAccts>::instance;

    QPushButton* CancelButton = nullptr;
    QLabel* Canvas1 = nullptr;
    QLabel* DiscountsLabel = nullptr;
    QCheckBox* folioDates = nullptr;
    QPushButton* OKButton = nullptr;
    QLineEdit* PettyCash = nullptr;
    QLabel* PettyCashLabel = nullptr;
    QLineEdit* Rate = nullptr;
    QLineEdit* Receivables = nullptr;
    QLabel* ReceivablesLabel = nullptr;
    QLineEdit* Refunds = nullptr;
    QLabel* RefundsLabel = nullptr;
    QLineEdit* SalesDiscounts = nullptr;
    QLineEdit* SalesTax = nullptr;
    QLabel* SalesTaxLbl = nullptr;
    QPushButton* SalesTaxRatesBtn = nullptr;
    QLineEdit* ShortOver = nullptr;
    QLabel* ShortOverLbl = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText15 = nullptr;
    QCheckBox* VAToption = nullptr;

    // True once OK stored the settings.
    bool acctsAreSet = false;
    // True from a press of OK or Cancel: leaving an account field then asks nothing.
    bool editFlag = false;
    // The number an account field held when it last took the focus.
    QString AnInvoiceAccount;

    // The six account fields in the order of the record, and the title label of each.
    QList<QLineEdit*> accountFields() const;
    QLabel* titleLabel(const QLineEdit* accountField) const;

    void Event_Opening();
    void OKButton_Pressed();
    void CancelButton_Pressed();
    void SalesTaxRatesBtn_Pressed();
    void VAToption_ValueChanged();
    void Rate_FocusLost();
    void account_FocusReceived(QLineEdit* accountField);
    // The check of an account field the user left: when its number is in the chart
    // under another title than its label shows, asks whether to show the chart's title;
    // Cancel puts back `savedNumber`, the number the field held when it took the focus.
    void account_FocusLost(QLineEdit* accountField, const QString& savedNumber);

    // The main window's account-title lookup.
    QString getAccountTitle(const QString& account, const QString& fallback) const;

    // Shows the dialog modally and returns when it has closed.
    static void runModal();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Widens the dialog for titles longer than their place and lengthens it for the note
    // at the top, so every text shows whole. Runs whenever a title label changes.
    void fitTexts();
    QHash<QWidget*, QRect> m_places; // every control's place on the form as designed
    FigureFields* m_rate = nullptr;

  protected:
    // Escape and the close box ask before the changes typed into the dialog go.
    bool keepsTypedWork() override;

  private:
    TypedChanges m_changes;
};
