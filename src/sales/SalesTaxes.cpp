/*
 * Lets the user keep named tax rates in a list and hands the result to the main window's
 * SalesTaxRates. The list is filled once when the window is built, and until Close the edits touch
 * only its rows. Selecting a row copies its texts into the two fields and turns Add into Replace;
 * emptying the selection turns it back. Adding, replacing and deleting end in resetEntry and then
 * fitList, so the fields are free again and the columns suit the new rows. Close first settles
 * text still waiting in the fields, then compares the rows with the book's list.
 */
#include "sales/SalesTaxes.h"

#include "book/Money.h"
#include "book/SalesTaxRates.h"
#include "book/Text.h"
#include "entry/EntryMenus.h"
#include "ledger/LedgerWindow.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
// Sets the colours for several kinds of control at once: Base and Text serve the line edits,
// WindowText the labels and ButtonText the buttons. The palette is a copy, so nothing shows until
// setPalette hands it back.
void blackOnWhite(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    w->setPalette(p);
}

// Shrinks whatever size the control already has instead of setting a fixed one: 10 points become
// 8.5.
QFont smallFont(QFont f) {
    f.setPointSizeF(f.pointSizeF() * 0.85);
    return f;
}

// Tells why a name and rate cannot be stored; false when they can.
bool refused(const QString& name, const QString& rate) {
    QString line1;
    QString line2;
    // No problem returns before the message box is touched; the other cases only choose the two
    // lines shown below.
    switch (taxRateProblem(name, rate)) {
    case TaxRateProblem::None:
        return false;
    case TaxRateProblem::Separator:
        line1 = QStringLiteral("A name or rate cannot contain \"-\".");
        line2 = QStringLiteral("The list keeps each name and its rate joined by \"-\".");
        break;
    case TaxRateProblem::Rate:
        line1 = QStringLiteral("The rate must be a number of at least 0.");
        line2 = QStringLiteral("Enter the rate in percent, for example 6.5.");
        break;
    }
    // The question box serves here as a plain message: Cancel is hidden and the answer is not
    // read.
    InvMessage* m = InvMessage::instance();
    m->CancelButton->hide();
    m->ask(line1, line2);
    return true;
}
} // namespace

