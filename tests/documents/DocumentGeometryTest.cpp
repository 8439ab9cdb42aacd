#include "folios/Folio.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "purchases/Purchase.h"
#include "sales/Receipts.h"
#include "sales/invoice/Invoice.h"
#include "support/FormChecks.h"
#include "support/Harness.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QToolTip>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

namespace {
const QList<ChartAccount> kChart{{"102", "Cash on Hand"},
                                 {"110", "Receivables from Customers and Clients"},
                                 {"201", "Accounts Payable to Suppliers"},
                                 {"220", "Sales Tax Payable to the State Department of Revenue"},
                                 {"410", "Sales Discounts"},
                                 {"411", "Sales Refunds"},
                                 {"510", "Purchase Discounts"},
                                 {"609", "Short (Over)"},
                                 {"4010", "Product Sales", true},
                                 {"6010", "Repairs and Maintenance of Leased Premises"}};

// A book such as a shop keeps: the accounts set, a long tax rate name, hundreds of
// journal rows with long names and negative amounts, and the list text size.
LedgerWindow* realisticBook(int listSize) {
    LedgerWindow* main = LedgerWindow::instance();
    emptyBook(main);
    main->InvoiceAccts = QStringLiteral("102\t110\t410\t609\t411\t220\t\tVAToff\tnoFolioDates");
    main->PurchaseAccts = QStringLiteral("102\t201\t510\t609\t511\t220\t");
    main->JobList = QStringList{QString()};
    if (!main->BankButton) main->BankButton = new QCheckBox(main->content());
    resetSession(main);
    fillChart(kChart);
    main->SalesTaxRates = {QStringLiteral("Maine Meals and Lodging Tax (Prepared Food)-8.0"),
                           QStringLiteral("State-6.5")};
    QList<QStringList> rows;
    for (int i = 0; i < 300; ++i)
        rows.append(QStringList{
            QStringLiteral("11/%1/2026").arg(i % 28 + 1),
            QStringLiteral("Rooftop chiller overhaul for Anderson-Whitfield Landscaping %1").arg(i),
            QString::number(4000 + i), QStringLiteral("4010"),
            i % 2 ? QStringLiteral("-2345678.91") : QString(),
            i % 2 ? QString() : QStringLiteral("1987654.32"), QStringLiteral("false"),
            QStringLiteral("Sales"), QStringLiteral("Product Sales"), QString(), QString()});
    main->Sales->addEntries(rows);
    if (listSize) main->windowSettings = QStringLiteral("0\t0\t0\t%1").arg(listSize);
    return main;
}

// The window's figures and fields as a busy document shows them: a long name, negative
// amounts in the millions, a two-line address.
void fillDocument(DropEntryWindow* w) {
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->text().isEmpty() && (l->alignment() & Qt::AlignRight) && l->objectName() != u"ItemCount")
            l->setText(l->objectName() == u"Tax" ? QStringLiteral("8.000")
                                                 : QStringLiteral("(1,234,567.89)"));
    for (QLineEdit* f : w->findChildren<QLineEdit*>()) {
        const QString name = f->objectName();
        if (name == u"Customer")
            f->setText(QStringLiteral("Anderson-Whitfield Landscaping"));
        else if (name == u"DateField")
            f->setText(QStringLiteral("12/28/2026"));
        else if (name == u"Reference")
            f->setText(QStringLiteral("104217"));
        else if (name == u"Discount")
            f->setText(QStringLiteral("12.50"));
        else if (f->alignment() & Qt::AlignRight)
            f->setText(QStringLiteral("-12,345.67"));
    }
    if (auto* mail = w->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))) {
        mail->setChecked(true);
        if (auto* address = w->findChild<QPlainTextEdit*>(QStringLiteral("AddressField")))
            address->setPlainText(QStringLiteral("4721 N. Lincoln Ave.\nSpringfield, IL 62701"));
    }
}

// Where a control draws: a label's text within its box, any other control its box.
QRect drawnPlace(const QWidget* w) {
    const QRect r = w->geometry();
    const auto* l = qobject_cast<const QLabel*>(w);
    if (!l || l->wordWrap() || !l->pixmap().isNull()) return r;
    if (l->text().isEmpty()) return {};
    const int width = std::min(r.width(), l->fontMetrics().horizontalAdvance(l->text()));
    if (l->alignment() & Qt::AlignRight) return QRect(r.right() + 1 - width, r.y(), width, r.height());
    if (l->alignment() & Qt::AlignHCenter) return QRect(r.center().x() - width / 2, r.y(), width, r.height());
    return QRect(r.x(), r.y(), width, r.height());
}

DropEntryWindow* openDocument(const QString& kind) {
    const QDate today(2026, 12, 28);
    if (kind == u"Invoice") return Invoice::blankOpening(today);
    if (kind == u"Folio") return Folio::newFolio(today);
    if (kind == u"Purchase") return Purchase::blankOpening(today);
    return Receipts::blankOpening(today);
}

