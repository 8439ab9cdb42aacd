/*
 * Gives each face an ordered list of two families, with a style hint to steer Qt's substitute when
 * neither is installed.
 */
#include "ui/PrintFaces.h"

#include <QStringList>

QFont printFont(PrintFace face, double points) {
    QFont f;
    if (face == PrintFace::Serif) {
        f.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times")});
        f.setStyleHint(QFont::Serif);
    } else {
        f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Helvetica")});
        f.setStyleHint(QFont::SansSerif);
    }
    f.setPointSizeF(points);
    return f;
}
