/*
 * Shows the open book's chart of accounts in a striped list under an entry band, where accounts
 * are added, retitled, marked taxable and deleted. The list works directly on the book's own
 * model, so an edit is in the book at once, and the main window is told that something changed.
 * Typing a number or double-clicking a row fills the entry area, and the caption of the add
 * button, "Add" or "Replace", is the state that decides what a press does. Adding, replacing and
 * deleting all end in resetEntryArea, unless the user is sent back to the entry. A retitle is also
 * carried into the rows of five journals, and an account still in use is not deleted.
 */
#include "accounts/Chart.h"

#include "accounts/ChartAccounts.h"
#include "app/App.h"
#include "app/DragPayload.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Money.h"
#include "book/Text.h"
#include "book/Yield.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ledger/WindowSettings.h"
#include "ui/ColumnFit.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <climits>
#include <utility>

namespace {

// The height of the entry area above the list. The constructor, paintEvent and resizeEvent all use
// it, so the painted band ends exactly where the list begins.
constexpr int BandHeight = 85;
const QColor EvenRow(184, 208, 158);
const QColor OddRow(205, 222, 192);
const QColor TaxableRow(238, 187, 31);

// Worked out at each call, so the next painting follows a change between light and dark
// appearance.
QColor bandColour() {
    return darkAppearance() ? QColor(95, 103, 103) : QColor(178, 196, 194);
}

// The chart list: striped rows, taxable rows marked, the stripes carried on below the
// last row; a row dragged out hands its account to an entry window.
class ChartList : public ListBox {
  public:
    ChartList(Chart* chart, ListModel* accounts, QWidget* parent)
        : ListBox(QStringLiteral("AccountChart"), accounts, parent), m_chart(chart) {}

    // Takes row numbers past the end too, for the stripes below the last row; the range check
    // keeps cellCheck to rows that exist. The delegate and paintEvent both ask here, so rows and
    // empty space keep one pattern.
    QColor rowColour(int row) const {
        if (row < rowCount() && cellCheck(row)) return TaxableRow;
        return row % 2 == 0 ? EvenRow : OddRow;
    }

  protected:
    void changeEvent(QEvent* event) override {
        ListBox::changeEvent(event);
        // A new text size changes the widths the numbers and titles need. The font may change
        // before the window has its list, which the check at the top of fitToText covers.
        if (event->type() == QEvent::FontChange) m_chart->fitToText();
    }
    // The titles take the rest of the list's width, whatever the window grew by: the
    // list's own width is only known here, once it has been laid out.
    void resizeEvent(QResizeEvent* event) override {
        ListBox::resizeEvent(event);
        // With a viewport 320 wide and numbers taking 68, the titles get 252. The 0 stands in when
        // the numbers alone are wider than the view.
        setColumnWidth(1, std::max(0, viewport()->width() - columnWidth(0)));
    }

    void paintEvent(QPaintEvent* event) override {
        {
            // This painter has to be gone before the base class paints on the same viewport, as Qt
            // allows one active painter on a widget at a time. The inner block ends it.
            QPainter p(viewport());
            const int rows = rowCount();
            // At least 1, so that the loop below moves down at every step and ends.
            const int height = std::max(1, verticalHeader()->defaultSectionSize());
            // The stripes start at the lower edge of the last row, or at the top of an empty list.
            // With three rows of 20 showing from the top they begin at 60 with row 3, an odd
            // stripe, following the even row 2.
            int y = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
            for (int r = rows; y < viewport()->height(); ++r, y += height)
                p.fillRect(0, y, viewport()->width(), height, rowColour(r));
        }
        ListBox::paintEvent(event);
    }

    void startDrag(Qt::DropActions supportedActions) override {
        Q_UNUSED(supportedActions);
        // The current row is preferred, with the list's own index as the second choice; without
        // either there is nothing to drag.
        const int row = currentIndex().isValid() ? currentIndex().row() : listIndex();
        if (row < 0) return;
        // Only copying is offered, so a drop elsewhere never takes the account out of the chart.
        startPayloadDrag(this, m_chart->AccountChart_DragRow(row), Qt::CopyAction);
    }

