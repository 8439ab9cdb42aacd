#include "reports/AccountQueries.h"

#include "app/Pictures.h"
#include "book/AccountNames.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"
#include "ui/RadioButtonClass.h"
#include "ui/UpDownArrows.h"

#include <QButtonGroup>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>

namespace {
RadioButtonClass* option(QWidget* parent, const char* name, QRect r, const QString& caption) {
    return radioButtonAt(parent, name, r, caption);
}

// A larger screen text grows the whole form alike, so every option, caption and button
// shows whole and keeps its place among the others. The controls in `asDesigned` ask for a
// little more than the form gives them even at the text size it was laid out for (a popup's
// frame, a short caption): the others tell how much the form grows, and a caption still
// short of its text widens alone.
void growForText(QWidget* dialog, const QList<QWidget*>& asDesigned) {
    form::scaleForm(dialog, form::scaleToShow(dialog, asDesigned));
    form::showCaptionsWhole(dialog);
}

// Widens a name popup so its longest name shows whole, as far as the screen allows; the
// dialog grows by as much and its buttons stay centred under it.
void fitNames(KDialog* dialog, QComboBox* popup, const QList<QPushButton*>& buttons) {
    const QFontMetrics fm(popup->font());
    int widest = 0;
    for (int i = 0; i < popup->count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(popup->itemText(i)));
    QStyleOptionComboBox o;
    o.initFrom(popup);
    const int needed =
        popup->style()->sizeFromContents(QStyle::CT_ComboBox, &o, QSize(widest, fm.height()), popup).width();
    const QScreen* screen = dialog->screen();
    const int room = screen ? screen->availableGeometry().width() - dialog->width() : 0;
    const int grow = std::min(needed - popup->width(), room);
    if (grow <= 0) return;
    popup->resize(popup->width() + grow, popup->height());
    dialog->setFixedWidth(dialog->width() + grow);
    for (QPushButton* b : buttons)
        b->move(b->x() + grow / 2, b->y());
}

// Runs an option dialog the way its report does: titled, as wide as the `names` it may list
// need, modal without a parent, read, closed. A dialog closed some other way while it was up
// gives no choice.
template <class Dialog, class Choice>
Choice runOptions(const QString& kind, const QString& title, const QStringList& names) {
    Dialog* dialog = Dialog::instance();
    dialog->accrualType = kind;
    dialog->setWindowTitle(title);
    dialog->makeRoomForNames(names);
    QPointer<Dialog> guard(dialog);
    dialog->ShowModal();
    if (!guard) return {};
    const Choice choice = dialog->choice();
    dialog->close();
    return choice;
}
} // namespace

// ------------------------------------------------------------------ both

void AccountOptionsForm::namesPopup(QRect r) {
    PopupMenu2 = form::comboBox(this, "PopupMenu2", r);
    PopupMenu2->addItem(QStringLiteral("-"));
    connect(PopupMenu2, &QComboBox::activated, this, &AccountOptionsForm::PopupMenu2_SelectionChanged);
    connect(PopupMenu2, &QComboBox::currentIndexChanged, this,
            &AccountOptionsForm::PopupMenu2_SelectionChanged);
}

void AccountOptionsForm::optionButtons(QPushButton* report) {
    m_report = report;
    cancelsWith(Cancel);
    connect(Cancel, &QPushButton::clicked, this, &AccountOptionsForm::Cancel_Pressed);
}

void AccountOptionsForm::listNames(const QStringList& names) {
    {
        // The popup back to its "-" row, then the names after it, "-" selected; the
        // changes made here start no handler.
        const QSignalBlocker quiet(PopupMenu2);
        while (PopupMenu2->count() > 1)
            PopupMenu2->removeItem(PopupMenu2->count() - 1);
        PopupMenu2->addItems(names);
        PopupMenu2->setCurrentIndex(0);
        fitNames(this, PopupMenu2, {Cancel, m_report});
    }
    m_report->setEnabled(false);
}

void AccountOptionsForm::makeRoomForNames(const QStringList& names) {
    const QSignalBlocker quiet(PopupMenu2);
    const int kept = PopupMenu2->count();
    PopupMenu2->addItems(names);
    fitNames(this, PopupMenu2, {Cancel, m_report});
    while (PopupMenu2->count() > kept)
        PopupMenu2->removeItem(PopupMenu2->count() - 1);
}

