#pragma once

#include <QString>
#include <QtGlobal>

// What a report says of a book without any journal row.
inline const QString EmptyBookText =
    QStringLiteral("This file is new and no transactions have been added to it.");

// The progress window of one report run: used only under the progress setting, and
// closed however the run ends.
class ReportProgress {
  public:
    // `count`: the rows the run goes through; the bar runs to twice that.
    ReportProgress(const QString& sortingText, qsizetype count);
    ~ReportProgress() { close(); }
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;

    void selecting(const QString& text);
    void step(qsizetype value);
    void close();

  private:
    bool m_active = false;
    qsizetype m_stride = 1;
    qsizetype m_shown = -1;
};
