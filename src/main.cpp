#include "app/App.h"
#include "app/Pictures.h"
#include "openers/AppCommands.h"

#include <QIcon>

int main(int argc, char** argv) {
    App app(argc, argv);
    installAppWindows();
    registerPictures();
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/kestol.png")));
    QStringList documents = app.arguments();
    documents.removeFirst();
    app.start(documents);
    return app.exec();
}
