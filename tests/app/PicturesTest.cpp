/*
 * Looks up each picture by name and checks the sizes its icon offers and that its pixels are not
 * all alike. The data function gives the name, the base size and whether a double-size version is
 * expected. The application icon is read by its resource path instead, after registerPictures().
 */
#include "app/Pictures.h"
#include "support/Harness.h"

#include <QTest>

// The pictures are compiled into the core library; these catch a picture file that
// is missing, unreadable or left out of the resources, or resources the linker dropped.
class PicturesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void everyPictureLoads_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("doubleScale");
        QTest::newRow("PAIDStamp") << "PAIDStamp" << QSize(160, 64) << false;
        QTest::newRow("Kestol64") << "Kestol64" << QSize(64, 64) << true;
        QTest::newRow("LedgerPad") << "LedgerPad" << QSize(46, 46) << true;
        QTest::newRow("Plus") << "Plus" << QSize(20, 18) << true;
        QTest::newRow("remove") << "remove" << QSize(20, 18) << true;
        for (const char* name : {"LaserCheck", "LaserCheckDim", "unpaid", "unpaidDim", "saveme", "saved"})
            QTest::newRow(name) << name << QSize(36, 36) << true;
        for (const char* name : {"darkdot", "reddot", "copperdot"})
            QTest::newRow(name) << name << QSize(20, 20) << true;
        QTest::newRow("securitylock") << "securitylock" << QSize(46, 46) << true;
        QTest::newRow("brownFolder") << "brownFolder" << QSize(16, 16) << true;
        for (const char* name : {"PersonTan", "PersonViolet", "PersonCanary", "PersonGreen", "PersonOrange",
                                 "PersonAqua", "PersonRose", "PersonGrey"})
            QTest::newRow(name) << name << QSize(16, 16) << true;
    }
    void everyPictureLoads() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, doubleScale);
        const QIcon* icon = picture(name);
        QVERIFY(icon);
        // A second lookup must return the same pointer, so the icon is kept and not built anew per
        // call.
        QCOMPARE(picture(name), icon);
        QList<QSize> expected{size};
        // Order counts in this comparison: "Plus" must offer 20 x 18 and then 40 x 36, "PAIDStamp"
        // only 160 x 64.
        if (doubleScale) expected << size * 2;
        QCOMPARE(icon->availableSizes(), expected);
        // A drawing, not an empty sheet: some pixels are see-through, some are not.
        const QImage img = icon->pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        // Half-transparent pixels count as solid. An empty image never enters the loops, so both
        // flags stay false and the test fails.
        bool clear = false, solid = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                (qAlpha(img.pixel(x, y)) == 0 ? clear : solid) = true;
        QVERIFY(clear && solid);
    }

    void applicationIconLoads() {
        registerPictures();
        // A missing resource gives a null image of size 0 x 0, which fails the comparison.
        const QImage icon(QStringLiteral(":/pictures/kestol.png"));
        QCOMPARE(icon.size(), QSize(256, 256));
    }
};

KESTOL_TEST(PicturesTest)
#include "PicturesTest.moc"
