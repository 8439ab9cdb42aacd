/*
 * Builds and runs the form on which one employee's record is entered, replaced, deleted or
 * printed. The constructor lays the widgets out at fixed pixel positions and then scales them;
 * load() fills them from an EmployeeEntry and entry() reads them back. Enter checks the figures,
 * stores the cells in the book's employee list and passes the record to the pay entry window,
 * while Delete removes the record found by currName. Two flags steer the closing: m_typed says
 * that something was typed, okToClose that the window may go without a question. A handler that
 * has finished its work sets okToClose before it calls close().
 */
#include "payroll/EmpEntry.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "app/PlainText.h"
#include "app/Platform.h"
#include "book/Employee.h"
#include "book/Paycheck.h"
#include "book/PayrollPrintouts.h"
#include "book/Text.h"
#include "entry/EntryMenus.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayEntry.h"
#include "payroll/PayrollForms.h"
#include "payroll/Personnel.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/PrintStart.h"
#include "ui/PrinterPage.h"
#include "ui/RadioButtonClass.h"
#include "ui/dialogs/Notices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <tuple>

namespace {
// The top left corner of GroupBox1 on the window. It must stay equal to the corner in GroupBox1's
// geometry, or the widgets placed through inGroup() shift inside the group.
constexpr QPoint GroupOrigin(26, 133);

// Captions are flush right by default, so that each ends beside the field to its right; the ones
// that start a line inside the W-4 group pass false.
QLabel* caption(QWidget* parent, const char* name, QRect r, const QString& text, bool right = true) {
    QLabel* l = form::label(parent, name, r, text, false);
    l->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return l;
}

// Changes only the point size on a copy of the widget's font. It has to run before a sizeHint() is
// taken for the layout, because the hint follows the font.
void smallFont(QWidget* w) {
    QFont f = w->font();
    f.setPointSize(10);
    w->setFont(f);
}

QPushButton* smallBevel(QWidget* parent, const char* name, QRect r, const QString& text) {
    QPushButton* b = form::bevel(parent, name, r, text);
    smallFont(b);
    return b;
}
} // namespace

// The steps depend on their order: the widgets must exist before ownFace can list them, the scale
// must be known before scaleForm() uses it, and the window is centred last, at its final size.
EmpEntry::EmpEntry() {
    setObjectName(QStringLiteral("EmpEntry"));
    setEscapeCloses(true);
    // CustomizeWindowHint drops the default title bar buttons, so just the ones named here appear:
    // close and minimize, and no maximize button for a form of fixed layout.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    form::frame(this, 468, 447, QStringLiteral("Employee Entry"));
    buildForm();
    // A larger screen text grows the whole form alike, the group with its boxes; the
    // buttons and the family choice keep their own small face, which already asks for more
    // than the form gives it at the size it was laid out for.
    QList<QWidget*> ownFace{FamilyStatus, PrintButton, DeleteButton, CancelButton, EnterButton};
    for (QAbstractButton* b : m_family->buttons())
        ownFace.append(b);
    // Kept in a member because eventFilter() paints the bands behind the widgets by the same
    // factor.
    m_formScale = form::scaleToShow(this, ownFace);
    form::scaleForm(this, m_formScale);
    form::showCaptionsWhole(this);
    addMenuHandlers();
    form::centreOverFront(this);
    // Opening: the overtime factor of the preferences, for the user's eye only.
    const QString prefs = Personnel::instance()->PayPrefs;
    // With no preferences stored the field stays blank. Neither entry() nor load() touches otRate,
    // so what stands in it does not reach the employee's record.
    if (!prefs.isEmpty()) otRate->setText(field(prefs, 1));
}

