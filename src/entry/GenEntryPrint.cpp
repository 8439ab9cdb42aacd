// The general entry's Print button.
#include "app/App.h"
#include "app/Platform.h"
#include "book/Text.h"
#include "entry/EntryPrintout.h"
#include "entry/GenEntry.h"
#include "ledger/LedgerWindow.h"
#include "ui/PrintStart.h"

#include <QLineEdit>
#include <QPainter>
#include <QPrinter>

void GenEntry::PrintButton_Pressed() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    const FormOrigin origin = formOrigin(printer);
    if (!Platform::printDialog(printer, this)) return;

    entry::EntryPrintout e;
    LedgerWindow* main = LedgerWindow::instance();
    e.logoFile = main->LogoFile;
    for (int i = 1; i <= 5; ++i)
        e.company.append(field(main->entityData, i));
    e.journal = Journal->text();
    e.date = DateField->text();
    e.reference = Reference->text();
    for (int r = 0; r < Entry->rowCount(); ++r)
        e.rows.append({Entry->cell(r, 0), Entry->cell(r, 1), Entry->cell(r, 2), Entry->cell(r, 3)});

    QPainter painter;
    if (!startPrinting(painter, printer, QStringLiteral("entry"))) return;
    entry::printEntry(printer, painter, e, origin.left, origin.top);
    painter.end();
}
