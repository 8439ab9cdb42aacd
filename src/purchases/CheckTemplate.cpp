/*
 * Turns a check layout into a form the user arranges and then prints it. buildForm makes the
 * backdrop canvas and one label per table row; Event_Opening then lays the book's stored places
 * and picture over the form's defaults. A drag moves the labels at once, but a place joins the
 * layout record only when the mouse button is let go, because the record is built from m_locs and
 * not from the widgets. closing compares that record with the one taken at opening and writes the
 * book only on a difference. printCheck reads the labels' current texts and places, so fill has to
 * run before it for a queued check.
 */
#include "purchases/CheckTemplate.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Platform.h"
#include "book/AmountWords.h"
#include "book/CheckTexts.h"
#include "ledger/LedgerWindow.h"
#include "ui/Canvas.h"
#include "ui/PrintFaces.h"
#include "ui/PrintStart.h"

#include <QAction>
#include <QFileInfo>
#include <QImageReader>
#include <QLayout>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QUrl>

namespace {
using L = CheckLayout::Label;

// One row of the form: where a label starts and what sample text it shows. The rectangle is in
// page points, and since Canvas1 sits at the page's corner the same figures hold whether onCanvas
// makes the label a child of the canvas or of the page itself.
struct LabelForm {
    L label;
    const char* name;
    QRect rect;
    const char* text;
    bool onCanvas;
    bool rightAligned = false;
};

// In creation order: a label made later lies above the earlier ones.
const LabelForm Forms[] = {
    {L::CheckAmt, "CheckAmt", {480, 362, 100, 20}, "Amount", true},
    {L::Label1,
     "Label1",
     {100, 620, 100, 103},
     "Date:\nPayee:\nCheck Amount:\nAccount:\nTitle:\nMemo/Job:",
     true,
     true},
    {L::Memo, "memo", {100, 196, 180, 20}, "Memo/Job Number", true},
    {L::Payee, "payee", {100, 113, 350, 20}, "Payee Description", true},
    {L::Postal, "Postal", {100, 416, 238, 61}, "Payee Name\nStreet Address\nCity State ZipCode", true},
    {L::SpelledOut, "spelledout", {100, 158, 350, 20}, "Amount Spelled Out", true},
    {L::TheDate, "theDate", {100, 70, 100, 20}, "12/30/09", true},
    {L::Memo2, "memo2", {166, 384, 180, 20}, "Memo/Job Number", true},
    {L::Acct, "Acct", {100, 362, 100, 20}, "Account", false},
    {L::AcctTitle, "AcctTitle", {166, 362, 240, 20}, "Account Title", false},
    {L::Advice,
     "Advice",
     {207, 620, 238, 103},
     "11/25/09\nFirst & Last Name\n$amount.00\nnumber\nname of account\nreference number",
     false},
    {L::Amount, "amount", {480, 113, 100, 20}, "Amount", false},
};

// The order the labels print in.
constexpr L PrintOrder[] = {L::TheDate,   L::Payee,    L::Amount, L::SpelledOut, L::Memo,   L::Acct,
                            L::AcctTitle, L::CheckAmt, L::Memo2,  L::Postal,     L::Label1, L::Advice};

// The order the record keeps the labels in is the enum's; opening applies them in it.

// A picture named in a book or dropped by the user: only a regular file that reads as an
// image. Anything else is no picture.
QImage readCheckPicture(const QString& path) {
    // The test runs before any reading, so an empty path, a folder or a vanished file ends here
    // with a null image, the same answer a failed read gives. Callers need only isNull.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    QImageReader reader(path);
    // The file's bytes decide the format, so a picture with a wrong or missing extension still
    // loads.
    reader.setDecideFormatFromContent(true);
    // Applies the orientation stored in the picture, so a photographed or scanned check stands
    // upright.
    reader.setAutoTransform(true);
    return reader.read();
}

// Splits a label's text for printing. The pair \r\n stands first in the pattern so that it counts
// as one break and not two. Empty lines stay in the list, because the printing still has to step
// past them.
QStringList textLines(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}
} // namespace

CheckTemplate::CheckTemplate() : CheckPageWindow(QStringLiteral("Check Template")) {
    setObjectName(QStringLiteral("CheckTemplate"));
    buildForm();
    // Comes after buildForm, since it moves and measures labels that must already exist.
    Event_Opening();
}

