// The pay entry window's posting: a paycheck entered, reopened, replaced and deleted,
// and the month's payroll composed as a general entry.

#include "app/App.h"
#include "book/BankSide.h"
#include "book/Bill.h"
#include "book/DateText.h"
#include "book/Employee.h"
#include "book/PayPosting.h"
#include "book/Paycheck.h"
#include "book/PaycheckAdvice.h"
#include "book/PayrollAccounts.h"
#include "book/PayrollPrefs.h"
#include "book/PrintQueue.h"
#include "book/Text.h"
#include "book/YearEnd.h"
#include "entry/EntryValues.h"
#include "entry/GenEntry.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "payroll/MonthQuery.h"
#include "payroll/PayAccts.h"
#include "payroll/PayEntry.h"
#include "payroll/PayrollForms.h"
#include "ui/FigureField.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <cmath>

namespace {
const QString NotComplete = QStringLiteral("This entry is not complete.");

Book& theBook() {
    return LedgerWindow::instance()->book();
}

// The chart's title of the account; empty when the chart lacks it.
QString chartTitle(const Book& book, const QString& account) {
    const int r = book.findAccount(account);
    return r >= 0 ? book.chart->cell(r, 1) : QString();
}

// The payroll accounts as the book keeps them when a paycheck is written: the settings
// may have changed since the window showed them.
QString storedAccount(const Book& book, PayrollAccounts::Account k) {
    return PayrollAccounts::read(book.PayExpAccts, book.PayAccruals).accounts[std::size_t(k)];
}

// The notice of a change this book leaves to the prior year's: `what` belongs to the year
// that the close which made this book ended on `closed`; `where` says what to do there.
void sayItIsTheClosedYears(const QString& what, const QDate& closed, const QString& where) {
    showNotice(QStringLiteral("%1 belongs to the year closed on %2.").arg(what, shortDate(closed)),
               QStringLiteral("This book keeps the year's paychecks up to that day only so that its "
                              "withholding and payroll reports count the whole calendar year. %1")
                   .arg(where));
}

// A paycheck dated on or before the close that made this book (a close inside the
// calendar year) is here only so that the year's payroll counts it; its bank row and its
// expense are the prior year's.
bool ofTheClosedYear(const Book& book, const QString& paid) {
    const QDate closed = payrollClosedThrough(book.PayPrefs);
    const QDate day = parseDate(paid);
    return closed.isValid() && day.isValid() && day <= closed;
}
const QString ChangeItThere = QStringLiteral("Replace or delete it in the prior-year book.");
void sayThisPaycheckIsTheClosedYears(const Book& book) {
    sayItIsTheClosedYears(QStringLiteral("This paycheck"), payrollClosedThrough(book.PayPrefs),
                          ChangeItThere);
}
// Such a paycheck is said so, with where to change it, and true; false for a paycheck
// of this book's own.
bool refusedAsTheClosedYears(const Book& book, const QString& paid) {
    if (!ofTheClosedYear(book, paid)) return false;
    sayThisPaycheckIsTheClosedYears(book);
    return true;
}

// A paycheck entered, or a replacement, dated on or before that close would post the
// closed year's payroll into this book, and would then be one it cannot change. It is
// said so, and true.
bool refusedAsDatedInTheClosedYear(const Book& book, const QString& payDate) {
    const QDate closed = payrollClosedThrough(book.PayPrefs);
    const QDate day = parseDate(payDate);
    if (!closed.isValid() || !day.isValid() || day > closed) return false;
    sayItIsTheClosedYears(
        QStringLiteral("A paycheck dated %1").arg(shortDate(day)), closed,
        QStringLiteral("Date it after %1, or enter it in the prior-year book.").arg(shortDate(closed)));
    return true;
}

// What a bank row pays out: its check less its deposit.
Money paidOut(const Journal& cash, int row) {
    const TypedRow& t = cash.typedRow(row);
    return t.amount(Journal::Debit) - t.amount(Journal::Credit);
}
// Grows `window` downwards until `list` shows every one of its rows whole, as far as the
// screen's available area allows; past that the list scrolls. A window tall enough stays.
void showEveryRow(QWidget* window, QTableView* list) {
    window->ensurePolished();
    if (QLayout* layout = window->layout()) layout->activate();
    if (QWidget* c = list->parentWidget(); c && c->layout()) c->layout()->activate();
    const int missing = list->verticalHeader()->length() - list->viewport()->height();
    if (missing <= 0) return;
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const int chrome = frame.height() - window->height();
    const int height = std::min(window->height() + missing + 1, area.height() - chrome);
    if (height <= window->height()) return;
    window->resize(window->width(), height);
    // Kept inside the screen: a window whose bottom would pass its edge moves up.
    const int bottom = window->frameGeometry().bottom();
    if (bottom > area.bottom())
        window->move(window->x(), std::max(area.top(), window->y() - (bottom - area.bottom())));
}
} // namespace

