// The paycheck window's form: its controls, where they stand, and the paycheck they show.

#include "payroll/PayEntry.h"

#include "app/App.h"
#include "app/PlainText.h"
#include "book/Paycheck.h"
#include "book/PayrollPrintouts.h"
#include "book/TaxTables.h"
#include "entry/EntryMenus.h"
#include "payroll/Personnel.h"
#include "ui/FigureField.h"
#include "ui/Form.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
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
    // The name stops a little short of "SSN:", so the two never read as one.
    {Kind::Label, "Employee", -1, Employee, 45, 190, 20, "", false, &Paycheck::Employee},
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

// The Deductions page is a column of rows: the row's account number, the account's title
// and the amount, a field where the user may type it. A row without an account has none.
struct DeductionRow {
    const char* account;
    const char* title;
    int titleWidth;
    const char* caption;
    Kind amountKind;
    const char* amount;
    int amountX, y, amountY;
    QString Paycheck::*value;
};
const DeductionRow DeductionRows[] = {
    {"PayAcct", "GrossPayLbl", 200, "Taxable Pay:", Kind::Label, "GrossPay", 384, 105, 105,
     &Paycheck::GrossPay},
    {"FederalAcct", "FedLbl", 200, "Federal Withholding", Kind::Field, "Federal", 304, 135, 134,
     &Paycheck::Federal},
    {"FICAacct", "FICALbl", 200, "FICA and Medicare Taxes", Kind::Field, "FICA", 304, 155, 154,
     &Paycheck::FICA},
    {"StateAcct", "StateLbl", 200, "State Withholding", Kind::Field, "State", 304, 175, 175,
     &Paycheck::State},
    {"BenefitsAcct", "BenefitsLbl", 200, "Benefits", Kind::Field, "Benefits", 304, 195, 194,
     &Paycheck::Benefits},
    {"AdvAcct", "AdvLbl", 200, "Advances", Kind::Field, "Advances", 304, 215, 214, &Paycheck::Advances},
    {nullptr, "DeductsLbl", 205, "Total Deductions:", Kind::Label, "Deductions", 384, 245, 245,
     &Paycheck::Deductions},
    {"EICAcct", "EICLbl", 205, "Advanced Earned Income Credit", Kind::Field, "EIC", 384, 265, 264,
     &Paycheck::EIC},
    {"NetAcct", "NetLbl", 205, "Net Pay:", Kind::Label, "NetPay", 384, 295, 295, &Paycheck::NetPay},
};

// The Deductions page's controls, row by row: account, title, amount.
const QVector<Control>& deductions() {
    static const QVector<Control> controls = [] {
        QVector<Control> list;
        for (const DeductionRow& r : DeductionRows) {
            if (r.account) list.append({Kind::Label, r.account, 1, 34, r.y, 50, 16});
            list.append({Kind::Label, r.title, 1, 91, r.y, r.titleWidth, 16, r.caption});
            // A field is two points taller than a label.
            const int height = r.amountKind == Kind::Field ? 18 : 16;
            list.append({r.amountKind, r.amount, 1, r.amountX, r.amountY, 80, height, "", true, r.value});
        }
        return list;
    }();
    return controls;
}

// Beside the federal amount, the pay period its withholding is worked out for: the book
// holds one (the Tax Tables'), and a paycheck of another period withholds the wrong tax.
const Control WithholdingPeriod[] = {
    {Kind::Label, "FedPeriod", 1, 388, 135, 100, 16, ""},
};

// The form's size under the menu bar.
constexpr QSize FormSize(494, 410);
// The Earnings and Deductions pages begin under the tab bar.
constexpr QRect PanelRect(1, 70, 493, 305);
template <class T> T* named(const QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

template <class F> void forEachControl(F f) {
    for (const Control& k : Header)
        f(k);
    for (const Control& k : Earnings)
        f(k);
    for (const Control& k : deductions())
        f(k);
    for (const Control& k : WithholdingPeriod)
        f(k);
}
} // namespace

