#include "payroll/PayEntry.h"

void PayEntry::recallPaycheck(const QString&) {}
