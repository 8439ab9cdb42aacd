#include "ledger/FindDialog.h"

#include "app/Pictures.h"
#include "book/FindProposals.h"
#include "ledger/LedgerWindow.h"
#include "ui/ComboRows.h"
#include "ui/Form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <algorithm>

FindDialog::FindDialog() {
    setObjectName(QStringLiteral("FindDialog"));
    form::frame(this, 300, 199, QStringLiteral("Find/Search"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    CancelButton = form::button(this, "CancelButton", QRect(66, 159, 78, 20), QStringLiteral("Cancel"));
    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 20, 46, 46), LedgerPad());
    ComboBox1 = form::comboBox(this, "ComboBox1", QRect(50, 117, 201, 24), true);
    // The drop-down rows are the only proposals: nothing completes the text in the box.
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    FindButton = form::button(this, "FindButton", QRect(156, 159, 78, 20), QStringLiteral("Find"));
    FindButton->setDefault(true);
    FindButton->setEnabled(false);
    RadioGroup1 = new QWidget(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(173, 20, 100, 65);
    m_fields = new QButtonGroup(RadioGroup1);
    const char* captions[] = {"Description", "Reference", "Memo/Job#"};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(QString::fromLatin1(captions[i]), RadioGroup1);
        item->setObjectName(QString::fromLatin1(captions[i]));
        item->setGeometry(0, i * 22, 100, 20);
        m_fields->addButton(item, i);
    }
    m_fields->button(0)->setChecked(true);
    StaticText1 = form::label(this, "StaticText1", QRect(50, 97, 192, 20),
                              QStringLiteral("For a record that matches:"), false);
    StaticText2 =
        form::label(this, "StaticText2", QRect(78, 20, 82, 20), QStringLiteral("Look in field:"), false);
    StaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FindField = QStringLiteral("Description");
    // The form grows alike all over until its captions and the value's box show whole in
    // the screen's font.
    const double boxNeeds = double(ComboBox1->sizeHint().height()) / ComboBox1->height();
    form::scaleForm(this, std::max(form::scaleToShow(this), boxNeeds));

    connect(CancelButton, &QPushButton::clicked, this, &FindDialog::CancelButton_Pressed);
    connect(FindButton, &QPushButton::clicked, this, &FindDialog::FindButton_Pressed);
    connect(ComboBox1, &QComboBox::editTextChanged, this, &FindDialog::ComboBox1_TextChanged);
    connect(m_fields, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) RadioGroup1_SelectionChanged();
    });
    setCancelButton(CancelButton);
}

void FindDialog::CancelButton_Pressed() {
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

void FindDialog::FindButton_Pressed() {
    ButtonPressed = QStringLiteral("Find");
    hide();
}

void FindDialog::ComboBox1_TextChanged() {
    if (suppressSelChange) return;
    QLineEdit* edit = ComboBox1->lineEdit();
    const QString typed = ComboBox1->currentText();
    const QString capital = withCapitalFirst(typed);
    if (capital != typed) {
        // Writing the text moves the caret to its end; it stays where the user typed.
        const int caret = edit->cursorPosition();
        suppressSelChange = true;
        ComboBox1->setEditText(capital);
        suppressSelChange = false;
        edit->setCursorPosition(caret);
    }
    nameChars = ComboBox1->currentText();
    // The whole list is looked through at once, without handing the event loop a turn,
    // so a further keystroke is handled only after this one's rows stand.
    QStringList offered;
    if (!nameChars.isEmpty()) {
        const LedgerWindow* main = LedgerWindow::instance();
        offered = findProposals(main->book(), main->currentJournal, FindField, nameChars);
    }
    setComboRows(ComboBox1, offered);
    // The value is what the box shows: a typed value is looked for as typed, even where
    // longer values begin with it; an empty box leaves nothing to look for.
    isThere(nameChars);
    if (nameChars.size() == 1) edit->setCursorPosition(1);
}

void FindDialog::isThere(const QString& value) {
    FindText = value;
    FindButton->setEnabled(!FindText.isEmpty());
}

void FindDialog::RadioGroup1_SelectionChanged() {
    if (QAbstractButton* item = m_fields->checkedButton()) FindField = item->text();
    ComboBox1->setEditText(QString());
    FindButton->setEnabled(false);
}

void FindDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        // The payroll journal keeps no memo or job: its cell in that place is an amount.
        const bool payroll = LedgerWindow::instance()->currentJournal == u"PayJnl";
        QAbstractButton* memo = m_fields->button(2);
        if (payroll && memo->isChecked()) m_fields->button(0)->setChecked(true);
        memo->setEnabled(!payroll);
        form::centreOverFront(this);
        ComboBox1->setFocus();
    }
    KDialog::showEvent(event);
}
