// The query dialog's type-ahead on the open book: every keystroke of a few values typed
// into each field offers its values and works out the value to query. The figure is
// the slowest keystroke.

#include "SpeedFigures.h"
#include "ledger/LedgerWindow.h"
#include "reports/QueryDialog.h"

#include <QComboBox>
#include <algorithm>

namespace {

QList<Figure> typeAhead(LedgerWindow&, int rows) {
    const bool small = rows <= 100000;
    QueryDialog* dialog = QueryDialog::instance();
    // The field and the values typed into it, a character at a time.
    const QList<std::pair<int, QStringList>> typing{
        {0, {QStringLiteral("Customer 12"), QStringLiteral("Product 7-"), QStringLiteral("zebra")}},
        {1, {QStringLiteral("41"), QStringLiteral("Title of 5")}},
        {3, {QStringLiteral("Job 3")}},
        {2, {QStringLiteral("Bank")}},
    };
    Figure slowest{QStringLiteral("query type-ahead (slowest keystroke)"), 0, small ? 0.05 : 0, "s", 0};
    for (const auto& [field, values] : typing) {
        dialog->setChoice(field);
        for (const QString& value : values) {
            for (qsizetype n = 1; n <= value.size(); ++n) {
                const Figure key =
                    timedFigure(QString(), 0, [&] { dialog->ComboBox1->setEditText(value.left(n)); });
                if (key.value > slowest.value)
                    slowest = Figure{slowest.name, key.value, slowest.target, "s", key.wall};
            }
            dialog->ComboBox1->setEditText(QString());
        }
    }
    dialog->close();
    return {slowest};
}

KESTOL_SPEED_STEP(typeAhead);

} // namespace
