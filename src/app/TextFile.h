#pragma once

#include <QByteArray>
#include <QFile>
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

// A text file the user hands the program (an import), read a line at a time through one
// block of the file, so the memory it takes is a block and a line whatever the file's
// size. A file larger than the reader's limit is refused before any of it is read.
// Each line that is UTF-8 text is read as UTF-8 (the byte-order mark that may start the
// file is no part of it); a line that is not is read as Windows-1252, the form US banks'
// exports take, so no letter of it is lost. A line is judged alone: a file of UTF-8 with
// a stray byte, or one put together from two programs' exports, keeps every good line as
// written, where one form for the whole file would have turned all of its letters into
// others. Lines end at CR LF, LF or CR; a final line end makes no empty last line. A line
// holding a NUL byte ends the reading: the file is no text.
class TextFileReader {
  public:
    enum class LineEnd { None, Lf, CrLf, Cr };
    static constexpr qint64 DefaultBlock = 1 << 20;

    TextFileReader(const QString& path, qint64 sizeLimit, qint64 blockSize = DefaultBlock);

    // Opens the file. False when it cannot be read or is larger than the limit (error()
    // says).
    bool open();
    // The next line, without its line end, which `end` gets. False at the end of the
    // file, and when a read failed or the line holds a NUL byte (error() says).
    bool readLine(QString& line, LineEnd* end = nullptr);

    // The number, from 1, of the line readLine gave last (or refused).
    int lineNumber() const { return m_lineNumber; }
    qint64 size() const { return m_size; }
    // How much of the file the lines so far took up, in bytes.
    qint64 position() const { return m_blockStart + m_at; }
    // The lines so far read as Windows-1252, and the number of the first of them (0 while
    // none was).
    int windows1252Lines() const { return m_windows1252Lines; }
    int firstWindows1252Line() const { return m_firstWindows1252Line; }
    bool tooLarge() const { return m_tooLarge; }
    // The line that holds a NUL byte; 0 while none did.
    int nulLine() const { return m_nulLine; }
    QString error() const { return m_error; }
    // The largest piece read from the file at once: at most one block.
    qint64 largestRead() const { return m_largestRead; }

  private:
    bool readBlock();
    bool fail(const QString& why);

    QFile m_file;
    qint64 m_limit;
    qint64 m_blockSize;
    qint64 m_size = 0;
    QByteArray m_block;
    qint64 m_blockStart = 0; // where the block begins in the file
    qsizetype m_at = 0;      // the next unread byte of the block
    bool m_atEnd = false;    // the whole file is in blocks read
    QByteArray m_line;       // a line that runs over the end of a block, gathered
    int m_windows1252Lines = 0;
    int m_firstWindows1252Line = 0;
    bool m_tooLarge = false;
    bool m_failed = false;
    int m_lineNumber = 0;
    int m_nulLine = 0;
    qint64 m_largestRead = 0;
    QString m_error;
};

// Bytes of Windows-1252 text as text: Latin-1, but for the letters, quotes, dashes and
// signs the form puts at 0x80 to 0x9F (its five unused places keep the control
// characters Latin-1 has there).
QString fromWindows1252(QByteArrayView bytes);
// Why a line holding a NUL byte is refused.
QString nulByteReason();
// What the notice after an import says of the lines of a file read as Windows-1252: how
// many (`lines` of the file's `allLines`) and the first (`firstLine`); the file by its
// name alone, no folder.
QString windows1252Heading(const QString& fileName, int lines, int firstLine);
QString windows1252Explanation(int lines, int allLines);
// A short file the user hands the program (the tax tables) read whole through the
// reader above, its lines in `lines`.
struct ImportLines : TextFileRead {
    // The lines read as Windows-1252 and the first of them, as the reader gives them.
    int windows1252Lines = 0;
    int firstWindows1252Line = 0;
};
ImportLines readImportLines(const QString& path, qint64 sizeLimit);
// A file size as a notice gives it, exactly: "512 bytes", "1.5 KB", "64 MB", and a size
// that no such figure gives exactly in bytes ("67,108,865 bytes"), so a size just past a
// limit never reads as the limit itself.
QString fileSizeText(qint64 bytes);
