#include "ui/FigureField.h"
#include "support/Harness.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A form of two amounts, a check box, a button and their total, shown and active: the
// total is the amount plus the hours' figure, worked by the form at every change.
struct Form {
    QWidget window;
    QLineEdit* amount = new QLineEdit(&window);
    QLineEdit* hours = new QLineEdit(&window);
    QCheckBox* box = new QCheckBox(QStringLiteral("Mail"), &window);
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &window);
    QLabel* total = new QLabel(&window);
    FigureFields* fields = nullptr;
    int worked = 0;
    Form() {
        auto* rows = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{amount, hours, box, button, total})
            rows->addWidget(w);
        fields = new FigureFields(&window, [this](QLineEdit*) {
            ++worked;
            total->setText(formatMask(fields->figureOr0(amount) + fields->figureOr0(hours), u"0.0000"));
        });
        fields->add(amount, {QStringLiteral("Amount"), QStringLiteral("#####0.00")}, {total});
        fields->add(hours, {QStringLiteral("Hours"), QStringLiteral("#####0.0#"), 4, true}, {total});
        fields->rework();
        window.show();
        window.activateWindow();
    }
};

void leave(QLineEdit* field, Qt::FocusReason why) {
    QFocusEvent left(QEvent::FocusOut, why);
    QApplication::sendEvent(field, &left);
}
} // namespace

