#include "folios/Folio.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/Journal.h"
#include "book/Money.h"
#include "book/Text.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "folios/FolioList.h"
#include "folios/JobWindow.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "sales/invoice/Invoice.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/LogoView.h"
#include "ui/UpDownArrows.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Confirmations.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

using namespace entry;

namespace {
const QSize DesignSize(700, 460);

LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

bool hasRows(const Journal& folios, const QString& ref) {
    return !folioLines(folios, ref).isEmpty();
}

void smallCaption(QWidget* w) {
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    w->setFont(f);
}

} // namespace

// ------------------------------------------------------------------ building

Folio::Folio() {
    documents::setUpWindow(
        this, QStringLiteral("Folio"), QStringLiteral("Folio"), [this] { buildForm(); }, DesignSize,
        DesignSize.height());
    addMenuHandlers();
    // Opening of the line list: the text size of the book's window settings.
    if (!mainWindow()->windowSettings.isEmpty())
        Entry->setTextSize(int(readNumber(field(mainWindow()->windowSettings, 4))));
    SalesTaxBtn_Opening();
    Event_Opening();
    // Dropped payloads are taken whenever the invoice accounts are set at drop time.
    setAcceptDrops(true);
}

void Folio::buildForm() {
    QWidget* c = content();
    c->installEventFilter(this);
    auto* anchors = new EdgeAnchors(c, DesignSize);
    const Qt::Edges topLeft = Qt::TopEdge | Qt::LeftEdge;
    const Qt::Edges bottomLeft = Qt::BottomEdge | Qt::LeftEdge;
    auto at = [&](QWidget* w, Qt::Edges edges) { anchors->follow(w, edges); };
    auto sized = [](QWidget* w, int points) {
        QFont f = w->font();
        f.setPointSize(points);
        w->setFont(f);
    };
    auto right = [](QLabel* l) { l->setAlignment(Qt::AlignRight | Qt::AlignVCenter); };

    CalBtn = documents::dateButton(c, QRect(13, 13, 36, 22));
    sized(CalBtn, 10);
    DateField = form::field(c, "DateField", QRect(53, 13, 85, 22));
    StaticText4 = form::label(c, "StaticText4", QRect(142, 13, 28, 22), QStringLiteral("Ref:"), false, 10);
    Reference = form::field(c, "Reference", QRect(170, 13, 119, 22));
    StaticText14 =
        form::label(c, "StaticText14", QRect(300, 13, 64, 22), QStringLiteral("Customer:"), false, 10);
    Customer = form::field(c, "Customer", QRect(367, 13, 295, 22));
    // The caption ends where the customer's field begins, however wide its text is.
    {
        const int needed = StaticText14->fontMetrics().horizontalAdvance(StaticText14->text()) + 6;
        StaticText14->setGeometry(364 - needed, 13, needed, 22);
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{CalBtn, DateField, StaticText4, Reference, StaticText14})
        at(w, topLeft);
    at(Customer, topLeft | Qt::RightEdge);
    UpDownArrows1 = documents::textSizeArrows(c);

    Entry = new FolioList(c);
    Entry->setGeometry(0, 48, 700, 204);
    at(Entry, Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    BevelButton1 = form::bevel(c, "BevelButton1", QRect(13, 259, 22, 22), QString(), Plus(),
                               QStringLiteral("Add new invoice item"));
    BevelButton2 = form::bevel(c, "BevelButton2", QRect(40, 259, 22, 22), QString(), remove(),
                               QStringLiteral("Remove selected invoice item"));
    BevelButton2->setEnabled(false);
    BevelButton3 = form::bevel(c, "BevelButton3", QRect(68, 259, 36, 22), QStringLiteral("Edit"), nullptr,
                               QStringLiteral("Edit selected invoice item"));
    BevelButton3->setEnabled(false);
    StaticText1 =
        form::label(c, "StaticText1", QRect(140, 259, 74, 20), QStringLiteral("Calculate:"), false, 11);
    right(StaticText1);
    Filter = form::comboBox(c, "Filter", QRect(220, 259, 150, 22));
    sized(Filter, 11);
    const QStringList kinds = folioKindRows();
    for (const QString& k : kinds) {
        if (k == u"-")
            Filter->insertSeparator(Filter->count());
        else
            Filter->addItem(k);
    }
    Filter->setCurrentIndex(0);
    JobBtn = form::bevel(c, "JobBtn", QRect(158, 294, 34, 20), QStringLiteral("Job"), nullptr,
                         QStringLiteral("Choose Job"));
    sized(JobBtn, 10);
    JobRef = form::field(c, "JobRef", QRect(196, 292, 60, 22));
    ImageWell1 = form::label(c, "ImageWell1", QRect(23, 292, 128, 128), QString(), false);
    ImageWell1->setToolTip(QStringLiteral("Drop Logo Image"));
    ImageWell1->setAlignment(Qt::AlignCenter);
    CheckBox1 = form::checkBox(c, "CheckBox1", QRect(163, 384, 58, 18), QStringLiteral("Mail:"));
    AddressField = form::addressField(c, QRect(225, 372, 200, 50), Qt::ScrollBarAsNeeded);
    AcctsButton = form::bevel(c, "AcctsButton", QRect(15, 436, 64, 20), QStringLiteral("Accounts"), nullptr,
                              QStringLiteral("Set journal accounts"));
    Prices = form::bevel(c, "Prices", QRect(85, 436, 70, 20), QStringLiteral("Price List"), nullptr,
                         QStringLiteral("Choose items from inventory"));
    TimerButton = form::bevel(c, "TimerButton", QRect(163, 436, 68, 20), QStringLiteral("Time Start"),
                              nullptr, QStringLiteral("Start/Stop Timer"));
    ProgressWheel1 = new QProgressBar(c);
    ProgressWheel1->setObjectName(QStringLiteral("ProgressWheel1"));
    ProgressWheel1->setGeometry(237, 439, 20, 16);
    ProgressWheel1->setRange(0, 0);
    ProgressWheel1->setTextVisible(false);
    ProgressWheel1->hide();
    TimeField = form::label(c, "TimeField", QRect(263, 437, 150, 20), QString(), false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             BevelButton1, BevelButton2, BevelButton3, StaticText1, Filter, JobBtn, JobRef, ImageWell1,
             CheckBox1, AddressField, AcctsButton, Prices, TimerButton, ProgressWheel1, TimeField})
        at(w, bottomLeft);

    ItemCount = form::label(c, "ItemCount", QRect(376, 259, 66, 20), QString(), false);
    right(ItemCount);
    StaticText8 =
        form::label(c, "StaticText8", QRect(448, 259, 123, 20), QStringLiteral("Total Estimate:"), false);
    TotalSale = form::label(c, "TotalSale", QRect(577, 259, 100, 20), QString(), false);
    StaticText6 =
        form::label(c, "StaticText6", QRect(369, 284, 115, 20), QStringLiteral("Sales Discount:"), false);
    Discount = form::field(c, "Discount", QRect(491, 283, 50, 22));
    Discount->setAlignment(Qt::AlignRight);
    StaticText9 = form::label(c, "StaticText9", QRect(547, 284, 15, 20), QStringLiteral("%"), false);
    SalesDiscount = form::field(c, "SalesDiscount", QRect(577, 283, 100, 22));
    SalesDiscount->setAlignment(Qt::AlignRight);
    StaticText13 =
        form::label(c, "StaticText13", QRect(281, 309, 92, 20), QStringLiteral("Taxable Sales:"), false);
    TaxableSale = form::label(c, "TaxableSale", QRect(375, 309, 84, 20), QString(), false);
    StaticText10 =
        form::label(c, "StaticText10", QRect(461, 309, 110, 20), QStringLiteral("Net Estimate:"), false);
    NetSale = form::label(c, "NetSale", QRect(577, 309, 100, 20), QString(), false);
    SalesTaxBtn = form::bevel(c, "SalesTaxBtn", QRect(263, 334, 115, 22), QStringLiteral("Sales Tax Rates"));
    StaticText16 =
        form::label(c, "StaticText16", QRect(381, 334, 104, 20), QStringLiteral("Sales Tax:"), false);
    Tax = form::label(c, "Tax", QRect(491, 334, 50, 20), QString(), false);
    StaticText15 = form::label(c, "StaticText15", QRect(547, 334, 15, 20), QStringLiteral("%"), false);
    SalesTax = form::label(c, "SalesTax", QRect(577, 334, 100, 20), QString(), false);
    StaticText11 =
        form::label(c, "StaticText11", QRect(461, 359, 110, 20), QStringLiteral("Amount Paid:"), false);
    StaticText11->hide();
    Paid = form::field(c, "Paid", QRect(577, 358, 100, 22));
    Paid->setAlignment(Qt::AlignRight);
    Paid->hide();
    StaticText12 =
        form::label(c, "StaticText12", QRect(461, 384, 110, 20), QStringLiteral("Final Estimate:"), false);
    Balance = form::label(c, "Balance", QRect(577, 384, 100, 20), QString(), false);
    const documents::CommandButtons commands = documents::commandButtons(
        c, QRect(471, 436, 64, 20), QStringLiteral("Invoice selected folio items"), true);
    DeleteButton = commands.remove;
    PrintButton = commands.print;
    PostButton = commands.post;
    for (QLabel* l : {StaticText8, TotalSale, StaticText6, StaticText13, TaxableSale, StaticText10, NetSale,
                      StaticText16, Tax, SalesTax, StaticText11, StaticText12, Balance})
        right(l);
    for (QWidget* w : std::initializer_list<QWidget*>{StaticText8, StaticText6, StaticText13, TaxableSale,
                                                      StaticText10, StaticText16, StaticText11, StaticText12,
                                                      AcctsButton, Prices, TimerButton, TimeField,
                                                      SalesTaxBtn, DeleteButton, PrintButton, PostButton})
        smallCaption(w);
    documents::anchorTotals(anchors, *this);
    for (QWidget* b : std::initializer_list<QWidget*>{CalBtn, BevelButton1, BevelButton2, BevelButton3,
                                                      AcctsButton, Prices, TimerButton, DeleteButton,
                                                      PrintButton, PostButton, SalesTaxBtn})
        b->setFocusPolicy(Qt::NoFocus);
    // Fields and labels draw black on white whatever the appearance.
    for (QWidget* w : std::initializer_list<QWidget*>{DateField, Reference, Customer, Discount, SalesDiscount,
                                                      JobRef, Paid, AddressField})
        form::blackOnWhite(w);

    setTabOrder(DateField, Reference);
    setTabOrder(Reference, Customer);
    setTabOrder(Customer, Discount);
    setTabOrder(Discount, SalesDiscount);
    setTabOrder(SalesDiscount, AddressField);
    setTabOrder(AddressField, JobBtn);
    setTabOrder(JobBtn, JobRef);

    for (QLineEdit* f : {Customer, DateField, Reference})
        connect(f, &QLineEdit::textChanged, this, &Folio::checkForBlanks);
    for (QLineEdit* f : {Customer, DateField, Reference, JobRef, Discount, SalesDiscount})
        connect(f, &QLineEdit::textEdited, this, &Folio::markChanged);
    connect(AddressField, &QPlainTextEdit::textChanged, this, [this] {
        if (AddressField->hasFocus()) markChanged();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{Discount, SalesDiscount, Paid, JobRef, Reference})
        w->installEventFilter(this);
    connect(CalBtn, &QPushButton::clicked, this, &Folio::CalBtn_Pressed);
    connect(AcctsButton, &QPushButton::clicked, this, &Folio::AcctsButton_Pressed);
    connect(Prices, &QPushButton::clicked, this, &Folio::Prices_Pressed);
    connect(BevelButton1, &QPushButton::clicked, this, &Folio::BevelButton1_Pressed);
    connect(BevelButton2, &QPushButton::clicked, this, &Folio::BevelButton2_Pressed);
    connect(BevelButton3, &QPushButton::clicked, this, &Folio::BevelButton3_Pressed);
    connect(DeleteButton, &QPushButton::clicked, this, &Folio::DeleteButton_Pressed);
    connect(JobBtn, &QPushButton::clicked, this, &Folio::JobBtn_Pressed);
    connect(TimerButton, &QPushButton::clicked, this, &Folio::TimerButton_Pressed);
    connect(PostButton, &QPushButton::clicked, this, &Folio::PostButton_Pressed);
    connect(PrintButton, &QPushButton::clicked, this, &Folio::PrintButton_Pressed);
    connect(CheckBox1, &QCheckBox::toggled, this, &Folio::CheckBox1_ValueChanged);
    connect(CheckBox1, &QCheckBox::clicked, this, &Folio::markChanged);
    connect(Filter, &QComboBox::currentIndexChanged, this, &Folio::Filter_SelectionChanged);
    connect(Entry, &FolioList::doublePressed, this, &Folio::Entry_DoublePressed);
    connect(Entry, &FolioList::selectionChanged, this, &Folio::Entry_SelectionChanged);
    connect(Entry, &FolioList::reordered, this, &Folio::markChanged);
    connect(Entry->lines(), &FolioLinesModel::cellAction, this, &Folio::Entry_CellAction);
    connect(UpDownArrows1, &UpDownArrows::upPressed, this, &Folio::UpDownArrows1_UpPressed);
    connect(UpDownArrows1, &UpDownArrows::downPressed, this, &Folio::UpDownArrows1_DownPressed);
}

void Folio::addMenuHandlers() {
    documents::addMenuHandlers(this, {[this] { printFolio(); }});
}

void Folio::menuBarSelected(MainMenuBar& bar) {
    documents::enableMenus(bar, PrintButton->isEnabled());
}

void Folio::Event_Opening() {
    LedgerWindow* main = mainWindow();
    if (main->InvoiceAccts.isEmpty()) return;
    showPictureFile(ImageWell1, main->LogoFile);
    QStringList refs;
    for (int r = 0; r < main->Folios->rowCount(); ++r)
        refs.append(main->Folios->cell(r, JnlBox::Ref));
    Reference->setText(nextFolioNumber(refs));
    if (main->SalesTaxRates.size() >= 2) {
        const QString first = main->SalesTaxRates.at(0);
        StaticText16->setText(field(first, 1, u"-"));
        Tax->setText(field(first, 2, u"-"));
    }
    Filter->setCurrentIndex(0);
    Filter_SelectionChanged();
    Customer->setFocus();
}

void Folio::SalesTaxBtn_Opening() {
    auto* menu = new QMenu(SalesTaxBtn);
    for (const QString& choice : std::as_const(mainWindow()->SalesTaxRates))
        menu->addAction(choice, this, [this, choice] { SalesTaxBtn_MenuSelected(choice); });
    SalesTaxBtn->setMenu(menu);
}

// ------------------------------------------------------------------ openings

bool Folio::mayDiscard() {
    if (!Changed) return true;
    showInFront(this);
    // Only OK discards; Cancel and the close box keep the folio.
    return documents::askDiscard(*InvMessage::instance(), EditFlag);
}

Folio* Folio::newFolio(const QDate& today) {
    LedgerWindow* main = mainWindow();
    if (main->InvoiceAccts.isEmpty()) {
        if (pendingWindows().salesAccountSettings) pendingWindows().salesAccountSettings();
        return nullptr;
    }
    // A new folio starts from an empty form, out of replace mode.
    return documents::openBlank<Folio>(today);
}

void Folio::fillFrom(const FolioDocument& folio) {
    m_filling = true;
    Customer->setText(folio.customer);
    DateField->setText(folio.date);
    Reference->setText(folio.reference);
    JobRef->setText(folio.jobRef);
    Discount->setText(folio.discount);
    // A folio posted without tax keeps the usual caption and comes back untaxed.
    StaticText16->setText(folio.taxName.isEmpty() ? QStringLiteral("Sales Tax:") : folio.taxName);
    Tax->setText(folio.taxRate);
    if (!folio.street.isEmpty() || !folio.city.isEmpty()) {
        CheckBox1->setChecked(true);
        AddressField->setEnabled(true);
        AddressField->setPlainText(folio.city.isEmpty() ? folio.street : folio.street + u'\n' + folio.city);
    }
    // Each line's taxable box is the one it was posted with, whatever the chart says now.
    for (const FolioItem& line : folio.lines)
        Entry->lines()->appendItem(line);
    m_filling = false;
}

Folio* Folio::openPosted(const QString& ref) {
    LedgerWindow* main = mainWindow();
    // Rows without a number belong to no folio.
    const JournalLines rows = folioLines(*main->book().Folios, ref);
    if (rows.isEmpty()) {
        documents::noticeNotFound(QStringLiteral("folio"), QStringLiteral("Nothing was opened."));
        return nullptr;
    }
    if (!documents::letGoOfOpen<Folio>()) return nullptr;
    Folio* w = instance();
    const FolioAccounts accounts = FolioAccounts::fromSettings(main->InvoiceAccts);
    const FolioDocument folio = folioFromRows(rows, accounts);
    w->fillFrom(folio);
    w->partialEntry = !folioReadsWhole(rows, accounts);
    w->postDate = folio.date;
    w->PostRef = ref;
    w->totalInvoice();
    w->EditFlag = true;
    w->TimerButton->setEnabled(true);
    documents::showReplaceButtons(w->PostButton, w->DeleteButton);
    w->checkForBlanks();
    w->Changed = false;
    documents::showReopened(w, w->partialEntry, QStringLiteral("folio"), QStringLiteral("folio"));
    return w;
}

Folio* Folio::copyLines(const QList<FolioLine>& lines, const QDate& today) {
    Folio* w = instance();
    const QString date = shortDate(today);
    for (const FolioLine& l : lines) {
        FolioItem item;
        item.date = date;
        item.quantity = l.quantity;
        item.description = l.description;
        item.price = l.price;
        item.credit = l.credit;
        item.account = l.account;
        item.title = l.title;
        w->Entry->lines()->appendItem(item);
        w->isTaxable();
        w->DateField->setText(date);
    }
    w->totalInvoice();
    w->checkForBlanks();
    // Copied lines are work that is not posted yet.
    if (!lines.isEmpty()) w->Changed = true;
    showInFront(w);
    return w;
}

// ------------------------------------------------------------------ totals

int Folio::kind() const {
    return Filter->currentIndex();
}

void Folio::totalInvoice() {
    if (printdocname.isEmpty()) printdocname = Filter->currentText();
    const FolioTotals t = folioTotals(Entry->lines()->items(), kind(), Discount->text(), Tax->text());
    if (t.count > 0) DateField->setText(t.lastDate);
    ItemCount->setText(QString::number(t.count) + QStringLiteral(" item(s)"));
    TotalSale->setText(t.totalText);
    SalesDiscount->setText(t.discountText);
    NetSale->setText(t.netText);
    TaxableSale->setText(t.taxableText);
    SalesTax->setText(t.taxText);
    Paid->setText(t.paidText);
    Balance->setText(t.balanceText);
    if (kind() == FolioKind::Invoice) {
        if (t.balance.isZero()) PrintButton->setEnabled(false);
    } else {
        PrintButton->setEnabled(true);
    }
}

void Folio::isTaxable() {
    const int last = Entry->rowCount() - 1;
    if (last < 0) return;
    const int row = findAccount(Entry->lines()->item(last).account);
    if (row < 0 || !accountChart()->cellCheck(row)) return;
    FolioItem item = Entry->lines()->item(last);
    item.taxable = true;
    Entry->lines()->setItem(last, item);
}

void Folio::Discount_FocusLost() {
    if (!Discount->text().isEmpty())
        Discount->setText(formatMask(readNumber(Discount->text()), u"#####0.0#"));
    totalInvoice();
}

void Folio::SalesDiscount_FocusLost() {
    if (!SalesDiscount->text().isEmpty()) {
        const Money amount = readAmount(SalesDiscount->text());
        SalesDiscount->setText(formatMask(amount, u"#####0.00"));
        // Against a zero total no percent can be worked out: the one there stays.
        if (const std::optional<QString> percent =
                folioDiscountPercent(amount, readAmount(TotalSale->text())))
            Discount->setText(*percent);
    }
    totalInvoice();
}

void Folio::Paid_FocusLost() {
    if (!Paid->text().isEmpty()) Paid->setText(formatMask(readAmount(Paid->text()), u"#####0.00"));
    totalInvoice();
}

void Folio::SalesTaxBtn_MenuSelected(const QString& choice) {
    StaticText16->setText(field(choice, 1, u"-") + u':');
    Tax->setText(field(choice, 2, u"-"));
    totalInvoice();
    markChanged();
}

void Folio::UpDownArrows1_UpPressed() {
    Entry->setTextSize(Entry->textSize() + 2);
}

void Folio::UpDownArrows1_DownPressed() {
    Entry->setTextSize(std::max(1, Entry->textSize() - 2));
}

// ------------------------------------------------------------------ lines

void Folio::markChanged() {
    if (!m_filling) Changed = true;
}

FolioEntry* Folio::itemDialog() {
    FolioEntry* d = FolioEntry::instance();
    d->target = this;
    d->theWindow = QStringLiteral("Folio");
    d->Show();
    return d;
}

void Folio::BevelButton1_Pressed() {
    FolioEntry* d = FolioEntry::instance();
    d->target = this;
    d->theWindow = QStringLiteral("Folio");
    d->ShowModal();
}

void Folio::editSelected() {
    const int r = Entry->listIndex();
    if (r < 0) return;
    const FolioItem line = Entry->lines()->item(r);
    if (line.completed) {
        FinishedMsg* msg = FinishedMsg::instance();
        msg->StaticText1->setText(QStringLiteral("This folio item has been completed."));
        msg->StaticText2->setText(QStringLiteral("If it is not invoiced, you may mark it Uncompleted") +
                                  u'\n' + QStringLiteral("to change it."));
        msg->ShowModal();
        if (FinishedMsg* open = FinishedMsg::existing()) open->close();
        return;
    }
    FolioEntry* d = itemDialog();
    d->DateField->setText(line.date);
    d->Qty->setText(line.quantity);
    d->Description->setEditText(line.description);
    d->Amount->setText(line.price);
    d->Account->setEditText(line.account);
    d->TitleField->setText(line.title);
    d->itemline = r;
    documents::changeButton(d->AddButton, QStringLiteral("Update item in the folio"));
    d->checkForBlanks();
}

void Folio::BevelButton3_Pressed() {
    editSelected();
}

void Folio::Entry_DoublePressed() {
    editSelected();
}

void Folio::BevelButton2_Pressed() {
    const int r = Entry->listIndex();
    if (r < 0) return;
    if (!documents::confirmItemRemoval(QStringLiteral("this folio"))) return;
    Entry->lines()->removeItem(r);
    totalInvoice();
    checkForBlanks();
    markChanged();
}

void Folio::Entry_SelectionChanged(int row) {
    documents::followSelection(BevelButton2, BevelButton3, row);
}

void Folio::Entry_CellAction(int row, int column) {
    if (row < 0 || row >= Entry->rowCount()) return;
    FolioItem line = Entry->lines()->item(row);
    if (column == FolioLinesModel::Tx) {
        // The taxable mark belongs to the account: the chart takes it over.
        const int chartRow = findAccount(line.account);
        if (chartRow >= 0 && accountChart()->cellCheck(chartRow) != line.taxable) {
            accountChart()->setCellCheck(chartRow, line.taxable);
            mainWindow()->setChanged(true);
        }
    } else if (column == FolioLinesModel::Acct && !line.invoiced.isEmpty() && !line.completed) {
        // A billed line stays completed.
        line.completed = true;
        Entry->lines()->setItem(row, line);
    }
    totalInvoice();
    Changed = true;
}

void Folio::checkForBlanks() {
    if (Entry->rowCount() == 0) return;
    const bool ok =
        !DateField->text().isEmpty() && !Reference->text().isEmpty() && !Customer->text().isEmpty();
    PrintButton->setEnabled(ok);
    PostButton->setEnabled(ok);
}

FolioItem Folio::itemAt(int row) const {
    return Entry->lines()->item(row);
}

int Folio::itemCount() const {
    return Entry->rowCount();
}

void Folio::writeItem(int row, const FolioItem& item) {
    if (row < 0)
        row = Entry->lines()->appendItem(item);
    else
        Entry->lines()->setItem(row, item);
    Entry->scrollTo(Entry->lines()->index(row, 0), QAbstractItemView::PositionAtTop);
}

void Folio::itemDialogClosed(bool written) {
    Entry->setListIndex(-1);
    if (!written) return;
    Paid->setText(QStringLiteral("0.00"));
    totalInvoice();
    checkForBlanks();
    Changed = true;
}

// ------------------------------------------------------------------ document kinds

void Folio::Filter_SelectionChanged() {
    if (const std::optional<FolioKindTexts> texts = folioKindTexts(kind())) {
        printdocname = texts->documentName;
        PrintButton->setText(texts->printCaption);
        PrintButton->setToolTip(texts->printTip);
        StaticText8->setText(texts->subtotal);
        StaticText10->setText(texts->net);
        StaticText12->setText(texts->total);
    }
    totalInvoice();
}

QColor Folio::getColor(const QString& text) {
    return colourFromText(text);
}

// ------------------------------------------------------------------ the whole folio

FolioDocument Folio::document() const {
    FolioDocument f;
    f.date = DateField->text();
    f.reference = Reference->text();
    f.customer = Customer->text();
    const QStringList address =
        AddressField->toPlainText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (CheckBox1->isChecked()) {
        f.street = address.value(0);
        f.city = address.value(1);
    }
    f.jobRef = JobRef->text();
    f.discount = Discount->text();
    f.taxName = StaticText16->text();
    f.taxRate = Tax->text();
    f.lines = Entry->lines()->items();
    return f;
}

bool Folio::takesOtherFolio() const {
    const QString reference = Reference->text();
    const bool replacing = textEq(PostButton->text(), u"Replace");
    const QString kept = EditFlag ? PostRef : reference;
    return (!replacing || !textEq(kept, reference)) && hasRows(*mainWindow()->book().Folios, reference);
}

FolioPosting Folio::posting(const FolioDocument& folio) const {
    LedgerWindow* main = mainWindow();
    FolioPosting p = postFolio(folio, FolioAccounts::fromSettings(main->InvoiceAccts),
                               [main](const QString& a) { return main->getAccountTitle(a, QString()); });
    if (p.ok() && !Book::imbalance(p.rows).isZero()) p.error = QStringLiteral("Its rows do not balance.");
    return p;
}

bool Folio::postfolio(bool replaceAgreed) {
    LedgerWindow* main = mainWindow();
    Journal& folios = *main->book().Folios;
    if (QWidget* f = focusWidget()) f->clearFocus();
    const QString reference = Reference->text();
    const QString caption = PostButton->text();
    QStringList remove;
    if (textEq(caption, u"Replace")) {
        remove.append(EditFlag ? PostRef : reference);
    } else if (!textEq(caption, u"Post")) {
        return false;
    }
    // Another folio already under the reference: replaced only when the user says so.
    if (takesOtherFolio()) {
        if (!replaceAgreed) {
            if (!documents::agrees(*InvMessage::instance(), QStringLiteral("This folio already exists."),
                                   QStringLiteral("Replace it with this one?")))
                return false;
        }
        remove.append(reference);
    }
    const FolioPosting posting = this->posting(document());
    if (!posting.ok()) {
        showNotice(QStringLiteral("This folio cannot be posted."), posting.error);
        return false;
    }
    const WaitCursor wait(this);
    // The rows the folio replaces leave the product statistics; the statistics are then
    // counted afresh from the journals.
    for (const QString& ref : remove)
        documents::countProducts({}, folioLines(folios, ref));
    // A replaced folio keeps its place in the journal; a new one, or one whose old rows
    // are gone, goes to the end.
    const bool appended = writeFolio(folios, remove, posting.rows) + posting.rows.size() >= folios.rowCount();
    main->updatePriceList();
    if (appended) main->Folios->scrollToBottom();
    DateField->setText(posting.postingDate);
    main->book().setChanged(true);
    PostButton->setEnabled(true);
    Changed = false;
    return true;
}

bool Folio::deleteEntry() {
    // The folio this window was opened on, never an empty reference: that would take
    // every row that belongs to no folio.
    Journal& folios = *mainWindow()->book().Folios;
    const JournalLines removed = folioLines(folios, PostRef);
    if (removeFolio(folios, PostRef) < 0) {
        documents::noticeNotFound(QStringLiteral("folio"));
        return false;
    }
    documents::countProducts({}, removed);
    Changed = false;
    mainWindow()->book().setChanged(true);
    return true;
}

void Folio::DeleteButton_Pressed() {
    if (!EditFlag) return;
    if (!documents::agreesToDelete(*InvMessage::instance(), QStringLiteral("folio"))) return;
    if (deleteEntry()) close();
}

void Folio::PostButton_Pressed() {
    if (mainWindow()->InvoiceAccts.isEmpty()) {
        showNotice(QStringLiteral("Invoice accounts need to be reserved before folios can be posted."),
                   QStringLiteral("Please set the invoice accounts now."));
        if (pendingWindows().salesAccountSettings) pendingWindows().salesAccountSettings();
        return;
    }
    if (EditFlag && partialEntry) {
        documents::noticeUnshownRows(QStringLiteral("folio"), QStringLiteral("folio"), true);
        return;
    }
    postfolio();
    close();
}

void Folio::PrintButton_Pressed() {
    // A field still being edited finishes first (its focus-lost handling runs).
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) f->clearFocus();
    if (textEq(PrintButton->text(), u"Print"))
        printFolio();
    else if (textEq(PrintButton->text(), u"Invoice"))
        invoiceLines();
}