// Positions are those of the unscaled 468 by 447 form; the constructor scales them afterwards. The
// signals are connected at the end, so setting the widgets up here runs none of the button or
// family handlers.
void EmpEntry::buildForm() {
    QWidget* c = content();
    Canvas1 = form::canvas(c, "Canvas1", QRect(26, 26, 46, 46), LedgerPad());
    // The contact lines: a caption, and its field a point higher, 25 points apart.
    const std::tuple<QLabel**, const char*, const char*, QLineEdit**, const char*> contact[] = {
        {&StaticText1, "StaticText1", "Name:", &Name, "Name"},
        {&StaticText2, "StaticText2", "Address:", &Address, "Address"},
        {&StaticText3, "StaticText3", "City:", &City, "City"},
        {&StaticText4, "StaticText4", "Phone:", &Phone, "Phone"}};
    int y = 20;
    // Each table row holds the addresses of two member pointers, which the loop fills. With y
    // starting at 20 the captions stand at 20, 45, 70 and 95, and the fields at 19, 44, 69 and 94.
    for (const auto& [label, labelName, text, edit, editName] : contact) {
        *label = caption(c, labelName, QRect(98, y, 60, 20), QString::fromLatin1(text));
        *edit = form::field(c, editName, QRect(164, y - 1, 280, 22));
        y += 25;
    }

    GroupBox1 = new QGroupBox(QStringLiteral("W-4 Data"), c);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(26, 133, 195, 217);
    // Inside the group the form's positions stay the window's: moved by the group's corner.
    auto inGroup = [](int x, int y, int w, int h) { return QRect(QPoint(x, y) - GroupOrigin, QSize(w, h)); };
    // Children of the group are placed relative to its corner: the SSN caption at (39, 159) on the
    // window becomes (13, 26) inside the group.
    QWidget* g = GroupBox1;
    StaticText5 = caption(g, "StaticText5", inGroup(39, 159, 30, 20), QStringLiteral("SSN:"), false);
    SSN = form::field(g, "SSN", inGroup(75, 158, 130, 22));
    // The three status buttons exclude one another through their common parent, the group box; no
    // QButtonGroup holds them. A further radio button put into this group would join the same
    // choice.
    RadioButton1 = new RadioButtonClass(QStringLiteral("Single"), g);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(inGroup(39, 185, 80, 20));
    RadioButton2 = new RadioButtonClass(QStringLiteral("Married"), g);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(inGroup(131, 185, 80, 20));
    RadioButton3 = new RadioButtonClass(QStringLiteral("Head of Household"), g);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setGeometry(inGroup(39, 208, 173, 20));
    StaticText6 =
        caption(g, "StaticText6", inGroup(39, 233, 120, 20), QStringLiteral("No. of Exemptions:"), false);
    Exemptions = form::field(g, "Exemptions", inGroup(166, 234, 40, 22));
    TwoJobs = form::checkBox(g, "TwoJobs", inGroup(39, 265, 155, 20), QStringLiteral("Two Jobs (Checkbox)"));
    Dependents = form::field(g, "Dependents", inGroup(141, 290, 64, 22));
    // The caption stands on the window, over the group.
    StaticText13 = caption(c, "StaticText13", QRect(39, 290, 100, 20), QStringLiteral("Dependents: $"));

    StaticText7 = caption(c, "StaticText7", QRect(278, 152, 80, 20), QStringLiteral("Date of Hire:"));
    Hire = form::field(c, "Hire", QRect(364, 151, 80, 22));
    StaticText8 = caption(c, "StaticText8", QRect(278, 177, 80, 20), QStringLiteral("Rate of Pay:"));
    Rate = form::field(c, "Rate", QRect(364, 176, 80, 22));
    StaticText9 = caption(c, "StaticText9", QRect(258, 202, 100, 20), QStringLiteral("Overtime Rate:"));
    otRate = form::field(c, "otRate", QRect(364, 201, 80, 22));
    FamilyStatus = form::checkBox(c, "FamilyStatus", QRect(242, 239, 60, 20), QStringLiteral("Family:"));
    smallFont(FamilyStatus);
    // The caption shows whole: the box grows to the left, toward the empty space there.
    const int familyWidth = std::max(60, FamilyStatus->sizeHint().width());
    // The right edge stays at 302 whatever the width: 60 wide starts at 242, 75 wide at 227.
    FamilyStatus->setGeometry(302 - familyWidth, 239, familyWidth, 20);
    FamilyBtn = new QWidget(c);
    FamilyBtn->setObjectName(QStringLiteral("FamilyBtn"));
    m_family = new QButtonGroup(FamilyBtn);
    const QStringList ages{QStringLiteral("under 18"), QStringLiteral("18-21")};
    int x = 0;
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(ages.at(i), FamilyBtn);
        b->setObjectName(ages.at(i));
        smallFont(b);
        // Measured after smallFont(), so the width is that of the small face. The next button
        // starts 4 pixels after this one ends.
        const int w = b->sizeHint().width();
        b->setGeometry(x, 4, w, 20);
        x += w + 4;
        // The id is the index that familyIndex() returns and entry() translates: 0 is "under 18",
        // 1 is "18-21".
        m_family->addButton(b, i);
    }
    // Two items in one row, from the form's place, wider where the captions need it.
    FamilyBtn->setGeometry(309, 235, std::max(135, x), 29);
    // Disabled until the Family box is ticked; FamilyStatus_ValueChanged() and load() keep the two
    // in step.
    FamilyBtn->setEnabled(false);
    StaticText14 = caption(c, "StaticText14", QRect(225, 265, 140, 20), QStringLiteral("EIC Income:  $"));
    OtherIncome = form::field(c, "OtherIncome", QRect(370, 264, 74, 22));
    StaticText15 =
        caption(c, "StaticText15", QRect(225, 294, 140, 20), QStringLiteral("Yearly Deductions:  $"));
    Deductions = form::field(c, "Deductions", QRect(370, 293, 74, 22));
    // Two figures of the payroll are called pre-tax deductions: this yearly one of the W-4,
    // and each paycheck's own in the pay entry. Each says which it is.
    const QString yearly = plainTip(
        QStringLiteral("The yearly deductions the employee claims on the W-4 (Step 4(b)), beyond the "
                       "standard deduction. The federal withholding takes them off the year's wages; "
                       "nothing is taken from a paycheck. A deduction taken from each paycheck before tax, "
                       "such as a retirement plan's, is typed in the pay entry's Employee Elected Pre-Tax "
                       "Deductions."));
    StaticText15->setToolTip(yearly);
    Deductions->setToolTip(yearly);
    StaticText12 =
        caption(c, "StaticText12", QRect(225, 321, 140, 20), QStringLiteral("Extra Withholding:  $"));
    AddlWH = form::field(c, "AddlWH", QRect(370, 320, 74, 22));
    StaticText10 = caption(c, "StaticText10", QRect(39, 362, 75, 20), QStringLiteral("Emergency:"));
    Emergency = form::field(c, "Emergency", QRect(123, 361, 268, 22));
    StaticText11 = caption(c, "StaticText11", QRect(39, 387, 75, 20), QStringLiteral("Phone:"));
    Hotline = form::field(c, "Hotline", QRect(123, 386, 130, 22));
    PrintButton = smallBevel(c, "PrintButton", QRect(20, 425, 60, 18), QStringLiteral("Print"));
    DeleteButton = smallBevel(c, "DeleteButton", QRect(252, 425, 60, 18), QStringLiteral("Delete"));
    // Deleting works on currName, the record the window was opened on, so the button starts
    // disabled.
    DeleteButton->setEnabled(false);
    CancelButton = smallBevel(c, "CancelButton", QRect(318, 425, 60, 18), QStringLiteral("Cancel"));
    EnterButton = smallBevel(c, "EnterButton", QRect(384, 425, 60, 18), QStringLiteral("Enter"));

    for (QLineEdit* f : {Dependents, Rate, OtherIncome, Deductions, AddlWH})
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Membership here makes eventFilter() treat Return as a move to the next field. A field added
    // to the form needs an entry here and a branch in fieldReturn() too; with the entry alone,
    // Return would be swallowed and the focus would stay.
    m_fields = {Name, Address, City,        Phone,      SSN,    Dependents, Exemptions, Hire,
                Rate, otRate,  OtherIncome, Deductions, AddlWH, Emergency,  Hotline};
    for (QLineEdit* f : std::as_const(m_fields)) {
        form::blackOnWhite(f);
        f->installEventFilter(this);
    }
    // The content widget is watched for its paint event, which draws the bands; it is not one of
    // m_fields.
    c->installEventFilter(this);
    m_figures = new FigureFields(this, {});
    const FigureRule amount{QString(), QStringLiteral("###0.00")};
    // The five fields registered with m_figures are the ones entry() reads through recorded(). The
    // others, Exemptions and otRate among them, are taken as plain text.
    m_figures->add(Rate, {QStringLiteral("Rate of Pay"), QStringLiteral("###0.00"), 4, true});
    const std::pair<QLineEdit*, const char*> amounts[] = {{Dependents, "Dependents"},
                                                          {OtherIncome, "EIC Income"},
                                                          {Deductions, "Yearly Deductions"},
                                                          {AddlWH, "Extra Withholding"}};
    for (const auto& [field, name] : amounts) {
        FigureRule rule = amount;
        rule.name = QString::fromLatin1(name);
        m_figures->add(field, rule);
    }
    // Whatever the user types, left or not, is work the closing asks about; the focus
    // merely passing through a field changes nothing.
    form::onTyping(c, [this] {
        // Typing withdraws a leave to close given earlier; m_typed alone would not, since
        // mayDiscard() looks at okToClose first.
        okToClose = false;
        m_typed = true;
    });

    // The order Tab follows. It differs from the chain of fieldReturn(), which passes over the
    // radio buttons and check boxes and goes from the last field back to the first.
    const QList<QWidget*> order{Name,
                                Address,
                                City,
                                Phone,
                                Hire,
                                Rate,
                                otRate,
                                SSN,
                                Dependents,
                                Exemptions,
                                RadioButton1,
                                RadioButton2,
                                RadioButton3,
                                TwoJobs,
                                OtherIncome,
                                Deductions,
                                AddlWH,
                                Emergency,
                                Hotline,
                                m_family->button(0),
                                m_family->button(1),
                                FamilyStatus};
    // Each call only puts one widget behind another, so the pairs must be set from front to back
    // for the chain to hold together.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(CancelButton, &QPushButton::clicked, this, &EmpEntry::CancelButton_Pressed);
    connect(DeleteButton, &QPushButton::clicked, this, &EmpEntry::DeleteButton_Pressed);
    connect(EnterButton, &QPushButton::clicked, this, &EmpEntry::EnterButton_Pressed);
    connect(PrintButton, &QPushButton::clicked, this, &EmpEntry::PrintButton_Pressed);
    connect(FamilyStatus, &QCheckBox::toggled, this, &EmpEntry::FamilyStatus_ValueChanged);
    // Changing the choice reports two toggles, one button going off and the other coming on.
    // Acting on the second alone handles the change once.
    connect(m_family, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) FamilyBtn_SelectionChanged();
    });
}

