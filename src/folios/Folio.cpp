/*
 * Runs the folio window, a form with a header, a list of items and totals, which starts blank,
 * from posted journal rows or from copied lines. Header values live in the form's controls and
 * items in the model of Entry; the totals are worked out from both and written back to the form.
 * Items are typed in a shared entry dialog that points back to the folio through its target.
 * Changed marks work that is not posted, and m_filling keeps a form being filled from counting as
 * changed. Code that adds lines calls totalInvoice first and checkForBlanks after it.
 */
#include "folios/Folio.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "app/PlainText.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/InvoiceAccounts.h"
#include "book/Journal.h"
#include "book/Money.h"
#include "book/SalesTaxRates.h"
#include "book/ShownFigure.h"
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
#include "ui/FigureField.h"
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
#include <QFocusEvent>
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

// Callers use the result without testing it for null, so the ledger window must exist before a
// folio is built.
LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}
} // namespace

// ------------------------------------------------------------------ building

Folio::Folio() : TradeDocument({QStringLiteral("folio"), &LedgerWindow::Folios}) {
    setUpDocument(
        QStringLiteral("Folio"), QStringLiteral("Folio"), [this] { buildForm(); }, DesignSize,
        DesignSize.height(), [this] { printFolio(); });
    // The document kind chooses what the lines show and how they print: no work of the
    // folio's to ask about.
    disconnect(Filter, &QComboBox::activated, content(), nullptr);
    // Opening of the line list: the text size of the book's window settings.
    if (!mainWindow()->windowSettings.isEmpty())
        Entry->setTextSize(int(readNumber(field(mainWindow()->windowSettings, 4))));
    SalesTaxBtn_Opening();
    Event_Opening();
    // Dropped payloads are taken whenever the invoice accounts are set at drop time.
    setAcceptDrops(true);
}

// Without invoice accounts the form keeps what it was built with: no logo, number or tax rate is
// filled in.
void Folio::Event_Opening() {
    LedgerWindow* main = mainWindow();
    if (main->InvoiceAccts.isEmpty()) return;
    showPictureFile(ImageWell1, main->LogoFile);
    QStringList refs;
    for (int r = 0; r < main->Folios->rowCount(); ++r)
        refs.append(main->Folios->cell(r, JnlBox::Ref));
    // The next number is worked out from the references of all rows in the folio journal. A folio
    // with several lines gives its number once for each row.
    Reference->setText(nextFolioNumber(refs));
    // A folio starts taxed as a new invoice does.
    const TaxRateEntry tax =
        startingTaxRate(InvoiceAccounts::fromSettings(main->InvoiceAccts).taxRate, main->SalesTaxRates);
    // A starting rate without a name leaves the caption alone, but the rate itself is written
    // either way.
    if (!tax.name.isEmpty()) StaticText16->setText(tax.name);
    Tax->setText(tax.rate);
    Filter->setCurrentIndex(0);
    // Setting the index in code does not emit the activated signal of the combo box, so the
    // captions and totals for the first kind are set by this direct call.
    Filter_SelectionChanged();
    Customer->setFocus();
}

// Fills the tax button's menu from the rate of the invoice accounts and the ledger's list of
// rates. Each action keeps the raw choice, because SalesTaxBtn_MenuSelected splits that text and
// not the caption shown.
void Folio::SalesTaxBtn_Opening() {
    auto* menu = new QMenu(SalesTaxBtn);
    menu->setObjectName(QStringLiteral("SalesTaxMenu"));
    const QString rate = InvoiceAccounts::fromSettings(mainWindow()->InvoiceAccts).taxRate;
    for (const QString& choice : taxRateChoices(rate, mainWindow()->SalesTaxRates))
        menu->addAction(plainCaption(choice), this, [this, choice] { SalesTaxBtn_MenuSelected(choice); });
    SalesTaxBtn->setMenu(menu);
    // With no rates to offer the button is disabled, so it can't open an empty menu.
    SalesTaxBtn->setEnabled(!menu->isEmpty());
}

// ------------------------------------------------------------------ openings

