// The calendar, asked from any date field.

#include "app/App.h"
#include "app/AppWindows.h"

QString App::showCalendar(const QString& dateText) {
    DateClicked = dateText;
    runSlot(appWindows().calendar);
    return DateClicked;
}
