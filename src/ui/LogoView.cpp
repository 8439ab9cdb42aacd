/*
 * Reads pictures from files and shows them scaled to a label, and lets a label take dropped
 * pictures. A dropped file is neither read nor shown here: its path goes out through fileDropped,
 * and the receiver decides what to do with it.
 */
#include "ui/LogoView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>

QImage readPictureFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    QImageReader reader(path);
    // Applies the orientation stored in the file, so a photograph taken sideways stands upright.
    reader.setAutoTransform(true);
    return reader.read();
}

bool showPictureFile(QLabel* label, const QString& path) {
    const QImage image = readPictureFile(path);
    // Returning before setPixmap leaves the label's present picture in place.
    if (image.isNull()) return false;
    label->setPixmap(
        QPixmap::fromImage(image.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

LogoView::LogoView(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("ImageViewer1"));
    setToolTip(QStringLiteral("Drop Logo Image Here"));
    setAlignment(Qt::AlignCenter);
    setAcceptDrops(true);
}

void LogoView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasImage() || event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void LogoView::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    // Tried before the file paths, so a drop carrying both shows its picture and sends no
    // fileDropped.
    if (data->hasImage()) {
        // Picture data shows, but only a file can be the book's logo.
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            setPixmap(
                QPixmap::fromImage(image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        event->acceptProposedAction();
        return;
    }
    // Of several files only the first counts, and an address that is not a local file is left
    // unaccepted.
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile()) {
        event->acceptProposedAction();
        Q_EMIT fileDropped(data->urls().first().toLocalFile());
    }
}
