#pragma once

#include <QRect>
#include <functional>

class KWindow;
class QPushButton;

struct ReportButtons {
    QPushButton* exportButton;
    QPushButton* printButton;
};

// What a report window answers alike: its Export... and Print... buttons (made here, in
// the small system font, at these places of its content), and the menu commands
// File > Export..., Page Setup..., Print..., Close and Edit > Copy (without `copy`, the
// window has no copy of its own) while it is in front. Each command counts as handled.
ReportButtons addReportCommands(KWindow* window, QRect exportPlace, QRect printPlace,
                                std::function<void()> exportReport, std::function<void()> printReport,
                                std::function<bool()> copy);