SalesTaxes::SalesTaxes() {
    setObjectName(QStringLiteral("SalesTaxes"));
    form::frame(this, 248, 295, QStringLiteral("Sales Tax Rates"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    AddBtn = form::bevel(this, "AddBtn", QRect(162, 68, 50, 18), QStringLiteral("Add"));
    AddBtn->setEnabled(false);
    ClearBtn = form::bevel(this, "ClearBtn", QRect(38, 68, 50, 18), QStringLiteral("Clear"));
    DeleteBtn = form::bevel(this, "DeleteBtn", QRect(100, 68, 50, 18), QStringLiteral("Delete"));
    DeleteBtn->setEnabled(false);
    for (QPushButton* b : {AddBtn, ClearBtn, DeleteBtn}) {
        b->setFont(smallFont(b->font()));
        blackOnWhite(b);
    }
    // Add takes the rate typed before it: Tab reaches it from the rate, Space presses it, and
    // Return in either field (or anywhere in the window) presses it too.
    AddBtn->setFocusPolicy(Qt::StrongFocus);
    AddBtn->setDefault(true);
    Label1 = form::label(this, "Label1", QRect(216, 36, 12, 20), QStringLiteral("%"), false);
    Label2 = form::label(this, "Label2", QRect(20, 15, 90, 18), QStringLiteral("Name/Code:"), false);
    Label3 = form::label(this, "Label3", QRect(122, 14, 88, 20), QStringLiteral("Tax Rate:"), false);
    for (QLabel* l : {Label2, Label3})
        l->setFont(smallFont(l->font()));
    for (QLabel* l : {Label1, Label2, Label3})
        blackOnWhite(l);
    NameRate = form::field(this, "NameRate", QRect(20, 36, 90, 22));
    blackOnWhite(NameRate);
    PushButton1 = form::button(this, "PushButton1", QRect(95, 255, 60, 20), QStringLiteral("Close"));
    RatesList = new ListBox(QStringLiteral("RatesList"),
                            {QStringLiteral("Name/Code"), QStringLiteral("Rate")}, -1, this);
    RatesList->setGeometry(20, 99, 208, 144);
    RatesList->setSelectionMode(QAbstractItemView::SingleSelection);
    RatesList->setSelectionBehavior(QAbstractItemView::SelectRows);
    RatesList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RatesList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RatesList->setSortingEnabled(false);
    RatesList->setDragEnabled(false);
    RatesList->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    RatesList->horizontalHeader()->setSectionsClickable(false);
    TaxRate = form::field(this, "TaxRate", QRect(122, 36, 90, 22));
    TaxRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    blackOnWhite(TaxRate);

    // The rate is typed right after its name, and added right after the rate: Tab goes from
    // the name to the rate, then to Add.
    setTabOrder(NameRate, TaxRate);
    setTabOrder(TaxRate, AddBtn);
    setTabOrder(AddBtn, PushButton1);
    setTabOrder(PushButton1, RatesList);

    // A larger screen text grows the whole form alike, so the captions, buttons and fields
    // keep their rows and show whole; the list then takes the width its rows need. The "%"
    // sign beside the rate is as narrow as its sign: it widens alone.
    m_scale = form::scaleToShow(this, {RatesList, Label1});
    form::scaleForm(this, m_scale);
    form::showCaptionsWhole(this);

    // Bound once the controls hold their starting texts.
    connect(AddBtn, &QPushButton::clicked, this, &SalesTaxes::AddBtn_Pressed);
    connect(ClearBtn, &QPushButton::clicked, this, &SalesTaxes::ClearBtn_Pressed);
    connect(DeleteBtn, &QPushButton::clicked, this, &SalesTaxes::DeleteBtn_Pressed);
    connect(NameRate, &QLineEdit::textChanged, this, &SalesTaxes::NameRate_TextChanged);
    connect(TaxRate, &QLineEdit::textChanged, this, &SalesTaxes::NameRate_TextChanged);
    connect(PushButton1, &QPushButton::clicked, this, &SalesTaxes::PushButton1_Pressed);
    // Every change of the selection, clearing it included.
    connect(RatesList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SalesTaxes::RatesList_SelectionChanged);

    // The openings come last: filling the list ends in fitList, which needs m_scale and the scaled
    // height and button position.
    NameRate_Opening();
    RatesList_Opening();
}

// Starts from the base widths on each run, not from the current ones, so the window also narrows
// again after a long name is deleted.
void SalesTaxes::fitList() {
    const int ListWidth = int(std::lround(208 * m_scale));
    const int Width = int(std::lround(248 * m_scale));
    const int MostWider = int(std::lround(400 * m_scale));
    const QFontMetrics fm(RatesList->font());
    int need[2] = {0, 0};
    for (int c = 0; c < 2; ++c) {
        // A heading gets 16 pixels beyond its text and a cell 12, so an empty list still has
        // columns wide enough for their headings.
        need[c] = fm.horizontalAdvance(
                      RatesList->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) +
                  16;
        for (int r = 0; r < RatesList->rowCount(); ++r)
            need[c] = std::max(need[c], fm.horizontalAdvance(RatesList->cell(r, c)) + 12);
    }
    RatesList->verticalHeader()->setDefaultSectionSize(fm.height() + 8);
    // Room for the vertical scroll bar is set aside even while it is hidden, so the columns still
    // fit when more rows bring it up.
    const int frame = 2 * RatesList->frameWidth() + RatesList->verticalScrollBar()->sizeHint().width();
    // With a list of 208 and a frame of 20, 188 pixels are free: columns needing 150 and 40 widen
    // the window by 2, while needs of 80 and 50 give a negative number that is held at 0.
    const int wider = std::clamp(need[0] + need[1] - (ListWidth - frame), 0, MostWider);
    RatesList->resize(ListWidth + wider, RatesList->height());
    // Centres Close in the new width, since the window grows only to the right.
    PushButton1->move((Width + wider - PushButton1->width()) / 2, PushButton1->y());
    setFixedSize(Width + wider, height());
    const int room = ListWidth + wider - frame;
    // With 188 pixels of room, needs of 80 and 50 give 112 and 76. With 190 of room, needs of 150
    // and 40 give 150 and 40, because the first column's need outweighs its share of 114.
    const int first = std::max(need[0], room * 60 / 100);
    RatesList->setColumnWidth(0, first);
    RatesList->setColumnWidth(1, std::max(need[1], room - first));
}

void SalesTaxes::NameRate_Opening() {
    NameRate->setFocus();
}

void SalesTaxes::RatesList_Opening() {
    // Rows keep the order of the stored entries; PushButton1_Pressed relies on it when it compares
    // the lists. The const view keeps the loop from detaching the shared Qt list.
    for (const QString& entry : std::as_const(LedgerWindow::instance()->SalesTaxRates)) {
        const TaxRateEntry e = TaxRateEntry::read(entry);
        RatesList->addRow({e.name, e.rate});
    }
    RatesList->setListIndex(-1);
    fitList();
}

void SalesTaxes::NameRate_TextChanged() {
    // Spaces count as text here, so a rate of blanks enables Add; AddBtn_Pressed trims the rate
    // and then asks for it.
    const bool name = !NameRate->text().isEmpty();
    const bool rate = !TaxRate->text().isEmpty();
    ClearBtn->setEnabled(name || rate);
    // Add takes a name or a rate on its own too, to say what the other one needs.
    AddBtn->setEnabled(name || rate);
}

void SalesTaxes::RatesList_SelectionChanged() {
    const int row = RatesList->listIndex();
    if (row >= 0) {
        // Filling the fields fires NameRate_TextChanged, which knows nothing of Delete. The loop
        // after it therefore sets all three buttons.
        NameRate->setText(RatesList->cell(row, 0));
        TaxRate->setText(RatesList->cell(row, 1));
        AddBtn->setText(QStringLiteral("Replace"));
        for (QPushButton* b : {ClearBtn, DeleteBtn, AddBtn})
            b->setEnabled(true);
    } else {
        NameRate->clear();
        TaxRate->clear();
        AddBtn->setText(QStringLiteral("Add"));
        for (QPushButton* b : {ClearBtn, DeleteBtn, AddBtn})
            b->setEnabled(false);
    }
    NameRate->setFocus();
}

void SalesTaxes::resetEntry() {
    // Dropping a selected row already empties the fields through RatesList_SelectionChanged. With
    // no row selected there is no change to signal, so the steps below are needed for a newly
    // typed entry.
    RatesList->setListIndex(-1);
    NameRate->clear();
    TaxRate->clear();
    AddBtn->setText(QStringLiteral("Add"));
    for (QPushButton* b : {AddBtn, DeleteBtn, ClearBtn})
        b->setEnabled(false);
}

void SalesTaxes::AddBtn_Pressed() {
    const QString name = NameRate->text();
    // The name is looked at first, so with both fields empty the user is sent to the name.
    if (QLineEdit* missing = name.isEmpty()                        ? NameRate
                             : TaxRate->text().trimmed().isEmpty() ? TaxRate
                                                                   : nullptr) {
        if (missing == NameRate)
            showNotice(QStringLiteral("A name or code is needed."),
                       QStringLiteral("Enter the name or code the documents show for the rate."));
        else
            showNotice(QStringLiteral("A rate is needed."),
                       QStringLiteral("Enter the rate of ") + name +
                           QStringLiteral(" in percent, for example 6.5."));
        missing->setFocus();
        return;
    }
    // Refused text stays in the fields for the user to mend.
    if (!figureAccepted(TaxRate, QStringLiteral("Tax Rate"), 4) || refused(name, TaxRate->text())) return;
    const QString rate = keptAmountText(TaxRate->text());
    // The selected row, not the button's caption, decides between adding and replacing.
    const int row = RatesList->listIndex();
    if (row < 0) {
        RatesList->addRow({name, rate});
    } else {
        RatesList->setCell(row, 0, name);
        RatesList->setCell(row, 1, rate);
    }
    resetEntry();
    fitList();
}

void SalesTaxes::DeleteBtn_Pressed() {
    // Read before the selection is dropped, which would leave -1 here and nothing to remove.
    const int row = RatesList->listIndex();
    RatesList->setListIndex(-1);
    if (row >= 0) RatesList->removeRow(row);
    resetEntry();
    fitList();
}

void SalesTaxes::ClearBtn_Pressed() {
    resetEntry();
}

bool SalesTaxes::entryPending() const {
    const int row = RatesList->listIndex();
    // Without a selected row any text counts as pending. With one, only a difference does: a row
    // of 6.5 is pending once the field reads 6.75, and no longer when 6.5 is typed back.
    if (row < 0) return !NameRate->text().isEmpty() || !TaxRate->text().isEmpty();
    return NameRate->text() != RatesList->cell(row, 0) || TaxRate->text() != RatesList->cell(row, 1);
}

bool SalesTaxes::keepsTypedWork() {
    if (!entryPending()) return false;
    // Declining to discard keeps the window and the typed text.
    if (!entry::askDiscard(*InvMessage::instance(), false)) return true;
    // Emptying the fields leaves nothing pending, so a further call while the window closes does
    // not ask again.
    resetEntry();
    return false;
}

void SalesTaxes::PushButton1_Pressed() {
    // Has to come before the rows are collected: a typed entry is either kept for more work or
    // dropped, and is never added to the list by closing.
    if (keepsTypedWork()) return;
    QStringList rates;
    for (int r = 0; r < RatesList->rowCount(); ++r)
        rates.append(TaxRateEntry{RatesList->cell(r, 0), RatesList->cell(r, 1)}.text());
    LedgerWindow* main = LedgerWindow::instance();
    // The rates are book data: a changed list marks the book at once.
    if (rates != main->SalesTaxRates) {
        main->SalesTaxRates = rates;
        main->setChanged(true);
    }
    close();
}
