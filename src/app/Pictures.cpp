/*
 * Loads named pictures from the program's resources as icons and keeps them for reuse, and answers
 * a few questions about colour and appearance. picture() makes sure the resources are registered,
 * looks in the cache and loads only what is not there yet. The cache owns the icons, so callers
 * must neither delete them nor keep them beyond the application object.
 */
#include "app/Pictures.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPalette>

void registerPictures() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

QHash<QString, QIcon*>& pictureCache() {
    static QHash<QString, QIcon*> cache;
    return cache;
}

// The pictures go with the application object, while the window system they were made
// for still stands; a later application object loads them afresh.
void freePictures() {
    qDeleteAll(pictureCache());
    pictureCache().clear();
}

} // namespace

const QIcon* picture(const QString& name) {
    registerPictures();
    QHash<QString, QIcon*>& cache = pictureCache();
    if (QIcon* icon = cache.value(name)) return icon;
    const QString base = QStringLiteral(":/pictures/") + name;
    QIcon loaded;
    for (const QString& file : {base + QStringLiteral(".png"), base + QStringLiteral("@2x.png")}) {
        if (name == u"PAIDStamp" && file.endsWith(u"@2x.png")) continue;
        QPixmap pm;
        if (QFile::exists(file) && pm.load(file)) loaded.addPixmap(pm);
    }
    // A failure is not remembered, so a missing name is looked for again at each call.
    if (loaded.isNull()) return nullptr;
    // Must come before the insert: an empty cache marks the first picture for this application
    // object, so the clean-up is registered once per filling.
    if (cache.isEmpty()) qAddPostRoutine(freePictures);
    auto* icon = new QIcon(loaded);
    cache.insert(name, icon);
    return icon;
}

QPixmap pictureAt(const QIcon* icon, QSize size, qreal devicePixelRatio) {
    if (!icon) return QPixmap();
    return icon->pixmap(size, devicePixelRatio);
}

const QIcon* personPicture(const QString& account) {
    if (account.isEmpty()) return nullptr;
    // The first character alone decides: "4100" gets the green person, while an account starting
    // with 0 or a letter gets none.
    switch (account[0].unicode()) {
    case '1':
        return PersonTan();
    case '2':
        return PersonViolet();
    case '3':
        return PersonCanary();
    case '4':
        return PersonGreen();
    case '5':
        return PersonOrange();
    case '6':
        return PersonAqua();
    case '7':
        return PersonRose();
    case '8':
    case '9':
        return PersonGrey();
    default:
        return nullptr;
    }
}

bool darkAppearance() {
    const QPalette p = QApplication::palette();
    // Lightness runs from 0 to 255, so a window colour in the darker half counts as dark.
    return p.color(QPalette::Window).lightness() < 128;
}

QColor ColorGroup1() {
    return darkAppearance() ? QColor(0, 0, 0, 216) : QColor(0, 0, 0, 255);
}
