#pragma once

#include <QRect>
#include <functional>

class KWindow;
class QPushButton;
class QWidget;

struct ReportButtons {
    QPushButton* exportButton;
    QPushButton* printButton;
};

// What a report window answers alike: its Export... and Print... buttons (made here, in
// the small system font, at these places of its content), and the menu commands
// File > Export..., Page Setup..., Print..., Close and Edit > Copy while it is in front.
// Each command counts as handled.
ReportButtons addReportCommands(KWindow* window, QRect exportPlace, QRect printPlace,
                                std::function<void()> exportReport, std::function<void()> printReport,
                                std::function<bool()> copy);

// The backdrop of a report window's content, painted under its controls: a band 70
// points high across the top behind the titles and the logo, one 25 points high along
// the bottom behind the buttons, in the colours of the light or dark appearance.
void paintReportBackdrop(QWidget* content);