PayEntry::PayEntry() {
    setObjectName(QStringLiteral("PayEntry"));
    setEscapeCloses(true);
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
            // A name too long for its place even in a smaller letter ends in "..." and
            // shows whole in its tooltip; the label keeps it whole for the paycheck.
            QLabel* l = k.value == &Paycheck::Employee ? form::elidingLabel(parent, k.name, r, text)
                                                       : form::label(parent, k.name, r, text, false);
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
    KESTOL_BIND(FedPeriod);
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

    // A rate may be a salary of six figures: each rate takes the room up to the text of
    // the earnings caption right-aligned beside it.
    const std::pair<QLabel*, QLabel*> rates[] = {
        {hrRate, StaticText12}, {otRate, StaticText13}, {cmRate, StaticText17}};
    for (const auto& [rate, caption] : rates) {
        const int textLeft = caption->x() + caption->width() - caption->margin() -
                             caption->fontMetrics().horizontalAdvance(caption->text());
        rate->resize(std::max(rate->width(), textLeft - rate->x() - 6), rate->height());
    }

    // Two figures of the payroll are called pre-tax deductions: this paycheck's, and the
    // yearly one of the employee's W-4 in the employee record. Each says which it is.
    const QString perPaycheck = plainTip(
        QStringLiteral("Taken from this paycheck before tax, such as a retirement or health plan's share: it "
                       "lowers this paycheck's taxable pay and its net pay. Type it for each paycheck; it "
                       "does not come from the employee record. The record's Yearly Deductions are the W-4's "
                       "yearly figure, which lowers only the federal withholding, never the pay."));
    ExemptPayLbl->setToolTip(perPaycheck);
    ExemptPay->setToolTip(perPaycheck);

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
    // Whatever the user types, on any page, is work the closing asks about.
    form::onTyping(c, [this](QWidget* field) {
        m_typed = true;
        // The dates and the reference stay with the paycheck when another employee is
        // chosen; anything else typed would be lost.
        if (field != PayDate && field != PayEnd && field != Ref) m_workTyped = true;
    });

    // The fields of the page shown, then the header's date, period end and reference.
    const QList<QWidget*> order{Regular,   Overtime, Sales,     Other1,  OtherPay1, Other2,
                                OtherPay2, Bonus,    ExemptPay, Federal, FICA,      State,
                                Benefits,  Advances, EIC,       PayDate, PayEnd,    Ref};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    watchFigures();
    showPage(0);
}

void PayEntry::showPage(int page) {
    if (page == 1) showWithholdingPeriod();
    m_pages[0]->setVisible(page == 0);
    m_pages[1]->setVisible(page == 1);
}

void PayEntry::showWithholdingPeriod() {
    const QString period = withholdingPeriod(Personnel::instance()->Taxes);
    FedPeriod->setText(period);
    FedPeriod->setToolTip(plainTip(period.isEmpty() ? QStringLiteral("The Tax Tables name no pay period.")
                                                    : QStringLiteral("The federal withholding is worked out "
                                                                     "for a %1 pay period, the Tax Tables' "
                                                                     "pay period.")
                                                          .arg(period.toLower())));
}

// ------------------------------------------------------------------ the paycheck

Paycheck PayEntry::paycheck() const {
    Paycheck p;
    forEachControl([&](const Control& k) {
        if (!k.value) return;
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(k.name));
        // A figure is the one its field keeps, whether or not the field has been left.
        if (auto* f = qobject_cast<QLineEdit*>(w))
            p.*k.value = m_figures && m_figures->holds(f) ? m_figures->shown(f) : f->text();
        if (auto* l = qobject_cast<QLabel*>(w)) p.*k.value = l->text();
    });
    return p;
}

void PayEntry::showFigures(const Paycheck& p) {
    forEachControl([&](const Control& k) {
        if (!k.value) return;
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(k.name)); l && l->text() != p.*k.value) {
            if (l == Employee || l == hrRate || l == otRate || l == cmRate)
                form::fitText(l, p.*k.value);
            else
                l->setText(p.*k.value);
        }
    });
}

void PayEntry::showPaycheck(const Paycheck& p) {
    // The fields and the figures come together: nothing is worked from the fields half
    // written.
    const FigureFields::Filling filling(m_figures);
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
            if (l == Employee || l == hrRate || l == otRate || l == cmRate)
                form::fitText(l, text);
            else
                l->setText(text);
        }
    });
}