void AccountOptionsForm::Cancel_Pressed() {
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

void AccountOptionsForm::PopupMenu2_SelectionChanged() {
    m_report->setEnabled(true);
}

// ------------------------------------------------------------------ receivables

AccrualQuery::AccrualQuery()
    : PeriodForm("AccrualQuery", 349, 241, QStringLiteral("Accounts Receivable Query"), Opens::OverFront) {
    canvas(QRect(20, 20, 46, 46));
    Balances =
        option(this, "Balances", QRect(78, 20, 228, 20), QStringLiteral("Summary of Account Balances"));
    Statements =
        option(this, "Statements", QRect(78, 52, 216, 20), QStringLiteral("Print statements for month:"));
    Label1 = form::label(this, "Label1", QRect(110, 76, 43, 20), QStringLiteral("Month:"), false);
    selectMonth = popup("selectMonth", QRect(161, 76, 80, 20), monthWords());
    yearArrows(QRect(253, 77, 36, 20), QPoint(293, 76));
    AcctRecord = option(this, "AcctRecord", QRect(78, 108, 195, 20), QStringLiteral("Select Record for:"));
    namesPopup(QRect(110, 132, 216, 23));
    asBilling = form::checkBox(this, "asBilling", QRect(110, 159, 219, 19),
                               QStringLiteral("print a billing statement"));
    Cancel = form::button(this, "Cancel", QRect(90, 198, 78, 20), QStringLiteral("Cancel"));
    ReportBtn = form::button(this, "ReportBtn", QRect(180, 198, 80, 20), QStringLiteral("Report"));
    ReportBtn->setDefault(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, selectMonth, ReportYear, UpDownArrows1,
                                                      PopupMenu2, asBilling})
        w->setEnabled(false);
    // The three options are one group that starts with none of them on.
    m_options = new QButtonGroup(this);
    for (RadioButtonClass* b : {Balances, Statements, AcctRecord})
        m_options->addButton(b);

    optionButtons(ReportBtn);
    connect(ReportBtn, &QPushButton::clicked, this, &AccrualQuery::ReportBtn_Pressed);
    connect(selectMonth, &QComboBox::currentIndexChanged, this, &AccrualQuery::selectMonth_SelectionChanged);
    for (RadioButtonClass* b : {Balances, Statements, AcctRecord})
        connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
            if (on) option_ValueChanged(b);
        });
    Event_Opening();
    growForText(this, {PopupMenu2, selectMonth, asBilling, Label1});
}

void AccrualQuery::Event_Opening() {
    if (LedgerWindow* main = LedgerWindow::existing())
        ReportYear->setText(QString::number(main->workingYear()));
}

void AccrualQuery::ReportBtn_Pressed() {
    ButtonPressed = QStringLiteral("Report");
    hide();
}

void AccrualQuery::selectMonth_SelectionChanged() {
    const qsizetype month = monthWords().indexOf(selectMonth->currentText());
    if (month >= 0) reportMonth = int(month) + 1;
}

void AccrualQuery::stepYear(int step) {
    if (ReportYear->text().isEmpty()) return;
    // A statement month is a date of the book, and no date lies before year 1.
    const int year = std::max(1, int(std::trunc(readNumber(ReportYear->text()))) + step);
    ReportYear->setText(QString::number(year));
}

void AccrualQuery::option_ValueChanged(RadioButtonClass* option) {
    // What setRadios turns on or off itself starts nothing.
    if (m_settingRadios) return;
    ButtonPressed = option->objectName();
    setRadios();
}

void AccrualQuery::setRadios() {
    m_settingRadios = true;
    // The group would keep one option on; it lets go while all three are turned off.
    m_options->setExclusive(false);
    for (RadioButtonClass* b : {Balances, Statements, AcctRecord})
        b->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, selectMonth, ReportYear, UpDownArrows1,
                                                      PopupMenu2, asBilling})
        w->setEnabled(false);
    if (textEq(ButtonPressed, u"Balances")) {
        Balances->setChecked(true);
        ReportBtn->setEnabled(true);
    } else if (textEq(ButtonPressed, u"Statements")) {
        Statements->setChecked(true);
        for (QWidget* w : std::initializer_list<QWidget*>{Label1, selectMonth, ReportYear, UpDownArrows1})
            w->setEnabled(true);
        ReportBtn->setEnabled(true);
    } else if (textEq(ButtonPressed, u"AcctRecord")) {
        AcctRecord->setChecked(true);
        PopupMenu2->setEnabled(true);
        asBilling->setEnabled(true);
        QStringList names;
        if (textEq(accrualType, u"Receivables"))
            if (LedgerWindow* main = LedgerWindow::existing()) names = customerNames(main->book());
        listNames(names);
    }
    m_options->setExclusive(true);
    m_settingRadios = false;
    update();
}

