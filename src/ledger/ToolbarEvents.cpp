// The tool strip and bottom strip of the main window: what its buttons, icons, arrows
// and search field do.

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Platform.h"
#include "book/DateText.h"
#include "book/ItemDescription.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/Commands.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/Lookups.h"
#include "ledger/PendingWindows.h"
#include "ledger/WindowSettings.h"
#include "storage/FileFacts.h"
#include "ui/ListBox.h"
#include "ui/UpDownArrows.h"

#include <QCheckBox>
#include <QDir>
#include <QDrag>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The Alt key at a press; Ctrl does the same, since window managers take Alt+click.
bool altHeld() {
    return QGuiApplication::queryKeyboardModifiers() & (Qt::AltModifier | Qt::ControlModifier);
}

// The list text size of the shown journal list, in whole points; the standard size when
// no list is shown or the list has no point size.
int shownListTextSize(const LedgerWindow& w) {
    const ListBox* list = visibleList(w);
    const int size = list ? listFontSize(list) : 0;
    return size > 0 ? size : StandardListText;
}

void changeListTextSize(LedgerWindow& w, int step) {
    const int size = qBound(SmallestListText, shownListTextSize(w) + step, LargestListText);
    if (w.UpDownArrows1) w.UpDownArrows1->setToolTip(QString::number(size) + QStringLiteral(" pts"));
    w.setListboxTextSizes(size);
    w.windowSettings = w.changeWindowSettings();
    w.setChanged(true);
}

} // namespace

// ------------------------------------------------------------------ journals shown

ListBox* visibleList(const LedgerWindow& w) {
    ListBox* shown = nullptr;
    for (ListBox* list : std::initializer_list<ListBox*>{w.Cash, w.Sales, w.General, w.Purchases, w.PayJnl,
                                                         w.Retail, w.Folios})
        if (list && list->isVisibleTo(&w)) shown = list;
    return shown;
}

void selectSideBarRow(LedgerWindow& w, int row) {
    if (!w.SideBar) return;
    if (QTreeWidgetItem* item = w.SideBar->topLevelItem(row)) w.SideBar->setCurrentItem(item);
}

// ------------------------------------------------------------------ new entry

QList<FolioLine> folioItemLines(const JnlBox& folios, const QString& ref) {
    QList<FolioLine> lines;
    for (int r = 0; r < folios.rowCount(); ++r) {
        if (!textEq(folios.cell(r, JnlBox::Ref), ref)) continue;
        const QString account = folios.cell(r, JnlBox::Acct);
        if (accountClass(account) != 4 || !folios.cell(r, JnlBox::Debit).isEmpty()) continue;
        // The discount row that keeps the folio's percent is no item.
        if (keepsOnlyAPercent(folios.cell(r, JnlBox::Description), Money(),
                              readAmount(folios.cell(r, JnlBox::Credit))))
            continue;
        // Read from the right, so a description with hyphens of its own stays whole.
        const ItemDescription item = splitItemDescription(folios.cell(r, JnlBox::Description));
        lines.append(FolioLine{item.quantity, item.description, item.price, folios.cell(r, JnlBox::Credit),
                               account, folios.cell(r, JnlBox::Title)});
        yieldToEvents();
    }
    return lines;
}

void LedgerWindow::BevelButton2_Pressed() {
    if (Folios->isVisibleTo(this) && altHeld() && Folios->listIndex() >= 0) {
        const QString ref = Folios->cell(Folios->listIndex(), JnlBox::Ref);
        if (const auto& copy = pendingWindows().copyFolioLines)
            copy(folioItemLines(*Folios, ref), QDate::currentDate());
        return;
    }
    if (Cash->isVisibleTo(this)) cashForm();
    if (Sales->isVisibleTo(this)) invoiceForm();
    if (General->isVisibleTo(this)) generalForm();
    if (Purchases->isVisibleTo(this)) purchaseForm();
    if (PayJnl->isVisibleTo(this)) payrollForm();
    if (Retail->isVisibleTo(this)) receiptsForm();
    if (Folios->isVisibleTo(this)) folioForm();
}

// ------------------------------------------------------------------ edit, chart, queries

