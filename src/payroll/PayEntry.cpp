#include "payroll/PayEntry.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Platform.h"
#include "book/DateText.h"
#include "book/Employee.h"
#include "book/PayPosting.h"
#include "book/Paycheck.h"
#include "book/PayrollAccounts.h"
#include "book/PayrollPrefs.h"
#include "book/PayrollPrintouts.h"
#include "book/Text.h"
#include "book/Withholding.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/EmpEntry.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/PayrollForms.h"
#include "payroll/Personnel.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/PrintStart.h"
#include "ui/PrinterPage.h"
#include "ui/dialogs/Notices.h"

#include <QFrame>
#include <QKeyEvent>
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
    // The paycheck's text the control shows; none for a caption or a button.
    QString Paycheck::*value = nullptr;
};

using namespace PayEntryLeft;
// Each caption's place holds its text whole at the default screen text, so a larger text
// grows the form from them.
const Control Header[] = {
    {Kind::Bevel, "CalBtn", -1, 9, 15, 37, 18, "Date"},
    {Kind::Field, "PayDate", -1, PayDate, 13, 85, 22, "", false, &Paycheck::PayDate},
    {Kind::Label, "StaticText4", -1, 134, 14, 25, 20, "Ref:", true},
    {Kind::Field, "Ref", -1, Ref, 13, 68, 22, "", false, &Paycheck::Ref},
    {Kind::Bevel, "BevelButton1", -1, 235, 15, 163, 18, "For the pay period ended:"},
    {Kind::Field, "PayEnd", -1, PayEnd, 13, 80, 22, "", false, &Paycheck::PayEnd},
    // Wider than its caption alone: the button also shows its menu's arrow.
    {Kind::Bevel, "EmployeeList", -1, 13, 48, 78, 18, "Employee:"},
    {Kind::Label, "Employee", -1, Employee, 45, 200, 20, "", false, &Paycheck::Employee},
    {Kind::Label, "StaticText27", -1, 297, 47, 30, 20, "SSN:"},
    {Kind::Label, "SSN", -1, SSN, 47, 113, 20, "", false, &Paycheck::SSN},
    {Kind::Bevel, "EmployeeEdit", -1, 449, 48, 31, 18, "Edit"},
    {Kind::Bevel, "PrefsBtn", -1, 13, 388, 80, 18, "Preferences"},
    {Kind::Bevel, "ReplaceButton", -1, 192, 388, 60, 18, "Replace"},
    {Kind::Bevel, "DeleteButton", -1, 264, 388, 60, 18, "Delete"},
    {Kind::Bevel, "PrintButton", -1, 336, 388, 60, 18, "Print..."},
    {Kind::Bevel, "EnterButton", -1, 408, 388, 60, 18, "Enter"},
};

