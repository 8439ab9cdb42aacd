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
LedgerWindow* mainWindow() {
    return LedgerWindow::instance();
}

bool hasRows(const Journal& folios, const QString& ref) {
    return !folioLines(folios, ref).isEmpty();
}
} // namespace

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
    f.discount = percentKept();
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

bool Folio::agreesToTakeOver() {
    return documents::agrees(questions(), QStringLiteral("This folio already exists."),
                             QStringLiteral("Replace it with this one?"));
}

FolioPosting Folio::posting(const FolioDocument& folio) const {
    LedgerWindow* main = mainWindow();
    FolioPosting p = postFolio(folio, FolioAccounts::fromSettings(main->InvoiceAccts),
                               [main](const QString& a) { return main->getAccountTitle(a, QString()); });
    if (p.ok() && !Book::imbalance(p.rows).isZero()) p.error = QStringLiteral("Its rows do not balance.");
    return p;
}

bool Folio::postfolio(bool replaceAgreed) {
    accountsDeclined = false;
    LedgerWindow* main = mainWindow();
    Journal& folios = *main->book().Folios;
    if (!totalsFiguresAccepted()) return false;
    FigureFields::leaveFocused(this);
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
        if (!replaceAgreed && !agreesToTakeOver()) return false;
        remove.append(reference);
    }
    const FolioDocument folio = document();
    const FolioPosting posting = this->posting(folio);
    if (!posting.ok()) {
        showNotice(QStringLiteral("This folio cannot be posted."), posting.error);
        return false;
    }
    // Only what was typed into the lines is asked about; the settings' accounts are the
    // settings window's to keep.
    const QList<TypedAccount> fresh = main->book().accountsToCreate(typedAccountsOf(folio.lines));
    accountsDeclined = !agreeToCreateAccounts(fresh);
    if (accountsDeclined) return false;
    const WaitCursor wait(this);
    // The rows the folio replaces leave the product statistics; the statistics are then
    // counted afresh from the journals.
    for (const QString& ref : remove)
        documents::countProducts({}, folioLines(folios, ref));
    // A replaced folio keeps its place in the journal; a new one, or one whose old rows
    // are gone, goes to the end.
    const bool appended = writeFolio(folios, remove, posting.rows) + posting.rows.size() >= folios.rowCount();
    main->book().createAccounts(fresh);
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

void Folio::PostButton_Pressed() {
    if (mainWindow()->InvoiceAccts.isEmpty()) {
        documents::askForInvoiceAccounts(QStringLiteral("folios"));
        return;
    }
    if (EditFlag && partialEntry) {
        documents::noticeUnshownRows(QStringLiteral("folio"), QStringLiteral("folio"), true);
        return;
    }
    if (!totalsFiguresAccepted()) return;
    // A folio stopped at an account the chart lacks stays open for the number to be
    // mended; otherwise the window closes, through the closing question when nothing was
    // posted.
    if (!postfolio() && accountsDeclined) return;
    close();
}

void Folio::PrintButton_Pressed() {
    finishEditing();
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
    // The folio is posted with the invoice: what its posting would refuse stops it first.
    if (!totalsFiguresAccepted()) return false;
    // Without the invoice accounts a new invoice proposes no reference, and the lines it
    // billed would stay billable.
    if (main->InvoiceAccts.isEmpty()) {
        documents::askForInvoiceAccounts(QStringLiteral("invoices"));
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
        if (!agreesToTakeOver()) {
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
    // from this window replaces those rows instead of asking about them. A folio is
    // known by its number alone.
    keepReopened(postDate, Reference->text());
    return true;
}
