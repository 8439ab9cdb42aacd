#pragma once

#include <QString>
#include <QStringList>

// Text files the program reads or writes: UTF-8, read with any line end (CR LF, LF or
// CR), written with the platform's, through a temporary file renamed over the target
// so a failed write never leaves half a file.
struct TextFileRead {
    bool ok = false;
    QString error;
    QStringList lines;
};
TextFileRead readTextLines(const QString& path);
QString readTextAll(const QString& path, QString* error = nullptr);

// Returns an empty text on success, else what went wrong.
QString writeTextLines(const QString& path, const QStringList& lines);
QString writeTextAll(const QString& path, const QString& text);
// Any file the program writes for the user, its bytes read from `source` to its end:
// written whole into a temporary file beside the target, synced and its size checked,
// and only then given the target's name. The new file is the user's alone while it is
// written and takes the mode of the file it replaces (a new name the desktop's); a name
// that is another user's link in a folder others may write is refused
// (filesafety::linkRefusal). Returns an empty text on success, else the reason; the
// target is then as it was.
class QIODevice;
QString writeFileFrom(const QString& path, QIODevice& source);

// A name a file can take, for every name an export or a report proposes in its save
// dialog: path separators and the characters file systems refuse become "-", and leading
// dots go, so a report's title, a typed date ("Payroll-3/15/2024") or a journal code
// never points the dialog into another folder or hides the file.
QString fileSafeName(const QString& name);

// Splits text at CR LF, LF or CR; a final line end does not make an empty last line.
QStringList splitLines(const QString& text);
