#include "ui/FigureField.h"
#include "support/Harness.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A form of one field and one button, shown and active.
struct Form {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &window);
    Form() {
        auto* rows = new QVBoxLayout(&window);
        rows->addWidget(field);
        rows->addWidget(button);
        window.show();
        window.activateWindow();
    }
};
} // namespace

// Which leaving of a field checks its figure: the focus going to a button of the field's own
// form is that button's press, which checks the figures itself; the focus still on a button
// of another window (a notice just answered) is no press, and the field's figure is checked.
class FigureFieldTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void aButtonOfAnotherWindowPressesNothing() {
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.button->setFocus();
        QCOMPARE(QApplication::focusWidget(), form.button);
        QVERIFY(!checksFigureOnLeaving(Qt::TabFocusReason, form.field));
        QVERIFY(!checksFigureOnLeaving(Qt::TabFocusReason));

        Form other;
        QVERIFY(QTest::qWaitForWindowActive(&other.window));
        other.button->setFocus();
        QCOMPARE(QApplication::focusWidget(), other.button);
        QVERIFY(checksFigureOnLeaving(Qt::TabFocusReason, form.field));
        // The window going away, or a popup coming up, is no leaving at all.
        QVERIFY(!checksFigureOnLeaving(Qt::ActiveWindowFocusReason, form.field));
        QVERIFY(!checksFigureOnLeaving(Qt::PopupFocusReason, form.field));

        other.field->setFocus();
        QVERIFY(checksFigureOnLeaving(Qt::TabFocusReason, other.field));
    }
};

KESTOL_TEST(FigureFieldTest)
#include "FigureFieldTest.moc"
