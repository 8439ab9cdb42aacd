/*
 * Shows the product rows handed to load() in a searchable list whose rows can be dragged out, and
 * starts the volume reports. load() replaces the rows, brings the window to the front and then
 * fits the columns; the widths measured there stay in m_needs and are spread again whenever the
 * list is resized. rowColour() serves both the delegate, for real rows, and the list itself, for
 * the bands below them. The radio buttons decide, through choice(), which report the Summary
 * button opens. A second, hidden list is filled once, when the window is first shown.
 */
#include "sales/PriceList.h"

#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/ProductVolume.h"
#include "book/Products.h"
#include "book/Text.h"
#include "entry/EntryMenus.h"
#include "ledger/Commands.h"
#include "ledger/Conversions.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "reports/PeriodDialogs.h"
#include "reports/ReportWindow.h"
#include "sales/PriceSummary.h"
#include "ui/ColumnFit.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/UpDownArrows.h"
#include "ui/dialogs/Notices.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The order is shared: kHeadings and the cells built in load() follow it, and the alignment tests
// rely on Price to Pur being figures and Inc and Inv being accounts. A column put elsewhere has to
// be moved in all of them.
enum Column { Product, Price, Cost, Sold, Pur, Inc, Inv };

const QStringList kHeadings{QStringLiteral("Product"), QStringLiteral("Price"), QStringLiteral("Cost"),
                            QStringLiteral("Sold"),    QStringLiteral("Pur"),   QStringLiteral("Inc"),
                            QStringLiteral("Inv")};

// The product list: rows painted by the colour preferences, the bands carried on below
// the last row; figures right-aligned, accounts centred.
class PriceRows : public ListBox {
  public:
    PriceRows(PriceList* window, QWidget* parent)
        : ListBox(QStringLiteral("Prices"), kHeadings, -1, parent), m_window(window) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(viewport());
        const int h = verticalHeader()->defaultSectionSize();
        // Starts at the lower edge of the last row, or at 0 for an empty list. Ten rows of 24
        // pixels, not scrolled, give y = 240 and r = 10, so the colours carry on without a break.
        // The test h > 0 keeps the loop from running forever, as y would not grow.
        int y = rowCount() > 0 ? rowViewportPosition(rowCount() - 1) + rowHeight(rowCount() - 1) : 0;
        for (int r = rowCount(); y < viewport()->height() && h > 0; ++r, y += h)
            p.fillRect(QRect(0, y, viewport()->width(), h), m_window->rowColour(r));
        // Two painters may not be active on the same viewport, so this one ends before the base
        // class starts its own.
        p.end();
        ListBox::paintEvent(event);
    }
    // Where a figure or an account stands as PriceDelegate draws it: the figures at their
    // cells' right margin, the accounts centred. A piece of either at the list's edge
    // ("3.(" of 3.0, "50" of 501) stays blank.
    std::pair<int, int> figureSpan(const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (index.column() == Product || text.isEmpty()) return ListBox::figureSpan(index);
        // The same margin the styled item delegate leaves beside its text, so that the span
        // matches what is drawn.
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        const QRect room = visualRect(index).adjusted(margin, 0, -margin, 0);
        // Text wider than its cell is capped to the room, so the span never reaches beyond the
        // margins.
        const int width = std::min(fontMetrics().horizontalAdvance(text), std::max(0, room.width()));
        // The span's end is exclusive, while QRect::right() is the last pixel inside, hence the +
        // 1. Room from 100 to 159 and a text 20 wide give {140, 160}; centred, as in the account
        // columns, the same text gives {120, 140}.
        if (index.column() <= Pur) return {room.right() + 1 - width, room.right() + 1};
        const int left = room.left() + (room.width() - width) / 2;
        return {left, left + width};
    }

  private:
    PriceList* m_window;
};

class PriceDelegate : public QStyledItemDelegate {
  public:
    explicit PriceDelegate(PriceList* window) : QStyledItemDelegate(window), m_window(window) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        const bool selected = o.state.testFlag(QStyle::State_Selected);
        // A selected row is not filled, so the style's own highlight shows; other rows get their
        // band before the text is drawn over it.
        if (!selected) painter->fillRect(o.rect, m_window->rowColour(index.row()));
        o.palette.setColor(QPalette::Text, selected ? Qt::white : Qt::black);
        o.palette.setColor(QPalette::HighlightedText, Qt::white);
        QStyledItemDelegate::paint(painter, o, index);
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base class sets the alignment from the model's data, so it must run first or it
        // would overwrite the one chosen here.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() >= Price && index.column() <= Pur)
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        else if (index.column() >= Inc)
            option->displayAlignment = Qt::AlignCenter;
    }

  private:
    PriceList* m_window;
};

} // namespace

