/*
 * Shows a finished chart as a two-column list and, when the user agrees, turns it into a new
 * company file. The list is the only copy of the chart here: the rows are read back as text,
 * converted to a chart, put into a temporary book and written to the path the user picks. Being
 * refused, cancelling or failing to write leaves both this window and the builder open with the
 * chart intact. Only a successful write closes the two of them.
 */
#include "accounts/Review.h"

#include "accounts/NewFile.h"
#include "app/FileTypes.h"
#include "app/Platform.h"
#include "book/Book.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PasswordDialogs.h"
#include "ledger/WindowSettings.h"
#include "storage/BookWriter.h"
#include "storage/FileFacts.h"
#include "ui/ColumnFit.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/Notices.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>

Review::Review() {
    setObjectName(QStringLiteral("Review"));
    form::frame(this, 280, 400, QStringLiteral("Review and Initialize"), true);
    setMinimumSize(64, 64);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    Accounts =
        new ListBox(QStringLiteral("Accounts"), {QStringLiteral("Acct"), QStringLiteral("Title")}, -1, this);
    Accounts->setGeometry(0, 0, 280, 334);
    Accounts->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Accounts->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Accounts->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Accounts->horizontalHeader()->setStretchLastSection(false);
    // The accounts are numbered by now and the separator rows mark where groups end, so the order
    // must stay as it was handed over.
    Accounts->setDragEnabled(false);
    PushButton1 = form::button(this, "PushButton1", QRect(40, 356, 80, 20), QStringLiteral("Initialize"));
    PushButton1->setToolTip(
        QStringLiteral("Click to use this chart of accounts in a new Kestol transaction file."));
    PushButton2 = form::button(this, "PushButton2", QRect(160, 356, 80, 20), QStringLiteral("Close"));
    // Close, not Initialize, is the default button: the default answer writes nothing.
    PushButton2->setDefault(true);
    setCancelButton(PushButton2);
    setTabOrder(Accounts, PushButton1);
    setTabOrder(PushButton1, PushButton2);

    // Without a main window, or with a book that sets no size (0), the list keeps the text size it
    // was built with.
    if (LedgerWindow* main = LedgerWindow::existing(); main && main->book().listTextSize() > 0)
        setListTextSize(Accounts, main->book().listTextSize());
    form::scaleForm(this, form::scaleToShow(this, {Accounts}));
    // The list takes what the window gains, so its titles show whole; the buttons stay
    // below it.
    auto* anchors = new EdgeAnchors(this, size());
    // The anchors were given the window's size after scaling, so they must be set up after
    // scaleForm; distances taken earlier would belong to the unscaled form.
    anchors->follow(Accounts, Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge);
    anchors->follow(PushButton1, Qt::LeftEdge | Qt::BottomEdge);
    anchors->follow(PushButton2, Qt::LeftEdge | Qt::BottomEdge);
    columnfit::keepWhole(Accounts, {20, 80}, {}, {1});

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Pressed(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Pressed(); });
}

// Reads the list back row by row, top to bottom, separators included: such a row comes out with an
// empty number and the title "--". An empty list gives an empty group.
BuilderGroup Review::rows() const {
    BuilderGroup out;
    for (int r = 0; r < Accounts->rowCount(); ++r)
        out.append(BuilderRow{Accounts->cell(r, 0), Accounts->cell(r, 1)});
    return out;
}

// Runs the checks that can stop the job before anything is written, then writes, reports and
// closes. The builder may be null; the proposed name is then the personal one, "Check
// Register.ldg", just as when IsBusiness is false.
void Review::PushButton1_Pressed() {
    NewFile* builder = NewFile::existing();
    const QString proposed = builder && builder->IsBusiness ? QStringLiteral("New Accounting.ldg")
                                                            : QStringLiteral("Check Register.ldg");
    const QString chosen = Platform::chooseSaveFileWithSuffix(this, QStringLiteral("kestolDoc"), proposed,
                                                              FileTypeGroup1::documentSuffix());
    // Cancelled: back to the review, the chart as it was.
    if (chosen.isEmpty()) return;
    const QString target = QDir::fromNativeSeparators(chosen);
    // The write replaces whatever stands at the target, so choosing the open book's own file would
    // put a bare chart in place of its contents. With no main window there is no open book to
    // compare.
    if (LedgerWindow* main = LedgerWindow::existing(); main && bookfile::sameFile(main->Document, target)) {
        showNotice(
            QStringLiteral("This file holds the book that is open."),
            QStringLiteral("Choose another file for the new chart. The open book and its file are as they "
                           "were."));
        return;
    }

    // A book holding only the chart, written as every book is: into a new file beside
    // the target that takes the target's place only once complete.
    QString error;
    // Declared outside the block, as the error text is, so that the result outlives the wait
    // cursor and the temporary book, both gone before a message box appears.
    bool written = false;
    {
        WaitCursor wait(this);
        Book book;
        book.chart->replaceAll(chartOfReview(rows()));
        written = storage::writeBookFile(book, target, QString(), QString(), &error);
    }
    // Nothing is closed on failure, so the user can press Initialize again and choose another
    // place.
    if (!written) {
        messageBox(QStringLiteral("The new company file was not created. ") + error);
        return;
    }
    messageBox(
        QStringLiteral("A new transactions file (ledger) with your chart of accounts has been created.  "
                       "Use the File menu's Open... command to open ") +
        QFileInfo(target).fileName() + QStringLiteral(" and begin using it."));
    // The builder's lists are the chart's only home until it is on disk, so the builder closes
    // only here, after a successful write.
    close();
    if (builder) builder->close();
}

void Review::PushButton2_Pressed() {
    close();
}
