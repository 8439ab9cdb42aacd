#pragma once

#include <QString>
#include <QStringList>

// A report numbers its pages at their foot: "Page:  2" ending at the report's right
// edge. Its rows end PageNumberRoom above the foot of the page's frame, and the number's
// baseline stands PageNumberRise above that foot.
inline constexpr double PageNumberRoom = 18;
inline constexpr double PageNumberRise = 4;
inline QString pageNumberText(int page) {
    return QStringLiteral("Page:  ") + QString::number(page);
}

// The text broken into lines no wider than `room` as `width` measures them, at blanks
// where it can; a word wider than that is broken where it reaches the edge.
template <class Width> QStringList wrapToWidth(const QString& text, double room, Width width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ')) {
        const QString tried = line.isEmpty() ? word : line + u' ' + word;
        if (width(tried) <= room || line.isEmpty()) {
            line = tried;
        } else {
            lines.append(line);
            line = word;
        }
        while (width(line) > room && line.size() > 1) {
            int fits = int(line.size()) - 1;
            while (fits > 1 && width(line.left(fits)) > room)
                --fits;
            lines.append(line.left(fits));
            line = line.mid(fits);
        }
    }
    lines.append(line);
    return lines;
}

// A page a printout draws on, in points (1/72 inch) from the corner of the printable
// area, in the one face and size the printout set on it; every y is a text baseline.
// The printer's page implements it for printing, a recording page for the tests, so a
// printout's layout is worked out without a printer.
class PrintedPage {
  public:
    virtual ~PrintedPage() = default;
    // The width of the text in the page's face.
    virtual double width(const QString& text) const = 0;
    // The text cut with an ellipsis to fit `room` points; unchanged when it fits.
    virtual QString fitted(const QString& text, double room) const = 0;
    virtual void text(double x, double y, const QString& text) = 0;
    // The text drawn narrower: its width times `stretch` (below 1).
    virtual void squeezedText(double x, double y, const QString& text, double stretch) = 0;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void newPage() = 0;
    // What is drawn from now on, on this page and the next, is drawn `factor` times its
    // size about the point (x, y), which stays where it is: a report wider than its page
    // is drawn smaller, its texts whole. 1 draws at the page's own size.
    virtual void zoom(double factor, double x, double y) = 0;

    // The least room between two columns' texts: two blanks of the page's face, so columns
    // never read as one text.
    double columnGap() const { return width(QStringLiteral("  ")); }
    // The text ending at `right`.
    void rightText(double right, double y, const QString& t) { text(right - width(t), y, t); }
    // The page's number under rows that end at `rowsEnd`, ending at `right`.
    void pageNumber(double right, double rowsEnd, int page) {
        rightText(right, rowsEnd + PageNumberRoom - PageNumberRise, pageNumberText(page));
    }

    // The narrowest a text is squeezed to keep within its room.
    static constexpr double LeastStretch = 0.75;
    // A text cut to fewer characters than this says too little: it is squeezed whole.
    static constexpr int FewestKept = 8;
    // The text kept within `room` points, so it never runs into what follows it: a text
    // a little too wide is drawn narrower, a much longer one narrower and cut short; a
    // short caption in a tight place is drawn as narrow as the room asks.
    // The text broken into lines no wider than `room` (wrapToWidth).
    QStringList wrapped(const QString& t, double room) const {
        return wrapToWidth(t, room, [this](const QString& s) { return width(s); });
    }
    // The lines a user's text takes in `room` as fitLines draws it.
    int linesFor(const QString& t, double room) const {
        return width(t) * LeastStretch <= room ? 1 : int(wrapped(t, room).size());
    }
    // A user's text kept within `room` points and never cut short: drawn narrower when a
    // little too wide, else going on over further lines `h` apart. Returns its lines.
    int fitLines(double x, double y, const QString& t, double room, double h) {
        if (width(t) * LeastStretch <= room) {
            fit(x, y, t, room);
            return 1;
        }
        const QStringList lines = wrapped(t, room);
        for (qsizetype i = 0; i < lines.size(); ++i)
            fit(x, y + double(i) * h, lines.at(i), room);
        return int(lines.size());
    }
    void fit(double x, double y, const QString& t, double room) {
        const double w = width(t);
        if (w <= room) {
            text(x, y, t);
        } else if (w * LeastStretch <= room) {
            squeezedText(x, y, t, room / w);
        } else if (const QString cut = fitted(t, room / LeastStretch); cut.size() >= FewestKept) {
            squeezedText(x, y, cut, LeastStretch);
        } else if (room > 0) {
            squeezedText(x, y, t, room / w);
        }
    }
};