const Control Earnings[] = {
    {Kind::Label, "StaticText7", 0, 23, 105, 62, 16, "Regular:", true},
    {Kind::Field, "Regular", 0, 89, 104, 60, 18, "", false, &Paycheck::Regular},
    {Kind::Label, "StaticText10", 0, 155, 105, 35, 16, "Rate:", true},
    {Kind::Label, "hrRate", 0, 197, 105, 50, 16, "", false, &Paycheck::hrRate},
    {Kind::Label, "StaticText12", 0, 260, 106, 120, 16, "Regular Earnings:", true},
    {Kind::Label, "hrEarnings", 0, 385, 105, 80, 16, "", true, &Paycheck::hrEarnings},
    {Kind::Label, "StaticText8", 0, 23, 125, 62, 16, "Overtime:", true},
    {Kind::Field, "Overtime", 0, 89, 124, 60, 18, "", false, &Paycheck::Overtime},
    {Kind::Label, "StaticText11", 0, 155, 125, 35, 16, "Rate:", true},
    {Kind::Label, "otRate", 0, 196, 125, 50, 16, "", false, &Paycheck::otRate},
    {Kind::Label, "StaticText13", 0, 260, 125, 120, 16, "Overtime Earnings:", true},
    {Kind::Label, "otEarnings", 0, 385, 125, 80, 16, "", true, &Paycheck::otEarnings},
    {Kind::Label, "StaticText9", 0, 23, 155, 62, 16, "Total Hrs:", true},
    {Kind::Label, "hrTotal", 0, 90, 155, 60, 16, "", false, &Paycheck::hrTotal},
    {Kind::Label, "StaticText14", 0, 260, 155, 120, 16, "Total Earnings:", true},
    {Kind::Label, "TotalEarnings", 0, 385, 155, 80, 16, "", true, &Paycheck::TotalEarnings},
    {Kind::Label, "StaticText15", 0, 23, 175, 42, 16, "Sales:", true},
    {Kind::Field, "Sales", 0, 69, 174, 80, 18, "", true, &Paycheck::Sales},
    {Kind::Label, "StaticText16", 0, 155, 175, 35, 16, "Rate:", true},
    {Kind::Label, "StaticText17", 0, 240, 175, 140, 16, "Commission Earned:", true},
    {Kind::Label, "cmRate", 0, 196, 174, 50, 16, "", false, &Paycheck::cmRate},
    {Kind::Label, "Commission", 0, 386, 174, 80, 16, "", true, &Paycheck::Commission},
    {Kind::Label, "StaticText110", 0, 124, 200, 65, 16, "Other Pay:", true},
    {Kind::Field, "Other1", 0, 210, 199, 170, 18, "", true, &Paycheck::Other1},
    {Kind::Field, "OtherPay1", 0, 385, 199, 80, 18, "", true, &Paycheck::OtherPay1},
    {Kind::Field, "Other2", 0, 210, 219, 170, 18, "", true, &Paycheck::Other2},
    {Kind::Field, "OtherPay2", 0, 385, 219, 80, 18, "", true, &Paycheck::OtherPay2},
    {Kind::Label, "StaticText18", 0, 240, 240, 140, 16, "Bonus:", true},
    {Kind::Field, "Bonus", 0, 385, 240, 80, 18, "", true, &Paycheck::Bonus},
    {Kind::Label, "StaticText19", 0, 240, 270, 140, 16, "Total Pay:", true},
    {Kind::Label, "TotalPay", 0, 385, 270, 80, 16, "", true, &Paycheck::TotalPay},
    {Kind::Label, "ExemptPayLbl", 0, 149, 290, 231, 16, "Employee Elected Pre-Tax Deductions:", true},
    {Kind::Field, "ExemptPay", 0, 385, 289, 80, 18, "", true, &Paycheck::ExemptPay},
    {Kind::Label, "StaticText20", 0, 240, 310, 140, 16, "Taxable Pay:", true},
    {Kind::Label, "TaxablePay", 0, 385, 310, 80, 16, "", true, &Paycheck::TaxablePay},
};