PriceList::PriceList() {
    setObjectName(QStringLiteral("PriceList"));
    setWindowTitle(QStringLiteral("Price List"));
    setMinimumSize(512, 301);
    resize(560, 360);
    QWidget* c = content();

    Canvas1 = form::canvas(c, "Canvas1", QRect(0, 0, 46, 46), LedgerPad());
    Canvas1->setFixedSize(46, 46);
    StaticText1 = new QLabel(QStringLiteral("Enter one or more letters of item name:"), c);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditField1 = new QLineEdit(c);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setMinimumWidth(160);
    UpDownArrows1 = new UpDownArrows(c);
    UpDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    UpDownArrows1->setFixedSize(13, 23);
    UpDownArrows1->setToolTip(QStringLiteral("Text size"));

    Prices = new PriceRows(this, c);
    Prices->setItemDelegate(new PriceDelegate(this));
    Prices->setSelectionMode(QAbstractItemView::SingleSelection);
    Prices->setDragEnabled(true);
    Prices->setDragDropMode(QAbstractItemView::DragOnly);
    // Every cell shows whole: each column takes what its widest text needs and the
    // product column what is left; the window widens for long names as far as the
    // screen allows, and beyond that the list scrolls sideways.
    Prices->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Prices->horizontalHeader()->setStretchLastSection(false);
    Prices->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter sits on three objects: the viewport for resizing, the list itself for key presses
    // and the content widget for painting the band.
    Prices->viewport()->installEventFilter(this);
    Prices->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Nothing shows this list; it keeps what the journals held.
    Inventory = new ListBox(QStringLiteral("Inventory"), kHeadings, -1, c);
    Inventory->hide();
    Inventory->setEnabled(false);

    BevelButton1 = new QPushButton(QStringLiteral("Summary"), c);
    BevelButton1->setObjectName(QStringLiteral("BevelButton1"));
    auto* group = new QWidget(c);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    byProduct = new QRadioButton(QStringLiteral("by product"), group);
    byAccount = new QRadioButton(QStringLiteral("by account"), group);
    byCustomerVendor = new QRadioButton(QStringLiteral("by customer/vendor"), group);
    byProduct->setObjectName(QStringLiteral("byProduct"));
    byAccount->setObjectName(QStringLiteral("byAccount"));
    byCustomerVendor->setObjectName(QStringLiteral("byCustomerVendor"));
    // The first choice, so choice() returns 0 until the user picks another button.
    byProduct->setChecked(true);
    auto* radios = new QHBoxLayout(group);
    radios->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* b : {byProduct, byAccount, byCustomerVendor})
        radios->addWidget(b);

    auto* top = new QHBoxLayout;
    top->addWidget(Canvas1);
    top->addStretch(1);
    top->addWidget(StaticText1);
    top->addWidget(EditField1);
    top->addWidget(UpDownArrows1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BevelButton1);
    bottom->addStretch(1);
    bottom->addWidget(group);
    auto* layout = new QVBoxLayout(c);
    layout->addLayout(top);
    layout->addWidget(Prices, 1);
    layout->addLayout(bottom);
    // The header band behind the picture and the search.
    c->installEventFilter(this);

    if (LedgerWindow* main = LedgerWindow::existing(); main && !main->LogoFile.isEmpty()) {
        QPixmap logo;
        // Only a picture that loads is shown; otherwise the ledger pad stays.
        if (QFileInfo(main->LogoFile).isFile() && logo.load(main->LogoFile))
            Canvas1->setPixmap(logo.scaled(Canvas1->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // Needs the finished list. The window is not visible yet, so fitColumns sets the column widths
    // but leaves the window's size alone.
    applyTextSize();

    connect(EditField1, &QLineEdit::textChanged, this, [this] { EditField1_SelectionChanged(); });
    Prices->installEventFilter(this);
    connect(Prices, &ListBox::dragRow, this, [this](int row) { Prices_DragRow(row); });
    connect(BevelButton1, &QPushButton::clicked, this, [this] { BevelButton1_Pressed(); });
    connect(UpDownArrows1, &UpDownArrows::upPressed, this, &PriceList::UpDownArrows1_UpPressed);
    connect(UpDownArrows1, &UpDownArrows::downPressed, this, &PriceList::UpDownArrows1_DownPressed);
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerChart"), [] { return entry::showChart(); });
    addMenuHandler(QStringLiteral("LedgerJobList"), [] { return entry::showJobList(); });
    addMenuHandler(QStringLiteral("LedgerInfo"), [] {
        if (const auto& open = pendingWindows().entityWindow) open();
        return true;
    });
}

void PriceList::menuBarSelected(MainMenuBar& bar) {
    for (const char* name : {"FileClose", "LedgerChart", "LedgerJobList"})
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(true);
}

void PriceList::applyTextSize() {
    // Without a ledger window the size counts as 0 and the list keeps its font.
    LedgerWindow* main = LedgerWindow::existing();
    // A size the settings do not hold (none, or not a number) keeps the system size.
    const int size = main ? main->book().listTextSize() : 0;
    if (size > 0) setTextSize(size);
}

// Font, row height and column widths depend on each other in this order: a font 16 pixels high
// gives rows of 24, and the columns are measured last, with the new font in place.
void PriceList::setTextSize(int points) {
    QFont f = Prices->font();
    f.setPointSize(points);
    Prices->setFont(f);
    // The rows grow with the text, so no letter is cut at any size.
    const int height = QFontMetrics(f).height() + 8;
    // Raising the minimum as well keeps a row from being made lower than its text needs.
    Prices->verticalHeader()->setMinimumSectionSize(height);
    Prices->verticalHeader()->setDefaultSectionSize(height);
    fitColumns();
}

// Measures the list afresh, so it has to run after every change of font or rows. The window is
// widened only while it is visible.
void PriceList::fitColumns() {
    m_needs = columnfit::needs(Prices);
    const int columns = columnfit::spread(Prices, m_needs, Product);
    if (isVisible()) columnfit::widen(this, Prices, columns);
}

void PriceList::UpDownArrows1_UpPressed() {
    // Steps by two points from the size really in use, which QFontInfo reports even where the font
    // was not set in points. A list at 12 goes to 14, unless LargestListText is lower.
    setTextSize(std::clamp(QFontInfo(Prices->font()).pointSize() + 2, SmallestListText, LargestListText));
}

void PriceList::UpDownArrows1_DownPressed() {
    setTextSize(std::clamp(QFontInfo(Prices->font()).pointSize() - 2, SmallestListText, LargestListText));
}

QColor PriceList::getColor(const QString& rgb) {
    return ::getColor(rgb);
}

// Also answers for rows past the end of the list, which have no account and are coloured without
// one. For a real row the first cell filled counts, in the order Inv, Inc, Product: with Inv empty
// and Inc 401, the colour is that of 401. Without an App object the list of colours is empty.
QColor PriceList::rowColour(int row) const {
    const QStringList colours = App::instance() ? App::instance()->transactionColors : QStringList();
    QString account;
    if (row < Prices->rowCount()) {
        for (int c : {int(Inv), int(Inc), int(Product)}) {
            account = Prices->cell(row, c);
            if (!account.isEmpty()) break;
        }
    }
    return journalRowColor(row, Prices->rowCount(), account, colours);
}

bool PriceList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        QPainter p(content());
        const QColor band = darkAppearance() ? QColor(95, 103, 103) : QColor(178, 196, 194);
        p.fillRect(QRect(0, 0, content()->width(), Prices->geometry().top()), band);
        // Returning false lets the content widget go on with its own painting, over the band.
        return false;
    }
    // The list still handles the key its usual way afterwards.
    if (watched == Prices->viewport() && event->type() == QEvent::Resize)
        columnfit::spread(Prices, m_needs, Product);
    if (watched == Prices && event->type() == QEvent::KeyPress)
        Prices_KeyDown(static_cast<QKeyEvent*>(event)->text());
    return KWindow::eventFilter(watched, event);
}