ReceivablesChoice AccrualQuery::choice() const {
    ReceivablesChoice c;
    if (!textEq(ButtonPressed, u"Report")) return c;
    if (PopupMenu2->isEnabled()) {
        // The "-" row names no customer, whatever a customer may be called.
        if (PopupMenu2->currentIndex() <= 0) return c;
        c.kind = ReceivablesChoice::Kind::Record;
        c.customer = PopupMenu2->currentText();
        c.billing = asBilling->isChecked();
        return c;
    }
    if (Statements->isChecked()) {
        c.kind = ReceivablesChoice::Kind::Statements;
        c.month = reportMonth;
        c.year = int(std::trunc(readNumber(ReportYear->text())));
        return c;
    }
    c.kind = ReceivablesChoice::Kind::Balances;
    return c;
}

ReceivablesChoice AccrualQuery::ask() {
    LedgerWindow* main = LedgerWindow::existing();
    return runOptions<AccrualQuery, ReceivablesChoice>(QStringLiteral("Receivables"),
                                                       QStringLiteral("Accounts Receivable"),
                                                       main ? customerNames(main->book()) : QStringList());
}

// ------------------------------------------------------------------ payables

PayablesQuery::PayablesQuery()
    : PeriodForm("PayablesQuery", 345, 165, QStringLiteral("Accounts Payable Query"), Opens::OverFront) {
    Cancel = form::button(this, "Cancel", QRect(88, 125, 80, 20), QStringLiteral("Cancel"));
    canvas(QRect(20, 14, 46, 46));
    namesPopup(QRect(109, 84, 216, 20));
    PopupMenu2->setEnabled(false);
    RadioButton1 =
        option(this, "RadioButton1", QRect(88, 20, 236, 20), QStringLiteral("Accounts Payable Summaries"));
    RadioButton2 =
        option(this, "RadioButton2", QRect(88, 52, 210, 20), QStringLiteral("Accounts Payable Detail for:"));
    RadioButton1->setChecked(true);
    ReportButton = form::button(this, "ReportButton", QRect(178, 125, 80, 20), QStringLiteral("Report"));
    ReportButton->setDefault(true);
    auto* group = new QButtonGroup(this);
    group->addButton(RadioButton1);
    group->addButton(RadioButton2);

    optionButtons(ReportButton);
    connect(ReportButton, &QPushButton::clicked, this, &PayablesQuery::ReportButton_Pressed);
    connect(RadioButton1, &QRadioButton::toggled, this, &PayablesQuery::RadioButton1_ValueChanged);
    connect(RadioButton2, &QRadioButton::toggled, this, &PayablesQuery::RadioButton2_ValueChanged);
    growForText(this, {PopupMenu2});
}

void PayablesQuery::ReportButton_Pressed() {
    ButtonPressed = QStringLiteral("Report");
    hide();
}

void PayablesQuery::RadioButton1_ValueChanged() {
    if (!RadioButton1->isChecked()) return;
    ReportButton->setEnabled(true);
    PopupMenu2->setEnabled(false);
}

void PayablesQuery::RadioButton2_ValueChanged() {
    if (!RadioButton2->isChecked()) return;
    QStringList names;
    if (textEq(accrualType, u"Payables"))
        if (LedgerWindow* main = LedgerWindow::existing()) names = vendorNames(main->book());
    listNames(names);
    PopupMenu2->setEnabled(true);
}

PayablesChoice PayablesQuery::choice() const {
    PayablesChoice c;
    if (!textEq(ButtonPressed, u"Report")) return c;
    if (!PopupMenu2->isEnabled()) {
        c.kind = PayablesChoice::Kind::Summary;
        return c;
    }
    // The "-" row names no vendor, whatever a vendor may be called.
    if (PopupMenu2->currentIndex() <= 0) return c;
    c.kind = PayablesChoice::Kind::Detail;
    c.vendor = PopupMenu2->currentText();
    return c;
}

PayablesChoice PayablesQuery::ask() {
    LedgerWindow* main = LedgerWindow::existing();
    return runOptions<PayablesQuery, PayablesChoice>(QStringLiteral("Payables"),
                                                     QStringLiteral("Accounts Payable"),
                                                     main ? vendorNames(main->book()) : QStringList());
}
