#include "sales/invoice/Invoice.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/DateText.h"
#include "book/EntryPlacement.h"
#include "book/Money.h"
#include "book/Text.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "entry/EntryValues.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/InvEntry.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"
#include "ui/UpDownArrows.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

using namespace entry;

namespace {

LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

const QString kSales = QStringLiteral("Sales");

QFont pointFont(const QWidget* w, double points) {
    QFont f = w->font();
    f.setPointSizeF(points);
    return f;
}

QFont smallFont(const QWidget* w) {
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    return f;
}

} // namespace

// ------------------------------------------------------------------ the item list

InvoiceItemList::InvoiceItemList(QWidget* parent) : DocumentItemList(QStringLiteral("Credit"), parent) {
    setItemDelegate(new ItemRowDelegate(this, Acct));
    // Only at the largest text sizes do the columns outgrow the list; then it scrolls
    // sideways rather than hide the titles.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragDropMode(QAbstractItemView::InternalMove);
    // Amounts and titles show whole whatever the rows hold.
    connect(model(), &QAbstractItemModel::rowsInserted, this, &InvoiceItemList::fitColumns);
    connect(model(), &QAbstractItemModel::dataChanged, this, &InvoiceItemList::fitColumns);
    connect(model(), &QAbstractItemModel::modelReset, this, &InvoiceItemList::fitColumns);
}