  private:
    Chart* m_chart;
};

// Gives each existing row its background from ChartList::rowColour. Without it the stripes painted
// by the list would show only below the last row.
class ChartRowDelegate : public QStyledItemDelegate {
  public:
    explicit ChartRowDelegate(ChartList* list) : QStyledItemDelegate(list), m_list(list) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = m_list->rowColour(index.row());
        // The rows keep their light colours in dark mode, so their text stays dark.
        if (darkAppearance()) {
            // All three colour groups are set, so the text does not change colour when the window
            // loses the focus or is disabled.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                option->palette.setColor(group, QPalette::Text, Qt::black);
                option->palette.setColor(group, QPalette::HighlightedText, Qt::white);
            }
        }
    }

  private:
    ChartList* m_list;
};

// The Alt key at a press; Ctrl does the same, since window managers take Alt+click.
bool altHeld() {
    // The keyboard is asked for its state at this moment, not for the modifiers of the last event
    // received. Either key alone is enough.
    return QGuiApplication::queryKeyboardModifiers() & (Qt::AltModifier | Qt::ControlModifier);
}

void notice(const QString& line1, const QString& line2 = {}) {
    FindMessage* m = FindMessage::instance();
    m->StaticText1->setText(line1);
    m->StaticText2->setText(line2);
    m->ShowModal();
}

} // namespace

// Goes by the first character alone: 4000, 40 and 5 may carry the mark, while 6000 and an empty
// number may not.
bool mayBeTaxable(const QString& account) {
    return account.startsWith(u'4') || account.startsWith(u'5');
}

Chart::Chart() {
    setObjectName(QStringLiteral("Chart"));
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    installMenuBar();
    // Equal least and greatest widths keep the user from changing the width; only the height can
    // be dragged, from 640 to 1080. fitToText lifts this for a moment when larger text needs more
    // room.
    setFixedWidth(340);
    setMinimumHeight(640);
    setMaximumHeight(1080);
    resize(340, 640);

    QWidget* c = content();
    // The list shows the chart of the book in the main window (a chart of its own when
    // there is none), so closing the window loses nothing.
    LedgerWindow* main = LedgerWindow::existing();
    // Remembered so that instance() can tell whether this window still shows the open book. It
    // stays null when there is no main window.
    m_book = main ? &main->book() : nullptr;
    // The book's model belongs to the book, while the substitute is a child of this window and
    // goes with it.
    ListModel* accounts = m_book ? m_book->chart : new ListModel({"Acct", "Title", "Tx", "Budget"}, 2, this);
    auto* list = new ChartList(this, accounts, c);
    AccountChart = list;
    m_accounts = accounts;
    AccountChart->setGeometry(0, BandHeight, 340, 243);
    AcctNumber = form::field(c, "AcctNumber", QRect(13, 28, 57, 22));
    AcctTitle = form::field(c, "AcctTitle", QRect(78, 28, 200, 22));
    AddButton = form::bevel(c, "AddButton", QRect(210, 61, 60, 18), QStringLiteral("Add"));
    CancelButton = form::bevel(c, "CancelButton", QRect(66, 61, 60, 18), QStringLiteral("Clear"));
    DeleteButton = form::bevel(c, "DeleteButton", QRect(138, 61, 60, 18), QStringLiteral("Delete"));
    StaticText1 = form::label(c, "StaticText1", QRect(13, 7, 50, 15), QStringLiteral("Account:"), false);
    StaticText2 = form::label(c, "StaticText2", QRect(78, 7, 50, 15), QStringLiteral("Title:"), false);

    Taxable = form::checkBox(c, "Taxable", QRect(282, 29, 45, 20), QStringLiteral("Tax"));
    {
        // The style's grey of a disabled caption all but vanishes on the band: keep the
        // caption readable while the box waits for an account.
        QPalette pal = Taxable->palette();
        const QColor caption = darkAppearance() ? QColor(200, 200, 200) : QColor(64, 64, 64);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            pal.setColor(QPalette::Disabled, role, caption);
        Taxable->setPalette(pal);
    }
    // The starting state of the entry area, the same one resetEntryArea goes back to.
    AddButton->setEnabled(false);
    CancelButton->setEnabled(false);
    DeleteButton->setEnabled(false);
    Taxable->setEnabled(false);
    for (QLineEdit* f : {AcctNumber, AcctTitle}) {
        QPalette pal = f->palette();
        pal.setColor(QPalette::Base, OddRow);
        pal.setColor(QPalette::Text, f == AcctNumber ? QColor(Qt::black) : ColorGroup1());
        f->setPalette(pal);
    }
    setTabOrder(AccountChart, AcctNumber);
    setTabOrder(AcctNumber, AcctTitle);
    setTabOrder(AcctTitle, AddButton);
    setTabOrder(AddButton, CancelButton);
    setTabOrder(CancelButton, DeleteButton);
    setTabOrder(DeleteButton, Taxable);

    // textChanged also fires when code sets the text, so these two handlers run during a
    // double-click and during resetEntryArea as well. Both methods are written with that in mind.
    connect(AcctNumber, &QLineEdit::textChanged, this, [this] { AcctNumber_TextChanged(); });
    connect(AcctTitle, &QLineEdit::textChanged, this, [this] { AcctTitle_TextChanged(); });
    connect(AddButton, &QPushButton::clicked, this, [this] { AddButton_Pressed(); });
    // Return in a field of the entry area adds (or replaces) the account typed, as a click on
    // the button does; while the button waits for a number and a title it does nothing.
    for (QLineEdit* f : {AcctNumber, AcctTitle})
        connect(f, &QLineEdit::returnPressed, this, [this] {
            if (AddButton->isEnabled()) AddButton->click();
        });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Pressed(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButton_Pressed(); });
    connect(AccountChart, &ListBox::doublePressed, this, [this] { AccountChart_DoublePressed(); });
    connect(AccountChart->model(), &ListModel::checkToggled, this,
            [this](int row) { AccountChart_CellAction(row); });
    addMenuHandlers();
    // Accounts added or retitled may need a wider window: it fits them once the changes
    // of the turn are in.
    connect(AccountChart->model(), &QAbstractItemModel::rowsInserted, this, &Chart::fitToTextLater);
    connect(AccountChart->model(), &QAbstractItemModel::dataChanged, this, &Chart::fitToTextLater);
    connect(AccountChart->model(), &QAbstractItemModel::modelReset, this, &Chart::fitToTextLater);

    // The captions keep their whole text, the colon of "Account:" too.
    form::showCaptionsWhole(this);
    // Comes after the list, its fields and its connections exist: it sets up the list's look, and
    // Event_Opening then applies the book's text size to it.
    AccountChart_Opening();
    Event_Opening();
}

