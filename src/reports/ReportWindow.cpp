#include "reports/ReportWindow.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "book/Money.h"
#include "ui/Form.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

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
    PrintButton = new QPushButton(QStringLiteral("Print..."), c);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PrintButton->setEnabled(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CashBalance, 1);
    bottom->addWidget(PrintButton);
    auto* layout = new QVBoxLayout(c);
    layout->addWidget(StaticText2);
    layout->addWidget(QueryDef);
    layout->addWidget(ReportList, 1);
    layout->addLayout(bottom);
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButton_Pressed(); });
    // The shares are of the list's own width, known only once it is laid out.
    ReportList->viewport()->installEventFilter(this);
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    addMenuHandler(QStringLiteral("FilePrint"), [this] {
        PrintButton_Pressed();
        return true;
    });
}

void ReportWindow::menuBarSelected(MainMenuBar& bar) {
    if (QAction* a = bar.item(QStringLiteral("FileClose"))) a->setEnabled(true);
    if (QAction* a = bar.item(QStringLiteral("FilePrint"))) a->setEnabled(hasPrintout());
}

void ReportWindow::changeEvent(QEvent* event) {
    // The title names the report, and so its printout.
    if (event->type() == QEvent::WindowTitleChange && PrintButton) PrintButton->setEnabled(hasPrintout());
    KWindow::changeEvent(event);
}

void ReportWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    KWindow::keyPressEvent(event);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ReportList->viewport() && event->type() == QEvent::Resize) applyWidths();
    return KWindow::eventFilter(watched, event);
}

void ReportWindow::showEvent(QShowEvent* event) {
    KWindow::showEvent(event);
    applyWidths();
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
    // A column takes its share of the list, but never less than its heading and its
    // cells need: a date or an amount cut to "..." tells the user nothing. The list
    // scrolls sideways when the shares do not fit.
    const int width = ReportList->viewport()->width();
    QHeaderView* header = ReportList->horizontalHeader();
    for (int i = 0; i < m_percent.size() && i < ReportColumns; ++i) {
        if (ReportList->isColumnHidden(i)) continue;
        const int needed = std::max(header->sectionSizeHint(i),
                                    static_cast<QAbstractItemView*>(ReportList)->sizeHintForColumn(i));
        ReportList->setColumnWidth(i, std::max(width * m_percent.at(i) / 100, needed));
    }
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
