/*
 * Lets the user choose a format, journals and a period, and writes the matching records to a text
 * file. choice() gathers the controls into one ExportChoice; PushButton2_Pressed checks it and
 * hands over to dataExport, which collects the records, turns them into lines and has
 * saveExportLines ask for a file name. Payroll goes through payrollExport into a file of its own,
 * either alone or after the journals. Both runs share exportArray and exportData, so each empties
 * them before it starts.
 */
#include "exchange/ExportSelect.h"

#include "app/Pictures.h"
#include "app/Platform.h"
#include "app/TextFile.h"
#include "book/DateText.h"
#include "book/PayrollExport.h"
#include "book/Text.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ui/Form.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Notices.h"
#include "ui/dialogs/Questions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {
// A vertical group of two radio buttons in `parent`, the first without a caption: it
// stands for the choice of the controls beside it, which it must leave free to click.
QButtonGroup* radioPair(QWidget* parent, const char* name, QRect r, const char* firstName,
                        const QString& secondCaption, const char* secondName, QWidget** container) {
    // The group belongs to the box and goes with it. The ids 0 and 1 given to the buttons are what
    // journalChoice() and durationChoice() return: 0 for the choice with controls beside it, 1 for
    // all.
    auto* box = new QWidget(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(r);
    auto* group = new QButtonGroup(box);
    auto* first = new QRadioButton(box);
    first->setObjectName(QString::fromLatin1(firstName));
    // Only as wide as the bare button, so that it does not reach under the menu beside it.
    first->setGeometry(0, 0, first->sizeHint().width(), 20);
    auto* second = new QRadioButton(secondCaption, box);
    second->setObjectName(QString::fromLatin1(secondName));
    second->setGeometry(0, r.height() / 2, r.width(), 20);
    group->addButton(first, 0);
    group->addButton(second, 1);
    *container = box;
    return group;
}

// A canvas that draws nothing and holds controls placed in window coordinates.
QWidget* holder(QWidget* parent, const char* name, QRect r) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(r);
    return w;
}

// A place in window coordinates as a place inside `holder`.
QRect inside(const QWidget* holder, QRect windowRect) {
    // With Canvas2 at (20, 163), the window place (77, 173) becomes (57, 10) inside it.
    return windowRect.translated(-holder->pos());
}

void smallSystemFont(QWidget* w) {
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    w->setFont(f);
}

// The payroll export takes plain names only (letters, digits and "_").
const QString TableNameRefused = QStringLiteral("The table name cannot be used for the payroll export.");
const QString TableNameRule =
    QStringLiteral("Use letters, digits and \"_\" only, not beginning with a digit.");

// Black text (on white in a field) while the control is enabled; a disabled one keeps
// the look that says so.
void blackWhileEnabled(QWidget* w) {
    QPalette p = w->palette();
    // The Disabled group is left out, so a greyed control keeps its grey text.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, Qt::black);
        p.setColor(g, QPalette::Text, Qt::black);
        p.setColor(g, QPalette::Base, Qt::white);
    }
    w->setPalette(p);
}
} // namespace

