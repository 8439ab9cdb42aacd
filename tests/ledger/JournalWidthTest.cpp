#include "LedgerFixture.h"

#include "book/Book.h"
#include "book/Text.h"
#include "storage/BookWriter.h"
#include "ui/ColumnFit.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace {
// A bank row with a name and a title of `length` letters.
void addBankRows(LedgerWindow* w, int count, int length) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(journalLine(
            {QStringLiteral("12/%1/2026").arg(i % 28 + 1),
             QStringLiteral("Supply %1 ").arg(i) + QString(length, u'w'), QString::number(10000 + i),
             QStringLiteral("6010"), i % 2 ? QStringLiteral("12345.67") : QString(),
             i % 2 ? QString() : QStringLiteral("98765.43"), QStringLiteral("true"), QStringLiteral("Bank"),
             QStringLiteral("Office ") + QString(length, u'e'), QString(), QString()}));
    w->Cash->addEntries(lines);
    spin();
}

// A row of `list`'s journal with a description and a title of realistic length and
// amounts in the millions.
QStringList longRows(const QString& code, int count, const QString& description) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(journalLine({QStringLiteral("11/%1/2026").arg(i % 28 + 1),
                                  description + QString::number(i), QString::number(40000 + i),
                                  QStringLiteral("6010"), i % 2 ? QStringLiteral("2345678.91") : QString(),
                                  i % 2 ? QString() : QStringLiteral("1987654.32"), QStringLiteral("false"),
                                  code, QStringLiteral("Repairs and maintenance of leased premises"),
                                  QString(), QString()}));
    return lines;
}

// A description of 105 letters such as users type.
const QString kLongDescription = QStringLiteral("Quarterly maintenance contract for the warehouse heating, "
                                                "ventilation and air conditioning, invoice no. ");

// Shows `list` as a click on its row of the side bar does, so that the caption and the
// balance above it are the ones a user sees with it.
void showOnly(LedgerWindow* w, JnlBox* list) {
    for (int row = 1; row < w->SideBar->topLevelItemCount() && list->isHidden(); ++row) {
        w->SideBar->setCurrentItem(w->SideBar->topLevelItem(row));
        spin();
    }
    QVERIFY2(!list->isHidden(), qPrintable(list->objectName()));
}

int rightEdge(const JnlBox* list, int c) {
    return list->horizontalHeader()->sectionViewportPosition(c) + list->columnWidth(c);
}

// Every shown column of the list shows its texts whole, but where the texts need more
// than the list has: then the description and the title are cut to their share and
// every other column still shows whole. The columns end at the list's edge unless what
// the other columns need alone is more than the list has.
void columnsFit(const JnlBox* list) {
    int total = 0, needs = 0, fixedNeeds = 0;
    for (int c = 0; c < JnlBox::Seconds; ++c) {
        if (list->isColumnHidden(c)) continue;
        total += list->columnWidth(c);
        needs += list->neededWidth(c);
        if (!JnlBox::isNameColumn(c)) fixedNeeds += list->neededWidth(c);
    }
    const int room = list->viewport()->width();
    for (int c = 0; c < JnlBox::Seconds; ++c) {
        if (list->isColumnHidden(c)) continue;
        if (needs <= room || !JnlBox::isNameColumn(c))
            QVERIFY2(list->columnWidth(c) >= list->neededWidth(c), qPrintable(QString::number(c)));
    }
    if (needs <= room)
        QCOMPARE(total, room);
    else if (fixedNeeds < room / 2)
        QCOMPARE(total, room);
}
} // namespace