// ------------------------------------------------------------------ the record

int EmpEntry::familyIndex() const {
    // Gives -1 when neither button is on, which is the "no choice" value used by setFamilyIndex()
    // and entry().
    return m_family->checkedId();
}

// Chooses a button by index, or none for a negative index. A value already set returns at once, so
// past that test a negative index means that some button is checked and checkedButton() is not
// null.
void EmpEntry::setFamilyIndex(int index) {
    if (index == familyIndex()) return;
    if (index < 0) {
        // An exclusive group keeps one button on; none is chosen only with it relaxed.
        m_family->setExclusive(false);
        m_family->checkedButton()->setChecked(false);
        m_family->setExclusive(true);
        // Called by hand because no button comes on here, and the idToggled connection reacts only
        // to one that does.
        FamilyBtn_SelectionChanged();
    } else {
        // The change is reported through the idToggled connection, so no direct call is needed
        // here.
        m_family->button(index)->setChecked(true);
    }
}

// Collects the record from the widgets without checking it; EnterButton_Pressed() has the figures
// accepted first and passes the result to employeeRefusal(). With no status button chosen,
// e.status keeps its initial value.
EmployeeEntry EmpEntry::entry() const {
    EmployeeEntry e;
    e.name = Name->text();
    e.address = Address->text();
    e.city = City->text();
    e.phone = Phone->text();
    e.ssn = SSN->text();
    e.exemptions = Exemptions->text();
    if (RadioButton1->isChecked()) e.status = QStringLiteral("S");
    if (RadioButton2->isChecked()) e.status = QStringLiteral("M");
    if (RadioButton3->isChecked()) e.status = QStringLiteral("H");
    e.hire = Hire->text();
    // Figures are read through m_figures in the form to be recorded, not as the characters
    // standing in the field.
    e.rate = m_figures->recorded(Rate);
    e.emergency = Emergency->text();
    e.hotline = Hotline->text();
    // The family choice is stored as text: index 0 as "18", 1 as "21", and no choice as an empty
    // string, which load() takes as an unticked Family box.
    e.family = familyIndex() == 0   ? QStringLiteral("18")
               : familyIndex() == 1 ? QStringLiteral("21")
                                    : QString();
    e.addlWH = m_figures->recorded(AddlWH);
    e.twoJobs = TwoJobs->isChecked();
    e.dependents = m_figures->recorded(Dependents);
    e.otherIncome = m_figures->recorded(OtherIncome);
    e.deductions = m_figures->recorded(Deductions);
    return e;
}