ExportSelect::ExportSelect() {
    setObjectName(QStringLiteral("ExportSelect"));
    form::frame(this, 290, 383, QStringLiteral("Export Settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 14, 46, 46), LedgerPad());
    StaticText1 =
        form::label(this, "StaticText1", QRect(82, 14, 100, 20), QStringLiteral("Export Format:"), false);
    FormatSelector = form::comboBox(this, "FormatSelector", QRect(78, 40, 188, 20));
    FormatSelector->addItems({QStringLiteral("Tab-separated Text"), QStringLiteral("Comma-separated Text"),
                              QStringLiteral("Structured Query Language")});
    FormatSelector->setCurrentIndex(0);
    StaticText4 = form::label(this, "StaticText4", QRect(82, 75, 41, 20), QStringLiteral("Table:"), false);
    // The starting states are set by hand, because no signal is connected yet: the format begins
    // at tab-separated text, which uses neither a table name nor the comma option.
    StaticText4->setEnabled(false);
    EditField2 = form::field(this, "EditField2", QRect(123, 75, 141, 20));
    EditField2->setEnabled(false);
    CheckBox2 = form::checkBox(this, "CheckBox2", QRect(29, 101, 232, 20),
                               QStringLiteral("include space after comma separators"));
    smallSystemFont(CheckBox2);
    CheckBox2->setEnabled(false);
    StaticText5 = form::label(this, "StaticText5", QRect(20, 136, 134, 20),
                              QStringLiteral("Export records from:"), false);

    Canvas2 = holder(this, "Canvas2", QRect(20, 163, 250, 58));
    QWidget* journals = nullptr;
    m_journals = radioPair(Canvas2, "JournalRadioGrp", QRect(33, 10, 100, 48), "OneJournal",
                           QStringLiteral("All Journals"), "AllJournals", &journals);
    JournalRadioGrp = journals;
    // "All Journals" is the starting choice, so the journal menu below starts disabled while the
    // payroll box can be used.
    m_journals->button(1)->setChecked(true);
    // Created after the radio group and therefore stacked above it, so clicks on the menu reach it
    // where the two overlap.
    EntryNames = form::comboBox(Canvas2, "EntryNames", inside(Canvas2, QRect(77, 173, 146, 20)));
    EntryNames->setEnabled(false);
    CheckBox1 = form::checkBox(Canvas2, "CheckBox1", inside(Canvas2, QRect(162, 196, 100, 20)),
                               QStringLiteral("include payroll"));
    smallSystemFont(CheckBox1);

    StaticText6 =
        form::label(this, "StaticText6", QRect(20, 246, 141, 20), QStringLiteral("Select records:"), false);
    Canvas3 = holder(this, "Canvas3", QRect(20, 273, 250, 58));
    QWidget* durations = nullptr;
    m_durations = radioPair(Canvas3, "DurationRadioGrp", QRect(32, 7, 100, 45), "Period",
                            QStringLiteral("All"), "All", &durations);
    DurationRadioGrp = durations;
    m_durations->button(1)->setChecked(true);
    SelectWhen = form::comboBox(Canvas3, "SelectWhen", inside(Canvas3, QRect(77, 280, 75, 20)));
    // SelectWhen_SelectionChanged recognises "On" and "After" by these words, so a change of
    // wording has to be made in both places.
    SelectWhen->addItems(QStringList{QStringLiteral("On"), QStringLiteral("After")} + monthWords());
    SelectWhen->setCurrentIndex(0);
    SelectWhen->setEnabled(false);
    EditField1 = form::field(Canvas3, "EditField1", inside(Canvas3, QRect(164, 278, 74, 22)));
    EditField1->setEnabled(false);

    PushButton1 = form::button(this, "PushButton1", QRect(59, 343, 80, 20), QStringLiteral("Cancel"));
    PushButton2 = form::button(this, "PushButton2", QRect(151, 343, 80, 20), QStringLiteral("Export"));
    PushButton2->setDefault(true);

    for (QWidget* w : std::initializer_list<QWidget*>{StaticText1, StaticText4, StaticText5, StaticText6,
                                                      EditField1, EditField2})
        blackWhileEnabled(w);
    // The form grows alike all over until its captions, its menus' items and the widest
    // date show whole; the journal names, which the book brings, widen their menu alone.
    EditField1->setText(shortDate(QDate(2026, 12, 28)));
    // The date in the field is a sample for measuring; Event_Opening puts today's date in its
    // place at the end of the constructor.
    form::scaleForm(this, form::scaleToShow(this, {EntryNames}));

    // A change of choice toggles two buttons, one off and one on; acting on the one switched on
    // runs the handler once.
    connect(m_journals, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) JournalRadioGrp_SelectionChanged();
    });
    connect(m_durations, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) DurationRadioGrp_SelectionChanged();
    });
    connect(SelectWhen, &QComboBox::currentIndexChanged, this, [this] { SelectWhen_SelectionChanged(); });
    connect(FormatSelector, &QComboBox::currentIndexChanged, this,
            [this] { FormatSelector_SelectionChanged(); });
    connect(PushButton1, &QPushButton::clicked, this, &ExportSelect::PushButton1_Pressed);
    connect(PushButton2, &QPushButton::clicked, this, &ExportSelect::PushButton2_Pressed);
    setCancelButton(PushButton1);

    // Runs after the scaling, because it compares the menu's needed width with its final one.
    EntryNames_Opening();
    Event_Opening();
}

int ExportSelect::journalChoice() const {
    return m_journals->checkedId();
}

void ExportSelect::setJournalChoice(int index) {
    // An index without a button is ignored. Checking a button that was off also runs the group's
    // handler, so the controls beside it follow.
    if (QAbstractButton* b = m_journals->button(index)) b->setChecked(true);
}

int ExportSelect::durationChoice() const {
    return m_durations->checkedId();
}

void ExportSelect::setDurationChoice(int index) {
    if (QAbstractButton* b = m_durations->button(index)) b->setChecked(true);
}

