/*
 * Builds pieces the document forms share: the timer's button, wheel and field, the text size
 * arrows and the Delete, Print and Post buttons. The timer keeps only its start time and leaves
 * the switching to documents::toggleTimer, which reads from the wheel whether it is running.
 * Totals and command buttons are tied to the form's corner afterwards, so they must have been
 * created by then.
 */
#include "documents/DocumentControls.h"

#include "documents/DocumentWindows.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"
#include "ui/UpDownArrows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

void DocumentTimer::buildTimer(QWidget* c, QRect button, QRect wheel, QRect field) {
    TimerButton = form::bevel(c, "TimerButton", button, QStringLiteral("Time Start"), nullptr,
                              QStringLiteral("Start/Stop Timer"));
    ProgressWheel1 = new QProgressBar(c);
    ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
    ProgressWheel1->setGeometry(wheel);
    // An empty range makes the bar a busy indicator with no percentage, as a running timer has no
    // end to measure against.
    ProgressWheel1->setRange(0, 0);
    ProgressWheel1->setTextVisible(false);
    // Hidden means stopped: toggleTimer tests just this, so a wheel left visible here would make
    // the first press count as a stop.
    ProgressWheel1->hide();
    TimeField = form::label(c, "TimeField", field, QString(), false);
}

std::optional<double> DocumentTimer::toggleTimer() {
    // A start stores the clock in seconds and returns nothing; a stop returns the difference over
    // 3600, so 5400 seconds give 1.5 hours.
    return documents::toggleTimer(timerseconds, ProgressWheel1, TimeField, TimerButton);
}

namespace documents {

UpDownArrows* textSizeArrows(QWidget* content) {
    auto* arrows = new UpDownArrows(content);
    arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    arrows->setGeometry(674, 13, 13, 23);
    arrows->hide();
    return arrows;
}

// With `first` at x = 10, Print lands at 82 and Post at 154, all of one size.
void commandButtons(DocumentHeader& f, QWidget* content, QRect first, const QString& printTip,
                    bool printAtOnce, bool postAtOnce) {
    f.DeleteButton = form::bevel(content, "DeleteButton", first, QStringLiteral("Delete"), nullptr,
                                 QStringLiteral("Remove entry from journal"));
    f.DeleteButton->hide();
    f.PrintButton = form::bevel(content, "PrintButton", first.translated(72, 0), QStringLiteral("Print"),
                                nullptr, printTip);
    if (!printAtOnce) f.PrintButton->setEnabled(false);
    f.PostButton = form::bevel(content, "PostButton", first.translated(144, 0), QStringLiteral("Post"),
                               nullptr, QStringLiteral("Add entry to journal"));
    if (!postAtOnce) f.PostButton->setEnabled(false);
}

void anchorTotals(EdgeAnchors* anchors, const DocumentHeader& h, const TradeDocumentControls& f) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.ItemCount,     f.StaticText8,  f.TotalSale,    f.StaticText6,  f.Discount,     f.StaticText9,
             f.SalesDiscount, f.StaticText13, f.TaxableSale,  f.StaticText10, f.NetSale,      f.SalesTaxBtn,
             f.StaticText16,  f.Tax,          f.StaticText15, f.SalesTax,     f.StaticText11, f.Paid,
             f.StaticText12,  f.Balance,      h.DeleteButton, h.PrintButton,  h.PostButton})
        anchors->follow(w, Qt::RightEdge | Qt::BottomEdge);
}

} // namespace documents