void Chart::fitToTextLater() {
    // One edit can bring several model signals, for instance a replaced number and title.
    // m_fitPending marks a fit already queued, so they share one measuring of the chart. A hidden
    // window only notes that it is out of date, and showEvent makes up for it.
    columnfit::onceQueued(this, m_fitPending, [this] {
        if (!isVisible()) {
            m_fitStale = true;
            return;
        }
        fitToText();
    });
}

void Chart::showEvent(QShowEvent* event) {
    KWindow::showEvent(event);
    // Reads and clears the mark in one step, so an ordinary showing with no change since the last
    // one measures nothing.
    if (std::exchange(m_fitStale, false)) fitToText();
}

int Chart::rowCount() const {
    return AccountChart->rowCount();
}

QString Chart::cell(int row, int column) const {
    return AccountChart->cell(row, column);
}

// Returns the first row whose number equals the whole text given, or -1. textEq takes no notice of
// letter case. Row numbers change with every sort, so callers look the account up again and do not
// keep the result.
int Chart::findRow(const QString& account) const {
    for (int r = 0; r < rowCount(); ++r)
        if (textEq(cell(r, 0), account)) return r;
    return -1;
}

// ------------------------------------------------------------------ opening and painting

void Chart::AccountChart_Opening() {
    // The cast holds because the constructor puts nothing but a ChartList in AccountChart; the
    // delegate needs that type for its row colours.
    auto* list = static_cast<ChartList*>(AccountChart);
    list->setItemDelegate(new ChartRowDelegate(list));
    // Clicking a heading must not reorder the rows: their order is by account, made by
    // sortChartByAccount after an edit.
    list->setSortingEnabled(false);
    list->horizontalHeader()->setSortIndicatorShown(false);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The starting widths are 68 and 252, which leave 20 of the 340 for the scroll bar that always
    // shows. Later fits and resizes replace them.
    list->setColumnWidth(0, 340 * 20 / 100);
    list->horizontalHeader()->setStretchLastSection(false);
    list->setColumnWidth(1, 340 * 80 / 100 - 20);
    // Columns 2 and 3, the tax mark and the budget, stay in the model without being shown here; a
    // marked row is recognised by its colour.
    list->setColumnHidden(2, true);
    list->setColumnHidden(3, true);
    list->setDragEnabled(true);
    list->setDragDropMode(QAbstractItemView::DragOnly);
    setListRowHeight(list, 20);
}

