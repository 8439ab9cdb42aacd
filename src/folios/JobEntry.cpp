/*
 * Takes a number and a name for a new job and hands them to the JobWindow in `jobs`, which the
 * opener sets before the dialog runs. Edits of either field pass through addRule, which switches
 * Add on or off; edits of the name also rebuild the offers in EntryNames from the ledger window's
 * descriptions. A picked offer is written into the name field and so takes the same path as
 * typing. Add refuses a number already listed, cleans both texts and calls appendJob, which also
 * updates the book.
 */
#include "folios/JobEntry.h"

#include "app/Pictures.h"
#include "book/Text.h"
#include "folios/JobWindow.h"
#include "ledger/LedgerWindow.h"
#include "ui/Form.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <algorithm>

JobEntry::JobEntry() {
    setObjectName(QStringLiteral("JobEntry"));
    setAttribute(Qt::WA_DeleteOnClose);
    form::frame(this, 396, 153, QStringLiteral("Job Entry"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    AddButton = form::button(this, "AddButton", QRect(276, 109, 69, 22), QStringLiteral("Add"));
    AddButton->setDefault(true);
    AddButton->setEnabled(false);
    CancelButton = form::button(this, "CancelButton", QRect(195, 109, 69, 22), QStringLiteral("Cancel"));
    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 19, 46, 46), LedgerPad());
    EntryNames = form::comboBox(this, "EntryNames", QRect(314, 75, 50, 22));
    // The dash stays at index 0: rebuilding the offers removes only the items after it, and
    // choosing it picks nothing.
    EntryNames->addItem(QStringLiteral("-"));
    JobNum = form::field(this, "JobNum", QRect(100, 108, 60, 22));
    JobName = form::field(this, "JobName", QRect(83, 74, 223, 22));
    StaticText1 = form::label(this, "StaticText1", QRect(83, 19, 240, 22),
                              QStringLiteral("Create a new job number for:"), false);
    StaticText3 = form::label(this, "StaticText3", QRect(83, 53, 60, 18), QStringLiteral("Name:"), false);
    StaticText2 = form::label(this, "StaticText2", QRect(40, 110, 56, 18), QStringLiteral("Job #:"), false);
    for (QLabel* l : {StaticText2, StaticText3}) {
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        l->setFont(f);
    }
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCancelButton(CancelButton);
    setTabOrder(AddButton, CancelButton);
    setTabOrder(CancelButton, EntryNames);
    setTabOrder(EntryNames, JobNum);
    setTabOrder(JobNum, JobName);

    connect(JobNum, &QLineEdit::textChanged, this, &JobEntry::addRule);
    connect(JobName, &QLineEdit::textChanged, this, &JobEntry::addRule);
    // Moving the cursor refreshes the offers too. One keystroke can fire both signals, which
    // changes nothing because each run builds the list anew from the whole text.
    connect(JobName, &QLineEdit::cursorPositionChanged, this, &JobEntry::JobName_SelectionChanged);
    connect(JobName, &QLineEdit::textChanged, this, &JobEntry::JobName_SelectionChanged);
    // activated comes from the user's choice alone, so the setCurrentIndex calls below do not
    // count as picks.
    connect(EntryNames, &QComboBox::activated, this, &JobEntry::EntryNames_SelectionChanged);
    connect(AddButton, &QPushButton::clicked, this, &JobEntry::AddButton_Pressed);
    connect(CancelButton, &QPushButton::clicked, this, &JobEntry::CancelButton_Pressed);
    JobName->setFocus();
}

void JobEntry::addRule() {
    // Add is offered only while both fields hold text.
    AddButton->setEnabled(!JobNum->text().isEmpty() && !JobName->text().isEmpty());
}

void JobEntry::JobName_SelectionChanged() {
    nameChars = JobName->text();
    const QSignalBlocker block(EntryNames);
    while (EntryNames->count() > 1)
        EntryNames->removeItem(EntryNames->count() - 1);
    if (nameChars.isEmpty()) return;
    QStringList offers;
    const LedgerWindow* main = LedgerWindow::existing();
    for (const QString& element : main ? main->descriptionArray : QStringList()) {
        const QString name = field(element, 1);
        // The whole text must begin the name, wherever the cursor stands: "ac" offers "Acme" but
        // not "Pacific".
        if (name.size() < nameChars.size() || !name.startsWith(nameChars, Qt::CaseInsensitive)) continue;
        // Spellings that textEq holds equal give one offer, in the first spelling met.
        if (std::none_of(offers.cbegin(), offers.cend(), [&](const QString& o) { return textEq(o, name); }))
            offers.append(name);
    }
    std::stable_sort(offers.begin(), offers.end(),
                     [](const QString& a, const QString& b) { return textLess(a, b); });
    EntryNames->addItems(offers);
    EntryNames->setCurrentIndex(0);
}

void JobEntry::EntryNames_SelectionChanged(int index) {
    if (index <= 0) return;
    // Copied out first: setText runs JobName_SelectionChanged before it returns, and that removes
    // the very item picked.
    const QString picked = EntryNames->itemText(index);
    JobName->setText(picked);
    // The setText above has filled the box again with names that start with the pick, so the
    // offers are cleared only now.
    const QSignalBlocker block(EntryNames);
    while (EntryNames->count() > 1)
        EntryNames->removeItem(EntryNames->count() - 1);
    EntryNames->setCurrentIndex(0);
    nameChars = JobName->text();
}

void JobEntry::AddButton_Pressed() {
    if (JobNum->text().isEmpty() || JobName->text().isEmpty()) return;
    if (jobs && jobs->hasJob(JobNum->text())) {
        showNotice(QStringLiteral("Job number %1 is already in the job list.").arg(JobNum->text()),
                   QStringLiteral("Choose another number for this job."));
        return;
    }
    // A job is a number and a name in one record of the book: no tab may break it.
    QString name = JobName->text();
    // Each such character becomes one space: "Roof\tEast" is stored as "Roof East", where a kept
    // tab would make the job list read back just "Roof".
    name.replace(QRegularExpression(QStringLiteral("[\t\r\n]")), QStringLiteral(" "));
    QString number = JobNum->text();
    number.replace(QRegularExpression(QStringLiteral("[\t\r\n]")), QStringLiteral(" "));
    if (jobs) jobs->appendJob(number, name);
    // Set before close(), because closing deletes the dialog.
    ButtonPressed = QStringLiteral("Add");
    close();
}

void JobEntry::CancelButton_Pressed() {
    ButtonPressed = QStringLiteral("Cancel");
    close();
}