void Folio::fillInvoice(Invoice* inv, const FolioItems& lines, const QVector<int>& billed) {
    for (int r : billed) {
        const FolioItem& line = lines.at(r);
        inv->Entry->addRow({line.quantity, line.description, line.price, line.credit, line.account,
                            line.title, QString(), line.date});
        // The item's taxable box follows the chart, not the folio line.
        inv->isTaxable();
    }
    inv->DateField->setText(DateField->text());
    // The folio's own number becomes the invoice's job reference.
    inv->JobRef->setText(Reference->text());
    inv->Customer->setText(Customer->text());
    const QString address = AddressField->toPlainText();
    if (!address.isEmpty()) {
        inv->CheckBox1->setChecked(true);
        inv->AddressField->setEnabled(true);
        inv->AddressField->setPlainText(address);
    }
    inv->Discount->setText(Discount->text());
    inv->SalesDiscount->setText(SalesDiscount->text());
    inv->StaticText16->setText(StaticText16->text());
    inv->Tax->setText(Tax->text());
    inv->SalesTax->setText(SalesTax->text());
    inv->Paid->setText(Paid->text());
    inv->Balance->setText(Balance->text());
    inv->totalInvoice();
    inv->AcctsButton->setEnabled(false);
    inv->TimerButton->setEnabled(true);
    inv->PrintButton->setEnabled(true);
    inv->PostButton->setEnabled(true);
    inv->Changed = true;
}

