/*
 * Turns the colour preferences into row backgrounds, the shorter overload fetching them from App
 * and passing them to the longer one, and encodes text for the system.
 */
#include "ledger/Conversions.h"

#include "app/App.h"
#include "book/RowColours.h"

#include <QStringEncoder>

QColor getColor(const QString& text) {
    const RowColour c = readRowColour(text);
    return QColor(c.red, c.green, c.blue);
}

QColor journalRowColor(int row, int rowCount, const QString& account, const QStringList& colors) {
    const QString mode = colors.value(0);
    if (mode == u"colorsOff") return row % 2 == 0 ? bandColor() : QColor(Qt::white);
    // The colouring word counts in any letter case, as the colour preferences read it.
    if (isColoursOnWord(mode) && row < rowCount && !account.isEmpty()) {
        const QChar first = account.at(0);
        // Element 0 holds the mode word, so the digit is the index as it stands: account 4100
        // takes element 4, and a list too short gives black.
        if (first >= u'1' && first <= u'9') return getColor(colors.value(first.digitValue()));
    }
    return QColor(Qt::white);
}

QColor journalRowColor(int row, int rowCount, const QString& account) {
    const App* app = App::instance();
    return journalRowColor(row, rowCount, account, app ? app->transactionColors : QStringList());
}

QByteArray encodeSysDefault(const QString& text) {
    QStringEncoder toSystem(QStringConverter::System);
    return toSystem.encode(text);
}