void Chart::fitToText() {
    // The window keeps the width of its form at the standard text size; a larger text
    // widens it, as far as the screen allows, for the account numbers and the titles,
    // and a title that still does not fit is cut (whole in its tooltip).
    if (!AccountChart || !m_accounts) return;
    const QFontMetrics fm(AccountChart->font());
    const QFontMetrics heading(AccountChart->horizontalHeader()->font());
    int numbers = heading.horizontalAdvance(QStringLiteral("Acct")) + 16;
    int titles = heading.horizontalAdvance(QStringLiteral("Title")) + 16;
    for (int r = 0; r < rowCount(); ++r) {
        numbers = std::max(numbers, fm.horizontalAdvance(cell(r, 0)) + 12);
        titles = std::max(titles, fm.horizontalAdvance(cell(r, 1)) + 12);
    }
    numbers = std::max(numbers, 340 * 20 / 100);
    const int bar = AccountChart->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, AccountChart);
    const int frame = 2 * AccountChart->frameWidth();
    // Numbers of 68, titles of 400, a bar of 16 and a frame of 2 ask for 486, so a window 340 wide
    // grows by 146. With titles of 200 the sum is 286, and the 340 of the form stands.
    const int wanted = std::max(340, numbers + titles + bar + frame);
    if (wanted > width()) {
        // The fixed width is also the maximum, so it has to be lifted before the window can grow.
        // Afterwards the width really reached is fixed again, which may be less than wanted on a
        // small screen.
        setMaximumWidth(QWIDGETSIZE_MAX);
        columnfit::growWithin(this, QSize(wanted - width(), 0));
        setFixedWidth(width());
    }
    AccountChart->setColumnWidth(0, numbers);
    // The titles get what is left in the viewport after any growth, not the width measured for
    // them, so the two columns together fill the list.
    AccountChart->setColumnWidth(1, std::max(0, AccountChart->viewport()->width() - numbers));
}

void Chart::Event_Opening() {
    if (LedgerWindow* main = LedgerWindow::existing(); main && !main->windowSettings.isEmpty()) {
        const int size = main->book().listTextSize();
        // A size of 0 or less leaves the list at its standard text.
        if (size > 0) {
            setListTextSize(AccountChart, size);
        }
    }
}

void Chart::paintEvent(QPaintEvent* event) {
    KWindow::paintEvent(event);
    QPainter p(this);
    // The painter works in the window's coordinates, so the band starts at the position of the
    // content area and not at the window's own top.
    p.fillRect(QRect(content()->pos(), QSize(width(), BandHeight)), bandColour());
}

void Chart::resizeEvent(QResizeEvent* event) {
    // The list is used below without a check for null. Qt holds back the resize event of a hidden
    // widget until it is shown, and by then the constructor has made the list.
    KWindow::resizeEvent(event);
    // The list keeps to all four sides of the window.
    AccountChart->setGeometry(0, BandHeight, content()->width(),
                              std::max(0, content()->height() - BandHeight));
}

// ------------------------------------------------------------------ menus and closing

void Chart::addMenuHandlers() {
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    // The save commands act on the book of the main window, found with existing(), which makes no
    // new one. Without a main window they do nothing, yet still count as handled.
    addMenuHandler(QStringLiteral("FileSave"), [] {
        if (LedgerWindow* main = LedgerWindow::existing()) main->SaveFile(main->windowTitle(), false);
        return true;
    });
    addMenuHandler(QStringLiteral("FileSaveAs"), [] {
        if (LedgerWindow* main = LedgerWindow::existing()) main->SaveFile(main->windowTitle(), true);
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerInfo"), [] {
        // The slot may be empty, and calling an empty std::function throws, so it is tested first.
        if (const auto& open = pendingWindows().entityWindow) open();
        return true;
    });
}

void Chart::menuBarSelected(MainMenuBar& bar) {
    auto enable = [&bar](const char* name, bool on) {
        // The names must match those given to addMenuHandler. A name the menu bar does not have is
        // passed over.
        if (QAction* a = bar.item(QString::fromLatin1(name))) a->setEnabled(on);
    };
    LedgerWindow* main = LedgerWindow::existing();
    enable("FileClose", true);
    enable("FileSave", main && main->Changed);
    enable("FileSaveAs", true);
    enable("LedgerInfo", true);
}

