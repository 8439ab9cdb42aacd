#include "app/TextFile.h"
#include "book/Money.h"

#include "book/Text.h"
#include "storage/FileSafety.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <array>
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

// ------------------------------------------------------------------ reading an import

namespace {
// Checks UTF-8 as it comes, a piece at a time: well-formed sequences only (no overlong
// forms, no surrogates, nothing past U+10FFFF); a sequence may run over into the next
// piece.
class Utf8Check {
  public:
    bool take(QByteArrayView bytes) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        const qsizetype n = bytes.size();
        qsizetype i = 0;
        while (i < n) {
            if (m_need == 0) {
                // Plain ASCII, eight bytes at a time.
                while (i + 8 <= n) {
                    quint64 word;
                    std::memcpy(&word, p + i, 8);
                    if (word & 0x8080808080808080ULL) break;
                    i += 8;
                }
                if (i >= n) break;
            }
            const unsigned char c = p[i++];
            if (m_need > 0) {
                if (c < m_low || c > m_high) return false;
                --m_need;
                m_low = 0x80;
                m_high = 0xBF;
                continue;
            }
            if (c < 0x80) continue;
            if (c >= 0xC2 && c <= 0xDF)
                start(1, 0x80, 0xBF);
            else if (c == 0xE0)
                start(2, 0xA0, 0xBF);
            else if (c == 0xED)
                start(2, 0x80, 0x9F); // not a surrogate
            else if (c >= 0xE1 && c <= 0xEF)
                start(2, 0x80, 0xBF);
            else if (c == 0xF0)
                start(3, 0x90, 0xBF);
            else if (c >= 0xF1 && c <= 0xF3)
                start(3, 0x80, 0xBF);
            else if (c == 0xF4)
                start(3, 0x80, 0x8F); // up to U+10FFFF
            else
                return false;
        }
        return true;
    }
    // Whether the text ended between sequences.
    bool ended() const { return m_need == 0; }

  private:
    void start(int need, unsigned char low, unsigned char high) {
        m_need = need;
        m_low = low;
        m_high = high;
    }
    int m_need = 0;
    unsigned char m_low = 0x80;
    unsigned char m_high = 0xBF;
};

constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF", 3);
} // namespace

QString fromWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        *out++ = c >= 0x80 && c < 0xA0 ? Windows1252High[c - 0x80] : char16_t(c);
    }
    return text;
}

QString nulByteReason() {
    return QStringLiteral("it holds a NUL byte, which a text file does not hold");
}

QString windows1252Heading(const QString& fileName, int lines, int firstLine) {
    if (lines == 1)
        return QStringLiteral("Line %1 of the file \"%2\" was read as Windows-1252 text.")
            .arg(firstLine)
            .arg(fileName);
    return QStringLiteral(
               "%1 lines of the file \"%2\" were read as Windows-1252 text, the first of them line %3.")
        .arg(countFigure(lines), fileName, QString::number(firstLine));
}

QString windows1252Explanation(int lines, int allLines) {
    QString text = lines == 1
                       ? QStringLiteral("It is not UTF-8 text, so its accented letters, curly quotes and "
                                        "dashes were read in the Windows-1252 form that US banks' "
                                        "exports use.")
                       : QStringLiteral("They are not UTF-8 text, so their accented letters, curly quotes "
                                        "and dashes were read in the Windows-1252 form that US banks' "
                                        "exports use.");
    if (lines < allLines)
        text += QStringLiteral(" The file's other lines are UTF-8 text and were read as such.");
    return text;
}

QString fileSizeText(qint64 bytes) {
    // A figure of KB or MB with at most one decimal, where it is the size exactly.
    for (const auto& [unit, name] : {std::pair{qint64(1) << 20, "MB"}, std::pair{qint64(1) << 10, "KB"}}) {
        if (bytes < unit || bytes * 10 % unit != 0) continue;
        const qint64 tenths = bytes * 10 / unit;
        QString figure = countFigure(tenths / 10);
        if (tenths % 10 != 0) figure += u'.' + QString::number(tenths % 10);
        return figure + u' ' + QLatin1StringView(name);
    }
    // Else the bytes, grouped as every count.
    return countFigure(bytes) + QStringLiteral(" bytes");
}

namespace {
QString tooLargeText(qint64 size, qint64 limit) {
    return QStringLiteral("It holds %1, more than the %2 an import may read.")
        .arg(fileSizeText(size), fileSizeText(limit));
}
} // namespace

