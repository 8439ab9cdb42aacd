#pragma once

#include "app/Window.h"

#include <QUrl>

class QLabel;
class QTextBrowser;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// "Kestol Help": the help topics on the left (each expands into its subtopics, inserted
// as rows under it) and the page of the selected row on the right, fetched from the
// help location (an https folder, a setting). The page area shows the fetched page as
// plain rich text, without scripts; links within the help folder open here, others in
// the user's browser.
class HelpWindow : public KWindow, public SingleInstance<HelpWindow> {
    Q_OBJECT
  public:
    HelpWindow();
    using SingleInstance<HelpWindow>::instance;

    QLabel* Canvas1 = nullptr;
    QTextEdit* EditField1 = nullptr;
    QTextBrowser* HTMLViewer1 = nullptr;
    QLabel* Label1 = nullptr;
    QTreeWidget* ListBox1 = nullptr;
    QLabel* StaticText1 = nullptr;

    // The address of the page shown or being loaded; empty before the first.
    QUrl pageAddress() const { return m_page; }
    // Shows the page of a subtopic, its topic expanded, as a click on its row does.
    void showSubtopic(const QString& topic, const QString& subtopic);

    void ListBox1_RowExpanded(QTreeWidgetItem* item);
    void ListBox1_RowCollapsed(QTreeWidgetItem* item);
    void ListBox1_SelectionChanged();
    void HTMLViewer1_DocumentBegin();
    void HTMLViewer1_DocumentComplete();

    void menuBarSelected(MainMenuBar& bar) override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void buildForm();
    void Event_Opening();
    void showInstructions();
    // Loads a page of the help folder into the page area.
    void loadPage(const QUrl& address);
    void pageArrived(int request, const QByteArray& page, const QString& error);
    void linkClicked(const QUrl& link);
    // The list shows the row of the page a link led to: the row already in the list, else
    // the first topic's that has it, expanded; no row where the page has none.
    void selectRowOf(const QUrl& page);
    bool m_followingLink = false;
    QUrl m_page;
    int m_request = 0;
};

// The row of the help topic list whose text is `text`; null when there is none.
QTreeWidgetItem* helpRow(QTreeWidget* list, const QString& text);
