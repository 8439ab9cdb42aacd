#pragma once

#include <QWidget>

// The picture square of the report windows: the ledger-pad backdrop with the company
// logo over it, the logo read afresh on every paint and scaled whole to fit.
class LogoCanvas : public QWidget {
    Q_OBJECT
  public:
    explicit LogoCanvas(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