const Control Deductions[] = {
    {Kind::Label, "PayAcct", 1, 34, 105, 50, 16},
    {Kind::Label, "GrossPayLbl", 1, 91, 105, 200, 16, "Taxable Pay:"},
    {Kind::Label, "GrossPay", 1, 384, 105, 80, 16, "", true, &Paycheck::GrossPay},
    {Kind::Label, "FederalAcct", 1, 34, 135, 50, 16},
    {Kind::Label, "FedLbl", 1, 91, 135, 200, 16, "Federal Withholding"},
    {Kind::Field, "Federal", 1, 304, 134, 80, 18, "", true, &Paycheck::Federal},
    {Kind::Label, "FICAacct", 1, 34, 155, 50, 16},
    {Kind::Label, "FICALbl", 1, 91, 155, 200, 16, "FICA and Medicare Taxes"},
    {Kind::Field, "FICA", 1, 304, 154, 80, 18, "", true, &Paycheck::FICA},
    {Kind::Label, "StateAcct", 1, 34, 175, 50, 16},
    {Kind::Label, "StateLbl", 1, 91, 175, 200, 16, "State Withholding"},
    {Kind::Field, "State", 1, 304, 175, 80, 18, "", true, &Paycheck::State},
    {Kind::Label, "BenefitsAcct", 1, 34, 195, 50, 16},
    {Kind::Label, "BenefitsLbl", 1, 91, 195, 200, 16, "Benefits"},
    {Kind::Field, "Benefits", 1, 304, 194, 80, 18, "", true, &Paycheck::Benefits},
    {Kind::Label, "AdvAcct", 1, 34, 215, 50, 16},
    {Kind::Label, "AdvLbl", 1, 91, 215, 200, 16, "Advances"},
    {Kind::Field, "Advances", 1, 304, 214, 80, 18, "", true, &Paycheck::Advances},
    {Kind::Label, "DeductsLbl", 1, 91, 245, 205, 16, "Total Deductions:"},
    {Kind::Label, "Deductions", 1, 384, 245, 80, 16, "", true, &Paycheck::Deductions},
    {Kind::Label, "EICAcct", 1, 34, 265, 50, 16},
    {Kind::Label, "EICLbl", 1, 91, 265, 205, 16, "Advanced Earned Income Credit"},
    {Kind::Field, "EIC", 1, 384, 264, 80, 18, "", true, &Paycheck::EIC},
    {Kind::Label, "NetAcct", 1, 34, 295, 50, 16},
    {Kind::Label, "NetLbl", 1, 91, 295, 205, 16, "Net Pay:"},
    {Kind::Label, "NetPay", 1, 384, 295, 80, 16, "", true, &Paycheck::NetPay},
};

// The form's size under the menu bar.
constexpr QSize FormSize(494, 410);
// The Earnings and Deductions pages begin under the tab bar.
constexpr QRect PanelRect(1, 70, 493, 305);
// The bands painted behind the header and the button row.
constexpr int TopBand = 75;
constexpr int BottomBand = 25;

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

template <class F> void forEachControl(F f) {
    for (const Control& k : Header)
        f(k);
    for (const Control& k : Earnings)
        f(k);
    for (const Control& k : Deductions)
        f(k);
}

bool isKey(QEvent* event, int key) {
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key;
}

// Runs a command whose window is not built yet; the command counts as handled either way.
bool runPending(const std::function<void()>& slot) {
    if (slot) slot();
    return true;
}
} // namespace