// The main window's width and the journal's columns, on whatever screen the test has.
class JournalWidthTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { freshLedger(); }

    // A new book opens wide enough for a typical entry in every column, as far as the
    // screen allows, and stays on the screen.
    void opensWideEnough() {
        LedgerWindow* w = LedgerWindow::instance();
        w->newFile();
        spin();
        const QRect screen = w->screen()->availableGeometry();
        QVERIFY(screen.contains(w->frameGeometry()));
        const bool screenFull = w->frameGeometry().width() == screen.width();
        QVERIFY2(screenFull || w->Cash->typicalWidth() <= w->Cash->viewport()->width(),
                 qPrintable(QStringLiteral("%1 wide on a screen of %2 for columns of %3 in a list of %4")
                                .arg(w->width())
                                .arg(screen.width())
                                .arg(w->Cash->typicalWidth())
                                .arg(w->Cash->viewport()->width())));
        QVERIFY(w->windowSettings.isEmpty());
        columnsFit(w->Cash);
    }

    void columnsShareTheRoom_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("length");
        QTest::newRow("1000 wide, short names") << 1000 << 4;
        QTest::newRow("1000 wide, names that nearly fill it") << 1000 << 14;
        QTest::newRow("1280 wide") << 1280 << 14;
        QTest::newRow("smallest window, long names") << 720 << 40;
    }
    void columnsShareTheRoom() {
        QFETCH(int, width);
        QFETCH(int, length);
        LedgerWindow* w = LedgerWindow::instance();
        addBankRows(w, 60, length);
        w->resize(width, w->height());
        spin();
        columnsFit(w->Cash);
        // A larger text keeps every column whole.
        w->setListboxTextSizes(18);
        spin();
        columnsFit(w->Cash);
    }

    // Every journal's headings take the text size, hidden ones too, so their columns are
    // measured at the size they show.
    void headingsFollowTheTextSize() {
        LedgerWindow* w = LedgerWindow::instance();
        w->setListboxTextSizes(18);
        for (JnlBox* list : w->journals())
            QCOMPARE(list->horizontalHeader()->font().pointSize(), 18);
        w->setListboxTextSizes(12);
        for (JnlBox* list : w->journals())
            QCOMPARE(list->horizontalHeader()->font().pointSize(), 12);
    }

    // The saved widths come back inside the list when the book is opened again.
    void savedAndOpenedAgain() {
        TempAppData data;
        const QString path = data.path(QStringLiteral("widths.ldg"));
        LedgerWindow* w = LedgerWindow::instance();
        // Names whose columns need a little less than the list has.
        addBankRows(w, 60, 4);
        w->resize(1000, w->height());
        spin();
        saveBookAs(w, path);
        QVERIFY(QFileInfo::exists(path));
        LedgerWindow* again = openBookFile(path);
        spin();
        QCOMPARE(again->width(), 1000);
        columnsFit(again->Cash);
        const int right = again->Cash->horizontalHeader()->sectionViewportPosition(JnlBox::Title) +
                          again->Cash->columnWidth(JnlBox::Title);
        QVERIFY(right <= again->Cash->viewport()->width());
    }

    // A long description or title is cut to its column's share rather than pushing the
    // amounts out of view; its whole text is the cell's tooltip, and a window wide enough
    // shows it whole. So it stays when the book is saved and opened again.
    void longNamesKeepTheAmountsInView_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("textSize");
        QTest::newRow("General, 946 x 499") << "General" << 946 << 499 << 12;
        QTest::newRow("bank, 1024 x 768") << "Cash" << 1024 << 768 << 12;
        QTest::newRow("General, 1280 x 1024, largest text") << "General" << 1280 << 1024 << 18;
        QTest::newRow("Purchases, 1100 x 800") << "Purchases" << 1100 << 800 << 12;
    }
    void longNamesKeepTheAmountsInView() {
        QFETCH(QString, journal);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, textSize);
        // The window is fitted to the screen when the book opens again: a size the screen
        // cannot hold is tried on the wide screen.
        if (!QGuiApplication::primaryScreen()->availableGeometry().contains(QRect(0, 0, width, height)))
            QSKIP("a window larger than this screen");
        TempAppData data;
        LedgerWindow* w = LedgerWindow::instance();
        JnlBox* list = w->findChild<JnlBox*>(journal);
        QVERIFY(list);
        const QString code = journal == u"Cash" ? QStringLiteral("Bank") : journal;
        list->addEntries(longRows(code, 300, kLongDescription));
        showOnly(w, list);
        w->setListboxTextSizes(textSize);
        w->resize(width, height);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        spin();
        auto check = [&](LedgerWindow* window, const QString& picture, bool layoutFits = true) {
            JnlBox* shown = window->findChild<JnlBox*>(journal);
            const int room = shown->viewport()->width();
            for (int c : {int(JnlBox::Debit), int(JnlBox::Credit), int(JnlBox::Jnl), int(JnlBox::Title)})
                QVERIFY2(rightEdge(shown, c) <= room, qPrintable(QStringLiteral("column %1 ends at %2 in %3")
                                                                     .arg(c)
                                                                     .arg(rightEdge(shown, c))
                                                                     .arg(room)));
            if (layoutFits) columnsFit(shown);
            if (const QString folder = qEnvironmentVariable("KESTOL_PICTURES"); !folder.isEmpty())
                window->grab().save(QDir(folder).filePath(picture + QStringLiteral(".png")));
        };
        check(w, QStringLiteral("journal-%1-%2-%3").arg(journal).arg(width).arg(textSize));

        // The cut description shows whole in its tooltip.
        QVERIFY(list->columnWidth(JnlBox::Description) < list->neededWidth(JnlBox::Description));
        const QRect cell = list->visualRect(list->model()->index(0, JnlBox::Description));
        QHelpEvent tip(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(list->viewport(), &tip);
        QCOMPARE(QToolTip::text(), list->cell(0, JnlBox::Description));
        QToolTip::hideText();

        // Saved and opened again, the layout brings the amounts back in view.
        const QString path = data.path(QStringLiteral("long names.ldg"));
        saveBookAs(w, path);
        LedgerWindow* again = openBookFile(path);
        showOnly(again, again->findChild<JnlBox*>(journal));
        again->setListboxTextSizes(textSize);
        spin();
        check(again, QStringLiteral("journal-%1-%2-%3-reopened").arg(journal).arg(width).arg(textSize));

        // A window wide enough shows the whole description.
        again->resize(3200, height);
        spin();
        JnlBox* wide = again->findChild<JnlBox*>(journal);
        // The saved widths hold on a wider window, each column at least its need.
        check(again, QStringLiteral("journal-%1-wide").arg(journal), false);
        for (int c = 0; c < JnlBox::Seconds; ++c)
            QVERIFY(wide->isColumnHidden(c) || wide->columnWidth(c) >= wide->neededWidth(c));
    }

    // A Sales journal of invoices with long customer names, at the largest text size in a
    // window of 1024: the amounts take what their figures need and the description gets
    // the rest, cut only where that rest is short of its text.
    void namesTakeWhatTheAmountsLeave_data() {
        QTest::addColumn<int>("textSize");
        QTest::newRow("default text size") << 12;
        QTest::newRow("largest text size") << 18;
    }
    void namesTakeWhatTheAmountsLeave() {
        QFETCH(int, textSize);
        LedgerWindow* w = LedgerWindow::instance();
        QStringList lines;
        for (int i = 0; i < 300; ++i)
            lines.append(journalLine(
                {QStringLiteral("11/%1/2026").arg(i % 28 + 1),
                 QStringLiteral("Rooftop chiller overhaul, Anderson-Whitfield Landscaping no. %1").arg(i),
                 QString::number(4000 + i), i % 3 ? QStringLiteral("4010") : QStringLiteral("110"),
                 i % 3 ? QString() : QStringLiteral("-12345.67"),
                 i % 3 ? QStringLiteral("1234567.50") : QString(), QStringLiteral("false"),
                 QStringLiteral("Sales"),
                 i % 3 ? QStringLiteral("Product Sales") : QStringLiteral("Receivables"), QString(),
                 QString()}));
        w->Sales->addEntries(lines);
        showOnly(w, w->Sales);
        w->setListboxTextSizes(textSize);
        w->resize(1024, 700);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        spin();
        JnlBox* list = w->Sales;
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.font = list->font();
        option.fontMetrics = QFontMetrics(list->font());
        // Every column but the names as wide as its widest text (heading or cell), no wider.
        int figures = 0;
        for (int c = 0; c < JnlBox::Seconds; ++c) {
            if (list->isColumnHidden(c) || JnlBox::isNameColumn(c)) continue;
            int widest = list->horizontalHeader()->sectionSizeHint(c);
            for (int r = 0; r < list->rowCount(); ++r)
                widest = std::max(
                    widest, list->itemDelegate()->sizeHint(option, list->model()->index(r, c)).width() + 1);
            QCOMPARE(list->columnWidth(c), widest);
            figures += widest;
        }
        // The names take the rest of the list, each at least as wide as its heading or, at
        // the largest text, a few letters and the ellipsis.
        const int names = list->columnWidth(JnlBox::Description) + list->columnWidth(JnlBox::Title);
        int least = 0;
        for (int c : {int(JnlBox::Description), int(JnlBox::Title)})
            least += std::min(
                list->neededWidth(c),
                columnfit::leastNameWidth(list->fontMetrics(), list->horizontalHeader()->sectionSizeHint(c)));
        QCOMPARE(names, std::max(least, list->viewport()->width() - figures));
        if (const QString folder = qEnvironmentVariable("KESTOL_PICTURES"); !folder.isEmpty())
            w->grab().save(QDir(folder).filePath(QStringLiteral("sales-journal-%1.png").arg(textSize)));
    }

    // A new book opens wide enough for a typical entry in whichever journal the user
    // turns to, as far as the screen allows: one started with File > New, and one the
    // chart builder wrote, which keeps an empty layout.
    void newBookOpensWideEnoughForEveryJournal_data() {
        QTest::addColumn<bool>("fromBuilder");
        QTest::newRow("File > New") << false;
        QTest::newRow("written by the chart builder") << true;
    }
    void newBookOpensWideEnoughForEveryJournal() {
        QFETCH(bool, fromBuilder);
        TempAppData data;
        LedgerWindow* w = LedgerWindow::instance();
        if (fromBuilder) {
            const QString path = data.path(QStringLiteral("New Accounting.ldg"));
            Book book;
            QString error;
            QVERIFY2(storage::writeBookFile(book, path, QString(), QString(), &error), qPrintable(error));
            w = openBookFile(path);
        } else {
            w->newFile();
        }
        spin();
        const QRect screen = w->screen()->availableGeometry();
        QVERIFY(screen.contains(w->frameGeometry()));
        const bool screenFull = w->frameGeometry().width() == screen.width();
        for (JnlBox* list : w->journals()) {
            showOnly(w, list);
            QVERIFY2(
                screenFull || list->typicalWidth() <= list->viewport()->width(),
                qPrintable(QStringLiteral("%1: %2 wide on a screen of %3 for columns of %4 in a list of %5")
                               .arg(list->objectName())
                               .arg(w->width())
                               .arg(screen.width())
                               .arg(list->typicalWidth())
                               .arg(list->viewport()->width())));
            QVERIFY(rightEdge(list, JnlBox::Title) <= list->viewport()->width());
        }
    }

    // A journal code longer than any a user types (one a book brought in) widens its
    // column no more than a code of a few words would: the heading "Jnl" shows whole, the
    // description keeps its room, and the cut code shows whole in its tooltip.
    void aLongCodeWidensItsColumnNoFurther_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("textSize");
        QTest::newRow("1024, largest text") << 1024 << 18;
        QTest::newRow("1280, largest text") << 1280 << 18;
        QTest::newRow("1024, default text") << 1024 << 12;
    }
    void aLongCodeWidensItsColumnNoFurther() {
        QFETCH(int, width);
        QFETCH(int, textSize);
        if (QGuiApplication::primaryScreen()->availableGeometry().width() < width)
            QSKIP("a window wider than this screen");
        LedgerWindow* w = LedgerWindow::instance();
        const QString code =
            QStringLiteral("Year-End Adjusting Entries for Depreciation and Accrued Interest");
        w->General->addEntries(longRows(QStringLiteral("General"), 40, QStringLiteral("Depreciation of the van ")));
        showOnly(w, w->General);
        w->setListboxTextSizes(textSize);
        w->resize(width, 700);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        spin();
        JnlBox* list = w->General;
        const int jnlBefore = list->columnWidth(JnlBox::Jnl);
        const int descriptionBefore = list->columnWidth(JnlBox::Description);
        w->General->addEntries(longRows(code, 1, QStringLiteral("Accrued interest on the note ")));
        spin();
        keepPicture(w, QStringLiteral("general-journal-long-code-%1-%2").arg(width).arg(textSize));
        const int jnl = list->columnWidth(JnlBox::Jnl);
        QVERIFY2(jnl >= list->horizontalHeader()->sectionSizeHint(JnlBox::Jnl), qPrintable(QString::number(jnl)));
        QVERIFY2(jnl <= std::max(jnlBefore, columnfit::codeCellCap(list)), qPrintable(QString::number(jnl)));
        // The description gives the code no more than the cap's room.
        QVERIFY2(list->columnWidth(JnlBox::Description) >= descriptionBefore - (jnl - jnlBefore),
                 qPrintable(QStringLiteral("%1 of %2").arg(list->columnWidth(JnlBox::Description)).arg(descriptionBefore)));
        // The cut code whole in its tooltip.
        const int row = list->rowCount() - 1;
        list->scrollTo(list->model()->index(row, JnlBox::Jnl));
        spin();
        const QRect cell = list->visualRect(list->model()->index(row, JnlBox::Jnl));
        QHelpEvent tip(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(list->viewport(), &tip);
        QCOMPARE(QToolTip::text(), code);
        QToolTip::hideText();
    }

    // Texts of one length in other letters each take their own width: the widest of a
    // column is measured as it is, whatever narrower text of its length came before it.
    void textsOfOneLengthTakeTheirOwnWidth_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("descriptions")
            << int(JnlBox::Description)
            << QStringList{QStringLiteral("Supplies iiiiiiiiiiii"), QStringLiteral("Supplies WWWWWWWWWWWW"),
                           QStringLiteral("Supplies iiiiiiiiiiii")};
        QTest::newRow("titles, the last letter apart")
            << int(JnlBox::Title)
            << QStringList{QStringLiteral("Office 1111111111i"), QStringLiteral("Office 1111111111W")};
        QTest::newRow("titles, digits and letters")
            << int(JnlBox::Title) << QStringList{QStringLiteral("Unit 1111"), QStringLiteral("Unit MMMM")};
    }
    void textsOfOneLengthTakeTheirOwnWidth() {
        QFETCH(int, column);
        QFETCH(QStringList, texts);
        LedgerWindow* w = LedgerWindow::instance();
        QStringList lines;
        for (int i = 0; i < texts.size(); ++i) {
            QStringList cells{QStringLiteral("12/%1/2026").arg(i + 1),
                              QStringLiteral("Supply"),
                              QString::number(100 + i),
                              QStringLiteral("6010"),
                              QStringLiteral("12.50"),
                              QString(),
                              QStringLiteral("false"),
                              QStringLiteral("Bank"),
                              QStringLiteral("Office"),
                              QString(),
                              QString()};
            // The line has the cleared mark before the journal code, which the list has not.
            cells[column < JnlBox::Jnl ? column : column + 1] = texts.at(i);
            lines.append(journalLine(cells));
        }
        w->Cash->addEntries(lines);
        w->resize(1280, 700);
        spin();
        const QFontMetrics metrics(w->Cash->font());
        for (const QString& text : std::as_const(texts))
            QVERIFY2(w->Cash->neededWidth(column) > metrics.horizontalAdvance(text),
                     qPrintable(QStringLiteral("%1 for \"%2\" of %3")
                                    .arg(w->Cash->neededWidth(column))
                                    .arg(text)
                                    .arg(metrics.horizontalAdvance(text))));
    }

    // A book whose cells stand at the largest a cell may be shows in its journal as one of
    // short cells does: each cell is handed to the list cut to what a column can show,
    // ending in an ellipsis, and kept whole in the book; its tooltip tells the cut text.
    void cellsAtTheBoundShowCut() {
        LedgerWindow* w = LedgerWindow::instance();
        const QString huge = QStringLiteral("Delivery ") + QString(1 << 20, u'w');
        QStringList lines;
        for (int i = 0; i < 6; ++i)
            lines.append(journalLine({QStringLiteral("11/%1/2026").arg(i + 1), huge, huge, QStringLiteral("6010"),
                                      QStringLiteral("12.50"), QString(), QStringLiteral("false"), huge, huge,
                                      QString(), QString()}));
        w->General->addEntries(lines);
        showOnly(w, w->General);
        w->resize(1024, 700);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        spin();
        JnlBox* list = w->General;
        QCOMPARE(list->cell(0, JnlBox::Description), huge);
        for (int c : {int(JnlBox::Description), int(JnlBox::Ref), int(JnlBox::Jnl), int(JnlBox::Title)}) {
            const QString shown = list->model()->index(0, c).data().toString();
            QCOMPARE(shown.size(), ShownLetters + 1);
            QVERIFY(huge.startsWith(shown.chopped(1)));
            QVERIFY(shown.endsWith(u'\u2026'));
        }
        // The columns are what a long text would have them be; the amounts stay in view.
        QVERIFY(list->columnWidth(JnlBox::Jnl) <= columnfit::codeCellCap(list, true));
        QVERIFY(rightEdge(list, JnlBox::Debit) <= list->viewport()->width());
        const QRect cell = list->visualRect(list->model()->index(0, JnlBox::Description));
        QHelpEvent tip(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
        QCoreApplication::sendEvent(list->viewport(), &tip);
        QVERIFY(QToolTip::text().size() <= ShownLetters + 1);
        QVERIFY(QToolTip::text().startsWith(QStringLiteral("Delivery www")));
        QToolTip::hideText();
        keepPicture(w, QStringLiteral("general-journal-cells-at-the-bound"));
    }
};

KESTOL_TEST(JournalWidthTest)
#include "JournalWidthTest.moc"
