/*
 * Builds the reconcilement as five-cell rows, walking from the balance per bank to the balance per
 * books. One bankClearing call supplies both the cleared balance and the outstanding rows, which
 * are then passed over twice, for deposits and for checks. Deposits are added to the running
 * balance as they are listed, while checks are summed apart and taken off at the end.
 */
#include "book/BankReconcilement.h"

#include "book/BankSide.h"
#include "book/Book.h"
#include "book/Journal.h"
#include "book/Money.h"
#include "book/Text.h"

StatementListing reconcilement(const Book& book, const QString& currency) {
    const Journal& cash = *book.Cash;
    StatementListing report;
    report.windowTitle = report.kind = QStringLiteral("Bank Reconcilement");
    report.company = field(book.entityData, 1);
    report.title = QStringLiteral("Bank Reconcilement:  ");
    // An empty journal has no last row to read, so the title then ends without a date.
    if (cash.rowCount() > 0) report.title += cash.typedRow(cash.rowCount() - 1).text(Journal::Date);
    report.headings = QStringList{"Date", "Description", "Ref", " ", " "};

    auto amount = [&currency](Money value) { return currency + formatMask(value, Mask::Statement); };
    auto caption = [&report](const QString& text, const QString& figure = {}) {
        report.rows.append(QStringList{QString(), text, QString(), QString(), figure});
    };
    auto blank = [&report] { report.rows.append(QStringList(5)); };
    auto item = [&report](const TypedRow& row, const QString& check, const QString& deposit) {
        report.rows.append(QStringList{row.text(Journal::Date), row.description, row.ref, check, deposit});
    };

    const BankClearing clearing = bankClearing(book);
    Money balance = clearing.cleared;
    blank();
    caption(QStringLiteral("Balance per Bank:"), amount(balance));

    blank();
    caption(QStringLiteral("Outstanding Deposits"));
    for (const OutstandingBankRow& i : clearing.outstanding) {
        // A row without money in is left to the checks below; one with neither amount is listed
        // nowhere.
        if (i.move.in.isZero()) continue;
        item(cash.typedRow(i.row), QString(), amount(i.move.in));
        balance += i.move.in;
    }
    caption(QStringLiteral("Balance after outstanding deposits:"), amount(balance));

    blank();
    caption(QStringLiteral("Outstanding Checks"));
    Money checks;
    for (const OutstandingBankRow& i : clearing.outstanding) {
        if (i.move.out.isZero()) continue;
        item(cash.typedRow(i.row), amount(i.move.out), QString());
        checks += i.move.out;
    }
    caption(QStringLiteral("Total outstanding checks:"), amount(checks));

    blank();
    // With 1,000.00 cleared, a 200.00 deposit and a 150.00 check outstanding, the captions show
    // 1,200.00, 150.00 and here 1,050.00.
    caption(QStringLiteral("Balance per Books"), amount(balance - checks));
    return report;
}