void installPayPosting() {
    PendingWindows& open = pendingWindows();
    open.reopenPaycheck = [](int row) { PayEntry::instance()->reopenPaycheck(row); };
    open.monthEntry = [] { PayEntry::instance()->monthEntry(); };
}

// ------------------------------------------------------------------ entering

void PayEntry::EnterButton_Pressed() {
    if (m_locked) return sayThisPaycheckIsTheClosedYears(theBook());
    // The federal amount was refused: the paycheck waits for tables that can be used.
    if (m_federalRefused) return;
    if (!figuresAccepted()) return;
    if (textEq(EnterButton->text(), u"Enter"))
        postPaycheck();
    else if (textEq(EnterButton->text(), u"Replace"))
        replacePaycheck();
}

void PayEntry::postPaycheck() {
    LedgerWindow* main = LedgerWindow::instance();
    Book& book = main->book();
    if (const QString problem = paycheckProblem(paycheck(), *book.PayJnl, *book.Cash); !problem.isEmpty()) {
        showNotice(NotComplete, problem);
        return;
    }
    if (refusedAsDatedInTheClosedYear(book, PayDate->text())) return;
    // The field being typed in is left first, shown as it is kept.
    FigureFields::leaveFocused(this);
    PayEnd->setFocus();
    netCalc();
    payrollAcctLabels();
    const Paycheck p = paycheck();
    if (!maySecondPaycheck(p, -1)) return;
    if (!wagesPayableSettled()) return;
    const QString netAcct = storedAccount(book, PayrollAccounts::NetAcct);
    const JournalLine bankLine = paycheckBankLine(p, netAcct, chartTitle(book, netAcct));
    if (book.post(book.Cash, {bankLine}, Book::Balance::BankItem) != Book::PostResult::Posted) {
        showNotice(NotComplete, QStringLiteral("The paycheck could not be written to the bank journal."));
        return;
    }
    book.PayJnl->appendRow(
        ListRow{payrollRowCells(p, storedAccount(book, PayrollAccounts::PayAcct), familyStatus), false});
    const int last = book.PayJnl->rowCount() - 1;
    main->PayJnl->scrollTo(main->PayJnl->model()->index(last, 0), QAbstractItemView::PositionAtTop);
    book.setChanged(true);

    // The next paycheck takes the number past the largest check in use.
    Paycheck kept;
    kept.PayDate = p.PayDate;
    kept.PayEnd = p.PayEnd;
    kept.Ref = nextCheckNumber(*book.Cash);
    reset(kept);
}

bool PayEntry::wagesPayableSettled() {
    const Book& book = theBook();
    if (!refusedBankWagesPayable(storedAccount(book, PayrollAccounts::NetAcct))) return true;
    PayAccts::instance()->ShowModal();
    return !isBankAccount(storedAccount(book, PayrollAccounts::NetAcct).trimmed());
}