Chart* Chart::instance() {
    Chart* chart = SingleInstance<Chart>::instance();
    LedgerWindow* main = LedgerWindow::existing();
    // Compared by address. A window made before any book was open holds null here, so it too is
    // replaced once there is a main window. With no main window the present one is kept.
    if (!main || chart->m_book == &main->book()) return chart;
    // A window over the chart of a book that has gone: a new one shows the open book.
    chart->close();
    return SingleInstance<Chart>::instance();
}

// ------------------------------------------------------------------ entry area

void Chart::AcctNumber_TextChanged() {
    // Runs at every keystroke. If 400 is in the chart and 4000 is not, typing 4000 shows the title
    // of 400 on the way and empties it again at the last digit. A title typed before the number is
    // therefore cleared as well.
    const QString number = AcctNumber->text();
    int match = -1;
    if (number.isEmpty()) {
        Taxable->setEnabled(false);
    } else {
        // The whole number must match: 40 finds account 40, never 401.
        match = findRow(number);
        if (match >= 0) {
            // Setting the title runs AcctTitle_TextChanged at once, perhaps while the caption
            // still reads "Add". The caption and the delete button are therefore set here
            // afterwards and not left to that handler.
            AcctTitle->setText(cell(match, 1));
            Taxable->setChecked(AccountChart->cellCheck(match));
            AddButton->setText(QStringLiteral("Replace"));
            DeleteButton->setEnabled(true);
        }
    }
    if (match < 0) {
        // Emptying a title that had text also disables the add button, through
        // AcctTitle_TextChanged; the title typed next enables it again.
        AcctTitle->clear();
        AddButton->setText(QStringLiteral("Add"));
        DeleteButton->setEnabled(false);
        return;
    }
    Index = match;
    if (!AcctTitle->text().isEmpty()) {
        Taxable->setEnabled(mayBeTaxable(number));
        AddButton->setEnabled(true);
        CancelButton->setEnabled(true);
    }
}

void Chart::AcctTitle_TextChanged() {
    // The title alone decides this; a missing number is reported when the button is pressed.
    AddButton->setEnabled(!AcctTitle->text().isEmpty());
    const QString number = AcctNumber->text();
    if (number.isEmpty()) return;
    CancelButton->setEnabled(true);
    if (AddButton->text() == u"Replace") DeleteButton->setEnabled(true);
    Taxable->setEnabled(mayBeTaxable(number));
}

void Chart::AccountChart_DoublePressed() {
    const int row = AccountChart->listIndex();
    if (row < 0) return;
    const QString number = cell(row, 0);
    // This already looks the account up and fills the entry area through AcctNumber_TextChanged,
    // but only if the text differs from what the field held. The lines below set everything from
    // the row itself, so double-clicking the same account again works too.
    AcctNumber->setText(number);
    AcctTitle->setText(cell(row, 1));
    Taxable->setChecked(AccountChart->cellCheck(row));
    if (mayBeTaxable(number)) Taxable->setEnabled(true);
    // Locks the number, so the replacement goes to the account that was opened. mayRetitle also
    // reads this as the sign of a deliberate retitle and does not ask.
    AcctNumber->setReadOnly(true);
    AddButton->setEnabled(true);
    AddButton->setText(QStringLiteral("Replace"));
    DeleteButton->setEnabled(true);
    CancelButton->setEnabled(true);
}

