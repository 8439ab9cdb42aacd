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

    // Every row that moves the bank, as the bank rule gives it: the bank journal's rows,
    // then the rows the other journals post to the bank account. Only the bank journal
    // keeps a cleared mark, so a row of another journal is always outstanding.
    struct Item {
        const TypedRow* row;
        BankMove move;
        bool cleared;
    };
    QList<Item> items;
    const QList<const Journal*> journals = bankJournals(book);
    for (const Journal* journal : journals) {
        const bool bank = journal == &cash;
        for (const TypedRow& row : journal->typedRows()) {
            const BankMove move = bankMove(row, bank);
            if (move.moves) items.append({&row, move, bank && row.checked});
        }
    }

    Money balance;
    blank();
    for (const Item& i : std::as_const(items))
        if (i.cleared) balance += i.move.in - i.move.out;
    caption(QStringLiteral("Balance per Bank:"), amount(balance));

    blank();
    caption(QStringLiteral("Outstanding Deposits"));
    for (const Item& i : std::as_const(items)) {
        if (i.cleared || i.move.in.isZero()) continue;
        item(*i.row, QString(), amount(i.move.in));
        balance += i.move.in;
    }
    caption(QStringLiteral("Balance after outstanding deposits:"), amount(balance));

    blank();
    caption(QStringLiteral("Outstanding Checks"));
    Money checks;
    for (const Item& i : std::as_const(items)) {
        if (i.cleared || i.move.out.isZero()) continue;
        item(*i.row, amount(i.move.out), QString());
        checks += i.move.out;
    }
    caption(QStringLiteral("Total outstanding checks:"), amount(checks));

    blank();
    caption(QStringLiteral("Balance per Books"), amount(balance - checks));
    return report;
}