void InvoiceItemList::fitColumns() {
    const int w = viewport()->width();
    const int shares[] = {7, 35, 15, 15, 7, 16, 5};
    // Each column is at least as wide as its heading and its widest cell.
    const QFontMetrics fm(font());
    const QFontMetrics hm(horizontalHeader()->font());
    int want[7];
    int total = 0;
    for (int c = 0; c < 7; ++c) {
        int need =
            hm.horizontalAdvance(model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 12;
        if (c == Qty || c == Price || c == Credit || c == Acct || c == Title)
            for (int r = 0; r < rowCount(); ++r)
                need = std::max(need, fm.horizontalAdvance(cell(r, c)) + 12);
        want[c] = std::max(need, w * shares[c] / 100);
        total += want[c];
    }
    // What the wider columns took comes out of the description.
    want[Description] = std::max(fm.horizontalAdvance(QStringLiteral("Description wide")),
                                 want[Description] - std::max(0, total - w));
    for (int c = 0; c < 7; ++c)
        setColumnWidth(c, want[c]);
}

// ------------------------------------------------------------------ the window

Invoice::Invoice() {
    documents::setUpWindow(
        this, QStringLiteral("Invoice"), QStringLiteral("Invoice"), [this] { buildForm(); }, QSize(700, 460),
        400);
    addMenuHandlers();
    Entry_Opening();
    SalesTaxBtn_Opening();
    Event_Opening();
}

void Invoice::buildForm() {
    QWidget* c = content();
    c->installEventFilter(this);
    auto* anchors = new EdgeAnchors(c, QSize(700, 460));
    const Qt::Edges LT = Qt::LeftEdge | Qt::TopEdge, TR = Qt::TopEdge | Qt::RightEdge,
                    LB = Qt::LeftEdge | Qt::BottomEdge;
    auto small = [](QWidget* w) { w->setFont(smallFont(w)); };
    auto ten = [](QWidget* w) { w->setFont(pointFont(w, 10)); };
    auto right = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };

    // Header row.
    CalBtn = documents::dateButton(c, QRect(13, 13, 34, 20));
    ten(CalBtn);
    DateField = form::field(c, "DateField", QRect(51, 13, 85, 22));
    StaticText4 = form::label(c, "StaticText4", QRect(142, 13, 25, 22), QStringLiteral("Ref:"), false);
    ten(StaticText4);
    Reference = form::field(c, "Reference", QRect(168, 13, 122, 22));
    StaticText14 = form::label(c, "StaticText14", QRect(292, 13, 72, 22), QStringLiteral("Customer:"), false);
    ten(StaticText14);
    right(StaticText14);
    Customer = form::field(c, "Customer", QRect(367, 13, 295, 22));
    UpDownArrows1 = documents::textSizeArrows(c);

    // Item list and buttons.
    Entry = new InvoiceItemList(c);
    Entry->setGeometry(0, 45, 700, 204);
    StaticText9 = form::label(c, "StaticText9", QRect(547, 283, 15, 20), QStringLiteral("%"), false);
    StaticText10 =
        form::label(c, "StaticText10", QRect(461, 308, 100, 20), QStringLiteral("Net Sale:"), false);
    BevelButton1 = form::bevel(c, "BevelButton1", QRect(13, 258, 22, 22), QString(), Plus(),
                               QStringLiteral("Add new invoice item"));
    BevelButton2 = form::bevel(c, "BevelButton2", QRect(40, 258, 22, 22), QString(), remove(),
                               QStringLiteral("Remove selected invoice item"));
    BevelButton2->setEnabled(false);
    BevelButton3 = form::bevel(c, "BevelButton3", QRect(68, 258, 36, 22), QStringLiteral("Edit"), nullptr,
                               QStringLiteral("Edit selected invoice item"));
    BevelButton3->setEnabled(false);
    small(BevelButton3);
    ItemCount = form::label(c, "ItemCount", QRect(319, 259, 120, 18), QString(), false);
    right(ItemCount);

    // Totals panel.
    StaticText8 =
        form::label(c, "StaticText8", QRect(461, 258, 100, 20), QStringLiteral("Total Sale:"), false);
    TotalSale = form::label(c, "TotalSale", QRect(577, 258, 100, 20), QString(), false);
    StaticText6 =
        form::label(c, "StaticText6", QRect(354, 283, 120, 20), QStringLiteral("Sales Discount:"), false);
    Discount = form::field(c, "Discount", QRect(479, 282, 62, 22));
    SalesDiscount = form::field(c, "SalesDiscount", QRect(577, 282, 100, 22));
    StaticText13 =
        form::label(c, "StaticText13", QRect(271, 308, 100, 18), QStringLiteral("Taxable Sales:"), false);
    TaxableSale = form::label(c, "TaxableSale", QRect(373, 308, 106, 18), QString(), false);
    NetSale = form::label(c, "NetSale", QRect(577, 308, 100, 20), QString(), false);
    SalesTaxBtn = form::bevel(c, "SalesTaxBtn", QRect(184, 332, 115, 20), QStringLiteral("Sales Tax Rates"));
    small(SalesTaxBtn);
    StaticText16 =
        form::label(c, "StaticText16", QRect(309, 332, 170, 20), QStringLiteral("Sales Tax:"), false);
    Tax = form::label(c, "Tax", QRect(479, 333, 62, 20), QString(), false);
    StaticText15 = form::label(c, "StaticText15", QRect(547, 333, 15, 20), QStringLiteral("%"), false);
    SalesTax = form::label(c, "SalesTax", QRect(577, 333, 100, 20), QString(), false);
    StaticText11 =
        form::label(c, "StaticText11", QRect(461, 358, 100, 20), QStringLiteral("Amount Paid:"), false);
    Paid = form::field(c, "Paid", QRect(577, 357, 100, 22));
    StaticText12 =
        form::label(c, "StaticText12", QRect(461, 383, 100, 20), QStringLiteral("Balance Due:"), false);
    Balance = form::label(c, "Balance", QRect(577, 383, 100, 20), QString(), false);
    for (QLabel* l :
         {StaticText8, StaticText6, StaticText13, StaticText10, StaticText16, StaticText11, StaticText12}) {
        small(l);
        right(l);
    }
    for (QLabel* l : {TotalSale, TaxableSale, NetSale, Tax, SalesTax, Balance})
        right(l);
    for (QLineEdit* f : {Discount, SalesDiscount, Paid})
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Logo and address.
    ImageViewer1 = new LogoView(c);
    ImageViewer1->setGeometry(23, 292, 128, 128);
    JobBtn = form::bevel(c, "JobBtn", QRect(158, 292, 30, 20), QStringLiteral("Job"), nullptr,
                         QStringLiteral("Choose Job"));
    ten(JobBtn);
    JobRef = form::field(c, "JobRef", QRect(194, 292, 60, 22));
    CheckBox1 = form::checkBox(c, "CheckBox1", QRect(163, 382, 64, 18), QStringLiteral("Mail:"));
    AddressField = form::addressField(c, QRect(234, 370, 191, 45), Qt::ScrollBarAsNeeded);

    // Command bar.
    AcctsButton = form::bevel(c, "AcctsButton", QRect(15, 436, 64, 20), QStringLiteral("Accounts"), nullptr,
                              QStringLiteral("Set journal accounts"));
    Prices = form::bevel(c, "Prices", QRect(85, 436, 66, 20), QStringLiteral("Price List"), nullptr,
                         QStringLiteral("Choose items from inventory"));
    TimerButton = form::bevel(c, "TimerButton", QRect(158, 436, 70, 20), QStringLiteral("Time Start"),
                              nullptr, QStringLiteral("Start/Stop Timer"));
    ProgressWheel1 = new QProgressBar(c);
    ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
    ProgressWheel1->setGeometry(235, 439, 16, 16);
    ProgressWheel1->setRange(0, 0);
    ProgressWheel1->setTextVisible(false);
    ProgressWheel1->hide();
    TimeField = form::label(c, "TimeField", QRect(263, 437, 140, 20), QString(), false);
    const documents::CommandButtons commands =
        documents::commandButtons(c, QRect(473, 436, 60, 20), QStringLiteral("Print entry"));
    DeleteButton = commands.remove;
    PrintButton = commands.print;
    PostButton = commands.post;
    for (QPushButton* b : {AcctsButton, Prices, TimerButton, DeleteButton, PrintButton, PostButton})
        small(b);

    // Only the remove button and the clock take the focus among the buttons.
    for (QPushButton* b : {CalBtn, BevelButton1, BevelButton3, SalesTaxBtn, JobBtn, AcctsButton, Prices,
                           DeleteButton, PrintButton, PostButton})
        b->setFocusPolicy(Qt::NoFocus);

    for (QWidget* w : std::initializer_list<QWidget*>{CalBtn, DateField, StaticText4, Reference, BevelButton1,
                                                      BevelButton2, BevelButton3, ImageViewer1, JobBtn,
                                                      JobRef, CheckBox1, AddressField, AcctsButton, Prices,
                                                      TimerButton, ProgressWheel1, TimeField})
        anchors->follow(w, w->y() < 40 ? LT : LB);
    anchors->follow(Entry, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText14, Customer, UpDownArrows1})
        anchors->follow(w, TR);
    documents::anchorTotals(anchors, *this);

    setTabOrder(DateField, Reference);
    setTabOrder(Reference, Customer);
    setTabOrder(Customer, Discount);
    setTabOrder(Discount, SalesDiscount);
    setTabOrder(SalesDiscount, Paid);
    setTabOrder(Paid, CheckBox1);
    setTabOrder(CheckBox1, AddressField);
    setTabOrder(AddressField, JobRef);
    setTabOrder(JobRef, Entry);
    setTabOrder(Entry, BevelButton2);
    setTabOrder(BevelButton2, TimerButton);

    for (QWidget* w : std::initializer_list<QWidget*>{Discount, SalesDiscount, Paid, JobRef})
        w->installEventFilter(this);

    connect(AcctsButton, &QPushButton::clicked, this, &Invoice::AcctsButton_Pressed);
    connect(BevelButton1, &QPushButton::clicked, this, &Invoice::BevelButton1_Pressed);
    connect(BevelButton2, &QPushButton::clicked, this, &Invoice::BevelButton2_Pressed);
    connect(BevelButton3, &QPushButton::clicked, this, &Invoice::BevelButton3_Pressed);
    connect(CalBtn, &QPushButton::clicked, this, &Invoice::CalBtn_Pressed);
    connect(CheckBox1, &QCheckBox::toggled, this, &Invoice::CheckBox1_ValueChanged);
    connect(Customer, &QLineEdit::textChanged, this, &Invoice::Customer_TextChanged);
    connect(DateField, &QLineEdit::textChanged, this, &Invoice::Customer_TextChanged);
    connect(Reference, &QLineEdit::textChanged, this, &Invoice::Customer_TextChanged);
    connect(DeleteButton, &QPushButton::clicked, this, &Invoice::DeleteButton_Pressed);
    connect(Entry->model(), &ListModel::checkToggled, this,
            [this](int row) { Entry_CellAction(row, InvoiceItemList::Tx); });
    connect(Entry->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Entry_SelectionChanged(Entry->listIndex()); });
    connect(Entry, &ListBox::doublePressed, this, &Invoice::Entry_DoublePressed);
    connect(ImageViewer1, &LogoView::fileDropped, this, &Invoice::ImageViewer1_DropObject);
    connect(JobBtn, &QPushButton::clicked, this, &Invoice::JobBtn_Pressed);
    connect(PostButton, &QPushButton::clicked, this, &Invoice::PostButton_Pressed);
    connect(Prices, &QPushButton::clicked, this, &Invoice::Prices_Pressed);
    connect(PrintButton, &QPushButton::clicked, this, [this] {
        // Alt with a mouse click is taken by window managers; Ctrl does the same.
        const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
        PrintButton_Pressed(mods.testAnyFlags(Qt::AltModifier | Qt::ControlModifier));
    });
    connect(TimerButton, &QPushButton::clicked, this, &Invoice::TimerButton_Pressed);
}