bool PayEntry::maySecondPaycheck(const Paycheck& p, int ownRow) {
    const ListModel& payJnl = *theBook().PayJnl;
    const int other = findPaycheckOfDay(payJnl, p.Employee, parseDate(p.PayDate), ownRow);
    if (other < 0) return true;
    const QString net = payJnl.cell(other, PayCell::Net);
    return confirmWithCancelFirst(
        this, QStringLiteral("Post"),
        QStringLiteral("%1 already has a paycheck dated %2.")
            .arg(payJnl.cell(other, PayCell::Employee), payJnl.cell(other, PayCell::TransDate)),
        QStringLiteral("Check %1%2 is in the payroll journal. Do you wish to post this one as well?")
            .arg(payJnl.cell(other, PayCell::Ref),
                 net.isEmpty() ? QString() : QStringLiteral(" for a net pay of %1").arg(net)));
}

// ------------------------------------------------------------------ reopening

void PayEntry::reopenPaycheck(int row) {
    const ListModel& payJnl = *theBook().PayJnl;
    if (row < 0 || row >= payJnl.rowCount()) return;
    if (!mayDiscard()) {
        showInFront(this);
        return;
    }
    const QStringList cells = payJnl.row(row).cells;
    if (!ofTheClosedYear(theBook(), cells.value(PayCell::TransDate))) {
        showPostedRow(cells, true);
        return;
    }
    // Shown for its figures, and what it cannot be here said at once rather than at a
    // press of Replace or Delete.
    showPostedRow(cells, false);
    const QDate closed = payrollClosedThrough(theBook().PayPrefs);
    setLocked(QStringLiteral("This paycheck belongs to the year closed on %1. %2")
                  .arg(shortDate(closed), ChangeItThere));
    sayThisPaycheckIsTheClosedYears(theBook());
}

void PayEntry::setLocked(const QString& why) {
    m_locked = !why.isEmpty();
    for (QLineEdit* f : findChildren<QLineEdit*>())
        f->setReadOnly(m_locked);
    for (QPushButton* b : {CalBtn, BevelButton1, EmployeeList})
        b->setEnabled(!m_locked);
    for (QPushButton* b : {EnterButton, ReplaceButton, DeleteButton}) {
        if (m_locked) b->setEnabled(false);
        b->setToolTip(why);
    }
}

void PayEntry::showPostedRow(const QStringList& cells, bool forReplace) {
    Book& book = theBook();
    reset(Paycheck{});
    payrollAcctLabels();
    // The employee's record as it stands now gives the withholding data and the rates
    // that hours without posted earnings would earn at.
    const QString name = cells.value(PayCell::Employee);
    if (const int r = findEmployee(*book.employees, name); r >= 0)
        loadEmployee(employeePay(book.employees->row(r).cells, book.PayPrefs));
    Paycheck p = postedPaycheck(cells);
    p.SSN = SSN->text();
    if (p.hrRate.isEmpty()) p.hrRate = hrRate->text();
    if (p.otRate.isEmpty()) p.otRate = otRate->text();
    if (p.cmRate.isEmpty()) p.cmRate = cmRate->text();
    showPaycheck(p);
    // The mark the paycheck was posted with, whatever the record says now.
    familyStatus = cells.value(PayCell::FamExempt);
    m_postedRow = cells;
    Posted = true;
    PrintButton->setEnabled(true);
    if (forReplace) {
        CurrRef = cells.value(PayCell::Ref);
        CurrEmployee = name;
        const int bankRow = findPaycheckBankRow(*book.Cash, *book.PayJnl, postedKey());
        isCleared = bankRow >= 0 && book.Cash->checked(bankRow);
        DeleteButton->setEnabled(bankRow >= 0 && !isCleared);
        EnterButton->setText(QStringLiteral("Replace"));
    } else {
        // Shown for review: no replacement of another paycheck stays pending, and Enter
        // refuses it as already in the payroll journal.
        CurrRef.clear();
        CurrEmployee.clear();
        EnterButton->setEnabled(true);
    }
    showInFront(this);
}

PaycheckKey PayEntry::postedKey() const {
    // The reference and the employee the window keeps (a rename changes the employee),
    // the date and the net pay as the paycheck was posted.
    PaycheckKey key = paycheckKey(m_postedRow);
    key.ref = CurrRef;
    key.employee = CurrEmployee;
    return key;
}