bool Folio::invoiceLines() {
    LedgerWindow* main = mainWindow();
    // Without the invoice accounts a new invoice proposes no reference, and the lines it
    // billed would stay billable.
    if (main->InvoiceAccts.isEmpty()) {
        showNotice(QStringLiteral("Invoice accounts need to be reserved before invoices can be posted."),
                   QStringLiteral("Please set the invoice accounts now."));
        if (pendingWindows().salesAccountSettings) pendingWindows().salesAccountSettings();
        return false;
    }
    const FolioItems lines = Entry->lines()->items();
    const QVector<int> billed = billableFolioLines(lines);
    if (billed.isEmpty()) {
        showNotice(QStringLiteral("There are no folio items to invoice."),
                   QStringLiteral("Only completed items that are not yet invoiced are invoiced."));
        return false;
    }
    // Always a new invoice: the folio's lines never join an invoice the user was writing,
    // and unposted work there is asked about first; kept, the invoicing stops.
    Invoice* inv = Invoice::blankOpening(QDate::currentDate());
    if (!inv) return false;
    const QString reference = inv->Reference->text();
    if (reference.trimmed().isEmpty()) {
        inv->close();
        return false;
    }
    // The folio is posted again once the invoice is: whatever would stop that posting
    // stops the invoicing now, before the Sales journal changes.
    FolioDocument marked = document();
    for (int r : billed)
        marked.lines[r].invoiced = reference;
    const FolioPosting check = posting(marked);
    bool replaceAgreed = false;
    if (check.ok() && takesOtherFolio()) {
        if (!documents::agrees(*InvMessage::instance(), QStringLiteral("This folio already exists."),
                               QStringLiteral("Replace it with this one?"))) {
            inv->close();
            return false;
        }
        replaceAgreed = true;
    }
    if (!check.ok()) {
        inv->close();
        showNotice(QStringLiteral("This folio cannot be posted."), check.error);
        return false;
    }

    fillInvoice(inv, lines, billed);
    Entry->setListIndex(-1);
    showInFront(inv);

    if (!inv->postInvoice()) {
        // Nothing reached the Sales journal: the folio stays as it was, and the filled
        // invoice goes with it, so it cannot be posted later without marking the lines.
        inv->Changed = false;
        inv->close();
        return false;
    }

    // Posted: the billed lines carry the invoice's reference, and the invoice window
    // stays on the invoice it posted so a correction replaces it.
    for (int r : billed) {
        FolioItem line = lines.at(r);
        line.invoiced = reference;
        Entry->lines()->setItem(r, line);
    }
    inv->postDate = inv->DateField->text();
    inv->PostRef = reference;
    inv->EditFlag = true;
    inv->DeleteButton->setVisible(true);
    inv->PostButton->setText(QStringLiteral("Replace"));
    inv->PostButton->setEnabled(true);
    inv->Changed = false;

    totalInvoice();
    Changed = true;
    PostButton->setEnabled(true);
    if (!postfolio(replaceAgreed)) return true;
    // The folio now stands in the journal under its number: a later invoicing or post
    // from this window replaces those rows instead of asking about them.
    PostRef = Reference->text();
    EditFlag = true;
    DeleteButton->show();
    PostButton->setText(QStringLiteral("Replace"));
    PostButton->setToolTip(QStringLiteral("Update original journal entry"));
    PostButton->setEnabled(true);
    return true;
}

