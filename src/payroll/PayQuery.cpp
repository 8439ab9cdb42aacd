#include "payroll/PayQuery.h"

#include "app/Pictures.h"
#include "payroll/Personnel.h"
#include "reports/PeriodDialogs.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/UpDownArrows.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <algorithm>

PayQuery::PayQuery() {
    setObjectName(QStringLiteral("PayQuery"));
    form::frame(this, 367, 256, QStringLiteral("Payroll Journal Report"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 14, 46, 46), LedgerPad());
    StaticText21 =
        form::label(this, "StaticText21", QRect(78, 15, 80, 20), QStringLiteral("Report Year:"), false);
    StaticText21->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ReportYear = form::label(this, "ReportYear", QRect(170, 15, 36, 20), QString(), false);
    UpDownArrows1 = new UpDownArrows(this);
    UpDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    UpDownArrows1->setGeometry(210, 14, 13, 23);
    StaticText2 =
        form::label(this, "StaticText2", QRect(78, 47, 80, 20), QStringLiteral("Report Type:"), false);
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    RadioGroup1 = new QWidget(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(170, 51, 95, 88);
    m_choices = new QButtonGroup(RadioGroup1);
    const char* types[][2] = {
        {"Employee", "Employee"}, {"Pay Date", "PayDate"}, {"Month", "Month"}, {"Quarter", "Quarter"}};
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(QString::fromLatin1(types[i][0]), RadioGroup1);
        item->setObjectName(QString::fromLatin1(types[i][1]));
        item->setGeometry(0, i * 22, 95, 20);
        m_choices->addButton(item, i);
    }
    m_choices->button(0)->setChecked(true);

    CheckBox1 = form::checkBox(this, "CheckBox1", QRect(262, 51, 85, 20), QStringLiteral("Summary"));
    PopupMenu1 = form::comboBox(this, "PopupMenu1", QRect(262, 95, 80, 20));
    PopupMenu1->addItems(
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "All"});
    PopupMenu1->setCurrentIndex(0);
    PopupMenu1->setEnabled(false);
    PopupMenu2 = form::comboBox(this, "PopupMenu2", QRect(262, 119, 80, 20));
    PopupMenu2->addItems({"Qtr 1", "Qtr 2", "Qtr 3", "Qtr 4"});
    PopupMenu2->setCurrentIndex(0);
    PopupMenu2->setEnabled(false);
    StaticText1 = form::label(this, "StaticText1", QRect(20, 151, 250, 20),
                              QStringLiteral("Select employee records for:"), false);
    EditField1 = form::field(this, "EditField1", QRect(20, 175, 265, 22));
    form::blackOnWhite(EditField1);
    EntryNames = form::comboBox(this, "EntryNames", QRect(297, 176, 45, 20));
    EntryNames->addItem(QStringLiteral("-"));
    CancelButton = form::button(this, "CancelButton", QRect(110, 213, 78, 20), QStringLiteral("Cancel"));
    QueryButton = form::button(this, "QueryButton", QRect(200, 213, 78, 20), QStringLiteral("Report"));
    QueryButton->setDefault(true);

    setTabOrder(CancelButton, EditField1);
    setTabOrder(EditField1, EntryNames);
    setTabOrder(EntryNames, PopupMenu1);
    setTabOrder(PopupMenu1, PopupMenu2);
    setTabOrder(PopupMenu2, QueryButton);
    setTabOrder(QueryButton, m_choices->button(0));
    setTabOrder(m_choices->button(0), CheckBox1);

    fillNames();
    // The form grows alike all over until every caption shows whole; the names widen
    // the picker's list alone.
    form::scaleForm(this, form::scaleToShow(this, {EntryNames}));

    connect(CancelButton, &QPushButton::clicked, this, &PayQuery::CancelButton_Pressed);
    connect(QueryButton, &QPushButton::clicked, this, &PayQuery::QueryButton_Pressed);
    setCancelButton(CancelButton);
    // The close box counts as Cancel.
    setCloseWord(QStringLiteral("Cancel"));
    connect(EditField1, &QLineEdit::textChanged, this, &PayQuery::EditField1_TextChanged);
    connect(EntryNames, &QComboBox::currentIndexChanged, this, &PayQuery::EntryNames_SelectionChanged);
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, &PayQuery::PopupMenu1_SelectionChanged);
    connect(PopupMenu2, &QComboBox::currentIndexChanged, this, &PayQuery::PopupMenu2_SelectionChanged);
    connect(m_choices, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) RadioGroup1_SelectionChanged();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, &PayQuery::CheckBox1_ValueChanged);
    connect(UpDownArrows1, &UpDownArrows::upPressed, this, &PayQuery::UpDownArrows1_UpPressed);
    connect(UpDownArrows1, &UpDownArrows::downPressed, this, &PayQuery::UpDownArrows1_DownPressed);
    // The type shown checked is already a choice: its controls, Report among them, are
    // set as a click on it sets them.
    RadioGroup1_SelectionChanged();
}