bool PayEntry::showsPostedFigures(bool earningsOnly) const {
    if (!Posted || m_postedRow.isEmpty()) return false;
    const Paycheck posted = postedPaycheck(m_postedRow);
    const Paycheck now = paycheck();
    QList<QString Paycheck::*> fields{&Paycheck::Regular,  &Paycheck::Overtime,  &Paycheck::Sales,
                                      &Paycheck::Bonus,    &Paycheck::OtherPay1, &Paycheck::OtherPay2,
                                      &Paycheck::ExemptPay};
    if (!earningsOnly)
        fields << &Paycheck::Federal << &Paycheck::FICA << &Paycheck::State << &Paycheck::Benefits
               << &Paycheck::Advances << &Paycheck::EIC;
    for (QString Paycheck::*f : fields)
        if (readFormattedAmount(now.*f) != readFormattedAmount(posted.*f)) return false;
    return true;
}

// ------------------------------------------------------------------ replacing

void PayEntry::replacePaycheck() {
    FigureFields::leaveFocused(this);
    PayEnd->setFocus();
    Book& book = theBook();
    if (refusedAsTheClosedYears(book, m_postedRow.value(PayCell::TransDate))) return;
    const int payRow = findPayrollRow(*book.PayJnl, CurrRef, CurrEmployee);
    if (payRow < 0) {
        showNotice(QStringLiteral("The paycheck is no longer in the payroll journal."),
                   QStringLiteral("Nothing was changed."));
        return;
    }
    const int bankRow = findPaycheckBankRow(*book.Cash, *book.PayJnl, postedKey());
    payrollAcctLabels();
    const Paycheck p = paycheck();
    if (const QString problem = paycheckProblem(p, *book.PayJnl, *book.Cash, payRow, bankRow);
        !problem.isEmpty()) {
        showNotice(NotComplete, problem);
        return;
    }
    if (refusedAsDatedInTheClosedYear(book, p.PayDate)) return;
    // A paycheck moved onto the day of another of the employee's is asked about as a new
    // one is; one left on its day was asked about when it was posted.
    const PaycheckKey was = paycheckKey(m_postedRow);
    if ((parseDate(p.PayDate) != was.payDate || !textEq(p.Employee, was.employee)) &&
        !maySecondPaycheck(p, payRow))
        return;
    if (!wagesPayableSettled()) return;
    JournalLine line;
    if (bankRow >= 0) {
        const QString netAcct = storedAccount(book, PayrollAccounts::NetAcct);
        const JournalLine fresh = paycheckBankLine(p, netAcct, chartTitle(book, netAcct));
        // The bank has paid a cleared check: its amount is history.
        if (book.Cash->checked(bankRow) && fresh.debit != paidOut(*book.Cash, bankRow)) {
            showNotice(QStringLiteral("This paycheck has cleared the bank."),
                       QStringLiteral("Its net pay of %1 cannot change; correct the other figures so that "
                                      "the net pay stays the same.")
                           .arg(formatMask(paidOut(*book.Cash, bankRow), Mask::Payroll)));
            return;
        }
        // The memo and the address of the row stay as they were.
        line = book.Cash->line(bankRow);
        line.date = fresh.date;
        line.description = fresh.description;
        line.ref = fresh.ref;
        line.account = fresh.account;
        line.debit = fresh.debit;
        line.credit = Money();
        line.jnl = fresh.jnl;
        line.title = fresh.title;
        line.moment = QDateTime();
    }

    // The family mark stays as the paycheck was posted.
    const QStringList cells = payrollRowCells(p, storedAccount(book, PayrollAccounts::PayAcct),
                                              book.PayJnl->cell(payRow, PayCell::FamExempt));
    for (int c = 0; c < PayCell::FamExempt; ++c)
        if (book.PayJnl->cell(payRow, c) != cells.at(c)) book.PayJnl->setCell(payRow, c, cells.at(c));
    if (bankRow >= 0) book.replaceLine(book.Cash, bankRow, line);
    book.setChanged(true);
    // What was typed is written: the window closes from an empty form, so neither its
    // closing nor a later Escape asks about the paycheck.
    clear();
    close();
}

