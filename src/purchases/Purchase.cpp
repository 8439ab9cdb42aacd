#include "purchases/Purchase.h"

#include "accounts/Chart.h"
#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/EntryPlacement.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "purchases/PurchAccts.h"
#include "purchases/PurchEntry.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

// A quantity, unit price or percent as the user typed it: the user's own number form
// first, else the program's plain reading. Kept to its own decimals, not to cents.
double typedNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? value : readNumber(text);
}

const QString kJournal = QStringLiteral("Purchases");
const QStringView kShown = u"######0.00;(######0.00)";
const QSize kDesign(700, 460);

LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

bool hasPurchase(const QDate& date, const QString& ref) {
    Book& book = mainWindow()->book();
    return !book.findEntry(book.Purchases, {shortDate(date), ref, kJournal}).isEmpty();
}

// Why the book refused the rows, for the user.
void refusal(Book::PostResult result) {
    if (result == Book::PostResult::Undated)
        showNotice(QStringLiteral("Enter a valid Date for this Purchase."), QString());
    else if (result == Book::PostResult::Unbalanced)
        showNotice(QStringLiteral("This purchase is not balanced."), QStringLiteral("Nothing was posted."));
    else if (result == Book::PostResult::Empty)
        showNotice(QStringLiteral("There is nothing to post."),
                   QStringLiteral("Every line of this purchase comes to zero."));
}

// The account the tax row posts to: the sales settings' tax account, else the one the
// purchase settings keep.
QString taxAccount() {
    LedgerWindow* main = mainWindow();
    const QString sales = field(main->InvoiceAccts, 6);
    return sales.isEmpty() ? field(main->PurchaseAccts, 6) : sales;
}

void setSmall(QWidget* w) {
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    w->setFont(f);
}

} // namespace

bool isPurchaseRow(const ListBox* journal, int row, const QDate& date, const QString& reference) {
    return textEq(journal->cell(row, JnlBox::Jnl), kJournal) &&
           textEq(journal->cell(row, JnlBox::Ref), reference) &&
           parseDate(journal->cell(row, JnlBox::Date)) == date && date.isValid();
}

// ------------------------------------------------------------------ the item list

PurchaseItemList::PurchaseItemList(QWidget* parent) : DocumentItemList(QStringLiteral("Debit"), parent) {
    setItemDelegate(new ItemRowDelegate(this, Acct, true));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(true);
    horizontalHeader()->setSectionsClickable(false);
    setSortingEnabled(false);
    // The columns follow their contents, measured once the rows have settled.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model(), signal, this, &PurchaseItemList::scheduleColumnShares);
    connect(model(), &QAbstractItemModel::dataChanged, this, &PurchaseItemList::scheduleColumnShares);
    connect(model(), &QAbstractItemModel::modelReset, this, &PurchaseItemList::scheduleColumnShares);
}

void PurchaseItemList::scheduleColumnShares() {
    if (m_sharesPending) return;
    m_sharesPending = true;
    QTimer::singleShot(0, this, [this] {
        m_sharesPending = false;
        applyColumnShares();
    });
}

void PurchaseItemList::changeEvent(QEvent* event) {
    ListBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) scheduleColumnShares();
}