TextFileReader::TextFileReader(const QString& path, qint64 sizeLimit, qint64 blockSize)
    : m_file(path), m_limit(sizeLimit), m_blockSize(std::max<qint64>(1, blockSize)) {}

bool TextFileReader::fail(const QString& why) {
    m_failed = true;
    m_error = why;
    return false;
}

bool TextFileReader::open() {
    // A device or a pipe could run on for ever; only a file of the disk is read.
    const QFileInfo info(m_file.fileName());
    if (info.exists() && !info.isFile()) return fail(QStringLiteral("It is not a file."));
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return fail(m_file.errorString());
    m_size = m_file.size();
    if (m_size > m_limit) {
        m_tooLarge = true;
        return fail(tooLargeText(m_size, m_limit));
    }
    return true;
}

bool TextFileReader::readBlock() {
    m_blockStart += m_block.size();
    m_block.resize(qsizetype(m_blockSize));
    const qint64 got = m_file.read(m_block.data(), m_blockSize);
    if (got < 0) {
        m_block.resize(0);
        return fail(m_file.errorString());
    }
    m_block.resize(qsizetype(got));
    m_at = 0;
    m_largestRead = std::max(m_largestRead, got);
    if (got == 0) m_atEnd = true;
    // The file may have grown since its size was taken.
    if (m_blockStart + got > m_limit) {
        m_tooLarge = true;
        return fail(tooLargeText(m_blockStart + got, m_limit));
    }
    return true;
}

bool TextFileReader::readLine(QString& line, LineEnd* end) {
    if (m_failed) return false;
    m_line.resize(0);
    bool started = false; // some of the line, or its end, was read
    LineEnd found = LineEnd::None;
    // The line's bytes: a view of the block when it lies whole in it, else gathered.
    QByteArrayView bytes;
    for (;;) {
        if (m_at >= m_block.size()) {
            if (m_atEnd) break;
            if (!readBlock()) return false;
            continue;
        }
        started = true;
        const char* from = m_block.constData() + m_at;
        const char* blockEnd = m_block.constData() + m_block.size();
        const char* stop = std::find_if(from, blockEnd, [](char c) { return c == '\n' || c == '\r'; });
        const bool ends = stop != blockEnd;
        if (m_line.isEmpty() && ends) {
            bytes = QByteArrayView(from, stop - from);
        } else {
            m_line.append(from, stop - from);
            bytes = m_line;
        }
        m_at = stop - m_block.constData();
        if (!ends) continue;
        ++m_at;
        found = LineEnd::Lf;
        if (*stop == '\r') {
            found = LineEnd::Cr;
            // A CR at the end of a block may be the first half of CR LF: the next block
            // says. The line gathered so far is kept across it.
            if (m_at >= m_block.size() && !m_atEnd) {
                if (m_line.isEmpty()) {
                    m_line.append(bytes.data(), bytes.size());
                    bytes = m_line;
                }
                if (!readBlock()) return false;
            }
            if (m_at < m_block.size() && m_block.at(m_at) == '\n') {
                found = LineEnd::CrLf;
                ++m_at;
            }
        }
        break;
    }
    if (!started) return false;
    ++m_lineNumber;
    if (m_lineNumber == 1 && bytes.startsWith(ByteOrderMark)) bytes = bytes.sliced(ByteOrderMark.size());
    if (bytes.contains('\0')) {
        m_nulLine = m_lineNumber;
        return fail(QStringLiteral("Line %1: %2.").arg(m_lineNumber).arg(nulByteReason()));
    }
    if (Utf8Check utf8; utf8.take(bytes) && utf8.ended()) {
        line = utf8Text(bytes);
    } else {
        line = fromWindows1252(bytes);
        if (m_windows1252Lines++ == 0) m_firstWindows1252Line = m_lineNumber;
    }
    if (end) *end = found;
    return true;
}

ImportLines readImportLines(const QString& path, qint64 sizeLimit) {
    ImportLines r;
    TextFileReader file(path, sizeLimit);
    if (!file.open()) {
        r.error = file.error();
        return r;
    }
    QString line;
    while (file.readLine(line))
        r.lines.append(line);
    r.error = file.error();
    r.ok = r.error.isEmpty();
    if (!r.ok) r.lines.clear();
    r.windows1252Lines = file.windows1252Lines();
    r.firstWindows1252Line = file.firstWindows1252Line();
    return r;
}
