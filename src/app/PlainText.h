#pragma once

#include <QMessageBox>
#include <QString>

class QShowEvent;

// What a book holds, what the user types and the names of files are shown as written. Qt
// takes any text that looks like markup for rich text in a label, a message box or a
// tooltip, so a stored "<h1>" would draw a heading, "<img>" read a picture from a local
// file and "<a>" offer a link that starts the browser; the help pages are the program's only
// rich text.

// A message box whose texts show as written; none of its labels opens a link.
class PlainMessageBox : public QMessageBox {
  public:
    PlainMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons = NoButton,
                    QWidget* parent = nullptr);

  protected:
    // The informative text gets its label only once it is set: every label is made plain
    // as the box shows.
    void showEvent(QShowEvent* event) override;
};

// A text for a tooltip that shows as written: a text Qt would take for markup comes back as
// rich text that shows it escaped, its spaces and line breaks kept; any other text comes
// back as it is.
QString plainTip(const QString& text);

// A menu item's caption that shows `text` as written: an "&" there marks the item's key, so
// each one is doubled.
QString plainCaption(QString text);
