#include "payroll/Tables.h"

#include "app/Pictures.h"
#include "app/Platform.h"
#include "app/TextFile.h"
#include "book/Money.h"
#include "book/TaxTables.h"
#include "ledger/LedgerWindow.h"
#include "ledger/WindowSettings.h"
#include "payroll/PayPrefsWindow.h"
#include "payroll/Personnel.h"
#include "ui/ColumnFit.h"
#include "ui/FigureField.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <numeric>

namespace {

QLabel* caption(QWidget* parent, const char* name, QRect r, const QString& text) {
    QLabel* l = form::label(parent, name, r, text, false);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}
} // namespace

Tables::Tables() {
    setObjectName(QStringLiteral("Tables"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    form::frame(this, 600, 480, QStringLiteral("Tax Tables"));
    buildForm();
    form::showCaptionsWhole(this);
    form::centreOverFront(this);
    Event_Opening();
    m_changes.watch(this);
}

void Tables::buildForm() {
    StdDeduction = form::field(this, "StdDeduction", QRect(474, 32, 106, 22));
    Allowance = form::field(this, "Allowance", QRect(518, 58, 60, 22));
    for (QLineEdit* f : {StdDeduction, Allowance}) {
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form::blackOnWhite(f);
    }
    // Wide enough for "Semimonthly" beside its arrow.
    PopupMenu1 = form::comboBox(this, "PopupMenu1", QRect(460, 85, 120, 20));
    PopupMenu1->addItems(TaxTables::periods());
    PushButton1 = form::button(this, "PushButton1", QRect(20, 85, 83, 20), QStringLiteral("Import..."));
    CancelButton = form::button(this, "CancelButton", QRect(402, 440, 83, 20), QStringLiteral("Cancel"));
    OKButton = form::button(this, "OKButton", QRect(497, 440, 83, 20), QStringLiteral("OK"));
    OKButton->setDefault(true);
    setCancelButton(CancelButton);
    Canvas1 = form::canvas(this, "Canvas1", QRect(40, 20, 46, 46), LedgerPad());
    FedTables = new ListBox(QStringLiteral("FedTables"), QStringList(TaxTables::Columns), -1, this);
    FedTables->setGeometry(20, 138, 560, 290);
    FedTables->horizontalHeader()->hide();
    FedTables->verticalHeader()->hide();
    FedTables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FedTables->setSelectionBehavior(QAbstractItemView::SelectRows);
    FedTables->setSelectionMode(QAbstractItemView::SingleSelection);
    FedTables->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The header is hidden: its least section, which grows with the text size, must not
    // widen a column past what its figures need.
    FedTables->horizontalHeader()->setMinimumSectionSize(1);
    FedTables->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The columns show whole: at a large text size the list scrolls sideways.
    FedTables->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (LedgerWindow* main = LedgerWindow::existing(); main && main->book().listTextSize() > 0)
        setListTextSize(FedTables, main->book().listTextSize());
    else
        setListRowHeight(FedTables, QFontMetrics(FedTables->font()).height() + 8);
    StaticText1 =
        caption(this, "StaticText1", QRect(297, 85, 150, 20), QStringLiteral("Pay Period Frequency:"));
    StaticText31 = form::label(this, "StaticText31", QRect(98, 20, 280, 40),
                               QStringLiteral("Federal Income Tax Table\r\nPercentage Method"), false);
    StaticText31->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText32 =
        caption(this, "StaticText32", QRect(312, 33, 150, 20), QStringLiteral("Standard Deduction:"));
    StaticText33 =
        caption(this, "StaticText33", QRect(312, 59, 150, 20), QStringLiteral("Exemption Allowance:"));
    // The installed file's name may be long: it has the row under the settings.
    TaxYear = form::label(this, "TaxYear", QRect(20, 111, 560, 20), QString(), false);
    QFont small = TaxYear->font();
    small.setPointSize(10);
    TaxYear->setFont(small);

    // A larger screen text grows the whole form alike, so the rows keep their order. The
    // fields, buttons and the popup ask for more than the form gives them even at the size
    // it was laid out for (the style's frame around the text); the captions beside them,
    // in the same font, tell how much the form must grow for the text to show.
    m_scale = form::scaleToShow(
        this, {FedTables, StdDeduction, Allowance, PopupMenu1, PushButton1, CancelButton, OKButton});
    if (m_scale > 1) form::scaleForm(this, m_scale);
    m_deductionRight = StdDeduction->geometry().right();
    m_deductionWidth = StdDeduction->width();
    m_deductionCaptionX = StaticText32->x();

    const QList<QWidget*> order{StdDeduction, Allowance, PopupMenu1, PushButton1,
                                CancelButton, OKButton,  FedTables};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    connect(PushButton1, &QPushButton::clicked, this, &Tables::PushButton1_Pressed);
    connect(CancelButton, &QPushButton::clicked, this, &Tables::CancelButton_Pressed);
    connect(OKButton, &QPushButton::clicked, this, &Tables::OKButton_Pressed);
}

void Tables::fill(const TaxTables& t) {
    PopupMenu1->setCurrentIndex(int(TaxTables::periods().indexOf(t.period)));
    Allowance->setText(t.allowance);
    StdDeduction->setText(TaxTables::deductionsText(t.stdDeduction));
    // Both deductions show whole: the field widens to the left, its caption with it.
    const int needed = StdDeduction->fontMetrics().horizontalAdvance(StdDeduction->text()) + 14;
    const int width = std::max(m_deductionWidth, needed);
    StdDeduction->setGeometry(m_deductionRight + 1 - width, StdDeduction->y(), width, StdDeduction->height());
    StaticText32->move(std::min(m_deductionCaptionX, StdDeduction->x() - 12 - StaticText32->width()),
                       StaticText32->y());
    form::fitText(TaxYear, t.label);
    FedTables->deleteAllRows();
    for (const QStringList& row : t.rows)
        FedTables->addRow(row);
    fitColumns();
}

TaxTables Tables::tables() const {
    TaxTables t;
    t.period = PopupMenu1->currentText();
    // Kept as the withholding reads it: "$4,300.00" as "4300.00"; a text that is no
    // number is kept as typed, for OK to refuse.
    t.allowance = keptAmountText(Allowance->text());
    // A text that is not the two deductions is kept as typed, for OK to refuse.
    t.stdDeduction = TaxTables::readDeductions(StdDeduction->text()).value_or(StdDeduction->text());
    t.label = TaxYear->text();
    for (int r = 0; r < TaxTables::ListRows && r < FedTables->rowCount(); ++r)
        for (int c = 0; c < TaxTables::Columns; ++c)
            t.rows[std::size_t(r)][c] = FedTables->cell(r, c);
    return t;
}

void Tables::fitColumns() {
    // The two headings run across the row; the brackets share the list's width, each
    // column at least as wide as its widest figure as the list draws it, so the short
    // figures give the long ones room and the list scrolls sideways only when the figures
    // need more than it has.
    for (int r = 0; r < FedTables->rowCount(); ++r)
        if (TaxTables::isHeadingRow(r)) FedTables->setSpan(r, 0, 1, TaxTables::Columns);
    QStyleOptionViewItem option;
    option.initFrom(FedTables);
    option.font = FedTables->font();
    option.fontMetrics = QFontMetrics(FedTables->font());
    QVector<int> needs(TaxTables::Columns, 0);
    for (int c = 0; c < TaxTables::Columns; ++c)
        for (int r = 0; r < FedTables->rowCount(); ++r)
            if (!TaxTables::isHeadingRow(r))
                needs[c] = std::max(
                    needs.at(c),
                    FedTables->itemDelegate()->sizeHint(option, FedTables->model()->index(r, c)).width() + 1);
    auto room = [this] {
        const int bar = FedTables->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FedTables);
        return FedTables->width() - 2 * FedTables->frameWidth() - bar;
    };
    // Eight brackets of six-figure amounts need more than the form's list has: the dialog
    // widens for them, as far as the screen allows, its right-hand controls with its edge.
    const int missing = std::accumulate(needs.begin(), needs.end(), 0) - room();
    if (missing > 0) widenBy(missing);
    columnfit::apply(FedTables, columnfit::share(QVector<int>(TaxTables::Columns, 1), needs, room()));
}

int Tables::widenBy(int wanted) {
    const int extra = columnfit::growWithin(this, QSize(wanted, 0)).width();
    if (extra <= 0) return 0;
    for (QWidget* w : std::initializer_list<QWidget*>{StdDeduction, Allowance, PopupMenu1, StaticText1,
                                                      StaticText32, StaticText33, CancelButton, OKButton})
        w->move(w->x() + extra, w->y());
    m_deductionRight += extra;
    m_deductionCaptionX += extra;
    for (QWidget* w : std::initializer_list<QWidget*>{FedTables, TaxYear})
        w->resize(w->width() + extra, w->height());
    return extra;
}

void Tables::showEvent(QShowEvent* event) {
    KDialog::showEvent(event);
    // Measured again as shown: the list's style and frame are only final now.
    if (!event->spontaneous()) fitColumns();
}

void Tables::Event_Opening() {
    fill(TaxTables::fromTaxes(Personnel::instance()->Taxes));
    FedTables->setFocus();
}

void Tables::PushButton1_Pressed() {
    const QString path = Platform::chooseOpenFile(this, QStringLiteral("TEXT"));
    if (path.isEmpty()) return;
    // A tax table file is some twenty short lines; anything much larger is no such file,
    // and is refused before it fills the memory.
    constexpr qint64 TaxTableFileLimit = qint64(1) << 20;
    const ImportLines file = readImportLines(path, TaxTableFileLimit);
    if (!file.ok) {
        showNotice(QStringLiteral("The tax table file could not be read."), file.error);
        return;
    }
    const TaxTableRead read = readTaxTableFile(file.lines);
    if (!read.file) {
        showNotice(QStringLiteral("The tax tables were not imported."), read.problem);
        return;
    }
    const TaxTableFile& f = *read.file;
    TaxTables t = tables();
    t.label = QFileInfo(path).fileName() + QStringLiteral(" installed");
    t.allowance = f.allowance;
    t.stdDeduction = f.stdDeduction;
    t.rows = f.rows;
    fill(t);
    PayPrefsWindow* prefs = PayPrefsWindow::instance();
    prefs->FICArate->setText(f.ficaRate);
    prefs->FICAbase->setText(f.ficaBase);
    prefs->MedRate->setText(f.medRate);
    prefs->FUTArate->setText(f.futaRate);
    prefs->FUTAbase->setText(f.futaBase);
    prefs->eFICArate->setText(f.employeeFicaRate);
    if (file.windows1252Lines > 0)
        showNotice(
            windows1252Heading(QFileInfo(path).fileName(), file.windows1252Lines, file.firstWindows1252Line),
            windows1252Explanation(file.windows1252Lines, int(file.lines.size())));
}

void Tables::CancelButton_Pressed() {
    m_changes.forget();
    close();
}

void Tables::OKButton_Pressed() {
    // Each figure is stored in its own field of the settings record: a deduction that
    // took another's place would change every paycheck's withholding without a word.
    if (!TaxTables::readDeductions(StdDeduction->text())) {
        showNotice(QStringLiteral("Enter both standard deductions."),
                   QStringLiteral("Type the single and the married deduction as two numbers with a space "
                                  "between them, for example 12950 25900."));
        StdDeduction->setFocus();
        return;
    }
    if (!figureAccepted(Allowance, QStringLiteral("exemption allowance"), 4)) return;
    QStringList& taxes = Personnel::instance()->Taxes;
    if (taxes.size() < Personnel::TaxSlots) taxes.resize(Personnel::TaxSlots);
    const QStringList kept = tables().taxes();
    for (int e = 0; e < kept.size(); ++e)
        taxes[e] = kept.at(e);
    LedgerWindow::instance()->setChanged(true);
    m_changes.forget();
    close();
}

bool Tables::keepsTypedWork() {
    return m_changes.keep(this, OKButton);
}
