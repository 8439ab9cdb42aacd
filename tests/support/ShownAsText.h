#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

// The markup a hostile book writes into every text it holds: a heading, a picture read from
// a local file, a link that would start the browser, bold, an entity, and a comment that
// would hide whatever the program says after it.
QString hostileMarkup();

// The labels (a message box's texts among them) and tooltips of `window` that show markup
// as markup, each as "window / control: text": a visible label Qt draws as rich text (its
// format is not plain while its text looks like markup), a tooltip whose rich text draws a
// tag (a heading, a picture, a link, bold) in place of showing it, a menu item whose "&"
// from the book would mark its key. The tooltip of every visible control and of every
// visible cell of the window's lists is brought up and looked at. Empty when every text
// shows as written.
QStringList markupShown(QWidget* window);
// The same for every visible window and dialog of the program.
QStringList markupShownAnywhere();

// While it lives, every modal dialog that comes up is looked at (by `look`: markupShown
// unless told) and then answered, from its own loop: by the answer given for its name, once, else (and when
// the answer leaves it up) with its close box. What the dialogs showed wrong (as markup) gathers in `found`,
// their names in `seen`.
class ModalLook {
  public:
    explicit ModalLook(std::function<QStringList(QWidget*)> look = markupShown);
    // `answer` acts on the next dialog named `name` (it may fill fields, press a button or
    // bring up a dialog of its own).
    void answer(const QString& name, std::function<void(QWidget*)> act) { m_answers.insert(name, act); }
    QStringList found;
    QStringList seen;

  private:
    std::function<QStringList(QWidget*)> m_look;
    QTimer m_timer;
    QPointer<QWidget> m_queued; // the dialog whose answer waits for the loop
    // The dialogs whose answers are running, innermost last: an answer may bring up a
    // dialog of its own, and the dialog it answers stays its own until it returns.
    QList<QPointer<QWidget>> m_answering;
    QHash<QString, std::function<void(QWidget*)>> m_answers;
};
