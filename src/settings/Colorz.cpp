/*
 * Lets the user switch journal row colouring on or off and pick a colour for each of nine account
 * classes, all held in the dialog's own members. The constructor builds the controls first, then
 * loads the colours and the switch from App::transactionColors. The swatches point at the colour
 * members, so a new pick shows at the next repaint. OK only hides the window, and
 * Defaults::Save_Pressed later reads classColours() and RadioGroup1Index() from it; Cancel closes
 * it.
 */
#include "settings/Colorz.h"

#include "app/App.h"
#include "app/Platform.h"
#include "settings/Defaults.h"
#include "ui/Canvas.h"
#include "ui/Form.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {
// A class colour's swatch: a grey frame with the colour inside, two pixels in.
class ColourSwatch : public Canvas {
  public:
    // The swatch keeps the address, not a copy, so it paints whatever the dialog's member holds at
    // that moment. The pointer must not be null.
    ColourSwatch(QWidget* parent, const QColor* colour) : Canvas(parent), m_colour(colour) {
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QColor(165, 165, 165));
        p.setBrush(Qt::NoBrush);
        // One is taken off because a one-pixel outline of width w covers w + 1 pixels. An 18 by 18
        // swatch gets its frame on pixels 0 and 17 and its fill on 2 to 15, with a one-pixel ring
        // between.
        p.drawRect(0, 0, width() - 1, height() - 1);
        p.fillRect(2, 2, width() - 4, height() - 4, *m_colour);
    }

  private:
    const QColor* m_colour;
};

QColor toColor(const RowColour& c) {
    return QColor(c.red, c.green, c.blue);
}

struct SwatchPlace {
    int left;
    int top;
    int labelWidth;
    const char* caption;
};

// Classes 1 to 9: the left column holds 1, 2, 3 and 8, the right one 4 to 7 and 9.
const SwatchPlace kPlaces[RowColourClasses] = {
    {27, 91, 100, "Assets (1xx)"},          {27, 117, 100, "Liabilities (2xx)"},
    {27, 143, 125, "Equity Capital (3xx)"}, {215, 91, 100, "Income (4xx)"},
    {215, 117, 115, "Cost of Sales (5xx)"}, {215, 143, 100, "Expenses (6xx)"},
    {215, 169, 100, "Payroll (7xx)"},       {27, 201, 125, "Other Income (8xx)"},
    {215, 201, 112, "Other Expense (9xx)"},
};
} // namespace

