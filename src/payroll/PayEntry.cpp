#include "payroll/PayEntry.h"

#include "app/App.h"
#include "book/DateText.h"
#include "book/Text.h"
#include "book/Withholding.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/Personnel.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

PayEntry::PayEntry() {
    setObjectName(QStringLiteral("PayEntry"));
    form::frame(this, 420, 326, QStringLiteral("Payroll Entry"));
    QWidget* c = content();
    auto caption = [c](const char* name, int top, const QString& text) {
        QLabel* l = form::label(c, name, QRect(20, top, 120, 22), text, false);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    caption("StaticText1", 20, QStringLiteral("Date:"));
    PayDate = form::field(c, "PayDate", QRect(150, 20, 100, 22));
    caption("StaticText2", 48, QStringLiteral("Check #:"));
    Ref = form::field(c, "Ref", QRect(150, 48, 100, 22));
    caption("StaticText3", 84, QStringLiteral("Employee:"));
    Employee = form::label(c, "Employee", QRect(150, 84, 250, 22), {}, false);
    caption("StaticText4", 106, QStringLiteral("SSN:"));
    SSN = form::label(c, "SSN", QRect(150, 106, 250, 22), {}, false);
    caption("StaticText5", 128, QStringLiteral("Hourly Rate:"));
    hrRate = form::label(c, "hrRate", QRect(150, 128, 100, 22), {}, false);
    caption("StaticText6", 150, QStringLiteral("Overtime Rate:"));
    otRate = form::label(c, "otRate", QRect(150, 150, 100, 22), {}, false);
    caption("StaticText7", 172, QStringLiteral("Commission:"));
    cmRate = form::label(c, "cmRate", QRect(150, 172, 100, 22), {}, false);
    // The withholding rows read as the deductions page will: title, then amount.
    auto title = [c](const char* name, int top, const QString& text) {
        form::label(c, name, QRect(20, top, 200, 22), text, false);
    };
    title("GrossPayLbl", 206, QStringLiteral("Taxable Pay:"));
    GrossPay = form::label(c, "GrossPay", QRect(230, 206, 100, 22), {}, false);
    GrossPay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    title("FedLbl", 234, QStringLiteral("Federal Withholding"));
    Federal = form::field(c, "Federal", QRect(230, 234, 100, 22));
    title("FICALbl", 262, QStringLiteral("FICA and Medicare Taxes"));
    FICA = form::field(c, "FICA", QRect(230, 262, 100, 22));
    for (QLineEdit* f : {Federal, FICA})
        f->setAlignment(Qt::AlignRight);
    EnterButton = form::bevel(c, "EnterButton", QRect(340, 296, 60, 18), QStringLiteral("Enter"));
    EnterButton->setEnabled(false);
    for (QLineEdit* f : {PayDate, Ref})
        connect(f, &QLineEdit::textEdited, this, [this] { Changed = true; });
}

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
    for (QLineEdit* f : {PayDate, Ref, Federal, FICA})
        f->clear();
    for (QLabel* l : {Employee, SSN, hrRate, otRate, cmRate, GrossPay})
        l->clear();
    EnterButton->setText(QStringLiteral("Enter"));
    EnterButton->setEnabled(false);
    Posted = false;
    empExemptions.clear();
    empStatus.clear();
    familyStatus.clear();
    additionalWH = Money();
    TwoJobs.clear();
    dependents = Money();
    otherIncome = Money();
    optDeductions = Money();
}

void PayEntry::fillEmployee(const ListBox* employees, int row, const QString& payPrefs) {
    auto cell = [&](int c) { return employees->cell(row, c); };
    Employee->setText(cell(0));
    SSN->setText(cell(4));
    empExemptions = cell(5);
    empStatus = cell(6);
    familyStatus = cell(11);
    additionalWH = readAmount(cell(12));
    TwoJobs = cell(13);
    dependents = readAmount(cell(14));
    otherIncome = readAmount(cell(15));
    optDeductions = readAmount(cell(16));
    const Money rate = readAmount(cell(8));
    hrRate->setText(formatMask(rate, u"#0.00"));
    otRate->setText(formatMask(rate.times(readNumber(field(payPrefs, 1))), u"#0.00"));
    cmRate->setText(formatMask(readNumber(field(payPrefs, 2)), u"#0.0##"));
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

// ------------------------------------------------------------------ re-editing

void LedgerWindow::editPayrollEntry() {
    const int row = PayJnl->listIndex();
    if (row < 0) return;
    if (pendingWindows().reopenPaycheck) pendingWindows().reopenPaycheck(row);
}
