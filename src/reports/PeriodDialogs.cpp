#include "reports/PeriodDialogs.h"

#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/Money.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"
#include "ui/UpDownArrows.h"

#include <QButtonGroup>
#include <QMessageBox>
#include <QRadioButton>
#include <QShowEvent>
#include <cmath>

namespace {
const QStringList& monthCodes() {
    static const QStringList codes{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return codes;
}

// A radio group: a named container whose choices stack vertically, `pitch` apart.
QButtonGroup* radioGroup(QWidget* parent, QRect r, const QStringList& captions, const QStringList& names,
                         int pitch, QWidget** container) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    box->setGeometry(r);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new QRadioButton(captions.at(i), box);
        item->setObjectName(names.at(i));
        item->setGeometry(0, i * pitch, r.width(), 20);
        group->addButton(item, i);
    }
    *container = box;
    return group;
}

} // namespace

void stepReportYear(QLabel* reportYear, int step) {
    if (reportYear->text().isEmpty()) return;
    LedgerWindow* main = LedgerWindow::instance();
    main->selectedYear = int(std::trunc(readNumber(reportYear->text()) + step));
    reportYear->setText(QString::number(main->selectedYear));
}

// ------------------------------------------------------------------ report period

ReportDialog::ReportDialog() {
    setObjectName(QStringLiteral("ReportDialog"));
    form::frame(this, 310, 178, QString());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    Cancel = form::button(this, "Cancel", QRect(71, 138, 78, 20), QStringLiteral("Cancel"));
    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 14, 46, 46), LedgerPad());
    PopupMenu1 = form::comboBox(this, "PopupMenu1", QRect(160, 79, 65, 20));
    PopupMenu1->addItems(monthCodes());
    PopupMenu1->setCurrentIndex(0);
    PopupMenu1->setEnabled(false);
    m_choices = radioGroup(this, QRect(79, 54, 70, 45), {QStringLiteral("All"), QStringLiteral("Month")},
                           {QStringLiteral("All"), QStringLiteral("Month")}, 25, &RadioGroup1);
    ReportButton = form::button(this, "ReportButton", QRect(161, 138, 78, 20), QStringLiteral("Report"));
    ReportButton->setDefault(true);
    ReportYear = form::label(this, "ReportYear", QRect(237, 79, 36, 20), QString(), false);
    UpDownArrows1 = new UpDownArrows(this);
    UpDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    UpDownArrows1->setGeometry(277, 78, 13, 23);
    YTDbox = form::checkBox(this, "YTDbox", QRect(96, 104, 129, 22), QStringLiteral("Cumulative (YTD)"));
    YTDbox->setEnabled(false);
    ReportName = form::label(this, "ReportName", QRect(78, 20, 154, 20), QStringLiteral("Untitled"), false);

    // Opening of the radio group.
    m_choices->button(0)->setChecked(true);
    TimePeriod = QStringLiteral("All");

    connectWord(ReportButton, QStringLiteral("Report"));
    connectWord(Cancel, QStringLiteral("Cancel"));
    setCancelButton(Cancel);
    setCloseWord(QStringLiteral("Cancel"));
    connect(m_choices, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) RadioGroup1_SelectionChanged();
    });
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_SelectionChanged(); });
    connect(UpDownArrows1, &UpDownArrows::upPressed, this, &ReportDialog::UpDownArrows1_UpPressed);
    connect(UpDownArrows1, &UpDownArrows::downPressed, this, &ReportDialog::UpDownArrows1_DownPressed);
}

void ReportDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) form::centreOverFront(this);
    KDialog::showEvent(event);
}

int ReportDialog::choice() const {
    return m_choices->checkedId();
}

void ReportDialog::setChoice(int index) {
    if (QAbstractButton* item = m_choices->button(index)) item->setChecked(true);
}

void ReportDialog::RadioGroup1_SelectionChanged() {
    if (choice() == 0) {
        // The popup keeps its month and the box its tick.
        PopupMenu1->setEnabled(false);
        YTDbox->setEnabled(false);
        TimePeriod = QStringLiteral("All");
        return;
    }
    PopupMenu1->setEnabled(true);
    PopupMenu1->setCurrentIndex(0);
    YTDbox->setEnabled(true);
    TimePeriod = PopupMenu1->currentText();
}

void ReportDialog::PopupMenu1_SelectionChanged() {
    TimePeriod = PopupMenu1->currentText();
}

void ReportDialog::UpDownArrows1_UpPressed() {
    stepReportYear(ReportYear, +1);
}

void ReportDialog::UpDownArrows1_DownPressed() {
    stepReportYear(ReportYear, -1);
}

// ------------------------------------------------------------------ sales tax period