void closeDocuments() {
    clearModalActions();
    discardOpen<Invoice>();
    discardOpen<Folio>();
    discardOpen<Purchase>();
    discardOpen<Receipts>();
    spin();
}
} // namespace

// The document windows on whatever screen the test has: every caption, button, field
// and figure shows whole, at the default and the largest text size, and the window
// stands inside the screen's available area.
class DocumentGeometryTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void cleanup() { closeDocuments(); }

    void everyTextShowsWhole_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("listSize");
        for (const char* kind : {"Invoice", "Folio", "Purchase", "Receipts"}) {
            QTest::addRow("%s, default text size", kind) << QString::fromLatin1(kind) << 0 << 0;
            QTest::addRow("%s, largest text size", kind) << QString::fromLatin1(kind) << 16 << 18;
        }
    }
    void everyTextShowsWhole() {
        QFETCH(QString, kind);
        QFETCH(int, points);
        QFETCH(int, listSize);
        const ScreenTextSize size(points);
        realisticBook(listSize);
        DropEntryWindow* w = openDocument(kind);
        QVERIFY(w);
        fillDocument(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        spin();
        const QRect screen = w->screen()->availableGeometry();
        keepPicture(w, QStringLiteral("%1-%2-%3").arg(kind).arg(screen.width()).arg(points));
        QVERIFY2(screen.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                     .arg(w->frameGeometry().x())
                                                                     .arg(w->frameGeometry().y())
                                                                     .arg(w->frameGeometry().width())
                                                                     .arg(w->frameGeometry().height())));
        // The tax caption holding the long rate name is shortened, the whole name in its
        // tooltip; "Sales Tax:" and the others show whole.
        QList<QWidget*> leaveOut;
        if (auto* tax = w->findChild<QLabel*>(QStringLiteral("StaticText16"));
            tax && tax->text().startsWith(u"Maine")) {
            leaveOut.append(tax);
            if (tax->fontMetrics().horizontalAdvance(tax->text()) > tax->contentsRect().width()) {
                QToolTip::hideText();
                QHelpEvent help(QEvent::ToolTip, tax->rect().center(), tax->mapToGlobal(tax->rect().center()));
                QApplication::sendEvent(tax, &help);
                QCOMPARE(QToolTip::text(), tax->text());
            }
        }
        const QStringList cut = cutTexts(w, leaveOut);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        // No control stands over another: a label counts where its text is drawn.
        const QList<QWidget*> controls = w->content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* a : controls)
            for (QWidget* b : controls)
                if (a < b && a->isVisibleTo(w) && b->isVisibleTo(w))
                    QVERIFY2(!drawnPlace(a).intersects(drawnPlace(b)),
                             qPrintable(a->objectName() + QStringLiteral(" over ") + b->objectName()));
        // The Mail box shows both lines of the address without scrolling.
        if (auto* address = w->findChild<QPlainTextEdit*>(QStringLiteral("AddressField"))) {
            QVERIFY(!address->verticalScrollBar()->isVisible());
            QVERIFY2(2 * address->fontMetrics().lineSpacing() <= address->viewport()->height(),
                     qPrintable(QString::number(address->viewport()->height())));
        }
    }

    // Grown for the largest text size, the form still follows the window's edges: the
    // list takes what the window gains, the totals and the command bar move with the
    // bottom right corner, the header stays.
    void largerFormFollowsTheWindow_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"Invoice", "Folio", "Purchase", "Receipts"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void largerFormFollowsTheWindow() {
        QFETCH(QString, kind);
        const ScreenTextSize size(16);
        realisticBook(18);
        DropEntryWindow* w = openDocument(kind);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        spin();
        auto* list = w->findChild<QWidget*>(QStringLiteral("Entry"));
        auto* post = w->findChild<QWidget*>(QStringLiteral("PostButton"));
        auto* date = w->findChild<QWidget*>(QStringLiteral("DateField"));
        QVERIFY(list && post && date);
        // The list and the command bar start where the form put them: nothing moved them
        // again as the window first showed.
        QCOMPARE(list->x(), 0);
        QVERIFY(post->geometry().bottom() < w->content()->height());
        QVERIFY(list->geometry().right() < w->content()->width());
        const QRect listBefore = list->geometry(), postBefore = post->geometry(),
                    dateBefore = date->geometry();
        w->resize(w->width() + 40, w->height() + 30);
        spin();
        QCOMPARE(list->geometry(), listBefore.adjusted(0, 0, 40, 30));
        QCOMPARE(post->geometry(), postBefore.translated(40, 30));
        QCOMPARE(date->geometry(), dateBefore);
    }
};

KESTOL_TEST(DocumentGeometryTest)
#include "DocumentGeometryTest.moc"
