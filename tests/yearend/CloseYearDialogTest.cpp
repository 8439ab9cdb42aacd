/*
 * Runs the year-end closing dialog against a fixed chart of accounts and checks which accounts it
 * offers, what a choice fills in, what OK accepts and how the dialog ends. Each test asks for the
 * dialog after the chart, and where it matters the sales settings or the font, are in place,
 * because its list is compared or used straight afterwards. Tests that show it modally queue their
 * actions with whenModal before ShowModal, and read the outcome from its fields and ButtonPressed
 * once that call returns.
 */
#include "yearend/CloseYearDialog.h"
#include "book/Book.h"
#include "ledger/LedgerWindow.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>

namespace {
// Two capital accounts whose titles differ only in letter case, an asset that shares
// their title ahead of them, an untitled one, the sales discounts account, one with a
// letter after its class, one that begins with a 3 but holds a control character no
// journal keeps, and accounts of other classes.
const QList<std::pair<const char*, const char*>> Accounts{
    {"101", "Cash Account"},
    {"150", "Owner's Capital"},
    {"203", "Sales Tax Payable"},
    {"301", "Owner's Capital"},
    {"302", "owner's capital"},
    {"305", "Drawings"},
    {"310", ""},
    {"350", "Sales Discounts"},
    {"3", "Equity"},
    {"3A", "Reserve"},
    {"3\x7f", "Broken"},
    {"399", "Retained Earnings"},
    {"401", "Sales"},
};

void useChart(LedgerWindow* w) {
    ListModel* chart = w->book().chart;
    // Clearing first keeps accounts the fresh book may hold out of the lists compared below.
    chart->clear();
    for (const auto& [account, title] : Accounts)
        chart->appendRow(
            ListRow{{QString::fromLatin1(account), QString::fromUtf8(title), QString(), QString()}, false});
}

// Keeps the order and any repeats of the box, so one comparison with the expected list checks both
// as well as the contents.
QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

// Qt sends activated for a user's own choice, not for an index set from code, so it is emitted by
// hand. The title is matched with its letter case; one that is not listed gives index -1, which
// clears the box.
void choose(CloseYearDialog* d, const QString& title) {
    const int i = d->AcctSelect->findText(title);
    d->AcctSelect->setCurrentIndex(i);
    Q_EMIT d->AcctSelect->activated(i);
}

// Whether a control shows its whole text at its size.
bool showsWhole(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        // No text, or a picture in its place, leaves nothing to cut off.
        if (l->text().isEmpty() || !l->pixmap().isNull()) return true;
        // A wrapped label grows downwards, so its width is taken as given and the height it then
        // needs is compared.
        if (l->wordWrap()) return l->heightForWidth(l->width()) <= l->height();
        return l->fontMetrics().horizontalAdvance(l->text()) <= l->width() &&
               l->fontMetrics().height() <= l->height();
    }
    if (const auto* b = qobject_cast<const QPushButton*>(w))
        return b->sizeHint().width() <= b->width() && b->sizeHint().height() <= b->height();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        // Asks the style how large a box must be for the current text with frame and arrow. The
        // size hint would not do, since by default it reckons with the widest item of the list.
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.currentText = c->currentText();
        const QSize content(c->fontMetrics().horizontalAdvance(c->currentText()), c->fontMetrics().height());
        const QSize need = c->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, c);
        return need.width() <= c->width() && need.height() <= c->height();
    }
    // A line edit's size hint takes no account of its text, so it serves for the height alone. The
    // width is measured from the text with 8 pixels to spare: 100 pixels of text need a field of
    // 108.
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->sizeHint().height() <= e->height() &&
               e->fontMetrics().horizontalAdvance(e->text()) + 8 <= e->width();
    // Controls of other kinds count as whole; everyTextShowsWhole still checks their place and
    // overlap.
    return true;
}
} // namespace