SalesTaxDialog::SalesTaxDialog() {
    setObjectName(QStringLiteral("SalesTaxDialog"));
    form::frame(this, 415, 239, QString());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 14, 46, 46), LedgerPad());
    StaticText1 =
        form::label(this, "StaticText1", QRect(73, 14, 94, 20), QStringLiteral("Time Period:"), false);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_choices = radioGroup(this, QRect(174, 14, 100, 96),
                           {QStringLiteral("Month"), QStringLiteral("Quarter"), QStringLiteral("All"),
                            QStringLiteral("Date Range:")},
                           {QStringLiteral("Month"), QStringLiteral("Quarter"), QStringLiteral("All"),
                            QStringLiteral("DateRange")},
                           25, &RadioGroup1);
    PopupMenu2 = form::comboBox(this, "PopupMenu2", QRect(255, 14, 75, 20));
    PopupMenu2->addItems(monthCodes());
    PopupMenu1 = form::comboBox(this, "PopupMenu1", QRect(255, 39, 75, 20));
    PopupMenu1->addItems({"Qtr 1", "Qtr 2", "Qtr 3", "Qtr 4"});
    ReportYear = form::label(this, "ReportYear", QRect(342, 14, 36, 20), QString(), false);
    UpDownArrows1 = new UpDownArrows(this);
    UpDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    UpDownArrows1->setGeometry(382, 13, 13, 23);
    Label1 = form::label(this, "Label1", QRect(195, 103, 71, 20), QStringLiteral("Start Date:"), false);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setEnabled(false);
    StartDate = form::field(this, "StartDate", QRect(278, 102, 80, 22));
    Label2 = form::label(this, "Label2", QRect(195, 130, 71, 20), QStringLiteral("End Date:"), false);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2->setEnabled(false);
    EndDate = form::field(this, "EndDate", QRect(278, 129, 80, 22));
    IncludeDetail = form::checkBox(this, "IncludeDetail", QRect(174, 167, 196, 20),
                                   QStringLiteral("Include transaction detail"));
    Cancel = form::button(this, "Cancel", QRect(124, 199, 78, 20), QStringLiteral("Cancel"));
    ReportButton = form::button(this, "ReportButton", QRect(214, 199, 78, 20), QStringLiteral("Report"));
    ReportButton->setDefault(true);

    connect(Cancel, &QPushButton::clicked, this, &SalesTaxDialog::Cancel_Pressed);
    connect(ReportButton, &QPushButton::clicked, this, &SalesTaxDialog::ReportButton_Pressed);
    setCancelButton(Cancel);
    setCloseWord(QStringLiteral("Cancel"));
    connect(m_choices, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) RadioGroup1_SelectionChanged();
    });
    for (QComboBox* menu : {PopupMenu1, PopupMenu2})
        connect(menu, &QComboBox::currentIndexChanged, this,
                [this, menu] { PopupMenu_SelectionChanged(menu); });
    for (QLineEdit* date : {StartDate, EndDate})
        connect(date, &QLineEdit::textChanged, this, &SalesTaxDialog::enableReport);
    connect(UpDownArrows1, &UpDownArrows::upPressed, this, &SalesTaxDialog::UpDownArrows1_UpPressed);
    connect(UpDownArrows1, &UpDownArrows::downPressed, this, &SalesTaxDialog::UpDownArrows1_DownPressed);

    // Opening: "Month", whose list is then the one to use.
    setChoice(0);
}

int SalesTaxDialog::choice() const {
    return m_choices->checkedId();
}

void SalesTaxDialog::setChoice(int index) {
    if (QAbstractButton* item = m_choices->button(index)) item->setChecked(true);
}

void SalesTaxDialog::RadioGroup1_SelectionChanged() {
    const int option = choice();
    PopupMenu2->setEnabled(option == 0);
    PopupMenu1->setEnabled(option == 1);
    StartDate->setEnabled(option == 3);
    EndDate->setEnabled(option == 3);
    switch (option) {
    case 0:
        TimePeriod = PopupMenu2->currentText();
        break;
    case 1:
        TimePeriod = PopupMenu1->currentText();
        break;
    case 2:
        TimePeriod = QStringLiteral("All");
        break;
    default:
        TimePeriod = QStringLiteral("Dates");
        break;
    }
    enableReport();
}

void SalesTaxDialog::PopupMenu_SelectionChanged(QComboBox* menu) {
    // Only the list of the chosen option is enabled, so only it can change the period.
    if (menu->isEnabled()) TimePeriod = menu->currentText();
}

void SalesTaxDialog::enableReport() {
    ReportButton->setEnabled(choice() != 3 ||
                             (readsAsDate(StartDate->text()) && readsAsDate(EndDate->text())));
}

void SalesTaxDialog::ReportButton_Pressed() {
    if (choice() == 3 && !(readsAsDate(StartDate->text()) && readsAsDate(EndDate->text()))) {
        QMessageBox box(QMessageBox::NoIcon, QString(),
                        QStringLiteral("Please enter dates in valid date format (x/x/yy)"), QMessageBox::Ok,
                        this);
        box.setObjectName(QStringLiteral("MsgBox"));
        box.exec();
        StartDate->clear();
        EndDate->clear();
        return;
    }
    ButtonPressed = QStringLiteral("Report");
    hide();
}

void SalesTaxDialog::Cancel_Pressed() {
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

void SalesTaxDialog::UpDownArrows1_UpPressed() {
    stepReportYear(ReportYear, +1);
}

void SalesTaxDialog::UpDownArrows1_DownPressed() {
    stepReportYear(ReportYear, -1);
}
