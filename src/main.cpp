#include "app/App.h"

int main(int argc, char** argv) {
    App app(argc, argv);
    QStringList documents = app.arguments();
    documents.removeFirst();
    app.start(documents);
    return app.exec();
}
