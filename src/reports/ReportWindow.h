#pragma once

#include "app/Window.h"
#include "book/PayrollPrintouts.h"
#include "book/Report.h"
#include "ui/PointPainter.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <functional>
#include <memory>

class ListBox;
class LogoCanvas;
class QLabel;
class QPushButton;
class UpDownArrows;

// What a customer statement prints above its rows besides the report: the company's
// address lines, phone and logo, the date, and the customer's postal address.
struct StatementLetterhead {
    QString street;
    QString city;
    QString phone;
    QImage logo;
    QString today;
    PostalAddress customer;
};

// The four printouts of the report window, drawn on any painter: the transaction
// listing, the receivables account or customer statement, the payables account and the
// inventory volume. `newPage` starts the next page.
using NewPage = std::function<void()>;
void drawListing(PointPainter& pp, const PageFrame& frame, const Report& report, const NewPage& newPage);
void drawReceivables(PointPainter& pp, const PageFrame& frame, const Report& report,
                     const StatementLetterhead& head, const NewPage& newPage);
void drawPayables(PointPainter& pp, const PageFrame& frame, const Report& report, const QString& today,
                  const NewPage& newPage);
void drawInventory(PointPainter& pp, const PageFrame& frame, const Report& report, const NewPage& newPage);

// The transaction report window: the rows of one report (a query, the account detail,
// the description search, a job's detail, a vendor's or a customer's account, customer
// statements, the inventory volume), with the company's logo and name, the report's
// definition line and its balance. A report reaches it as one value (setReport); the
// window computes nothing of the books. It totals, copies, exports and prints what it
// shows, and opens the posted entry behind a listed journal row.
class ReportWindow : public KWindow, public SingleInstance<ReportWindow> {
    Q_OBJECT
  public:
    ReportWindow();
    ~ReportWindow() override;
    using SingleInstance<ReportWindow>::instance;

    LogoCanvas* Canvas1 = nullptr;
    QLabel* StaticText2 = nullptr; // the company
    QLabel* QueryDef = nullptr;    // the report's definition line
    QLabel* StaticText1 = nullptr; // "Balance:"
    QLabel* CashBalance = nullptr;
    UpDownArrows* UpDownArrows1 = nullptr;
    ListBox* ReportList = nullptr;
    QPushButton* ExportButton = nullptr;
    QPushButton* PrintButton = nullptr;

    // The report's name, which the export proposes.
    QString TheReport;
    // A customer's account prints as a statement to mail, with letterhead and address.
    bool mailAsStatement = false;
    // A statements batch is printing, and its next statement is the first: the printer
    // dialog is still to come. Both are false outside a batch.
    bool firstone = false;
    bool batchprint = false;
    // The file the list was last exported to; empty until the first export.
    QString Document;

    // ------------------------------------------------------------ filling
    // Shows the report: title, name, labels, headings, widths, alignments, flags and
    // rows, all of them, so nothing of an earlier report stays. The window is not shown.
    void setReport(const Report& report);
    // setReport, then the window in front, widened as far as the screen allows when its
    // columns need more room.
    void showReport(const Report& report);
    const Report& report() const { return m_report; }
    // Lets go of the rows shown, ahead of a report certain to take their place, so a long
    // report run again is not held twice over while the new one is made. The window keeps
    // its header, over an empty list, until the new report is set.
    void releaseRows();

    // ------------------------------------------------------------ totals, copy, export
    // The balance label from the listed rows: debits minus credits (the description
    // search), or credits minus debits (the job detail).
    void cashTotal();
    void jobTotal();
    // The listing as clipboard text: the date as shown, the other cells up to the job or
    // memo through fixedFormat.
    QString clipboardText() const;
    // A cell for the clipboard: an amount (with or without the currency symbol) or a
    // percent as a plain number without trailing zeros ("1,234.50" 1234.5, "(1,234.56)"
    // -1234.56, "15%" 0.15); a zero keeps its text ("0.00"), and so does any other text;
    // a text in parentheses that holds no number, or an empty one, is one blank.
    static QString fixedFormat(const QString& text);
    bool EditCopy();
    // Writes the listed rows, Date to Title, into a text file the user names, proposing
    // `name` + ".txt". The window keeps its title and report; Document names the file.
    void exportQuery(const QString& name);
    // Red for an amount below zero, black otherwise.
    static QColor isNegative(double value);

    // ------------------------------------------------------------ re-editing
    // Opens the posted entry of the selected row in its entry window; a row that stands
    // for no journal row opens nothing, and one whose entry has gone says so.
    void ReportList_DoublePressed();

    // ------------------------------------------------------------ printing
    // The printout of the report's kind. False when nothing was printed.
    bool PrintButton_Pressed();
    bool PrintReport();
    bool printReceivables();
    bool printPayables();
    bool printInventory();
    // The printout of the report's kind, drawn on any painter (as the printer's page).
    void drawPrintout(PointPainter& pp, const PageFrame& frame, const NewPage& newPage) const;

    // Customer statements printed one after another under one printer dialog. The
    // window stays hidden and ends holding the last statement printed. Cancelling the
    // dialog ends the batch; a statement that cannot be printed stops it.
    struct StatementBatch {
        int printed = 0;
        bool cancelled = false;
        QStringList left; // the customers (definition lines) not printed
    };
    StatementBatch printStatements(const QVector<Report>& statements);

    void menuBarSelected(MainMenuBar& bar) override;
    void closing() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Rows;
    // The print job of a statements batch: open from the first statement's printer
    // dialog to the batch's end, each later statement on a page of its own.
    struct PrintJob {
        QPrinter printer{QPrinter::HighResolution};
        QPainter painter;
        std::unique_ptr<PointPainter> pp;
        PageFrame frame;
    };
    enum class Outcome { Printed, Cancelled, Failed };
    void applyWidths();
    void collectWidthTexts();
    // Whether a cell's text is a figure: an amount, with or without the currency symbol.
    static bool readsAsFigure(QStringView text, const QString& symbol);
    void layoutControls();
    void fitHeader();
    // Widens the window, as far as the screen allows, for the header lines to show whole.
    void widenForHeader();
    void showTotal(TotalSense sense);
    StatementLetterhead letterhead() const;
    // Prints through the printer dialog (or the batch's open job) with `draw`.
    Outcome print(const std::function<void(PointPainter&, const PageFrame&, const NewPage&)>& draw,
                  bool batch);
    Outcome receivablesOutcome();
    // Ends a batch of statements on one printer; false when its printout could not be
    // finished (a file that could not be written).
    bool endBatch();

    Rows* m_rows = nullptr;
    Report m_report;
    int m_columnsNeed = 0; // what the shown columns need together
    // The rows whose texts can decide the shown columns' widths, for the currency symbol
    // they were found with: in each column the longest texts, and in a name's column the
    // figures.
    struct WidthTexts {
        struct Column {
            QVector<int> longest;
            QVector<int> figures;
        };
        QVector<Column> columns;
        QString symbol;
    };
    WidthTexts m_widthTexts;
    std::unique_ptr<PrintJob> m_job;
};
