#include "ui/PrintStart.h"

#include "app/Platform.h"
#include "app/TextFile.h"
#include "book/PrintedPage.h"
#include "ui/PrinterPage.h"
#include "ui/dialogs/Notices.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {
// The prints into a file under way: the printer, the file chosen for it, and the
// memory file its engine writes into meanwhile. The print engine writes its file
// through a buffer whose failures it keeps to itself: on a full disk it leaves a cut
// file and reports the page printed.
struct FilePrint {
    const QPrinter* printer;
    QString target;
    int memory;
};
std::vector<FilePrint>& filePrints() {
    static std::vector<FilePrint> prints;
    return prints;
}

// The print into a file of this printer, taken out of the list; none for a printer
// that prints on paper.
std::optional<FilePrint> takeFilePrint(const QPrinter& printer) {
    std::vector<FilePrint>& prints = filePrints();
    const auto it = std::find_if(prints.begin(), prints.end(),
                                 [&printer](const FilePrint& p) { return p.printer == &printer; });
    if (it == prints.end()) return std::nullopt;
    FilePrint print = *it;
    prints.erase(it);
    return print;
}

// Sends a print into a file into memory; the printer's file is left as it was where no
// memory file can be had.
void drawIntoMemory(QPrinter& printer) {
    const QString target = printer.outputFileName();
    if (target.isEmpty() || printer.outputFormat() != QPrinter::PdfFormat) return;
    if (std::optional<FilePrint> earlier = takeFilePrint(printer)) ::close(earlier->memory);
    const int memory = ::memfd_create("kestol-print", MFD_CLOEXEC);
    if (memory < 0) return;
    filePrints().push_back({&printer, target, memory});
    printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(memory));
}
} // namespace

bool startPrinting(QPainter& painter, QPrinter& printer, const QString& what) {
    drawIntoMemory(printer);
    if (painter.begin(&printer)) return true;
    // A memory file the engine could not open (no /proc): the file itself, as it is.
    if (std::optional<FilePrint> print = takeFilePrint(printer)) {
        printer.setOutputFileName(print->target);
        ::close(print->memory);
        if (painter.begin(&printer)) return true;
    }
    showNotice(QStringLiteral("The %1 could not be printed.").arg(what),
               QStringLiteral("The printer did not accept the page."));
    return false;
}

bool finishPrinting(QPainter& painter, QPrinter& printer, const QString& what) {
    const bool ended = !painter.isActive() || painter.end();
    std::optional<FilePrint> print = takeFilePrint(printer);
    if (!print) return ended;
    printer.setOutputFileName(print->target);
    QString why;
    QFile memory;
    if (!ended)
        why = QStringLiteral("The printer did not finish the pages.");
    else if (!memory.open(print->memory, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        why = memory.errorString();
    else
        why = writeFileFrom(print->target, memory);
    if (!memory.isOpen()) ::close(print->memory);
    if (why.isEmpty()) return true;
    if (!why.endsWith(u'.')) why += u'.';
    showNotice(QStringLiteral("The %1 could not be printed.").arg(what),
               QStringLiteral("The file \"%1\" could not be written: %2")
                   .arg(QDir::toNativeSeparators(print->target), why));
    return false;
}

namespace {
// The printer set up from the stored page setup; `layOut` takes what the drawing needs
// of that setup before the printer dialog and gives back the drawing. Nothing when the
// user cancelled the dialog or the printer took no page; otherwise whether the printer
// finished the pages.
std::optional<bool>
printThroughDialog(QWidget* dialogParent, const QString& what,
                   const std::function<std::function<void(QPrinter&, QPainter&)>(const QPrinter&)>& layOut) {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    const std::function<void(QPrinter&, QPainter&)> draw = layOut(printer);
    if (!Platform::printDialog(printer, dialogParent)) return std::nullopt;
    QPainter painter;
    if (!startPrinting(painter, printer, what)) return std::nullopt;
    draw(printer, painter);
    return finishPrinting(painter, printer, what);
}
} // namespace

std::optional<bool> printForm(QWidget* dialogParent, const QString& what,
                              const std::function<void(PrinterPage&, const PageFrame&)>& draw) {
    return printThroughDialog(dialogParent, what, [&draw](const QPrinter& setUp) {
        return [&draw, frame = pageFrame(setUp)](QPrinter& printer, QPainter& painter) {
            PrinterPage page(printer, painter);
            draw(page, frame);
        };
    });
}

bool printDocument(QWidget* dialogParent, const QString& what,
                   const std::function<void(QPrinter&, QPainter&, const FormOrigin&)>& draw) {
    return printThroughDialog(dialogParent, what,
                              [&draw](const QPrinter& setUp) {
                                  return [&draw, origin = formOrigin(setUp)](QPrinter& printer,
                                                                             QPainter& painter) {
                                      draw(printer, painter, origin);
                                  };
                              })
        .has_value();
}

FormOrigin formOrigin(const QPrinter& printer) {
    const QRectF paper = printer.pageLayout().fullRectPoints();
    const QRectF paint = printer.pageLayout().paintRectPoints();
    return {paper.left() - paint.left() + 36, paper.top() - paint.top() + 36, paint.height()};
}

PageFrame reportFrame(const QPrinter& printer) {
    constexpr double Margin = 36;
    const QRectF paper = printer.pageLayout().fullRectPoints();
    const QRectF paint = printer.pageLayout().paintRectPoints();
    PageFrame frame;
    frame.pageLeft = paper.left() - paint.left();
    frame.pageTop = paper.top() - paint.top();
    frame.paperWidth = paper.width();
    frame.width = std::min(paint.width(), paper.right() - paint.left() - Margin);
    frame.height = std::min(paint.height(), paper.bottom() - paint.top() - Margin) - PageNumberRoom;
    return frame;
}