void Invoice::addMenuHandlers() {
    documents::addMenuHandlers(this, {[this] { printInvoice(); }});
}

void Invoice::menuBarSelected(MainMenuBar& bar) {
    documents::enableMenus(bar, PrintButton->isEnabled());
}

// ------------------------------------------------------------------ opening

void Invoice::Event_Opening() {
    LedgerWindow* main = mainWindow();
    if (main->InvoiceAccts.isEmpty()) return;
    ImageViewer1->showFile(main->LogoFile);
    // The next number after every invoice of the journal, whatever order it is in.
    QStringList refs;
    for (int r = 0; r < main->Sales->rowCount(); ++r)
        if (textEq(main->Sales->cell(r, JnlBox::Jnl), kSales)) refs.append(main->Sales->cell(r, JnlBox::Ref));
    Reference->setText(nextReferenceNumber(refs));
    // The default rate of the settings starts every new invoice, named after the rate of
    // the list that has it; without one, the first rate of the list (a list of one rate
    // too).
    const QString rate = InvoiceAccounts::fromSettings(main->InvoiceAccts).taxRate;
    const QStringList& rates = main->SalesTaxRates;
    if (!rate.isEmpty()) {
        Tax->setText(rate);
        for (const QString& entry : rates) {
            const QString entryRate = field(entry, 2, u"-");
            if (!entryRate.isEmpty() && readNumber(entryRate) == readNumber(rate)) {
                StaticText16->setText(field(entry, 1, u"-"));
                break;
            }
        }
    } else if (!rates.isEmpty() && !rates.first().isEmpty()) {
        StaticText16->setText(field(rates.first(), 1, u"-"));
        Tax->setText(field(rates.first(), 2, u"-"));
    }
    Customer->setFocus();
    setAcceptDrops(true);
}

