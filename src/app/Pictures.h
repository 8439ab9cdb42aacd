#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's own pictures. Each is built from its PNG files (normal and double
// scale) on first use and kept until the application object goes; every caller gets
// the same object. Null when none of its files loads, and then the next call tries
// again.
const QIcon* picture(const QString& name);
// Makes the compiled-in pictures (and the application icon ":/pictures/kestol.png")
// reachable. The core library is static, so without this reference the linker drops
// them; picture() calls it, and main() before setting the window icon.
void registerPictures();
// The picture at a size in points, for canvases and buttons; null pixmap when missing.
QPixmap pictureAt(const QIcon* icon, QSize size, qreal devicePixelRatio = 1.0);

inline const QIcon* PAIDStamp() {
    return picture(QStringLiteral("PAIDStamp"));
}
inline const QIcon* Kestol64() {
    return picture(QStringLiteral("Kestol64"));
}
inline const QIcon* LedgerPad() {
    return picture(QStringLiteral("LedgerPad"));
}
inline const QIcon* Plus() {
    return picture(QStringLiteral("Plus"));
}
inline const QIcon* remove() {
    return picture(QStringLiteral("remove"));
}
inline const QIcon* LaserCheck() {
    return picture(QStringLiteral("LaserCheck"));
}
inline const QIcon* LaserCheckDim() {
    return picture(QStringLiteral("LaserCheckDim"));
}
inline const QIcon* unpaid() {
    return picture(QStringLiteral("unpaid"));
}
inline const QIcon* unpaidDim() {
    return picture(QStringLiteral("unpaidDim"));
}
inline const QIcon* saveme() {
    return picture(QStringLiteral("saveme"));
}
inline const QIcon* saved() {
    return picture(QStringLiteral("saved"));
}
inline const QIcon* darkdot() {
    return picture(QStringLiteral("darkdot"));
}
inline const QIcon* reddot() {
    return picture(QStringLiteral("reddot"));
}
inline const QIcon* copperdot() {
    return picture(QStringLiteral("copperdot"));
}
inline const QIcon* securitylock() {
    return picture(QStringLiteral("securitylock"));
}
inline const QIcon* brownFolder() {
    return picture(QStringLiteral("brownFolder"));
}
inline const QIcon* PersonTan() {
    return picture(QStringLiteral("PersonTan"));
}
inline const QIcon* PersonViolet() {
    return picture(QStringLiteral("PersonViolet"));
}
inline const QIcon* PersonCanary() {
    return picture(QStringLiteral("PersonCanary"));
}
inline const QIcon* PersonGreen() {
    return picture(QStringLiteral("PersonGreen"));
}
inline const QIcon* PersonOrange() {
    return picture(QStringLiteral("PersonOrange"));
}
inline const QIcon* PersonAqua() {
    return picture(QStringLiteral("PersonAqua"));
}
inline const QIcon* PersonRose() {
    return picture(QStringLiteral("PersonRose"));
}
inline const QIcon* PersonGrey() {
    return picture(QStringLiteral("PersonGrey"));
}

// The person picture of an account's class, by the first character of the number;
// null for anything but 1-9.
const QIcon* personPicture(const QString& account);

// Text colour with a light and a dark appearance entry.
QColor ColorGroup1();
bool darkAppearance();
