#include "reports/ReportCommands.h"

#include "app/App.h"
#include "app/Window.h"
#include "ui/Form.h"

#include <QPushButton>

ReportButtons addReportCommands(KWindow* window, QRect exportPlace, QRect printPlace,
                                std::function<void()> exportReport, std::function<void()> printReport,
                                std::function<bool()> copy) {
    const ReportButtons buttons{
        form::bevel(window->content(), "ExportButton", exportPlace, QStringLiteral("Export...")),
        form::bevel(window->content(), "PrintButton", printPlace, QStringLiteral("Print..."))};
    for (QPushButton* b : {buttons.exportButton, buttons.printButton}) {
        QFont f = b->font();
        f.setPointSizeF(f.pointSizeF() * 0.85);
        b->setFont(f);
    }
    QObject::connect(buttons.exportButton, &QPushButton::clicked, window, exportReport);
    QObject::connect(buttons.printButton, &QPushButton::clicked, window, printReport);
    window->addMenuHandler(QStringLiteral("FilePrint"), [printReport] {
        printReport();
        return true;
    });
    window->addMenuHandler(QStringLiteral("FilePageSetup"), [] {
        App::instance()->PgSetup();
        return true;
    });
    window->addMenuHandler(QStringLiteral("FileExport"), [exportReport] {
        exportReport();
        return true;
    });
    window->addMenuHandler(QStringLiteral("FileClose"), [window] {
        window->close();
        return true;
    });
    if (copy) window->addMenuHandler(QStringLiteral("EditCopy"), std::move(copy));
    return buttons;
}
