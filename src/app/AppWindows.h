#pragma once

#include <QString>
#include <functional>
#include <utility>

class QWidget;

// What the application object's commands and start-up need of the windows above app/:
// the main window and its book, the chart, the about, help and preferences windows and
// the notices. The top folder (openers) fills these slots once as the program starts
// (installAppWindows), so app/ includes none of those windows. An empty slot does
// nothing (and answers no window, no account).
struct AppWindows {
    // ---- the main window and its book

    // The open main window; null when there is none.
    std::function<QWidget*()> mainWindow;
    // The main window made (when there is none) and hidden, as the start-up makes it.
    std::function<void()> hiddenMainWindow;
    // The about window shown as the start-up splash, which opens the start-up book.
    std::function<void()> showSplash;
    // Another book replaces the open one (File > Open with the chosen file's native
    // path, a document handed over by the shell) or the new empty book does (File >
    // New); run from the outermost event loop.
    std::function<void(const QString& nativePath)> openBook;
    std::function<void(const QString& nativePath)> openDocument;
    std::function<void()> newBook;

    // ---- the chart

    // The chart window hidden when it is open.
    std::function<void()> hideChart;
    // Whether the chart holds the account (its number, letter case ignored).
    std::function<bool(const QString& account)> chartHas;

    // ---- windows and dialogs of the Help menu and the shared services

    // Help > About: the about box, modally.
    std::function<void()> aboutBox;
    // Help > Kestol Help: the help window in front.
    std::function<void()> helpWindow;
    // Help > Account Chart Builder...: the new-company builder.
    std::function<void()> chartBuilder;
    // Help > Settings...: the preferences window.
    std::function<void()> preferences;
    // The calendar, modally, from the date in App::DateClicked.
    std::function<void()> calendar;

    // ---- notices

    // A notice of one or two lines, modally.
    std::function<void(const QString& line1, const QString& line2)> notice;
    // A notice whose second line is an address to copy, modally.
    std::function<void(const QString& line1, const QString& address)> addressNotice;
    // That a company file cannot be opened, the path as the user knows it.
    std::function<void(const QString& shownPath)> cannotBeOpened;
};

AppWindows& appWindows();

// Runs a slot of appWindows() when it is filled.
template <class Slot, class... Args> void runSlot(const Slot& slot, Args&&... args) {
    if (slot) slot(std::forward<Args>(args)...);
}