void PayQuery::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) form::centreOverFront(this);
    KDialog::showEvent(event);
}

void PayQuery::fillNames() {
    const ListBox* data = Personnel::instance()->Data;
    for (int r = 0; r < data->rowCount(); ++r)
        EntryNames->addItem(data->cell(r, 0));
    // The box shows "-"; its list is as wide as the longest name.
    QAbstractItemView* view = EntryNames->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() + 24);
}

int PayQuery::choice() const {
    return m_choices->checkedId();
}

void PayQuery::setChoice(int index) {
    if (QAbstractButton* item = m_choices->button(index)) item->setChecked(true);
}

// ------------------------------------------------------------------ events

void PayQuery::RadioGroup1_SelectionChanged() {
    switch (choice()) {
    case 0:
        ReportField = QStringLiteral("Description");
        EditField1->setEnabled(true);
        EntryNames->setEnabled(true);
        CheckBox1->setChecked(false);
        CheckBox1->setEnabled(true);
        QueryButton->setEnabled(true);
        PopupMenu1->setEnabled(false);
        PopupMenu2->setEnabled(false);
        break;
    case 1:
        ReportField = QStringLiteral("Date");
        EditField1->clear();
        EditField1->setEnabled(true);
        CheckBox1->setChecked(false);
        CheckBox1->setEnabled(false);
        EntryNames->setEnabled(false);
        QueryButton->setEnabled(true);
        PopupMenu1->setEnabled(false);
        PopupMenu2->setEnabled(false);
        break;
    case 2:
    case 3: {
        const bool month = choice() == 2;
        CheckBox1->setChecked(false);
        CheckBox1->setEnabled(false);
        EntryNames->setEnabled(false);
        EditField1->clear();
        EditField1->setEnabled(false);
        // The popup starts again from its first item, so it shows what is chosen.
        PopupMenu1->setCurrentIndex(0);
        PopupMenu2->setCurrentIndex(0);
        PopupMenu1->setEnabled(month);
        PopupMenu2->setEnabled(!month);
        QueryButton->setEnabled(true);
        ReportField = month ? QStringLiteral("Date") : QStringLiteral("Quarter");
        ReportRef = month ? QStringLiteral("Jan") : QStringLiteral("Qtr 1");
        break;
    }
    default:
        break;
    }
}

void PayQuery::EditField1_TextChanged() {
    ReportRef = EditField1->text();
}

void PayQuery::EntryNames_SelectionChanged() {
    const int picked = EntryNames->currentIndex();
    if (picked <= 0 || choice() != 0) return;
    EditField1->setText(EntryNames->itemText(picked));
    // Back to "-" without that counting as a choice.
    const QSignalBlocker quiet(EntryNames);
    EntryNames->setCurrentIndex(0);
}

void PayQuery::CheckBox1_ValueChanged() {
    if (CheckBox1->isChecked()) {
        EditField1->clear();
        EditField1->setEnabled(false);
        EntryNames->setEnabled(false);
        ReportRef = QStringLiteral("Summary");
    } else {
        EditField1->setEnabled(true);
        EntryNames->setEnabled(true);
    }
}

void PayQuery::PopupMenu1_SelectionChanged() {
    ReportField = QStringLiteral("Date");
    ReportRef = PopupMenu1->currentText();
}

void PayQuery::PopupMenu2_SelectionChanged() {
    ReportField = QStringLiteral("Quarter");
    ReportRef = PopupMenu2->currentText();
}

void PayQuery::UpDownArrows1_UpPressed() {
    stepReportYear(ReportYear, +1);
}

void PayQuery::UpDownArrows1_DownPressed() {
    stepReportYear(ReportYear, -1);
}

void PayQuery::QueryButton_Pressed() {
    // The report is the one the controls show, whatever choices came before.
    switch (choice()) {
    case 0:
        ReportField = QStringLiteral("Description");
        ReportRef = CheckBox1->isChecked() ? QStringLiteral("Summary") : EditField1->text();
        break;
    case 1:
        ReportField = QStringLiteral("Date");
        ReportRef = EditField1->text();
        break;
    case 2:
        ReportField = QStringLiteral("Date");
        ReportRef = PopupMenu1->currentText();
        break;
    case 3:
        ReportField = QStringLiteral("Quarter");
        ReportRef = PopupMenu2->currentText();
        break;
    default:
        break;
    }
    ButtonPressed = QStringLiteral("Select");
    hide();
}

void PayQuery::CancelButton_Pressed() {
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}
