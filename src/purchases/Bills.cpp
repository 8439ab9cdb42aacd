#include "purchases/Bills.h"

void billPaid(const QString& bill) {
    Q_UNUSED(bill);
}
