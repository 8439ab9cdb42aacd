#include "book/PaycheckPrint.h"

#include "book/PayrollPrintouts.h"
#include "book/PrintedPage.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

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

// Draws `lines` from the label's top down, each step to the whole part of y + h; an
// empty line draws nothing but keeps its place.
void drawLines(PrintedPage& page, const QStringList& lines, double h, double y,
               const std::function<double(const QString&)>& xOf) {
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (k > 0) y = std::trunc(y + h);
        const QString& line = lines.at(k);
        if (!line.isEmpty()) page.text(xOf(line), y, line);
    }
}

void drawLabel(PrintedPage& page, const PageFrame& frame, const PaycheckPrintLabel& l, Rule rule, int count,
               double h) {
    const double y = l.top + frame.pageTop;
    QStringList lines = textLines(l.text);
    if (rule == Rule::FromLeft) {
        const double x = l.left + frame.pageLeft;
        drawLines(page, lines, h, y, [x](const QString&) { return x; });
        return;
    }
    const double right = l.left + l.width + frame.pageLeft;
    if (rule == Rule::Column) {
        // A column has its fixed number of lines: a short text leaves the rest empty, a
        // longer one is cut, so the rows face their captions.
        lines = lines.mid(0, count);
        while (lines.size() < count)
            lines.append(QString());
    }
    drawLines(page, lines, h, y, [&page, right](const QString& line) { return right - page.width(line); });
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
    for (const PaycheckPrintLabel& l : sheet.checkFace)
        drawLabel(page, frame, l, Rule::FromLeft, 0, h);
    h = useSize(sheet.stubSize);
    for (int i = 0; i < PaycheckLayout::LabelCount; ++i) {
        const auto label = PaycheckLayout::Label(i % PaycheckLayout::StubLabelCount);
        drawLabel(page, frame, sheet.stubs[size_t(i)], ruleOf(label), paycheckColumnLines(label), h);
    }
}
