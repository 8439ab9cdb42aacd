/*
 * Checks the query dialog from its opening state to the report it starts. A small book is posted
 * before each test, and the values the dialog offers, as well as the Query button's state, are
 * checked against those rows. Text put in the value box drives the rest: it refills the list, sets
 * QueryText and enables or disables Query. Unlike the period dialogs, this one is gone when
 * ShowModal() returns, so results are read from a new dialog or from the report window.
 */
#include "ReportFixture.h"

#include "reports/QueryDialog.h"
#include "reports/ReportWindow.h"
#include "ui/ListBox.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Builds one tab-separated row of nine fields, with fixed values for those the tests do not vary.
// The empty field must stay in the list, since it holds its place as two tabs in a row; without it
// the journal and title would move one field to the left.
void post(JnlBox* list, const QString& date, const QString& description, const QString& account,
          const QString& jnl, const QString& title) {
    list->addEntry(QStringList{date, description, QStringLiteral("1"), account, QStringLiteral("5.00"),
                               QString(), QStringLiteral("false"), jnl, title}
                       .join(u'\t'));
}

// Lists the drop-down's entries in their order. The text being typed is not among them, so it can
// be checked apart from what is offered.
QStringList offered(const QueryDialog* d) {
    QStringList items;
    for (int i = 0; i < d->ComboBox1->count(); ++i)
        items.append(d->ComboBox1->itemText(i));
    return items;
}
} // namespace

class QueryDialogTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        LedgerWindow* main = freshBook();
        // The rows are chosen for the typing tests: two descriptions begin with "o" in different
        // case, two accounts begin with 6, and one description carries an item with a quantity and
        // a price. Changing them changes the expected lists below.
        post(main->Cash, "3/1/2026", "Office rent", "6000", "Bank", "Rent");
        post(main->Cash, "3/2/2026", "office supplies", "6100", "Bank", "Supplies");
        post(main->Sales, "3/3/2026", "Widget-4-25.00", "4010", "Sales", "Sales Widgets");
        post(main->General, "3/4/2026", "Accrual", "2100", "General", "Accrued Wages");
    }
    void cleanup() {
        clearModalActions();
        if (QueryDialog* d = QueryDialog::existing()) d->close();
        spin(0);
    }

    void firstState() {
        QueryDialog* d = QueryDialog::instance();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Query"));
        QCOMPARE(d->size(), QSize(389, 297));
        QCOMPARE(d->QueryField, QStringLiteral("Description"));
        QVERIFY(d->QueryText.isEmpty() && d->namechars.isEmpty() && d->ButtonPressed.isEmpty());
        QCOMPARE(d->choice(), 0);
        QVERIFY(d->ComboBox1->isEnabled() && d->ComboBox1->currentText().isEmpty() &&
                d->ComboBox1->count() == 0);
        // Twelve months and "All", which comes last, at index 12.
        QCOMPARE(d->PopupMenu1->count(), 13);
        QCOMPARE(d->PopupMenu1->currentText(), QStringLiteral("Jan"));
        QCOMPARE(d->PopupMenu1->itemText(12), QStringLiteral("All"));
        // The list's type is spelled out because the controls are of different classes, and a bare
        // braced list would have no single type to deduce.
        for (QWidget* w : std::initializer_list<QWidget*>{d->PopupMenu1, d->FromDate, d->ToDate,
                                                          d->StaticText4, d->StaticText5, d->QueryButton})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!d->RangeButton->isChecked());
        QVERIFY(d->QueryButton->isDefault());
        QCOMPARE(d->StaticText1->text(), QStringLiteral("For records that match:"));
        QCOMPARE(d->StaticText2->text(), QStringLiteral("Look in field:"));
        QStringList captions;
        for (QAbstractButton* b : d->RadioGroup1->findChildren<QAbstractButton*>())
            captions.append(b->text());
        QCOMPARE(captions, (QStringList{"Description", "Account", "Journal", "Memo/Job#", "Account Detail"}));
        // Every caption shows whole.
        for (QLabel* l : {d->StaticText1, d->StaticText2, d->StaticText4, d->StaticText5})
            QVERIFY2(l->width() >= l->fontMetrics().horizontalAdvance(l->text()),
                     qPrintable(l->objectName()));
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()),
                     qPrintable(b->objectName()));
    }

    // The focus goes from Cancel to the value box, the field buttons, the range box and
    // back, passing over the disabled controls.
    void tabOrder() {
        QueryDialog* d = QueryDialog::instance();
        QStringList order;
        QWidget* w = d->CancelButton;
        // The focus chain is a ring, so the walk needs its own end: nine names, or 40 steps if
        // they never come. The ninth name should be Cancel again, which proves that the eight
        // stops close into a circle.
        for (int i = 0; i < 40 && order.size() < 9; ++i, w = w->nextInFocusChain()) {
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !d->isAncestorOf(w)) continue;
            // The value box takes the focus through its text field.
            const QString name = d->ComboBox1->isAncestorOf(w) ? d->ComboBox1->objectName() : w->objectName();
            // The value box and its inner text field may both be met, and both give the name
            // ComboBox1, so a name that repeats the last one is dropped.
            if (order.isEmpty() || order.last() != name) order.append(name);
        }
        QCOMPARE(order.mid(0, 9),
                 (QStringList{"CancelButton", "ComboBox1", "Description", "Account", "Journal", "Memo/Job#",
                              "Account Detail", "RangeButton", "CancelButton"}));
    }

    // Escape and Cancel close the dialog; the next one starts afresh.
    void cancelClosesAndForgets_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelClosesAndForgets() {
        QFETCH(bool, escape);
        QueryDialog* d = QueryDialog::instance();
        whenModal([escape](QWidget* w) {
            auto* q = static_cast<QueryDialog*>(w);
            // A value that finds rows is entered first, so the dialog is left with a query ready
            // to run and the empty fields of the next one mean something.
            q->ComboBox1->setEditText(QStringLiteral("Office rent"));
            QVERIFY(q->QueryButton->isEnabled());
            if (escape)
                QTest::keyClick(q, Qt::Key_Escape);
            else
                click(q, QStringLiteral("CancelButton"));
        });
        d->ShowModal();
        // `d` must not be used from here on, as the dialog has ended with its modal loop.
        QVERIFY(!QueryDialog::isOpen());
        QueryDialog* again = QueryDialog::instance();
        QVERIFY(again->QueryText.isEmpty());
        QVERIFY(again->ComboBox1->currentText().isEmpty());
    }

    // Typing offers the values that begin with the text and enables Query only while
    // the value finds rows.
    void typingOffersValues() {
        QueryDialog* d = QueryDialog::instance();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QLineEdit* edit = d->ComboBox1->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("o"));
        QCOMPARE(d->namechars, QStringLiteral("o"));
        QCOMPARE(offered(d), (QStringList{"Office rent", "office supplies"}));
        // Refilling the list must leave the typed text and the cursor alone; otherwise the "ffice
        // rent" typed next would land in the wrong place.
        QCOMPARE(edit->cursorPosition(), 1);
        QCOMPARE(d->QueryText, QStringLiteral("o"));
        // "o" begins two values but is neither of them, so Query stays off. The full "office rent"
        // turns it on though the book has "Office rent": case does not count, and the typed form
        // is kept.
        QVERIFY(!d->QueryButton->isEnabled());
        QTest::keyClicks(edit, QStringLiteral("ffice rent"));
        QCOMPARE(edit->text(), QStringLiteral("office rent"));
        QCOMPARE(offered(d), QStringList{"Office rent"});
        QCOMPARE(d->QueryText, QStringLiteral("office rent"));
        QVERIFY(d->QueryButton->isEnabled());
        // An item typed with its quantity offers the item alone.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("Widget-4"));
        QCOMPARE(offered(d), QStringList{"Widget"});
        QVERIFY(!d->QueryButton->isEnabled());
        // A range without both dates keeps Query off.
        d->ComboBox1->setEditText(QStringLiteral("Accrual"));
        QVERIFY(d->QueryButton->isEnabled());
        d->RangeButton->setChecked(true);
        d->ComboBox1->setEditText(QStringLiteral("Accrual"));
        // The handler is called by hand because the box already reads "Accrual", and setting the
        // same text again is no change. The same holds after the dates are filled in, which do not
        // touch the box at all.
        d->ComboBox1_TextChanged();
        QVERIFY(!d->QueryButton->isEnabled());
        // The range has to take in the Accrual row, posted on 3/4/2026.
        d->FromDate->setText(QStringLiteral("3/1/2026"));
        d->ToDate->setText(QStringLiteral("3/31/2026"));
        d->ComboBox1_TextChanged();
        QVERIFY(d->QueryButton->isEnabled());
    }

    // Another field looks the typed value up there: a chosen title queries its account.
    void accountTitleQueriesItsNumber() {
        QueryDialog* d = QueryDialog::instance();
        d->ComboBox1->setEditText(QStringLiteral("Office rent"));
        d->setChoice(1);
        QCOMPARE(d->QueryField, QStringLiteral("Account"));
        QVERIFY(d->ComboBox1->currentText().isEmpty());
        QVERIFY(d->QueryText.isEmpty());
        // The typed "6" is matched against the account numbers 6000 and 6100, but their titles are
        // offered. Choosing "Supplies" then puts 6100 in QueryText, so the box and the query hold
        // different texts.
        d->ComboBox1->setEditText(QStringLiteral("6"));
        QCOMPARE(offered(d), (QStringList{"Rent", "Supplies"}));
        QVERIFY(!d->QueryButton->isEnabled());
        d->ComboBox1->setEditText(QStringLiteral("Supplies"));
        QCOMPARE(d->QueryText, QStringLiteral("6100"));
        QVERIFY(d->QueryButton->isEnabled());
    }

    // Query hands the field and the value to the main window's query report and closes.
    void queryRunsTheReport() {
        QueryDialog* d = QueryDialog::instance();
        whenModal([](QWidget* w) {
            auto* q = static_cast<QueryDialog*>(w);
            q->setChoice(3);
            q->ComboBox1->setEditText(QStringLiteral("office rent"));
            // Changing the field empties the value box, so the value is entered again after the
            // return to Description. The report must carry nothing over from the field tried
            // first.
            q->setChoice(0);
            q->ComboBox1->setEditText(QStringLiteral("office rent"));
            click(q, QStringLiteral("QueryButton"));
        });
        d->ShowModal();
        QVERIFY(!QueryDialog::isOpen());
        ReportWindow* report = ReportWindow::existing();
        QVERIFY(report && report->isVisible());
        // The heading repeats the value as it was typed, while the row shows the description as
        // posted. "office supplies" is not found, so there is one row.
        QCOMPARE(report->QueryDef->text(), QStringLiteral("Description:  office rent"));
        QCOMPARE(report->ReportList->rowCount(), 1);
        QCOMPARE(report->ReportList->cell(0, 1), QStringLiteral("Office rent"));
        // cleanup() closes the query dialog but not the report window, so the test does it.
        report->close();
    }
};

KESTOL_TEST(QueryDialogTest)
#include "QueryDialogTest.moc"