bool Invoice::mayDiscard() {
    if (!Changed) return true;
    showInFront(this);
    return documents::askDiscard(*InvMessage::instance(), EditFlag);
}

Invoice* Invoice::blankOpening(const QDate& today) {
    return documents::openBlank<Invoice>(today);
}

Invoice* Invoice::openForReplace(const QString& date, const QString& reference) {
    if (!documents::letGoOfOpen<Invoice>()) return nullptr;
    Invoice* w = instance();
    Book& book = mainWindow()->book();
    JournalLines lines;
    for (int r : book.findEntry(book.Sales, EntryKey{date, reference, kSales}))
        lines.append(book.Sales->line(r));
    const InvoiceAccounts accounts = InvoiceAccounts::fromSettings(mainWindow()->InvoiceAccts);
    w->fill(invoiceFromLines(lines, accounts));
    w->partialEntry = !invoiceReadsWhole(lines, accounts);
    w->DateField->setText(date);
    w->Reference->setText(reference);
    w->postDate = date;
    w->PostRef = reference;
    w->totalInvoice();
    w->EditFlag = true;
    w->TimerButton->setEnabled(true);
    w->PrintButton->setEnabled(true);
    documents::showReplaceButtons(w->PostButton, w->DeleteButton);
    w->Changed = false;
    documents::showReopened(w, w->partialEntry, QStringLiteral("entry"), QStringLiteral("invoice"));
    return w;
}