Folio* Folio::newFolio(const QDate& today) {
    // Returns null, after showing the sales accounts, when no invoice accounts are set; callers
    // must allow for that.
    LedgerWindow* main = mainWindow();
    if (main->InvoiceAccts.isEmpty()) {
        documents::showSalesAccounts();
        return nullptr;
    }
    // A new folio starts from an empty form, out of replace mode.
    return documents::openBlank<Folio>(today);
}

// Copies a posted folio into the form. The lines are appended without clearing the list first, so
// the form has to be blank. Totals and buttons are left to the caller.
void Folio::fillFrom(const FolioDocument& folio) {
    // While this is set, markChanged and CheckBox1_ValueChanged do nothing, so filling neither
    // marks the folio changed nor looks up an address from other folios.
    m_filling = true;
    Customer->setText(folio.customer);
    DateField->setText(folio.date);
    Reference->setText(folio.reference);
    JobRef->setText(folio.jobRef);
    Discount->setText(folio.discount);
    // A folio posted without tax keeps the usual caption and comes back untaxed.
    StaticText16->setText(folio.taxName.isEmpty() ? QStringLiteral("Sales Tax:") : folio.taxName);
    Tax->setText(folio.taxRate);
    // Either part of the address is enough to tick the box. The box's own handler is held off by
    // m_filling, so the field has to be enabled and filled here. Without a city the street stands
    // alone, with no empty second line.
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

// Reopens the posted folio with this number. The rows are read before the open folio is let go, so
// an unknown number leaves the present window as it was. Returns null when nothing is found or the
// open folio is not let go.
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
    // Records that the rows could not be read as a whole folio; the same flag is passed on when
    // the window is shown.
    w->partialEntry = !folioReadsWhole(rows, accounts);
    w->totalInvoice();
    w->TimerButton->setEnabled(true);
    // The posted date is taken from the document and not from DateField, since working the totals
    // can replace the field's text with the date of the last line.
    w->keepReopened(folio.date, ref);
    w->checkForBlanks();
    // Comes after the filling and totalling, so that a folio just reopened counts as unchanged
    // whatever those steps did.
    w->Changed = false;
    documents::showReopened(w, w->partialEntry, QStringLiteral("folio"), QStringLiteral("folio"));
    return w;
}

// Appends the lines to the current folio, dated today instead of with their own dates. The
// customer is not set here.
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
        // Has to follow each append directly, because isTaxable looks at the last row only. After
        // two lines are copied, each has been checked against the chart once.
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
    totalsFields()->rework();
}

// Works all the figures from the lines, the document kind, the discount percent and the tax rate,
// then writes them as text into the form.
void Folio::workTotals() {
    if (printdocname.isEmpty()) printdocname = Filter->currentText();
    const FolioTotals t = folioTotals(Entry->lines()->items(), kind(), percentWorked(), Tax->text());
    // With at least one line, the folio's date follows the lines; an empty folio keeps the date it
    // has.
    if (t.count > 0) DateField->setText(t.lastDate);
    ItemCount->setText(QString::number(t.count) + QStringLiteral(" item(s)"));
    TotalSale->setText(t.totalText);
    showDiscountAmount(t.discountText);
    NetSale->setText(t.netText);
    TaxableSale->setText(t.taxableText);
    SalesTax->setText(t.taxText);
    Paid->setText(t.paidText);
    Balance->setText(t.balanceText);
    if (kind() == FolioKind::Invoice) {
        // An invoice with nothing left to pay can't be printed. A balance other than zero does not
        // enable the button here; that is left to checkForBlanks. The other kinds print whatever
        // the balance.
        if (t.balance.isZero()) PrintButton->setEnabled(false);
    } else {
        PrintButton->setEnabled(true);
    }
}

// Marks the last line taxable when its account is ticked in the chart. It never removes a mark,
// and an empty list or an account not in the chart changes nothing.
void Folio::isTaxable() {
    const int last = Entry->rowCount() - 1;
    if (last < 0) return;
    const int row = findAccount(Entry->lines()->item(last).account);
    if (row < 0 || !accountChart()->cellCheck(row)) return;
    FolioItem item = Entry->lines()->item(last);
    item.taxable = true;
    Entry->lines()->setItem(last, item);
}

