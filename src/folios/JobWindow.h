#pragma once

#include "app/Window.h"

class ListBox;

// "Job List": the book's jobs (number and name). A job dragged from it onto an entry
// window fills that window's job field.
class JobWindow : public KWindow, public SingleInstance<JobWindow> {
    Q_OBJECT
  public:
    JobWindow();
    using SingleInstance<JobWindow>::instance;

    ListBox* JobList = nullptr;

    // The drag hand-over of a job row: "fromJobList", its number and its name, which
    // the drop target reads from App::aDropItem.
    QString JobList_DragRow(int row);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void loadJobs();
};
