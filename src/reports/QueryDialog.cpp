/*
 * Builds the dialog that puts a ledger query together and keeps its state in step with the
 * controls. Typing in the value box or clicking it goes through lookUp, which writes QueryField,
 * QueryText and m_valueMatches; the field buttons, the month and the range change parts of the
 * same state by their own paths. enableQuery turns that state and the two dates into whether Query
 * can be pressed, and QueryButton_Pressed hands the result to the main window.
 */
#include "reports/QueryDialog.h"

#include "app/Pictures.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/LedgerQuery.h"
#include "book/QueryTypeAhead.h"
#include "entry/TypeAhead.h"
#include "ledger/LedgerWindow.h"
#include "ui/EventHook.h"
#include "ui/Form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QShowEvent>
#include "ledger/PendingWindows.h"

// The controls get their first values above the connect calls, so building the dialog runs none of
// the handlers connected below.
QueryDialog::QueryDialog() {
    setObjectName(QStringLiteral("QueryDialog"));
    form::frame(this, 389, 297, QStringLiteral("Query"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    CancelButton = form::button(this, "CancelButton", QRect(110, 257, 78, 20), QStringLiteral("Cancel"));
    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 14, 46, 46), LedgerPad());
    ComboBox1 = form::comboBox(this, "ComboBox1", QRect(95, 154, 240, 24), true);
    entry::setUpTypeAhead(ComboBox1, false);
    FromDate = form::field(this, "FromDate", QRect(253, 190, 75, 22));
    PopupMenu1 = form::comboBox(this, "PopupMenu1", QRect(305, 103, 64, 20));
    PopupMenu1->addItems(
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "All"});
    PopupMenu1->setCurrentIndex(0);
    QueryButton = form::button(this, "QueryButton", QRect(200, 257, 78, 20), QStringLiteral("Query"));
    QueryButton->setDefault(true);

    RadioGroup1 = new QWidget(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(178, 20, 115, 107);
    m_fields = new QButtonGroup(RadioGroup1);
    QList<QRadioButton*> buttons;
    // A button's id is its row, which is also its index in fields() and its value in Field. At 21
    // points a row the fifth button starts at 84 and ends at 104, inside the group's height of
    // 107; a sixth would not fit.
    for (int i = 0; i < fields().size(); ++i) {
        auto* b = new QRadioButton(fields().at(i), RadioGroup1);
        b->setObjectName(fields().at(i));
        b->setGeometry(0, i * 21, 115, 20);
        m_fields->addButton(b, i);
        buttons.append(b);
    }
    // This agrees with QueryField, which starts as "Description". The two must change together,
    // since no handler runs here to match them.
    buttons.first()->setChecked(true);

    RangeButton = form::checkBox(this, "RangeButton", QRect(95, 190, 100, 20), QStringLiteral("Date Range"));
    StaticText1 = form::label(this, "StaticText1", QRect(88, 133, 200, 20),
                              QStringLiteral("For records that match:"), false);
    StaticText2 =
        form::label(this, "StaticText2", QRect(72, 14, 94, 20), QStringLiteral("Look in field:"), false);
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText4 = form::label(this, "StaticText4", QRect(202, 191, 39, 20), QStringLiteral("from:"), false);
    StaticText5 = form::label(this, "StaticText5", QRect(172, 223, 69, 20), QStringLiteral("to:"), false);
    for (QLabel* l : {StaticText4, StaticText5})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ToDate = form::field(this, "ToDate", QRect(252, 223, 75, 22));
    for (QLineEdit* date : {FromDate, ToDate})
        form::blackOnWhite(date);

    // The first state: only the value box, the field buttons, the range box and Cancel.
    for (QWidget* w :
         std::initializer_list<QWidget*>{FromDate, ToDate, StaticText4, StaticText5, PopupMenu1, QueryButton})
        w->setEnabled(false);

    // Focus goes Cancel, the value box, FromDate, the month, Query, the field buttons,
    // the range box and ToDate; disabled controls are passed over.
    QList<QWidget*> order{CancelButton, ComboBox1, FromDate, PopupMenu1, QueryButton};
    for (QRadioButton* b : std::as_const(buttons))
        order.append(b);
    order.append({RangeButton, ToDate});
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    setCancelButton(CancelButton);
    connect(CancelButton, &QPushButton::clicked, this, &QueryDialog::CancelButton_Pressed);
    connect(QueryButton, &QPushButton::clicked, this, &QueryDialog::QueryButton_Pressed);
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { ComboBox1_TextChanged(); });
    // A click in the value box looks the value up again.
    for (QObject* target : std::initializer_list<QObject*>{ComboBox1, ComboBox1->lineEdit()}) {
        // A release over the text reaches the inner line edit, one elsewhere on the box the combo
        // box itself, so both are hooked.
        new EventHook(target, [this](QObject*, QEvent* event) {
            if (event->type() == QEvent::MouseButtonRelease) {
                const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                ComboBox1_MouseUp(at.x(), at.y());
            }
            return false;
        });
    }
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_SelectionChanged(); });
    connect(RangeButton, &QCheckBox::toggled, this, [this] { RangeButton_ValueChanged(); });
    for (QLineEdit* date : {FromDate, ToDate})
        connect(date, &QLineEdit::textChanged, this, [this] { DateField_TextChanged(); });
    // Moving to another button toggles two of them, the old one off and the new one on. Acting
    // only on the second changes the field once per choice.
    connect(m_fields, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) RadioGroup1_SelectionChanged();
    });
}

