// The company block that heads the printed business forms: a logo of any size stays in
// its box, clear of every text, and a long company name ends inside the page.

#include "entry/EntryPrintout.h"
#include "folios/FolioPrint.h"
#include "purchases/PurchaseOrderPrint.h"
#include "sales/invoice/InvoicePrintout.h"
#include "support/Harness.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A page of US Letter at 96 dots an inch, white, that stands for the printer's.
struct PageImage {
    // The printer supplies the resolution and page metrics, while the ink lands in the image
    // below, where it can be read back.
    QPrinter printer{QPrinter::ScreenResolution};
    QImage image;
    PageImage() {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        // At 96 dots an inch this gives 816 by 1056 dots.
        image = QImage(int(8.5 * printer.logicalDpiX()), 11 * printer.logicalDpiY(), QImage::Format_RGB32);
        // An inch is 0.0254 m, so 96 dots an inch become 3780 a metre. With the image at the
        // printer's resolution, a font sized in points covers as many dots as it would on the
        // printer.
        image.setDotsPerMeterX(qRound(printer.logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(printer.logicalDpiY() / 0.0254));
        // A new QImage holds undefined pixels; without the fill, leftovers could count as ink or
        // logo.
        image.fill(Qt::white);
    }
    // Turns the points the layout is given in into image dots: 96 / 72 is 1.333, so a 36 point
    // margin is 48 dots.
    double dotsPerPoint() const { return printer.logicalDpiY() / 72.0; }
};

// Matches the solid red of the test logo and near shades; an edge dot blended half with white
// (255, 128, 128) is left out.
bool isLogo(QColor c) {
    return c.red() > 200 && c.green() < 90 && c.blue() < 90;
}
// All three channels must be dark, so the red logo never counts as ink, nor do the pale edges of
// smoothed letters.
bool isInk(QColor c) {
    return c.red() < 140 && c.green() < 140 && c.blue() < 140;
}

const QStringList kCompany{
    QStringLiteral("Harbour Supply and Marine Provisioning Cooperative of the Eastern Seaboard Incorporated"),
    QStringLiteral("1 Main Street"), QStringLiteral("Springfield, ST 00000"), QStringLiteral("555-0100"),
    QStringLiteral("accounts@harbour-supply-and-marine-provisioning.example")};
} // namespace

class LetterheadTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void logoAndCompanyStayInTheirPlaces_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QSize>("logo");
        // Each document meets three logos: one too wide, one too tall, and one small enough to be
        // kept at its own size.
        for (const char* document : {"invoice", "purchase order", "folio", "general entry"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, wide logo").arg(document)))
                << QString::fromLatin1(document) << QSize(400, 120);
            QTest::newRow(qPrintable(QStringLiteral("%1, tall logo").arg(document)))
                << QString::fromLatin1(document) << QSize(150, 400);
            QTest::newRow(qPrintable(QStringLiteral("%1, small logo").arg(document)))
                << QString::fromLatin1(document) << QSize(60, 40);
        }
    }
    // Prints one document onto the page image, then judges it by colour alone: the red dots tell
    // where the logo went, and the dark ones must keep clear of it and of the right edge.
    void logoAndCompanyStayInTheirPlaces() {
        QFETCH(QString, document);
        QFETCH(QSize, logo);
        QTemporaryDir dir;
        QImage picture(logo, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 0));
        const QString logoFile = dir.filePath(QStringLiteral("logo.png"));
        // The invoice takes the picture itself, the other three read it from this file, so it has
        // to be on disk before they print. The folder lasts until the function returns.
        QVERIFY(picture.save(logoFile));

        PageImage page;
        QPainter painter(&page.image);
        // In points, as passed to the print functions; the checks below convert them to dots.
        const double left = 36, top = 36;
        if (document == u"invoice") {
            InvoicePrintout p;
            p.logo = picture;
            p.company = kCompany;
            p.customer = QStringLiteral("Tarn Hardware");
            p.date = QStringLiteral("3/14/2026");
            p.reference = QStringLiteral("1043");
            p.rows.append({QStringLiteral("1.0"), QStringLiteral("Part"), QStringLiteral("10.00"),
                           QStringLiteral("10.00"), QString()});
            p.totalSale = p.netSale = p.balance = QStringLiteral("10.00");
            printInvoicePages(page.printer, painter, p, left, top, 720);
        } else if (document == u"purchase order") {
            OrderPrintout o;
            o.logoFile = logoFile;
            o.company = kCompany;
            o.supplier = QStringLiteral("Tarn Hardware");
            o.date = QStringLiteral("3/14/2026");
            o.reference = QStringLiteral("77");
            o.rows.append({QStringLiteral("1"), QStringLiteral("Part"), QStringLiteral("10.00"),
                           QStringLiteral("10.00")});
            o.total = o.net = o.balance = QStringLiteral("10.00");
            printPurchaseOrder(page.printer, painter, o, left, top, 720);
        } else if (document == u"folio") {
            FolioPrintout f;
            f.logoFile = logoFile;
            f.company = kCompany;
            f.title = QStringLiteral("Estimate");
            f.customer = QStringLiteral("Tarn Hardware");
            f.date = QStringLiteral("3/14/2026");
            f.reference = QStringLiteral("12");
            printFolioDocument(page.printer, painter, f, left, top);
        } else {
            // Takes whatever name the branches above don't match, here "general entry".
            entry::EntryPrintout e;
            e.logoFile = logoFile;
            e.company = kCompany;
            e.journal = QStringLiteral("General Journal");
            e.date = QStringLiteral("3/14/2026");
            e.reference = QStringLiteral("5");
            e.rows.append(
                {QStringLiteral("Rent"), QStringLiteral("6010"), QStringLiteral("10.00"), QString()});
            entry::printEntry(page.printer, painter, e, left, top);
        }
        // Ends the drawing before the image is saved and read back.
        painter.end();
        // With KESTOL_PICTURES set to an existing folder, each page is also kept there for viewing
        // by eye, under a name such as letterhead-folio-60x40.png. A picture that can't be written
        // doesn't fail the test.
        if (const QString folder = qEnvironmentVariable("KESTOL_PICTURES"); !folder.isEmpty())
            page.image.save(QDir(folder).filePath(QStringLiteral("letterhead-%1-%2x%3.png")
                                                      .arg(document)
                                                      .arg(logo.width())
                                                      .arg(logo.height())));

        // The logo's extent and every inked dot of the page.
        const double unit = page.dotsPerPoint();
        // Starts empty and grows by one dot at a time into the smallest rectangle around all the
        // red.
        QRect logoArea;
        for (int y = 0; y < page.image.height(); ++y)
            for (int x = 0; x < page.image.width(); ++x)
                if (isLogo(page.image.pixelColor(x, y))) logoArea |= QRect(x, y, 1, 1);
        // Without any red dot the place and proportions checked next would mean nothing, and the
        // height would be no divisor.
        QVERIFY(!logoArea.isEmpty());
        // At 96 dots an inch the corner must be exactly (48, 48), so a logo centred in its box
        // would fail.
        QCOMPARE(logoArea.topLeft(), QPoint(qRound(left * unit), qRound(top * unit)));
        // A small logo keeps its own size, a point a pixel; a large one is scaled down, its
        // proportions kept.
        if (logo.width() <= 100) {
            // 60 pixels become 60 points, which is 80 dots at 96 an inch; two dots are allowed for
            // rounding. The other logos, 400 and 150 wide, take the branch below.
            QVERIFY(qAbs(logoArea.width() - logo.width() * unit) <= 2);
        } else {
            // The wide logo must come out near 400 / 120 = 3.33 and the tall one near 150 / 400 =
            // 0.375; the tolerance covers sides rounded to whole dots.
            const double shown = double(logoArea.width()) / logoArea.height();
            QVERIFY2(qAbs(shown - double(logo.width()) / logo.height()) < 0.05,
                     qPrintable(QString::number(shown)));
        }
        // Nothing inked lies on the logo, and no company line runs past the right edge.
        for (int y = 0; y < page.image.height(); ++y) {
            for (int x = 0; x < page.image.width(); ++x) {
                const QColor c = page.image.pixelColor(x, y);
                if (!isInk(c)) continue;
                // The logo's rectangle is widened by two dots on each side, so text that merely
                // touches its edge fails too.
                QVERIFY2(!logoArea.adjusted(-2, -2, 2, 2).contains(x, y),
                         qPrintable(QStringLiteral("ink at %1,%2 on the logo %3,%4 %5 x %6")
                                        .arg(x)
                                        .arg(y)
                                        .arg(logoArea.x())
                                        .arg(logoArea.y())
                                        .arg(logoArea.width())
                                        .arg(logoArea.height())));
                // The limit holds for every dark dot on the page, not the company lines alone: 541
                // points are dot 721 of the 816 across at 96 an inch.
                QVERIFY2(x <= qRound(541 * unit), qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
            }
        }
    }
};

KESTOL_TEST(LetterheadTest)
#include "LetterheadTest.moc"
