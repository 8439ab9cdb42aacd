#include "payroll/PayCheck.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Platform.h"
#include "book/AmountWords.h"
#include "book/CheckLayout.h"
#include "book/CheckTexts.h"
#include "book/PaycheckAdvice.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PendingWindows.h"
#include "ui/Canvas.h"
#include "ui/LogoView.h"
#include "ui/PrintStart.h"
#include "ui/PrinterPage.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {
using S = PaycheckLayout;

// A label of the form: its box in page points, its alignment and its sample text.
struct LabelForm {
    const char* name;
    QSize size;
    bool rightAligned;
    const char* text;
};

const LabelForm FaceForms[PaycheckSheet::CheckFaceCount] = {
    {"theDate", {100, 20}, false, "12/30/09"},
    {"payee", {350, 20}, false, "Payee Description"},
    {"amount", {100, 20}, false, "Amount"},
    {"spelledout", {350, 20}, false, "Amount Spelled Out"},
};
const QPoint FacePositions[PaycheckSheet::CheckFaceCount] = {{100, 70}, {100, 113}, {480, 113}, {100, 157}};

const LabelForm StubForms[S::StubLabelCount] = {
    {"Employer", {181, 30}, false, "Employer ID number\nEmployee Payroll Advice"},
    {"Dates", {181, 30}, true, "Date\nPay period ended:  d/a/te"},
    {"Employee", {240, 15}, false, "Employee Name"},
    {"EmpSSN", {180, 15}, true, "SSN:  XXX-XX-nnnn"},
    {"Earnings",
     {165, 132},
     false,
     "Earnings\nRegular\nOvertime\nSales\nBonus\nOther Pay\nOther Pay\nTotal Pay\nElected Pre-Tax "
     "Deductions\nTaxable Pay"},
    {"Hrs", {65, 95}, true, "Hrs\n000.00\n000.00\n000000.00"},
    {"Rates", {40, 95}, true, "Rate\n000.00\n000.00\n00.00%"},
    {"CurrentE",
     {65, 132},
     true,
     "Current\n000000.00\n000000.00\n000000.00\n000000.00\n000000.00\n000000.00"},
    {"YTDE",
     {70, 132},
     true,
     "Year To Date\n000000.00\n000000.00\n000000.00\n000000.00\n000000.00\n000000.00"},
    {"Deductions", {90, 80}, false, "Deductions\nFederal W/H\nFICA/Medicare\nState W/H\nBenefits\nAdvances"},
    {"CurrentD", {65, 80}, true, "Current\n000000.00\n000000.00\n000000.00\n000000.00\n000000.00"},
    {"YTDD", {70, 80}, true, "Year To Date\n000000.00\n000000.00\n000000.00\n000000.00\n000000.00"},
    {"NetPay", {100, 69}, false, "Taxable Pay:\nDeductions:\nPay Before EIC:\nAdvanced EIC:\nNet Pay:"},
    {"CurrentNet", {65, 69}, true, "000000.00\n000000.00\n000000.00"},
    {"YTDNet", {70, 69}, true, "000000.00\n000000.00\n000000.00"},
};
constexpr int StubPointSize = 11;

const LabelForm& stubForm(int index) {
    return StubForms[index % S::StubLabelCount];
}

// Pixels a label needs for its whole text: its widest line and all its lines.
QSize textNeeds(const QLabel* label) {
    const QFontMetrics fm(label->font());
    const QStringList lines = label->text().split(u'\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    return QSize(width + 2, int(lines.size()) * fm.lineSpacing());
}
} // namespace

PayCheck::PayCheck() : CheckPageWindow(QStringLiteral("PayCheck Template")) {
    setObjectName(QStringLiteral("PayCheck"));
    buildForm();
    Event_Opening();
}