// ------------------------------------------------------------------ header buttons

void Folio::CalBtn_Pressed() {
    const QString before = DateField->text();
    DateField->setText(App::instance()->showCalendar(before));
    if (DateField->text() != before) markChanged();
}

void Folio::AcctsButton_Pressed() {
    if (pendingWindows().salesAccountSettings) pendingWindows().salesAccountSettings();
}

void Folio::Prices_Pressed() {
    if (pendingWindows().loadPriceList) pendingWindows().loadPriceList(*mainWindow());
}

void Folio::JobBtn_Pressed() {
    JobWindow* jobs = JobWindow::instance();
    bool listed = false;
    for (int r = 0; r < jobs->JobList->rowCount() && !listed; ++r)
        listed = textEq(jobs->JobList->cell(r, 0), JobRef->text());
    if (!listed) {
        if (JobRef->text().isEmpty()) {
            JobRef->setText(Reference->text());
            markChanged();
        }
        jobs->appendJob(JobRef->text(), Customer->text());
    }
    showInFront(jobs);
}

void Folio::CheckBox1_ValueChanged() {
    if (m_filling) return;
    if (!CheckBox1->isChecked()) {
        AddressField->clear();
        AddressField->setEnabled(false);
        return;
    }
    const JnlBox* folios = mainWindow()->Folios;
    QString address;
    for (int r = folios->rowCount() - 1; r >= 0; --r) {
        if (!textEq(folios->cell(r, JnlBox::Description), Customer->text())) continue;
        const QString city = folios->cell(r, folios->cityCell());
        if (city.isEmpty()) continue;
        address = folios->cell(r, folios->streetCell()) + u'\n' + city;
        break;
    }
    AddressField->setPlainText(address);
    AddressField->setEnabled(true);
}

