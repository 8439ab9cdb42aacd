#include "book/PaycheckPrint.h"

#include "book/PayrollPrintouts.h"
#include "book/PrintedPage.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
QStringList textLines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

enum class Rule { FromLeft, ToRight, Column };

Rule ruleOf(PaycheckLayout::Label label) {
    if (label == PaycheckLayout::EmpSSN) return Rule::ToRight;
    return paycheckColumnLines(label) > 0 ? Rule::Column : Rule::FromLeft;
}

// A text a stub label draws: where it starts and its baseline.
struct Placed {
    double x, y, width;
};

// The baselines of a label's lines, from its top down, each step to the whole part of
// y + h.
QList<double> baselines(double top, qsizetype count, double h) {
    QList<double> ys;
    double y = top;
    for (qsizetype k = 0; k < count; ++k) {
        if (k > 0) y = std::trunc(y + h);
        ys.append(y);
    }
    return ys;
}

// A label's lines as they are drawn: a column has its fixed number of lines (a short
// text leaves the rest empty, a longer one is cut, so the rows face their captions).
QStringList drawnLines(const PaycheckPrintLabel& l, Rule rule, int count) {
    if (rule == Rule::ToRight) return {l.text};
    QStringList lines = textLines(l.text);
    if (rule == Rule::Column) {
        lines = lines.mid(0, count);
        while (lines.size() < count)
            lines.append(QString());
    }
    return lines;
}

// Where each text of a right-aligned label stands; empty lines take no room.
QList<Placed> placeRight(const PrintedPage& page, const PageFrame& frame, const PaycheckPrintLabel& l,
                         const QStringList& lines, double h) {
    const double right = l.left + l.width + frame.pageLeft;
    const QList<double> ys = baselines(l.top + frame.pageTop, lines.size(), h);
    QList<Placed> placed;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const double w = page.width(lines.at(k));
        if (w > 0) placed.append({right - w, ys.at(k), w});
    }
    return placed;
}

// The room a text starting at (x, y) has before the first text to its right on its line.
double roomBefore(const QList<Placed>& others, double x, double y, double h) {
    constexpr double Gap = 4;
    double room = std::numeric_limits<double>::max();
    for (const Placed& o : others)
        // Lines of the same row share their baseline; the rows above and below stand a
        // line step away, which may be a little less than h.
        if (std::abs(o.y - y) < h / 2 && o.x >= x) room = std::min(room, o.x - Gap - x);
    return room;
}

void drawStub(PrintedPage& page, const PageFrame& frame, const PaycheckPrintLabel* labels, double h) {
    using L = PaycheckLayout;
    // The right-aligned texts are placed first: a caption drawn from its left edge (an
    // account title among the deductions, say) keeps clear of the amounts beside it.
    QList<Placed> rightTexts;
    for (int i = 0; i < L::StubLabelCount; ++i) {
        const auto label = L::Label(i);
        const Rule rule = ruleOf(label);
        if (rule != Rule::FromLeft)
            rightTexts += placeRight(page, frame, labels[i],
                                     drawnLines(labels[i], rule, paycheckColumnLines(label)), h);
    }
    for (int i = 0; i < L::StubLabelCount; ++i) {
        const auto label = L::Label(i);
        const PaycheckPrintLabel& l = labels[i];
        const Rule rule = ruleOf(label);
        const QStringList lines = drawnLines(l, rule, paycheckColumnLines(label));
        const QList<double> ys = baselines(l.top + frame.pageTop, lines.size(), h);
        if (rule == Rule::FromLeft) {
            const double x = l.left + frame.pageLeft;
            for (qsizetype k = 0; k < lines.size(); ++k)
                if (!lines.at(k).isEmpty())
                    page.fit(x, ys.at(k), lines.at(k), roomBefore(rightTexts, x, ys.at(k), h));
            continue;
        }
        const double right = l.left + l.width + frame.pageLeft;
        for (qsizetype k = 0; k < lines.size(); ++k)
            if (!lines.at(k).isEmpty()) page.text(right - page.width(lines.at(k)), ys.at(k), lines.at(k));
    }
}
// Stands in for a page to learn how far a stub's texts reach, drawing nothing.
class ReachPage : public PrintedPage {
  public:
    explicit ReachPage(const PrintedPage& page) : m_page(page) {}
    double least = std::numeric_limits<double>::max();
    double most = std::numeric_limits<double>::lowest();
    bool empty() const { return least > most; }

