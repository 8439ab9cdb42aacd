// A second copy of the program on one book, in a process of its own, for the tests of
// two copies on one file (SharedFileTest):
//
//   copy_helper <book> [<application-data folder>]
//
// It opens the book as File > Open does and prints "open" (or "read-only" when another
// copy had it), then takes one command a line from its input: "save <text>" adds a bank
// row described by <text>, saves in place and prints "saved" or "not saved: <message>";
// "saveas <file>" saves it as <file> through File > Save As, with the same answers;
// "protect <password>" encrypts the file with <password> (removes the password when
// empty) and prints "protected" or "not protected: <why>";
// "told" prints what the opening told the user ("nothing" when it told nothing);
// "scratch <target>" writes a scratch file of the book beside <target> as a save written
// whole does, and leaves it there, printing "made <its path>"; "quit" ends it.

#include "app/App.h"
#include "app/Platform.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "openers/AppCommands.h"
#include "storage/Database.h"
#include "storage/ScratchFiles.h"
#include "support/BookBuilder.h"
#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {
void say(const QString& line) {
    std::fputs((line + u'\n').toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir xdg;
    qputenv("XDG_DATA_HOME", xdg.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8());
    App app(argc, argv);
    setUpTestApp(app, xdg.path());
    // A question nobody answers ends the run rather than hang the test.
    ::alarm(60);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: copy_helper <book> [<application-data folder>]\n");
        return 2;
    }
    if (args.size() > 2) Platform::setAppDataRoot(args.at(2));
    // A question at the opening (the book in use elsewhere) is answered read-only; what the
    // user is told there is kept for "told".
    QStringList told;
    const auto atOpening = [&told](QWidget* d) {
        if (d->findChild<QWidget*>(QStringLiteral("ReadOnlyButton"))) {
            click(d, QStringLiteral("ReadOnlyButton"));
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(d)) told << box->text();
        d->close();
    };
    whenModal(atOpening);
    whenModal(atOpening);
    LedgerWindow* w = openBookFile(QDir(args.at(1)).absolutePath());
    clearModalActions();
    say(w->Document.isEmpty() ? QStringLiteral("not open")
        : w->readOnlyBook()   ? QStringLiteral("read-only")
                              : QStringLiteral("open"));
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString command = QString::fromStdString(line);
        if (command == u"quit") break;
        if (command == u"told") {
            say(told.isEmpty() ? QStringLiteral("nothing") : told.join(u' ').simplified());
            continue;
        }
        if (command.startsWith(u"scratch ")) {
            // The book's file under the scratch file's name, with the program's mark in it
            // as a save written whole leaves it.
            const QString scratch = bookfile::scratchPathBeside(command.mid(8));
            Database db;
            if (!QFile::copy(w->Document, scratch) || !db.open(scratch) || !bookfile::markScratch(db, scratch)) {
                say(QStringLiteral("not made"));
                continue;
            }
            say(QStringLiteral("made ") + scratch);
            continue;
        }
        // A step that may tell the user something: the first message it shows.
        const auto saying = [](const std::function<void()>& step) {
            QString message;
            whenModal([&message](QWidget* d) {
                if (auto* box = qobject_cast<QMessageBox*>(d)) message = box->text();
                d->close();
            });
            step();
            clearModalActions();
            return message.simplified();
        };
        if (command.startsWith(u"save ")) {
            w->Cash->addRow({"4/1/2024", command.mid(5), "2001", "6100", "5.00", "", "Bank"});
            w->setChanged();
            const QString message = saying([w] { w->SaveFile(w->windowTitle(), false); });
            say(w->Changed ? QStringLiteral("not saved: ") + message : QStringLiteral("saved"));
            continue;
        }
        if (command.startsWith(u"saveas ")) {
            const QString target = command.mid(7);
            FileChooserStub chooser;
            chooser.queue(target);
            const QString message = saying([w] { w->SaveFile(w->windowTitle(), true); });
            say(!w->Changed && w->Document == target ? QStringLiteral("saved")
                                                     : QStringLiteral("not saved: ") + message);
            continue;
        }
        if (command.startsWith(u"protect ")) {
            w->password = command.mid(8);
            QString error;
            const bool done = w->setSecurity(w->Document, &error);
            say(done ? QStringLiteral("protected") : QStringLiteral("not protected: ") + error.simplified());
        }
    }
    w->book().setChanged(false);
    return 0;
}