PayEntry::PayEntry() {
    setObjectName(QStringLiteral("PayEntry"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    installMenuBar();
    form::frame(this, FormSize.width(), FormSize.height() + menuBar()->sizeHint().height(),
                QStringLiteral("Payroll Entry"));
    buildForm();
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    addMenuHandler(QStringLiteral("FileSave"), [] { return entry::saveBook(false); });
    addMenuHandler(QStringLiteral("FileSaveAs"), [] { return entry::saveBook(true); });
    addMenuHandler(QStringLiteral("FilePageSetup"), [] {
        App::instance()->PgSetup();
        return true;
    });
    addMenuHandler(QStringLiteral("FilePrint"), [this] {
        printAdvice();
        return true;
    });
    addPayrollReportHandlers(*this);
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

    forEachControl([&](const Control& k) {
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
            if (k.page >= 0) f->installEventFilter(this);
        } else {
            QLabel* l = form::label(parent, k.name, r, text, false);
            l->setAlignment((k.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
    });
    // A larger screen text grows the whole form alike, so the rows keep their order. The
    // fields and buttons ask for more than the form gives them even at the size it was laid
    // out for (the style's frame around the text); the captions beside them, in the same
    // font, tell how much the form must grow for the text to show.
    QList<QWidget*> framed;
    for (QWidget* w : c->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w)) framed.append(w);
    m_formScale = form::scaleToShow(this, framed);
    if (m_formScale > 1) {
        form::scaleForm(c, m_formScale);
        setFixedSize(qRound(FormSize.width() * m_formScale),
                     qRound(FormSize.height() * m_formScale) + menuBar()->sizeHint().height());
    }
    form::showCaptionsWhole(this);
    c->installEventFilter(this);

#define KESTOL_BIND(control) control = named<std::remove_pointer_t<decltype(control)>>(this, #control)
    KESTOL_BIND(CalBtn);
    KESTOL_BIND(PayDate);
    KESTOL_BIND(StaticText4);
    KESTOL_BIND(Ref);
    KESTOL_BIND(BevelButton1);
    KESTOL_BIND(PayEnd);
    KESTOL_BIND(EmployeeList);
    KESTOL_BIND(Employee);
    KESTOL_BIND(StaticText27);
    KESTOL_BIND(SSN);
    KESTOL_BIND(EmployeeEdit);
    KESTOL_BIND(PrefsBtn);
    KESTOL_BIND(ReplaceButton);
    KESTOL_BIND(DeleteButton);
    KESTOL_BIND(PrintButton);
    KESTOL_BIND(EnterButton);
    KESTOL_BIND(StaticText7);
    KESTOL_BIND(Regular);
    KESTOL_BIND(StaticText10);
    KESTOL_BIND(hrRate);
    KESTOL_BIND(StaticText12);
    KESTOL_BIND(hrEarnings);
    KESTOL_BIND(StaticText8);
    KESTOL_BIND(Overtime);
    KESTOL_BIND(StaticText11);
    KESTOL_BIND(otRate);
    KESTOL_BIND(StaticText13);
    KESTOL_BIND(otEarnings);
    KESTOL_BIND(StaticText9);
    KESTOL_BIND(hrTotal);
    KESTOL_BIND(StaticText14);
    KESTOL_BIND(TotalEarnings);
    KESTOL_BIND(StaticText15);
    KESTOL_BIND(Sales);
    KESTOL_BIND(StaticText16);
    KESTOL_BIND(StaticText17);
    KESTOL_BIND(cmRate);
    KESTOL_BIND(Commission);
    KESTOL_BIND(StaticText110);
    KESTOL_BIND(Other1);
    KESTOL_BIND(OtherPay1);
    KESTOL_BIND(Other2);
    KESTOL_BIND(OtherPay2);
    KESTOL_BIND(StaticText18);
    KESTOL_BIND(Bonus);
    KESTOL_BIND(StaticText19);
    KESTOL_BIND(TotalPay);
    KESTOL_BIND(ExemptPayLbl);
    KESTOL_BIND(ExemptPay);
    KESTOL_BIND(StaticText20);
    KESTOL_BIND(TaxablePay);
    KESTOL_BIND(PayAcct);
    KESTOL_BIND(GrossPayLbl);
    KESTOL_BIND(GrossPay);
    KESTOL_BIND(FederalAcct);
    KESTOL_BIND(FedLbl);
    KESTOL_BIND(Federal);
    KESTOL_BIND(FICAacct);
    KESTOL_BIND(FICALbl);
    KESTOL_BIND(FICA);
    KESTOL_BIND(StateAcct);
    KESTOL_BIND(StateLbl);
    KESTOL_BIND(State);
    KESTOL_BIND(BenefitsAcct);
    KESTOL_BIND(BenefitsLbl);
    KESTOL_BIND(Benefits);
    KESTOL_BIND(AdvAcct);
    KESTOL_BIND(AdvLbl);
    KESTOL_BIND(Advances);
    KESTOL_BIND(DeductsLbl);
    KESTOL_BIND(Deductions);
    KESTOL_BIND(EICAcct);
    KESTOL_BIND(EICLbl);
    KESTOL_BIND(EIC);
    KESTOL_BIND(NetAcct);
    KESTOL_BIND(NetLbl);
    KESTOL_BIND(NetPay);
#undef KESTOL_BIND

    // A chart title is often longer than the form's caption: each title takes the room
    // up to its row's amount.
    for (QLabel* title : {GrossPayLbl, NetLbl})
        title->resize(GrossPay->x() - title->x() - 4, title->height());
    for (QLabel* title : {FedLbl, FICALbl, StateLbl, BenefitsLbl, AdvLbl})
        title->resize(Federal->x() - title->x() - 4, title->height());

    ReplaceButton->setVisible(false);
    DeleteButton->setEnabled(false);
    EnterButton->setEnabled(false);
    m_employeeMenu = new QMenu(EmployeeList);
    EmployeeList->setMenu(m_employeeMenu);
    connect(m_employeeMenu, &QMenu::aboutToShow, this, &PayEntry::EmployeeList_Opening);
    connect(m_employeeMenu, &QMenu::triggered, this, &PayEntry::EmployeeList_MenuSelected);
    EmployeeList_Opening();
    connect(CalBtn, &QPushButton::clicked, this, &PayEntry::CalBtn_Pressed);
    connect(BevelButton1, &QPushButton::clicked, this, &PayEntry::BevelButton1_Pressed);
    connect(EmployeeEdit, &QPushButton::clicked, this, &PayEntry::EmployeeEdit_Pressed);
    connect(PrefsBtn, &QPushButton::clicked, this, &PayEntry::PrefsBtn_Pressed);
    connect(PrintButton, &QPushButton::clicked, this, &PayEntry::PrintButton_Pressed);
    connect(EnterButton, &QPushButton::clicked, this, &PayEntry::EnterButton_Pressed);
    connect(DeleteButton, &QPushButton::clicked, this, &PayEntry::DeleteButton_Pressed);
    connect(TabPanel1, &QTabBar::currentChanged, this, &PayEntry::TabPanel1_PanelChanged);

    // The fields of the page shown, then the header's date, period end and reference.
    const QList<QWidget*> order{Regular,   Overtime, Sales,     Other1,  OtherPay1, Other2,
                                OtherPay2, Bonus,    ExemptPay, Federal, FICA,      State,
                                Benefits,  Advances, EIC,       PayDate, PayEnd,    Ref};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    showPage(0);
}

void PayEntry::showPage(int page) {
    m_pages[0]->setVisible(page == 0);
    m_pages[1]->setVisible(page == 1);
}

// ------------------------------------------------------------------ the paycheck

Paycheck PayEntry::paycheck() const {
    Paycheck p;
    forEachControl([&](const Control& k) {
        if (!k.value) return;
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(k.name));
        if (auto* f = qobject_cast<QLineEdit*>(w)) p.*k.value = f->text();
        if (auto* l = qobject_cast<QLabel*>(w)) p.*k.value = l->text();
    });
    return p;
}

void PayEntry::showPaycheck(const Paycheck& p) {
    forEachControl([&](const Control& k) {
        if (!k.value) return;
        const QString& text = p.*k.value;
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(k.name));
        // Only a changed text is written, so a field keeps its cursor.
        if (auto* f = qobject_cast<QLineEdit*>(w); f && f->text() != text) {
            f->setText(text);
            if (!f->hasFocus()) f->setCursorPosition(0);
        }
        if (auto* l = qobject_cast<QLabel*>(w); l && l->text() != text) {
            if (l == Employee)
                form::fitText(l, text);
            else
                l->setText(text);
        }
    });
}

// ------------------------------------------------------------------ openings and resets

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
    return w;
}

