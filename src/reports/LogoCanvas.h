#pragma once

#include <QWidget>

// The company logo over the ledger-pad backdrop, as the report windows show it at their
// top left: the logo file of the open book read afresh on every paint and scaled whole to
// fit the canvas. Without a logo, or with one that is no regular picture file, the
// backdrop shows alone.
class LogoCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit LogoCanvas(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
