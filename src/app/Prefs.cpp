// The preferences file: "Preferences.txt" in the "Kestol" folder of the user's
// application-data folder, five lines rewritten whole whenever a preference changes.

#include "app/App.h"
#include "app/Platform.h"
#include "app/TextFile.h"
#include "book/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

QString App::prefsFolder() {
    return Platform::appDataRoot() + QStringLiteral("/Kestol");
}

QString App::prefsFile() {
    return prefsFolder() + QStringLiteral("/Preferences.txt");
}

QString App::lastBookFile() {
    return prefsFolder() + QStringLiteral("/Last Book.txt");
}

QString App::rememberLastBook(const QString& path) {
    if (path.isEmpty()) return QString();
    Platform::rememberFolder(path);
    QDir().mkpath(prefsFolder());
    return writeTextLines(lastBookFile(), {QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())});
}

QString App::startInLastBookFolder() {
    if (!QFileInfo::exists(lastBookFile())) return QString();
    const TextFileRead file = readTextLines(lastBookFile());
    if (!file.ok) return file.error;
    const QString book = QDir::fromNativeSeparators(file.lines.value(0).trimmed());
    // A folder that is gone leaves the dialogs their usual start.
    if (!book.isEmpty() && QFileInfo(QFileInfo(book).absolutePath()).isDir()) Platform::rememberFolder(book);
    return QString();
}

void App::PgSetup() {
    QPrinter printer;
    preparePrinter(printer);
    if (Platform::pageSetupDialog(printer)) PageSetup = pageSetupText(printer);
    writePrefs();
}