// Fills the form from a record, the reverse of entry(). It sets neither currName nor the Enter
// button's caption, on which replacing and deleting depend.
void EmpEntry::load(const EmployeeEntry& e) {
    Name->setText(e.name);
    Address->setText(e.address);
    City->setText(e.city);
    Phone->setText(e.phone);
    SSN->setText(e.ssn);
    Exemptions->setText(e.exemptions);
    // A status none of the buttons stands for chooses none.
    RadioButton1->setAutoExclusive(false);
    RadioButton2->setAutoExclusive(false);
    RadioButton3->setAutoExclusive(false);
    // Qt ignores unchecking the checked button while it is exclusive. With exclusivity off, each
    // button simply follows its own comparison, and a status such as an empty one leaves all three
    // off.
    RadioButton1->setChecked(e.status == u"S");
    RadioButton2->setChecked(e.status == u"M");
    RadioButton3->setChecked(e.status == u"H");
    RadioButton1->setAutoExclusive(true);
    RadioButton2->setAutoExclusive(true);
    RadioButton3->setAutoExclusive(true);
    Hire->setText(e.hire);
    Rate->setText(e.rate);
    Emergency->setText(e.emergency);
    Hotline->setText(e.hotline);
    const bool family = !e.family.isEmpty();
    // Must come before the index is set. Ticking the box runs FamilyStatus_ValueChanged(), which
    // chooses "18-21"; for a record with "18" the next line then corrects that to index 0. The
    // other way round, the handler would overwrite the record's choice.
    FamilyStatus->setChecked(family);
    setFamilyIndex(e.family == u"18" ? 0 : e.family == u"21" ? 1 : -1);
    FamilyBtn->setEnabled(family);
    AddlWH->setText(e.addlWH);
    TwoJobs->setChecked(e.twoJobs);
    Dependents->setText(e.dependents);
    OtherIncome->setText(e.otherIncome);
    Deductions->setText(e.deductions);
}