void PayEntry::reset(const Paycheck& kept) {
    // The page first: the field losing the focus as its page hides works out its figures
    // from what it shows, and those are emptied after.
    if (TabPanel1->currentIndex() != 0)
        TabPanel1->setCurrentIndex(0);
    else
        showPage(0);
    showPaycheck(kept);
    Posted = false;
    isCleared = false;
    m_federalRefused = false;
    m_postedRow.clear();
    EnterButton->setText(QStringLiteral("Enter"));
    EnterButton->setEnabled(false);
    DeleteButton->setEnabled(false);
    ReplaceButton->setEnabled(false);
    // No value of one employee may reach another's paycheck.
    loadEmployee(EmployeePay{});
}

void PayEntry::clear() {
    reset(Paycheck{});
}

void PayEntry::clearForm() {
    Paycheck kept;
    kept.PayDate = PayDate->text();
    kept.Ref = Ref->text();
    kept.PayEnd = PayEnd->text();
    if (Posted) {
        // The date and the reference were the posted paycheck's.
        kept.PayDate = shortDate(QDate::currentDate());
        LedgerWindow* main = LedgerWindow::existing();
        kept.Ref = main ? entry::nextCheckNumber(main->Cash) : QString();
    }
    reset(kept);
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

// ------------------------------------------------------------------ computations

void PayEntry::addEarnings() {
    // A posted paycheck shows its figures as posted until its earnings change, and then
    // keeps the earnings of the hours and sales the user left alone.
    if (showsPostedFigures(true)) return;
    if (Posted && !m_postedRow.isEmpty())
        showPaycheck(addEarningsKeeping(paycheck(), postedPaycheck(m_postedRow)));
    else
        showPaycheck(::addEarnings(paycheck()));
}

void PayEntry::netCalc() {
    showPaycheck(::netCalc(paycheck()));
}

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
    m_federalRefused = false;
    if (Posted && !textEq(EnterButton->text(), u"Replace")) return;
    // A reopened paycheck keeps its posted withholding until its earnings change.
    if (showsPostedFigures(true)) {
        EnterButton->setEnabled(true);
        return;
    }
    // The year to date is that of the paycheck; a form without a readable date is dated
    // today, as a new paycheck starts.
    QDate payDate = parseDate(PayDate->text());
    if (!payDate.isValid()) payDate = QDate::currentDate();
    LedgerWindow* main = LedgerWindow::existing();
    const QVector<ListRow> payroll = main ? main->book().PayJnl->rows() : QVector<ListRow>();
    const Personnel* store = Personnel::instance();
    const Money gross = readAmount(GrossPay->text());
    const QString replacedRef = Posted ? CurrRef : QString();
    Withholding w = computeWithholding(gross, payDate, Employee->text(), certificate(), store->PayPrefs,
                                       store->Taxes, payroll, replacedRef);
    if (const QString tables = TaxTables::settingsProblem(store->Taxes); !w.refused() && !tables.isEmpty()) {
        w.problem = QStringLiteral("The tax tables cannot be read.");
        w.problemDetail = tables + QStringLiteral(" Correct it in the Tax Tables (the Tables button of "
                                                  "Payroll Preferences).");
    }
    if (w.refused()) {
        // Social security and Medicare need neither the pay frequency nor the tables;
        // the paycheck waits for its federal amount.
        const PayrollPrefs prefs = PayrollPrefs::read(store->PayPrefs);
        const Money wages = ficaWages(gross, yearToDateGross(payroll, Employee->text(), payDate, replacedRef),
                                      readAmount(prefs.field(PayrollPrefs::FICAbase)));
        FICA->setText(ficaWithholding(wages, gross, familyStatus, prefs));
        m_federalRefused = true;
        EnterButton->setEnabled(false);
        showNotice(w.problem, w.problemDetail);
        return;
    }
    Federal->setText(w.federal);
    FICA->setText(w.fica);
    EnterButton->setEnabled(true);
}

