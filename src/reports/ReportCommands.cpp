#include "reports/ReportCommands.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "app/Window.h"
#include "ui/Form.h"

#include <QPainter>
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
    window->addMenuHandler(QStringLiteral("EditCopy"), std::move(copy));
    return buttons;
}

void paintReportBackdrop(QWidget* content) {
    QPainter p(content);
    const bool dark = darkAppearance();
    const int w = content->width();
    const int h = content->height();
    p.fillRect(0, h - 25, w, 25, dark ? QColor(95, 103, 103) : QColor(178, 196, 194));
    p.fillRect(0, 0, w, 70, dark ? QColor(70, 83, 113) : QColor(214, 221, 229));
}
