/*
 * Takes one typed title and appends it to whichever group list the chart builder has in front. The
 * dialog holds no account data: it looks up the builder and its list only when Add is pressed, and
 * the list then numbers the new row. When the group has no number left, a notice appears and the
 * list stays as it was.
 */
#include "accounts/NewAcct.h"

#include "accounts/NewFile.h"
#include "book/ChartBuilder.h"
#include "ui/Form.h"
#include "ui/dialogs/Notices.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

NewAcct::NewAcct() {
    setObjectName(QStringLiteral("NewAcct"));
    form::frame(this, 290, 121, QStringLiteral("Add New Account"), true);
    setMinimumSize(64, 64);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    StaticText1 = form::label(this, "StaticText1", QRect(12, 12, 266, 20),
                              QStringLiteral("Enter an account title:"), false);
    TextField1 = form::field(this, "TextField1", QRect(12, 38, 266, 22));
    PushButton2 = form::button(this, "PushButton2", QRect(106, 81, 80, 20), QStringLiteral("Cancel"));
    PushButton1 = form::button(this, "PushButton1", QRect(198, 81, 80, 20), QStringLiteral("Add"));
    PushButton1->setDefault(true);
    setCancelButton(PushButton2);
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(PushButton2, TextField1);
    form::scaleForm(this, form::scaleToShow(this));
    // Ready to type into.
    TextField1->setFocus();

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Pressed(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Pressed(); });
}

void NewAcct::PushButton1_Pressed() {
    const QString title = TextField1->text();
    NewFile* builder = NewFile::existing();
    ListClass* list = builder ? builder->shownList() : nullptr;
    // With an empty title, no builder or no shown list, nothing is added and the dialog just
    // closes. A separator title skips the number check below, so it can still go into a group that
    // takes no further account.
    if (!title.isEmpty() && list) {
        // The group numbers 99 rows at most; an account past them would have no number.
        if (!isSeparatorTitle(title) && !groupTakesAccount(list->group(), list->groupRows())) {
            showNotice(QStringLiteral("There is no number left for \"%1\".").arg(title),
                       builderGroupRange(list->group()) +
                           QStringLiteral(", and the accounts and separators of the group take them all. "
                                          "Remove an account or a separator first."));
        } else {
            list->addRow({QString()});
            list->setCell(list->lastIndex(), 1, title);
            list->newAcctNumber();
        }
    }
    // Reached after a refusal too, so the user opens the dialog again once a row has been removed.
    close();
}

void NewAcct::PushButton2_Pressed() {
    close();
}
