// The payroll journal report and the payroll export over a payroll journal of 100,000
// paychecks: the year's listing and the employee summary, and the export of every
// paycheck in each format from the export settings to the written file.

#include "SpeedFigures.h"

#include "app/Platform.h"
#include "book/Book.h"
#include "book/DateText.h"
#include "book/PayJournalReport.h"
#include "book/PaycheckAdvice.h"
#include "exchange/ExportSelect.h"
#include "ledger/LedgerWindow.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

constexpr int Staff = 400;

// Paychecks of `Staff` employees over 2023 and 2024, every cell a text of its own as a
// book read from its file holds them; one in nine carries a family mark.
QVector<ListRow> paychecks(int count) {
    QVector<ListRow> rows;
    rows.reserve(count);
    const QDate start(2023, 1, 2);
    for (int i = 0; i < count; ++i) {
        QStringList cells(PayCell::Count);
        const QDate paid = start.addDays((i * 7) % 728);
        const Money gross = Money::fromCents(40000 + (i * 7919) % 260000);
        auto amount = [&](int percent) { return formatMask(gross.mulDiv(percent, 100), Mask::Payroll); };
        cells[PayCell::TransDate] = shortDate(paid);
        cells[PayCell::Employee] = QStringLiteral("Employee %1 O'Hara-Castellano").arg(i % (Staff + 7));
        cells[PayCell::Ref] = QString::number(20000 + i);
        cells[PayCell::Acct] = QStringLiteral("1010");
        cells[PayCell::Gross] = amount(100);
        cells[PayCell::Federal] = amount(12);
        cells[PayCell::FICA] = formatMask(gross.mulDiv(765, 10000), Mask::Payroll);
        cells[PayCell::State] = amount(4);
        cells[PayCell::Net] = amount(76);
        cells[PayCell::PayEnd] = shortDate(paid.addDays(-2));
        cells[PayCell::ExemptPay] = amount(1);
        cells[PayCell::FamExempt] = i % 9 == 0 ? QStringLiteral("21") : QString();
        rows.append(ListRow{cells});
    }
    return rows;
}

QList<Figure> payJournalStep(LedgerWindow& main, int rows) {
    const bool small = rows <= 100000;
    Book& book = main.book();
    const QVector<ListRow> keptPay = book.PayJnl->rows();
    const QVector<ListRow> keptStaff = book.employees->rows();
    const QString keptPrefs = book.PayPrefs;
    const bool keptChanged = book.Changed;
    const int made = stepRows(rows);
    const QString paid = QStringLiteral(" (%1 paychecks)").arg(groupedCount(made));
    book.PayJnl->replaceAll(paychecks(made));
    QVector<ListRow> staff;
    for (int k = 0; k < Staff; ++k) {
        QStringList cells(Book::EmployeeCells);
        cells[0] = QStringLiteral("Employee %1 O'Hara-Castellano").arg(k);
        staff.append(ListRow{cells});
    }
    book.employees->replaceAll(staff);
    book.PayPrefs = QStringLiteral("1.5\t5\t6.2\t168600\t1.45\t0.6\t7000\t2.7\t7000\t\t6.2");

    QList<Figure> figures;
    PayJournalReport report;
    const auto reportFigure = [&](const char* what, const PayJournalCriteria& criteria, int least) {
        const QString name = QLatin1String(what) + paid;
        figures.append(timedFigure(
            name, small ? 0.1 : 0,
            [&] { report = payJournalReport(*book.PayJnl, *book.employees, book.PayPrefs, criteria); }, 3));
        if (report.rows.size() < least) figures.append(failedStep(name + QStringLiteral(": too few rows")));
    };
    // About half the paychecks are of the year.
    reportFigure("payroll journal report, the year", {"Date", "All", 2024}, made * 2 / 5);
    reportFigure("payroll journal report, summary", {"Description", "Summary", 2024}, Staff);

    QTemporaryDir dir;
    // The name as the save dialog gives it back, with the format's extension: each run
    // writes over the file of the run before, as the dialog's own question allows.
    const char* endings[] = {".txt", ".csv", ".sql"};
    QString path;
    const Platform::FileChooser previous = Platform::fileChooser();
    Platform::setFileChooser([&](bool, const QString&, const QString&) { return path; });
    const char* formats[] = {"payroll export, tab text", "payroll export, comma text", "payroll export, SQL"};
    for (int format = 0; format < 3; ++format) {
        path = dir.filePath(QStringLiteral("Payroll") + QLatin1String(endings[format]));
        ExportSelect* dialog = nullptr;
        // A new dialog for each run, as each export closes its own.
        auto open = [&] {
            dialog = ExportSelect::instance();
            dialog->FormatSelector->setCurrentIndex(format);
            dialog->EditField2->setText(QStringLiteral("pay"));
        };
        figures.append(timedFigure(
            QLatin1String(formats[format]) + paid, small ? 0.3 : 0, [&] { dialog->payrollExport(); }, 3,
            open));
        if (QFile(path).size() < made)
            figures.append(failedStep(QStringLiteral("payroll export: nothing written")));
    }
    Platform::setFileChooser(previous);

    book.PayJnl->replaceAll(keptPay);
    book.employees->replaceAll(keptStaff);
    book.PayPrefs = keptPrefs;
    book.setChanged(keptChanged);
    return figures;
}

} // namespace

KESTOL_SPEED_STEP(payJournalStep);
