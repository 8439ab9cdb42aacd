// The general entry's Print button.
#include "entry/EntryPrintout.h"
#include "entry/GenEntry.h"
#include "ledger/LedgerWindow.h"
#include "ui/Letterhead.h"
#include "ui/PrintStart.h"

#include <QLineEdit>
#include <QPainter>
#include <QPrinter>

void GenEntry::PrintButton_Pressed() {
    // Print is offered only while the items balance, as Post is; a date Post would refuse
    // is not printed either.
    if (!dateReads()) return;
    printDocument(
        this, QStringLiteral("entry"),
        [this](QPrinter& printer, QPainter& painter, const FormOrigin& origin) {
            entry::EntryPrintout e;
            LedgerWindow* main = LedgerWindow::instance();
            e.logoFile = main->LogoFile;
            e.company = letterhead::companyLines(main->entityData);
            e.journal = Journal->text();
            e.date = DateField->text();
            e.reference = Reference->text();
            for (int r = 0; r < Entry->rowCount(); ++r)
                e.rows.append({Entry->cell(r, 0), Entry->cell(r, 1), Entry->cell(r, 2), Entry->cell(r, 3)});
            entry::printEntry(printer, painter, e, origin.left, origin.top);
        });
}