// The captions also serve as values of QueryField and as the buttons' object names, so rewording
// one changes what the query is asked for. Their order must stay that of the Field enum.
const QStringList& QueryDialog::fields() {
    static const QStringList captions{"Description", "Account", "Journal", "Memo/Job#", "Account Detail"};
    return captions;
}

int QueryDialog::choice() const {
    return m_fields->checkedId();
}

// An index without a button is ignored. Checking another button runs RadioGroup1_SelectionChanged
// and so resets the value; choosing the one already on changes nothing.
void QueryDialog::setChoice(int index) {
    if (QAbstractButton* b = m_fields->button(index)) b->setChecked(true);
}

void QueryDialog::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for instance when a minimised dialog is
    // restored; skipping them leaves the dialog where the user moved it.
    if (!event->spontaneous()) form::centreOverFront(this);
    KDialog::showEvent(event);
}

void QueryDialog::ComboBox1_TextChanged() {
    lookUp(std::nullopt);
}

void QueryDialog::ComboBox1_MouseUp(int x, int y) {
    Q_UNUSED(x);
    Q_UNUSED(y);
    // The box is disabled under Account Detail. A look-up then would overwrite the "Date" field
    // and the month that monthChosen has set.
    if (!ComboBox1->isEnabled()) return;
    lookUp(LedgerWindow::instance()->currentJournal);
}

// The one path from the text in the box to the query's state. The look-up is given the current
// field and query text and returns both, so either may change here. `shownJournal` is set only for
// a click; typing passes none.
void QueryDialog::lookUp(const std::optional<QString>& shownJournal) {
    namechars = ComboBox1->currentText();
    LedgerWindow* main = LedgerWindow::instance();
    const QueryTypeAhead found = queryTypeAhead(main->book(), QueryField, namechars, QueryText, shownJournal);
    QueryField = found.field;
    QueryText = found.queryText;
    m_valueMatches = found.matches;
    entry::setComboItems(ComboBox1, found.offered);
    enableQuery();
    // With a single character typed, the cursor is put behind it once the list has been refilled,
    // so the next character follows the first.
    if (namechars.size() == 1 && ComboBox1->lineEdit()) ComboBox1->lineEdit()->setCursorPosition(1);
}

// Without a range the value alone decides. With the range ticked both dates must read as well: a
// matching value with only FromDate filled in leaves Query disabled.
void QueryDialog::enableQuery() {
    const bool range = RangeButton->isChecked();
    QueryButton->setEnabled(m_valueMatches &&
                            (!range || (readsAsDate(FromDate->text()) && readsAsDate(ToDate->text()))));
}

