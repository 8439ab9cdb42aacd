#pragma once

#include "book/CheckLayout.h"
#include "purchases/CheckPageWindow.h"

#include <QPoint>
#include <QString>
#include <array>

class Canvas;
class QMimeData;
struct CheckTexts;

// "Check Template": one printed check page, 612 by 792 points. Each item a check prints
// is a label the user drags over a picture of the check stock; where a label stands is
// where its text prints. The picture and the places are kept with the book
// (LedgerWindow::checkLayout) when the window closes.
class CheckTemplate : public CheckPageWindow, public SingleInstance<CheckTemplate> {
    Q_OBJECT
  public:
    using Label = CheckLayout::Label;

    // Builds the form and applies the book's layout; the caller shows the window (the
    // print of a queued check uses it without showing it).
    CheckTemplate();
    using SingleInstance<CheckTemplate>::instance;

    // ------------------------------------------------------------ controls
    Canvas* Canvas1 = nullptr;
    Canvas* CheckAmt = nullptr;
    Canvas* Label1 = nullptr;
    Canvas* memo = nullptr;
    Canvas* payee = nullptr;
    Canvas* Postal = nullptr;
    Canvas* spelledout = nullptr;
    Canvas* theDate = nullptr;
    Canvas* memo2 = nullptr;
    Canvas* Acct = nullptr;
    Canvas* AcctTitle = nullptr;
    Canvas* Advice = nullptr;
    Canvas* amount = nullptr;

    Canvas* label(Label which) const { return m_labels[size_t(which)]; }
    // The label's place on the page (window coordinates).
    QPoint labelPosition(Label which) const;
    // The position text kept for the label (theDateLoc, payeeLoc, ...): renewed when the
    // window opens and when a move of the label or of its group ends.
    const QString& loc(Label which) const { return m_locs[size_t(which)]; }
    // The layout record the window would store now.
    QString layoutRecord() const;

    // ------------------------------------------------------------ moving labels
    bool label_MouseDown(Label which, QPoint at);
    void label_MouseDrag(Label which, QPoint at);
    void label_MouseUp(Label which);

    // A picture file dropped on the canvas becomes the backdrop; false (nothing changes)
    // when it is no regular image file that loads, or its path cannot be kept.
    bool takePicture(const QString& path);
    // Text dropped on the amount label: shown there and written out in words below.
    void amount_DropObject(const QString& text);

    // ------------------------------------------------------------ printing
    // The labels' texts of a queued check.
    void fill(const CheckTexts& texts);
    // Prints every label's text at its place on one page. False when the user cancelled
    // the printer dialog or nothing could be printed.
    bool printCheck() override;

    void closing() override;

  private:
    void buildForm();
    void Event_Opening();
    void Canvas1_DropObject(const QMimeData* item);
    void setLabelText(Label which, const QString& text);
    void moveLabel(Label which, QPoint topLeft);
    void recordPosition(Label which);

    std::array<Canvas*, CheckLayout::LabelCount> m_labels{};
    std::array<QPoint, CheckLayout::LabelCount> m_formPositions{};
    std::array<QString, CheckLayout::LabelCount> m_locs;
    QString m_openedRecord;
    int horiz = 0;
    int vert = 0;
};