void PurchaseItemList::applyColumnShares() {
    const int w = viewport()->width();
    static const int shares[] = {7, 35, 15, 15, 7, 16, 6};
    int widths[7];
    const QFontMetrics fm(font());
    const QFontMetrics hm(horizontalHeader()->font());
    int fixed = 0;
    for (int c = 0; c < 7; ++c) {
        widths[c] = w * shares[c] / 100;
        if (c == Description || c == Title) continue;
        // Numbers and account numbers show whole: the column takes what they need.
        int need =
            hm.horizontalAdvance(model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 12;
        for (int r = 0; r < rowCount(); ++r)
            need = std::max(need, fm.horizontalAdvance(cell(r, c)) + 12);
        // What is left over goes to the description and the title.
        widths[c] = need;
        fixed += widths[c];
    }
    // The title shows whole as long as the description keeps a quarter of the rest;
    // the description takes what is left.
    const int rest = std::max(0, w - fixed);
    int title = hm.horizontalAdvance(QStringLiteral("Title")) + 12;
    for (int r = 0; r < rowCount(); ++r)
        title = std::max(title, fm.horizontalAdvance(cell(r, Title)) + 12);
    widths[Title] = std::clamp(title, rest * 16 / 51, std::max(rest * 16 / 51, rest - rest / 4));
    widths[Description] = rest - widths[Title];
    for (int c = 0; c < 7; ++c)
        setColumnWidth(c, widths[c]);
}

void PurchaseItemList::fitColumns() {
    applyColumnShares();
}

// ------------------------------------------------------------------ the window

Purchase::Purchase() {
    documents::setUpWindow(
        this, QStringLiteral("Purchase"), QStringLiteral("Purchase"), [this] { buildForm(); }, kDesign, 400);
    addMenuHandlers();
    Entry_Opening();
    SalesTaxBtn_Opening();
    Event_Opening();
}

void Purchase::buildForm() {
    QWidget* c = content();
    c->installEventFilter(this);
    c->resize(kDesign);
    auto* anchors = new EdgeAnchors(c, kDesign);
    const Qt::Edges topLeft = Qt::TopEdge | Qt::LeftEdge;
    const Qt::Edges topRight = Qt::TopEdge | Qt::RightEdge;
    const Qt::Edges bottomLeft = Qt::BottomEdge | Qt::LeftEdge;
    auto at = [&](QWidget* w, Qt::Edges edges) {
        anchors->follow(w, edges);
        return w;
    };
    auto rightLabel = [&](const char* name, QRect r, const QString& text) {
        QLabel* l = form::label(c, name, r, text, false);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    // Header.
    CalBtn = documents::dateButton(c, QRect(13, 15, 30, 18));
    at(CalBtn, topLeft);
    DateField = form::field(c, "DateField", QRect(47, 13, 85, 22));
    at(DateField, topLeft);
    StaticText4 = form::label(c, "StaticText4", QRect(136, 13, 28, 22), QStringLiteral("Ref:"), false, 10);
    at(StaticText4, topLeft);
    Reference = form::field(c, "Reference", QRect(164, 13, 135, 22));
    at(Reference, topLeft);
    StaticText14 =
        form::label(c, "StaticText14", QRect(308, 13, 58, 22), QStringLiteral("Supplier:"), false, 10);
    at(StaticText14, topRight);
    Customer = form::field(c, "Customer", QRect(367, 13, 295, 22));
    at(Customer, topRight);

    // The item list.
    Entry = new PurchaseItemList(c);
    Entry->setGeometry(0, 45, 700, 204);
    at(Entry, Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge);

    // Below the list, left.
    BevelButton1 = form::bevel(c, "BevelButton1", QRect(13, 258, 22, 22), QString(), Plus(),
                               QStringLiteral("Add new invoice item"));
    BevelButton2 = form::bevel(c, "BevelButton2", QRect(40, 258, 22, 22), QString(), remove(),
                               QStringLiteral("Remove selected invoice item"));
    BevelButton2->setEnabled(false);
    BevelButton2->setFocusPolicy(Qt::TabFocus);
    BevelButton3 = form::bevel(c, "BevelButton3", QRect(68, 258, 32, 22), QStringLiteral("Edit"), nullptr,
                               QStringLiteral("Edit selected invoice item"));
    BevelButton3->setEnabled(false);
    ImageViewer1 = new LogoView(c);
    ImageViewer1->setGeometry(23, 292, 128, 128);
    connect(ImageViewer1, &LogoView::fileDropped, this, &Purchase::ImageViewer1_DropObject);
    JobBtn = form::bevel(c, "JobBtn", QRect(159, 294, 30, 18), QStringLiteral("Job"), nullptr,
                         QStringLiteral("Choose Job"));
    JobRef = form::field(c, "JobRef", QRect(194, 292, 60, 22));
    CheckBox1 = form::checkBox(c, "CheckBox1", QRect(163, 382, 70, 20), QStringLiteral("Mail:"));
    AddressField = form::addressField(c, QRect(239, 375, 186, 35), Qt::ScrollBarAlwaysOn);
    AcctsButton = form::bevel(c, "AcctsButton", QRect(15, 438, 60, 18), QStringLiteral("Accounts"), nullptr,
                              QStringLiteral("Set journal accounts"));
    Prices = form::bevel(c, "Prices", QRect(87, 438, 60, 18), QStringLiteral("Price List"), nullptr,
                         QStringLiteral("Choose items from inventory"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{BevelButton1, BevelButton2, BevelButton3, ImageViewer1, JobBtn,
                                         JobRef, CheckBox1, AddressField, AcctsButton, Prices})
        at(w, bottomLeft);

    // Below the list, right: the totals.
    ItemCount = rightLabel("ItemCount", QRect(379, 258, 100, 22), QString());
    StaticText8 = rightLabel("StaticText8", QRect(479, 258, 96, 22), QStringLiteral("Total Purchase:"));
    TotalSale = rightLabel("TotalSale", QRect(577, 258, 100, 22), QString());
    StaticText6 = rightLabel("StaticText6", QRect(340, 282, 137, 22), QStringLiteral("Purchases Discount:"));
    Discount = form::field(c, "Discount", QRect(479, 282, 62, 22));
    StaticText9 = form::label(c, "StaticText9", QRect(543, 282, 15, 22), QStringLiteral("%"), false);
    SalesDiscount = form::field(c, "SalesDiscount", QRect(577, 282, 100, 22));
    StaticText13 = rightLabel("StaticText13", QRect(252, 308, 130, 22), QStringLiteral("Taxable Purchases:"));
    TaxableSale = rightLabel("TaxableSale", QRect(384, 308, 95, 22), QString());
    StaticText10 = rightLabel("StaticText10", QRect(479, 308, 96, 22), QStringLiteral("Net Purchase:"));
    NetSale = rightLabel("NetSale", QRect(577, 308, 100, 22), QString());
    SalesTaxBtn = form::bevel(c, "SalesTaxBtn", QRect(252, 333, 115, 22), QStringLiteral("Sales Tax Rates"));
    StaticText16 = rightLabel("StaticText16", QRect(369, 333, 108, 22), QStringLiteral("Purchases Tax:"));
    Tax = rightLabel("Tax", QRect(479, 333, 62, 22), QString());
    StaticText15 = form::label(c, "StaticText15", QRect(543, 333, 15, 22), QStringLiteral("%"), false);
    SalesTax = rightLabel("SalesTax", QRect(577, 333, 100, 22), QString());
    StaticText11 = rightLabel("StaticText11", QRect(460, 357, 115, 22), QStringLiteral("Amount Paid:"));
    Paid = form::field(c, "Paid", QRect(577, 357, 100, 22));
    StaticText12 = rightLabel("StaticText12", QRect(460, 383, 115, 22), QStringLiteral("Balance Due:"));
    Balance = rightLabel("Balance", QRect(577, 383, 100, 22), QString());
    const documents::CommandButtons commands =
        documents::commandButtons(c, QRect(473, 438, 60, 18), QStringLiteral("Print entry"));
    DeleteButton = commands.remove;
    PrintButton = commands.print;
    PostButton = commands.post;
    documents::anchorTotals(anchors, *this);

    for (QPushButton* b : {CalBtn, JobBtn}) {
        QFont f = b->font();
        f.setPointSize(10);
        b->setFont(f);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             AcctsButton, Prices, DeleteButton, PrintButton, PostButton, BevelButton3, SalesTaxBtn,
             StaticText8, StaticText6, StaticText13, StaticText10, StaticText16, StaticText11, StaticText12})
        setSmall(w);
    for (QLineEdit* f : {Discount, SalesDiscount, Paid})
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLineEdit* f : {DateField, Customer, JobRef, Discount, SalesDiscount, Paid}) {
        QPalette p = f->palette();
        p.setColor(QPalette::Base, Qt::transparent);
        p.setColor(QPalette::Text, Qt::black);
        f->setPalette(p);
    }

    setTabOrder(DateField, Reference);
    setTabOrder(Reference, Customer);
    setTabOrder(Customer, Discount);
    setTabOrder(Discount, SalesDiscount);
    setTabOrder(SalesDiscount, Paid);
    setTabOrder(Paid, JobRef);
    setTabOrder(JobRef, CheckBox1);
    setTabOrder(CheckBox1, AddressField);
    setTabOrder(AddressField, Entry);

    for (QLineEdit* f : {Discount, SalesDiscount, Paid, JobRef})
        f->installEventFilter(this);
    for (QLineEdit* f : {Customer, DateField, Reference})
        connect(f, &QLineEdit::textChanged, this, &Purchase::Customer_TextChanged);
    connect(CalBtn, &QPushButton::clicked, this, &Purchase::CalBtn_Pressed);
    connect(JobBtn, &QPushButton::clicked, this, &Purchase::JobBtn_Pressed);
    connect(AcctsButton, &QPushButton::clicked, this, &Purchase::AcctsButton_Pressed);
    connect(Prices, &QPushButton::clicked, this, &Purchase::Prices_Pressed);
    connect(DeleteButton, &QPushButton::clicked, this, &Purchase::DeleteButton_Pressed);
    connect(PrintButton, &QPushButton::clicked, this, &Purchase::PrintButton_Pressed);
    connect(PostButton, &QPushButton::clicked, this, &Purchase::PostButton_Pressed);
    connect(BevelButton1, &QPushButton::clicked, this, &Purchase::BevelButton1_Pressed);
    connect(BevelButton2, &QPushButton::clicked, this, &Purchase::BevelButton2_Pressed);
    connect(BevelButton3, &QPushButton::clicked, this, &Purchase::BevelButton3_Pressed);
    connect(CheckBox1, &QCheckBox::toggled, this, &Purchase::CheckBox1_ValueChanged);
    connect(Entry, &ListBox::doublePressed, this, &Purchase::Entry_DoublePressed);
    connect(Entry, &ListBox::dragRow, this, &Purchase::Entry_DragRow);
    connect(Entry->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Entry_SelectionChanged(Entry->listIndex()); });
    connect(Entry->model(), &ListModel::checkToggled, this,
            [this](int row) { Entry_CellAction(row, PurchaseItemList::Tx); });
}