void Chart::AddButton_Pressed() {
    if (altHeld()) return;
    const QString number = AcctNumber->text();
    const QString title = AcctTitle->text();
    // Only income and cost-of-goods accounts carry the mark, whatever the box still
    // shows from an account looked at before.
    const bool taxable = Taxable->isChecked() && mayBeTaxable(number);
    LedgerWindow* main = LedgerWindow::existing();

    // The caption is the only record of whether this is a new account or a replacement, so its
    // wording must agree with the handlers that set it.
    if (AddButton->text() == u"Add") {
        QString problem;
        if (findRow(number) >= 0) {
            problem = QStringLiteral("This account number already exists.");
        } else {
            // Titles are compared without regard to letter case, so "sales" is refused beside
            // "Sales". The first problem found is the one shown. After a notice the entry area is
            // emptied below, whereas the early returns leave what was typed.
            for (int r = 0; r < rowCount() && problem.isEmpty(); ++r)
                if (textEq(cell(r, 1), title)) problem = QStringLiteral("This account title already exists.");
        }
        if (problem.isEmpty() && number.isEmpty())
            problem = QStringLiteral("Enter a Number for this Account");
        if (problem.isEmpty() && title.isEmpty()) problem = QStringLiteral("Enter a Title for this Entry");
        if (!problem.isEmpty()) {
            notice(problem);
        } else if (refusedAccount(number)) {
            // The entry windows would refuse every row on it.
            return;
        } else {
            AccountChart->addRow({number, title, QString(), QString()}, taxable);
            AccountChart->clearSelection();
            if (main) main->setChanged(true);
        }
    } else {
        int row = findRow(number);
        // Asked before anything is written, so a refusal leaves chart and journals untouched.
        if (row >= 0 && !mayRetitle(row, title)) return;
        if (row < 0) {
            // The account may have left the chart while it was in the entry area. A blank row
            // takes its place; its empty title differs from the new one, so the number and title
            // are written just below.
            AccountChart->addRow({QString(), QString(), QString(), QString()});
            row = AccountChart->lastIndex();
        }
        // Compared exactly, so a retitle that only changes letter case reaches the
        // chart as it reaches the journals.
        if (cell(row, 1) != title) {
            AccountChart->setCell(row, 0, number);
            AccountChart->setCell(row, 1, title);
        }
        // Outside the test on the title, so changing only the tax mark is kept too.
        AccountChart->setCellCheck(row, taxable);
        AccountChart->clearSelection();
        if (main) {
            // Each journal row holds its own copy of the account's title, so every row on this
            // account is rewritten. Otherwise the journals would go on showing the old one.
            for (JnlBox* journal : {main->Cash, main->Sales, main->General, main->Purchases, main->Retail}) {
                for (int r = 0; r < journal->rowCount(); ++r)
                    if (textEq(journal->cell(r, JnlBox::Acct), number))
                        journal->setCell(r, JnlBox::Title, title);
            }
            main->setChanged(true);
        }
    }
    // Uses the number read at the start, and comes before the reset that empties the field.
    sortAndShow(number);
    resetEntryArea();
}

bool Chart::mayRetitle(int row, const QString& title) {
    // A number typed for a new account that turns out to be taken shows that account's
    // title, which the title typed next replaces unseen: the user is asked. An account
    // opened by a double-click is retitled on purpose.
    if (AcctNumber->isReadOnly() || cell(row, 1) == title) return true;
    // The dialog is a shared one, so its button is named for this question. The answer is still
    // "OK" when that button reads "Replace".
    PayMessage* question = PayMessage::instance();
    question->OKButton->setText(QStringLiteral("Replace"));
    const QString word = question->askBeforeLosing(
        QStringLiteral("Account %1 is already titled \"%2\". Replace its title with \"%3\"?")
            .arg(cell(row, 0), cell(row, 1), title),
        QStringLiteral("Cancel keeps the account as it is; type another number for a new account."));
    if (textEq(word, u"OK")) return true;
    // The number is focused and selected, so another one can be typed over it straight away.
    AcctNumber->setFocus();
    AcctNumber->selectAll();
    return false;
}

void Chart::sortAndShow(const QString& account) {
    // The sort comes first because it moves the rows. The account is then shown with up to three
    // rows above it: row 10 puts row 7 at the top, and rows 0 to 3 put row 0 there. An account
    // that is not in the chart scrolls nothing.
    sortChartByAccount();
    const int row = findRow(account);
    if (row >= 0)
        AccountChart->scrollTo(AccountChart->model()->index(std::max(0, row - 3), 0),
                               QAbstractItemView::PositionAtTop);
}

void Chart::CancelButton_Pressed() {
    resetEntryArea();
}

void Chart::resetEntryArea() {
    AccountChart->clearSelection();
    // Undoes the lock of a double-click. The two clears below run the text handlers, which switch
    // buttons themselves, so the buttons and the tax box are set after them.
    AcctNumber->setReadOnly(false);
    AcctNumber->clear();
    AcctTitle->clear();
    AddButton->setEnabled(false);
    AddButton->setText(QStringLiteral("Add"));
    DeleteButton->setEnabled(false);
    CancelButton->setEnabled(false);
    Taxable->setChecked(false);
    Taxable->setEnabled(false);
    AcctNumber->setFocus();
}

