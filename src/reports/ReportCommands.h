#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class KWindow;
class QLabel;
class QPushButton;
class QWidget;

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

// The backdrop of a report window's content, painted under its controls: a band 70
// points high across the top behind the titles and the logo, one 25 points high along
// the bottom behind the buttons, in the colours of the light or dark appearance.
void paintReportBackdrop(QWidget* content);

// A report's export: `lines` written as a text file the user chooses, proposing `name`
// made file-safe (a name chosen without ".txt" gets it);
// a ledger query dialog left open is closed. A failed write is said and leaves no file.
// Returns the file written; empty when the user cancelled or the write failed.
QString exportReportLines(QWidget* window, const QString& name, const QStringList& lines);

// Places a report window's controls in its content: the title lines at their form's
// places, each at least its form's width and as large as its text, the second under
// the first; the buttons at the bottom right, as large as their captions; the list
// between, to all four edges.
struct ReportTitleLine {
    QLabel* label;
    int formWidth;
};
void layoutReportWindow(QWidget* content, ReportTitleLine first, ReportTitleLine second,
                        const ReportButtons& buttons, QWidget* list);
