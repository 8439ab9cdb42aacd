#include "payroll/PayJournalRun.h"

#include "book/Book.h"
#include "book/Text.h"
#include "ledger/LedgerWindow.h"
#include "payroll/PayEntry.h"
#include "ui/dialogs/Notices.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

void runPayJournalReport(const Book& book, int year, const PayJournalAsk& ask, const PayJournalShow& show) {
    if (book.PayJnl->rowCount() == 0) {
        showNoticeLater(QStringLiteral("No payroll has been added to this file."));
        return;
    }
    const std::optional<PayJournalCriteria> criteria = ask(year);
    if (!criteria) return;
    const PayJournalReport report = payJournalReport(*book.PayJnl, *book.employees, book.PayPrefs, *criteria);
    if (!report.refusal.isEmpty()) {
        showNotice(QStringLiteral("Enter the pay date of the paychecks to report."), report.refusal);
        return;
    }
    show(report, field(book.entityData, 1));
}

namespace {

// ==== STAND-IN until the criteria dialog PayQuery lands on this branch. ====
// At the merge this becomes: PayQuery's year label set to `year`, its modal show, then
// "Select" gives {ReportField, ReportRef, the label's year}; any other word gives nothing
// (PayQuery is closed by the run's end, or by the quarter report).
std::optional<PayJournalCriteria> askPayJournalCriteria(int year) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("PayQuery"));
    dialog.setWindowTitle(QStringLiteral("Payroll Journal Report"));
    auto* form = new QFormLayout(&dialog);
    auto* fieldBox = new QComboBox(&dialog);
    fieldBox->addItems({QStringLiteral("Description"), QStringLiteral("Date"), QStringLiteral("Quarter")});
    auto* ref = new QLineEdit(&dialog);
    auto* yearBox = new QSpinBox(&dialog);
    yearBox->setRange(1, 9999);
    yearBox->setValue(year);
    form->addRow(QStringLiteral("Report by:"), fieldBox);
    form->addRow(QStringLiteral("Name, date, month or quarter:"), ref);
    form->addRow(QStringLiteral("Year:"), yearBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return PayJournalCriteria{fieldBox->currentText(), ref->text(), yearBox->value()};
}

// ==== STAND-IN until the report window PayReport lands on this branch. ====
// At the merge this becomes: PayReport's accessor, EntityField set to `company`, then
// its one call that shows a PayJournalReport (rows, ReportName, TheReport, the title
// "Payroll Journal" when report.byEmployee), shown without modality.
void showPayJournalReport(const PayJournalReport& report, const QString& company) {
    static QPointer<QWidget> window;
    if (!window) {
        window = new QWidget(nullptr, Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("PayReport"));
        window->setWindowTitle(QStringLiteral("Payroll Report"));
        auto* layout = new QVBoxLayout(window);
        for (const char* name : {"EntityField", "ReportName"}) {
            auto* label = new QLabel(window);
            label->setObjectName(QString::fromLatin1(name));
            layout->addWidget(label);
        }
        auto* records = new QTableWidget(0, 13, window);
        records->setObjectName(QStringLiteral("Records"));
        records->setHorizontalHeaderLabels(payJournalHeadings());
        layout->addWidget(records);
        window->resize(1000, 500);
    }
    window->findChild<QLabel*>(QStringLiteral("EntityField"))->setText(company);
    window->findChild<QLabel*>(QStringLiteral("ReportName"))->setText(report.title);
    if (report.byEmployee) window->setWindowTitle(QStringLiteral("Payroll Journal"));
    auto* records = window->findChild<QTableWidget*>(QStringLiteral("Records"));
    records->setRowCount(int(report.rows.size()));
    for (int r = 0; r < report.rows.size(); ++r)
        for (int c = 0; c < 13; ++c)
            records->setItem(r, c, new QTableWidgetItem(report.rows[r].value(c)));
    records->resizeColumnsToContents();
    window->show();
    window->raise();
}

} // namespace

void PayEntry::journalReport() {
    LedgerWindow* main = LedgerWindow::instance();
    runPayJournalReport(main->book(), main->workingYear(), askPayJournalCriteria, showPayJournalReport);
}