void Folio::TimerButton_Pressed() {
    const std::optional<double> hours =
        documents::toggleTimer(timerseconds, ProgressWheel1, TimeField, TimerButton);
    if (!hours) return;
    FolioEntry* d = itemDialog();
    d->Qty->setText(formatMask(*hours, u"###0.00"));
    d->Description->setEditText(QStringLiteral("hrs:"));
}

void Folio::ImageWell1_DropFile(const QString& path) {
    if (!showPictureFile(ImageWell1, path)) return;
    mainWindow()->LogoFile = path;
    mainWindow()->setChanged(true);
}

// ------------------------------------------------------------------ drops

void Folio::enterDropItem(const QString& payload) {
    const QString tag = field(payload, 1);
    if (textEq(tag, u"fromPriceList")) {
        showInFront(this);
        FolioEntry* d = itemDialog();
        d->Description->setEditText(field(payload, 2));
        d->Amount->setText(field(payload, 3));
        d->Account->setEditText(field(payload, 5));
        d->checkForBlanks();
        d->Qty->setFocus();
    } else if (textEq(tag, u"fromJobList")) {
        JobRef->setText(field(payload, 2));
        markChanged();
    } else if (textEq(tag, u"fromPurchase")) {
        showInFront(this);
        FolioEntry* d = itemDialog();
        d->DateField->setText(field(payload, 2));
        d->Description->setEditText(field(payload, 4));
        d->Qty->setText(field(payload, 3));
        d->checkForBlanks();
        d->Amount->setFocus();
    }
    checkForBlanks();
}

