#pragma once

#include "book/PrintQueue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class ListBox;
class QLabel;
class QMimeData;
class QPushButton;
class QWidget;

// The drawer of checks (or paychecks) waiting to be printed, along the right edge of the
// bills window: a heading, the list PrintBin and the Template, Remove and Print
// buttons. The drawer is a view of one of the book's print queues (LedgerWindow::
// checkList or paycheckList), chosen when it is filled; every change of that queue shows
// at once, and each button acts on the queued item the selected row shows, found by its
// content.
class CheckDrawer : public QObject {
    Q_OBJECT
  public:
    // Serves drawer controls that a window built. The window either calls the handlers
    // below from its own events or has them called through connectControls().
    CheckDrawer(QWidget* window, QLabel* heading, ListBox* printBin, QPushButton* templateButton,
                QPushButton* removeButton, QPushButton* printButton);
    // The buttons' presses and the list's drops run the handlers below.
    void connectControls();
    // Builds the drawer's panel (Canvas2) and controls in `content`, at their places on
    // a 691 by 442 window, connected.
    static CheckDrawer* build(QWidget* content);

    // The drawers open now (one per bills window).
    static QList<CheckDrawer*> openDrawers();

    QWidget* window() const { return m_window; }
    // The drawer's panel when build() made it.
    QWidget* Canvas2 = nullptr;
    QLabel* StaticText11 = nullptr;
    ListBox* PrintBin = nullptr;
    QPushButton* BevelButton4 = nullptr; // Template
    QPushButton* BevelButton5 = nullptr; // Remove
    QPushButton* Print = nullptr;

    // Paychecks while the main window showed the payroll journal when the drawer was
    // filled, checks otherwise.
    bool paychecks() const { return m_paychecks; }

    // Fills the drawer from the queue of the journal shown now.
    void drawCheckDrawer();
    // Shows its queue again, keeping the selected item selected when it is still queued.
    void refresh();
    // The queued item the selected row shows; none without a selection.
    std::optional<PrintQueueItem> selectedItem() const;

    void PrintBin_DropObject(const QMimeData* item);
    // Remove: the selected item leaves its queue.
    void BevelButton5_Pressed();
    // Template: the check or paycheck template, for editing.
    void BevelButton4_Pressed();
    // Print: the selected check through the check template, or the selected paycheck.
    void Print_Pressed();
    void printCheck();
    void printPayCheck();

    // Moves the drawer's left edge `pixels` to the left: its panel and list widen, the
    // heading and buttons keep to their middle.
    void growLeft(int pixels);
    // Moves the left edge back to the right by up to `pixels`, no further than where the
    // form put it; returns how far it moved.
    int giveBack(int pixels);

  Q_SIGNALS:
    // The list needs `pixels` more width to show its rows whole.
    void needsRoom(int pixels);

  private:
    QStringList& queue() const;
    int m_grown = 0; // how far the left edge stands left of the form's
    // Takes the printed or removed item out of the queue; false when it was no longer
    // queued.
    bool dequeue(const PrintQueueItem& item);
    void afterQueueChange();
    void fitColumns();

    QPointer<QWidget> m_window;
    bool m_paychecks = false;
};