ExportChoice ExportSelect::choice() const {
    ExportChoice c;
    static constexpr ExportFormat formats[] = {ExportFormat::Text, ExportFormat::Csv, ExportFormat::Sql};
    // The array follows the order of the FormatSelector items, and the two must change together.
    // With no item selected the index is -1, which clamps to 0, the tab-separated text.
    c.form.format = formats[std::clamp(FormatSelector->currentIndex(), 0, 2)];
    // The table name and the spacing option are passed on for SQL alone; whatever was left in the
    // disabled controls stays out of the other formats.
    if (c.form.format == ExportFormat::Sql) {
        c.form.table = EditField2->text();
        c.form.spaceAfterComma = CheckBox2->isChecked();
    }
    if (journalChoice() == 0) {
        c.journal = EntryNames->currentText();
    } else {
        c.journal = QStringLiteral("All");
        // Payroll can be added to all journals but not to a single one, whatever state the
        // disabled box still shows.
        c.includePayroll = CheckBox1->isChecked();
    }
    if (durationChoice() == 0) {
        c.period = SelectWhen->currentText();
        // The date text goes along for a month word too, although its field is disabled then.
        c.dateText = EditField1->text();
    } else {
        c.period = QStringLiteral("All");
    }
    return c;
}

// ------------------------------------------------------------------ openings

void ExportSelect::Event_Opening() {
    EditField1->setText(shortDate(QDate::currentDate()));
}

void ExportSelect::EntryNames_Opening() {
    LedgerWindow* main = LedgerWindow::instance();
    EntryNames->clear();
    EntryNames->addItems(exportJournalNames(*main->book().General));
    // The journal on screen is the one proposed; none for the general and payroll
    // journals.
    QString shown;
    // isVisibleTo() tells whether a list would show within the main window, even while that window
    // itself is hidden or minimised.
    for (JnlBox* list : {main->Cash, main->Sales, main->Retail, main->Purchases, main->Folios})
        if (list->isVisibleTo(main)) shown = exportJournalOf(list->objectName());
    int index = -1;
    for (int i = 0; i < EntryNames->count() && index < 0 && !shown.isEmpty(); ++i)
        if (textEq(EntryNames->itemText(i), shown)) index = i;
    // Filling an empty menu selects its first name, so -1 has to be set to propose none.
    EntryNames->setCurrentIndex(index);

    // A long journal code widens the menu, and the window with it, so it shows whole.
    const int needed = EntryNames->sizeHint().width();
    if (needed <= EntryNames->width()) return;
    EntryNames->resize(needed, EntryNames->height());
    // In unscaled numbers, the menu starts at 57 in a holder 250 wide: a needed width of 200
    // reaches 257, so the holder grows to 257. A menu that ends within the holder leaves it as it
    // is.
    Canvas2->resize(std::max(Canvas2->width(), EntryNames->x() + needed), Canvas2->height());
    // The right margin as wide as the left one.
    const int right = Canvas2->x() + Canvas2->width() + Canvas1->x();
    // 20 + 250 + 20 gives the form's own 290, so the window stays as it is until the holder grows;
    // at 257 it becomes 297. It is widened here but not narrowed.
    if (right > width()) setFixedWidth(right);
}

// ------------------------------------------------------------------ enabling

void ExportSelect::JournalRadioGrp_SelectionChanged() {
    const bool all = journalChoice() == 1;
    CheckBox1->setEnabled(all);
    EntryNames->setEnabled(!all);
}

void ExportSelect::DurationRadioGrp_SelectionChanged() {
    const bool period = durationChoice() == 0;
    EditField1->setEnabled(period);
    SelectWhen->setEnabled(period);
    // Comes after the enabling, since a disabled field cannot take the focus.
    if (period) EditField1->setFocus();
}

void ExportSelect::SelectWhen_SelectionChanged() {
    const QString word = SelectWhen->currentText();
    // A month word needs no day, so the date field is greyed for it.
    EditField1->setEnabled(textEq(word, u"On") || textEq(word, u"After"));
}

void ExportSelect::FormatSelector_SelectionChanged() {
    // Position 2 is the SQL item, the same place it has in the formats array of choice().
    const bool sql = FormatSelector->currentIndex() == 2;
    StaticText4->setEnabled(sql);
    EditField2->setEnabled(sql);
    CheckBox2->setEnabled(sql);
    if (sql) EditField2->setFocus();
}

// ------------------------------------------------------------------ buttons

void ExportSelect::PushButton1_Pressed() {
    close();
}

// PushButton2_Pressed hides the window before its checks, so a refusal ends by showing it again,
// with the user's settings still in the controls.
void ExportSelect::refuse(const QString& line1, const QString& line2) {
    PayMessage* notice = PayMessage::instance();
    // A single line stands lower, level with the picture's middle.
    if (line2.isEmpty()) notice->StaticText1->move(notice->StaticText1->x(), notice->StaticText1->y() + 20);
    notice->CancelButton->setVisible(false);
    notice->ask(line1, line2);
    Show();
}