void Purchase::addMenuHandlers() {
    documents::addMenuHandlers(this, {[this] { printOrder(); }});
}

void Purchase::menuBarSelected(MainMenuBar& bar) {
    documents::enableMenus(bar, PrintButton->isEnabled());
}

// ------------------------------------------------------------------ opening

void Purchase::Event_Opening() {
    LedgerWindow* main = mainWindow();
    if (main->PurchaseAccts.isEmpty()) return;
    ImageViewer1->showFile(main->LogoFile);
    JnlBox* purchases = main->Purchases;
    QStringList references;
    for (int r = 0; r < purchases->rowCount(); ++r)
        if (textEq(purchases->cell(r, JnlBox::Jnl), kJournal))
            references.append(purchases->cell(r, JnlBox::Ref));
    Reference->setText(nextPurchaseReference(references));
    if (textEq(field(main->InvoiceAccts, 8), u"VATon")) {
        // The first tax choice names the tax, even when it is the only one.
        if (!main->SalesTaxRates.isEmpty()) {
            StaticText16->setText(field(main->SalesTaxRates.first(), 1, u"-"));
            Tax->setText(field(main->SalesTaxRates.first(), 2, u"-"));
        }
        for (QWidget* w :
             std::initializer_list<QWidget*>{StaticText16, Tax, StaticText15, SalesTax, SalesTaxBtn})
            w->setVisible(true);
    }
    Customer->setFocus();
    setAcceptDrops(true);
}

