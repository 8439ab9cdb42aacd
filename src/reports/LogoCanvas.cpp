#include "reports/LogoCanvas.h"

#include "app/Pictures.h"
#include "ledger/LedgerWindow.h"
#include "ui/LogoView.h"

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
    if (!main || main->LogoFile.isEmpty()) return;
    const QImage logo = readPictureFile(main->LogoFile);
    if (logo.isNull()) return;
    QSize fit = logo.size().scaled(size(), Qt::KeepAspectRatio);
    if (fit.isEmpty()) return;
    const QRect target(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit);
    p.drawImage(target, logo);
}