void PayEntry::TabPanel1_PanelChanged(int page) {
    if (page != 1) {
        showPage(0);
        EnterButton->setEnabled(false);
        return;
    }
    // The withholding is of the taxable pay the earnings give now, whichever field was
    // being typed in when the page changed.
    addEarnings();
    showPage(1);
    getDeductions();
    if (!isCleared && !showsPostedFigures()) netCalc();
    State->setFocus(Qt::TabFocusReason);
    EnterButton->setEnabled(!m_federalRefused);
}

bool PayEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        paintPayrollBands(content(), qRound(TopBand * m_formScale), qRound(BottomBand * m_formScale));
        return false;
    }
    if (auto* f = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusOut) {
            // A text longer than its field shows from its start once it is left.
            f->setCursorPosition(0);
            fieldLeft(f);
        }
        // The key goes on to the field as usual.
        if (isKey(event, Qt::Key_Return) || isKey(event, Qt::Key_Enter)) fieldReturn(f);
    }
    return KWindow::eventFilter(watched, event);
}

void PayEntry::fieldLeft(QLineEdit* f) {
    const auto normalise = [](QLineEdit* field) {
        const QString text = amountFieldText(field->text());
        if (text != field->text()) field->setText(text);
    };
    if (f == Regular || f == Overtime || f == Sales || f == OtherPay1 || f == OtherPay2 || f == Bonus) {
        addEarnings();
    } else if (f == ExemptPay) {
        // The pre-tax deductions change the taxable pay, and the net pay with it.
        normalise(f);
        addEarnings();
        netCalc();
    } else if (f == Federal || f == FICA || f == EIC) {
        normalise(f);
        netCalc();
    } else if (f == State || f == Benefits || f == Advances) {
        netCalc();
    }
}

