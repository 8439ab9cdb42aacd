// Printing the check or paycheck selected in the check drawer.

#include "app/App.h"
#include "book/Book.h"
#include "book/CheckTexts.h"
#include "book/DateText.h"
#include "book/PaycheckAdvice.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "purchases/CheckDrawer.h"
#include "purchases/CheckTemplate.h"
#include "ui/dialogs/Notices.h"

namespace {
const QString SelectACheck = QStringLiteral("Please select a check in the drawer to print.");

// The queued check or paycheck has no row to print from: the row it was queued from has
// gone, or no longer has its date and number.
void noticeNoRowFor(const PrintQueueItem& item, const QString& journal) {
    // Joined with + instead of arg(), so a percent sign in a payee's name is plain text.
    showNotice(QStringLiteral("The check ") + item.ref + QStringLiteral(" of ") + item.date +
                   QStringLiteral(" to ") + item.payee + QStringLiteral(" is not in the ") + journal +
                   QStringLiteral(" journal."),
               QStringLiteral("Its entry was deleted or its date or number changed. Remove it from the "
                              "drawer and queue the entry again."));
}

// Copies the rows in order, so an index found in the copy is also the journal's row number.
QVector<QStringList> rowCells(const ListModel* list) {
    QVector<QStringList> rows;
    rows.reserve(list->rowCount());
    for (const ListRow& r : list->rows())
        rows.append(r.cells);
    return rows;
}

// The SSN of the first employee record of that name; none without a record.
std::optional<QString> employeeSSN(const ListModel* employees, const QString& employee) {
    // Column 0 is compared with the name and column 4 is returned. With two records of one name,
    // the earlier one wins.
    for (int r = 0; r < employees->rowCount(); ++r)
        if (textEq(employees->cell(r, 0), employee)) return employees->cell(r, 4);
    return std::nullopt;
}

QString accrualTitle(LedgerWindow& main, int fieldNumber, const QString& fallback) {
    // A blank or missing account number keeps the fallback caption; otherwise the account's title
    // is looked up, with the same fallback passed along.
    const QString account = field(main.PayAccruals, fieldNumber).trimmed();
    return account.isEmpty() ? fallback : main.getAccountTitle(account, fallback);
}
} // namespace

void CheckDrawer::Print_Pressed() {
    if (!selectedItem()) {
        showNotice(SelectACheck);
        return;
    }
    // The drawer prints what it lists, whichever journal the main window shows now.
    if (m_paychecks)
        printPayCheck();
    else
        printCheck();
}

void CheckDrawer::printCheck() {
    const std::optional<PrintQueueItem> item = selectedItem();
    LedgerWindow* main = LedgerWindow::existing();
    if (!item || !main) {
        showNotice(SelectACheck);
        return;
    }
    const Journal* cash = main->book().Cash;
    // The queue item holds only date, reference and payee, so the amount and the other details
    // come from the bank journal as it stands now.
    const int row = findCheckRow(
        cash->rowCount(), [cash](int r, int c) { return cash->cell(r, c); }, *item);
    if (row < 0) {
        noticeNoRowFor(*item, QStringLiteral("bank"));
        return;
    }
    QStringList cells;
    for (int c = 0; c < cash->columnCount(); ++c)
        cells.append(cash->cell(row, c));
    // The street and city are passed separately from the row's cells. No texts come back when the
    // amount cannot be written as a check, and the item then stays queued.
    const std::optional<CheckTexts> texts =
        checkTexts(cells, cash->streetCell(), cash->cityCell(), App::instance()->currencySymbol);
    if (!texts) {
        showNotice(QStringLiteral("A check is written only for an amount above zero."),
                   QStringLiteral("Nothing was printed."));
        return;
    }

    CheckTemplate* sheet = CheckTemplate::instance();
    // The user may have the template open, so it is hidden before this check's texts replace what
    // its labels show.
    sheet->hide();
    sheet->fill(*texts);
    // The result is kept until after close(), so the sheet is put away whether or not the check
    // was printed.
    const bool printed = sheet->printCheck();
    // Closing stores a layout the user was editing.
    sheet->close();
    // A check whose print was cancelled stays queued.
    if (printed && dequeue(*item)) afterQueueChange();
}

void CheckDrawer::printPayCheck() {
    const std::optional<PrintQueueItem> item = selectedItem();
    LedgerWindow* main = LedgerWindow::existing();
    if (!item || !main) {
        showNotice(SelectACheck);
        return;
    }
    Book& book = main->book();
    const QVector<QStringList> payroll = rowCells(book.PayJnl);
    // Looked up by reference and payee alone; the queued date plays no part, unlike in the bank
    // lookup, which gets the whole item.
    const int row = findPaycheckRow(payroll, item->ref, item->payee);
    if (row < 0) {
        noticeNoRowFor(*item, QStringLiteral("payroll"));
        return;
    }
    const QStringList& cells = payroll.at(row);
    if (!isPaycheckAmount(cells)) {
        showNotice(QStringLiteral("A check is written only for an amount above zero."),
                   QStringLiteral("Nothing was printed."));
        return;
    }
    const QString employee = cells.value(PayCell::Employee);
    // The totals are worked out from the whole payroll journal at printing time, with this
    // paycheck's own date passed in, so later edits to earlier paychecks show up in them.
    const YearToDate ytd = yearToDate(payroll, employee, parseDate(cells.value(PayCell::TransDate)));
    PaycheckSettings settings;
    settings.payPrefs = book.PayPrefs;
    settings.ssn = employeeSSN(book.employees, employee);
    // The default caption in settings is read as the fallback before the result overwrites it.
    settings.benefitsCaption = accrualTitle(*main, 4, settings.benefitsCaption);
    settings.advancesCaption = accrualTitle(*main, 5, settings.advancesCaption);
    const PaycheckAdvice advice = paycheckAdvice(cells, ytd, settings);

    // Printing goes through a callback that may be unset; the paycheck then stays queued.
    const auto& print = pendingWindows().printPaycheck;
    if (!print) {
        showNotice(QStringLiteral("Paychecks cannot be printed yet: there is no paycheck template."));
        return;
    }
    // The order matters: dequeue runs only after print reports success, and the book is marked
    // changed only if the item was still in the queue.
    if (print(advice) && dequeue(*item)) afterQueueChange();
}
