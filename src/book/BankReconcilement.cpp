#include "book/BankReconcilement.h"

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

    Money balance;
    blank();
    for (const TypedRow& row : cash.typedRows())
        if (row.checked) balance += row.amount(Journal::Credit) - row.amount(Journal::Debit);
    caption(QStringLiteral("Balance per Bank:"), amount(balance));

    blank();
    caption(QStringLiteral("Outstanding Deposits"));
    for (const TypedRow& row : cash.typedRows()) {
        if (row.checked || row.amountEmpty(Journal::Credit)) continue;
        const Money deposit = row.amount(Journal::Credit);
        item(row, QString(), amount(deposit));
        balance += deposit;
    }
    caption(QStringLiteral("Balance after outstanding deposits:"), amount(balance));

    blank();
    caption(QStringLiteral("Outstanding Checks"));
    Money checks;
    for (const TypedRow& row : cash.typedRows()) {
        if (row.checked || row.amountEmpty(Journal::Debit)) continue;
        const Money check = row.amount(Journal::Debit);
        item(row, amount(check), QString());
        checks += check;
    }
    caption(QStringLiteral("Total outstanding checks:"), amount(checks));

    blank();
    caption(QStringLiteral("Balance per Books"), amount(balance - checks));
    return report;
}