void CheckTemplate::buildForm() {
    QWidget* c = content();
    c->setFixedSize(PageWidth, PageHeight);

    Canvas1 = new Canvas(c);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(0, 0, PageWidth, PageHeight);
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Canvas1->setAttribute(Qt::WA_TranslucentBackground);
    Canvas1->acceptDrops();
    Canvas1->DragEnter = [](const QMimeData* item) { return item->hasUrls(); };
    Canvas1->DropObject = [this](const QMimeData* item) { Canvas1_DropObject(item); };

    for (const LabelForm& f : Forms) {
        // Labels made on the page instead of on Canvas1 are later siblings of the canvas, so they
        // lie above it and everything it holds.
        auto* l = new Canvas(f.onCanvas ? static_cast<QWidget*>(Canvas1) : c);
        l->setObjectName(QString::fromLatin1(f.name));
        l->setGeometry(f.rect);
        l->setText(QString::fromUtf8(f.text));
        // Labels taller than 20 points hold several lines and start at the top; the single-line
        // ones are centred in their height.
        l->setAlignment((f.rightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                        (f.rect.height() > 20 ? Qt::AlignTop : Qt::AlignVCenter));
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setTextFormat(Qt::PlainText);
        QPalette p = l->palette();
        // The text stays black whatever the desktop's colours are, because it stands over a
        // picture of paper.
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        const L which = f.label;
        l->MouseDown = [this, which](QPoint at) { return label_MouseDown(which, at); };
        l->MouseDrag = [this, which](QPoint at) { label_MouseDrag(which, at); };
        l->MouseUp = [this, which](QPoint) { label_MouseUp(which); };
        // Stored by the enum's value and not by the table's row, so the rows can be reordered to
        // change the stacking without disturbing label().
        m_labels[size_t(which)] = l;
        m_formPositions[size_t(which)] = f.rect.topLeft();
    }
    CheckAmt = label(L::CheckAmt);
    Label1 = label(L::Label1);
    memo = label(L::Memo);
    payee = label(L::Payee);
    Postal = label(L::Postal);
    spelledout = label(L::SpelledOut);
    theDate = label(L::TheDate);
    memo2 = label(L::Memo2);
    Acct = label(L::Acct);
    AcctTitle = label(L::AcctTitle);
    Advice = label(L::Advice);
    amount = label(L::Amount);
    // The sample dates of the book's working year, as a check's date prints.
    const LedgerWindow* main = LedgerWindow::existing();
    // The samples use the ledger's working year when a ledger window exists, and otherwise today's
    // year.
    const int year = main ? main->workingYear() : QDate::currentDate().year();
    theDate->setText(sampleCheckDate(year));
    QStringList advice = Advice->text().split(u'\n');
    // Only the first line of the advice is a date; the other sample lines are joined back
    // unchanged.
    advice[0] = sampleCheckDate(year, 11, 25);
    Advice->setText(advice.join(u'\n'));

    // Only the amount takes dropped text.
    amount->acceptDrops();
    // A file dragged from a file manager can carry its path as text too. Refusing anything with
    // URLs keeps such a path from landing in the amount.
    amount->DragEnter = [](const QMimeData* item) { return item->hasText() && !item->hasUrls(); };
    amount->DropObject = [this](const QMimeData* item) {
        if (item->hasText() && !item->hasUrls()) amount_DropObject(item->text());
    };
    for (Canvas* l : m_labels)
        l->resize(l->size().expandedTo(l->sizeHint()));

    // The content is the page; the frame adds the menu bar. On a screen lower or
    // narrower than that the page scrolls in the window, so its foot stays in reach.
    adjustSize();
    // Has to be taken while the page is still the central widget. Once the scroll area takes its
    // place, the hint no longer describes the whole page.
    const QSize whole = sizeHint();
    auto* pageView = new QScrollArea(this);
    pageView->setObjectName(QStringLiteral("pageView"));
    pageView->setFrameShape(QFrame::NoFrame);
    pageView->setWidgetResizable(false);
    // Releases the page without deleting it, so that the scroll area can take it over on the next
    // line.
    takeCentralWidget();
    pageView->setWidget(c);
    setCentralWidget(pageView);
    // The least size the page alone set goes: the window may now be smaller than the page.
    if (layout()) layout()->activate();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pageView);
    // Leaves room for both scroll bars, so the window can show the whole page even while the bars
    // are there.
    setMaximumSize(whole + QSize(bar, bar));
    const QScreen* shown = screen();
    // Room for a window frame, which the window has only once it shows.
    const QSize area = shown ? shown->availableGeometry().size() - QSize(16, 40) : whole;
    if (area.width() >= whole.width() && area.height() >= whole.height()) {
        resize(whole);
    } else {
        // For example, with a whole of 612 by 815, an area of 1350 by 700 and a bar of 15, fit is
        // 612 by 700. The height is cut, so the width becomes 627 to hold the vertical bar; the
        // width is not cut, so the height stays 700. The last bound keeps an added bar from
        // pushing the window past the screen.
        const QSize fit = whole.boundedTo(area);
        // A page cut on one side scrolls that way: the bar of the other side is added.
        resize(QSize(fit.width() + (fit.height() < whole.height() ? bar : 0),
                     fit.height() + (fit.width() < whole.width() ? bar : 0))
                   .boundedTo(area));
    }
}