// ------------------------------------------------------------------ deleting

void PayEntry::DeleteButton_Pressed() {
    LedgerWindow* main = LedgerWindow::instance();
    Book& book = main->book();
    // Asked before the question and again after it: the journals may have changed while it
    // was up.
    auto gone = [] {
        showNotice(QStringLiteral("The paycheck is no longer in the payroll journal."),
                   QStringLiteral("Nothing was deleted."));
    };
    // A cleared check cannot go.
    auto reconciled = [this] {
        DeleteButton->setEnabled(false);
        showNotice(QStringLiteral("A cleared paycheck has been reconciled with the bank."),
                   QStringLiteral("Nothing was deleted."));
    };
    if (m_locked) return sayThisPaycheckIsTheClosedYears(book);
    if (!Posted || m_postedRow.isEmpty() || !textEq(EnterButton->text(), u"Replace")) {
        showNotice(QStringLiteral("There is no posted paycheck to delete."),
                   QStringLiteral("Open the paycheck from the payroll journal to delete it."));
        return;
    }
    if (refusedAsTheClosedYears(book, m_postedRow.value(PayCell::TransDate))) return;
    const int payRow = findPayrollRow(*book.PayJnl, CurrRef, CurrEmployee);
    if (payRow < 0) return gone();
    int bankRow = findPaycheckBankRow(*book.Cash, *book.PayJnl, postedKey());
    // Nothing need be asked about a cleared check.
    if (bankRow >= 0 && book.Cash->checked(bankRow)) return reconciled();
    // Both journals lose the paycheck at once: the user says so first.
    const QString net = book.PayJnl->cell(payRow, PayCell::Net);
    if (!confirmWithCancelFirst(
            this, QStringLiteral("Delete"), QStringLiteral("Delete this paycheck?"),
            QStringLiteral("Check %1 to %2 of %3%4 and its bank row will be permanently lost.")
                .arg(CurrRef, CurrEmployee, book.PayJnl->cell(payRow, PayCell::TransDate),
                     net.isEmpty() ? QString() : QStringLiteral(" (net pay %1)").arg(net))))
        return;
    const int payRowNow = findPayrollRow(*book.PayJnl, CurrRef, CurrEmployee);
    if (payRowNow < 0) return gone();
    bankRow = findPaycheckBankRow(*book.Cash, *book.PayJnl, postedKey());
    if (bankRow >= 0 && book.removeLine(book.Cash, bankRow) != Book::PostResult::Posted) return reconciled();
    book.PayJnl->removeRowAt(payRowNow);
    // The paycheck cannot be printed once it is gone.
    for (qsizetype i = book.paycheckList.size() - 1; i >= 1; --i) {
        const PrintQueueItem item = PrintQueueItem::parse(book.paycheckList.at(i));
        if (textEq(item.ref, CurrRef) && textEq(item.payee, CurrEmployee)) {
            book.paycheckList.removeAt(i);
            if (pendingWindows().printQueueChanged) pendingWindows().printQueueChanged();
            break;
        }
    }
    main->checksToPrintIndication();
    book.setChanged(true);
    clear();
    close();
}

// ------------------------------------------------------------------ the month's entry