void PayEntry::fieldReturn(QLineEdit* f) {
    const QList<std::pair<QLineEdit*, QLineEdit*>> chain{
        {Regular, Overtime}, {Overtime, Sales},    {Sales, Other1},    {Other1, OtherPay1},
        {OtherPay1, Other2}, {Other2, OtherPay2},  {OtherPay2, Bonus}, {Bonus, ExemptPay},
        {State, Benefits},   {Benefits, Advances}, {Advances, EIC}};
    for (const auto& [from, to] : chain) {
        if (from != f) continue;
        if (f == State || f == Benefits || f == Advances) f->setText(amountFieldText(f->text()));
        // Leaving the field runs its own work: the earnings or the net pay.
        to->setFocus(Qt::TabFocusReason);
        return;
    }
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
        // A new employee starts from a blank window, never from another employee's record.
        EmpEntry* open = EmpEntry::existing();
        if (open && !open->mayDiscard()) {
            showInFront(open);
            return;
        }
        if (open) {
            open->okToClose = true;
            open->close();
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

// ------------------------------------------------------------------ buttons

void PayEntry::CalBtn_Pressed() {
    PayDate->setText(App::instance()->showCalendar(PayDate->text()));
}

void PayEntry::BevelButton1_Pressed() {
    PayEnd->setText(App::instance()->showCalendar(PayEnd->text()));
}

void PayEntry::PrefsBtn_Pressed() {
    showInFront(PayPrefsWindow::instance());
}

void PayEntry::PrintButton_Pressed() {
    printAdvice();
}

// ------------------------------------------------------------------ payroll accounts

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
    static_cast<Paycheck&>(f) = paycheck();
    if (LedgerWindow* main = LedgerWindow::existing()) f.company = field(main->entityData, 1);
    f.employerId = field(Personnel::instance()->PayPrefs, 10);
    f.CalBtn = CalBtn->text();
    f.BevelButton1 = BevelButton1->text();
    const std::pair<QString PayAdviceForm::*, const QLabel*> captions[] = {
        {&PayAdviceForm::StaticText4, StaticText4},
        {&PayAdviceForm::StaticText27, StaticText27},
        {&PayAdviceForm::StaticText7, StaticText7},
        {&PayAdviceForm::StaticText10, StaticText10},
        {&PayAdviceForm::StaticText12, StaticText12},
        {&PayAdviceForm::StaticText8, StaticText8},
        {&PayAdviceForm::StaticText11, StaticText11},
        {&PayAdviceForm::StaticText13, StaticText13},
        {&PayAdviceForm::StaticText9, StaticText9},
        {&PayAdviceForm::StaticText14, StaticText14},
        {&PayAdviceForm::StaticText15, StaticText15},
        {&PayAdviceForm::StaticText16, StaticText16},
        {&PayAdviceForm::StaticText17, StaticText17},
        {&PayAdviceForm::StaticText18, StaticText18},
        {&PayAdviceForm::StaticText110, StaticText110},
        {&PayAdviceForm::StaticText19, StaticText19},
        {&PayAdviceForm::ExemptPayLbl, ExemptPayLbl},
        {&PayAdviceForm::StaticText20, StaticText20},
        {&PayAdviceForm::FedLbl, FedLbl},
        {&PayAdviceForm::FICALbl, FICALbl},
        {&PayAdviceForm::StateLbl, StateLbl},
        {&PayAdviceForm::BenefitsLbl, BenefitsLbl},
        {&PayAdviceForm::AdvLbl, AdvLbl},
        {&PayAdviceForm::DeductsLbl, DeductsLbl},
        {&PayAdviceForm::EICLbl, EICLbl},
    };
    for (const auto& [member, label] : captions)
        f.*member = label->text();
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
    // A posted paycheck loses nothing; nor does a form whose earnings come to nothing.
    return Posted || !paycheckInProgress(paycheck()) || askDiscardEntry(this);
}

bool PayEntry::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    if (mayDiscard()) {
        Posted = false;
        return false;
    }
    App::instance()->stopClosing = true;
    return true;
}