void Folio::Paid_FocusLost() {
    if (!Paid->text().isEmpty()) Paid->setText(formatMask(readTypedAmount(Paid->text()), u"#####0.00"));
    totalInvoice();
}

// Turns a discount typed as an amount into the percent that the totals work from. It reads the
// total as last shown and does not rework the totals itself.
void Folio::discountFromAmount(Money amount) {
    // Against a zero total no percent can be worked out: the one there stays.
    if (const std::optional<QString> percent = folioDiscountPercent(amount, readAmount(TotalSale->text())))
        Discount->setText(*percent);
}

// The choice holds name and rate with a hyphen between them: "State-6.5" gives the caption
// "State:" and the rate "6.5".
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
    // The size never falls below 1: from 2, a step down would give 0, so 1 is used.
    Entry->setTextSize(std::max(1, Entry->textSize() - 2));
}

// ------------------------------------------------------------------ lines

void Folio::markChanged() {
    if (!m_filling) Changed = true;
}

// Shows the entry dialog bound to this folio and hands it back, so the caller can fill its fields
// after it is on screen.
FolioEntry* Folio::itemDialog() {
    FolioEntry* d = FolioEntry::instance();
    d->target = this;
    d->theWindow = QStringLiteral("Folio");
    d->Show();
    return d;
}

// Opens the dialog modally with nothing filled in, unlike itemDialog, whose callers go on to set
// its fields.
void Folio::BevelButton1_Pressed() {
    FolioEntry* d = FolioEntry::instance();
    d->target = this;
    d->theWindow = QStringLiteral("Folio");
    d->ShowModal();
}

void Folio::editItem(int row) {
    const FolioItem line = Entry->lines()->item(row);
    // A completed line is not opened for change; the user gets a notice on how to release it.
    if (line.completed) {
        FinishedMsg* msg = FinishedMsg::instance();
        msg->StaticText1->setText(QStringLiteral("This folio item has been completed."));
        msg->StaticText2->setText(QStringLiteral("If it is not invoiced, you may mark it Uncompleted") +
                                  u'\n' + QStringLiteral("to change it."));
        msg->ShowModal();
        // The notice may already be gone once the modal call returns, so it is looked up again
        // instead of using the old pointer.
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
    // Ties the dialog to this row, so that the edit belongs to an existing line and not a new one.
    d->itemline = row;
    documents::changeButton(d->AddButton, QStringLiteral("Update item in the folio"));
    d->checkForBlanks();
}

void Folio::removeItem(int row) {
    Entry->lines()->removeItem(row);
}

// Follows a click in the line list. A change of the taxable mark is carried to the account chart,
// and a completed mark may be put back; both end in new totals.
void Folio::Entry_CellAction(int row, int column) {
    if (row < 0 || row >= Entry->rowCount()) return;
    FolioItem line = Entry->lines()->item(row);
    if (column == FolioLinesModel::Tx) {
        // The taxable mark belongs to the account: the chart takes it over.
        const int chartRow = findAccount(line.account);
        // The chart is written, and the ledger marked changed, only when the two marks differ. An
        // account that is not in the chart is passed over.
        if (chartRow >= 0 && accountChart()->cellCheck(chartRow) != line.taxable) {
            accountChart()->setCellCheck(chartRow, line.taxable);
            mainWindow()->setChanged(true);
        }
    } else if (column == FolioLinesModel::Acct && !line.invoiced.isEmpty() && !line.completed) {
        // A billed line stays completed.
        line.completed = true;
        // The line is a copy, so the restored mark has to be written back to the model.
        Entry->lines()->setItem(row, line);
    }
    totalInvoice();
    Changed = true;
}

// Print and Post need a date, a reference and a customer. With no lines it returns early and
// leaves both buttons as they are.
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
    // A negative row means a new item. The model returns the row it was given, so the scroll below
    // reaches the right line in both cases.
    if (row < 0)
        row = Entry->lines()->appendItem(item);
    else
        Entry->lines()->setItem(row, item);
    Entry->scrollTo(Entry->lines()->index(row, 0), QAbstractItemView::PositionAtTop);
}