void Purchase::Entry_Opening() {
    Entry->applyTextSize(mainWindow()->book().listTextSize());
    Entry->model()->setRightAligned({PurchaseItemList::Price, PurchaseItemList::Debit});
}

void Purchase::SalesTaxBtn_Opening() {
    m_taxMenu = new QMenu(SalesTaxBtn);
    const QStringList choices = mainWindow()->SalesTaxRates;
    for (int i = 0; i < choices.size(); ++i) {
        QAction* a = m_taxMenu->addAction(choices.at(i));
        connect(a, &QAction::triggered, this, [this, i] { SalesTaxBtn_Pressed(i); });
    }
    SalesTaxBtn->setMenu(m_taxMenu);
}

Purchase* Purchase::blankOpening(const QDate& today) {
    return documents::openBlank<Purchase>(today);
}

Purchase* Purchase::openForReplace(const QString& date, const QString& reference) {
    LedgerWindow* main = mainWindow();
    JnlBox* purchases = main->Purchases;
    const QDate day = parseDate(date);
    JournalLines lines;
    for (int r = 0; r < purchases->rowCount(); ++r)
        if (isPurchaseRow(purchases, r, day, reference))
            lines.append(
                JournalLine::fromCells(purchases->model()->row(r).cells, purchases->cellCheck(r), false));
    if (lines.isEmpty()) return nullptr;
    if (!documents::letGoOfOpen<Purchase>()) return nullptr;
    Purchase* w = instance();
    const PurchaseAccounts settings = PurchaseAccounts::fromRecord(main->PurchaseAccts);
    w->fill(purchaseFromLines(lines, settings, taxAccount()));
    w->partialEntry = !purchaseReadsWhole(lines, settings, taxAccount());
    w->DateField->setText(date);
    w->Reference->setText(reference);
    w->PostDate = date;
    w->postRef = reference;
    w->totalPurchase();
    w->editFlag = true;
    w->PrintButton->setEnabled(true);
    documents::showReplaceButtons(w->PostButton, w->DeleteButton);
    w->Changed = false;
    documents::showReopened(w, w->partialEntry, QStringLiteral("entry"), QStringLiteral("purchase"));
    return w;
}

