#include "reports/ReportWindow.h"

#include "app/App.h"
#include "book/Money.h"
#include "ui/Form.h"
#include "ui/ListBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int ReportColumns = 10;
}

ReportWindow::ReportWindow() {
    setObjectName(QStringLiteral("ReportWindow"));
    resize(720, 480);
    QWidget* c = content();
    StaticText2 = form::label(c, "StaticText2", QRect(), QString(), false, 14);
    QueryDef = form::label(c, "QueryDef", QRect(), QString(), false);
    QStringList headings;
    for (int i = 0; i < ReportColumns; ++i)
        headings.append(QString());
    ReportList = new ListBox(QStringLiteral("ReportList"), headings, -1, c);
    ReportList->horizontalHeader()->setStretchLastSection(false);
    CashBalance = form::label(c, "CashBalance", QRect(), QString(), false);
    CashBalance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(c);
    layout->addWidget(StaticText2);
    layout->addWidget(QueryDef);
    layout->addWidget(ReportList, 1);
    layout->addWidget(CashBalance);
}

void ReportWindow::setHeadings(const QString& tabJoined) {
    const QStringList headings = tabJoined.split(u'\t');
    QStringList all;
    for (int i = 0; i < ReportColumns; ++i)
        all.append(headings.value(i));
    ReportList->model()->setHeadings(all);
    for (int i = 0; i < ReportColumns; ++i)
        ReportList->setColumnHidden(i, all.at(i).isEmpty());
}

void ReportWindow::setColumnWidths(const QString& percentages) {
    m_percent.clear();
    for (const QString& part : percentages.split(u','))
        m_percent.append(int(readNumber(part)));
    applyWidths();
}

void ReportWindow::applyWidths() {
    const int width = ReportList->viewport()->width();
    for (int i = 0; i < m_percent.size() && i < ReportColumns; ++i)
        ReportList->setColumnWidth(i, width * m_percent.at(i) / 100);
}

void ReportWindow::resizeEvent(QResizeEvent* event) {
    KWindow::resizeEvent(event);
    applyWidths();
}

void ReportWindow::cashTotal() {
    Money total;
    for (int r = 0; r < ReportList->rowCount(); ++r) {
        const QString debit = ReportList->cell(r, 4);
        total += debit.isEmpty() ? -readAmount(ReportList->cell(r, 5)) : readAmount(debit);
    }
    const QString prefix = App::instance() ? App::instance()->currencySymbol : QString();
    CashBalance->setText(prefix + formatMask(total, u"##,###,##0.00;(##,###,##0.00)"));
}
