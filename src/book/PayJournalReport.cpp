#include "book/PayJournalReport.h"

#include "book/Journal.h"

QStringList payJournalHeadings() {
    return {QStringLiteral("Date"),     QStringLiteral("Name"),     QStringLiteral("Ref"),
            QStringLiteral("Gross"),    QStringLiteral("Federal"),  QStringLiteral("FICA"),
            QStringLiteral("Medicare"), QStringLiteral("State"),    QStringLiteral("Benefits"),
            QStringLiteral("Advances"), QStringLiteral("EIC"),      QStringLiteral("Net"),
            QStringLiteral("NonTax")};
}

PayJournalReport payJournalReport(const ListModel&, const ListModel&, const QString&, const PayJournalCriteria&) {
    return {};
}
