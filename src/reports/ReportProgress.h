#pragma once

#include "app/App.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <algorithm>
#include <climits>

// What a report says of a book without any journal row.
inline const QString EmptyBookText =
    QStringLiteral("This file is new and no transactions have been added to it.");

// The progress window of one report run: used only under the progress setting, and
// closed however the run ends.
class ReportProgress {
  public:
    ReportProgress(const QString& sortingText, qsizetype count) {
        App* app = App::instance();
        m_active = app && app->progressFlag;
        if (!m_active) return;
        Progress* p = Progress::instance();
        p->StaticText1->setText(sortingText);
        p->StaticText2->setText(processingText(count));
        p->ProgressBar1->setMaximum(int(std::min<qsizetype>(2 * count, INT_MAX)));
        // A thousandth of the bar is finer than it can show; moving it less often keeps
        // a large book fast.
        m_stride = std::max<qsizetype>(1, 2 * count / 1000);
        p->Show();
        p->refreshNow();
    }
    ~ReportProgress() { close(); }
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;

    void selecting(const QString& text) {
        if (!m_active) return;
        Progress* p = Progress::instance();
        p->StaticText1->setText(text);
        p->refreshNow();
    }
    void step(qsizetype value) {
        if (!m_active || (value < m_shown + m_stride && value >= m_shown)) return;
        m_shown = value;
        Progress::instance()->ProgressBar1->setValue(int(value));
    }
    void close() {
        if (!m_active) return;
        m_active = false;
        Progress::closeIfOpen();
    }

  private:
    bool m_active = false;
    qsizetype m_stride = 1;
    qsizetype m_shown = -1;
};
