#pragma once

#include "app/Window.h"

#include <QColor>
#include <initializer_list>

class FigureFields;
class JnlBox;
struct FigureRule;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What the item dialogs (a general entry's, the invoice's, the purchase's and the
// folio's) share: the description, account and title fields, and the look-ups that keep
// the account and its title in step with the chart while the user types.
class ItemDialog : public KDialog {
    Q_OBJECT
  public:
    QComboBox* Description = nullptr;
    QComboBox* Account = nullptr;
    QLineEdit* TitleField = nullptr;
    // Add (Change for an item being changed) and Cancel, and the four captions every
    // item form has, under the names each form gives them.
    QPushButton* AddButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;

    QString titleChars;
    bool suppressSelChange = false;
    QString acctChars;

    // Enables Add when the item is complete.
    virtual void checkForBlanks() = 0;
    // Writes the title without starting the title completion.
    void setTitleText(const QString& text);

    // Account digits offer the titles of the accounts they begin; a chart title typed
    // into the field fills the title (see TitleInAccount).
    void Account_TextChanged();
    // A title chosen from the account list becomes its account number.
    void Account_SelectionChanged();
    // Completes the typed beginning of a title from the chart, in blue, and fills the
    // account; the typed part stays in front of the caret.
    void TitleField_SelectionChanged();
    void TitleField_FocusLost();
    // Backspace that leaves no title empties the account too; the key is never taken.
    bool TitleField_KeyDown(int key);

  protected:
    // What a chart title typed into the account field does: shows as the title with the
    // typed text left in the account field, or turns into its account number.
    enum class TitleInAccount { ShowsTitle, BecomesNumber };
    explicit ItemDialog(TitleInAccount titleInAccount);

    // How the look-ups follow the user: the two combo boxes suggest in a pop-up and the
    // title completes as it is typed; or the combo boxes complete in the field itself and
    // the title from wherever the caret stops in it (the folio's item).
    enum class Completion { Popup, InPlace };
    // Sets the look-ups up once the form is built: type-ahead in the two combo boxes,
    // the account and title handlers, and the backspace rule when it is asked for.
    void connectLookups(bool backspaceRule, Completion completion = Completion::Popup);
    // Text fields in white with black text whose focus and key events reach
    // eventFilter.
    void prepareFields(std::initializer_list<QWidget*> fields);
    // The account and title of a journal row; for no row (-1) both are emptied.
    void takeAccountFrom(const JnlBox* journal, int row);
    // Splits `amount` by a quantity the user is asked for: the description gains the
    // quantity and the unit price, and the item keeps the account and title it had.
    // False when nothing changed.
    bool splitByQuantity(const QString& amount);
    // The chart row of the item's account, -1 when the chart lacks it. A known account's
    // title field then shows the chart's title, unless the two differ only where
    // `titleCase` lets them. An account the chart lacks keeps the typed title and stays
    // out of the chart: the item may yet be discarded, and the entry asks about it when
    // it is posted.
    int takeChartTitle(Qt::CaseSensitivity titleCase);
    // Refuses, with a notice naming it, an account no row may be posted to (no account
    // number of class 1 to 9): the account and title are emptied for another. True when
    // refused.
    bool refusesAccount();
    // Whether the key that asks for a quantity is held: Alt, or Ctrl, since window
    // managers take Alt with a mouse click.
    static bool quantityKeyHeld();
    // The item's figure fields (an amount, a quantity, a price), read and shown through
    // FigureFields; leaving `priced` with the quantity key held asks for a quantity
    // (priceByQuantity).
    void watchFigures(std::initializer_list<std::pair<QLineEdit*, FigureRule>> fields, QLineEdit* priced);
    FigureFields* figures() const { return m_figures; }
    // A figure field is being left, before its figure is shown: the priced field left
    // with the quantity key held asks for a quantity.
    virtual void figureLeaving(QLineEdit* field);
    // The priced field left with the quantity key held (`asked`), holding a figure: its
    // amount is split by a quantity the user gives.
    void priceOnLeaving(bool asked);
    virtual void priceByQuantity();
    // The colour the dialog is painted in, in the light and in the dark appearance.
    void setBackground(const QColor& light, const QColor& dark);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The captions' boxes of the item forms are lower than their text on this screen: they
    // are made as tall as their text as the dialog shows. The window in front as the
    // dialog opens (the form it adds to) is the one in front again as it closes. The dialog stands alone, without a parent the window system could
    // hand the focus back to, so otherwise no window is active and the user's first click
    // on the form is spent bringing it back instead of acting.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QPointer<QWidget> m_opener;
    TitleInAccount m_titleInAccount;
    FigureFields* m_figures = nullptr;
    QLineEdit* m_priced = nullptr;
    QColor m_light;
    QColor m_dark;
    bool m_backspaceRule = false;
    bool m_writingTitle = false;
};
