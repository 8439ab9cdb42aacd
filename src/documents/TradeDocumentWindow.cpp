#include "documents/TradeDocumentWindow.h"

#include "book/SalesTaxRates.h"
#include "documents/DocumentSteps.h"
#include "documents/DocumentWindows.h"
#include "entry/EntryMenus.h"
#include "ledger/LedgerWindow.h"
#include "ui/FigureField.h"
#include "ui/ItemListBox.h"
#include "ui/LogoView.h"
#include "ui/dialogs/Questions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QColor TradeDocumentWindow::getColor(const QString& rgb) {
    return colourFromText(rgb);
}

void TradeDocumentWindow::showTax(const TaxRateEntry& tax) {
    StaticText16->setText(tax.name.isEmpty() ? QStringLiteral("Sales Tax:") : tax.name);
    Tax->setText(tax.rate);
}

void TradeDocumentWindow::Customer_TextChanged() {
    checkForBlanks();
}

void TradeDocumentWindow::ImageViewer1_DropObject(const QString& path) {
    // Only a file that reads as a picture becomes the logo.
    if (ImageViewer1->showFile(path)) takeLogo(path);
}

void TradeDocumentWindow::takeLogo(const QString& path) {
    LedgerWindow* main = LedgerWindow::instance();
    main->LogoFile = path;
    main->setChanged(true);
}

void TradeDocumentWindow::CheckBox1_ValueChanged() {
    documents::mailBoxToggled(*this, journal());
}

void TradeDocumentWindow::JobBtn_Pressed() {
    entry::showJobList();
}

void TradeDocumentWindow::Entry_SelectionChanged(int row) {
    documents::followSelection(BevelButton2, BevelButton3, row);
}

void TradeDocumentWindow::paintPanels() {
    documents::paintWells(content(), *this, *this);
}

QuestionDialog& TradeDocumentWindow::questions() const {
    return *InvMessage::instance();
}

bool TradeDocumentWindow::agreesToDelete() {
    return EditFlag && documents::agreesToDelete(questions(), documentWord());
}

std::optional<Money> TradeDocumentWindow::leftTotalsFigure(QLineEdit* field) {
    // Named by the captions beside the fields ("Sales Discount:", "Amount Paid:").
    auto caption = [](const QLabel* label) { return label->text().remove(u':').trimmed(); };
    if (field == Discount) return typedFigure(field, caption(StaticText6) + QStringLiteral(" %"), 4);
    if (field == SalesDiscount) return typedFigure(field, caption(StaticText6));
    return typedFigure(field, caption(StaticText11));
}

bool TradeDocumentWindow::totalsFiguresAccepted() {
    for (QLineEdit* field : {Discount, SalesDiscount, Paid})
        if (!leftTotalsFigure(field)) return false;
    return true;
}
