#pragma once

#include "app/Window.h"
#include "ui/ListBox.h"

class QLabel;
class QPushButton;

// The job list: its rows can be dragged out, and moved within the list.
class JobListBox : public ListBox {
    Q_OBJECT
  public:
    explicit JobListBox(QWidget* parent = nullptr);

  Q_SIGNALS:
    // A row was moved to another place by dragging.
    void reordered();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// "Job List": the book's jobs (number and name), then one row per posted folio (folio
// number and customer, tagged "aFolio" in the hidden third cell). Jobs are added through
// the job entry dialog, deleted and reordered here; a job dragged onto an entry window
// fills that window's job field. Every change of the jobs is in the book at once.
class JobWindow : public KWindow, public SingleInstance<JobWindow> {
    Q_OBJECT
  public:
    JobWindow();
    using SingleInstance<JobWindow>::instance;

    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;
    JobListBox* JobList = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* DetailButton = nullptr;
    QPushButton* AddButton = nullptr;

    // The jobs were changed (added, deleted or moved) while the window was open.
    bool joblistChanged = false;

    // Whether a row is a posted folio rather than a job.
    bool isFolioRow(int row) const;
    // A job row added at the end of the list, and so to the book.
    void appendJob(const QString& number, const QString& name);
    // Whether a job number is in the list already (letter case ignored).
    bool hasJob(const QString& number) const;
    // The number "New..." proposes: one above the largest number in the list.
    QString proposedNumber() const;

    // The drag hand-over of a row: "fromJobList", its number and its name, which the
    // drop target reads from App::aDropItem.
    QString JobList_DragRow(int row);

    void Event_Opening();
    void AddButton_Pressed();
    void DeleteBtn_Pressed();
    void DetailButton_Pressed();
    void JobList_SelectionChanged(int row);
    void JobList_DragReorderRows();

    void menuBarSelected(MainMenuBar& bar) override;

  private:
    void addMenuHandlers();
    void markBookChanged();
};