// ------------------------------------------------------------------ keys and focus

void EmpEntry::fieldReturn(QLineEdit* f) {
    // Return goes on to the next field as Tab does; leaving a figure's field shows it as
    // kept, and Enter refuses what is no number.
    QLineEdit* next = nullptr;
    if (f == Name)
        next = Address;
    else if (f == Address)
        next = City;
    else if (f == City)
        next = Phone;
    else if (f == Phone)
        next = Hire;
    else if (f == Hire)
        next = Rate;
    else if (f == Rate)
        next = otRate;
    else if (f == otRate)
        next = SSN;
    else if (f == SSN)
        next = Dependents;
    else if (f == Dependents) {
        // A certificate carries allowances or a dependents amount, not both.
        if (Dependents->text().isEmpty()) {
            // Left empty, Dependents leads to Exemptions; filled, it clears Exemptions and skips
            // it. Typing 2000 and pressing Return thus empties Exemptions and goes on to
            // OtherIncome.
            next = Exemptions;
        } else {
            Exemptions->clear();
            next = OtherIncome;
        }
    } else if (f == Exemptions) {
        // The reverse case: exemptions typed here remove a dependents amount, while an empty field
        // leaves it alone.
        if (!Exemptions->text().isEmpty()) Dependents->clear();
        next = OtherIncome;
    } else if (f == OtherIncome) {
        next = Deductions;
    } else if (f == Deductions) {
        next = AddlWH;
    } else if (f == AddlWH) {
        next = Emergency;
    } else if (f == Emergency)
        next = Hotline;
    else if (f == Hotline)
        next = Name;
    // The field is left here, whether or not the window system reports the focus moving
    // (a window not active is told nothing).
    if (m_figures->holds(f)) m_figures->leave(f);
    if (next) next->setFocus(Qt::TabFocusReason);
}

