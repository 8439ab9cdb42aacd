#include "reports/QueryDialog.h"

#include "ledger/PendingWindows.h"

QueryDialog::QueryDialog() {
    setObjectName(QStringLiteral("QueryDialog"));
}

void installQueryDialog() {
    pendingWindows().queryDialog = [] { QueryDialog::instance()->ShowModal(); };
}
