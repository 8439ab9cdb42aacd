#pragma once

#include "app/Window.h"

#include <QDate>

class QLabel;
class QPushButton;
class QTableWidget;
class UpDownArrows;

// The month grid from which a date button picks a date; reached only through
// App::showCalendar, which hands the date over in App::DateClicked.
class Calendar : public KDialog, public SingleInstance<Calendar> {
    Q_OBJECT
  public:
    Calendar();
    using SingleInstance<Calendar>::instance;

    UpDownArrows* UpDownArrows1 = nullptr;
    QLabel* TheMonth = nullptr;
    QLabel* TheYear = nullptr;
    QTableWidget* CalendarBox = nullptr;
    QPushButton* BevelButton1 = nullptr;

    void loadCalendar(const QDate& date);
    static QString getMonth(int month);
    static int monthNumber(const QString& name);

    void CalendarBox_Opening();
    bool CalendarBox_CellPressed(int row, int column);
    void UpDownArrows1_UpPressed();
    void UpDownArrows1_DownPressed();
    void BevelButton1_Pressed();
    void Event_Opening();
    void Event_Closing();

    // The cell text at (row, column).
    QString cellText(int row, int column) const;

  protected:
    void closing() override { Event_Closing(); }

  private:
    void clearGrid();
    void step(int months);
};