// Sees the events of the content widget and of the fields before they do. Anything it does not
// handle goes on to KWindow.
bool EmpEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        // The two measures belong to the unscaled form and grow with it: at a scale of 1.5, 122
        // becomes 183 and 25 becomes 38. Returning false lets the widget's own painting follow.
        paintPayrollBands(content(), qRound(122 * m_formScale), qRound(25 * m_formScale));
        return false;
    }
    auto* f = qobject_cast<QLineEdit*>(watched);
    if (!f || !m_fields.contains(f)) return KWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            fieldReturn(f);
            // Consumes the key, so that neither the field nor the window acts on the same Return
            // again.
            return true;
        }
    }
    return KWindow::eventFilter(watched, event);
}

// Ticking the box enables the choice and starts it at "18-21"; unticking clears the choice before
// disabling it, so no age stays recorded for an unticked box.
void EmpEntry::FamilyStatus_ValueChanged() {
    if (FamilyStatus->isChecked()) {
        FamilyBtn->setEnabled(true);
        setFamilyIndex(1);
    } else {
        setFamilyIndex(-1);
        FamilyBtn->setEnabled(false);
    }
    okToClose = false;
}

void EmpEntry::FamilyBtn_SelectionChanged() {
    okToClose = false;
}

// ------------------------------------------------------------------ buttons

void EmpEntry::CancelButton_Pressed() {
    // Without this, mayDiscard() would ask about typed text although Cancel already says to drop
    // it.
    okToClose = true;
    close();
}

// Refuses an employee who has paychecks in the payroll journal, then removes the row found by
// currName. A name typed over in the field does not change which record goes.
void EmpEntry::DeleteButton_Pressed() {
    LedgerWindow* main = LedgerWindow::instance();
    Book& book = main->book();
    // The record the window was opened on, whatever the name field says now.
    if (hasPaychecks(*book.PayJnl, currName)) {
        showNotice(QStringLiteral("This employee cannot be deleted."),
                   QStringLiteral("This employee has eanings on this payroll."));
        // okToClose is not set on this path, so text typed before the refusal is still asked
        // about.
        close();
        return;
    }
    const int row = findEmployee(*book.employees, currName);
    if (row < 0) {
        showNotice(QStringLiteral("\"") + currName + QStringLiteral("\" is not in the employee records."),
                   QStringLiteral("Nothing was deleted."));
        return;
    }
    book.employees->removeRowAt(row);
    main->setChanged(true);
    // Only a pay entry window that already exists is brought up to date. Its list is refilled
    // after the row is removed, so the name is gone from it.
    if (PayEntry* pay = PayEntry::existing()) {
        pay->EmployeeList_Opening();
        // A paycheck of the employee just removed can no longer be posted.
        if (textEq(pay->Employee->text(), currName)) pay->clearForm();
    }
    okToClose = true;
    close();
}