void PayCheck::buildForm() {
    pageView = new QScrollArea(content());
    pageView->setObjectName(QStringLiteral("pageView"));
    pageView->setFrameShape(QFrame::NoFrame);
    pageView->setWidgetResizable(false);

    // The page: white like the paper, so its black text reads in a dark appearance too.
    Canvas1 = new Canvas;
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->setAutoFillBackground(true);
    QPalette paper = Canvas1->palette();
    paper.setColor(QPalette::Window, Qt::white);
    Canvas1->setPalette(paper);

    const auto make = [this](const LabelForm& f, int pointSize) {
        auto* l = new QLabel(QString::fromUtf8(f.text), Canvas1);
        l->setObjectName(QString::fromLatin1(f.name));
        l->setTextFormat(Qt::PlainText);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setAlignment((f.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
        if (pointSize > 0) {
            QFont font = l->font();
            font.setPointSize(pointSize);
            l->setFont(font);
        }
        return l;
    };
    for (int i = 0; i < PaycheckSheet::CheckFaceCount; ++i)
        m_face[size_t(i)] = make(FaceForms[i], 0);
    for (int i = 0; i < S::LabelCount; ++i) {
        QLabel* l = make(stubForm(i), StubPointSize);
        if (i >= S::StubLabelCount) l->setObjectName(l->objectName() + u'1');
        m_stubLabels[size_t(i)] = l;
    }
    theDate = m_face[PaycheckSheet::TheDate];
    // The sample date of the book's working year, as a paycheck's date prints.
    const LedgerWindow* main = LedgerWindow::existing();
    theDate->setText(sampleCheckDate(main ? main->workingYear() : QDate::currentDate().year()));
    payee = m_face[PaycheckSheet::Payee];
    amount = m_face[PaycheckSheet::Amount];
    spelledout = m_face[PaycheckSheet::SpelledOut];

    // Points become pixels by one factor for the whole page: this screen's pixels per
    // point, or more where a label's sample text would not show whole in its box.
    m_scale = std::max(1.0, logicalDpiY() / 72.0);
    const auto need = [this](const QLabel* l, QSize box) {
        const QSize text = textNeeds(l);
        m_scale =
            std::max({m_scale, double(text.width()) / box.width(), double(text.height()) / box.height()});
    };
    for (int i = 0; i < PaycheckSheet::CheckFaceCount; ++i)
        need(m_face[size_t(i)], FaceForms[i].size);
    for (int i = 0; i < S::LabelCount; ++i)
        need(m_stubLabels[size_t(i)], stubForm(i).size);
    Canvas1->setFixedSize(int(std::lround(PageWidth * m_scale)), int(std::lround(PageHeight * m_scale)));
    pageView->setWidget(Canvas1);
    fitToScreen();
}

void PayCheck::fitToScreen() {
    // The window is the page where the screen has room for it; a lower or narrower
    // screen scrolls it.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect room = s ? s->availableGeometry() : QRect(0, 0, 4096, 4096);
    // The title bar and the window's edges, which the window system adds: once shown, the
    // frame it gave, so that a page taller than the screen fills its height to the foot,
    // nothing of the windows beneath showing under it; before, room for a usual one.
    constexpr int FrameAllowance = 48;
    const int frame = isVisible() ? frameGeometry().height() - height() : FrameAllowance;
    const int bar = pageView->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize page = Canvas1->size();
    const int highest = room.height() - frame - menuBar()->sizeHint().height();
    const int widest = room.width() - 16;
    const bool scrollsDown = page.height() > highest;
    int width = page.width() + (scrollsDown ? bar : 0);
    const bool scrollsAcross = width > widest;
    if (scrollsAcross) width = widest;
    int height = page.height() + (scrollsAcross ? bar : 0);
    if (height > highest) height = highest;
    pageView->setHorizontalScrollBarPolicy(scrollsAcross ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    pageView->setVerticalScrollBarPolicy(scrollsDown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    pageView->setGeometry(0, 0, std::max(width, 64), std::max(height, 64));
    content()->setFixedSize(pageView->size());
    adjustSize();
    setFixedSize(sizeHint());
}

void PayCheck::showEvent(QShowEvent* event) {
    KWindow::showEvent(event);
    if (event->spontaneous()) return;
    fitToScreen();
    fitInsideScreen(this);
}

// ------------------------------------------------------------------ the layouts

void PayCheck::Event_Opening() {
    const LedgerWindow* main = LedgerWindow::existing();
    const QString checkRecord = main ? main->checkLayout : QString();
    if (checkRecord.isEmpty()) {
        for (int i = 0; i < PaycheckSheet::CheckFaceCount; ++i) {
            m_facePlaces[size_t(i)] = FacePositions[i];
            m_faceLocs[size_t(i)] = positionText(FacePositions[i]);
        }
    } else {
        const CheckLayout layout = CheckLayout::parse(checkRecord);
        // A path that no longer loads is kept, so the record is written as it was.
        m_graphicpath = layout.picture;
        const QImage picture = readPictureFile(m_graphicpath);
        // One pixel of the picture to a point of the page, as the check template shows it.
        if (!picture.isNull())
            Canvas1->setPixmap(QPixmap::fromImage(
                picture.scaled(picture.size() * m_scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        for (int i = 0; i < PaycheckSheet::CheckFaceCount; ++i) {
            m_faceLocs[size_t(i)] = layout.positions[size_t(i)];
            m_facePlaces[size_t(i)] = readPosition(m_faceLocs[size_t(i)]);
        }
    }
    m_stubs = PaycheckLayout::open(main ? main->paycheckLayout : QString());
    m_openedFaceLocs = m_faceLocs;
    m_openedStubLocs = m_stubs.locs;
    placeLabels();
}

void PayCheck::setLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    // A text longer than the sample shows whole; a right-aligned one keeps its right edge.
    const bool right = label->alignment() & Qt::AlignRight;
    QRect r = label->geometry();
    const QSize needs = textNeeds(label);
    if (needs.width() > r.width()) {
        if (right)
            r.setLeft(r.right() - needs.width() + 1);
        else
            r.setWidth(needs.width());
    }
    if (needs.height() > r.height()) r.setHeight(needs.height());
    label->setGeometry(r);
}

void PayCheck::placeLabels() {
    const auto lay = [this](QLabel* l, QPoint at, QSize box) {
        l->setGeometry(int(std::lround(at.x() * m_scale)), int(std::lround(at.y() * m_scale)),
                       int(std::lround(box.width() * m_scale)), int(std::lround(box.height() * m_scale)));
        setLabelText(l, l->text());
    };
    for (int i = 0; i < PaycheckSheet::CheckFaceCount; ++i)
        lay(m_face[size_t(i)], m_facePlaces[size_t(i)], FaceForms[i].size);
    for (int i = 0; i < S::LabelCount; ++i)
        lay(m_stubLabels[size_t(i)], m_stubs.places[size_t(i)], stubForm(i).size);
}

void PayCheck::moveAdvice(int top) {
    m_stubs.moveAdvice(top);
    placeLabels();
}

void PayCheck::moveAdvice1(int top) {
    m_stubs.moveAdvice1(top);
    placeLabels();
}

void PayCheck::closing() {
    LedgerWindow* main = LedgerWindow::existing();
    if (!main) return;
    // Only a place that differs from what the book's records gave is written: looking at
    // the template or printing through it leaves the book as it was, and a record the
    // check template changed meanwhile is not written over.
    bool changed = false;
    if (m_faceLocs != m_openedFaceLocs) {
        const QString record = paycheckCheckRecord(main->checkLayout, m_graphicpath, m_faceLocs);
        if (record != main->checkLayout) {
            main->checkLayout = record;
            changed = true;
        }
    }
    if (m_stubs.locs != m_openedStubLocs) {
        const QString record = m_stubs.record();
        if (record != main->paycheckLayout) {
            main->paycheckLayout = record;
            changed = true;
        }
    }
    if (changed) keepInBook(*main);
}

// ------------------------------------------------------------------ printing

QString PayCheck::spellitout(const QString& amountText) {
    return ::spellitout(amountText);
}

void PayCheck::fill(const PaycheckAdvice& a) {
    setLabelText(theDate, a.theDate);
    setLabelText(payee, a.payee);
    setLabelText(amount, a.amount);
    setLabelText(spelledout, a.spelledout);
    // The net-pay captions keep the form's text.
    const std::pair<Stub, const QString*> texts[] = {
        {S::Employer, &a.employer},     {S::Dates, &a.dates},       {S::Employee, &a.employee},
        {S::EmpSSN, &a.empSSN},         {S::Earnings, &a.earnings}, {S::Hrs, &a.hrs},
        {S::Rates, &a.rates},           {S::CurrentE, &a.currentE}, {S::YTDE, &a.ytdE},
        {S::Deductions, &a.deductions}, {S::CurrentD, &a.currentD}, {S::YTDD, &a.ytdD},
        {S::CurrentNet, &a.currentNet}, {S::YTDNet, &a.ytdNet},
    };
    for (const auto& [label, text] : texts) {
        setLabelText(stubLabel(label, false), *text);
        setLabelText(stubLabel(label, true), *text);
    }
}

PaycheckSheet PayCheck::sheet() const {
    PaycheckSheet s;
    for (int i = 0; i < PaycheckSheet::CheckFaceCount; ++i) {
        const QPoint at = m_facePlaces[size_t(i)];
        s.checkFace[size_t(i)] = {m_face[size_t(i)]->text(), at.x(), at.y(), FaceForms[i].size.width()};
    }
    for (int i = 0; i < S::LabelCount; ++i) {
        const QPoint at = m_stubs.places[size_t(i)];
        s.stubs[size_t(i)] = {m_stubLabels[size_t(i)]->text(), at.x(), at.y(), stubForm(i).size.width()};
    }
    // The check face prints in the size it shows in; a font sized in pixels has none.
    const double faceSize = payee->font().pointSizeF();
    s.checkFaceSize = faceSize > 0 ? faceSize : 12;
    s.stubSize = stubLabel(S::Employer, false)->font().pointSizeF();
    return s;
}

bool PayCheck::printCheck() {
    // The paper's edges come from the stored page setup, the one the dialog is shown for.
    return printForm(nullptr, QStringLiteral("paycheck"),
                     [this](PrinterPage& page, const PageFrame& frame) {
                         drawPaycheck(page, frame, sheet(), [&page](double points) {
                             page.setFont(PrintFace::Sans, points);
                             return page.lineHeight();
                         });
                     })
        .value_or(false);
}

// ------------------------------------------------------------------ the check drawer's slots

void installPaycheckTemplate() {
    pendingWindows().showPaycheckTemplate = [] { showInFront(PayCheck::instance()); };
    pendingWindows().printPaycheck = [](const PaycheckAdvice& advice) {
        PayCheck* sheet = PayCheck::instance();
        sheet->hide();
        sheet->fill(advice);
        const bool printed = sheet->printCheck();
        // Closing writes back only a layout that was changed.
        sheet->close();
        return printed;
    };
}