// Gives one coordinate system for all labels, whichever parent they have. moveLabel is its exact
// inverse, and the two must change together or each save and reopening would shift the labels on
// the canvas.
QPoint CheckTemplate::labelPosition(Label which) const {
    const Canvas* l = label(which);
    return l->parentWidget() == Canvas1 ? l->pos() + Canvas1->pos() : l->pos();
}

void CheckTemplate::moveLabel(Label which, QPoint topLeft) {
    Canvas* l = label(which);
    l->move(l->parentWidget() == Canvas1 ? topLeft - Canvas1->pos() : topLeft);
}

// Turns the label's present place into the text that layoutRecord stores. A move that is not
// followed by this call is lost when the window closes.
void CheckTemplate::recordPosition(Label which) {
    m_locs[size_t(which)] = positionText(labelPosition(which));
}

// ------------------------------------------------------------------ the layout

void CheckTemplate::Event_Opening() {
    const LedgerWindow* main = LedgerWindow::existing();
    const QString record = main ? main->checkLayout : QString();
    // A book without a layout keeps the form's places. They are still recorded, so that m_locs is
    // filled and a single later drag stores a complete layout.
    if (record.isEmpty()) {
        for (int i = 0; i < CheckLayout::LabelCount; ++i)
            recordPosition(L(i));
    } else {
        const CheckLayout layout = CheckLayout::parse(record);
        // A path that no longer loads is kept, so the layout is stored as it was.
        m_graphicpath = layout.picture;
        const QImage picture = readCheckPicture(m_graphicpath);
        if (!picture.isNull()) Canvas1->setPixmap(QPixmap::fromImage(picture));
        for (int i = 0; i < CheckLayout::LabelCount; ++i) {
            const L which = L(i);
            const QString& position = layout.positions[size_t(i)];
            // An empty text has two meanings. For labels where emptyMeansOrigin holds it is a real
            // position and goes on to readPosition; for the others it means that no place was
            // stored, and the form's place is recorded instead.
            if (position.isEmpty() && !CheckLayout::emptyMeansOrigin(which)) {
                recordPosition(which);
                continue;
            }
            // The stored text is kept as it came and not rewritten from the moved label, so
            // opening does not alter its wording.
            m_locs[size_t(i)] = position;
            moveLabel(which, readPosition(position));
        }
    }
    // The baseline for closing, taken last, when the picture path and all positions are in place.
    // Taken earlier, it would make a mere opening look like a change.
    m_openedRecord = layoutRecord();
}

QString CheckTemplate::layoutRecord() const {
    CheckLayout layout;
    layout.picture = m_graphicpath;
    layout.positions = m_locs;
    return layout.build();
}

void CheckTemplate::closing() {
    // Only what the user changed is stored: opening the window and closing it again
    // leaves the book as it was.
    const QString record = layoutRecord();
    LedgerWindow* main = LedgerWindow::existing();
    // Nothing is written without a ledger window, when nothing moved since opening, or when the
    // book already holds this very record. A book that had no layout therefore still has none
    // after the window was only looked at.
    if (!main || record == m_openedRecord || record == main->checkLayout) return;
    main->checkLayout = record;
    keepInBook(*main);
}

// ------------------------------------------------------------------ moving labels

bool CheckTemplate::label_MouseDown(Label, QPoint at) {
    // Remembers where the label was gripped, so that the drag keeps that point under the pointer
    // and the label's corner does not jump to it.
    horiz = at.x();
    vert = at.y();
    return true;
}

void CheckTemplate::label_MouseDrag(Label which, QPoint at) {
    // The label moves by the distance between the pointer and the grip. Gripped at (5, 8) with the
    // pointer now at (12, 6), a label at (100, 70) goes to (107, 68).
    const QPoint p = labelPosition(which) + QPoint(at.x() - horiz, at.y() - vert);
    moveLabel(which, p);
    // The account line moves as one row and the advice captions stay beside their
    // values.
    const auto keepLeft = [this](L mate, int top) { moveLabel(mate, QPoint(labelPosition(mate).x(), top)); };
    // Mates are placed with moveLabel, which does not come back through this handler, so moving
    // one label of a group cannot set off a chain. Nothing is recorded here; label_MouseUp does
    // that.
    switch (which) {
    case L::CheckAmt:
        // The check amount pulls the account and its title up or down only; both keep their own
        // distance from the left edge.
        keepLeft(L::Acct, p.y());
        keepLeft(L::AcctTitle, p.y());
        break;
    case L::Acct:
        moveLabel(L::AcctTitle, QPoint(p.x() + 60, p.y()));
        keepLeft(L::CheckAmt, p.y());
        break;
    case L::AcctTitle:
        moveLabel(L::Acct, QPoint(p.x() - 60, p.y()));
        keepLeft(L::CheckAmt, p.y());
        break;
    case L::Label1:
        moveLabel(L::Advice, QPoint(p.x() + 107, p.y()));
        break;
    case L::Advice:
        moveLabel(L::Label1, QPoint(p.x() - 112, p.y()));
        break;
    default:
        break;
    }
}

