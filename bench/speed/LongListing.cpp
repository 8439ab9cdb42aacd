// A statements window listing 100,000 rows: from the listing handed over to the window
// shown with its columns fitted, and a resize of it after.

#include "SpeedFigures.h"
#include "reports/Financials.h"

#include <QCoreApplication>

namespace {
QList<Figure> longListingStep(LedgerWindow&, int rows) {
    const bool small = rows <= 100000;
    StatementListing listing;
    listing.windowTitle = QStringLiteral("Report");
    listing.kind = QStringLiteral("Sales Tax");
    listing.company = QStringLiteral("Speed Test Company");
    listing.title = QStringLiteral("A long listing");
    listing.headings = {QStringLiteral("Date"), QStringLiteral("Name"), QStringLiteral("Taxable"),
                        QStringLiteral("Tax"), QStringLiteral("Total")};
    const int listed = stepRows(rows);
    listing.rows.reserve(listed);
    for (int i = 0; i < listed; ++i)
        listing.rows.append(
            {QStringLiteral("%1/%2/2024").arg(1 + i % 12).arg(1 + i % 28),
             QStringLiteral("Customer %1 of Springfield").arg(i % 997),
             QStringLiteral("%L1.%2").arg(i * 37 % 9999999).arg(i % 100, 2, 10, QLatin1Char('0')),
             QStringLiteral("%L1.50").arg(i % 99999),
             i % 7 ? QStringLiteral("%L1.25").arg(i * 3) : QStringLiteral("(%L1.25)").arg(i)});
    // Whatever the steps before left for the event loop is done first: the figure is the
    // window's alone.
    QCoreApplication::processEvents();
    Financials* window = nullptr;
    QList<Figure> figures{timedFigure(
        QStringLiteral("statements window, %1 rows shown").arg(groupedCount(listed)), small ? 0.1 : 0, [&] {
            window = Financials::instance();
            window->showListing(listing);
            QCoreApplication::processEvents();
        })};
    figures.append(timedFigure(QStringLiteral("  a resize of it"), small ? 0.01 : 0, [&] {
        window->resize(window->width() + 1, window->height());
        QCoreApplication::processEvents();
    }));
    window->close();
    QCoreApplication::processEvents();
    return figures;
}
} // namespace

KESTOL_SPEED_STEP(longListingStep);
