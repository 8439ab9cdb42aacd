#include "ui/PrintFaces.h"
#include "support/TestRegistry.h"

#include <QFontInfo>
#include <QTest>

Q_DECLARE_METATYPE(PrintFace)

// Printed pages hold the same rows on every machine only in the faces the program names
// and installs: another serif font stands in for "Times" with another line height.
class PrintFacesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void theNamedFacesDraw_data() {
        QTest::addColumn<PrintFace>("face");
        QTest::addColumn<QString>("family");
        QTest::newRow("forms") << PrintFace::Serif << "Liberation Serif";
        QTest::newRow("listings and checks") << PrintFace::Sans << "Liberation Sans";
    }
    void theNamedFacesDraw() {
        QFETCH(PrintFace, face);
        QFETCH(QString, family);
        const QFont font = printFont(face, 12);
        QCOMPARE(font.pointSizeF(), 12.0);
        QVERIFY2(QFontInfo(font).family() == family,
                 qPrintable(family +
                            QStringLiteral(" is not installed (scripts/deps.sh installs "
                                           "fonts-liberation2); the printouts fall back to ") +
                            QFontInfo(font).family()));
    }
};

KESTOL_TEST(PrintFacesTest)
#include "PrintFacesTest.moc"