void Invoice::fill(const SalesInvoice& inv) {
    Entry->deleteAllRows();
    // The boxes are the ones posted; only an entry taxed without any marked item (posted
    // before items carried the mark) takes them from the chart.
    const bool marked =
        std::any_of(inv.items.begin(), inv.items.end(), [](const InvoiceItem& i) { return i.taxable; });
    const bool fromChart = !marked && !inv.taxRate.isEmpty();
    for (const InvoiceItem& i : inv.items) {
        Entry->addRow({i.quantity, i.description, i.price, formatMask(i.amount, Mask::Entry), i.account,
                       i.title, QString(), i.folioDate},
                      i.taxable);
        if (fromChart) isTaxable();
    }
    JobRef->setText(inv.job);
    Customer->setText(inv.customer);
    // An invoice posted without tax comes back without it, not with the default rate,
    // so its totals are the ones posted.
    StaticText16->setText(inv.taxName.isEmpty() && inv.taxRate.isEmpty() ? QStringLiteral("Sales Tax:")
                                                                         : inv.taxName);
    Tax->setText(inv.taxRate);
    Discount->setText(inv.discountPercent);
    Paid->setText(inv.paid.isZero() ? QString() : formatMask(inv.paid, u"#####0.00"));
    if (!inv.street.isEmpty() || !inv.city.isEmpty()) {
        CheckBox1->setChecked(true);
        AddressField->setEnabled(true);
        AddressField->setPlainText(inv.street + u'\n' + inv.city);
    }
    if (inv.date.isValid()) DateField->setText(shortDate(inv.date));
    Reference->setText(inv.reference);
}

QVector<InvoiceItem> Invoice::items() const {
    QVector<InvoiceItem> out;
    for (int r = 0; r < Entry->rowCount(); ++r) {
        InvoiceItem i;
        i.quantity = Entry->cell(r, InvoiceItemList::Qty);
        i.description = Entry->cell(r, InvoiceItemList::Description);
        i.price = Entry->cell(r, InvoiceItemList::Price);
        i.amount = readAmount(Entry->cell(r, InvoiceItemList::Credit));
        i.account = Entry->cell(r, InvoiceItemList::Acct);
        i.title = Entry->cell(r, InvoiceItemList::Title);
        i.taxable = Entry->cellCheck(r);
        i.folioDate = Entry->cell(r, InvoiceItemList::FolioDate);
        out.append(i);
    }
    return out;
}

SalesInvoice Invoice::value() const {
    SalesInvoice inv;
    inv.date = parseDate(DateField->text());
    inv.reference = Reference->text();
    inv.customer = Customer->text();
    inv.job = JobRef->text();
    const QStringList lines = AddressField->toPlainText().split(u'\n');
    inv.street = lines.value(0);
    inv.city = lines.value(1);
    inv.items = items();
    inv.discountPercent = Discount->text();
    inv.taxName = StaticText16->text();
    inv.taxRate = Tax->text();
    inv.paid = readAmount(Paid->text());
    return inv;
}

// ------------------------------------------------------------------ checks and totals

void Invoice::checkForBlanks() {
    // An invoice without items has nothing to post or print.
    const bool complete = Entry->rowCount() > 0 && !DateField->text().isEmpty() &&
                          !Reference->text().isEmpty() && !Customer->text().isEmpty();
    PostButton->setEnabled(complete);
    PrintButton->setEnabled(complete);
    Changed = true;
}

void Invoice::Customer_TextChanged() {
    checkForBlanks();
}

void Invoice::totalInvoice() {
    const InvoiceTotals t = ::totalInvoice(items(), Discount->text(), Tax->text(), readAmount(Paid->text()));
    auto shown = [](Money m) { return formatMask(m, Mask::Entry); };
    ItemCount->setText(QString::number(t.itemCount) + QStringLiteral(" item(s)"));
    TotalSale->setText(shown(t.total));
    SalesDiscount->setText(t.hasDiscount ? shown(t.discount) : QString());
    NetSale->setText(shown(t.net));
    TaxableSale->setText(shown(t.taxable));
    SalesTax->setText(t.hasTax ? shown(t.tax) : QString());
    Balance->setText(shown(t.balance));
}

void Invoice::Discount_FocusLost() {
    if (!Discount->text().isEmpty())
        Discount->setText(formatMask(readTypedAmount(Discount->text(), 4), u"#####0.0#"));
    totalInvoice();
}

