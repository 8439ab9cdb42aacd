#pragma once

#include <QString>
#include <QStringList>

class CheckDrawer;
class KWindow;
class LedgerWindow;

// A clean book for the check printing tests: empty journals and queues, no layout, the
// main window's count and dot in place; the drawer hosted by a window of its own.
namespace checktest {

LedgerWindow* freshBook();
void addBankRow(const QString& date, const QString& payee, const QString& ref, const QString& checks,
                const QString& deposits = {}, const QString& street = {}, const QString& city = {});
// A payroll row: date, employee, ref, gross, net, regular hours and regular pay.
void addPaycheck(const QString& date, const QString& employee, const QString& ref, const QString& gross,
                 const QString& net, const QString& hours, const QString& regular);
// Shows the payroll journal (or the bank journal) on the main window.
void showPayroll(bool on);
// A window holding a drawer, filled.
CheckDrawer* openDrawer();
void closeAll();

} // namespace checktest
