#include "payroll/PayPrefsWindow.h"

#include "app/Pictures.h"
#include "book/Money.h"
#include "book/PayrollPrefs.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayAccts.h"
#include "payroll/PayEntry.h"
#include "payroll/Personnel.h"
#include "payroll/Tables.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/dialogs/Notices.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr QPoint BoxOrigin(13, 133);

QLabel* caption(QWidget* parent, const char* name, QRect r, const QString& text, bool right) {
    QLabel* l = form::label(parent, name, r, text, false);
    l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}
} // namespace

PayPrefsWindow::PayPrefsWindow() {
    setObjectName(QStringLiteral("PayPrefs"));
    // A window of its own, not a dialog frame: it stays beside the pay entry.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    form::frame(this, 400, 316, QStringLiteral("Payroll Preferences"));
    buildForm();
    // At a larger text size the whole form grows alike, so no caption runs into its field.
    form::scaleForm(this, form::scaleToShow(this));
    form::showCaptionsWhole(this);
    form::centreOverFront(this);
    Event_Opening();
    m_changes.watch(this);
}

void PayPrefsWindow::buildForm() {
    auto inBox = [](int x, int y, int w, int h) { return QRect(QPoint(x, y) - BoxOrigin, QSize(w, h)); };
    OTrate = form::field(this, "OTrate", QRect(311, 22, 50, 22));
    CommissionRate = form::field(this, "CommissionRate", QRect(311, 47, 50, 22));
    EINfield = form::field(this, "EINfield", QRect(193, 98, 150, 22));
    GroupBox2 = new QGroupBox(QStringLiteral("Tax Rates (%)"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(13, 133, 374, 127);
    QWidget* box = GroupBox2;
    FICArate = form::field(box, "FICArate", inBox(123, 156, 50, 22));
    FICAbase = form::field(box, "FICAbase", inBox(193, 156, 60, 22));
    MedRate = form::field(this, "MedRate", QRect(324, 156, 50, 22));
    eFICArate = form::field(box, "eFICArate", inBox(123, 181, 50, 22));
    FUTArate = form::field(box, "FUTArate", inBox(97, 206, 50, 22));
    FUTAbase = form::field(box, "FUTAbase", inBox(173, 206, 60, 22));
    SUTArate = form::field(box, "SUTArate", inBox(97, 231, 50, 22));
    SUTAbase = form::field(box, "SUTAbase", inBox(173, 231, 60, 22));
    PushButton1 = form::button(box, "PushButton1", inBox(270, 223, 78, 20), QStringLiteral("Tables"));
    StaticText3 =
        caption(box, "StaticText3", inBox(26, 157, 95, 20), QStringLiteral("Employer FICA:"), false);
    StaticText5 = caption(box, "StaticText5", inBox(26, 207, 68, 20), QStringLiteral("FUTA Tax:"), true);
    StaticText7 = caption(box, "StaticText7", inBox(177, 157, 15, 20), QStringLiteral("to"), false);
    StaticText8 = caption(box, "StaticText8", inBox(152, 207, 20, 20), QStringLiteral("to"), false);
    StaticText9 = caption(box, "StaticText9", inBox(26, 232, 68, 20), QStringLiteral("SUTA Tax:"), true);
    StaticText10 = caption(box, "StaticText10", inBox(152, 232, 20, 20), QStringLiteral("to"), false);
    StaticText31 =
        caption(box, "StaticText31", inBox(26, 182, 95, 20), QStringLiteral("Employee FICA:"), false);
    PushButton2 = form::button(this, "PushButton2", QRect(25, 272, 86, 20), QStringLiteral("Accounts"));
    CancelButton = form::button(this, "CancelButton", QRect(213, 272, 78, 20), QStringLiteral("Cancel"));
    OKButton = form::button(this, "OKButton", QRect(303, 272, 78, 20), QStringLiteral("OK"));
    OKButton->setDefault(true);
    setCancelButton(CancelButton);
    Canvas1 = form::canvas(this, "Canvas1", QRect(24, 24, 46, 46), LedgerPad());
    StaticText1 =
        caption(this, "StaticText1", QRect(143, 23, 160, 20), QStringLiteral("Overtime Rate:"), true);
    StaticText2 =
        caption(this, "StaticText2", QRect(143, 48, 160, 20), QStringLiteral("Sales Commission Rate:"), true);
    // Beside the box's first row, but the window's own.
    StaticText4 = caption(this, "StaticText4", QRect(256, 157, 64, 20), QStringLiteral("Medicare:"), true);
    StaticText11 =
        caption(this, "StaticText11", QRect(63, 99, 126, 20), QStringLiteral("Employer ID (EIN):"), false);
    // The box lies below the Medicare field, which is the window's.
    MedRate->raise();
    StaticText4->raise();
    widenWageBases();
    sayWhatTheYearGives();

    const QList<QWidget*> order{OTrate,   CommissionRate, EINfield,    FICArate,     FICAbase,
                                MedRate,  eFICArate,      FUTArate,    FUTAbase,     SUTArate,
                                SUTAbase, PushButton1,    PushButton2, CancelButton, OKButton};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    for (QLineEdit* f : {OTrate, CommissionRate, EINfield, FICArate, FICAbase, MedRate, eFICArate, FUTArate,
                         FUTAbase, SUTArate, SUTAbase})
        form::blackOnWhite(f);
    m_figures = new FigureFields(this, {});
    // In the order OK refuses them.
    for (QLineEdit* f : {OTrate, CommissionRate, FICArate, FICAbase, MedRate, FUTArate, FUTAbase, SUTArate,
                         SUTAbase, eFICArate}) {
        const bool base = f == FICAbase || f == FUTAbase || f == SUTAbase;
        // A wage base is an amount, shown as typed but for "$" and grouping commas.
        m_figures->add(f, base ? FigureRule{fieldName(f), QStringLiteral("##########0.##"), 2, true}
                               : FigureRule{fieldName(f), QStringView(PayRateMask).toString(), 4, true});
    }

    connect(PushButton1, &QPushButton::clicked, this, &PayPrefsWindow::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &PayPrefsWindow::PushButton2_Pressed);
    connect(CancelButton, &QPushButton::clicked, this, &PayPrefsWindow::CancelButton_Pressed);
    connect(OKButton, &QPushButton::clicked, this, &PayPrefsWindow::OKButton_Pressed);
}

void PayPrefsWindow::widenWageBases() {
    // A wage base of six figures shows whole ("176,100.00"); what stands to the right of
    // the FICA base moves over, and the box and the window widen where it would pass them.
    const QString widest = QStringLiteral("999,999.00");
    for (QLineEdit* base : {FICAbase, FUTAbase, SUTAbase}) {
        const QMargins m = base->textMargins();
        const int lack =
            base->fontMetrics().horizontalAdvance(widest) + m.left() + m.right() + 10 - base->width();
        if (lack <= 0) continue;
        base->resize(base->width() + lack, base->height());
        if (base != FICAbase) continue;
        for (QWidget* w : std::initializer_list<QWidget*>{StaticText4, MedRate})
            w->move(w->x() + lack, w->y());
        const int past = MedRate->geometry().right() + 13 - GroupBox2->geometry().right();
        if (past > 0) {
            GroupBox2->resize(GroupBox2->width() + past, GroupBox2->height());
            PushButton1->move(PushButton1->x() + past, PushButton1->y());
            for (QWidget* w : std::initializer_list<QWidget*>{CancelButton, OKButton})
                w->move(w->x() + past, w->y());
            setFixedSize(width() + past, height());
        }
    }
}

QList<QLineEdit*> PayPrefsWindow::recordFields() const {
    return {OTrate,   CommissionRate, FICArate, FICAbase, MedRate,  FUTArate,
            FUTAbase, SUTArate,       SUTAbase, EINfield, eFICArate};
}

namespace {
// The figures the law keeps come filled in; these the user looks up for the year or decides
// for the firm, and an empty one says where its figure comes from: a word in the field, the
// sentence in its tooltip and, while it is empty, in the note below the buttons.
struct Given {
    QLineEdit* PayPrefsWindow::*field;
    const char* hint;
    const char* tip;
    const char* note;
};
const Given GivenFigures[] = {
    {&PayPrefsWindow::CommissionRate, "firm's",
     "The percent of a sale paid as commission: the firm's own rate, 0 where none is paid.",
     "Sales Commission Rate: the firm's own rate, 0 where none is paid."},
    {&PayPrefsWindow::FICAbase, "year's",
     "The social security wage base of the year: IRS Publication 15 gives it each year.",
     "Employer FICA \"to\": the year's social security wage base, from IRS Publication 15."},
    {&PayPrefsWindow::SUTArate, "state's",
     "The state unemployment tax rate the state gives the firm for the year, in percent.",
     "SUTA Tax: the rate your state gives the firm for the year."},
    {&PayPrefsWindow::SUTAbase, "state's",
     "The state's unemployment wage base of the year; empty where the state has none.",
     "SUTA \"to\": the state's wage base of the year, empty where it has none."},
    {&PayPrefsWindow::EINfield, "from the IRS",
     "The employer identification number the IRS gave the firm, printed on the paychecks.",
     "Employer ID (EIN): the number the IRS gave the firm."},
};
} // namespace

void PayPrefsWindow::sayWhatTheYearGives() {
    for (const Given& g : GivenFigures) {
        (this->*g.field)->setPlaceholderText(QString::fromLatin1(g.hint));
        (this->*g.field)->setToolTip(QString::fromLatin1(g.tip));
    }
    GivenNote = form::label(this, "GivenNote", QRect(24, 0, 10, 10), QString(), true);
    GivenNote->hide();
}

void PayPrefsWindow::noteWhatIsLeft() {
    QStringList left;
    for (const Given& g : GivenFigures)
        if ((this->*g.field)->text().trimmed().isEmpty()) left.append(QString::fromLatin1(g.note));
    // The form's own height, taken before any note lengthened it.
    if (!property("formHeight").isValid()) setProperty("formHeight", height());
    const int formHeight = property("formHeight").toInt();
    if (left.isEmpty()) {
        GivenNote->hide();
        setFixedHeight(formHeight);
        return;
    }
    GivenNote->setText(QStringLiteral("To fill in:\n") + left.join(u'\n'));
    const int x = GivenNote->x();
    GivenNote->setGeometry(x, OKButton->geometry().bottom() + 10, width() - 2 * x,
                           GivenNote->heightForWidth(width() - 2 * x));
    GivenNote->show();
    setFixedHeight(std::max(formHeight, GivenNote->geometry().bottom() + 10));
}

void PayPrefsWindow::Event_Opening() {
    const QString& record = Personnel::instance()->PayPrefs;
    // A newcomer finds the figures that hold every year already there; nothing is stored
    // until OK, so the book still has no payroll until then.
    const PayrollPrefs p = record.isEmpty() ? PayrollPrefs::standing() : PayrollPrefs::read(record);
    const QList<QLineEdit*> fields = recordFields();
    for (int n = 1; n <= PayrollPrefs::FieldCount; ++n)
        fields.at(n - 1)->setText(p.field(n));
    noteWhatIsLeft();
    OTrate->setFocus();
}

PayrollPrefs PayPrefsWindow::entered() const {
    PayrollPrefs p;
    const QList<QLineEdit*> fields = recordFields();
    for (int n = 1; n <= PayrollPrefs::FieldCount; ++n)
        p.setField(n, fields.at(n - 1)->text());
    // The wage bases are amounts: kept as the payroll figures read them, "168,600" as
    // "168600", so the base is what the user typed and not 168.
    for (int n : {PayrollPrefs::FICAbase, PayrollPrefs::FUTAbase, PayrollPrefs::SUTAbase})
        p.setField(n, keptAmountText(p.field(n)));
    // A rate is reformatted only when its field is left; one still being typed in when OK
    // is pressed is read the same way, so "$6.2" is kept as 6.2 and not read as 0.
    for (int n : PayrollPrefs::RateFields)
        p.setField(n, keptPayRate(p.field(n)));
    // The closing date a year-end close left is no field of the window: it stays.
    p.closedThrough = PayrollPrefs::read(Personnel::instance()->PayPrefs).closedThrough;
    return p;
}

QString PayPrefsWindow::fieldName(QLineEdit* field) const {
    return PayrollPrefs::fieldName(int(recordFields().indexOf(field)) + 1);
}

void PayPrefsWindow::PushButton1_Pressed() {
    Tables::instance()->ShowModal();
}

void PayPrefsWindow::PushButton2_Pressed() {
    PayAccts::instance()->ShowModal();
}

void PayPrefsWindow::CancelButton_Pressed() {
    m_changes.forget();
    close();
}

void PayPrefsWindow::OKButton_Pressed() {
    LedgerWindow* main = LedgerWindow::instance();
    Personnel* store = Personnel::instance();
    if (!m_figures->accepted()) return;
    const PayrollPrefs p = entered();
    const QString missing = missingPreference(p, store->Taxes, main->PayExpAccts, main->PayAccruals);
    if (!missing.isEmpty()) {
        showNotice(QStringLiteral("The payroll preferences are incomplete."), missing);
        return;
    }
    store->PayPrefs = p.record();
    main->setChanged(true);
    PayEntry* pay = PayEntry::instance();
    pay->payrollAcctLabels();
    if (!pay->otRate->text().isEmpty())
        pay->otRate->setText(formatMask(
            overtimeRate(readTypedAmount(pay->hrRate->text(), 4), p.field(PayrollPrefs::OTrate)), u"##0.00"));
    pay->cmRate->setText(formatMask(readTypedAmount(p.field(PayrollPrefs::CommissionRate), 4), u"#0.0#"));
    m_changes.forget();
    close();
}

bool PayPrefsWindow::keepsTypedWork() {
    return m_changes.keep(this, OKButton);
}
