/*
 * Builds the windows that show how far a long operation has come. ProgressWindow lays out the
 * picture, the bar and two lines; Progress uses it as it stands, and OpenProgress adds a small
 * label under the picture and a Cancel button. The operation writes to the public widgets itself
 * and calls refreshNow to have them painted while it keeps the thread busy. Cancel only signals
 * the current StopGate; the operation has to notice that and end.
 */
#include "ui/dialogs/ProgressWindows.h"

#include "app/Pictures.h"
#include "book/Yield.h"
#include "ui/Form.h"
#include "ui/StopGate.h"

#include <QProgressBar>
#include <QPushButton>

ProgressWindow::ProgressWindow(const char* name, int text2PointSize) {
    setObjectName(QString::fromLatin1(name));
    form::frame(this, 452, 133, QString());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    Canvas1 = form::canvas(this, "Canvas1", QRect(24, 17, 64, 64), Kestol64());
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(107, 61, 322, 21);
    // A starting range only: an operation may set its own maximum, as the year-end close does with
    // its row count.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    StaticText1 = form::label(this, "StaticText1", QRect(107, 16, 322, 32));
    StaticText2 = form::label(this, "StaticText2", QRect(107, 97, 270, 20), QString(), false, text2PointSize);
}

void ProgressWindow::refreshNow() {
    // repaint() draws at once, where update() would wait for an event loop the operation is
    // holding up.
    repaint();
    yieldNow();
}

Progress::Progress() : ProgressWindow("Progress", 0) {}

void Progress::closeIfOpen() {
    if (Progress* p = existing()) p->close();
}

OpenProgress::OpenProgress() : ProgressWindow("OpenProgress", 11) {
    StaticText3 = form::label(this, "StaticText3", QRect(24, 93, 64, 20), QStringLiteral("0"), false);
    StaticText3->setAlignment(Qt::AlignCenter);
    // The second line names the book: it takes the bar's width and wraps (fitTexts), with
    // Cancel under it.
    StaticText2->setGeometry(107, 97, 322, 20);
    StaticText2->setWordWrap(true);
    StaticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Replaces the base class's height of 133. Cancel ends at 124 + 20 = 144, which leaves 12
    // pixels below it.
    form::frame(this, 452, 156, QString());
    CancelButton = form::button(this, "CancelButton", QRect(349, 124, 80, 20), QStringLiteral("Cancel"));
    setCancelButton(CancelButton);
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        if (StopGate* gate = StopGate::current()) gate->stop();
        // Said once: the opening ends at its next step.
        CancelButton->setEnabled(false);
    });
}

void OpenProgress::fitTexts() {
    // To be called after the lines are set, since this class does no fitting when it is shown.
    form::growToShow(this, {StaticText1, StaticText2});
}

void OpenProgress::closeIfOpen() {
    if (OpenProgress* p = existing()) p->close();
}

QString processingText(qsizetype count) {
    return QStringLiteral("Processing a total of %1 items.").arg(count);
}