void Folio::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    const bool overWell =
        ImageWell1->geometry().contains(content()->mapFrom(this, event->position().toPoint()));
    const bool logo = overWell && (data->hasImage() || data->hasUrls());
    if ((hasDragPayload(data) && !mainWindow()->InvoiceAccts.isEmpty()) || logo)
        event->acceptProposedAction();
}

void Folio::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void Folio::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (!hasDragPayload(data)) {
        if (!ImageWell1->geometry().contains(content()->mapFrom(this, event->position().toPoint()))) return;
        // A bare picture shows in this window only; a picture file becomes the logo.
        if (data->hasImage()) {
            const QImage image = qvariant_cast<QImage>(data->imageData());
            if (!image.isNull())
                ImageWell1->setPixmap(QPixmap::fromImage(image).scaled(
                    ImageWell1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            event->acceptProposedAction();
        } else if (!data->urls().isEmpty() && data->urls().first().isLocalFile()) {
            event->acceptProposedAction();
            ImageWell1_DropFile(data->urls().first().toLocalFile());
        }
        return;
    }
    // Only the drop's own payload acts.
    const std::optional<QString> payload = takeDropPayload(data);
    if (!payload || mainWindow()->InvoiceAccts.isEmpty()) return;
    event->acceptProposedAction();
    enterDropItem(*payload);
}

// ------------------------------------------------------------------ keys, painting, closing

void Folio::keyPressEvent(QKeyEvent* event) {
    if (documents::addsItem(event)) {
        BevelButton1_Pressed();
        return;
    }
    KWindow::keyPressEvent(event);
}

bool Folio::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content() && event->type() == QEvent::Paint) {
        documents::paintWells(content(), *this);
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        documents::fieldLeft(*this, watched);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Discount) {
                AddressField->setFocus();
                return true;
            }
            if (watched == Reference) {
                Customer->setFocus();
                return true;
            }
        }
    }
    return KWindow::eventFilter(watched, event);
}

bool Folio::cancelClosing(bool appQuitting) {
    Q_UNUSED(appQuitting);
    return documents::keepOnClosing(*this);
}

void Folio::closing() {
    if (FolioEntry* d = FolioEntry::existing(); d && d->target == this) {
        d->target = nullptr;
        d->close();
    }
}