void Invoice::SalesDiscount_FocusLost() {
    if (!SalesDiscount->text().isEmpty()) {
        const Money amount = readTypedAmount(SalesDiscount->text());
        SalesDiscount->setText(formatMask(amount, u"#####0.00"));
        // The percent is what the invoice keeps; on a zero total no percent gives the
        // amount, and the percent stays as it was.
        if (const std::optional<Money> p = discountPercentFor(amount, readAmount(TotalSale->text())))
            Discount->setText(formatMask(*p, u"#0.0#"));
    }
    totalInvoice();
}

void Invoice::Paid_FocusLost() {
    if (!Paid->text().isEmpty()) Paid->setText(formatMask(readTypedAmount(Paid->text()), u"#####0.00"));
    totalInvoice();
}

void Invoice::SalesTaxBtn_Opening() {
    SalesTaxMenu = new QMenu(SalesTaxBtn);
    SalesTaxMenu->setObjectName(QStringLiteral("SalesTaxMenu"));
    for (const QString& rate : std::as_const(mainWindow()->SalesTaxRates)) {
        if (rate.isEmpty()) continue;
        SalesTaxMenu->addAction(rate, this, [this, rate] { SalesTaxBtn_MenuSelected(rate); });
    }
    // Without a list of rates the button offers the settings' default rate, so it never
    // opens an empty menu.
    if (SalesTaxMenu->isEmpty()) {
        const QString rate = InvoiceAccounts::fromSettings(mainWindow()->InvoiceAccts).taxRate;
        if (!rate.isEmpty()) {
            const QString entry = QStringLiteral("Sales Tax-") + rate;
            SalesTaxMenu->addAction(entry, this, [this, entry] { SalesTaxBtn_MenuSelected(entry); });
        }
    }
    SalesTaxBtn->setMenu(SalesTaxMenu);
    SalesTaxBtn->setEnabled(!SalesTaxMenu->isEmpty());
}

void Invoice::SalesTaxBtn_MenuSelected(const QString& entry) {
    StaticText16->setText(field(entry, 1, u"-") + u':');
    Tax->setText(field(entry, 2, u"-"));
    totalInvoice();
}

void Invoice::isTaxable() {
    const int last = Entry->lastIndex();
    if (last < 0) return;
    const QString account = Entry->cell(last, InvoiceItemList::Acct);
    const int r = findAccount(account);
    if (r >= 0 && accountChart()->cellCheck(r)) Entry->setCellCheck(last, true);
}

QColor Invoice::getColor(const QString& rgb) {
    return colourFromText(rgb);
}

// ------------------------------------------------------------------ the item list

void Invoice::Entry_Opening() {
    Entry->applyTextSize(mainWindow()->book().listTextSize());
    Entry->model()->setRightAligned({InvoiceItemList::Price, InvoiceItemList::Credit});
}

void Invoice::Entry_SelectionChanged(int row) {
    documents::followSelection(BevelButton2, BevelButton3, row);
}

void Invoice::BevelButton1_Pressed() {
    InvEntry* d = InvEntry::instance();
    d->theWindow = QStringLiteral("Invoice");
    d->ShowModal();
}

void Invoice::editSelected() {
    const int r = Entry->listIndex();
    if (r < 0) return;
    InvEntry* d = InvEntry::instance();
    d->theWindow = QStringLiteral("Invoice");
    documents::editItem(d, r,
                        {Entry->cell(r, InvoiceItemList::Qty), Entry->cell(r, InvoiceItemList::Description),
                         Entry->cell(r, InvoiceItemList::Price), Entry->cell(r, InvoiceItemList::Acct),
                         Entry->cell(r, InvoiceItemList::Title)},
                        QStringLiteral("Update item in invoice"));
}

void Invoice::BevelButton3_Pressed() {
    editSelected();
}

void Invoice::Entry_DoublePressed() {
    editSelected();
}

void Invoice::BevelButton2_Pressed() {
    const int r = Entry->listIndex();
    if (r < 0) return;
    if (!documents::confirmItemRemoval(QStringLiteral("this invoice"))) return;
    Entry->removeRow(r);
    totalInvoice();
    checkForBlanks();
}

