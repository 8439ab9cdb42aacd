#pragma once

#include "app/Window.h"

#include <QVector>

class ListBox;
class QPushButton;

// Quantities sold and purchased per product or per account for a period, with an export
// of the rows as tab-separated text.
class PriceSummary : public KDialog, public SingleInstance<PriceSummary> {
    Q_OBJECT
  public:
    PriceSummary();
    using SingleInstance<PriceSummary>::instance;

    ListBox* ListBox1 = nullptr;
    QPushButton* PushButton1 = nullptr;
    QPushButton* PushButton2 = nullptr;

    // Fills the list for the period word ("All", "Jan" to "Dec") of the working year and
    // shows the window.
    void volumeStats(const QString& period, bool yearToDate, bool byAccount);
    void PushButton2_Pressed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QVector<int> m_needs;
};
