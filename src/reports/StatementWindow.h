#pragma once

#include "app/Window.h"

#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class StatementList;

// What the financial statements and the dynamic budget windows have alike: the company
// logo, the company line, the report line over the statement, the Export... and Print...
// buttons at the bottom right, and the file of the last export. Each window places its
// controls in its own order and shows its own report in them.
class StatementWindow : public KWindow {
    Q_OBJECT
  public:
    QWidget* Canvas1 = nullptr;
    QLabel* EntityField = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QLabel* ReportName = nullptr;
    StatementList* Statement = nullptr;

    // The file the list was last exported to; empty until the first export.
    QString Document;

    // File > Close, Page Setup... and Print..., and Edit > Copy where the window copies.
    void menuBarSelected(MainMenuBar& bar) override;
    void closing() override;

  protected:
    // Named `name` and titled `title`, with its menu bar, 720 by 400 points (at least 600
    // by 360) and the logo at the top left; the content's events come to eventFilter.
    StatementWindow(const QString& name, const QString& title);

    // The Export... and Print... buttons and their menu commands; without `copy` the
    // window has no Edit > Copy.
    void addButtons(const std::function<void()>& exportReport, const std::function<void()>& printReport,
                    const std::function<bool()>& copy);
    // The buttons at the bottom right, as wide and tall as their captions need at the
    // screen's text size.
    void placeButtons();
    // The controls placed for the window's size.
    virtual void layoutControls() = 0;

    void resizeEvent(QResizeEvent* event) override;

  private:
    bool m_copies = false;
};
