/*
 * Shows product or account quantities for a period in a banded list and writes the same rows out
 * as tab-separated text. The constructor builds the list and buttons and takes the text size from
 * the book when a ledger window exists. volumeStats then replaces the rows, shows the window and
 * measures the columns into m_needs. The event filter reuses those widths whenever the list's
 * viewport is resized, so m_needs has to be measured again after the rows change. The export reads
 * the list's cells, not the book, and so writes what the last fill put there.
 */
#include "sales/PriceSummary.h"

#include "app/Platform.h"
#include "app/TextFile.h"
#include "book/ProductVolume.h"
#include "ledger/LedgerWindow.h"
#include "ui/ColumnFit.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Rows banded, the quantities right-aligned; the selected row keeps its highlight.
class SummaryDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        // The band is filled before the base class draws, so the text lands on top of it. Rows
        // count from 0: row 0 is tinted, row 1 white. A selected row is skipped, leaving its
        // background to the style.
        if (!o.state.testFlag(QStyle::State_Selected))
            painter->fillRect(o.rect, index.row() % 2 == 0 ? QColor(242, 234, 211) : QColor(Qt::white));
        o.palette.setColor(QPalette::Text, Qt::black);
        QStyledItemDelegate::paint(painter, o, index);
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The base call comes first because it fills in the alignment from the model, which would
        // otherwise overwrite this one.
        if (index.column() == 1 || index.column() == 2)
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

} // namespace

PriceSummary::PriceSummary() {
    setObjectName(QStringLiteral("PriceSummary"));
    setWindowTitle(QStringLiteral("Price Summary"));
    ListBox1 = new ListBox(QStringLiteral("ListBox1"),
                           {QStringLiteral("Account/Product"), QStringLiteral("Sold"), QStringLiteral("Pur"),
                            QStringLiteral("+/-")},
                           -1, this);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The fourth cell (an account key, not a difference) is kept for the export only.
    ListBox1->setColumnHidden(3, true);
    // A view does not own its delegate; the list as parent is what deletes it.
    ListBox1->setItemDelegate(new SummaryDelegate(ListBox1));
    // Every cell shows whole: each column takes what its widest text needs and the name
    // column what is left; the window widens for long names as far as the screen
    // allows, and beyond that the list scrolls sideways.
    ListBox1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListBox1->horizontalHeader()->setStretchLastSection(false);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter goes on the viewport because the columns must fit its width, which excludes the
    // vertical scroll bar.
    ListBox1->viewport()->installEventFilter(this);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setDefault(true);
    PushButton2 = new QPushButton(QStringLiteral("Export..."), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PushButton2);
    buttons->addStretch(1);
    buttons->addWidget(PushButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(buttons);
    resize(360, 320);

    // The ledger window may not exist yet; the list then keeps its default font and row height.
    if (LedgerWindow* main = LedgerWindow::existing()) {
        // A size the settings do not hold keeps the system size.
        if (const int size = main->book().listTextSize(); size > 0) {
            QFont f = ListBox1->font();
            f.setPointSize(size);
            ListBox1->setFont(f);
            // Half as high again as the text, and never lower than the text needs.
            const int height = std::max(size + size / 2, QFontMetrics(f).height() + 6);
            ListBox1->verticalHeader()->setMinimumSectionSize(height);
            ListBox1->verticalHeader()->setDefaultSectionSize(height);
        }
    }
    connect(PushButton1, &QPushButton::clicked, this, [this] { close(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Pressed(); });
}

void PriceSummary::volumeStats(const QString& period, bool yearToDate, bool byAccount) {
    LedgerWindow* main = LedgerWindow::instance();
    // The one window is reused between reports, so the rows of the previous report have to go
    // first.
    ListBox1->deleteAllRows();
    for (const QStringList& r :
         priceSummary(main->book(), volumePeriod(period, yearToDate, main->workingYear()), byAccount))
        ListBox1->addRow(r);
    Show();
    // Measured only once the new rows are in, since the widest text decides each width; the result
    // is kept for later resizes.
    m_needs = columnfit::needs(ListBox1);
    columnfit::widen(this, ListBox1, columnfit::spread(ListBox1, m_needs, 0));
}

bool PriceSummary::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox1->viewport() && event->type() == QEvent::Resize)
        columnfit::spread(ListBox1, m_needs, 0);
    // The resize is passed on, not swallowed, so the viewport still handles it itself.
    return KDialog::eventFilter(watched, event);
}

void PriceSummary::PushButton2_Pressed() {
    const QString path = Platform::chooseSaveFileWithSuffix(
        this, QStringLiteral("TEXT"), QStringLiteral("Price Summary.txt"), QStringLiteral("txt"));
    // An empty path means no file was chosen, and nothing is written.
    if (path.isEmpty()) return;
    QStringList lines;
    // Each row becomes one line of four cells, the hidden fourth included, with no heading line;
    // an empty list yields no lines.
    for (int r = 0; r < ListBox1->rowCount(); ++r)
        lines.append(QStringList{ListBox1->cell(r, 0), ListBox1->cell(r, 1), ListBox1->cell(r, 2),
                                 ListBox1->cell(r, 3)}
                         .join(u'\t'));
    if (const QString error = writeTextLines(path, lines); !error.isEmpty())
        showNotice(QStringLiteral("The price summary could not be exported."), error);
}
