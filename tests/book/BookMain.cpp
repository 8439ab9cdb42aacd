// The main of the book's tests: a core application only, so nothing here can need a
// display or a widget.

#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QTest>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QString only;
    if (const qsizetype i = args.indexOf(QStringLiteral("-only")); i >= 0 && i + 1 < args.size()) {
        only = args.at(i + 1);
        args.remove(i, 2);
    }
    int failures = 0;
    for (auto& [name, factory] : testRegistry()) {
        if (!only.isEmpty() && only != QLatin1String(name)) continue;
        QObject* test = factory();
        failures += QTest::qExec(test, args);
        delete test;
    }
    return failures == 0 ? 0 : 1;
}
