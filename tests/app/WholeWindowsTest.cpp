// Every window and dialog of the program shows whole at the default and at the largest text
// size, on whatever screen the test has (1024 by 768, and 1280 by 1024 in the wide-screen
// run): no caption, hint, field text or button is cut, no control stands past its window's
// edges, no window past the screen's area, and the main window's side bar shows its
// journals' names whole.

#include "EveryWindow.h"

#include "app/App.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/BookBuilder.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "support/HostileBook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTreeWidget>

namespace {

// The name the firm's customers, vendors, employees and accounts go by: plain words.
QString longName() {
    return QStringLiteral("Harbour Garden Supply");
}

// What a control shows and what it measures, for the failure's message.
QString shownText(QWidget* w) {
    QString text;
    if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text().isEmpty() ? e->placeholderText() : e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) text = c->currentText();
    return QStringLiteral(" \"%1\" (%2 x %3 for a text of %4 x %5)")
        .arg(text)
        .arg(w->width())
        .arg(w->height())
        .arg(w->fontMetrics().size(0, text).width())
        .arg(w->fontMetrics().height());
}

// The controls whose own text is no caption to read whole in place: a field's typed text
// scrolls under the caret (its hint is still measured, empty); a list box that drops down
// shows its items in its list, the box itself its chosen text, and one that shows a dash or
// nothing is the forms' pop-up button beside a field. Those boxes' chosen texts are
// measured here instead.
QList<QWidget*> typedOrDropping(QWidget* window, QStringList* wrong) {
    QList<QWidget*> out;
    for (QLineEdit* e : window->findChildren<QLineEdit*>())
        if (!e->isReadOnly() && !e->text().isEmpty() && !qobject_cast<QComboBox*>(e->parentWidget()))
            out.append(e);
    for (QComboBox* c : window->findChildren<QComboBox*>()) {
        out.append(c);
        if (!c->isVisibleTo(window) || c->currentText().trimmed().isEmpty() || c->currentText() == u"-")
            continue;
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.editable = c->isEditable();
        const QRect field =
            c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
        if (!c->isEditable() && c->fontMetrics().horizontalAdvance(c->currentText()) > field.width())
            wrong->append(window->objectName() + QStringLiteral(" / ") + c->objectName() + shownText(c));
    }
    return out;
}

// What of a window does not show whole: its cut texts and controls (cutTexts), the window
// past the screen's available area, and a side bar's name cut short. The program names
// each of its windows; a window without a name is the platform's own (the printer's).
QStringList notWhole(QWidget* window) {
    QStringList wrong;
    if (window->objectName().isEmpty()) return wrong;
    const QList<QWidget*> leaveOut = typedOrDropping(window, &wrong);
    for (const QString& cut : cutTexts(window, leaveOut)) {
        QWidget* w = window->findChild<QWidget*>(cut);
        wrong.append(window->objectName() + QStringLiteral(" / ") + cut + (w ? shownText(w) : QString()));
    }
    const QRect area = window->screen()->availableGeometry();
    if (!area.contains(window->frameGeometry()))
        wrong.append(QStringLiteral("%1 at (%2, %3) %4 x %5 past the screen's %6 x %7")
                         .arg(window->objectName())
                         .arg(window->frameGeometry().x())
                         .arg(window->frameGeometry().y())
                         .arg(window->frameGeometry().width())
                         .arg(window->frameGeometry().height())
                         .arg(area.width())
                         .arg(area.height()));
    // The side bar's journals are read by their names: each shows whole, on one line or
    // broken between words onto as many as its row holds.
    for (QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
        if (!tree->isVisibleTo(window)) continue;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            const QRect row = tree->visualItemRect(item);
            if (!row.isValid()) continue;
            // The text's room: the row less the picture and the style's margins beside it.
            const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
            const int icon = item->icon(0).isNull() ? 0 : tree->iconSize().width() + 2 * margin;
            const QRect room(row.left() + icon + margin, row.top(),
                             std::min(row.right(), tree->viewport()->width()) - row.left() - icon -
                                 2 * margin,
                             row.height());
            const QRect needed =
                tree->fontMetrics().boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, item->text(0));
            if (needed.width() > room.width() || needed.height() > room.height())
                wrong.append(QStringLiteral("%1 / %2: \"%3\" needs %4 x %5 of %6 x %7")
                                 .arg(window->objectName(), tree->objectName(), item->text(0))
                                 .arg(needed.width())
                                 .arg(needed.height())
                                 .arg(room.width())
                                 .arg(room.height()));
        }
    }
    return wrong;
}

} // namespace

// What every class of this file shares: a busy book of long names opened once, each row
// opening its windows and dialogs at one text size, every dialog on the way and every window
// left open looked at, and only the main window left.
class WholeWindowsFixture : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() {
        m_data = new TempAppData;
        LedgerWindow* w = freshMainWindow(true);
        fillWithMarkup(w, longName());
        const QString path = m_data->path(QStringLiteral("Garden Supply.ldg"));
        saveBookAs(w, path);
        w = openBookFile(path);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void cleanupTestCase() {
        if (LedgerWindow* main = LedgerWindow::existing()) main->setListboxTextSizes(StandardListText);
        closeEveryWindow();
        delete m_data;
        m_data = nullptr;
    }
    void cleanup() { clearModalActions(); }
    void everyWindowShowsWhole() {
        QFETCH(Opener, open);
        QFETCH(int, textSize);
        LedgerWindow* main = LedgerWindow::existing();
        QVERIFY(main);
        main->setListboxTextSizes(textSize);
        // As the size arrows leave it: the book's layout record holds the size, which a
        // window made later (the chart) takes.
        main->windowSettings = main->changeWindowSettings();
        spin();
        const QString picture = QStringLiteral("whole-%1-%2-")
                                    .arg(QString::fromLatin1(QTest::currentDataTag()))
                                    .arg(main->screen()->availableGeometry().width());
        QStringList wrong;
        {
            ModalLook look([&picture](QWidget* dialog) {
                keepPicture(dialog, picture + dialog->objectName());
                return notWhole(dialog);
            });
            open(main, look);
            QVERIFY(waitFor([] { return !QApplication::activeModalWidget(); }));
            spin(20);
            wrong = look.found;
        }
        for (QWidget* w : App::instance()->shownWindowList()) {
            keepPicture(w, picture + w->objectName());
            wrong += notWhole(w);
        }
        wrong.removeDuplicates();
        closeWindowsOf(main);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

  protected:
    static void addRows(const QList<WindowOpening>& openings) {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<int>("textSize");
        for (const WindowOpening& o : openings)
            for (int size : {StandardListText, LargestListText})
                QTest::addRow("%s, %d pt", qPrintable(o.name), size) << o.open << size;
    }

  private:
    TempAppData* m_data = nullptr;
};

class WholeEntryWindowsTest : public WholeWindowsFixture {
    Q_OBJECT
  private Q_SLOTS:
    void everyWindowShowsWhole_data() { addRows(entryWindowOpenings()); }
};

class WholeReportWindowsTest : public WholeWindowsFixture {
    Q_OBJECT
  private Q_SLOTS:
    void everyWindowShowsWhole_data() { addRows(reportWindowOpenings(longName())); }
};

class WholeSettingsWindowsTest : public WholeWindowsFixture {
    Q_OBJECT
  private Q_SLOTS:
    void everyWindowShowsWhole_data() { addRows(settingsWindowOpenings(longName())); }
};

KESTOL_TEST(WholeEntryWindowsTest)
KESTOL_TEST(WholeReportWindowsTest)
KESTOL_TEST(WholeSettingsWindowsTest)
#include "WholeWindowsTest.moc"
