/*
 * Asks what kind of book is wanted and fills the builder's group lists from the answers. Every
 * change of kind, by mouse, keyboard or at construction, ends in applyKind, which keeps the
 * buttons, the enabled boxes and the builder's IsBusiness in step. The two ownership boxes drive
 * each other through their toggled signals. OK gathers the options, generates a chart from them
 * and replaces the contents of all the lists.
 */
#include "accounts/StarterSets.h"

#include "accounts/NewFile.h"
#include "ui/EventHook.h"
#include "ui/Form.h"
#include "ui/RadioButtonClass.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QPushButton>

// Builds the form first and connects signals afterwards, so the starting check marks set off no
// handlers. The closing applyKind call needs every box to exist, because it enables or disables
// each of them.
StarterSets::StarterSets() {
    setObjectName(QStringLiteral("StarterSets"));
    form::frame(this, 272, 265, QStringLiteral("Starter Charts"), true);
    setMinimumSize(64, 64);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    RadioButton1 = radioButtonAt(this, "RadioButton1", QRect(20, 14, 100, 20), QStringLiteral("Personal"));
    RadioButton1->setToolTip(QStringLiteral("Hilite if activity is not business related"));
    CapitalDetail = form::checkBox(this, "CapitalDetail", QRect(40, 41, 212, 20),
                                   QStringLiteral("Capital Drawing Categories"));
    CapitalDetail->setToolTip(QStringLiteral("Use  more than one capital drawing account."));
    RadioButton2 = radioButtonAt(this, "RadioButton2", QRect(20, 79, 100, 20), QStringLiteral("Business"));
    RadioButton2->setToolTip(QStringLiteral("Hilite if main activity is business related."));
    struct Option {
        QCheckBox** box;
        const char* name;
        int left, top;
        const char* caption;
        const char* tip;
        bool checked;
    };
    // Each entry holds the address of a member pointer, which the loop below fills with the new
    // check box. The boxes stand in two columns, at 40 and 152, with rows 27 apart (106, 133, 160,
    // 187). Exactly one of Proprietorship and Corporation must start checked, since their handlers
    // keep them opposite only from the first toggle on.
    const Option business[] = {
        {&Proprietorship, "Proprietorship", 40, 106, "Proprietor", "Select if single owner or partnership.",
         true},
        {&Corporation, "Corporation", 152, 106, "Corporation", "Select if organized as corporation.", false},
        {&Invoices, "Invoices", 40, 133, "Invoices", "Select for invoices or accounts receivable.", false},
        {&Purchasing, "Purchasing", 152, 133, "Purchasing", "Select for purchasing or accounts payable.",
         false},
        {&Sales, "Sales", 40, 160, "Sales", "Select for income from sales of goods", true},
        {&Services, "Services", 152, 160, "Services", "Select for income from services performed.", true},
        {&ScheduleC, "ScheduleC", 40, 187, "Schedule C", "Select for expenses listed on IRS 1040-C.", false},
        {&Payroll, "Payroll", 152, 187, "Payroll", "Select for payroll accounting.", false},
    };
    for (const Option& o : business) {
        *o.box = form::checkBox(this, o.name, QRect(o.left, o.top, 100, 20), QString::fromUtf8(o.caption));
        (*o.box)->setToolTip(QString::fromUtf8(o.tip));
        (*o.box)->setChecked(o.checked);
    }
    PushButton1 = form::button(this, "PushButton1", QRect(50, 225, 80, 20), QStringLiteral("Cancel"));
    PushButton2 = form::button(this, "PushButton2", QRect(142, 225, 80, 20), QStringLiteral("OK"));
    PushButton2->setDefault(true);
    setCancelButton(PushButton1);

    m_kinds = new QButtonGroup(this);
    // The ids matter: the idToggled handler below takes 1 as business.
    m_kinds->addButton(RadioButton1, 0);
    m_kinds->addButton(RadioButton2, 1);
    RadioButton1->setChecked(true);

    QWidget* order[] = {CapitalDetail, Proprietorship, Corporation, Invoices, Purchasing,
                        Sales,         Services,       ScheduleC,   Payroll,  PushButton1,
                        PushButton2,   RadioButton1,   RadioButton2};
    // Chains neighbours in pairs, 12 calls for the 13 widgets, with the kind buttons last. Tab
    // passes over disabled boxes, so only those of the chosen kind are visited.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    form::scaleForm(this, form::scaleToShow(this));

    connect(Proprietorship, &QCheckBox::toggled, this, [this] { Proprietorship_ValueChanged(); });
    connect(Corporation, &QCheckBox::toggled, this, [this] { Corporation_ValueChanged(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Pressed(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Pressed(); });
    // A press on a kind button is taken; its release makes the choice, wherever the
    // pointer is then.
    for (RadioButtonClass* kind : {RadioButton1, RadioButton2}) {
        // Taking the mouse events keeps the button from toggling itself, which leaves the handlers
        // called here as the mouse's only way to change the kind. A quick second press arrives as
        // a double click and is taken too. Other events, key presses among them, go on to the
        // button.
        new EventHook(kind, [this, kind](QObject*, QEvent* event) {
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                return true;
            if (event->type() == QEvent::MouseButtonRelease) {
                if (kind == RadioButton1)
                    RadioButton1_MouseUp();
                else
                    RadioButton2_MouseUp();
                return true;
            }
            return false;
        });
    }
    // A kind chosen from the keyboard applies its options as a click does.
    connect(m_kinds, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // Switching kind sends two signals, one for the button going off and one for the button
        // coming on; only the second counts. Going from Personal to Business gives (0, off),
        // ignored, then (1, on), which applies business.
        if (on) applyKind(id == 1);
    });
    // The builder learns the kind shown from the start, so the file name it proposes
    // fits the chart built.
    applyKind(false);
}

// Reports only the boxes of the chosen kind; the others stay at the StarterOptions defaults even
// if checked. On a fresh form Proprietorship, Sales and Services are checked but disabled, and
// none of them is passed on while Personal is selected.
StarterOptions StarterSets::options() const {
    StarterOptions o;
    o.personal = RadioButton1->isChecked();
    if (o.personal) {
        o.capitalDetail = CapitalDetail->isChecked();
    } else {
        o.proprietorship = Proprietorship->isChecked();
        o.corporation = Corporation->isChecked();
        o.invoices = Invoices->isChecked();
        o.purchasing = Purchasing->isChecked();
        o.sales = Sales->isChecked();
        o.services = Services->isChecked();
        o.scheduleC = ScheduleC->isChecked();
        o.payroll = Payroll->isChecked();
    }
    return o;
}

// Keeps the two boxes opposite, so one of them is always chosen. The calls do not loop, because
// toggled fires only on a real change: unchecking Proprietorship checks Corporation, whose handler
// then unchecks Proprietorship, already unchecked, and the chain ends.
void StarterSets::Proprietorship_ValueChanged() {
    Corporation->setChecked(!Proprietorship->isChecked());
}

void StarterSets::Corporation_ValueChanged() {
    Proprietorship->setChecked(!Corporation->isChecked());
}

// Checking a button that was off makes the group signal, which calls this method once more from
// inside; that inner call finds the button already checked and goes no deeper. Disabled boxes keep
// their check marks, so switching to Personal and back restores the business choices. The builder,
// if there is one, is told at each call, without waiting for OK.
void StarterSets::applyKind(bool business) {
    (business ? RadioButton2 : RadioButton1)->setChecked(true);
    CapitalDetail->setEnabled(!business);
    for (QCheckBox* box :
         {Proprietorship, Corporation, Invoices, Purchasing, Sales, Services, ScheduleC, Payroll})
        box->setEnabled(business);
    if (NewFile* builder = NewFile::existing()) builder->IsBusiness = business;
}

void StarterSets::RadioButton1_MouseUp() {
    applyKind(false);
}

void StarterSets::RadioButton2_MouseUp() {
    applyKind(true);
}

void StarterSets::PushButton1_Pressed() {
    close();
}

// Replaces the builder's accounts entirely: whatever was in the lists, entered by hand or from an
// earlier starter chart, is dropped without a question. The chart is generated before the lists
// are emptied.
void StarterSets::PushButton2_Pressed() {
    const BuilderChart chart = starterChart(options());
    NewFile* builder = NewFile::instance();
    for (int k = 0; k < ChartGroupCount; ++k)
        builder->groupList(k)->deleteAllRows();
    // The rows go in unnumbered; each list numbers its own.
    for (int k = 0; k < ChartGroupCount; ++k) {
        // A copy, so clearing the numbers leaves the generated chart as it is.
        BuilderGroup rows = chart[k];
        for (BuilderRow& r : rows)
            r.number.clear();
        builder->groupList(k)->setGroupRows(rows);
    }
    // Numbers follow from the order of the rows, so this pass comes after the lists are filled;
    // without it the accounts would stay without numbers.
    for (int k = 0; k < ChartGroupCount; ++k)
        builder->groupList(k)->recount();
    close();
}
