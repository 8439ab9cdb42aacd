/*
 * Drives the shared progress window through one report run; the setting is read once, at
 * construction, and while it is off the later calls return at once.
 */
#include "reports/ReportProgress.h"

#include "app/App.h"
#include "ui/dialogs/ProgressWindows.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <climits>

ReportProgress::ReportProgress(const QString& firstLine, qsizetype count) {
    App* app = App::instance();
    m_active = app && app->progressFlag;
    if (!m_active) return;
    Progress* p = Progress::instance();
    p->StaticText1->setText(firstLine);
    p->StaticText2->setText(processingText(count));
    p->ProgressBar1->setMaximum(int(std::min<qsizetype>(2 * count, INT_MAX)));
    // A thousandth of the bar is finer than it can show; moving it less often keeps
    // a large book fast.
    m_stride = std::max<qsizetype>(1, 2 * count / 1000);
    p->Show();
    p->refreshNow();
}

void ReportProgress::selecting(const QString& text) {
    if (!m_active) return;
    Progress* p = Progress::instance();
    p->StaticText1->setText(text);
    p->refreshNow();
}

// With a count of 5000 the stride is 10: after 20 is shown, 21 to 29 are skipped and 30 moves the
// bar. A value below the last one shown is drawn at once.
void ReportProgress::step(qsizetype value) {
    if (!m_active || (value < m_shown + m_stride && value >= m_shown)) return;
    m_shown = value;
    Progress::instance()->ProgressBar1->setValue(int(value));
}

void ReportProgress::close() {
    if (!m_active) return;
    // Cleared so that a repeated close, or a late step, leaves the window alone.
    m_active = false;
    Progress::closeIfOpen();
}