QStringList accountInUse(const LedgerWindow& main, const QString& account) {
    // An empty list means the account is free; otherwise the two strings are the lines of the
    // notice. All seven lists are read at the same account column, and the first use found ends
    // the search.
    for (const ListBox* journal : std::initializer_list<const ListBox*>{
             main.Cash, main.Sales, main.General, main.Purchases, main.Retail, main.Folios, main.PayJnl}) {
        for (int r = 0; r < journal->rowCount(); ++r)
            if (textEq(journal->cell(r, JnlBox::Acct), account))
                return {QStringLiteral("There are already transactions posted to this account."),
                        QStringLiteral("Reallocate them before deleting the account.")};
    }
    // Fields are counted from 1 and separated by tabs. The range is cut to the fields present, so
    // INT_MAX simply means all of them, and short or empty settings are no error.
    auto fieldsUse = [&account](const QString& settings, int first, int last) {
        if (settings.isEmpty()) return false;
        const QStringList fields = settings.split(u'\t');
        for (int n = first; n <= last && n <= fields.size(); ++n)
            if (textEq(fields.at(n - 1), account)) return true;
        return false;
    };
    // Sales and purchase settings: accounts in fields 1 to 6 (7 is a tax rate); payroll:
    // every field is an account.
    if (fieldsUse(main.InvoiceAccts, 1, 6) || fieldsUse(main.PurchaseAccts, 1, 6) ||
        fieldsUse(main.PayExpAccts, 1, 1) || fieldsUse(main.PayAccruals, 1, INT_MAX))
        return {QStringLiteral("This account is used in the account settings."),
                QStringLiteral("Choose another account there before deleting this one.")};
    // Entry 0 is passed over; the bills are read from entry 1 on.
    for (qsizetype i = 1; i < main.unpaidbills.size(); ++i)
        if (textEq(field(main.unpaidbills.at(i), 4), account))
            return {QStringLiteral("There are unpaid bills charged to this account."),
                    QStringLiteral("Pay or reallocate them before deleting the account.")};
    return {};
}

void Chart::DeleteButton_Pressed() {
    const QString number = AcctNumber->text();
    LedgerWindow* main = LedgerWindow::existing();
    const QStringList use = main ? accountInUse(*main, number) : QStringList();
    if (!use.isEmpty()) {
        DeleteButton->setEnabled(false);
        notice(use.value(0), use.value(1));
    } else if (const int row = findRow(number); row < 0) {
        // The account left the chart since it was shown.
        notice(number + QStringLiteral(" is not in the chart of accounts."));
    } else {
        AccountChart->removeRow(row);
        if (main) main->setChanged(true);
    }
    resetEntryArea();
}

void Chart::AccountChart_CellAction(int row) {
    // The row comes from a signal of the model, so it is checked against the rows there are now.
    if (row < 0 || row >= rowCount()) return;
    if (mayBeTaxable(cell(row, 0))) {
        if (LedgerWindow* main = LedgerWindow::existing()) main->setChanged(true);
    } else {
        // A tick on any other account is taken off again at once, and the book is not marked as
        // changed for it.
        AccountChart->setCellCheck(row, false);
    }
}

QString Chart::AccountChart_DragRow(int row) {
    // Three fields parted by tabs, the first naming where the drag came from: account 4000 titled
    // Sales gives "fromAccountChart", "4000" and "Sales".
    return QStringLiteral("fromAccountChart\t") + cell(row, 0) + u'\t' + cell(row, 1);
}

void installChartWindow() {
    // Fills the slots through which other code reaches this window. Each function looks the window
    // up when it is called and keeps no pointer, since instance() may replace the window when
    // another book is opened.
    ChartWindowSlots& window = chartWindow();
    window.list = [] { return Chart::instance()->AccountChart; };
    window.isOpen = [] { return Chart::isOpen(); };
    // This and the list slot go through instance(), which makes the window if there is none; a
    // caller that does not want that asks isOpen first. Closing uses existing() and so never
    // creates one.
    window.hide = [] { Chart::instance()->hide(); };
    window.close = [] {
        if (Chart* chart = Chart::existing()) chart->close();
    };
    window.show = [] {
        Chart* chart = Chart::instance();
        showInFront(chart);
        chart->update();
    };
}
