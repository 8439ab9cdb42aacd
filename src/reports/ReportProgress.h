#pragma once

#include <QString>
#include <QtGlobal>

// The progress window of one report run: shown only under the progress setting, with
// the stage text, "Processing a total of n items." and a bar of twice n, and closed
// however the run ends.
class ReportProgress {
  public:
    ReportProgress(const QString& sortingText, qsizetype count);
    ~ReportProgress() { close(); }
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;

    // The stage text while the lines are scanned.
    void selecting(const QString& text);
    // The bar at `value` (the scan runs through the upper half).
    void step(qsizetype value);
    void close();

  private:
    bool m_active = false;
    qsizetype m_stride = 1;
    qsizetype m_shown = -1;
};
