// Draws the program's own pictures into resources/: each picture at normal scale
// (name.png) and, drawn again at twice the pixels rather than enlarged, at double
// scale (name@2x.png), plus the application icon. Run it after changing a drawing
// and commit the files it writes.
//
//   make_pictures [resources-folder] [contact-sheet.png]
//
// The optional contact sheet shows every picture on a light and a dark backdrop,
// with the normal-scale file also enlarged, to check the drawings by eye.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <functional>
#include <vector>

#ifndef KESTOL_RESOURCES_DIR
// Used when no folder is given on the command line. As a relative path it depends on the working
// directory; a build may define another, which must be a string literal because main wraps it in
// QStringLiteral.
#define KESTOL_RESOURCES_DIR "resources"
#endif

namespace {

using Drawing = std::function<void(QPainter&)>;

// Fixed font families keep the output the same from one machine to the next.
QFont boldFont(const QString& family, qreal pixelSize) {
    // Sizes are in picture units, so a 15 comes out 15 pixels high at normal scale and 30 at
    // double, whatever the screen resolution. Without hinting the letters keep the same shape at
    // both scales. If the family is not installed, Qt substitutes another and the picture changes.
    QFont f(family);
    f.setPixelSize(qRound(pixelSize));
    f.setBold(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Drawings are written in normal-scale coordinates and never see the scale. A 46 by 46 picture at
// scale 2 becomes a 92 by 92 image, and a line at y 16.5 is drawn at 33 with full detail.
QImage render(QSize size, int scale, const Drawing& draw) {
    QImage img(size * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this the background would be random
    // instead of transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    draw(p);
    return img;
}

// The pressed look of a toolbar icon: the same drawing, darker, its outline kept.
Drawing dimmed(Drawing draw) {
    return [draw](QPainter& p) {
        draw(p);
        // SourceAtop paints where the drawing already has colour and keeps its alpha, so the
        // background stays transparent. Black at 90 of 255 leaves about 65 percent of each
        // channel: 200 becomes about 129.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        // Far larger than the pictures and clipped to them. It starts at the painter's origin, so
        // a wrapped drawing has to undo its own translate and rotate first.
        p.fillRect(QRectF(0, 0, 1000, 1000), QColor(0, 0, 0, 90));
    };
}

// Top and bottom are picture coordinates, not relative to the shape being filled. Beyond them the
// end colours simply continue.
QLinearGradient vertical(qreal top, qreal bottom, QColor from, QColor to) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

// The width is in picture units and doubles at double scale. A 1 wide line at y 17.5 fills the
// pixel row from 17 to 18 exactly, while one at y 15 spreads over two rows at half strength; hence
// the many coordinates ending in .5.
QPen pen(QColor c, qreal width = 1.0) {
    QPen p(c, width);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// A green ledger book with a gold coin leaning on it.
void drawKestol(QPainter& p) {
    // Page edges showing past the cover.
    p.setPen(pen(QColor(150, 140, 115)));
    p.setBrush(QColor(250, 246, 232));
    // The same size as the cover but 4 further right and 3 lower, so a strip of pages still shows
    // at the right and bottom after the cover is painted over it.
    p.drawRoundedRect(QRectF(13.5, 9.5, 36, 48), 2.5, 2.5);
    p.setPen(pen(QColor(205, 195, 170), 0.8));
    p.drawLine(QPointF(47.5, 12), QPointF(47.5, 55.5));
    p.drawLine(QPointF(16, 55.5), QPointF(47.5, 55.5));

    // Cover and spine.
    p.setPen(pen(QColor(14, 60, 40)));
    p.setBrush(vertical(6, 54, QColor(40, 125, 85), QColor(22, 84, 57)));
    p.drawRoundedRect(QRectF(9.5, 6.5, 36, 48), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 62, 41, 200));
    // Starts at 10 and ends at 54, just inside the cover's outline, which runs from 9 to 10 on the
    // left and from 54 to 55 at the bottom.
    p.drawRoundedRect(QRectF(10, 7, 7, 47), 2.5, 2.5);
    p.setPen(pen(QColor(220, 180, 80, 200), 1.0));
    p.drawLine(QPointF(17.5, 7.5), QPointF(17.5, 53.5));

    // Title label with ruled lines.
    p.setPen(pen(QColor(150, 120, 60)));
    p.setBrush(QColor(248, 240, 212));
    p.drawRect(QRectF(22.5, 13.5, 17, 11));
    p.setPen(pen(QColor(150, 130, 90), 1.0));
    p.drawLine(QPointF(25, 17.5), QPointF(37, 17.5));
    p.drawLine(QPointF(25, 20.5), QPointF(34, 20.5));

    // Coin.
    const QPointF c(45, 45);
    // The bright point lies up and left of the coin's centre, at (41, 40). The far rim is about 21
    // away from it, past the radius of 18, and so gets the plain darker gold.
    QRadialGradient gold(c + QPointF(-4, -5), 18);
    gold.setColorAt(0, QColor(255, 232, 140));
    gold.setColorAt(1, QColor(205, 150, 35));
    p.setPen(pen(QColor(140, 95, 15), 1.5));
    p.setBrush(gold);
    p.drawEllipse(c, 14.5, 14.5);
    p.setPen(pen(QColor(165, 115, 25, 190), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 11, 11);
    p.setFont(boldFont(QStringLiteral("DejaVu Serif"), 15));
    p.setPen(QColor(135, 90, 12));
    p.drawText(QRectF(c.x() - 10, c.y() - 10, 20, 20), Qt::AlignCenter, QStringLiteral("K"));
}

// A note pad with ledger ruling: blue lines, a red margin and green money columns.
void drawLedgerPad(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    // A shadow, painted before the sheet. With its outline the sheet ends at 39 and 43, so 2
    // pixels of shadow show at the right and 1 below.
    p.drawRoundedRect(QRectF(9, 8, 32, 36), 1.5, 1.5);
    p.setPen(pen(QColor(145, 145, 135)));
    p.setBrush(QColor(254, 253, 246));
    p.drawRect(QRectF(7.5, 6.5, 31, 36));

    p.setPen(pen(QColor(130, 170, 215), 1.0));
    // Gives rules at 16.5, 20.5 and so on to 40.5; the next, 44.5, would fall below the sheet.
    for (qreal y = 16.5; y < 42; y += 4)
        p.drawLine(QPointF(8, y), QPointF(38, y));
    // The columns and the margin follow the blue rules so that they run unbroken across them.
    p.setPen(pen(QColor(120, 175, 130), 1.0));
    p.drawLine(QPointF(28.5, 12.5), QPointF(28.5, 42));
    p.drawLine(QPointF(33.5, 12.5), QPointF(33.5, 42));
    p.setPen(pen(QColor(225, 95, 90), 1.0));
    p.drawLine(QPointF(13.5, 12.5), QPointF(13.5, 42));

    // A few entries pencilled in.
    p.setPen(pen(QColor(80, 80, 90), 1.0));
    // Entries sit 1.5 above their rule, as 15 is to 16.5. On whole coordinates they come out
    // softer than the ruling at normal scale.
    p.drawLine(QPointF(15.5, 15), QPointF(25, 15));
    p.drawLine(QPointF(15.5, 19), QPointF(22, 19));
    p.drawLine(QPointF(15.5, 23), QPointF(24, 23));
    p.drawLine(QPointF(30, 15), QPointF(32, 15));
    p.drawLine(QPointF(35, 19), QPointF(37, 19));
    p.drawLine(QPointF(30, 23), QPointF(32, 23));

    // Binding across the top.
    p.setPen(pen(QColor(110, 35, 28)));
    p.setBrush(vertical(4, 11, QColor(190, 75, 60), QColor(150, 50, 40)));
    p.drawRoundedRect(QRectF(6.5, 4.5, 33, 7), 1.5, 1.5);
}

// Body shared by the plus and remove signs. The flag cannot be named vertical, as it would hide
// the gradient function called below.
void drawRoundSign(QPainter& p, QColor light, QColor dark, QColor rim, bool vertical_bar) {
    const QPointF c(10, 9);
    p.setPen(pen(rim));
    p.setBrush(vertical(1.5, 16.5, light, dark));
    // With half the outline the disc reaches 8 from its centre, so it fills 2 to 18 across and 1
    // to 17 down in a 20 by 18 picture.
    p.drawEllipse(c, 7.5, 7.5);
    p.setPen(pen(Qt::white, 2.2));
    p.drawLine(QPointF(6.2, 9), QPointF(13.8, 9));
    if (vertical_bar) p.drawLine(QPointF(10, 5.2), QPointF(10, 12.8));
}

void drawPlus(QPainter& p) {
    drawRoundSign(p, QColor(95, 195, 105), QColor(45, 145, 65), QColor(30, 110, 45), true);
}

void drawRemove(QPainter& p) {
    drawRoundSign(p, QColor(235, 95, 85), QColor(190, 45, 40), QColor(145, 30, 25), false);
}

// A printer with a cheque coming out of the top.
void drawLaserCheck(QPainter& p) {
    p.setPen(pen(QColor(95, 140, 100)));
    p.setBrush(QColor(222, 242, 222));
    // The cheque reaches down to 17.5 and the printer, painted later, begins at 14.5. Covering the
    // lower end makes the cheque seem to come out of it.
    p.drawRect(QRectF(8.5, 2.5, 19, 15));
    p.setPen(pen(QColor(110, 150, 115), 1.0));
    p.drawLine(QPointF(11, 6.5), QPointF(19, 6.5));
    p.drawRect(QRectF(20.5, 4.5, 5, 4));
    p.drawLine(QPointF(11, 10.5), QPointF(25, 10.5));
    p.setPen(pen(QColor(40, 60, 140), 0.9));
    // The cheque's pale green brush is still set and would fill the curve of the signature.
    p.setBrush(Qt::NoBrush);
    QPainterPath signature(QPointF(18, 13.8));
    // The control points on either side of (22, 13.5) lie almost on one line through it, so the
    // two curves meet without a visible corner.
    signature.cubicTo(QPointF(19.5, 11.8), QPointF(20.5, 15.5), QPointF(22, 13.5));
    signature.cubicTo(QPointF(23, 12.2), QPointF(24, 14.5), QPointF(25.5, 13.3));
    p.drawPath(signature);

    p.setPen(pen(QColor(85, 85, 95)));
    p.setBrush(vertical(14, 28, QColor(240, 240, 244), QColor(180, 180, 190)));
    p.drawRoundedRect(QRectF(3.5, 14.5, 29, 14), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(55, 55, 65));
    p.drawRoundedRect(QRectF(7, 16.5, 22, 2.5), 1, 1);
    p.setBrush(QColor(60, 190, 80));
    p.drawEllipse(QPointF(28, 24), 1.6, 1.6);
    p.setPen(pen(QColor(85, 85, 95)));
    p.setBrush(QColor(120, 120, 132));
    p.drawRoundedRect(QRectF(6.5, 28.5, 23, 4), 1.5, 1.5);
}

// A fanned stack of bills, the top one made out with a red amount due.
void drawUnpaid(QPainter& p) {
    // Draws the sheet around the origin so that it turns about its own middle. Restoring
    // afterwards keeps the second angle from adding to the first.
    auto sheet = [&](qreal angle, qreal dx) {
        p.save();
        p.translate(18 + dx, 18);
        p.rotate(angle);
        p.setPen(pen(QColor(130, 130, 125)));
        p.setBrush(QColor(250, 250, 245));
        p.drawRect(QRectF(-9.5, -13.5, 19, 27));
        p.restore();
    };
    sheet(-14, -3);
    sheet(8, 2);

    // The restore at the end also matters to dimmed, which fills from the origin when it makes
    // unpaidDim from this drawing.
    p.save();
    p.translate(18, 18);
    p.setPen(pen(QColor(110, 110, 105)));
    p.setBrush(QColor(255, 255, 252));
    p.drawRect(QRectF(-9.5, -14.5, 19, 29));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 110, 160));
    p.drawRect(QRectF(-7, -12, 8, 3));
    p.setPen(pen(QColor(150, 150, 150), 1.0));
    // Four lines, at -5.5, -2.5, 0.5 and 3.5. The shift by a whole 18 keeps them on half
    // coordinates and therefore sharp.
    for (qreal y = -5.5; y < 4; y += 3)
        p.drawLine(QPointF(-6.5, y), QPointF(6.5, y));
    p.setPen(pen(QColor(200, 40, 35), 1.0));
    p.drawLine(QPointF(0, 9.5), QPointF(6.5, 9.5));
    p.setFont(boldFont(QStringLiteral("DejaVu Sans"), 9));
    // Text takes its colour from the pen, so the sign is the same red as the line to its right.
    p.drawText(QRectF(-8, 3, 8, 10), Qt::AlignCenter, QStringLiteral("$"));
    p.restore();
}

// A disk; the orange spot says there are changes not yet saved.
void drawSaveMe(QPainter& p) {
    QPainterPath body;
    body.moveTo(5.5, 8);
    // The corner itself is the control point, which rounds it. The top right corner is cut
    // straight instead, from (27, 5.5) to (30.5, 9).
    body.quadTo(5.5, 5.5, 8, 5.5);
    body.lineTo(27, 5.5);
    body.lineTo(30.5, 9);
    body.lineTo(30.5, 28);
    body.quadTo(30.5, 30.5, 28, 30.5);
    body.lineTo(8, 30.5);
    body.quadTo(5.5, 30.5, 5.5, 28);
    body.closeSubpath();
    p.setPen(pen(QColor(25, 55, 115)));
    p.setBrush(vertical(5, 31, QColor(75, 125, 205), QColor(40, 80, 155)));
    p.drawPath(body);

    p.setPen(pen(QColor(110, 120, 140)));
    p.setBrush(QColor(215, 220, 230));
    p.drawRect(QRectF(10.5, 5.5, 14, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 70, 95));
    p.drawRect(QRectF(19.5, 7, 3, 6));

    p.setPen(pen(QColor(150, 150, 150)));
    p.setBrush(QColor(248, 248, 244));
    p.drawRoundedRect(QRectF(9.5, 18.5, 17, 12), 1, 1);
    p.setPen(pen(QColor(170, 185, 210), 1.0));
    p.drawLine(QPointF(12, 22.5), QPointF(24, 22.5));
    p.drawLine(QPointF(12, 25.5), QPointF(24, 25.5));

    p.setPen(pen(Qt::white, 1.5));
    p.setBrush(vertical(1, 10, QColor(255, 165, 60), QColor(230, 100, 20)));
    // Painted last, over the cut corner, with a white ring to set it off. Including the ring it
    // reaches 35.25 at the right and 0.75 at the top, so there is hardly room to enlarge it in a
    // 36 by 36 picture.
    p.drawEllipse(QPointF(29.5, 6.5), 5, 5);
}

// An open folder with a sheet inside.
void drawSaved(QPainter& p) {
    // Painted back to front: rear panel, sheet, front panel. The front begins at 17.5, so just the
    // top of the sheet, with its single rule at 16.5, stays in view.
    QPainterPath back;
    back.moveTo(4.5, 9.5);
    back.lineTo(13, 9.5);
    back.lineTo(15.5, 12);
    back.lineTo(29.5, 12);
    back.lineTo(29.5, 29.5);
    back.lineTo(4.5, 29.5);
    back.closeSubpath();
    p.setPen(pen(QColor(150, 105, 25)));
    p.setBrush(QColor(215, 165, 65));
    p.drawPath(back);

    p.setPen(pen(QColor(160, 160, 155)));
    p.setBrush(QColor(252, 252, 248));
    p.drawRect(QRectF(8.5, 13.5, 18, 12));
    p.setPen(pen(QColor(175, 185, 200), 1.0));
    p.drawLine(QPointF(11, 16.5), QPointF(24, 16.5));

    QPainterPath front;
    front.moveTo(3.5, 30.5);
    front.lineTo(8, 17.5);
    front.lineTo(33.5, 17.5);
    front.lineTo(29.5, 30.5);
    front.closeSubpath();
    p.setPen(pen(QColor(150, 105, 25)));
    p.setBrush(vertical(17, 31, QColor(252, 212, 110), QColor(232, 175, 60)));
    p.drawPath(front);
}

Drawing dot(QColor colour) {
    // The colour is captured by value because the returned drawing is called after this function
    // has ended.
    return [colour](QPainter& p) {
        QRadialGradient g(QPointF(8, 7), 11);
        g.setColorAt(0, colour.lighter(125));
        g.setColorAt(1, colour);
        p.setPen(pen(QColor(255, 255, 255, 220), 1.2));
        p.setBrush(g);
        p.drawEllipse(QPointF(10, 10), 8.6, 8.6);
    };
}

// A brass padlock.
void drawLock(QPainter& p) {
    QPainterPath shackle(QPointF(15, 22));
    shackle.lineTo(15, 16);
    // Qt counts angles anticlockwise from the right, so this starts at the left end, (15, 16), and
    // goes clockwise over the top to (31, 16), where the right leg carries on.
    shackle.arcTo(QRectF(15, 7, 16, 18), 180, -180);
    shackle.lineTo(31, 22);
    p.setBrush(Qt::NoBrush);
    // The same path is stroked twice: 5 wide in dark grey, then 2.6 wide in light grey, which
    // leaves a dark edge of 1.2 on each side. The body painted next hides both ends.
    p.setPen(pen(QColor(85, 85, 95), 5));
    p.drawPath(shackle);
    p.setPen(pen(QColor(195, 195, 205), 2.6));
    p.drawPath(shackle);

    p.setPen(pen(QColor(135, 90, 20)));
    p.setBrush(vertical(20, 42, QColor(245, 205, 95), QColor(200, 140, 35)));
    p.drawRoundedRect(QRectF(9.5, 20.5, 27, 21), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(QRectF(11, 22, 24, 5), 2, 2);
    p.setBrush(QColor(70, 48, 15));
    p.drawEllipse(QPointF(23, 29.5), 2.8, 2.8);
    QPainterPath slot;
    // Starts at 30.5, inside the round hole that reaches down to 32.3, so the two join into one
    // keyhole without a gap.
    slot.moveTo(21.6, 30.5);
    slot.lineTo(24.4, 30.5);
    slot.lineTo(25, 36.5);
    slot.lineTo(21, 36.5);
    slot.closeSubpath();
    p.drawPath(slot);
}

void drawBrownFolder(QPainter& p) {
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(pen(QColor(95, 58, 28)));
    p.setBrush(QColor(150, 98, 52));
    p.drawPath(back);
    p.setBrush(vertical(6, 14, QColor(200, 140, 82), QColor(170, 112, 60)));
    // Same sides and bottom as the rear panel but starting 3 lower, so the tab and a strip behind
    // it remain visible. The pen is still the rear panel's.
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 7), 0.8, 0.8);
}

// Shades are worked out from the one colour, so another figure needs no more than a row in
// pictures. For the tan figure, darker(165) brings the brightness of 210 down to about 127 for the
// outline. Where lighter would pass 255, as with 245 by 1.15, Qt takes the excess off the
// saturation and the colour turns paler.
Drawing person(QColor colour) {
    return [colour](QPainter& p) {
        p.setPen(pen(colour.darker(165), 1.0));
        QPainterPath shoulders(QPointF(2.5, 15));
        shoulders.cubicTo(QPointF(2.5, 11), QPointF(5, 9.8), QPointF(8, 9.8));
        shoulders.cubicTo(QPointF(11, 9.8), QPointF(13.5, 11), QPointF(13.5, 15));
        shoulders.closeSubpath();
        p.setBrush(vertical(9.5, 15, colour.lighter(110), colour));
        p.drawPath(shoulders);
        p.setBrush(vertical(1.5, 8.5, colour.lighter(115), colour));
        p.drawEllipse(QPointF(8, 5.2), 3.3, 3.3);
    };
}

// A red rubber stamp, tilted as if pressed by hand.
void drawPaidStamp(QPainter& p) {
    const QColor red(205, 30, 35, 225);
    p.translate(80, 32);
    // Tilted about the middle of the 160 by 64 picture. The frame with its pen is 66 by 24 from
    // the centre, which turned by 7 degrees reaches at most about 31.9 of the 32 available, so a
    // bigger frame or a steeper tilt would be cut off. The transform is not undone, which works
    // here because render makes a new painter for each image.
    p.rotate(-7);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(red, 4));
    p.drawRoundedRect(QRectF(-64, -22, 128, 44), 8, 8);
    p.setPen(QPen(red, 1.5));
    p.drawRoundedRect(QRectF(-58.5, -16.5, 117, 33), 5, 5);
    QFont f = boldFont(QStringLiteral("DejaVu Sans"), 28);
    // Qt adds the 5 after the last letter too, which pushes centred text to the left. The text box
    // runs from -60 to 62, so its middle is at 1 and brings the word back a little.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 5);
    p.setFont(f);
    p.setPen(red);
    p.drawText(QRectF(-60, -18, 122, 36), Qt::AlignCenter, QStringLiteral("PAID"));
}

// One row of the table in pictures. The name becomes the file name, so it must be unique, and it
// must not contain an @, which the contact sheet takes as the mark of a larger scale. The size is
// that of the normal-scale file.
struct Picture {
    QString name;
    QSize size;
    Drawing draw;
    // Rows that leave this out get an @2x file as well; PAIDStamp turns it off.
    bool doubleScale = true;
};

// Adding a row is enough to have a picture drawn, saved and shown. The order of the rows is the
// order on the contact sheet.
std::vector<Picture> pictures() {
    return {
        {"PAIDStamp", {160, 64}, drawPaidStamp, false},
        {"Kestol64", {64, 64}, drawKestol},
        {"LedgerPad", {46, 46}, drawLedgerPad},
        {"Plus", {20, 18}, drawPlus},
        {"remove", {20, 18}, drawRemove},
        {"LaserCheck", {36, 36}, drawLaserCheck},
        {"LaserCheckDim", {36, 36}, dimmed(drawLaserCheck)},
        {"unpaid", {36, 36}, drawUnpaid},
        {"unpaidDim", {36, 36}, dimmed(drawUnpaid)},
        {"saveme", {36, 36}, drawSaveMe},
        {"saved", {36, 36}, drawSaved},
        {"darkdot", {20, 20}, dot(QColor(80, 80, 86))},
        {"reddot", {20, 20}, dot(QColor(215, 40, 38))},
        {"copperdot", {20, 20}, dot(QColor(184, 108, 52))},
        {"securitylock", {46, 46}, drawLock},
        {"brownFolder", {16, 16}, drawBrownFolder},
        {"PersonTan", {16, 16}, person(QColor(210, 175, 130))},
        {"PersonViolet", {16, 16}, person(QColor(150, 110, 205))},
        {"PersonCanary", {16, 16}, person(QColor(245, 215, 60))},
        {"PersonGreen", {16, 16}, person(QColor(90, 175, 90))},
        {"PersonOrange", {16, 16}, person(QColor(245, 150, 50))},
        {"PersonAqua", {16, 16}, person(QColor(70, 195, 205))},
        {"PersonRose", {16, 16}, person(QColor(235, 120, 155))},
        {"PersonGrey", {16, 16}, person(QColor(155, 155, 160))},
    };
}

// Overwrites an existing file but does not create folders, so main makes them beforehand. A
// failure is reported here and returned, leaving the caller free to go on with the next file.
bool write(const QImage& img, const QString& path) {
    if (img.save(path, "PNG")) return true;
    QTextStream(stderr) << "cannot write " << path << "\n";
    return false;
}

void writeContactSheet(const std::vector<std::pair<QString, QImage>>& images, const QString& path) {
    // Each picture at its own size and, for normal-scale files, enlarged three times
    // without smoothing, so single pixels can be judged; flowed left to right.
    const int zoom = 3, pad = 10, half = 900;
    struct Item {
        QImage img, shown;
        QPoint at;
    };
    // Places are worked out in a first pass because the height of the sheet is not known until the
    // last row is filled.
    std::vector<Item> items;
    int x = pad, y = pad, rowHeight = 0;
    for (const auto& [name, img] : images) {
        const bool big = name.contains(u'@');
        Item item{img,
                  big ? img : img.scaled(img.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                  {}};
        // Both copies with a gap between them and two after. LedgerPad takes 46 + 138 + 30 = 214;
        // the widest, PAIDStamp, takes 160 + 480 + 30 = 670 and so still fits in a half of 900.
        const int width = img.width() + item.shown.width() + 3 * pad;
        if (x + width > half) {
            x = pad;
            y += rowHeight + pad;
            rowHeight = 0;
        }
        item.at = QPoint(x, y);
        x += width;
        // The second copy is never smaller than the first, so its height alone decides the row.
        rowHeight = qMax(rowHeight, item.shown.height());
        items.push_back(item);
    }
    const int height = y + rowHeight + pad;
    QImage sheet(half * 2, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&sheet);
    p.fillRect(QRect(0, 0, half, height), QColor(236, 236, 236));
    p.fillRect(QRect(half, 0, half, height), QColor(40, 40, 44));
    for (const Item& item : items) {
        // The same layout is painted twice, on the light half and, 900 further right, on the dark
        // one.
        for (int left : {0, half}) {
            p.drawImage(item.at + QPoint(left, 0), item.img);
            p.drawImage(item.at + QPoint(left + item.img.width() + pad, 0), item.shown);
        }
    }
    // Ends painting before the image is saved.
    p.end();
    write(sheet, path);
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs fonts but no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is built, so the variable has to be set before it.
    // A value set by the caller is kept.
    QGuiApplication app(argc, argv);
    // Read from the application rather than argv because Qt has by then taken out the options
    // meant for itself, which leaves the folder as the first argument.
    const QStringList args = app.arguments();
    const QDir out(args.size() > 1 ? args[1] : QStringLiteral(KESTOL_RESOURCES_DIR));
    // Makes the output folder along with pictures inside it, and succeeds if both are already
    // there. The icon below goes straight into the output folder.
    if (!out.mkpath(QStringLiteral("pictures"))) {
        QTextStream(stderr) << "cannot use folder " << out.path() << "\n";
        return 1;
    }

    bool ok = true;
    std::vector<std::pair<QString, QImage>> written;
    for (const Picture& pic : pictures()) {
        for (int scale : {1, 2}) {
            if (scale == 2 && !pic.doubleScale) continue;
            const QString name = pic.name + (scale == 2 ? QStringLiteral("@2x") : QString());
            const QImage img = render(pic.size, scale, pic.draw);
            // The write stands before ok so that it runs even after an earlier failure; the other
            // way round, && would skip each later file.
            ok = write(img, out.filePath(QStringLiteral("pictures/") + name + QStringLiteral(".png"))) && ok;
            written.emplace_back(name, img);
        }
    }
    // Drawn at four times the size, 256 by 256, rather than enlarged from the 64 pixel picture.
    const QImage icon = render({64, 64}, 4, drawKestol);
    ok = write(icon, out.filePath(QStringLiteral("kestol.png"))) && ok;
    // The @ in this label keeps the contact sheet from enlarging the icon three times; the file
    // itself is kestol.png.
    written.emplace_back(QStringLiteral("kestol@4x"), icon);

    // The sheet's path is used as given, not placed under the resources folder. The exit status
    // reflects the pictures and the icon.
    if (args.size() > 2) writeContactSheet(written, args[2]);
    return ok ? 0 : 1;
}