Colorz::Colorz() {
    setObjectName(QStringLiteral("Colorz"));
    form::frame(this, 380, 285, QStringLiteral("Color Preferences"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    buildForm();
    const ClassColours stored = startingRowColours(App::instance()->transactionColors);
    // Class numbers run from 1 and the stored colours from 0, so class 1 takes entry 0 and class 9
    // entry 8.
    for (int n = 1; n <= RowColourClasses; ++n)
        colorFor(n) = toColor(stored.at(n - 1));
    Event_Opening();
    // Watching starts last, once the stored colours and the On or Off choice are in place.
    m_changes.watch(this);
}

void Colorz::buildForm() {
    for (int n = 1; n <= RowColourClasses; ++n) {
        const SwatchPlace& place = kPlaces[n - 1];
        auto* swatch = new ColourSwatch(this, &colorFor(n));
        swatch->setObjectName(QStringLiteral("aColor%1").arg(n));
        swatch->setGeometry(place.left, place.top, 18, 18);
        swatch->MouseDown = [](QPoint) { return true; };
        // The class number is captured by value, so each swatch reports its own class after the
        // loop has moved on.
        swatch->MouseUp = [this, n](QPoint) { aColor_MouseUp(n); };
        m_swatches[n - 1] = swatch;
    }
    CancelBtn = form::button(this, "CancelBtn", QRect(104, 245, 80, 20), QStringLiteral("Cancel"));
    OKbtn = form::button(this, "OKbtn", QRect(196, 245, 80, 20), QStringLiteral("OK"));
    OKbtn->setDefault(true);
    setCancelButton(CancelBtn);

    RadioGroup1 = new QWidget(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(210, 14, 110, 20);
    m_group = new QButtonGroup(RadioGroup1);
    RadioOn = new QRadioButton(QStringLiteral("On"), RadioGroup1);
    RadioOn->setObjectName(QStringLiteral("RadioGroup1On"));
    RadioOn->setGeometry(0, 0, 55, 20);
    RadioOff = new QRadioButton(QStringLiteral("Off"), RadioGroup1);
    RadioOff->setObjectName(QStringLiteral("RadioGroup1Off"));
    RadioOff->setGeometry(55, 0, 55, 20);
    // These ids are the values RadioGroup1Index() returns, and Save_Pressed tests for 0 to mean
    // On, so they must not be swapped.
    m_group->addButton(RadioOn, 0);
    m_group->addButton(RadioOff, 1);
    RadioOn->setChecked(true);

    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (int n = 1; n <= RowColourClasses; ++n) {
        const SwatchPlace& place = kPlaces[n - 1];
        const QByteArray name = "StaticText" + QByteArray::number(n);
        // The swatch is 18 pixels wide and the caption starts 26 from its left edge, a gap of 8:
        // class 1 has its swatch at 27 to 44 and its caption from 53.
        QLabel* l =
            form::label(this, name.constData(), QRect(place.left + 26, place.top, place.labelWidth, 18),
                        QString::fromLatin1(place.caption), false);
        l->setFont(small);
    }
    StaticText10 = form::label(this, "StaticText10", QRect(27, 64, 170, 20),
                               QStringLiteral("Account allocation colors:"), false);
    QFont bold = small;
    bold.setBold(true);
    StaticText10->setFont(bold);
    StaticText11 = form::label(this, "StaticText11", QRect(63, 14, 140, 20),
                               QStringLiteral("Transaction coloring:"), false);

    setTabOrder(CancelBtn, OKbtn);
    setTabOrder(OKbtn, RadioOn);
    connect(CancelBtn, &QPushButton::clicked, this, &Colorz::CancelBtn_Pressed);
    connect(OKbtn, &QPushButton::clicked, this, &Colorz::OKbtn_Pressed);
    form::scaleForm(this, form::scaleToShow(this));
}

// Reading with value(0) keeps an empty list from failing: it yields a default element.
void Colorz::Event_Opening() {
    // Only the word is looked at here, not the length of the list.
    setRadioGroup1Index(isColoursOnWord(App::instance()->transactionColors.value(0)) ? 0 : 1);
}

// A number out of range is pulled to the nearest class, so 0 gives class 1 and 12 gives class 9.
// The reference is to the member itself; writing through it changes the colour.
QColor& Colorz::colorFor(int n) {
    QColor* colours[RowColourClasses] = {&colorFor1, &colorFor2, &colorFor3, &colorFor4, &colorFor5,
                                         &colorFor6, &colorFor7, &colorFor8, &colorFor9};
    return *colours[std::clamp(n, 1, RowColourClasses) - 1];
}

ClassColours Colorz::classColours() const {
    const QColor colours[RowColourClasses] = {colorFor1, colorFor2, colorFor3, colorFor4, colorFor5,
                                              colorFor6, colorFor7, colorFor8, colorFor9};
    ClassColours result;
    for (int n = 0; n < RowColourClasses; ++n)
        result.at(n) = {colours[n].red(), colours[n].green(), colours[n].blue()};
    return result;
}

int Colorz::RadioGroup1Index() const {
    return m_group->checkedId();
}

// An index with no button, such as 2, leaves the present choice standing.
void Colorz::setRadioGroup1Index(int index) {
    if (QAbstractButton* b = m_group->button(index)) b->setChecked(true);
}

// Unlike colorFor, this does not clamp: a number outside 1 to 9 gives null.
QWidget* Colorz::aColor(int n) const {
    return n >= 1 && n <= RowColourClasses ? m_swatches[n - 1] : nullptr;
}

void Colorz::aColor_MouseUp(int n) {
    QColor& colour = colorFor(n);
    // Only the three colour parts are kept; a picker's transparency is not.
    const QColor picked = Platform::pickColor(colour, QStringLiteral("Select a Color"));
    // Rebuilding from the three parts makes the colour opaque, so a pick that differs from the old
    // one only in transparency compares equal and is not noted as a change.
    const QColor kept(picked.red(), picked.green(), picked.blue());
    if (kept != colour) m_changes.note();
    colour = kept;
    update();
}

// The mark on Defaults is set even when no colour differs; Defaults::keepsTypedWork turns it into
// a noted change there, so closing the preferences takes account of this OK.
void Colorz::OKbtn_Pressed() {
    Defaults::instance()->Changed = true;
    m_changes.forget();
    hide();
}

void Colorz::CancelBtn_Pressed() {
    m_changes.forget();
    close();
}

bool Colorz::keepsTypedWork() {
    return m_changes.keep(this, OKbtn);
}