void Purchase::fill(const PurchaseOrder& order) {
    // The boxes are the ones posted; only an entry taxed without any marked item (posted
    // before items carried the mark) takes them from the chart.
    const bool marked =
        std::any_of(order.items.begin(), order.items.end(), [](const PurchaseItem& i) { return i.taxable; });
    const bool fromChart = !marked && !order.taxRate.isEmpty();
    for (const PurchaseItem& item : order.items) {
        Entry->addRow({item.quantity, item.description, item.price,
                       formatMask(item.amount, u"#####0.00;(#####0.00)"), item.account, item.title, QString(),
                       item.job},
                      item.taxable);
        if (fromChart) isTaxable();
    }
    Customer->setText(order.supplier);
    if (!order.street.isEmpty()) {
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(true);
        AddressField->setEnabled(true);
        AddressField->setPlainText(order.street + u'\n' + order.city);
    }
    Discount->setText(order.discountPercent);
    if (!order.taxName.isEmpty() || !order.taxRate.isEmpty()) {
        StaticText16->setText(order.taxName);
        Tax->setText(order.taxRate);
    }
    if (!order.paid.isZero()) Paid->setText(formatMask(order.paid, u"#####0.00"));
    Entry->applyColumnShares();
}

bool Purchase::mayDiscard() {
    if (!Changed) return true;
    showInFront(this);
    return documents::askDiscard(*InvMessage::instance(), editFlag);
}

bool Purchase::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    // Cancel, and the close box of the question, keep the entry.
    return documents::keepOnClosing(*this);
}

// ------------------------------------------------------------------ values

PurchaseOrder Purchase::order() const {
    PurchaseOrder p;
    p.date = parseDate(DateField->text());
    p.ref = Reference->text();
    p.supplier = Customer->text();
    QString address = AddressField->toPlainText();
    address.replace(u'\r', u'\n');
    p.street = address.section(u'\n', 0, 0);
    p.city = address.section(u'\n', 1, 1);
    for (int r = 0; r < Entry->rowCount(); ++r) {
        PurchaseItem i;
        i.quantity = Entry->cell(r, PurchaseItemList::Qty);
        i.description = Entry->cell(r, PurchaseItemList::Description);
        i.price = Entry->cell(r, PurchaseItemList::Price);
        i.amount = readAmount(Entry->cell(r, PurchaseItemList::Debit));
        i.account = Entry->cell(r, PurchaseItemList::Acct);
        i.title = Entry->cell(r, PurchaseItemList::Title);
        i.taxable = Entry->cellCheck(r);
        i.job = Entry->cell(r, PurchaseItemList::Job);
        p.items.append(i);
    }
    // A percent that is already a number is kept as written, so an unchanged Replace
    // writes the discount row's description as it was posted; anything else typed
    // ("5%") becomes the number its field shows once left, so the description reads
    // back.
    const QString discount = Discount->text();
    p.discountPercent = discount.isEmpty() || isNumberText(discount)
                            ? discount
                            : formatMask(readNumber(discount), u"#####0.0#");
    p.taxName = StaticText16->text();
    p.taxRate = Tax->text();
    p.paid = readAmount(Paid->text());
    return p;
}

QColor Purchase::getColor(const QString& rgb) {
    return colourFromText(rgb);
}