// Stores the form as a new record or over the one it was opened on. Both refusals return before
// the book is touched, leaving the window open with its text.
void EmpEntry::EnterButton_Pressed() {
    // A figure that is no number is refused first, in its field.
    if (!m_figures->accepted()) return;
    // Has to come before entry() reads the fields, so that the one still being edited is finished
    // first.
    FigureFields::leaveFocused(this);
    LedgerWindow* main = LedgerWindow::instance();
    Book& book = main->book();
    const bool replacing = textEq(EnterButton->text(), u"Replace");
    // A row of -1 stands for "no existing record": the caption is not "Replace", or currName is no
    // longer in the list. It is passed on to employeeRefusal() and decides below between
    // overwriting and appending.
    int row = replacing ? findEmployee(*book.employees, currName) : -1;
    const EmployeeEntry e = entry();
    if (const auto refusal = employeeRefusal(e, *book.employees, row)) {
        showNotice(refusal->statement, refusal->explanation);
        return;
    }
    const QStringList cells = e.cells();
    if (row >= 0) {
        for (int c = 0; c < cells.size(); ++c)
            book.employees->setCell(row, c, cells.at(c));
    } else {
        // A record gone since it was loaded is stored anew rather than lost.
        book.employees->appendRow(ListRow{cells, false});
        // The new row's index is needed further down, where the stored cells are loaded into the
        // pay entry window.
        row = book.employees->rowCount() - 1;
    }
    // An empty currName means a new record, which has no old name to carry over. Opened on "Ann
    // Lee" and stored as "Ann Day", renameEmployee() gets both names after the employee's own row
    // is written.
    const bool renamed = !currName.isEmpty() && !textEq(e.name, currName);
    if (renamed) renameEmployee(book, currName, e.name);
    main->setChanged(true);
    PayEntry* pay = PayEntry::instance();
    // A paycheck of the employee open for replacement is found by the name its rows now carry.
    if (renamed && textEq(pay->CurrEmployee, currName)) pay->CurrEmployee = e.name;
    // The list is refilled first, so it holds the new or changed name when the employee is loaded.
    // The cells are read back from the book rather than from the form.
    pay->EmployeeList_Opening();
    pay->loadEmployee(employeePay(book.employees->row(row).cells, Personnel::instance()->PayPrefs));
    okToClose = true;
    close();
}

void EmpEntry::PrintButton_Pressed() {
    printEmployee();
}

