#pragma once

#include "app/Window.h"
#include "book/DateText.h"
#include "book/Journal.h"
#include "documents/DocumentControls.h"

#include <QDate>
#include <QSize>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <optional>

class JnlBox;
class MainMenuBar;
class QLabel;
class QProgressBar;
class QPlainTextEdit;
class QPushButton;
class QuestionDialog;

// What the windows that compose one posted document (invoice, purchase, cash receipts,
// folio) do alike: their openings and closing, their painted wells and the product
// statistics of a posting.
namespace documents {

// ------------------------------------------------------------------ the window
// Names the window, gives it its menu bar and its form (`buildForm`), then sizes and
// places it as placeWindow does.
void setUpWindow(KWindow* window, const QString& name, const QString& title,
                 const std::function<void()>& buildForm, QSize design, int minimumHeight);
// Sizes the window for a form of `design` size, at least `minimum` high, plus the
// height of its menu bar (none when the bar is the platform's own), and centres it
// over the front window.
void placeWindow(KWindow* window, QSize design, int minimumHeight);

// ------------------------------------------------------------------ unposted work
// (The menus, the question and the Replace buttons every entry window shares are in
// entry/EntryMenus.h.)
// Before the window of class W opens anew: an open one holding unposted work asks
// first. False when the user keeps it (it comes to the front); otherwise the open one
// is closed and a fresh one starts from the form, out of replace mode.
template <class W> bool letGoOfOpen() {
    W* open = W::existing();
    if (!open) return true;
    if (!open->mayDiscard()) {
        showInFront(open);
        return false;
    }
    open->Changed = false;
    open->close();
    return true;
}

// A blank window of class W dated `today`, in front with the reference to type; null
// when the user keeps the work of the open one.
template <class W> W* openBlank(const QDate& today) {
    if (!letGoOfOpen<W>()) return nullptr;
    W* w = W::instance();
    w->DateField->setText(shortDate(today));
    showInFront(w);
    w->Reference->setFocus();
    w->Changed = false;
    return w;
}

// ------------------------------------------------------------------ painting
// The form's backdrop on `content` with a light well behind the date, the customer
// (two points lower), the job, the discount fields, the tax button and the amount paid
// where they show, and behind the address field.
void paintWells(QWidget* content, const DocumentHeader& header, const TradeDocumentControls& form);

// ------------------------------------------------------------------ fields
// The Mail box of a form: checked, the address field opens on the last address posted
// for the form's customer in `journal` (empty when there is none); unchecked, the
// field empties and closes.
void mailBoxToggled(const TradeDocumentControls& form, const JnlBox* journal);
// The last street and city posted for `name` in `journal`, as two lines; empty when
// none was.
QString postedAddress(const JnlBox* journal, const QString& name);

// The Time Start / Time Stop button: started, the form shows when; stopped, the hours
// since the start. Nothing when the timer was started now.
std::optional<double> toggleTimer(double& startSeconds, QProgressBar* wheel, QLabel* timeField,
                                  QPushButton* button);

// ------------------------------------------------------------------ posting
// The product statistics follow the journals in memory: the lines an entry takes
// away are taken off, the lines it adds are counted. The company file is written only by
// the save.
void countProducts(const JournalLines& added, const JournalLines& removed);

} // namespace documents
