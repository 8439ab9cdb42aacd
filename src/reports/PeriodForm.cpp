/*
 * Holds what the period dialogs share: the frame and its placing, the radio group, the popups and
 * the year with its arrows. A dialog calls the building methods from its constructor; they keep
 * the controls in members that choice, setChoice and stepYear work on later. The year lives both
 * in the ReportYear label and in LedgerWindow::selectedYear, and stepReportYear writes the two
 * together.
 */
#include "reports/PeriodForm.h"

#include "app/Pictures.h"
#include "book/Money.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"
#include "ui/UpDownArrows.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QShowEvent>
#include <cmath>

// Counts from the year the label shows, not from selectedYear: "2024" with step -1 makes both
// 2023. An empty label has no year to count from, so nothing changes.
void stepReportYear(QLabel* reportYear, int step) {
    if (reportYear->text().isEmpty()) return;
    LedgerWindow* main = LedgerWindow::instance();
    main->selectedYear = int(std::trunc(readNumber(reportYear->text()) + step));
    reportYear->setText(QString::number(main->selectedYear));
}

PeriodFormBase::PeriodFormBase(const char* name, int width, int height, const QString& title, Opens opens)
    : m_opens(opens) {
    setObjectName(QString::fromLatin1(name));
    form::frame(this, width, height, title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
}

void PeriodFormBase::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // dialog then stays where the user left it.
    if (m_opens == Opens::OverFront && !event->spontaneous()) form::centreOverFront(this);
    KDialog::showEvent(event);
}

// Gives -1 without a radio group and also while no button is checked.
int PeriodFormBase::choice() const {
    return m_choices ? m_choices->checkedId() : -1;
}

// An index without a button is ignored. Choosing the button already checked toggles nothing, so
// the callback given to radioGroup does not run again.
void PeriodFormBase::setChoice(int index) {
    if (QAbstractButton* item = choiceButton(index)) item->setChecked(true);
}

QAbstractButton* PeriodFormBase::choiceButton(int index) const {
    return m_choices ? m_choices->button(index) : nullptr;
}

void PeriodFormBase::stepYear(int step) {
    stepReportYear(ReportYear, step);
}

void PeriodFormBase::UpDownArrows1_UpPressed() {
    stepYear(+1);
}

void PeriodFormBase::UpDownArrows1_DownPressed() {
    stepYear(-1);
}

QLabel* PeriodFormBase::canvas(QRect r) {
    Canvas1 = form::canvas(this, "Canvas1", r, LedgerPad());
    return Canvas1;
}

QLabel* PeriodFormBase::caption(const char* name, QRect r, const QString& text) {
    QLabel* label = form::label(this, name, r, text, false);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QComboBox* PeriodFormBase::popup(const char* name, QRect r, const QStringList& items) {
    QComboBox* menu = form::comboBox(this, name, r);
    menu->addItems(items);
    // The first item is set before the caller can connect a handler, so filling the list triggers
    // none.
    menu->setCurrentIndex(0);
    return menu;
}

void PeriodFormBase::yearArrows(QRect year, QPoint arrows) {
    // The year starts empty, and the arrows do nothing until a year is written here.
    ReportYear = form::label(this, "ReportYear", year, QString(), false);
    UpDownArrows1 = new UpDownArrows(this);
    UpDownArrows1->setObjectName(QStringLiteral("UpDownArrows1"));
    UpDownArrows1->setGeometry(QRect(arrows, QSize(13, 23)));
    connect(UpDownArrows1, &UpDownArrows::upPressed, this, &PeriodFormBase::UpDownArrows1_UpPressed);
    connect(UpDownArrows1, &UpDownArrows::downPressed, this, &PeriodFormBase::UpDownArrows1_DownPressed);
}

void PeriodFormBase::radioGroup(QRect r, const QStringList& captions, const QStringList& names, int pitch,
                                std::function<void()> changed) {
    RadioGroup1 = new QWidget(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(r);
    m_choices = new QButtonGroup(RadioGroup1);
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new QRadioButton(captions.at(i), RadioGroup1);
        item->setObjectName(names.at(i));
        // Positions count from the group's own top, and the group clips its buttons: four at a
        // pitch of 25 end at 3 * 25 + 20 = 95, which `r` must be high enough to hold.
        item->setGeometry(0, i * pitch, r.width(), 20);
        m_choices->addButton(item, i);
    }
    // A change of choice toggles two buttons, the old one off and the new one on. Acting on the
    // second alone runs the callback once.
    connect(m_choices, &QButtonGroup::idToggled, this, [changed = std::move(changed)](int, bool on) {
        if (on) changed();
    });
}

QPushButton* PeriodFormBase::wordButton(const char* name, QRect r, const QString& caption,
                                        const QString& word) {
    QPushButton* button = form::button(this, name, r, caption);
    connectWord(button, word);
    return button;
}

void PeriodFormBase::cancelsWith(QPushButton* cancel) {
    setCancelButton(cancel);
    setCloseWord(QStringLiteral("Cancel"));
}

void MonthFormBase::monthPopup(QRect r, const QStringList& months) {
    PopupMenu1 = popup("PopupMenu1", r, months);
    // Connected after the popup is filled, so the handler runs for later changes but not for the
    // opening month.
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_SelectionChanged(); });
}
