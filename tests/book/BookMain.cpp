// The main of the book's tests: a core application only, so nothing here can need a
// display or a widget.

#include "support/SaveCheck.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    savecheck::install();
    return runRegisteredTests(app.arguments());
}