// The figure fields of a form: the figures follow every change of a field, however it is
// left or not left; leaving shows a number as it is kept and refuses nothing; the command
// refuses text that is no number, once.
class FigureFieldTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() { QCOMPARE(pendingModalActions(), 0); }

    void theFiguresFollowEveryChange() {
        Form form;
        form.amount->setText(QStringLiteral("12.5"));
        QCOMPARE(form.total->text(), QStringLiteral("12.5000"));
        QTest::keyClicks(form.hours, QStringLiteral("2"));
        QCOMPARE(form.total->text(), QStringLiteral("14.5000"));
        // Text that is no number leaves the total it feeds empty, not stale.
        form.hours->setText(QStringLiteral("2.5.1"));
        QCOMPARE(form.total->text(), QString());
        form.hours->setText(QStringLiteral("0,500"));
        QCOMPARE(form.total->text(), QString());
        form.hours->setText(QStringLiteral("$1,000"));
        QCOMPARE(form.total->text(), QStringLiteral("1012.5000"));
    }

    // Each way a field is left shows its figure as kept, says nothing, and keeps text that
    // is no number as typed. The window going to the back keeps the field as it is.
    void leavingShowsTheFigureKept_data() {
        QTest::addColumn<int>("why");
        QTest::addColumn<QString>("typedAmount");
        QTest::addColumn<QString>("shownAmount");
        QTest::addColumn<QString>("typedHours");
        QTest::addColumn<QString>("shownHours");
        const QList<std::pair<const char*, Qt::FocusReason>> ways{{"Tab", Qt::TabFocusReason},
                                                                  {"Shift+Tab", Qt::BacktabFocusReason},
                                                                  {"a click", Qt::MouseFocusReason},
                                                                  {"a command", Qt::OtherFocusReason}};
        for (const auto& [way, why] : ways) {
            QTest::addRow("%s, numbers", way) << int(why) << "1,234.5"
                                              << "1234.50"
                                              << "7"
                                              << "7.0";
            // Hours keep four decimals: 37.45678 is kept, and shown, as 37.4568.
            QTest::addRow("%s, past the kept decimals", way) << int(why) << "2.345"
                                                             << "2.35"
                                                             << "37.45678"
                                                             << "37.4568";
            QTest::addRow("%s, no numbers", way) << int(why) << "12abc"
                                                 << "12abc"
                                                 << "0,125"
                                                 << "0,125";
            QTest::addRow("%s, blank", way) << int(why) << ""
                                            << ""
                                            << ""
                                            << "";
        }
        QTest::newRow("the window going to the back") << int(Qt::ActiveWindowFocusReason) << "1,234.5"
                                                      << "1,234.5"
                                                      << "7"
                                                      << "7";
        QTest::newRow("a popup over the field") << int(Qt::PopupFocusReason) << "1,234.5"
                                                << "1,234.5"
                                                << "7"
                                                << "7";
    }
    void leavingShowsTheFigureKept() {
        QFETCH(int, why);
        QFETCH(QString, typedAmount);
        QFETCH(QString, shownAmount);
        QFETCH(QString, typedHours);
        QFETCH(QString, shownHours);
        Form form;
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        form.amount->setText(typedAmount);
        form.hours->setText(typedHours);
        const QString total = form.total->text();
        leave(form.amount, Qt::FocusReason(why));
        leave(form.hours, Qt::FocusReason(why));
        QCOMPARE(form.amount->text(), shownAmount);
        QCOMPARE(form.hours->text(), shownHours);
        QCOMPARE(pendingModalActions(), 1);
        clearModalActions();
        QVERIFY(said.isEmpty());
        // The total was worked from the figures as they are kept, before the leaving too.
        QCOMPARE(form.total->text(), total);
    }

    // The command refuses the first field that holds no number, once, naming it; the field
    // keeps its text and takes the focus.
    void theCommandRefusesOnce() {
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.amount->setText(QStringLiteral("5"));
        form.hours->setText(QStringLiteral("1.2.3"));
        form.box->setFocus();
        QStringList said;
        answerRecording(QStringLiteral("OKButton"), &said);
        QVERIFY(!form.fields->accepted());
        QCOMPARE(said,
                 (QStringList{notAnAmountText(QStringLiteral("Hours"), u"1.2.3"), howFiguresAreWritten()}));
        QCOMPARE(form.hours->text(), QStringLiteral("1.2.3"));
        QCOMPARE(form.window.focusWidget(), form.hours);
        QCOMPARE(form.fields->firstRefused(), form.hours);
        form.hours->setText(QStringLiteral("1.5"));
        QVERIFY(form.fields->accepted());
        QCOMPARE(form.fields->firstRefused(), nullptr);
    }

    // A field the form proposes a figure in is selected whole when the user clicks into it,
    // so what is typed replaces the proposal; a part dragged over stays the user's choice.
    void aProposalIsSelectedWholeWhenClickedInto() {
        Form form;
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.fields->propose(form.amount);
        form.amount->setText(QStringLiteral("149.42"));
        form.box->setFocus();
        QTest::mouseClick(form.amount, Qt::LeftButton, {}, QPoint(4, form.amount->height() / 2));
        QCOMPARE(QApplication::focusWidget(), form.amount);
        QCOMPARE(form.amount->selectedText(), QStringLiteral("149.42"));
        QTest::keyClicks(form.amount, QStringLiteral("149.00"));
        QCOMPARE(form.amount->text(), QStringLiteral("149.00"));
        // A field that is no proposal keeps the click's place.
        form.box->setFocus();
        form.hours->setText(QStringLiteral("12"));
        QTest::mouseClick(form.hours, Qt::LeftButton, {}, QPoint(4, form.hours->height() / 2));
        QCOMPARE(form.hours->selectedText(), QString());
    }

    // While the form fills its fields with figures already worked, nothing is worked.
    void aFillingWorksNothing() {
        Form form;
        const int before = form.worked;
        {
            const FigureFields::Filling filling(form.fields);
            form.amount->setText(QStringLiteral("3"));
            form.total->setText(QStringLiteral("posted"));
        }
        QCOMPARE(form.worked, before);
        QCOMPARE(form.total->text(), QStringLiteral("posted"));
        form.fields->rework();
        QCOMPARE(form.total->text(), QStringLiteral("3.0000"));
    }
};

KESTOL_TEST(FigureFieldTest)
#include "FigureFieldTest.moc"