void LedgerWindow::EditBtn_Pressed() {
    QPointer<QPushButton> button = EditBtn;
    if (button) button->setCursor(Qt::WaitCursor);
    struct Journal {
        JnlBox* list;
        void (LedgerWindow::*opener)();
    };
    const Journal journals[] = {
        {Cash, &LedgerWindow::cashForm},       {General, &LedgerWindow::generalForm},
        {Sales, &LedgerWindow::invoiceForm},   {Purchases, &LedgerWindow::purchaseForm},
        {Retail, &LedgerWindow::receiptsForm}, {Folios, &LedgerWindow::folioForm},
    };
    for (const Journal& j : journals) {
        if (!j.list->isVisibleTo(this)) continue;
        const int row = j.list->listIndex();
        if (row >= 0)
            editTransaction(j.list, row);
        else
            (this->*j.opener)();
    }
    if (PayJnl->isVisibleTo(this)) {
        if (PayJnl->listIndex() >= 0) {
            editPayrollEntry();
        } else {
            payrollForm();
        }
    }
    if (button) button->unsetCursor();
}

void LedgerWindow::ChartBtn_Pressed() {
    if (ChartBtn) ChartBtn->setCursor(Qt::WaitCursor);
    chartEditor();
    if (ChartBtn) ChartBtn->unsetCursor();
}

void LedgerWindow::BevelButton1_Pressed() {
    if (const auto& query = pendingWindows().queryDialog) query();
}

void LedgerWindow::BevelButton3_Pressed() {
    // The entry the selected row lists goes, not another one with the same value.
    QTreeWidgetItem* selected = SideBar ? SideBar->currentItem() : nullptr;
    const int k = queryIndex(selected);
    if (k == 0) return;
    queryArray.removeAt(k);
    delete selected;
    if (BevelButton3) BevelButton3->setEnabled(false);
    setChanged(true);
}

// ------------------------------------------------------------------ balance and checks

void LedgerWindow::CashBalance_MouseDrag() {
    // Plain text for any target that takes text; the hand-over string is not involved.
    auto* drag = new QDrag(CashBalance);
    auto* data = new QMimeData;
    data->setText(CashBalance->text());
    drag->setMimeData(data);
    drag->setPixmap(CashBalance->grab());
    drag->exec(Qt::CopyAction);
}

void LedgerWindow::ChecksToPrint_MouseUp() {
    if (const auto& open = pendingWindows().showBills) open();
}

// ------------------------------------------------------------------ save and open icons

bool LedgerWindow::Canvas6_MouseDown() {
    setCursor(Qt::WaitCursor);
    return true;
}

void LedgerWindow::Canvas6_MouseUp() {
    setCursor(Qt::WaitCursor);
    if (Document.isEmpty())
        SaveFile(windowTitle(), true);
    else
        SaveFile(bookfile::displayName(Document), false);
    Canvas6->unsetCursor();
    unsetCursor();
}

void LedgerWindow::Canvas6_Opening() {}

void LedgerWindow::Canvas9_Opening() {}

void LedgerWindow::Canvas9_MouseUp() {
    QPointer<QLabel> icon = Canvas9;
    icon->setCursor(Qt::WaitCursor);
    const QString path = Platform::chooseOpenFile(this, QStringLiteral("kestolDoc"));
    if (icon) icon->unsetCursor();
    // The window is replaced once the icon's mouse release has returned.
    if (!path.isEmpty())
        App::instance()->afterEvent(
            [native = QDir::toNativeSeparators(path)] { handOver(HandOver::Open, native); });
}

// ------------------------------------------------------------------ list text size

void LedgerWindow::UpDownArrows1_UpPressed() {
    changeListTextSize(*this, +1);
}

void LedgerWindow::UpDownArrows1_DownPressed() {
    changeListTextSize(*this, -1);
}

void LedgerWindow::UpDownArrows1_MouseEnter() {
    if (UpDownArrows1)
        UpDownArrows1->setToolTip(QString::number(listFontSize(Cash)) + QStringLiteral(" pts"));
}

// ------------------------------------------------------------------ search field

bool LedgerWindow::SearchText_KeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        extractSearch(QStringLiteral("Description"), SearchText->text());
        if (SideBar) SideBar->setFocus();
    }
    // The field still handles every key itself.
    return false;
}

void LedgerWindow::SearchText_FocusLost() {
    SearchText->clear();
}

void LedgerWindow::SearchText_Opening() {
    QPalette pal = SearchText->palette();
    pal.setColor(QPalette::Base, darkAppearance() ? QColor(65, 73, 73) : QColor(214, 221, 229));
    SearchText->setPalette(pal);
    SearchText->setAcceptDrops(true);
}

// `text` is the payload the drop carried (taken from the drop by the form); without one
// the application's hand-over string is read.
void LedgerWindow::SearchText_DropObject(const QString& text) {
    const QString payload = text.isEmpty() && App::instance() ? App::instance()->aDropItem : text;
    if (!textEq(field(payload, 1), u"fromDescriptions")) return;
    SearchText->setText(field(payload, 2));
    SearchText->setFocus();
}
