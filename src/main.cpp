#include "app/App.h"
#include "app/Pictures.h"
#include "app/Platform.h"
#include "openers/AppCommands.h"
#include "storage/JournalReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>

namespace {
// The book the start opens when one is named: the last file named, as the start takes it.
QString namedBook(int argc, char** argv) {
    for (int i = argc - 1; i > 0; --i)
        if (argv[i][0] != '-' && QFileInfo(QFile::decodeName(argv[i])).isFile())
            return QFile::decodeName(argv[i]);
    return {};
}
} // namespace

int main(int argc, char** argv) {
    // The fonts' configuration and the journals of the book named are read while the
    // application and its windows are made. The toolkit's libraries are loaded before
    // this, about a hundredth of a second of the start, and the reading does not begin
    // before them: readers begun first, with the windows' libraries loaded beside them,
    // made the start slower (the loader's mapping of the libraries slows every thread of
    // the process more than the head start gains).
    Platform::loadFontsAside();
    if (const QString book = namedBook(argc, argv); !book.isEmpty()) storage::beginReadingJournalsEarly(book);
    App app(argc, argv);
    installAppWindows();
    registerPictures();
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/kestol.png")));
    QStringList documents = app.arguments();
    documents.removeFirst();
    app.start(documents);
    const int code = app.exec();
    // Readers of a start book that was never opened (the program quit under its splash)
    // end before the program's statics do.
    storage::dropEarlyJournals();
    return code;
}