void ExportSelect::PushButton2_Pressed() {
    // Hidden rather than closed: the controls keep their values, and choice() still reads them
    // here and in the export that follows.
    hide();
    const ExportChoice c = choice();
    // An SQL export needs a table name whichever journals are chosen. This test comes first so
    // that an empty name gets its own notice and not the one about permitted characters.
    if (c.form.format == ExportFormat::Sql && c.form.table.isEmpty()) {
        refuse(QStringLiteral("Please enter the table name for SQL export."));
        return;
    }
    // The strict rule for names applies where payroll is part of the export; for the other
    // journals any name that is not empty passes.
    if ((c.payrollOnly() || c.includePayroll) && c.form.format == ExportFormat::Sql &&
        !isSqlTableName(c.form.table)) {
        refuse(TableNameRefused, TableNameRule);
        return;
    }
    if (c.exportPeriod().dateUnreadable()) {
        refuse(QStringLiteral("Enter the date of the records to export."), notADate(c.dateText));
        return;
    }
    dataExport();
}

// ------------------------------------------------------------------ the export

void ExportSelect::dataExport() {
    exportArray.clear();
    exportData.clear();
    const ExportChoice c = choice();
    // Payroll on its own skips the journal file; payrollExport reads the choice again and closes
    // the window itself.
    if (c.payrollOnly()) {
        payrollExport();
        return;
    }
    LedgerWindow* main = LedgerWindow::instance();
    {
        // The block ends the wait cursor before the user is asked for a file name.
        WaitCursor wait(main);
        exportArray = exportRecords(main->book(), c);
        exportData = exportLines(exportArray, c.form);
    }
    if (!saveExportLines(exportFileName(c.journal, c.form.format))) {
        // The file as it was stays; the payroll file is not asked for after a failed one.
        close();
        return;
    }
    // Also reached when the user cancelled the journal file, because saveExportLines counts that
    // as success: the payroll file is then still offered.
    if (c.includePayroll) payrollExport();
    // payrollExport has closed the window on each of its paths, so closing again is left to the
    // run without payroll.
    if (!isClosed()) close();
}

bool ExportSelect::saveExportLines(const QString& suggested) {
    // The name ends in the format's extension; a journal code in it is made file-safe.
    const QString path =
        Platform::chooseSaveFileWithSuffix(LedgerWindow::instance(), QStringLiteral("TEXT"),
                                           fileSafeName(suggested), QFileInfo(suggested).suffix());
    // Giving no name is the user's decision and not a failure, so it gives no notice and does not
    // stop what follows.
    if (path.isEmpty()) return true;
    const QString error = writeTextLines(path, exportData);
    // writeTextLines reports failure through its text: an empty one means the file was written,
    // any other becomes the second line of the notice.
    if (error.isEmpty()) return true;
    showNotice(QStringLiteral("The file \"%1\" could not be written.").arg(QFileInfo(path).fileName()),
               error);
    return false;
}

void ExportSelect::payrollExport() {
    // After a journal export the lists still hold the journals' lines, which must not end up in
    // the payroll file.
    exportArray.clear();
    exportData.clear();
    const ExportChoice c = choice();
    // The payroll file follows the chosen format and table but has its own line form, so the
    // checks and the file name below use this form and not c.form.
    const LineForm form = payrollLineForm(c.form.format, c.form.table);
    const ExportPeriod period = c.exportPeriod();
    // The Export button refuses both first; a run started otherwise writes nothing either.
    if ((form.format == ExportFormat::Sql && !isSqlTableName(form.table)) || period.dateUnreadable()) {
        if (period.dateUnreadable())
            showNotice(QStringLiteral("Enter the date of the records to export."));
        else
            showNotice(TableNameRefused, TableNameRule);
        close();
        return;
    }
    LedgerWindow* main = LedgerWindow::instance();
    {
        WaitCursor wait(main);
        exportData = payrollExportLines(*main->book().PayJnl, period, form);
    }
    // The result is not needed: a failed write has already shown its notice, and the window closes
    // either way.
    saveExportLines(exportFileName(QStringLiteral("Payroll"), form.format));
    close();
}

// ------------------------------------------------------------------ File > Export

void installExportSelect() {
    // The window is created when the command first runs, not when this is installed, so the main
    // window and its book need not be ready yet.
    pendingWindows().exportSelect = [] { ExportSelect::instance()->Show(); };
}
