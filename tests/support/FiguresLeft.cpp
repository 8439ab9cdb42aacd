/*
 * Types a figure into a form's field, leaves the field in one of several ways, and reads what the
 * form shows, the journal holds and the printout says. leavingWays supplies the names for data
 * rows and wayOfDataRow turns a row's name back into the way. offers and leavesTheField tell a
 * test what to expect of a form before typeAndLeave acts on it.
 */
#include "support/FiguresLeft.h"

#include "app/Window.h"
#include "ledger/JnlBox.h"
#include "support/Harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

QList<std::pair<const char*, Leaving>> leavingWays() {
    return {{"Tab", Leaving::Tab},
            {"a click on a check box", Leaving::CheckBox},
            {"a click into another field", Leaving::OtherField},
            {"a click on a button that does nothing", Leaving::InertButton},
            {"Return", Leaving::Return}};
}

Leaving wayOfDataRow() {
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    // The row's name only has to end in the way's, so "hours, Return" gives Return.
    for (const auto& [way, how] : leavingWays())
        if (row.endsWith(QString::fromLatin1(way))) return how;
    return Leaving::Tab;
}

QStringList shownOtherwise(QWidget* form, const QStringList& shown) {
    QStringList otherwise;
    for (const QString& pair : shown) {
        const QString name = pair.section(u'=', 0, 0);
        // Takes everything after the first "=", so "Memo=a=b" expects "a=b".
        const QString expected = pair.section(u'=', 1);
        const QString actual = child(form, name)->property("text").toString();
        if (actual != expected)
            otherwise.append(QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(name, actual, expected));
    }
    return otherwise;
}

qint64 postedCents(const JnlBox* journal, const QString& account) {
    // Dropping the point gives cents only for texts with two decimals: "1,250.00" becomes 125000.
    // An empty cell counts as 0.
    auto centsOf = [](QString text) { return text.remove(u'.').remove(u',').toLongLong(); };
    qint64 cents = 0;
    for (int r = 0; r < journal->rowCount(); ++r)
        if (journal->cell(r, JnlBox::Acct) == account)
            cents += centsOf(journal->cell(r, JnlBox::Debit)) - centsOf(journal->cell(r, JnlBox::Credit));
    return cents;
}

bool offers(const LeavingPlaces& places, Leaving how) {
    switch (how) {
    case Leaving::CheckBox:
        // A null place means that the form has none of that kind.
        return places.checkBox;
    case Leaving::OtherField:
        return places.otherField;
    case Leaving::InertButton:
        return places.inertButton;
    case Leaving::Tab:
    case Leaving::Return:
        return true;
    }
    return false;
}

bool leavesTheField(const LeavingPlaces& places, Leaving how, bool returnMoves) {
    if (how == Leaving::InertButton) return false;
    if (how == Leaving::Return) return returnMoves && !places.answerReturn;
    return true;
}

bool typeAndLeave(QLineEdit* field, const QString& typed, Leaving how, const LeavingPlaces& places) {
    QWidget* window = field->window();
    showInFront(window);
    // Keys and focus changes need an active window; without one the figure would not be left as a
    // user leaves it.
    if (!QTest::qWaitForWindowActive(window)) {
        QTest::qFail("the form could not be made the active window", __FILE__, __LINE__);
        return false;
    }
    field->setFocus(Qt::TabFocusReason);
    field->clear();
    QTest::keyClicks(field, typed);
    const QPoint middle(4, field->height() / 2);
    switch (how) {
    case Leaving::Tab:
        QTest::keyClick(field, Qt::Key_Tab);
        break;
    case Leaving::CheckBox:
        // Near the left edge, on the box itself: the middle of a wide check box can lie beyond its
        // label, where a click does nothing.
        QTest::mouseClick(places.checkBox, Qt::LeftButton, {}, QPoint(6, places.checkBox->height() / 2));
        break;
    case Leaving::OtherField:
        QTest::mouseClick(places.otherField, Qt::LeftButton, {}, middle);
        break;
    case Leaving::InertButton:
        QTest::mouseClick(places.inertButton, Qt::LeftButton);
        break;
    case Leaving::Return:
        // Prepared before the key, because a modal opened by Return would block inside keyClick.
        if (places.answerReturn) places.answerReturn();
        QTest::keyClick(field, Qt::Key_Return);
        break;
    }
    spin();
    return true;
}

QString printedText(const PdfTarget& pdf, std::source_location at) {
    return pdf.text(at).simplified();
}

QStringList missingFrom(const QString& printed, const QStringList& expected) {
    QStringList missing;
    for (const QString& line : expected)
        if (!printed.contains(line)) missing.append(line);
    return missing;
}

bool printedFigure(const QString& printed, const QString& caption, qint64* cents) {
    // The caption is escaped, so brackets or points in it match literally. One space is enough
    // between caption and figure in text from printedText, which collapses white space.
    const QRegularExpression figure(QRegularExpression::escape(caption) +
                                    QStringLiteral(" (\\(?-?[0-9,]+\\.[0-9]{2}\\)?)"));
    const QRegularExpressionMatch m = figure.match(printed);
    // `cents` is left untouched when no figure follows the caption.
    if (!m.hasMatch()) return false;
    // Read here, digit by digit, not by the reader the program shows it with.
    QString text = m.captured(1);
    // The sign is taken before the digits are stripped: "(1,250.00)" ends as -125000.
    const bool negative = text.startsWith(u'(') || text.startsWith(u'-');
    text.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    *cents = text.toLongLong() * (negative ? -1 : 1);
    return true;
}
