#include "reports/QueryDialog.h"

QueryDialog::QueryDialog() {
    setObjectName(QStringLiteral("QueryDialog"));
}