    double width(const QString& t) const override { return m_page.width(t); }
    QString fitted(const QString& t, double room) const override { return m_page.fitted(t, room); }
    void text(double x, double, const QString& t) override { reach(x, width(t)); }
    void squeezedText(double x, double, const QString& t, double stretch) override {
        reach(x, width(t) * stretch);
    }
    void line(double, double, double, double) override {}
    void newPage() override {}
    void zoom(double, double, double) override {}

  private:
    void reach(double x, double w) {
        if (w <= 0) return;
        least = std::min(least, x);
        most = std::max(most, x + w);
    }
    const PrintedPage& m_page;
};

// A stub as the template places it, kept PaperEdgeRoom inside the paper's side edges:
// moved sideways when it fits, drawn a little smaller about its top when it is wider.
void drawStubInside(PrintedPage& page, const PageFrame& frame, const PaycheckPrintLabel* labels, double h) {
    ReachPage reach(page);
    drawStub(reach, frame, labels, h);
    if (frame.paperWidth <= 0 || reach.empty()) {
        drawStub(page, frame, labels, h);
        return;
    }
    const double from = frame.pageLeft + PaperEdgeRoom;
    const double to = frame.pageLeft + frame.paperWidth - PaperEdgeRoom;
    const double span = reach.most - reach.least;
    if (span <= to - from) {
        PageFrame moved = frame;
        moved.pageLeft += std::max(0.0, from - reach.least) - std::max(0.0, reach.most - to);
        drawStub(page, moved, labels, h);
        return;
    }
    // About the x that keeps the stub's left edge at `from` while its width shrinks to
    // the room; the stub's top stays where the template has it.
    const double factor = (to - from) / span;
    double top = std::numeric_limits<double>::max();
    for (int i = 0; i < PaycheckLayout::StubLabelCount; ++i)
        top = std::min(top, double(labels[i].top) + frame.pageTop);
    page.zoom(factor, (from - reach.least * factor) / (1 - factor), top);
    drawStub(page, frame, labels, h);
    page.zoom(1, 0, 0);
}
} // namespace

int paycheckColumnLines(PaycheckLayout::Label label) {
    switch (label) {
    case PaycheckLayout::Dates:
        return 2;
    case PaycheckLayout::Hrs:
    case PaycheckLayout::Rates:
        return 4;
    case PaycheckLayout::CurrentE:
    case PaycheckLayout::YTDE:
        return 10;
    case PaycheckLayout::CurrentD:
    case PaycheckLayout::YTDD:
        return 6;
    case PaycheckLayout::CurrentNet:
    case PaycheckLayout::YTDNet:
        return 5;
    default:
        return 0;
    }
}

void drawPaycheck(PrintedPage& page, const PageFrame& frame, const PaycheckSheet& sheet,
                  const PrintFaceSize& useSize) {
    double h = useSize(sheet.checkFaceSize);
    for (const PaycheckPrintLabel& l : sheet.checkFace) {
        const QStringList lines = textLines(l.text);
        const QList<double> ys = baselines(l.top + frame.pageTop, lines.size(), h);
        for (qsizetype k = 0; k < lines.size(); ++k)
            if (!lines.at(k).isEmpty()) page.text(l.left + frame.pageLeft, ys.at(k), lines.at(k));
    }
    h = useSize(sheet.stubSize);
    drawStubInside(page, frame, sheet.stubs.data(), h);
    drawStubInside(page, frame, sheet.stubs.data() + PaycheckLayout::StubLabelCount, h);
}
