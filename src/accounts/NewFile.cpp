#include "accounts/NewFile.h"

NewFile::NewFile() {
    setObjectName(QStringLiteral("NewFile"));
    setWindowTitle(QStringLiteral("Account Chart Builder"));
    resize(560, 420);
}
