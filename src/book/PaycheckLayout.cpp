#include "book/PaycheckLayout.h"

#include "book/CheckLayout.h"

#include <QStringList>

namespace {
using L = PaycheckLayout;

// The upper stub's header row on the form.
constexpr int StubTop = 280;

// Each stub label's left on the form and its row's distance below the stub's header row
// (header 0, employee 36, detail 57, net 149).
struct StubPlace {
    int left;
    int rowOffset;
};
constexpr StubPlace StubPlaces[L::StubLabelCount] = {
    {20, 0},   {411, 0},  {20, 36},  {411, 36}, {20, 57},   {75, 57},   {145, 57},  {190, 57},
    {260, 57}, {360, 57}, {446, 57}, {521, 57}, {360, 149}, {446, 149}, {521, 149},
};
} // namespace

QPoint PaycheckLayout::designPosition(int index) {
    const bool lower = index >= StubLabelCount;
    const StubPlace& p = StubPlaces[lower ? index - StubLabelCount : index];
    return QPoint(p.left, StubTop + p.rowOffset + (lower ? LowerStubDrop : 0));
}

PaycheckLayout PaycheckLayout::design() {
    PaycheckLayout layout;
    for (int i = 0; i < LabelCount; ++i) {
        layout.places[size_t(i)] = designPosition(i);
        layout.locs[size_t(i)] = positionText(designPosition(i));
    }
    return layout;
}

PaycheckLayout PaycheckLayout::open(const QString& record) {
    if (record.isEmpty()) return design();
    const QStringList fields = record.split(u';');
    PaycheckLayout layout;
    for (int i = 0; i < LabelCount; ++i) {
        QString& loc = layout.locs[size_t(i)];
        if (i < fields.size()) {
            loc = fields.at(i);
        } else if (i >= StubLabelCount) {
            // A short record would leave the missing labels over the check at the page's
            // corner: the lower stub follows its twin, as the form has it.
            loc = positionText(readPosition(layout.locs[size_t(i - StubLabelCount)]) +
                               QPoint(0, LowerStubDrop));
        } else {
            loc = positionText(designPosition(i));
        }
        layout.places[size_t(i)] = readPosition(loc);
        if (i == index(YTDNet, false)) layout.placeNetRow(false);
    }
    layout.placeNetRow(true);
    return layout;
}

// Records of an earlier layout put the net-pay captions left of the deductions column:
// the row is shown and printed under that column, a little higher, while the record
// keeps what it holds.
void PaycheckLayout::placeNetRow(bool lower) {
    if (places[size_t(index(NetPay, lower))].x() >= 360) return;
    for (Label label : {NetPay, CurrentNet, YTDNet}) {
        QPoint& p = places[size_t(index(label, lower))];
        p = QPoint(StubPlaces[label].left, p.y() - 9);
    }
}

QString PaycheckLayout::record() const {
    QStringList fields;
    for (const QString& loc : locs)
        fields.append(loc);
    return fields.join(u';');
}

void PaycheckLayout::moveStub(bool lower, int top) {
    for (int label = 0; label < StubLabelCount; ++label) {
        const size_t i = size_t(index(Label(label), lower));
        places[i].setY(top + StubPlaces[label].rowOffset);
        locs[i] = positionText(places[i]);
    }
}

void PaycheckLayout::moveAdvice(int top) {
    moveStub(false, top);
}

void PaycheckLayout::moveAdvice1(int top) {
    moveStub(true, top);
}

QString paycheckCheckRecord(const QString& stored, const QString& picture,
                            const std::array<QString, 4>& checkFaceLocs) {
    CheckLayout layout = CheckLayout::parse(stored);
    layout.picture = picture;
    for (size_t i = 0; i < checkFaceLocs.size(); ++i)
        layout.positions[i] = checkFaceLocs[i];
    return layout.build();
}