void PayEntry::monthEntry() {
    LedgerWindow* main = LedgerWindow::instance();
    Book& book = main->book();
    if (book.PayJnl->rowCount() == 0) {
        showNotice(QStringLiteral("No payroll has been added to this file."));
        return;
    }
    // The month's net pay is credited to the wages payable: never to the bank itself.
    if (!wagesPayableSettled()) return;
    // The dialog offers January of the working year, as it always has, unless that month
    // is before this book's own year: right after a close on December 31 the working year
    // is still the closed one, whose paychecks are in the prior-year book. It then offers
    // the first month of the book's year, the month after its opening entry (or after the
    // close the payroll keeps).
    const QDate closed = payrollClosedThrough(book.PayPrefs);
    const int workingYear = main->selectedYear > 0 ? main->selectedYear : QDate::currentDate().year();
    QDate offered(workingYear, 1, 1);
    if (const QDate begins = bookYearBegins(book, closed); begins.isValid() && offered < begins)
        offered = QDate(begins.year(), begins.month(), 1);
    if (MonthQuery* earlier = MonthQuery::existing()) earlier->close();
    QPointer<MonthQuery> query = MonthQuery::instance();
    query->ReportYear->setText(QString::number(offered.year()));
    query->PopupMenu1->setCurrentIndex(offered.month() - 1);
    query->ShowModal();
    if (!query) return;
    const QString answer = query->ButtonPressed;
    const QString monthText = query->ReportMonth;
    // The entry is for the year shown, whether offered or stepped to by the arrows.
    const int year = int(std::trunc(readNumber(query->ReportYear->text())));
    query->close();
    const int month = int(monthWords().indexOf(monthText)) + 1;
    if (answer != u"OK" || month < 1 || year < 1) return;
    main->selectedYear = year;
    // A month up to the close that made this book was the prior year's: its paychecks are
    // here only for the year's payroll to count them, and its expense is in that book.
    if (const QDate monthEnd = QDate(year, month, 1).addMonths(1).addDays(-1);
        closed.isValid() && monthEnd <= closed) {
        sayItIsTheClosedYears(
            QStringLiteral("The payroll of %1 %2").arg(monthNames().at(month - 1)).arg(year), closed,
            QStringLiteral("Post the month's payroll entry in the prior-year book."));
        return;
    }

    // In the month of the close, the paychecks up to it were the prior year's expense.
    const PayrollMonthEntry entry = monthlyPayrollEntry(book.PayJnl->rows(), book.PayPrefs, book.PayExpAccts,
                                                        book.PayAccruals, month, year, closed);
    // A month without paychecks has no entry: one of zeros would only stand in the journal.
    if (entry.figures == PayrollMonthFigures{}) {
        showNotice(QStringLiteral("The payroll of %1 %2 has nothing to post.").arg(monthNames().at(month - 1)).arg(year),
                   QStringLiteral("No paycheck of this book is dated in that month. Choose a month with "
                                  "paychecks."));
        return;
    }
    // The payroll lines never join an entry being re-edited: that entry's work is asked
    // about and a new entry begins.
    GenEntry* gen = GenEntry::existing();
    if (gen && gen->editFlag) {
        gen = GenEntry::newEntry();
        if (!gen) return;
    } else if (!gen) {
        gen = GenEntry::instance();
    }
    App::instance()->isChartOpen();
    for (const PayrollEntryLine& l : entry.lines)
        gen->Entry->addRow({l.description, l.account, l.debit, l.credit, chartTitle(book, l.account)});
    gen->Changed = true;
    gen->DateField->setText(shortDate(entry.date));
    gen->Reference->setText(entry.reference);
    gen->Journal->setText(QStringLiteral("Payroll"));
    gen->entryBalance();
    gen->PostButton->setEnabled(true);
    showInFront(gen);
    showEveryRow(gen, gen->Entry);
    // Posting the month a second time would replace its entry: the user learns of it
    // before reviewing the lines, not only at Post.
    const QList<int> posted = book.findEntry(
        book.General, EntryKey{shortDate(entry.date), entry.reference, QStringLiteral("Payroll")});
    if (!posted.isEmpty())
        showNotice(QStringLiteral("The payroll entry for %1 %2 is already in the General journal.")
                       .arg(monthNames().at(month - 1))
                       .arg(year),
                   QStringLiteral("It is dated %1 under reference %2. Post asks before replacing it with "
                                  "this one.")
                       .arg(book.General->cell(posted.first(), JnlBox::Date),
                            book.General->cell(posted.first(), JnlBox::Ref)));
}