// Gathers what the printed page needs from the widgets as they stand, so unsaved text is printed
// too. Captions are read from the labels, which keeps the page's wording equal to the form's.
EmployeeSheet EmpEntry::sheet() const {
    EmployeeSheet s;
    // Without a main window there is no company data, and s.company keeps its initial value.
    if (LedgerWindow* main = LedgerWindow::existing()) s.company = field(main->entityData, 1);
    s.nameCaption = StaticText1->text();
    s.name = Name->text();
    s.addressCaption = StaticText2->text();
    s.address = Address->text();
    s.cityCaption = StaticText3->text();
    s.city = City->text();
    s.phoneCaption = StaticText4->text();
    s.phone = Phone->text();
    s.hireCaption = StaticText7->text();
    s.hire = Hire->text();
    s.rateCaption = StaticText8->text();
    s.rate = m_figures->shown(Rate);
    s.otCaption = StaticText9->text();
    s.otRate = otRate->text();
    s.emergencyCaption = StaticText10->text();
    s.emergency = Emergency->text();
    s.hotlineCaption = StaticText11->text();
    s.hotline = Hotline->text();
    s.ssnCaption = StaticText5->text();
    s.ssn = SSN->text();
    s.exemptionsCaption = StaticText6->text();
    s.exemptions = Exemptions->text();
    s.status = RadioButton1->isChecked()   ? QStringLiteral("S")
               : RadioButton3->isChecked() ? QStringLiteral("H")
                                           : QStringLiteral("M");
    // These widths are the widgets' current ones, after scaling, not the figures written in
    // buildForm().
    s.nameCaptionWidth = StaticText1->width();
    s.addressCaptionWidth = StaticText2->width();
    s.cityCaptionWidth = StaticText3->width();
    s.phoneCaptionWidth = StaticText4->width();
    s.emergencyCaptionWidth = StaticText10->width();
    s.hireWidth = Hire->width();
    s.rateWidth = Rate->width();
    s.otRateWidth = otRate->width();
    return s;
}

// Returns true once printForm() yields a value; a blank name or a refused figure returns false
// before any printing starts. A name of spaces alone counts as blank.
bool EmpEntry::printEmployee() {
    // A record without a name is no employee's page.
    if (Name->text().trimmed().isEmpty()) {
        showNotice(QStringLiteral("There is no employee information to print."),
                   QStringLiteral("Enter the employee's name and record, then print again."));
        return false;
    }
    // What Enter would refuse is not printed either.
    if (!m_figures->accepted()) return false;
    FigureFields::leaveFocused(this);
    // Printed once the printer took the page, however the printer finishes it.
    return printForm(this, QStringLiteral("employee information page"),
                     [this](PrinterPage& page, const PageFrame& frame) {
                         // sheet() is called when the page is drawn, after leaveFocused() has
                         // finished the field being edited.
                         drawEmployeeSheet(page, page.lineHeight(), frame, sheet());
                     })
        .has_value();
}

// ------------------------------------------------------------------ closing and menus

bool EmpEntry::mayDiscard() {
    // The order keeps the question for last: askDiscardEntry() runs only when no handler has
    // allowed the closing and something was typed.
    return okToClose || !m_typed || askDiscardEntry(this);
}

// Returns true to keep the window open. The answer is the same whether the window or the whole
// application is closing; stopClosing tells the application that the user chose to stay.
bool EmpEntry::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    if (mayDiscard()) return false;
    App::instance()->stopClosing = true;
    return true;
}

// Puts this window's own actions behind the File menu items. Print goes through printEmployee(),
// so the menu and the Print button apply the same checks.
void EmpEntry::addMenuHandlers() {
    addMenuHandler(QStringLiteral("FileSave"), [] { return entry::saveBook(false); });
    addMenuHandler(QStringLiteral("FileSaveAs"), [] { return entry::saveBook(true); });
    addMenuHandler(QStringLiteral("FilePrint"), [this] {
        printEmployee();
        return true;
    });
    addMenuHandler(QStringLiteral("FilePageSetup"), [] {
        App::instance()->PgSetup();
        return true;
    });
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        // Unlike Cancel, the menu's Close leaves okToClose alone, so typed text brings up the
        // question.
        close();
        return true;
    });
    // The payroll reports are the pay entry window's.
    PayEntry::addPayrollReportHandlers(*this);
}

// Enables the menu items this window handles; an item the bar does not have is passed over. Save
// depends on whether the book has changed, not on text typed in this form, which reaches the book
// only through Enter.
void EmpEntry::menuBarSelected(MainMenuBar& bar) {
    auto enable = [&](const char* name, bool on = true) {
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    for (const char* name : {"FileClose", "FileSaveAs", "FilePageSetup", "FilePrint"})
        enable(name);
    enable("FileSave", entry::bookChanged());
    PayEntry::enablePayrollReports(bar);
}
