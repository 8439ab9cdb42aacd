#include "ledger/FindDialog.h"

#include "app/Pictures.h"
#include "ui/Form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

FindDialog::FindDialog() {
    setObjectName(QStringLiteral("FindDialog"));
    form::frame(this, 300, 199, QStringLiteral("Find/Search"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    CancelButton = form::button(this, "CancelButton", QRect(66, 159, 78, 20), QStringLiteral("Cancel"));
    Canvas1 = form::canvas(this, "Canvas1", QRect(20, 20, 46, 46), LedgerPad());
    ComboBox1 = form::comboBox(this, "ComboBox1", QRect(50, 117, 201, 24), true);
    ComboBox1->setCompleter(nullptr);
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

    connect(CancelButton, &QPushButton::clicked, this, &FindDialog::CancelButton_Pressed);
    connect(FindButton, &QPushButton::clicked, this, &FindDialog::FindButton_Pressed);
    connect(ComboBox1, &QComboBox::editTextChanged, this, &FindDialog::ComboBox1_TextChanged);
    connect(m_fields, &QButtonGroup::idClicked, this, [this] { RadioGroup1_SelectionChanged(); });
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

void FindDialog::ComboBox1_TextChanged(const QString& text) {
    FindText = text;
    FindButton->setEnabled(!text.isEmpty());
}

void FindDialog::RadioGroup1_SelectionChanged() {
    if (QAbstractButton* item = m_fields->checkedButton()) FindField = item->text();
    ComboBox1->setEditText(QString());
    FindButton->setEnabled(false);
}
