#pragma once

#include "book/PaycheckLayout.h"
#include "book/PaycheckPrint.h"
#include "purchases/CheckPageWindow.h"

#include <QPoint>
#include <QString>
#include <array>

class Canvas;
class QLabel;
class QScrollArea;
struct PaycheckAdvice;

// "PayCheck Template": one printed paycheck page, 612 by 792 points: the check face
// (date, payee, amount, amount in words) over the picture of the check stock, and two
// identical advice stubs. The labels stand where the book's check and paycheck layouts
// put them; the window shows the layout and prints through it, it does not edit it.
// The page is drawn a point to a pixel of a 72-dpi screen, scaled as one for this screen,
// and scrolls on a screen lower than the page.
class PayCheck : public CheckPageWindow, public SingleInstance<PayCheck> {
    Q_OBJECT
  public:
    using Stub = PaycheckLayout::Label;
    using Face = PaycheckSheet::CheckFaceLabel;

    // Builds the form and places the labels from the book's layouts; the caller shows
    // the window (a paycheck is printed through it without showing it).
    PayCheck();
    using SingleInstance<PayCheck>::instance;

    // ------------------------------------------------------------ controls
    QScrollArea* pageView = nullptr;
    Canvas* Canvas1 = nullptr;
    QLabel* theDate = nullptr;
    QLabel* payee = nullptr;
    QLabel* amount = nullptr;
    QLabel* spelledout = nullptr;

    QLabel* checkFaceLabel(Face which) const { return m_face[size_t(which)]; }
    QLabel* stubLabel(Stub which, bool lower) const {
        return m_stubLabels[size_t(PaycheckLayout::index(which, lower))];
    }

    // Places on the page, in points.
    QPoint checkFacePosition(Face which) const { return m_facePlaces[size_t(which)]; }
    QPoint stubPosition(Stub which, bool lower) const {
        return m_stubs.places[size_t(PaycheckLayout::index(which, lower))];
    }
    // The position texts kept for the book (theDateLoc ... spelledoutLoc, employerLoc ...
    // YTDNetLoc1).
    const QString& checkFaceLoc(Face which) const { return m_faceLocs[size_t(which)]; }
    const QString& stubLoc(Stub which, bool lower) const {
        return m_stubs.locs[size_t(PaycheckLayout::index(which, lower))];
    }
    // Screen pixels per page point.
    double scale() const { return m_scale; }

    // The upper (moveAdvice) or lower (moveAdvice1) stub moved as one to a new header
    // row; the place is kept with the book when the window closes.
    void moveAdvice(int top);
    void moveAdvice1(int top);

    // ------------------------------------------------------------ printing
    // The texts of one paycheck: the check face, the upper stub, and the lower stub the
    // same as the upper.
    void fill(const PaycheckAdvice& advice);
    // The amount in words for the check face.
    static QString spellitout(const QString& amountText);
    // The page as it would print now.
    PaycheckSheet sheet() const;
    bool printCheck() override;

    void closing() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildForm();
    void fitToScreen();
    void Event_Opening();
    void placeLabels();
    void setLabelText(QLabel* label, const QString& text);

    std::array<QLabel*, PaycheckSheet::CheckFaceCount> m_face{};
    std::array<QLabel*, PaycheckLayout::LabelCount> m_stubLabels{};
    std::array<QPoint, PaycheckSheet::CheckFaceCount> m_facePlaces{};
    std::array<QString, PaycheckSheet::CheckFaceCount> m_faceLocs;
    PaycheckLayout m_stubs;
    // What the book's records gave when the window opened: only a change from these is
    // written back.
    std::array<QString, PaycheckSheet::CheckFaceCount> m_openedFaceLocs;
    std::array<QString, PaycheckLayout::LabelCount> m_openedStubLocs;
    double m_scale = 1;
};

// Fills the check drawer's paycheck slots (the template, and printing through it).
void installPaycheckTemplate();
