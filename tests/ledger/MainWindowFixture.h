#pragma once

#include "LedgerFixture.h"

#include "app/DragPayload.h"
#include "ledger/PendingWindows.h"
#include "support/DragDrop.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QMimeData;

// The main window's tests: a fresh window for a new book, what the windows not built
// yet were asked to do, drags and drops as the window system makes them.
namespace mainwindowtest {

// A fresh main window, no entry window open, "$ " as the currency.
LedgerWindow* freshWindow();
// Closes the entry windows without questions.
void closeEntryWindows();

// A bank row: date, description, ref, account, checks, deposits, title; `cleared` ticks it.
void addBankRow(const QString& date, const QString& description, const QString& ref, const QString& account,
                const QString& checks = {}, const QString& deposits = {}, const QString& title = {},
                bool cleared = false);
// A row of another journal: date, description, ref, account, debit, credit, code, title.
void addRow(JnlBox* list, const QString& date, const QString& description, const QString& ref,
            const QString& account, const QString& debit, const QString& credit, const QString& code,
            const QString& title = {});

// Records the calls made on the windows not built yet; restores the slots when it goes.
struct SeamLog {
    SeamLog();
    ~SeamLog();
    SeamLog(const SeamLog&) = delete;
    SeamLog& operator=(const SeamLog&) = delete;

    QStringList calls;
    QList<BillDraft> bills;
    QList<FolioLine> folioLines;
    // What the settings dialogs store when they are shown (empty: the user cancels).
    QString salesSettings;
    QString purchaseSettings;

  private:
    PendingWindows m_saved;
};

// Plain text as another program drags it.
QMimeData* foreignText(const QString& text);

// The picture a canvas shows.
const void* pictureOf(const QLabel* canvas);

} // namespace mainwindowtest