void Invoice::Entry_CellAction(int row, int column) {
    if (column == InvoiceItemList::Tx && row >= 0 && row < Entry->rowCount()) {
        // The box is the account's taxable mark in the chart, which is book data.
        const int r = findAccount(Entry->cell(row, InvoiceItemList::Acct));
        if (r >= 0) {
            accountChart()->setCellCheck(r, Entry->cellCheck(row));
            mainWindow()->setChanged(true);
        }
    }
    totalInvoice();
    checkForBlanks();
}

void Invoice::AcctsButton_Pressed() {
    if (pendingWindows().salesAccountSettings) pendingWindows().salesAccountSettings();
}

void Invoice::Prices_Pressed() {
    forwardToMain(QStringLiteral("LedgerPrices"));
}

void Invoice::enterDropItem(const QString& payload) {
    const QString tag = field(payload, 1);
    if (textEq(tag, u"fromPriceList")) {
        showInFront(this);
        InvEntry* d = InvEntry::instance();
        d->Description->setEditText(field(payload, 2));
        d->Amount->setText(field(payload, 3));
        d->Account->setEditText(field(payload, 5));
        d->theWindow = QStringLiteral("Invoice");
        d->checkForBlanks();
        d->Qty->setFocus();
    } else if (textEq(tag, u"fromJobList")) {
        JobRef->setText(field(payload, 2));
    }
    checkForBlanks();
}

// ------------------------------------------------------------------ header fields

void Invoice::CalBtn_Pressed() {
    DateField->setText(App::instance()->showCalendar(DateField->text()));
}

void Invoice::JobBtn_Pressed() {
    showJobList();
}

QString Invoice::postedAddress(const QString& customer) const {
    return documents::postedAddress(mainWindow()->Sales, customer);
}

void Invoice::CheckBox1_ValueChanged() {
    documents::mailBoxToggled(*this, mainWindow()->Sales);
}

void Invoice::TimerButton_Pressed() {
    const std::optional<double> hours =
        documents::toggleTimer(timerseconds, ProgressWheel1, TimeField, TimerButton);
    if (!hours) return;
    InvEntry* d = InvEntry::instance();
    d->theWindow = QStringLiteral("Invoice");
    d->Qty->setText(formatMask(*hours, u"###0.00"));
    d->Description->setEditText(QStringLiteral("hrs:"));
}

void Invoice::ImageViewer1_DropObject(const QString& path) {
    // Only a file that reads as a picture becomes the logo.
    if (!ImageViewer1->showFile(path)) return;
    LedgerWindow* main = mainWindow();
    main->LogoFile = path;
    main->setChanged(true);
}

QString Invoice::invoiceReferenceLine() const {
    QString line = AddressField->toPlainText().section(u'\n', 0, 0);
    if (!Reference->text().isEmpty()) line += QStringLiteral(" - Inv: ") + Reference->text();
    if (!JobRef->text().isEmpty()) line += QStringLiteral(" - Job: ") + JobRef->text();
    return line;
}

// ------------------------------------------------------------------ posting

bool Invoice::hasEntry(const QString& date, const QString& ref) const {
    Book& book = mainWindow()->book();
    return !book.findEntry(book.Sales, EntryKey{date, ref, kSales}).isEmpty();
}

int Invoice::removeEntry(const QString& date, const QString& ref) {
    Book& book = mainWindow()->book();
    return book.removeEntry(book.Sales, EntryKey{date, ref, kSales});
}

bool Invoice::postInvoice() {
    return post() == PostOutcome::Posted;
}