void Folio::itemDialogClosed(bool written) {
    // The selection is cleared even when the dialog was cancelled; the rest runs only for an item
    // that was written.
    Entry->setListIndex(-1);
    if (!written) return;
    // A written item resets the payment before the totals are worked, so the balance does not
    // count an amount entered against the earlier lines.
    Paid->setText(QStringLiteral("0.00"));
    totalInvoice();
    checkForBlanks();
    Changed = true;
}

// ------------------------------------------------------------------ document kinds

void Folio::Filter_SelectionChanged() {
    // A kind without texts of its own keeps the present captions and document name, but the totals
    // are still worked for it.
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

// ------------------------------------------------------------------ header buttons

void Folio::dateChosen() {
    markChanged();
}

// Shows the job window and adds this folio's job when it is not listed. With an empty job
// reference and folio number 1042, the job becomes 1042 under the folio's customer.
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
    const JnlBox* folios = journal();
    QString address;
    // Searches from the last row back, so the customer's most recently entered address wins. Rows
    // without a city are skipped, even if they have a street.
    for (int r = folios->rowCount() - 1; r >= 0; --r) {
        if (!textEq(folios->cell(r, JnlBox::Description), Customer->text())) continue;
        const QString city = folios->cell(r, folios->cityCell());
        if (city.isEmpty()) continue;
        address = folios->cell(r, folios->streetCell()) + u'\n' + city;
        break;
    }
    // When no earlier folio has an address the field is emptied but still enabled, so one can be
    // typed.
    AddressField->setPlainText(address);
    AddressField->setEnabled(true);
}

void Folio::TimerButton_Pressed() {
    const std::optional<double> hours = toggleTimer();
    // No value means there are no hours to enter, so the dialog is not opened.
    if (!hours) return;
    FolioEntry* d = itemDialog();
    d->Qty->setText(formatMask(*hours, u"###0.00"));
    d->Description->setEditText(QStringLiteral("hrs:"));
}

void Folio::ImageWell1_DropFile(const QString& path) {
    // The picture is taken as the logo only if the file could be shown.
    if (showPictureFile(ImageWell1, path)) takeLogo(path);
}

// ------------------------------------------------------------------ drops

void Folio::enterDropItem(const QString& payload) {
    // The first field of a payload names its source and decides what the others mean. Payloads
    // with other tags enter nothing.
    const QString tag = field(payload, 1);
    if (textEq(tag, u"fromPriceList")) {
        showInFront(this);
        FolioEntry* d = itemDialog();
        d->Description->setEditText(field(payload, 2));
        d->Amount->setText(field(payload, 3));
        d->Account->setEditText(field(payload, 5));
        d->checkForBlanks();
        // The price list supplies no quantity, so the cursor goes there. A purchase brings a
        // quantity but no price, so its branch ends in the amount.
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
    // The drop position is in window coordinates and the picture's geometry in those of the
    // content widget, so the point is mapped before the test.
    const bool overWell =
        ImageWell1->geometry().contains(content()->mapFrom(this, event->position().toPoint()));
    const bool logo = overWell && (data->hasImage() || data->hasUrls());
    if ((hasDragPayload(data) && !mainWindow()->InvoiceAccts.isEmpty()) || logo)
        event->acceptProposedAction();
}

// Moves are accepted anywhere in the window; dropEvent tests the position again for pictures.
void Folio::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void Folio::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    // Without a payload of the application, the drop counts only as a picture and only over the
    // picture itself.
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
            // Only the first of several dropped files is used, and it must be a local one.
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

bool Folio::eventFilter(QObject* watched, QEvent* event) {
    // Return and Enter move on from Discount to the address and from Reference to the customer.
    // Returning true consumes the key, so it has no further effect; other keys and fields go to
    // the base class.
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
    return TradeDocumentWindow::eventFilter(watched, event);
}

void Folio::closing() {
    // Only a dialog bound to this folio is closed. The target is cleared first, so the dialog no
    // longer points to this folio while it closes.
    if (FolioEntry* d = FolioEntry::existing(); d && d->target == this) {
        d->target = nullptr;
        d->close();
    }
}
