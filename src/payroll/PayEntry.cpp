#include "payroll/PayEntry.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Platform.h"
#include "book/DateText.h"
#include "book/Employee.h"
#include "book/PayrollAccounts.h"
#include "book/PayrollPrintouts.h"
#include "book/Text.h"
#include "book/Withholding.h"
#include "entry/EntryValues.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/PrintStart.h"
#include "ui/PrinterPage.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>

namespace {
// The form: one line per control. `page` -1 puts a control on the window, 0 on the
// Earnings page and 1 on the Deductions page; positions are the window's in every case.
// Every control takes the screen's own font, its caption the width that font needs.
enum class Kind { Label, Field, Bevel };
struct Control {
    Kind kind;
    const char* name;
    int page;
    int x, y, w, h;
    const char* text = "";
    bool right = false;
};

using namespace PayEntryLeft;
const Control Header[] = {
    {Kind::Bevel, "CalBtn", -1, 16, 15, 30, 18, "Date"},
    {Kind::Field, "PayDate", -1, PayDate, 13, 85, 22},
    {Kind::Label, "StaticText4", -1, 139, 14, 20, 20, "Ref:", true},
    {Kind::Field, "Ref", -1, Ref, 13, 80, 22},
    {Kind::Bevel, "BevelButton1", -1, 258, 15, 140, 18, "For the pay period ended:"},
    {Kind::Field, "PayEnd", -1, PayEnd, 13, 80, 22},
    // Wider than its caption alone: the button also shows its menu's arrow.
    {Kind::Bevel, "EmployeeList", -1, 13, 48, 78, 18, "Employee:"},
    {Kind::Label, "Employee", -1, Employee, 45, 200, 20},
    {Kind::Label, "StaticText27", -1, 297, 47, 30, 20, "SSN:"},
    {Kind::Label, "SSN", -1, SSN, 47, 113, 20},
    {Kind::Bevel, "EmployeeEdit", -1, 450, 48, 30, 18, "Edit"},
    {Kind::Bevel, "PrefsBtn", -1, 13, 388, 80, 18, "Preferences"},
    {Kind::Bevel, "ReplaceButton", -1, 192, 388, 60, 18, "Replace"},
    {Kind::Bevel, "DeleteButton", -1, 264, 388, 60, 18, "Delete"},
    {Kind::Bevel, "PrintButton", -1, 336, 388, 60, 18, "Print..."},
    {Kind::Bevel, "EnterButton", -1, 408, 388, 60, 18, "Enter"},
};

const Control Earnings[] = {
    {Kind::Label, "StaticText7", 0, 23, 105, 62, 16, "Regular:", true},
    {Kind::Field, "Regular", 0, 89, 104, 60, 18},
    {Kind::Label, "StaticText10", 0, 155, 105, 35, 16, "Rate:", true},
    {Kind::Label, "hrRate", 0, 197, 105, 50, 16},
    {Kind::Label, "StaticText12", 0, 260, 106, 120, 16, "Regular Earnings:", true},
    {Kind::Label, "hrEarnings", 0, 385, 105, 80, 16, "", true},
    {Kind::Label, "StaticText8", 0, 23, 125, 62, 16, "Overtime:", true},
    {Kind::Field, "Overtime", 0, 89, 124, 60, 18},
    {Kind::Label, "StaticText11", 0, 155, 125, 35, 16, "Rate:", true},
    {Kind::Label, "otRate", 0, 196, 125, 50, 16},
    {Kind::Label, "StaticText13", 0, 260, 125, 120, 16, "Overtime Earnings:", true},
    {Kind::Label, "otEarnings", 0, 385, 125, 80, 16, "", true},
    {Kind::Label, "StaticText9", 0, 23, 155, 62, 16, "Total Hrs:", true},
    {Kind::Label, "hrTotal", 0, 90, 155, 60, 16},
    {Kind::Label, "StaticText14", 0, 260, 155, 120, 16, "Total Earnings:", true},
    {Kind::Label, "TotalEarnings", 0, 385, 155, 80, 16, "", true},
    {Kind::Label, "StaticText15", 0, 23, 175, 42, 16, "Sales:", true},
    {Kind::Field, "Sales", 0, 69, 174, 80, 18, "", true},
    {Kind::Label, "StaticText16", 0, 155, 175, 35, 16, "Rate:", true},
    {Kind::Label, "StaticText17", 0, 240, 175, 140, 16, "Commission Earned:", true},
    {Kind::Label, "cmRate", 0, 196, 174, 50, 16},
    {Kind::Label, "Commission", 0, 386, 174, 80, 16, "", true},
    {Kind::Label, "StaticText110", 0, 124, 200, 65, 16, "Other Pay:", true},
    {Kind::Field, "Other1", 0, 210, 199, 170, 18, "", true},
    {Kind::Field, "OtherPay1", 0, 385, 199, 80, 18, "", true},
    {Kind::Field, "Other2", 0, 210, 219, 170, 18, "", true},
    {Kind::Field, "OtherPay2", 0, 385, 219, 80, 18, "", true},
    {Kind::Label, "StaticText18", 0, 240, 240, 140, 16, "Bonus:", true},
    {Kind::Field, "Bonus", 0, 385, 240, 80, 18, "", true},
    {Kind::Label, "StaticText19", 0, 240, 270, 140, 16, "Total Pay:", true},
    {Kind::Label, "TotalPay", 0, 385, 270, 80, 16, "", true},
    {Kind::Label, "ExemptPayLbl", 0, 150, 290, 230, 16, "Employee Elected Pre-Tax Deductions:", true},
    {Kind::Field, "ExemptPay", 0, 385, 289, 80, 18, "", true},
    {Kind::Label, "StaticText20", 0, 240, 310, 140, 16, "Taxable Pay:", true},
    {Kind::Label, "TaxablePay", 0, 385, 310, 80, 16, "", true},
};

const Control Deductions[] = {
    {Kind::Label, "PayAcct", 1, 34, 105, 50, 16},
    {Kind::Label, "GrossPayLbl", 1, 91, 105, 200, 16, "Taxable Pay:"},
    {Kind::Label, "GrossPay", 1, 384, 105, 80, 16, "", true},
    {Kind::Label, "FederalAcct", 1, 34, 135, 50, 16},
    {Kind::Label, "FedLbl", 1, 91, 135, 200, 16, "Federal Withholding"},
    {Kind::Field, "Federal", 1, 304, 134, 80, 18, "", true},
    {Kind::Label, "FICAacct", 1, 34, 155, 50, 16},
    {Kind::Label, "FICALbl", 1, 91, 155, 200, 16, "FICA and Medicare Taxes"},
    {Kind::Field, "FICA", 1, 304, 154, 80, 18, "", true},
    {Kind::Label, "StateAcct", 1, 34, 175, 50, 16},
    {Kind::Label, "StateLbl", 1, 91, 175, 200, 16, "State Withholding"},
    {Kind::Field, "State", 1, 304, 175, 80, 18, "", true},
    {Kind::Label, "BenefitsAcct", 1, 34, 195, 50, 16},
    {Kind::Label, "BenefitsLbl", 1, 91, 195, 200, 16, "Benefits"},
    {Kind::Field, "Benefits", 1, 304, 194, 80, 18, "", true},
    {Kind::Label, "AdvAcct", 1, 34, 215, 50, 16},
    {Kind::Label, "AdvLbl", 1, 91, 215, 200, 16, "Advances"},
    {Kind::Field, "Advances", 1, 304, 214, 80, 18, "", true},
    {Kind::Label, "DeductsLbl", 1, 91, 245, 205, 16, "Total Deductions:"},
    {Kind::Label, "Deductions", 1, 384, 245, 80, 16, "", true},
    {Kind::Label, "EICAcct", 1, 34, 265, 50, 16},
    {Kind::Label, "EICLbl", 1, 91, 265, 205, 16, "Advanced Earned Income Credit"},
    {Kind::Field, "EIC", 1, 384, 264, 80, 18, "", true},
    {Kind::Label, "NetAcct", 1, 34, 295, 50, 16},
    {Kind::Label, "NetLbl", 1, 91, 295, 205, 16, "Net Pay:"},
    {Kind::Label, "NetPay", 1, 384, 295, 80, 16, "", true},
};

// The Earnings and Deductions pages begin under the tab bar.
constexpr QRect PanelRect(1, 70, 493, 305);

template <class T> T* named(const QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

QVector<QStringList> rowCells(const ListModel& model) {
    QVector<QStringList> rows;
    rows.reserve(model.rowCount());
    for (const ListRow& r : model.rows())
        rows.append(r.cells);
    return rows;
}
} // namespace

PayEntry::PayEntry() {
    setObjectName(QStringLiteral("PayEntry"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    form::frame(this, 494, 410, QStringLiteral("Payroll Entry"));
    buildForm();
    addMenuHandler(QStringLiteral("FilePrint"), [this] {
        printAdvice();
        return true;
    });
    addMenuHandler(QStringLiteral("FilePageSetup"), [] {
        App::instance()->PgSetup();
        return true;
    });
    addMenuHandler(QStringLiteral("PayrollEmployees"), [this] {
        printRoster();
        return true;
    });
    payrollAcctLabels();
}

void PayEntry::buildForm() {
    QWidget* c = content();
    TabPanel1 = new QTabBar(c);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->addTab(QStringLiteral("Earnings"));
    TabPanel1->addTab(QStringLiteral("Deductions"));
    TabPanel1->setFocusPolicy(Qt::NoFocus);
    const int tabHeight = std::min(TabPanel1->sizeHint().height(), 30);
    TabPanel1->setGeometry(PanelRect.x() + 6, PanelRect.y(), PanelRect.width() - 12, tabHeight);
    auto* frame = new QFrame(c);
    frame->setFrameShape(QFrame::StyledPanel);
    const QRect pageRect = PanelRect.adjusted(0, tabHeight - 1, 0, 0);
    frame->setGeometry(pageRect);
    for (int p = 0; p < 2; ++p) {
        m_pages[p] = new QWidget(c);
        m_pages[p]->setObjectName(p == 0 ? QStringLiteral("EarningsPage") : QStringLiteral("DeductionsPage"));
        m_pages[p]->setGeometry(pageRect);
    }
    TabPanel1->raise();

    auto build = [&](const Control& k) {
        QWidget* parent = k.page < 0 ? c : m_pages[k.page];
        const QPoint at = QPoint(k.x, k.y) - (k.page < 0 ? QPoint() : pageRect.topLeft());
        const QRect r(at, QSize(k.w, k.h));
        const QString text = QString::fromUtf8(k.text);
        if (k.kind == Kind::Bevel) {
            form::bevel(parent, k.name, r, text);
        } else if (k.kind == Kind::Field) {
            auto* f = form::field(parent, k.name, r, text);
            form::blackOnWhite(f);
            if (k.right) f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else {
            QLabel* l = form::label(parent, k.name, r, text, false);
            l->setAlignment((k.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
    };
    for (const Control& k : Header)
        build(k);
    for (const Control& k : Earnings)
        build(k);
    for (const Control& k : Deductions)
        build(k);
    form::showCaptionsWhole(this);

    CalBtn = named<QPushButton>(this, "CalBtn");
    PayDate = named<QLineEdit>(this, "PayDate");
    StaticText4 = named<QLabel>(this, "StaticText4");
    Ref = named<QLineEdit>(this, "Ref");
    BevelButton1 = named<QPushButton>(this, "BevelButton1");
    PayEnd = named<QLineEdit>(this, "PayEnd");
    EmployeeList = named<QPushButton>(this, "EmployeeList");
    Employee = named<QLabel>(this, "Employee");
    StaticText27 = named<QLabel>(this, "StaticText27");
    SSN = named<QLabel>(this, "SSN");
    EmployeeEdit = named<QPushButton>(this, "EmployeeEdit");
    PrefsBtn = named<QPushButton>(this, "PrefsBtn");
    ReplaceButton = named<QPushButton>(this, "ReplaceButton");
    DeleteButton = named<QPushButton>(this, "DeleteButton");
    PrintButton = named<QPushButton>(this, "PrintButton");
    EnterButton = named<QPushButton>(this, "EnterButton");
    Regular = named<QLineEdit>(this, "Regular");
    Overtime = named<QLineEdit>(this, "Overtime");
    hrRate = named<QLabel>(this, "hrRate");
    otRate = named<QLabel>(this, "otRate");
    hrTotal = named<QLabel>(this, "hrTotal");
    cmRate = named<QLabel>(this, "cmRate");
    ExemptPay = named<QLineEdit>(this, "ExemptPay");
    PayAcct = named<QLabel>(this, "PayAcct");
    GrossPayLbl = named<QLabel>(this, "GrossPayLbl");
    GrossPay = named<QLabel>(this, "GrossPay");
    FederalAcct = named<QLabel>(this, "FederalAcct");
    FedLbl = named<QLabel>(this, "FedLbl");
    Federal = named<QLineEdit>(this, "Federal");
    FICAacct = named<QLabel>(this, "FICAacct");
    FICALbl = named<QLabel>(this, "FICALbl");
    FICA = named<QLineEdit>(this, "FICA");
    StateAcct = named<QLabel>(this, "StateAcct");
    StateLbl = named<QLabel>(this, "StateLbl");
    BenefitsAcct = named<QLabel>(this, "BenefitsAcct");
    BenefitsLbl = named<QLabel>(this, "BenefitsLbl");
    AdvAcct = named<QLabel>(this, "AdvAcct");
    AdvLbl = named<QLabel>(this, "AdvLbl");
    EICAcct = named<QLabel>(this, "EICAcct");
    NetAcct = named<QLabel>(this, "NetAcct");
    NetLbl = named<QLabel>(this, "NetLbl");
    EIC = named<QLineEdit>(this, "EIC");

    ReplaceButton->setVisible(false);
    DeleteButton->setEnabled(false);
    EnterButton->setEnabled(false);
    m_employeeMenu = new QMenu(EmployeeList);
    EmployeeList->setMenu(m_employeeMenu);
    connect(m_employeeMenu, &QMenu::aboutToShow, this, &PayEntry::EmployeeList_Opening);
    connect(m_employeeMenu, &QMenu::triggered, this, &PayEntry::EmployeeList_MenuSelected);
    EmployeeList_Opening();
    connect(EmployeeEdit, &QPushButton::clicked, this, &PayEntry::EmployeeEdit_Pressed);
    connect(PrefsBtn, &QPushButton::clicked, this, &PayEntry::PrefsBtn_Pressed);
    connect(PrintButton, &QPushButton::clicked, this, &PayEntry::PrintButton_Pressed);
    connect(TabPanel1, &QTabBar::currentChanged, this, &PayEntry::showPage);
    for (QLineEdit* f : {PayDate, Ref})
        connect(f, &QLineEdit::textEdited, this, [this] { Changed = true; });
    setTabOrder(PayDate, PayEnd);
    setTabOrder(PayEnd, Ref);
    showPage(0);
}

void PayEntry::showPage(int page) {
    m_pages[0]->setVisible(page == 0);
    m_pages[1]->setVisible(page == 1);
    if (TabPanel1->currentIndex() != page) TabPanel1->setCurrentIndex(page);
}

QString PayEntry::textOf(const QString& name) const {
    QWidget* w = findChild<QWidget*>(name);
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* f = qobject_cast<QLineEdit*>(w)) return f->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return QString();
}

// ------------------------------------------------------------------ openings

PayEntry* PayEntry::blankOpening(const QString& reference) {
    PayEntry* w = existing();
    if (w && !w->mayDiscard()) {
        showInFront(w);
        return nullptr;
    }
    if (!w) w = instance();
    w->clear();
    showInFront(w);
    w->PayDate->setText(shortDate(QDate::currentDate()));
    w->Ref->setText(reference);
    w->Ref->setFocus();
    w->Changed = false;
    return w;
}

void PayEntry::clear() {
    auto empty = [this](const Control& k) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(k.name));
        // The captions, the buttons and the account labels keep their texts.
        if (auto* f = qobject_cast<QLineEdit*>(w)) f->clear();
        if (auto* l = qobject_cast<QLabel*>(w); l && *k.text == 0 && !QByteArray(k.name).endsWith("Acct"))
            l->clear();
    };
    for (const Control& k : Header)
        empty(k);
    for (const Control& k : Earnings)
        empty(k);
    for (const Control& k : Deductions)
        empty(k);
    EnterButton->setText(QStringLiteral("Enter"));
    EnterButton->setEnabled(false);
    Posted = false;
    showPage(0);
    empExemptions.clear();
    empStatus.clear();
    familyStatus.clear();
    additionalWH = Money();
    TwoJobs.clear();
    dependents = Money();
    otherIncome = Money();
    optDeductions = Money();
}

void PayEntry::clearForm() {
    clear();
    PayDate->setText(shortDate(QDate::currentDate()));
    if (LedgerWindow* main = LedgerWindow::existing()) Ref->setText(entry::nextCheckNumber(main->Cash));
    Changed = false;
}

void PayEntry::loadEmployee(const EmployeePay& pay) {
    form::fitText(Employee, pay.name);
    SSN->setText(pay.ssn);
    empExemptions = pay.exemptions;
    empStatus = pay.status;
    familyStatus = pay.family;
    additionalWH = pay.additionalWH;
    TwoJobs = pay.twoJobs;
    dependents = pay.dependents;
    otherIncome = pay.otherIncome;
    optDeductions = pay.optDeductions;
    hrRate->setText(pay.hrRate);
    otRate->setText(pay.otRate);
    cmRate->setText(pay.cmRate);
}

void PayEntry::fillEmployee(const ListBox* employees, int row, const QString& payPrefs) {
    loadEmployee(employeePay(employees->model()->row(row).cells, payPrefs));
}

// ------------------------------------------------------------------ withholding

WithholdingCertificate PayEntry::certificate() const {
    WithholdingCertificate w4;
    w4.exemptions = empExemptions;
    w4.status = empStatus;
    w4.twoJobs = TwoJobs;
    w4.family = familyStatus;
    w4.additional = additionalWH;
    w4.dependents = dependents;
    w4.otherIncome = otherIncome;
    w4.deductions = optDeductions;
    return w4;
}

void PayEntry::getDeductions() {
    if (Posted && !textEq(EnterButton->text(), u"Replace")) return;
    // The year to date is that of the paycheck; a form without a readable date is dated
    // today, as a new paycheck starts.
    QDate payDate = parseDate(PayDate->text());
    if (!payDate.isValid()) payDate = QDate::currentDate();
    LedgerWindow* main = LedgerWindow::existing();
    const QVector<ListRow> payroll = main ? main->book().PayJnl->rows() : QVector<ListRow>();
    const Personnel* store = Personnel::instance();
    const Withholding w =
        computeWithholding(readAmount(GrossPay->text()), payDate, Employee->text(), certificate(),
                           store->PayPrefs, store->Taxes, payroll, Posted ? CurrRef : QString());
    if (w.refused()) {
        showNotice(w.problem, w.problemDetail);
        return;
    }
    Federal->setText(w.federal);
    FICA->setText(w.fica);
    EnterButton->setEnabled(true);
}

// ------------------------------------------------------------------ the employee

void PayEntry::EmployeeList_Opening() {
    m_employeeMenu->clear();
    m_employeeMenu->addAction(QStringLiteral("New..."));
    const ListModel& employees = *LedgerWindow::instance()->book().employees;
    for (int r = 0; r < employees.rowCount(); ++r) {
        const QString name = employees.cell(r, EmpCell::Employee);
        QString caption = name;
        QAction* a = m_employeeMenu->addAction(caption.replace(u'&', QStringLiteral("&&")));
        a->setData(name);
    }
}

void PayEntry::EmployeeList_MenuSelected(QAction* item) {
    if (!mayDiscard()) return;
    clearForm();
    if (!item->data().isValid()) {
        if (Personnel::instance()->PayPrefs.isEmpty()) {
            showNotice(QStringLiteral("Payroll preferences need to be entered before adding employees."),
                       QStringLiteral("Please set the rates and tax settings now."));
            PayPrefsWindow::instance()->ShowModal();
            return;
        }
        showInFront(EmpEntry::instance());
        return;
    }
    getEmployeeData(item->data().toString());
}

void PayEntry::getEmployeeData(const QString& name) {
    const ListModel& employees = *LedgerWindow::instance()->book().employees;
    const int row = findEmployee(employees, name);
    if (row < 0) return;
    EmpEntry* open = EmpEntry::existing();
    if (open && !open->mayDiscard()) {
        showInFront(open);
        return;
    }
    EmpEntry* w = EmpEntry::instance();
    w->hide();
    const QStringList cells = employees.row(row).cells;
    w->currName = cells.value(EmpCell::Employee);
    w->load(EmployeeEntry::fromCells(cells));
    w->EnterButton->setText(QStringLiteral("Replace"));
    w->DeleteButton->setEnabled(true);
    w->okToClose = true;
    showInFront(w);
}

void PayEntry::EmployeeEdit_Pressed() {
    getEmployeeData(Employee->text());
}

void PayEntry::PrefsBtn_Pressed() {
    showInFront(PayPrefsWindow::instance());
}

void PayEntry::payrollAcctLabels() {
    LedgerWindow* main = LedgerWindow::instance();
    const Book& book = main->book();
    const auto title = [&book](QLabel* account, QLabel* caption) {
        if (const int r = book.findAccount(account->text()); r >= 0)
            form::fitText(caption, book.chart->cell(r, 1));
    };
    if (!main->PayExpAccts.isEmpty()) {
        App::instance()->isChartOpen();
        PayAcct->setText(field(main->PayExpAccts, 1));
        title(PayAcct, GrossPayLbl);
    }
    if (main->PayAccruals.isEmpty()) return;
    const PayrollAccounts a = PayrollAccounts::read(main->PayExpAccts, main->PayAccruals);
    const QList<std::tuple<int, QLabel*, QLabel*>> rows{
        {PayrollAccounts::FederalAcct, FederalAcct, FedLbl},
        {PayrollAccounts::FICAacct, FICAacct, FICALbl},
        {PayrollAccounts::StateAcct, StateAcct, StateLbl},
        {PayrollAccounts::BenefitsAcct, BenefitsAcct, BenefitsLbl},
        {PayrollAccounts::AdvAcct, AdvAcct, AdvLbl},
        {PayrollAccounts::NetAcct, NetAcct, NetLbl}};
    for (const auto& [k, account, caption] : rows) {
        account->setText(a.accounts[std::size_t(k)]);
        title(account, caption);
    }
    EICAcct->setText(a.accounts[PayrollAccounts::FederalAcct]);
}

// ------------------------------------------------------------------ printouts

void PayEntry::PrintButton_Pressed() {
    printAdvice();
}

void PayEntry::printRoster() {
    LedgerWindow* main = LedgerWindow::instance();
    if (main->book().PayJnl->rowCount() == 0) {
        showNotice(QStringLiteral("No payroll has been added to this file."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    PageFrame frame = pageFrame(printer);
    if (!Platform::printDialog(printer, nullptr)) return;
    frame.height = pageFrame(printer).height;
    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("employee roster"))) return;
    PrinterPage page(printer, painter);
    drawRoster(page, page.lineHeight(), frame, field(main->entityData, 1), rowCells(*main->book().employees));
    painter.end();
}

PayAdviceForm PayEntry::adviceForm() const {
    PayAdviceForm f;
    if (LedgerWindow* main = LedgerWindow::existing()) f.company = field(main->entityData, 1);
    f.employerId = field(Personnel::instance()->PayPrefs, 10);
    const std::pair<QString PayAdviceForm::*, const char*> texts[] = {
        {&PayAdviceForm::CalBtn, "CalBtn"},
        {&PayAdviceForm::PayDate, "PayDate"},
        {&PayAdviceForm::StaticText4, "StaticText4"},
        {&PayAdviceForm::Ref, "Ref"},
        {&PayAdviceForm::BevelButton1, "BevelButton1"},
        {&PayAdviceForm::PayEnd, "PayEnd"},
        {&PayAdviceForm::Employee, "Employee"},
        {&PayAdviceForm::StaticText27, "StaticText27"},
        {&PayAdviceForm::SSN, "SSN"},
        {&PayAdviceForm::StaticText7, "StaticText7"},
        {&PayAdviceForm::Regular, "Regular"},
        {&PayAdviceForm::StaticText10, "StaticText10"},
        {&PayAdviceForm::hrRate, "hrRate"},
        {&PayAdviceForm::StaticText12, "StaticText12"},
        {&PayAdviceForm::hrEarnings, "hrEarnings"},
        {&PayAdviceForm::StaticText8, "StaticText8"},
        {&PayAdviceForm::Overtime, "Overtime"},
        {&PayAdviceForm::StaticText11, "StaticText11"},
        {&PayAdviceForm::otRate, "otRate"},
        {&PayAdviceForm::StaticText13, "StaticText13"},
        {&PayAdviceForm::otEarnings, "otEarnings"},
        {&PayAdviceForm::StaticText9, "StaticText9"},
        {&PayAdviceForm::hrTotal, "hrTotal"},
        {&PayAdviceForm::StaticText14, "StaticText14"},
        {&PayAdviceForm::StaticText15, "StaticText15"},
        {&PayAdviceForm::Sales, "Sales"},
        {&PayAdviceForm::StaticText16, "StaticText16"},
        {&PayAdviceForm::cmRate, "cmRate"},
        {&PayAdviceForm::StaticText17, "StaticText17"},
        {&PayAdviceForm::Commission, "Commission"},
        {&PayAdviceForm::StaticText18, "StaticText18"},
        {&PayAdviceForm::Bonus, "Bonus"},
        {&PayAdviceForm::StaticText110, "StaticText110"},
        {&PayAdviceForm::Other1, "Other1"},
        {&PayAdviceForm::OtherPay1, "OtherPay1"},
        {&PayAdviceForm::Other2, "Other2"},
        {&PayAdviceForm::OtherPay2, "OtherPay2"},
        {&PayAdviceForm::StaticText19, "StaticText19"},
        {&PayAdviceForm::TotalPay, "TotalPay"},
        {&PayAdviceForm::ExemptPayLbl, "ExemptPayLbl"},
        {&PayAdviceForm::ExemptPay, "ExemptPay"},
        {&PayAdviceForm::StaticText20, "StaticText20"},
        {&PayAdviceForm::GrossPay, "GrossPay"},
        {&PayAdviceForm::FedLbl, "FedLbl"},
        {&PayAdviceForm::Federal, "Federal"},
        {&PayAdviceForm::FICALbl, "FICALbl"},
        {&PayAdviceForm::FICA, "FICA"},
        {&PayAdviceForm::StateLbl, "StateLbl"},
        {&PayAdviceForm::State, "State"},
        {&PayAdviceForm::BenefitsLbl, "BenefitsLbl"},
        {&PayAdviceForm::Benefits, "Benefits"},
        {&PayAdviceForm::AdvLbl, "AdvLbl"},
        {&PayAdviceForm::Advances, "Advances"},
        {&PayAdviceForm::DeductsLbl, "DeductsLbl"},
        {&PayAdviceForm::Deductions, "Deductions"},
        {&PayAdviceForm::EICLbl, "EICLbl"},
        {&PayAdviceForm::EIC, "EIC"},
        {&PayAdviceForm::NetPay, "NetPay"},
    };
    for (const auto& [member, name] : texts)
        f.*member = textOf(QString::fromLatin1(name));
    return f;
}

bool PayEntry::printAdvice() {
    const QDate payDate = parseDate(PayDate->text());
    if (!payDate.isValid()) {
        showNotice(QStringLiteral("The pay date is not a date."),
                   QStringLiteral("Enter the paycheck's date as month/day/year, then print again."));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    const PageFrame frame = pageFrame(printer);
    const bool go = Platform::printDialog(printer, nullptr);
    hrTotal->setText(totalHoursText(Regular->text(), Overtime->text()));
    if (!go) return false;
    const PayAdviceForm form = adviceForm();
    const YearToDate earlier =
        earlierPay(LedgerWindow::instance()->book().PayJnl->rows(), form.Employee, payDate, form.Ref);
    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("pay advice"))) return false;
    PrinterPage page(printer, painter);
    drawPayAdvice(page, page.lineHeight(), frame, form, payAdviceFigures(form, earlier));
    painter.end();
    return true;
}

// ------------------------------------------------------------------ closing and menus

bool PayEntry::mayDiscard() {
    if (!isVisible() || !Changed) return true;
    raise();
    const QString word =
        PayMessage::instance()->ask(QStringLiteral("Discard this entry?"),
                                    QStringLiteral("This information will be lost if you discard it."));
    return textEq(word, u"OK");
}

bool PayEntry::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    if (mayDiscard()) {
        Changed = false;
        return false;
    }
    App::instance()->stopClosing = true;
    return true;
}

void PayEntry::menuBarSelected(MainMenuBar& bar) {
    for (const char* name : {"FilePrint", "FilePageSetup", "ReportPayroll", "PayrollEmployees"})
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(true);
}

// ------------------------------------------------------------------ re-editing

void LedgerWindow::editPayrollEntry() {
    const int row = PayJnl->listIndex();
    if (row < 0) return;
    if (pendingWindows().reopenPaycheck) pendingWindows().reopenPaycheck(row);
}

void installPayrollWindows() {
    pendingWindows().printRoster = [] { PayEntry::instance()->printRoster(); };
}