void Purchase::isTaxable() {
    const int last = Entry->lastIndex();
    if (last < 0) return;
    ListBox* chart = accountChart();
    const QString account = Entry->cell(last, PurchaseItemList::Acct);
    for (int r = 0; r < chart->rowCount(); ++r)
        if (textEq(chart->cell(r, 0), account) && chart->cellCheck(r)) Entry->setCellCheck(last, true);
}

void Purchase::totalPurchase() {
    const PurchaseOrder p = order();
    const PurchaseTotals t = purchaseTotals(p);
    ItemCount->setText(QString::number(t.itemCount) + QStringLiteral(" item(s)"));
    TotalSale->setText(formatMask(t.total, kShown));
    SalesDiscount->setText(t.hasDiscount ? formatMask(t.discount, kShown) : QString());
    NetSale->setText(formatMask(t.net, kShown));
    TaxableSale->setText(formatMask(t.taxable, kShown));
    SalesTax->setText(t.hasTax ? formatMask(t.tax, kShown) : QString());
    Balance->setText(formatMask(t.balance, kShown));
    Changed = true;
}

void Purchase::checkForBlanks() {
    // A purchase without lines has nothing to post or print.
    const bool complete = Entry->rowCount() > 0 && !DateField->text().isEmpty() &&
                          !Reference->text().isEmpty() && !Customer->text().isEmpty();
    PrintButton->setEnabled(complete);
    PostButton->setEnabled(complete);
}

// ------------------------------------------------------------------ fields

void Purchase::Customer_TextChanged() {
    checkForBlanks();
}

void Purchase::CheckBox1_ValueChanged() {
    documents::mailBoxToggled(*this, mainWindow()->Purchases);
}

void Purchase::Discount_FocusLost() {
    if (!Discount->text().isEmpty())
        Discount->setText(formatMask(typedNumber(Discount->text()), u"#####0.0#"));
    totalPurchase();
}

void Purchase::Paid_FocusLost() {
    if (!Paid->text().isEmpty())
        Paid->setText(formatMask(entry::readTypedAmount(Paid->text()), u"#####0.00"));
    totalPurchase();
}

void Purchase::SalesDiscount_FocusLost() {
    if (SalesDiscount->text().isEmpty()) {
        totalPurchase();
        return;
    }
    const Money amount = entry::readTypedAmount(SalesDiscount->text());
    SalesDiscount->setText(formatMask(amount, u"#####0.00"));
    const Money total = readAmount(TotalSale->text());
    // Without a total there is no percent to take; the amount stands as no discount.
    if (total.isZero())
        Discount->clear();
    else
        Discount->setText(formatMask(amount.toDouble() / total.toDouble() * 100.0, u"#0.0#"));
    totalPurchase();
}

void Purchase::SalesTaxBtn_Pressed(int choice) {
    const QStringList choices = mainWindow()->SalesTaxRates;
    if (choice < 0 || choice >= choices.size()) return;
    const QString element = choices.at(choice);
    StaticText16->setText(field(element, 1, u"-"));
    Tax->setText(field(element, 2, u"-"));
    totalPurchase();
}

void Purchase::CalBtn_Pressed() {
    DateField->setText(App::instance()->showCalendar(DateField->text()));
}

void Purchase::JobBtn_Pressed() {
    entry::showJobList();
}

void Purchase::AcctsButton_Pressed() {
    PurchAccts* a = PurchAccts::instance();
    showInFront(a);
}

void Purchase::Prices_Pressed() {
    if (const auto& open = pendingWindows().loadPriceList) open(*mainWindow());
}

void Purchase::ImageViewer1_DropObject(const QString& path) {
    // Only a file that reads as a picture becomes the logo.
    if (!ImageViewer1->showFile(path)) return;
    LedgerWindow* main = mainWindow();
    main->LogoFile = path;
    main->setChanged(true);
}

// ------------------------------------------------------------------ the item list

void Purchase::BevelButton1_Pressed() {
    PurchEntry::instance()->ShowModal();
}

void Purchase::BevelButton2_Pressed() {
    const int r = Entry->listIndex();
    if (r < 0) return;
    if (!documents::confirmItemRemoval(QStringLiteral("this purchase"))) return;
    Entry->removeRow(r);
    totalPurchase();
    checkForBlanks();
    Changed = true;
}

