#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "support/Harness.h"

// The table of every entry window × what the user did (typed into a field and stayed in it,
// typed and left it, nothing) × the way the work would be lost (Escape, the close box,
// Ctrl+Q, File > New, File > Open, File > Revert) × the answer to the question (Return,
// Escape): typed work is asked about, both answers keep it, the window and the text it
// holds; untouched windows go without a word. Each class takes a few of the windows, so each
// stays well within the test library's time limit under the sanitizers too.
class ClosingTable : public QObject {
    Q_OBJECT
  public:
    explicit ClosingTable(QStringList kinds) : m_kinds(std::move(kinds)) {}

  private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void typedWorkIsKept_data();
    void typedWorkIsKept();

  private:
    QStringList m_kinds;
    std::unique_ptr<TempAppData> m_data;
    QString m_file;
};

// The same for the modal dialogs that keep settings or a list of the book (the Sales Tax
// Rates window, the accounts and preferences dialogs): typed into and left by Escape or the
// close box. Their question is "Save changes ... before closing?" (the tax rates': "Do you
// wish to discard this entry?"); Return there saves, as the dialog's OK does, and Escape
// keeps the dialog open with what was typed.
class DialogClosingTable : public QObject {
    Q_OBJECT
  public:
    explicit DialogClosingTable(QStringList kinds) : m_kinds(std::move(kinds)) {}

  private Q_SLOTS:
    void init();
    void cleanup();
    void typedWorkIsKept_data();
    void typedWorkIsKept();

  private:
    QStringList m_kinds;
};

// Every entry window's question about discarding its work, in one wording: a new entry's
// and a re-opened entry's lines, under the same OK and Cancel, whichever window asks.
class DiscardWordingTable : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init();
    void cleanup();
    void oneWording_data();
    void oneWording();
};