// Qt Test runs init and cleanup around each test and each of its data rows, so a row does not
// inherit the chart, settings or queued actions of the one before.
class CloseYearDialogTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() {
        useChart(freshMainWindow(true));
        // The third tab-separated number, 350, is the Sales Discounts account of the chart, so by
        // default the dialog leaves that account out.
        LedgerWindow::instance()->InvoiceAccts = QStringLiteral("4000\t120\t350\t2300");
    }
    void cleanup() {
        // Actions left queued by a failed test must not fire in the next one. The dialog may never
        // have been made, hence the null check below.
        clearModalActions();
        if (CloseYearDialog* d = CloseYearDialog::existing()) d->close();
        spin();
    }

    // The capital accounts by title, once each whatever the letter case, in chart order;
    // no other class, no account of no class, no untitled account and not the sales
    // discounts account while the sales settings name one.
    void theAccountList_data() {
        QTest::addColumn<QString>("salesSettings");
        QTest::addColumn<QStringList>("offered");
        // 301 stands for 302 as well and its spelling is the one listed. 310 has no title and the
        // 0x7f number counts as no account, so neither appears, while 3 and 3A both do.
        QTest::newRow("discounts account set")
            << "4000\t120\t350\t2300"
            << QStringList{"-", "Owner's Capital", "Drawings", "Equity", "Reserve", "Retained Earnings"};
        // With nothing naming 350 as the discounts account, it is an ordinary capital account and
        // takes its chart place after 305.
        QTest::newRow("no sales settings")
            << "" << QStringList{"-",      "Owner's Capital", "Drawings",         "Sales Discounts",
                                 "Equity", "Reserve",         "Retained Earnings"};
    }
    void theAccountList() {
        QFETCH(QString, salesSettings);
        QFETCH(QStringList, offered);
        // Replaces the value from init before the dialog is asked for, since the list is read with
        // no further step in between.
        LedgerWindow::instance()->InvoiceAccts = salesSettings;
        CloseYearDialog* d = CloseYearDialog::instance();
        QCOMPARE(items(d->AcctSelect), offered);
        QCOMPARE(d->AcctSelect->currentText(), QStringLiteral("-"));
        QVERIFY(d->EditField1->text().isEmpty() && d->AccountField->text().isEmpty());
        QCOMPARE(d->windowTitle(), QStringLiteral("Year End Closing"));
    }

    // A title fills the capital account it was listed for, never the asset titled alike
    // above it; "-" empties both fields.
    void aChoiceFillsItsCapitalAccount() {
        CloseYearDialog* d = CloseYearDialog::instance();
        // Values already in the fields show that a choice overwrites them rather than filling
        // empty fields alone.
        d->AccountField->setText(QStringLiteral("999"));
        d->TitleField->setText(QStringLiteral("Typed"));
        choose(d, QStringLiteral("Owner's Capital"));
        // Not 150, where a search of the whole chart by title would stop, and not 302, whose title
        // differs in case.
        QCOMPARE(d->AccountField->text(), QStringLiteral("301"));
        QCOMPARE(d->TitleField->text(), QStringLiteral("Owner's Capital"));
        // The box goes back to "-" after a choice; the two fields hold the result.
        QCOMPARE(d->AcctSelect->currentText(), QStringLiteral("-"));
        choose(d, QStringLiteral("Retained Earnings"));
        QCOMPARE(d->AccountField->text(), QStringLiteral("399"));
        // The box may already stand on "-", so setting the index changes nothing and the activated
        // signal sent by choose is what has to empty the fields.
        choose(d, QStringLiteral("-"));
        QVERIFY(d->AccountField->text().isEmpty() && d->TitleField->text().isEmpty());
    }

    // OK goes through with a date that reads and a capital account of the chart;
    // otherwise it says why and the dialog stays with what was typed.
    void okNeedsADateAndACapitalAccount_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        const QString noDate = QStringLiteral("The beginning date of the new year does not read as a date.");
        const QString noCapital =
            QStringLiteral("The closing account is not a capital account of the chart.");
        // The first three rows pair a bad date with the good account 301, and the refused rows
        // after them pair a good date with a bad account, so each refusal has a single possible
        // cause.
        QTest::newRow("no date") << ""
                                 << "301" << noDate;
        QTest::newRow("not a date") << "abc"
                                    << "301" << noDate;
        QTest::newRow("no such day") << "2/30/2025"
                                     << "301" << noDate;
        QTest::newRow("no account") << "1/1/2025"
                                    << "" << noCapital;
        QTest::newRow("an income account") << "1/1/2025"
                                           << "401" << noCapital;
        QTest::newRow("an asset titled alike") << "1/1/2025"
                                               << "150" << noCapital;
        // Beginning with a 3 is not enough: 388 is in no row of the chart.
        QTest::newRow("capital, not in the chart") << "1/1/2025"
                                                   << "388" << noCapital;
        // This number is in the chart and begins with a 3, so the control character alone must get
        // it refused.
        QTest::newRow("no account number, in the chart") << "1/1/2025"
                                                         << "3\x7f" << noCapital;
        QTest::newRow("a letter after its class, in the chart") << "1/1/2025"
                                                                << "3A"
                                                                << "";
        QTest::newRow("a capital account") << "1/1/2025"
                                           << "301"
                                           << "";
        // Blanks around the number and a two-digit year are both accepted.
        QTest::newRow("typed, two-digit year") << "7/1/25"
                                               << " 399 "
                                               << "";
    }
    void okNeedsADateAndACapitalAccount() {
        QFETCH(QString, date);
        QFETCH(QString, account);
        QFETCH(QString, refusal);
        CloseYearDialog* d = CloseYearDialog::instance();
        QString notice;
        bool stayed = false;
        whenModal([&](QWidget* w) {
            setFieldText(w, QStringLiteral("EditField1"), date);
            setFieldText(w, QStringLiteral("AccountField"), account);
            // Pressed once this action has returned, so the notice finds the next one.
            QTimer::singleShot(0, w, [w] { click(w, QStringLiteral("OKButton")); });
        });
        // Queued just where a notice is due. If the dialog accepted the entry instead, this action
        // would still be pending after ShowModal and the count checked there would not be 0.
        if (!refusal.isEmpty())
            whenModal([&](QWidget* w) {
                notice = labelText(w, QStringLiteral("StaticText1"));
                click(w, QStringLiteral("OKButton"));
                // Gives the notice time to go before the dialog is looked at. Cancel then ends
                // ShowModal, which a refused OK leaves running.
                QTimer::singleShot(50, d, [&] {
                    stayed = d->isVisible() && d->EditField1->text() == date;
                    click(d, QStringLiteral("Cancel"));
                });
            });
        d->ShowModal();
        QCOMPARE(pendingModalActions(), 0);
        // In an accepted row the second action was never queued, so notice is still empty and
        // stayed still false, matching the empty refusal.
        QCOMPARE(notice, refusal);
        QCOMPARE(stayed, !refusal.isEmpty());
        QCOMPARE(d->ButtonPressed, refusal.isEmpty() ? QStringLiteral("OK") : QStringLiteral("Cancel"));
        if (refusal.isEmpty()) {
            QVERIFY(d->newYear().isValid());
            // A typed account without a title takes the chart's.
            const QHash<QString, QString> titles{
                {"301", "Owner's Capital"}, {"3A", "Reserve"}, {" 399 ", "Retained Earnings"}};
            // The keys are the accounts as typed, so " 399 " is looked up with its blanks.
            QCOMPARE(d->capitalTitle(), titles.value(account));
        }
    }

    void keysAndTheCloseBox_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("word");
        QTest::newRow("Return") << "Return"
                                << "OK";
        QTest::newRow("Escape") << "Escape"
                                << "Cancel";
        QTest::newRow("close box") << "close"
                                   << "Cancel";
    }
    void keysAndTheCloseBox() {
        QFETCH(QString, how);
        QFETCH(QString, word);
        CloseYearDialog* d = CloseYearDialog::instance();
        // With a good date and account in place, Return can be accepted without a notice opening.
        d->EditField1->setText(QStringLiteral("1/1/2025"));
        choose(d, QStringLiteral("Owner's Capital"));
        whenModal([how](QWidget* w) {
            if (how == u"Return")
                QTest::keyClick(w, Qt::Key_Return);
            else if (how == u"Escape")
                QTest::keyClick(w, Qt::Key_Escape);
            else
                pressCloseBox(w);
        });
        d->ShowModal();
        QCOMPARE(d->ButtonPressed, word);
        // Hidden, not closed: the close still reads its fields.
        QCOMPARE(CloseYearDialog::existing(), d);
        QCOMPARE(d->AccountField->text(), QStringLiteral("301"));
    }

    // Every text shows whole at the standard size and at a large one, and no control
    // lies over another.
    void everyTextShowsWhole_data() {
        QTest::addColumn<int>("points");
        QTest::newRow("standard") << 0;
        QTest::newRow("large") << 18;
    }
    void everyTextShowsWhole() {
        QFETCH(int, points);
        const QFont before = QApplication::font();
        // 0 points leaves the application font alone. A larger font is set before the dialog is
        // asked for, so that the dialog is laid out with it.
        if (points > 0) {
            QFont big = before;
            big.setPointSize(points);
            QApplication::setFont(big);
        }
        ListModel* chart = LedgerWindow::instance()->book().chart;
        // Has to join the chart before the dialog is made, or choose would not find this long
        // title in the list.
        chart->appendRow(
            ListRow{{"398", "Retained Earnings and Accumulated Deficit of Earlier Years", "", ""}, false});
        CloseYearDialog* d = CloseYearDialog::instance();
        d->EditField1->setText(QStringLiteral("12/31/2024"));
        choose(d, QStringLiteral("Retained Earnings and Accumulated Deficit of Earlier Years"));
        d->show();
        spin();
        // Grandchildren are left out because their geometry is relative to their own parent, not
        // to the dialog, and could not be compared here.
        const QList<QWidget*> controls = d->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* w : controls) {
            QVERIFY2(showsWhole(w), qPrintable(w->objectName()));
            QVERIFY2(d->rect().contains(w->geometry()), qPrintable(w->objectName()));
            // Controls that merely touch pass: one at x 10 with width 90 ends at pixel 99, so a
            // neighbour starting at 100 does not intersect it.
            for (const QWidget* o : controls)
                QVERIFY2(w == o || !w->geometry().intersects(o->geometry()),
                         qPrintable(w->objectName() + u' ' + o->objectName()));
        }
        d->close();
        QApplication::setFont(before);
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in a .cpp file; its
// meta-object code needs the class definition above it.
KESTOL_TEST(CloseYearDialogTest)
#include "CloseYearDialogTest.moc"
