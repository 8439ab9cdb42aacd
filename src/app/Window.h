#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>

// The text sizes of the lists, in points.
inline constexpr int SmallestListText = 9;
inline constexpr int LargestListText = 18;
inline constexpr int StandardListText = 12;

// The text size the user chose for the lists (the book's, the standard one without a
// choice): the message boxes and dialogs follow it where it is larger, so a question reads
// as large as the lists it is about.
void setChosenTextSize(int points);
int chosenTextSize();
// The chosen size over the standard one, at least 1: what a message's texts grow by.
double chosenTextFactor();

class MainMenuBar;
class QAbstractButton;
class QCloseEvent;

// What every window and dialog of the program shares: its menu handlers, the menu
// enabling step, its closing check, and whether it has been closed. A closed window
// no longer counts as open, even before Qt has deleted it.
class WindowBase {
  public:
    virtual ~WindowBase() = default;

    using MenuHandler = std::function<bool()>;
    // Item names compare without regard to letter case.
    void addMenuHandler(const QString& itemName, MenuHandler handler);
    bool hasMenuHandler(const QString& itemName) const;
    // Runs the handler; false when there is none or it leaves the command unhandled.
    bool handleMenu(const QString& itemName);

    // The menu enabling step of this window; it runs before a menu opens or a shortcut
    // fires while the window is in front. `bar` is the bar being shown (the window's
    // own, or the application's for windows without one).
    virtual void menuBarSelected(MainMenuBar& bar) { Q_UNUSED(bar); }

    // Asked before the window closes: true keeps it open.
    virtual bool cancelClosing(bool appQuitting) {
        Q_UNUSED(appQuitting);
        return false;
    }
    // After the window agreed to close.
    virtual void closing() {}

    bool isClosed() const { return m_closed; }
    virtual QWidget* widget() = 0;
    MainMenuBar* ownMenuBar() const { return m_menuBar; }

  protected:
    // Runs the closing check; returns whether the close goes on.
    bool closeCheck(QCloseEvent* event);
    void markClosed() { m_closed = true; }
    MainMenuBar* m_menuBar = nullptr;

  private:
    QHash<QString, MenuHandler> m_handlers;
    bool m_closed = false;
};

// A document or tool window.
class KWindow : public QMainWindow, public WindowBase {
    Q_OBJECT
  public:
    explicit KWindow(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    // Gives the window its own menu bar built from the one menu definition.
    void installMenuBar();
    // The window's content area, where forms place their controls.
    QWidget* content() const { return m_content; }

  protected:
    // Escape closes the window as its close box does, through its closing check, which asks
    // about unposted work first (the entry windows).
    void setEscapeCloses(bool on) { m_escapeCloses = on; }
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* m_content;
    bool m_shortcutsAttached = false;
    bool m_escapeCloses = false;
};

// A dialog of the program. Choice dialogs leave the word of the pressed button in
// ButtonPressed and hide; the caller reads it and closes the dialog.
class KDialog : public QDialog, public WindowBase {
    Q_OBJECT
  public:
    explicit KDialog(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }

    QString ButtonPressed;

    // Shows the dialog modally and returns when it is hidden or closed.
    void ShowModal();
    // Shows the dialog without waiting; it still blocks input to other windows.
    void Show();

  protected:
    // Asked before Escape or the close box lets the dialog's typed work go (a settings
    // dialog's changes, an entry not yet added): true keeps the dialog open. The dialog's own
    // buttons let the work go as they say, without asking.
    virtual bool keepsTypedWork() { return false; }
    // A button that stores its word and hides the dialog.
    void connectWord(QAbstractButton* button, const QString& word);
    // The word a close box or Escape leaves; empty closes the dialog instead of hiding it.
    void setCloseWord(const QString& word) { m_closeWord = word; }
    // Escape presses the dialog's cancel button when it has a visible one.
    void setCancelButton(QAbstractButton* button) { m_cancelButton = button; }

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    QString m_closeWord;
    QPointer<QAbstractButton> m_cancelButton;
};

// Shows a window and brings it in front of the program's other windows.
void showInFront(QWidget* window);

// Moves a window, frame and all, inside the available area of its screen (the part the
// desktop's panels leave), its top-left corner first where it is larger than that area;
// with `shrink`, a resizable window larger than the area is first made as small as the
// area, never below its minimum size. Every program window and dialog is fitted as it
// shows, so none opens with its title or its buttons off the screen.
void fitInsideScreen(QWidget* window, bool shrink = false);

// Closes a window that is being replaced (the main window for another book, the other
// windows before it), as close() does, but deletes it only once the program is back in
// its outermost event loop (App::disposeWindow). Qt posts the deletion of a
// delete-on-close window from inside its close event, and the next turn a long task
// gives the event loop (the opening's progress window, its yields) would then delete the
// window while its own menu or button, which started the task, is still handling its
// mouse release. True when the window closed.
bool closeForReplacement(QWidget* window);

// One instance per window class: instance() returns the open one (a hidden one counts)
// or builds a fresh one from the class's form.
template <class T> class SingleInstance {
  public:
    static T* instance() {
        if (!s_instance || s_instance->isClosed()) s_instance = new T();
        return s_instance.data();
    }
    // The open instance, or null; never creates one.
    static T* existing() { return s_instance && !s_instance->isClosed() ? s_instance.data() : nullptr; }
    static bool isOpen() { return existing() != nullptr; }

  private:
    static inline QPointer<T> s_instance;
};