void PriceList::showEvent(QShowEvent* event) {
    KWindow::showEvent(event);
    // The window can be shown many times, and fillInventory appends; the flag keeps the rows from
    // being added again.
    if (!m_inventoryFilled) fillInventory();
}

void PriceList::fillInventory() {
    // Set before the ledger window is looked for, so the fill is tried just once.
    m_inventoryFilled = true;
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return;
    QVector<ListRow> rows;
    for (const QStringList& cells : inventoryRows(main->book()))
        rows.append(ListRow{cells, false});
    Inventory->model()->appendRows(std::move(rows));
}

void PriceList::load(const QVector<ProductRow>& rows) {
    QVector<ListRow> cells;
    cells.reserve(rows.size());
    // The cells must stand in the order of Column, because painting, searching and dragging all
    // address them by position.
    for (const ProductRow& r : rows)
        cells.append(ListRow{{r.description, r.price, r.cost, r.sold, r.pchs, r.incAcct, r.purchAcct}});
    Prices->model()->replaceAll(std::move(cells));
    // The window has to be visible before fitColumns, which would otherwise leave it at its old
    // width even for long product names.
    showInFront(this);
    fitColumns();
}

// Gives 0 for product, 1 for account and 2 for customer/vendor; BevelButton1_Pressed picks the
// report by these numbers.
int PriceList::choice() const {
    if (byCustomerVendor->isChecked()) return 2;
    return byAccount->isChecked() ? 1 : 0;
}