void QueryDialog::RadioGroup1_SelectionChanged() {
    // Another field: the value typed for the last one goes, and what is typed next is
    // looked up in the new one.
    QueryField = fields().value(choice());
    QueryText.clear();
    ComboBox1->setEnabled(true);
    // Setting an empty text on an empty box signals no change, so the look-up is called directly;
    // otherwise clearing the text triggers it.
    if (ComboBox1->currentText().isEmpty())
        ComboBox1_TextChanged();
    else
        ComboBox1->setEditText(QString());

    // This has to follow the look-up above, which writes the same three members that monthChosen
    // now sets.
    if (choice() == AccountDetailField) {
        ComboBox1->setEnabled(false);
        PopupMenu1->setEnabled(!RangeButton->isChecked());
        monthChosen();
        return;
    }
    PopupMenu1->setEnabled(false);
    // The box was emptied above, so setting "Bank" is a change and runs a look-up: namechars
    // becomes "Bank", and that is what the journal names below are compared with.
    if (choice() != JournalField) return;
    // The bank journal first, then the codes of the journals: Sales, the general
    // journal's own names that begin as the value does, and the rest.
    ComboBox1->setEditText(QStringLiteral("Bank"));
    QStringList codes{QStringLiteral("Bank"), QStringLiteral("Sales")};
    // Names are compared case-folded, so "BANK" in a row is not listed beside "Bank", and a name
    // used in many rows is listed once.
    QSet<QString> listed{codes.at(0).toCaseFolded(), codes.at(1).toCaseFolded()};
    for (const TypedRow& row : LedgerWindow::instance()->book().General->typedRows()) {
        if (!entry::beginsWith(row.jnl, namechars)) continue;
        const QString folded = row.jnl.toCaseFolded();
        if (listed.contains(folded)) continue;
        listed.insert(folded);
        codes.append(row.jnl);
    }
    codes.append({QStringLiteral("Purchases"), QStringLiteral("Cash"), QStringLiteral("Folios")});
    // Replaces the values the look-up for "Bank" has just offered, so it must come after it.
    entry::setComboItems(ComboBox1, codes);
}

void QueryDialog::monthChosen() {
    // The account detail queries by date: the month, or the range when it is ticked.
    QueryField = QStringLiteral("Date");
    QueryText = PopupMenu1->currentText();
    m_valueMatches = true;
    enableQuery();
}

// The popup is enabled only under Account Detail without a range, where monthChosen has already
// set m_valueMatches; Query's state needs no update here.
void QueryDialog::PopupMenu1_SelectionChanged() {
    QueryField = QStringLiteral("Date");
    QueryText = PopupMenu1->currentText();
}

void QueryDialog::RangeButton_ValueChanged() {
    const bool range = RangeButton->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{FromDate, StaticText4, StaticText5, ToDate})
        w->setEnabled(range);
    if (range) {
        PopupMenu1->setEnabled(false);
        FromDate->setFocus();
    } else if (choice() == AccountDetailField) {
        PopupMenu1->setEnabled(true);
        monthChosen();
    }
    enableQuery();
}

void QueryDialog::DateField_TextChanged() {
    enableQuery();
}

// The dates are parsed again here, and the range is passed only when it is ticked and both are
// valid; otherwise the query runs on field and value alone. Closing comes last because QueryField
// and QueryText are read from this dialog.
void QueryDialog::QueryButton_Pressed() {
    hide();
    LedgerWindow* main = LedgerWindow::instance();
    const QDate from = parseDate(FromDate->text());
    const QDate to = parseDate(ToDate->text());
    if (RangeButton->isChecked() && from.isValid() && to.isValid())
        main->extractReport(QueryField, QueryText, DateSpan{from, to});
    else
        main->extractReport(QueryField, QueryText);
    close();
}

void QueryDialog::CancelButton_Pressed() {
    close();
}

// The dialog is asked for when the seam is called, not when it is installed.
void installQueryDialog() {
    pendingWindows().queryDialog = [] { QueryDialog::instance()->ShowModal(); };
}