void CheckTemplate::label_MouseUp(Label which) {
    recordPosition(which);
    switch (which) {
    case L::CheckAmt:
    case L::Acct:
    case L::AcctTitle:
        // The drag moved the mates as well, so their places are recorded too. Recording just the
        // dragged label would tear the row apart at the next opening.
        for (L mate : {L::CheckAmt, L::Acct, L::AcctTitle})
            recordPosition(mate);
        break;
    case L::Label1:
    case L::Advice:
        recordPosition(L::Label1);
        recordPosition(L::Advice);
        break;
    default:
        break;
    }
}

void CheckTemplate::Canvas1_DropObject(const QMimeData* item) {
    if (!item->hasUrls()) return;
    const QList<QUrl> urls = item->urls();
    // Of several dropped files the first alone counts, and a web address is ignored because the
    // layout keeps a file path.
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    takePicture(urls.first().toLocalFile());
}

bool CheckTemplate::takePicture(const QString& path) {
    // All checks come before the first change, so a refused file leaves both the backdrop and the
    // stored path as they were.
    if (!isStorablePicturePath(path)) return false;
    const QImage picture = readCheckPicture(path);
    if (picture.isNull()) return false;
    Canvas1->setPixmap(QPixmap::fromImage(picture));
    // Stored as an absolute path, so that the book finds the picture whatever the program's
    // current folder is.
    m_graphicpath = QFileInfo(path).absoluteFilePath();
    return true;
}

// Changes the shown texts only. The layout record holds the picture and the places, so a dropped
// amount is not kept with the book.
void CheckTemplate::amount_DropObject(const QString& text) {
    setLabelText(L::Amount, text);
    setLabelText(L::SpelledOut, spellitout(text));
}

// ------------------------------------------------------------------ printing

void CheckTemplate::setLabelText(Label which, const QString& text) {
    Canvas* l = label(which);
    l->setText(text);
    // A long text shows whole on screen, as it prints.
    l->resize(l->size().expandedTo(l->sizeHint()));
}

// Replaces the sample texts of every label except Label1, whose captions are the same on each
// check. Places are left alone, though a label may grow to the right and downward to show its
// text.
void CheckTemplate::fill(const CheckTexts& t) {
    setLabelText(L::TheDate, t.theDate);
    setLabelText(L::Payee, t.payee);
    setLabelText(L::Amount, t.amount);
    setLabelText(L::SpelledOut, t.spelledout);
    setLabelText(L::Memo, t.memo);
    setLabelText(L::Memo2, t.memo2);
    setLabelText(L::Acct, t.acct);
    setLabelText(L::AcctTitle, t.acctTitle);
    setLabelText(L::CheckAmt, t.checkAmt);
    setLabelText(L::Postal, t.postal);
    setLabelText(L::Advice, t.advice);
}

bool CheckTemplate::printCheck() {
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    if (!Platform::printDialog(printer, this)) return false;
    // Label places count from the paper's corner.
    printer.setFullPage(true);
    QPainter p;
    if (!startPrinting(p, printer, QStringLiteral("check"))) return false;
    // A font set in pixels reports a point size of -1; the application font's size then stands in.
    const double size = payee->font().pointSizeF();
    p.setFont(printFont(PrintFace::Sans, size > 0 ? size : QFont().pointSizeF()));
    // Places are points, 72 to the inch. At 600 dots per inch the factor is about 8.33, so a label
    // at y 113 prints near device row 942.
    const double toDevice = printer.resolution() / 72.0;
    // Measured after the font is set on the painter, so the step is in the printer's units and
    // needs no scaling.
    const double lineStep = p.fontMetrics().lineSpacing();
    for (L which : PrintOrder) {
        const QPoint at = labelPosition(which);
        double baseline = at.y() * toDevice;
        for (const QString& line : textLines(label(which)->text())) {
            // An empty line draws nothing but still moves the baseline on, so the lines after it
            // keep their places.
            if (!line.isEmpty()) p.drawText(QPointF(at.x() * toDevice, baseline), line);
            baseline += lineStep;
        }
    }
    return finishPrinting(p, printer, QStringLiteral("check"));
}
