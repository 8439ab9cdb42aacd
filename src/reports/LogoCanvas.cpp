/*
 * Paints in two layers, backdrop first and logo over it, so every early return in between leaves
 * the backdrop as the finished picture.
 */
#include "reports/LogoCanvas.h"

#include "app/Pictures.h"
#include "ledger/LedgerWindow.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

LogoCanvas::LogoCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Canvas1"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void LogoCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), pictureAt(LedgerPad(), size(), devicePixelRatioF()));
    LedgerWindow* main = LedgerWindow::existing();
    if (!main || main->LogoFile.isEmpty() || !QFileInfo(main->LogoFile).isFile()) return;
    QImageReader reader(main->LogoFile);
    // Must come before read(): the orientation stored in the picture is applied there, so
    // logo.size() below is the turned size.
    reader.setAutoTransform(true);
    const QImage logo = reader.read();
    if (logo.isNull()) return;
    const QSize fit = logo.size().scaled(size(), Qt::KeepAspectRatio);
    // A very thin logo can round down to nothing: 1000x1 on a 100x100 canvas gives 100x0.
    if (fit.isEmpty()) return;
    const QRect target(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit);
    p.drawImage(target, logo);
}
