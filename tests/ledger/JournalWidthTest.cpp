#include "LedgerFixture.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QTest>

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

// Every shown column of the list shows its texts whole, and the columns end at the list's
// edge unless what they need is more than the list has.
void columnsFit(const JnlBox* list) {
    int total = 0, needs = 0;
    for (int c = 0; c < JnlBox::Seconds; ++c) {
        if (list->isColumnHidden(c)) continue;
        QVERIFY2(list->columnWidth(c) >= list->neededWidth(c), qPrintable(QString::number(c)));
        total += list->columnWidth(c);
        needs += list->neededWidth(c);
    }
    if (needs <= list->viewport()->width())
        QCOMPARE(total, list->viewport()->width());
    else
        QCOMPARE(total, needs);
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
};

KESTOL_TEST(JournalWidthTest)
#include "JournalWidthTest.moc"
