#pragma once

#include "app/Window.h"

#include <QString>

class LedgerWindow;

// What the check template (CheckTemplate) and the paycheck template (PayCheck) share:
// one printed page, 612 by 792 points, over the picture of the check stock the book
// names; File > Close (and Escape), Page Setup... and Print... while in front, Print printing the page
// through the window; and, when the window closes, only a place the user changed kept
// with the book.
class CheckPageWindow : public KWindow {
    Q_OBJECT
  public:
    static constexpr int PageWidth = 612;
    static constexpr int PageHeight = 792;

    // The picture behind the check face as the book names it; empty for none.
    const QString& graphicpath() const { return m_graphicpath; }
    // Prints the page from the labels as they stand. False when the user cancelled the
    // printer dialog or nothing could be printed.
    virtual bool printCheck() = 0;

    void menuBarSelected(MainMenuBar& bar) override;

  protected:
    // The window titled `title`, without a maximize button, its menu bar installed and
    // its commands answered.
    explicit CheckPageWindow(const QString& title);
    // The book marked changed by the window's closing, and Save offered.
    static void keepInBook(LedgerWindow& main);

    QString m_graphicpath;
};