void Purchase::BevelButton3_Pressed() {
    const int r = Entry->listIndex();
    if (r < 0) return;
    PurchEntry* d = PurchEntry::instance();
    documents::editItem(d, r,
                        {Entry->cell(r, PurchaseItemList::Qty), Entry->cell(r, PurchaseItemList::Description),
                         Entry->cell(r, PurchaseItemList::Price), Entry->cell(r, PurchaseItemList::Acct),
                         Entry->cell(r, PurchaseItemList::Title)},
                        QStringLiteral("Update item in purchase"));
    d->JobRef->setText(Entry->cell(r, PurchaseItemList::Job));
    d->ShowModal();
}

void Purchase::Entry_DoublePressed() {
    BevelButton3_Pressed();
}

void Purchase::Entry_SelectionChanged(int row) {
    documents::followSelection(BevelButton2, BevelButton3, row);
}

void Purchase::Entry_CellAction(int row, int column) {
    if (column == PurchaseItemList::Tx && row >= 0 && row < Entry->rowCount()) {
        const QString account = Entry->cell(row, PurchaseItemList::Acct);
        const bool on = Entry->cellCheck(row);
        const int r = findAccount(account);
        if (r >= 0 && accountChart()->cellCheck(r) != on) {
            // The chart window is a view of the book's chart: it shows the change at once.
            accountChart()->setCellCheck(r, on);
            // The chart belongs to the book: its flag is saved with it.
            mainWindow()->setChanged(true);
        }
    }
    totalPurchase();
}

QString Purchase::dragPayload(int row) const {
    return QStringList{QStringLiteral("fromPurchase"), DateField->text(),
                       Entry->cell(row, PurchaseItemList::Qty),
                       Entry->cell(row, PurchaseItemList::Description)}
        .join(u'\t');
}

bool Purchase::Entry_DragRow(int row) {
    if (row < 0 || row >= Entry->rowCount()) return false;
    startPayloadDrag(Entry, dragPayload(row));
    return true;
}

// ------------------------------------------------------------------ posting

bool Purchase::datePostable() {
    if (readsAsDate(DateField->text())) return true;
    documents::noticeNotADate(QStringLiteral("Purchase"), DateField->text());
    return false;
}

void Purchase::PostButton_Pressed() {
    LedgerWindow* main = mainWindow();
    if (editFlag && partialEntry) {
        documents::noticeUnshownRows(QStringLiteral("entry"), QStringLiteral("purchase"), true);
        return;
    }
    if (main->PurchaseAccts.isEmpty()) {
        showNotice(QStringLiteral("Purchase accounts need to be reserved before purchases can be posted."),
                   QStringLiteral("Please set the purchase accounts now."));
        PurchAccts::instance()->ShowModal();
        return;
    }
    leaveFields();
    totalPurchase();
    if (Entry->rowCount() == 0) return;
    if (!datePostable()) return;
    const PurchaseOrder p = order();
    const PurchaseAccounts settings = PurchaseAccounts::fromRecord(main->PurchaseAccts);
    const JournalLines lines = postPurchase(p, settings, taxAccount(), [main](const QString& account) {
        return main->getAccountTitle(account, QString());
    });
    // Lines that all come to zero post no row, and an entry without rows is none.
    if (lines.isEmpty()) {
        showNotice(QStringLiteral("There is nothing to post."),
                   QStringLiteral("Every line of this purchase comes to zero."));
        return;
    }

    // The entry being replaced is the one this window was opened on. A new identity
    // that is already in the journal is asked about first.
    const QDate keptDate = parseDate(PostDate);
    const bool replacing = editFlag;
    const bool sameIdentity = replacing && keptDate == p.date && textEq(postRef, p.ref);
    bool overwrite = false;
    if (!sameIdentity && hasPurchase(p.date, p.ref)) {
        if (!documents::agreesToReplaceExisting(*InvMessage::instance())) return;
        overwrite = true;
    }

    const WaitCursor wait(PostButton);
    Book& book = main->book();
    const EntryKey newKey{shortDate(p.date), p.ref, kJournal};
    JournalLines replaced;
    // When the original rows are gone, the new rows go to the end.
    const Book::PostResult result =
        placeEntry(book, book.Purchases, newKey,
                   replacing ? std::optional(EntryKey{PostDate, postRef, kJournal}) : std::nullopt, overwrite,
                   lines, &replaced);
    if (result != Book::PostResult::Posted) {
        refusal(result);
        return;
    }
    documents::countProducts(lines, replaced);
    if (!replacing && !overwrite && main->Purchases->rowCount() > 0)
        main->Purchases->scrollTo(main->Purchases->model()->index(main->Purchases->rowCount() - 1, 0));

    editFlag = false;
    Entry->deleteAllRows();
    DeleteButton->setVisible(false);
    for (QLineEdit* f : {Reference, Customer, Discount, SalesDiscount, Paid})
        f->clear();
    for (QLabel* l : {TotalSale, NetSale, SalesTax})
        l->clear();
    Balance->setText(QStringLiteral("0.00"));
    PostButton->setEnabled(false);
    Changed = false;
    close();
}