// Selects the first product whose name begins with the typed text, so "Wi" stops at the first of
// "Window" and "Wire". An empty field matches the first row, and text that fits no product leaves
// the selection where it was.
void PriceList::EditField1_SelectionChanged() {
    const QString t = EditField1->text();
    for (int i = 0; i < Prices->rowCount(); ++i) {
        if (textEq(Prices->cell(i, 0).left(t.size()), t)) {
            Prices->setListIndex(i);
            Prices->scrollTo(Prices->model()->index(i, 0));
            return;
        }
    }
}

// Builds the tab-separated text a drop target splits by position: tag, product, price, cost, Inc
// account, Inv account. A lamp might give "fromPriceList", "Lamp", "25.00", "12.00", "401", "120";
// the Sold and Pur figures are not passed on. The tag comes first so that a target can tell where
// the row came from.
QString PriceList::dragPayload(int row) const {
    const QStringList fields{QStringLiteral("fromPriceList"),
                             Prices->cell(row, 0),
                             Prices->cell(row, 1),
                             Prices->cell(row, 2),
                             Prices->cell(row, 5),
                             Prices->cell(row, 6)};
    return fields.join(u'\t');
}

void PriceList::Prices_DragRow(int row) {
    if (row < 0 || row >= Prices->rowCount()) return;
    startPayloadDrag(Prices, dragPayload(row), Qt::CopyAction);
}

void PriceList::Prices_KeyDown(const QString& key) {
    // Arrow and modifier keys carry no text and are left to the list's own handling.
    if (key.isEmpty()) return;
    for (int i = 0; i < Prices->rowCount(); ++i) {
        if (textEq(Prices->cell(i, 0).left(1), key.left(1))) {
            // Only scrolls, putting the first product with that initial at the top; the selection
            // is not touched here.
            Prices->scrollTo(Prices->model()->index(i, 0), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void PriceList::BevelButton1_Pressed() {
    if (Prices->rowCount() == 0) {
        FinishedMsg* notice = FinishedMsg::instance();
        notice->StaticText1->setText(QStringLiteral("The price list is empty."));
        notice->StaticText2->clear();
        notice->ShowModal();
        notice->close();
        return;
    }
    LedgerWindow* main = LedgerWindow::instance();
    ReportDialog* dialog = ReportDialog::instance();
    // The dialog names the report it asks the period of.
    const bool byCustomer = choice() == 2;
    dialog->setWindowTitle(byCustomer ? QStringLiteral("Inventory Volume Detail")
                                      : QStringLiteral("Price Summary"));
    dialog->ReportName->setText(byCustomer ? QStringLiteral("Inventory Volume by Customer/Vendor")
                                           : QStringLiteral("Price Summary Report"));
    dialog->ReportYear->setText(QString::number(main->workingYear()));
    dialog->setChoice(0);
    // Everything the dialog is to show is set before this call, and the user's answers are read
    // after it.
    dialog->ShowModal();
    if (dialog->ButtonPressed == u"Report") {
        // The answers are copied out and the dialog hidden before the report window comes up;
        // close() below then ends it whether or not a report was asked for.
        const QString period = dialog->TimePeriod;
        const bool yearToDate = dialog->YTDbox->isChecked();
        dialog->hide();
        if (choice() == 2)
            useCustomersVendors(period, yearToDate);
        else
            PriceSummary::instance()->volumeStats(period, yearToDate, choice() == 1);
    }
    dialog->close();
}

void PriceList::useCustomersVendors(const QString& period, bool yearToDate) {
    setCursor(Qt::WaitCursor);
    LedgerWindow* main = LedgerWindow::instance();
    const QVector<QStringList> rows =
        volumeByCustomerVendor(main->book(), volumePeriod(period, yearToDate, main->workingYear()));
    ReportWindow* report = ReportWindow::instance();
    // The report window is a shared instance that may still show an earlier report, so it stays
    // hidden until the new one is in place.
    report->hide();
    report->setReport(inventoryVolumeReport(rows, field(main->entityData, 1)));
    unsetCursor();
    showInFront(report);
}
