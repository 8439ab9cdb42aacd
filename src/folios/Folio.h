#pragma once

#include "app/Window.h"
#include "book/Folio.h"
#include "documents/TradeDocumentWindow.h"
#include "folios/FolioEntry.h"
#include "folios/FolioPrint.h"

#include <QDate>
#include <QList>

class FolioList;
class Invoice;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class UpDownArrows;
struct FolioLine;

// "Folio": one folio on screen, its lines, its totals for the chosen document kind,
// and its posting into the Folios journal. A posted folio is known by its reference; a
// folio opened again for replacement keeps the reference it was opened with (PostRef)
// and acts on that whatever the fields say.
class Folio : public TradeDocument<Folio>, public DocumentTimer, public FolioItemTarget {
    Q_OBJECT
  public:
    Folio();
    // ------------------------------------------------------------ openings
    // A new folio dated `today`, from an empty form. Unposted work in an open window is
    // asked about first; null when the user keeps it. Nothing opens until the invoice
    // accounts are set.
    static Folio* newFolio(const QDate& today);
    // The posted folio of reference `ref` for replacement; null when the user keeps
    // unposted work or the journal holds no such folio.
    static Folio* openPosted(const QString& ref);
    // Item lines of a posted folio appended as new lines dated `today`.
    static Folio* copyLines(const QList<FolioLine>& lines, const QDate& today);

    // ------------------------------------------------------------ controls
    // Besides those every trade document form has (DocumentHeader, TradeDocumentControls):
    FolioList* Entry = nullptr;
    QComboBox* Filter = nullptr;
    QLabel* ImageWell1 = nullptr;
    QLabel* StaticText1 = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;

    // ------------------------------------------------------------ properties
    QString printdocname;

    // ------------------------------------------------------------ methods
    void totalInvoice();
    void isTaxable();
    void checkForBlanks() override;
    // Removes the rows of the folio this window was opened on (PostRef) from the
    // journal; says so and removes nothing when there are none. Returns whether rows
    // were removed.
    bool deleteEntry() override;
    // Applies a drag payload dropped on the window.
    using DropEntryWindow::enterDropItem;
    void enterDropItem(const QString& payload) override;
    // Posts the folio; returns whether rows were written. `replaceAgreed`: the user
    // already agreed to replace another folio of the same number.
    bool postfolio(bool replaceAgreed = false);
    // The last postfolio stopped at the question about an account the chart lacks: the
    // folio stays open for its number to be mended.
    bool accountsDeclined = false;
    // Prints the document of the chosen kind; false when the print was cancelled.
    bool printFolio();
    // What the printed document of the chosen kind shows: the window as it stands.
    FolioPrintout printout() const;
    // Bills the completed lines not yet invoiced on a new invoice posted into the Sales
    // journal, marks them with its reference and posts the folio again. Refused, declined
    // or failed, no line and no journal changes. Returns whether an invoice was posted.
    bool invoiceLines();
    // The folio on screen as a value.
    FolioDocument document() const;
    // The selected document kind (row of Filter).
    int kind() const;

    // ------------------------------------------------------------ handlers
    // The amount paid, left, shows the number it holds; the totals follow.
    void Paid_FocusLost() override;
    void SalesTaxBtn_MenuSelected(const QString& choice);
    void UpDownArrows1_UpPressed();
    void UpDownArrows1_DownPressed();
    void BevelButton1_Pressed() override;
    void Entry_CellAction(int row, int column);
    void Filter_SelectionChanged();
    void JobBtn_Pressed() override;
    void CheckBox1_ValueChanged() override;
    void TimerButton_Pressed();
    void PostButton_Pressed();
    void PrintButton_Pressed();
    // A logo picture file dropped on the logo well becomes the company's logo.
    void ImageWell1_DropFile(const QString& path);

    // An item dialog still writing into this window goes with it.
    void closing() override;

    // ------------------------------------------------------------ the item dialog's side
    FolioItem itemAt(int row) const override;
    int itemCount() const override;
    void writeItem(int row, const FolioItem& item) override;
    void itemDialogClosed(bool written) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void workTotals() override;
    void discountFromAmount(Money amount) override;
    void editItem(int row) override;
    void removeItem(int row) override;
    // A date picked from the calendar is a change of the folio's own: its blanks check
    // does not count one.
    void dateChosen() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void buildForm();
    void Event_Opening();
    void SalesTaxBtn_Opening();
    // Posting would overwrite the rows of another folio of the same number.
    bool takesOtherFolio() const;
    // Asked before the rows of that other folio give way to this one.
    bool agreesToTakeOver();
    // A new invoice given the lines `billed` as items and the folio's header, totalled.
    void fillInvoice(Invoice* inv, const FolioItems& lines, const QVector<int>& billed);
    // The folio's journal rows, or why they cannot be posted.
    FolioPosting posting(const FolioDocument& folio) const;
    void markChanged();
    void fillFrom(const FolioDocument& folio);
    // The item dialog opened fresh for a new line, without waiting.
    FolioEntry* itemDialog();

    bool m_filling = false;
};