// ------------------------------------------------------------------ deletion

bool Purchase::deleteEntry() {
    Book& book = mainWindow()->book();
    const JournalLines removed = entryLines(book, book.Purchases, {PostDate, postRef, kJournal});
    if (book.removeEntry(book.Purchases, {PostDate, postRef, kJournal}) == 0) {
        documents::noticeNotFound(QStringLiteral("purchase"));
        return false;
    }
    documents::countProducts({}, removed);
    Changed = false;
    return true;
}

void Purchase::DeleteButton_Pressed() {
    if (!editFlag) return;
    if (!documents::agreesToDelete(*InvMessage::instance(), QStringLiteral("purchase"))) return;
    // The purchase this window was opened on, whatever the fields say now.
    if (deleteEntry()) close();
}

// ------------------------------------------------------------------ drops, keys, painting

void Purchase::enterDropItem(const QString& payload) {
    if (textEq(field(payload, 1), u"fromPriceList")) {
        showInFront(this);
        // The invoice item dialog is not part of this window; the purchase's own item
        // dialog takes the product in its place.
        PurchEntry* d = PurchEntry::instance();
        d->Description->setEditText(field(payload, 2));
        d->Amount->setText(field(payload, 4));
        d->Account->setEditText(field(payload, 6));
        d->checkForBlanks();
        d->Qty->setFocus();
        checkForBlanks();
        d->ShowModal();
        return;
    }
    checkForBlanks();
}

void Purchase::keyPressEvent(QKeyEvent* event) {
    if (documents::addsItem(event)) {
        BevelButton1_Pressed();
        return;
    }
    event->accept();
}

void Purchase::changeEvent(QEvent* event) {
    KWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) checkForBlanks();
}

void Purchase::leaveFields() {
    if (QWidget* f = focusWidget()) {
        m_leavingFields = true;
        if (f == Discount) Discount_FocusLost();
        if (f == SalesDiscount) SalesDiscount_FocusLost();
        if (f == Paid) Paid_FocusLost();
        f->clearFocus();
        m_leavingFields = false;
    }
}

void Purchase::PrintButton_Pressed() {
    leaveFields();
    printOrder();
}

bool Purchase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        paintPanels();
        return false;
    }
    if (event->type() == QEvent::FocusOut && !m_leavingFields) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            documents::fieldLeft(*this, watched);
        }
    }
    return KWindow::eventFilter(watched, event);
}

void Purchase::paintPanels() {
    documents::paintWells(content(), *this);
}

// ------------------------------------------------------------------ slots of the main window

void installPurchaseWindows() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    PendingWindows& pending = pendingWindows();
    pending.purchaseAccountSettings = [] { PurchAccts::instance()->ShowModal(); };
    pending.blankPurchase = [](const QDate& today) { Purchase::blankOpening(today); };
    // The re-editing slot serves several journals: the others keep what was there.
    auto others = pending.reopenEntry;
    pending.reopenEntry = [others](const QString& code, int row, const QString& date, const QString& ref) {
        if (textEq(code, kJournal))
            Purchase::openForReplace(date, ref);
        else if (others)
            others(code, row, date, ref);
    };
    pending.purchase = [](const QString& name) {
        mainWindow()->purchaseForm();
        Purchase* w = Purchase::existing();
        if (w && w->isVisible() && !name.isNull()) w->Customer->setText(name);
    };
}
