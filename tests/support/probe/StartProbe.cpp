// A start as the program's own: work begun aside before the application object exists
// makes a QObject (as the opening's first look at a book opens its file) and is still
// running when the application is made. Ends with 0 when the application was made in
// Qt's main thread, 1 when the toolkit said it was not.

#include "book/ThreadAside.h"

#include <QApplication>
#include <QFile>
#include <QString>
#include <cstdio>
#include <future>

namespace {
bool notMain = false;

void heard(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QLatin1String("main() thread"))) notMain = true;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}
} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(heard);
    std::promise<void> fileMade, applicationMade;
    std::shared_future<void> madeApplication = applicationMade.get_future().share();
    ThreadAside aside;
    aside.begin([&fileMade, madeApplication] {
        QFile file(QStringLiteral("/"));
        file.exists();
        fileMade.set_value();
        madeApplication.wait();
    });
    fileMade.get_future().wait();
    int code = 0;
    {
        QApplication app(argc, argv);
        code = notMain ? 1 : 0;
        applicationMade.set_value();
        aside.join();
    }
    return code;
}
