// The find dialog and the find commands on journals of 100,000 rows (at least): the
// invoices journal, the generated rows over again, and a payroll journal of as many
// paychecks. The keystroke figure is the slowest keystroke of a few values typed into
// each field; Find and Find Again each scan the whole journal to a match near its end.

#include "SpeedFigures.h"
#include "book/Book.h"
#include "book/PaycheckAdvice.h"
#include "ledger/FindDialog.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/ListBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <algorithm>

namespace {

QStringList payRowCells(int i) {
    QStringList cells(PayCell::Count);
    cells[PayCell::TransDate] = QStringLiteral("3/15/2024");
    cells[PayCell::Employee] = QStringLiteral("Employee %1").arg(i % 200);
    cells[PayCell::Ref] = QString::number(5000 + i);
    return cells;
}

QList<Figure> findStep(LedgerWindow& main, int rows) {
    const double target = rows <= 100000 ? 0.05 : 0;
    const int wanted = stepRows(rows);
    Book& book = main.book();
    const TypedRows salesBefore = book.Sales->typedRows();
    const QVector<ListRow> payrollBefore = book.PayJnl->rows();
    const QString journalBefore = main.currentJournal;

    // Two rows of an item of its own close to the end: Find and Find Again pass every row.
    TypedRows sales = salesBefore;
    const std::size_t generated = sales.size();
    // The rows repeated take references of their own, as the generated ones do (1000 to
    // 50999), so the references offered are as many as a journal of this size gives.
    while (sales.size() < std::size_t(wanted) - 3 && generated > 0) {
        TypedRow row = sales[sales.size() % generated];
        row.ref = QString::number(1000 + (sales.size() * 7919) % 50000);
        sales.push_back(std::move(row));
    }
    for (int i = 0; i < 3; ++i) {
        TypedRow last = sales.empty() ? TypedRow{} : sales.front();
        last.description = i == 1 ? QStringLiteral("Filler-1-1.00") : QStringLiteral("Zebra stripes-1-9.50");
        sales.push_back(last);
    }
    book.Sales->replaceAllTyped(std::move(sales));
    QVector<ListRow> payroll;
    payroll.reserve(wanted);
    for (int i = 0; i < wanted - 3; ++i)
        payroll.append(ListRow{payRowCells(i), false});
    for (int i = 0; i < 3; ++i) {
        QStringList cells = payRowCells(i);
        cells[PayCell::Employee] = i == 1 ? QStringLiteral("Filler") : QStringLiteral("Zoe Zimmerman");
        payroll.append(ListRow{cells, false});
    }
    book.PayJnl->replaceAll(payroll);

    QList<Figure> figures;
    // Every keystroke of the values, typed a character at a time into each field.
    const QList<std::pair<QString, QStringList>> typing{
        {QStringLiteral("Sales"),
         {QStringLiteral("Description"), QStringLiteral("product 12"), QStringLiteral("zebra")}},
        {QStringLiteral("Sales"), {QStringLiteral("Reference"), QStringLiteral("1234")}},
        {QStringLiteral("Sales"), {QStringLiteral("Memo/Job#"), QStringLiteral("job 3")}},
        {QStringLiteral("PayJnl"), {QStringLiteral("Description"), QStringLiteral("employee 1")}},
    };
    FindDialog* dialog = FindDialog::instance();
    Figure slowest{QStringLiteral("find type-ahead (slowest keystroke)"), 0, target, "s", 0};
    int offered = 0;
    for (const auto& [journal, typed] : typing) {
        main.currentJournal = journal;
        dialog->findChild<QRadioButton*>(typed.first())->setChecked(true);
        for (const QString& value : typed.mid(1)) {
            for (qsizetype n = 1; n <= value.size(); ++n) {
                const Figure key =
                    timedFigure(QString(), 0, [&] { dialog->ComboBox1->setEditText(value.left(n)); });
                offered = std::max(offered, dialog->ComboBox1->count());
                if (key.value > slowest.value)
                    slowest = Figure{slowest.name, key.value, target, "s", key.wall};
            }
            dialog->ComboBox1->setEditText(QString());
        }
    }
    dialog->close();
    figures.append(slowest);
    if (offered == 0) figures.append(failedStep(QStringLiteral("find type-ahead: nothing offered")));

    // Find from the first row, Find Again from the first row: both run to the row near the end.
    main.currentJournal = QStringLiteral("Sales");
    const QString item = QStringLiteral("Zebra stripes");
    const int firstZebra = book.Sales->rowCount() - 3;
    figures.append(timedFigure(
        QStringLiteral("find in %1 invoice rows").arg(book.Sales->rowCount()), target,
        [&] { main.Sales->findEntry(item, QStringLiteral("Description")); }, 3));
    if (main.Sales->listIndex() != firstZebra) figures.append(failedStep(QStringLiteral("find: wrong row")));
    figures.append(timedFigure(
        QStringLiteral("find again in %1 invoice rows").arg(book.Sales->rowCount()), target,
        [&] { main.Sales->findEntryAgain(item, QStringLiteral("Description")); }, 3,
        [&] { main.Sales->setListIndex(0); }));
    if (main.Sales->listIndex() != firstZebra)
        figures.append(failedStep(QStringLiteral("find again: wrong row")));

    const QString employee = QStringLiteral("Zoe Zimmerman");
    figures.append(timedFigure(
        QStringLiteral("find in %1 payroll rows").arg(wanted), target,
        [&] { main.findPayEntry(employee, QStringLiteral("Description")); }, 3));
    figures.append(timedFigure(
        QStringLiteral("find again in %1 payroll rows").arg(wanted), target,
        [&] { main.findPayEntryAgain(employee, QStringLiteral("Description")); }, 3,
        [&] { main.PayJnl->setListIndex(0); }));
    if (main.PayJnl->listIndex() != wanted - 3)
        figures.append(failedStep(QStringLiteral("find payroll: wrong row")));

    main.Sales->setListIndex(-1);
    main.PayJnl->setListIndex(-1);
    book.Sales->replaceAllTyped(salesBefore);
    book.PayJnl->replaceAll(payrollBefore);
    main.currentJournal = journalBefore;
    return figures;
}

KESTOL_SPEED_STEP(findStep);

} // namespace
