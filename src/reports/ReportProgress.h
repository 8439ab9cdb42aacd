#pragma once

#include <QString>

// The progress window of one report run: used only under the progress setting, and
// closed however the run ends.
class ReportProgress {
  public:
    // Opens the window with its first line and "Processing a total of `count` items.",
    // the bar running to twice the count.
    ReportProgress(const QString& firstLine, qsizetype count);
    ~ReportProgress() { close(); }
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;

    // A new first line.
    void selecting(const QString& text);
    void step(qsizetype value);
    void close();

  private:
    bool m_active = false;
    qsizetype m_stride = 1;
    qsizetype m_shown = -1;
};
