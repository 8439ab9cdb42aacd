// The preferences file: "Preferences.txt" in the "Kestol" folder of the user's
// application-data folder, five lines rewritten whole whenever a preference changes.

#include "app/App.h"
#include "app/Platform.h"
#include "app/TextFile.h"
#include "book/Text.h"

#include <QDir>
#include <QPrinter>

QString App::prefsFolder() {
    return Platform::appDataRoot() + QStringLiteral("/Kestol");
}

QString App::prefsFile() {
    return prefsFolder() + QStringLiteral("/Preferences.txt");
}

void App::PgSetup() {
    QPrinter printer;
    preparePrinter(printer);
    if (Platform::pageSetupDialog(printer)) PageSetup = pageSetupText(printer);
    writePrefs();
}