void PayEntry::addPayrollReportHandlers(WindowBase& window) {
    window.addMenuHandler(QStringLiteral("PayrollEmployees"), [] {
        PayEntry::instance()->printRoster();
        return true;
    });
    window.addMenuHandler(QStringLiteral("PayrollJournal"),
                          [] { return runPending(pendingWindows().payrollJournalReport); });
    window.addMenuHandler(QStringLiteral("PayrollQuarterly"),
                          [] { return runPending(pendingWindows().quarterlyReport); });
    window.addMenuHandler(QStringLiteral("PayrollPostMonth"),
                          [] { return runPending(pendingWindows().monthEntry); });
}

void PayEntry::enablePayrollReports(MainMenuBar& bar) {
    auto enable = [&](const char* name, bool on) {
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    enable("ReportPayroll", true);
    enable("PayrollEmployees", true);
    // A report whose window is not built yet would do nothing.
    enable("PayrollJournal", bool(pendingWindows().payrollJournalReport));
    enable("PayrollQuarterly", bool(pendingWindows().quarterlyReport));
    enable("PayrollPostMonth", bool(pendingWindows().monthEntry));
}

void PayEntry::menuBarSelected(MainMenuBar& bar) {
    auto enable = [&](const char* name, bool on) {
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    // Save stays on whether or not the book has changes, as the window handles it.
    for (const char* name : {"FileClose", "FileSave", "FileSaveAs"})
        enable(name, true);
    enable("FilePageSetup", PrintButton->isEnabled());
    enable("FilePrint", PrintButton->isEnabled());
    enablePayrollReports(bar);
}

// ------------------------------------------------------------------ re-editing

void LedgerWindow::editPayrollEntry() {
    const int row = PayJnl->listIndex();
    if (row < 0) return;
    if (pendingWindows().reopenPaycheck) pendingWindows().reopenPaycheck(row);
}

// The posting's slots (payroll/PayPost.cpp).
void installPayPosting();

void installPayrollWindows() {
    pendingWindows().printRoster = [] { PayEntry::instance()->printRoster(); };
    installPayPosting();
    // The payroll journal report.
    pendingWindows().payrollJournalReport = [] { PayEntry::instance()->journalReport(); };
}