Invoice::PostOutcome Invoice::post() {
    // Fields being edited finish first (their focus-lost normalising runs).
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) f->clearFocus();
    totalInvoice();
    if (EditFlag && partialEntry) {
        documents::noticeUnshownRows(QStringLiteral("entry"), QStringLiteral("invoice"), true);
        return PostOutcome::Refused;
    }
    const QString date = DateField->text();
    const QString ref = Reference->text();
    if (!readsAsDate(date)) {
        documents::noticeNotADate(QStringLiteral("Invoice"), date);
        return PostOutcome::Refused;
    }
    Book& book = mainWindow()->book();
    const InvoiceAccounts accounts = InvoiceAccounts::fromSettings(book.InvoiceAccts);
    const JournalLines lines = ::postInvoice(value(), accounts, [&book](const QString& account) {
        const ListModel* chart = book.chart;
        QString title;
        for (int r = 0; r < chart->rowCount(); ++r)
            if (textEq(chart->cell(r, 0), account)) title = chart->cell(r, 1);
        return title;
    });
    if (Book::check(lines) == Book::PostResult::Empty) {
        showNotice(QStringLiteral("This invoice has no amount to post."),
                   QStringLiteral("Enter a quantity and a price for its items."));
        return PostOutcome::Refused;
    }

    const bool replacing = EditFlag || textEq(PostButton->text(), u"Replace");
    const EntryKey kept{EditFlag ? postDate : date, EditFlag ? PostRef : ref, kSales};
    const EntryKey key{date, ref, kSales};
    // A new identity that is already taken is asked about, also when replacing.
    const bool moved = !sameDate(kept.date, key.date) || !textEq(kept.ref, key.ref);
    bool overwrite = false;
    if ((!replacing || moved) && hasEntry(date, ref)) {
        // Only a plain OK overwrites; Cancel and the close box leave everything as it is.
        if (!documents::agreesToReplaceExisting(*InvMessage::instance())) return PostOutcome::Declined;
        overwrite = true;
    }

    const WaitCursor wait(this);
    const int before = book.Sales->rowCount();
    JournalLines replaced;
    // The invoice being replaced gives its place to the new rows; when its rows are gone
    // the new ones go to the end of the journal.
    const Book::PostResult result = placeEntry(
        book, book.Sales, key, replacing ? std::optional(kept) : std::nullopt, overwrite, lines, &replaced);
    if (result != Book::PostResult::Posted) {
        showNotice(QStringLiteral("This invoice could not be posted."),
                   QStringLiteral("Its rows do not balance."));
        return PostOutcome::Refused;
    }
    documents::countProducts(lines, replaced);
    JnlBox* sales = mainWindow()->Sales;
    if (!replacing && !overwrite && sales->rowCount() > before)
        sales->scrollTo(sales->model()->index(sales->rowCount() - 1, 0));
    PostButton->setEnabled(false);
    Changed = false;
    return PostOutcome::Posted;
}

void Invoice::PostButton_Pressed() {
    if (mainWindow()->InvoiceAccts.isEmpty()) {
        showNotice(QStringLiteral("Invoice accounts need to be reserved before invoices can be posted."),
                   QStringLiteral("Please set the invoice accounts now."));
        if (pendingWindows().salesAccountSettings) pendingWindows().salesAccountSettings();
        return;
    }
    // A refused invoice stays open for the user to mend; a declined replacement closes
    // through the closing question.
    if (post() == PostOutcome::Refused) return;
    close();
}

// ------------------------------------------------------------------ deleting

bool Invoice::deleteEntry() {
    const bool keyed = !postDate.isEmpty() || !PostRef.isEmpty();
    if (!keyed || !hasEntry(postDate, PostRef)) {
        documents::noticeNotFound(QStringLiteral("invoice"));
        return false;
    }
    Book& book = mainWindow()->book();
    const JournalLines removed = entryLines(book, book.Sales, EntryKey{postDate, PostRef, kSales});
    removeEntry(postDate, PostRef);
    documents::countProducts({}, removed);
    Changed = false;
    return true;
}

void Invoice::DeleteButton_Pressed() {
    if (!EditFlag) return;
    if (!documents::agreesToDelete(*InvMessage::instance(), QStringLiteral("invoice"))) return;
    // The invoice this window was opened on, whatever the fields say now.
    if (deleteEntry()) close();
}

// ------------------------------------------------------------------ keys, closing, painting

void Invoice::keyPressEvent(QKeyEvent* event) {
    if (documents::addsItem(event)) {
        BevelButton1_Pressed();
        return;
    }
    event->accept();
}

bool Invoice::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    // Cancel, and the close box of the question, keep the invoice.
    return documents::keepOnClosing(*this);
}

bool Invoice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        paintPanels();
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        documents::fieldLeft(*this, watched);
    }
    return KWindow::eventFilter(watched, event);
}

void Invoice::paintPanels() {
    documents::paintWells(content(), *this);
}
