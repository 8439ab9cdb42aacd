#include "app/TextFile.h"

#include "storage/FileSafety.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

QString fileSafeName(const QString& name) {
    static const QRegularExpression refused(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    QString safe = QString(name).replace(refused, QStringLiteral("-")).trimmed();
    while (safe.startsWith(u'.'))
        safe.remove(0, 1);
    return safe;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

QString readTextAll(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return QString();
    }
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return QString();
    }
    if (error) error->clear();
    return QString::fromUtf8(data);
}

TextFileRead readTextLines(const QString& path) {
    TextFileRead r;
    const QString text = readTextAll(path, &r.error);
    if (!r.error.isEmpty()) return r;
    r.ok = true;
    r.lines = splitLines(text);
    return r;
}

QString writeTextAll(const QString& path, const QString& text) {
    QByteArray data = text.toUtf8();
    QBuffer source(&data);
    source.open(QIODevice::ReadOnly);
    return writeFileFrom(path, source);
}

QString writeFileFrom(const QString& path, QIODevice& source) {
    // The save file writes through a link, into the file it leads to.
    if (const QString why = filesafety::linkRefusal(path); !why.isEmpty()) return why;
    // Unbuffered: each write reaches the file at once and reports its own failure. A
    // buffered write of a few kilobytes "succeeds" into memory and a full disk is then
    // seen by nobody, the commit included.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return f.errorString();
    auto fail = [&f](const QString& why) {
        f.cancelWriting();
        return why;
    };
    // The reason the system gave, not the device's "Unknown error".
    auto reason = [&f](int error) {
        return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : f.errorString();
    };
    // The save file gives its new file the old one's mode as it opens it; it is the user's
    // alone while it is written instead, and takes that mode as it takes the name.
    const int fd = f.handle();
    if (fd < 0) return fail(QStringLiteral("The file could not be opened."));
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) return fail(reason(errno));
    constexpr qint64 Chunk = 1 << 20;
    QByteArray chunk(Chunk, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = source.read(chunk.data(), Chunk);
        if (got < 0) return fail(source.errorString());
        if (got == 0) break;
        qint64 done = 0;
        while (done < got) {
            errno = 0;
            const qint64 n = f.write(chunk.constData() + done, got - done);
            if (n <= 0) return fail(reason(errno ? errno : EIO));
            done += n;
        }
        total += got;
    }
    // On the disk, and as long as what was written, before it takes the name of the old
    // file.
    if (::fsync(fd) != 0) return fail(reason(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || qint64(st.st_size) != total) return fail(reason(errno ? errno : EIO));
    if (QString why; !filesafety::giveModeOf(fd, path, &why)) return fail(why);
    if (!f.commit()) return f.errorString();
    return QString();
}

QString writeTextLines(const QString& path, const QStringList& lines) {
#ifdef Q_OS_WIN
    const QString eol = QStringLiteral("\r\n");
#else
    const QString eol = QStringLiteral("\n");
#endif
    QString text;
    for (const QString& l : lines)
        text += l + eol;
    return writeTextAll(path, text);
}
