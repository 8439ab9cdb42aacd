/*
 * Builds a form's controls at given places and later makes room in it for text that came out
 * larger than its box. No layout manager is involved: room is made by setting geometry directly
 * and resizing the window to match. The growing functions measure with the fonts in force, so
 * captions are set, and followChosenTextSize() is run, before them. scaleToShow() only measures;
 * its factor is meant for scaleForm(). A window whose minimum and maximum sizes agree counts as
 * fixed and stays fixed when it grows.
 */
#include "ui/Form.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/Pictures.h"
#include "app/PlainText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTextCursor>
#include <QToolTip>

namespace form {

// A pointSize of 0 or less keeps the font the label takes from its parent. A wrapped label starts
// at the top, so growToShow() can add lines below without moving the first.
QLabel* label(QWidget* parent, const char* name, QRect r, const QString& text, bool wraps, int pointSize) {
    auto* l = new QLabel(parent);
    // A label's text may hold a name from the book or a file's name: it shows as written.
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    l->setWordWrap(wraps);
    l->setAlignment(Qt::AlignLeft | (wraps ? Qt::AlignTop : Qt::AlignVCenter));
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    if (pointSize > 0) {
        QFont f = l->font();
        f.setPointSize(pointSize);
        l->setFont(f);
    }
    return l;
}

namespace {
class ElidingLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    // Measured afresh at each paint and each tooltip request, so a new text or width needs no
    // further call. text() keeps the whole string; only the drawing is shortened.
    bool cut() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }
    void paintEvent(QPaintEvent* event) override {
        if (!cut()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter p(this);
        const QRect r = contentsRect();
        // A cut text is drawn from the left whatever the label's own alignment, since the ellipsis
        // takes the place of its end.
        const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
        style()->drawItemText(&p, r, int(Qt::AlignLeft | vertical), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideRight, r.width()), foregroundRole());
    }
    bool event(QEvent* event) override {
        // A tooltip set on the label wins; otherwise the whole text is the tip, and only while
        // some of it is cut off.
        if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
            if (cut())
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), plainTip(text()), this);
            else
                QToolTip::hideText();
            return true;
        }
        return QLabel::event(event);
    }
};
} // namespace

QLabel* elidingLabel(QWidget* parent, const char* name, QRect r, const QString& text) {
    auto* l = new ElidingLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(r);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, QRect r, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    // In a QDialog a push button is auto-default unless told otherwise, and Return in a field
    // would press one of them.
    b->setAutoDefault(false);
    return b;
}

QPushButton* bevel(QWidget* parent, const char* name, QRect r, const QString& caption, const QIcon* icon,
                   const QString& tooltip) {
    auto* b = button(parent, name, r, caption);
    if (icon) {
        b->setIcon(*icon);
        b->setIconSize(QSize(r.width() - 4, r.height() - 4));
    }
    if (!tooltip.isEmpty()) b->setToolTip(tooltip);
    // A click leaves the focus in the field being typed in, so that field gets no FocusOut; a
    // command behind such a button calls FigureFields::leaveFocused() if it needs the field as
    // shown once left.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* canvas(QWidget* parent, const char* name, QRect r, const QIcon* picture) {
    auto* c = new QLabel(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(r);
    c->setFocusPolicy(Qt::NoFocus);
    c->setAttribute(Qt::WA_TranslucentBackground);
    c->setAlignment(Qt::AlignCenter);
    setCanvasPicture(c, picture);
    return c;
}

void setCanvasPicture(QLabel* canvas, const QIcon* picture) {
    const qreal dpr = canvas->devicePixelRatioF();
    canvas->setPixmap(pictureAt(picture, canvas->size(), dpr));
    // The address of the icon is kept so that scaleForm() can draw it again at a new size; the
    // icon has to outlive the canvas.
    canvas->setProperty("picture", QVariant::fromValue(static_cast<const void*>(picture)));
}

QLineEdit* field(QWidget* parent, const char* name, QRect r, const QString& text) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(r);
    return e;
}

namespace {
// Return in an address box that holds its two lines types the separator of the city line.
class TwoLineAddress : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QPlainTextEdit*>(watched);
        if (!box || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // With one line Return passes through and starts the second; from then on it types the
        // comma. A read-only box leaves the key alone.
        if (box->blockCount() < 2 || box->isReadOnly()) return false;
        box->insertPlainText(QStringLiteral(", "));
        return true;
    }
};
} // namespace

QPlainTextEdit* addressField(QWidget* parent, QRect r, Qt::ScrollBarPolicy verticalBar, bool frameless) {
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(QStringLiteral("AddressField"));
    e->setGeometry(r);
    if (frameless) e->setFrameShape(QFrame::NoFrame);
    e->setVerticalScrollBarPolicy(verticalBar);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setTabChangesFocus(true);
    e->setEnabled(false);
    // A journal row keeps two lines of an address, the street and the city, so the box
    // takes two: Return on a full box goes on along the line (", "), and what is pasted
    // past the second line joins the city line. The box shows what will be kept and
    // printed.
    e->installEventFilter(new TwoLineAddress(e));
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e] {
        // setPlainText below fires this signal again; the text then has two lines and the second
        // call ends here.
        if (e->blockCount() <= 2) return;
        const QStringList lines = e->toPlainText().split(u'\n');
        QStringList city;
        for (const QString& line : lines.mid(1))
            if (!line.trimmed().isEmpty()) city.append(line.trimmed());
        const QString kept = lines.at(0) + u'\n' + city.join(QStringLiteral(", "));
        // setPlainText puts the cursor at the start. The old offset is put back, held to the end
        // of the text, as dropped blanks can make it shorter.
        const int at = std::min(e->textCursor().position(), int(kept.size()));
        e->setPlainText(kept);
        QTextCursor cursor = e->textCursor();
        cursor.setPosition(at);
        e->setTextCursor(cursor);
    });
    return e;
}

void blackOnWhite(QWidget* field) {
    QPalette p = field->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    field->setPalette(p);
}

QCheckBox* checkBox(QWidget* parent, const char* name, QRect r, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(r);
    return c;
}

QComboBox* comboBox(QWidget* parent, const char* name, QRect r, bool editable) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(r);
    c->setEditable(editable);
    return c;
}

void frame(QWidget* window, int width, int height, const QString& title, bool resizable) {
    window->setWindowTitle(title);
    // setFixedSize makes minimum and maximum equal, which growButtonRow(), scaleForm() and
    // growToShow() later take as the sign of a fixed window.
    if (resizable)
        window->resize(width, height);
    else
        window->setFixedSize(width, height);
}

void showCaptionsWhole(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        int needed = 0;
        bool toLeft = false;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) continue;
            needed = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin() + 2;
            toLeft = l->alignment() & Qt::AlignRight;
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            needed = w->sizeHint().width();
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().isEmpty()) continue;
            needed = b->fontMetrics().horizontalAdvance(b->text()) + 8;
            toLeft = true;
        } else {
            continue;
        }
        const int gain = needed - w->width();
        if (gain <= 0) continue;
        // Right-aligned labels and push buttons keep their right edge: x 100, width 50, needing
        // 70, goes to x 80. Where that would pass the left edge, x stays at 0 and the control
        // reaches further right.
        const int x = toLeft ? w->x() - gain : w->x();
        w->setGeometry(std::max(0, x), w->y(), needed, w->height());
    }
}

QSize buttonNeeds(const QPushButton* button) {
    const QFontMetrics fm = button->fontMetrics();
    return {fm.horizontalAdvance(button->text()) + 12, fm.height() + 4};
}

// Works out all the places first and sets them in a second pass, since how far the row passes the
// left margin is known only after its last button.
void growButtonRow(QWidget* window, QList<QPushButton*> row) {
    std::sort(row.begin(), row.end(), [](QPushButton* a, QPushButton* b) { return a->x() > b->x(); });
    int shift = 0;
    int height = 0;
    int left = window->width();
    QList<QRect> places;
    for (QPushButton* b : std::as_const(row)) {
        QRect r = b->geometry().translated(-shift, 0);
        const QSize needed = buttonNeeds(b);
        // A button at x 200, 80 wide and needing 100, starts at 180 and keeps its right edge;
        // shift is then 20, and each button left of it moves 20 further left, so the gaps stay.
        if (needed.width() > r.width()) {
            shift += needed.width() - r.width();
            r.setLeft(r.right() + 1 - needed.width());
        }
        height = std::max({height, r.height(), needed.height()});
        left = std::min(left, r.left());
        places.append(r);
    }
    // Passing the left edge, the row keeps the form's margin there and the window widens.
    const int wider = left < 8 ? 8 - left : 0;
    int taller = 0;
    for (qsizetype i = 0; i < row.size(); ++i) {
        QRect r = places.at(i).translated(wider, 0);
        // Tops stay where they are, so the window has to deepen by the largest gain in height to
        // keep the margin below the row.
        taller = std::max(taller, height - r.height());
        r.setHeight(height);
        row.at(i)->setGeometry(r);
    }
    if (wider == 0 && taller == 0) return;
    const QSize size(window->width() + wider, window->height() + taller);
    // resize() on a fixed window is held to its old size, so the limits themselves have to move.
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size);
    else
        window->resize(size);
}

// The largest ratio of needed to present size over the controls measured, in either direction: a
// label 80 wide needing 100 gives 1.25, a button 20 high needing 24 gives 1.2, and the answer is
// 1.25. Never below 1, so a form is not shrunk.
double scaleToShow(QWidget* window, const QList<QWidget*>& leaveOut) {
    double factor = 1;
    auto need = [&](QWidget* w, int width, int height) {
        if (w->width() > 0 && width > w->width()) factor = std::max(factor, double(width) / w->width());
        if (w->height() > 0 && height > w->height()) factor = std::max(factor, double(height) / w->height());
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (leaveOut.contains(w)) continue;
        const QFontMetrics fm = w->fontMetrics();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) continue;
            need(l, fm.horizontalAdvance(l->text()) + 2 * l->margin() + 2, fm.height());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            need(w, w->sizeHint().width(), w->sizeHint().height());
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (b->text().isEmpty()) continue;
            const QSize needed = buttonNeeds(b);
            need(b, needed.width(), needed.height());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->isEditable()) continue;
            // The box shows its widest item beside the arrow.
            need(c, c->sizeHint().width(), c->sizeHint().height());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (qobject_cast<QComboBox*>(e->parentWidget())) continue;
            const QMargins m = e->textMargins();
            need(e, fm.horizontalAdvance(e->text()) + m.left() + m.right() + 10, e->sizeHint().height());
        }
    }
    return factor;
}

// Each geometry is relative to its parent, so scaling every level by the same factor keeps nested
// controls in proportion. Fonts are left alone: the boxes grow around the text.
void scaleForm(QWidget* window, double factor) {
    if (factor == 1) return;
    auto scaled = [factor](int v) { return int(std::lround(v * factor)); };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow()) continue;
        const QRect r = w->geometry();
        w->setGeometry(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
        // A canvas draws its picture at its new size.
        if (auto* l = qobject_cast<QLabel*>(w); l && l->property("picture").isValid())
            setCanvasPicture(l, static_cast<const QIcon*>(l->property("picture").value<const void*>()));
    }
    const QSize size(scaled(window->width()), scaled(window->height()));
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size);
    else
        window->resize(size);
}

void fitText(QLabel* label, const QString& text) {
    // The label's own size is kept aside the first time, so a shorter text gets it back.
    if (!label->property("ownPointSize").isValid())
        label->setProperty("ownPointSize", label->font().pointSizeF());
    const double own = label->property("ownPointSize").toDouble();
    QFont f = label->font();
    f.setPointSizeF(own);
    const int room = label->width() - 2;
    double size = own;
    // Half a point at a time down to three quarters of the own size: 12 goes no lower than 9. A
    // text still too wide there is cut by the label, and the tooltip holds it whole.
    while (size - 0.5 >= own * 0.75 && QFontMetrics(f).horizontalAdvance(text) > room) {
        size -= 0.5;
        f.setPointSizeF(size);
    }
    label->setFont(f);
    label->setText(text);
    label->setToolTip(size < own ? plainTip(text) : QString());
}

void tallEnoughLabels(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) continue;
        // A label 13 high at y 40 whose font needs 18 goes to y 38 and height 18.
        const int gain = label->fontMetrics().height() - label->height();
        if (gain <= 0) continue;
        // Grown about its middle, where a centred line stands, so it keeps its place.
        label->setGeometry(label->x(), std::max(0, label->y() - gain / 2), label->width(),
                           label->height() + gain);
    }
}

void growToShow(QWidget* window, const QList<QLabel*>& labels) {
    QList<QLabel*> ordered = labels;
    // From the top down, so a label pushed by one above it is measured against its new place.
    std::sort(ordered.begin(), ordered.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    for (QLabel* label : ordered) {
        if (!label || !label->wordWrap() || label->text().isEmpty()) continue;
        const int needed = label->heightForWidth(label->width());
        const int gain = needed - label->height();
        if (gain <= 0) continue;
        // Taken before the label is resized: what starts below the old bottom moves down by the
        // gain, what stands beside the label stays. A label at y 20, 15 high and needing 30, sends
        // a control at y 40 to 55.
        const int bottom = label->geometry().bottom();
        for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != label && w->y() > bottom) w->move(w->x(), w->y() + gain);
        label->resize(label->width(), needed);
        if (window->minimumHeight() == window->maximumHeight())
            window->setFixedHeight(window->height() + gain);
        else
            window->resize(window->width(), window->height() + gain);
    }
}

// The window should have its final size by now, since its place is worked out from it. Without
// another visible window the primary screen is used, and without a screen a rectangle of 1024 by
// 768.
void centreOverFront(QWidget* window) {
    QWidget* front = nullptr;
    if (App* app = App::instance()) {
        for (QWidget* w : app->windowList())
            if (w != window && w->isVisible()) {
                front = w;
                break;
            }
    }
    const QRect area =
        front ? front->frameGeometry()
              : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                  : QRect(0, 0, 1024, 768));
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

void followChosenTextSize(QWidget* dialog) {
    const double factor = chosenTextFactor();
    // The form's own size, kept while the text follows a larger choice; whether the form
    // set the size itself or took its window's.
    static const char* const FormSize = "formPointSize";
    static const char* const OwnSize = "formSetSize";
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
        const bool following = w->property(FormSize).isValid();
        if (factor == 1) {
            if (!following) continue;
            if (w->property(OwnSize).toBool()) {
                QFont f = w->font();
                f.setPointSizeF(w->property(FormSize).toDouble());
                w->setFont(f);
            } else {
                // An empty font gives up the control's own setting, so it takes its parent's font
                // again and follows later changes of it.
                w->setFont(QFont());
            }
            // An invalid value removes the property, so the next larger choice records the form's
            // size afresh.
            w->setProperty(FormSize, QVariant());
            w->setProperty(OwnSize, QVariant());
            continue;
        }
        if (!following) {
            w->setProperty(FormSize, w->font().pointSizeF());
            w->setProperty(OwnSize, w->testAttribute(Qt::WA_SetFont));
        }
        // Worked from the form's size, not the present one, so choices do not multiply: 10 points
        // at 1.25 is 12.5, and at 1.5 afterwards 15.
        const double size = w->property(FormSize).toDouble() * factor;
        if (size <= 0 || qFuzzyCompare(w->font().pointSizeF(), size)) continue;
        QFont f = w->font();
        f.setPointSizeF(size);
        w->setFont(f);
    }
}

void onTyping(QWidget* form, const std::function<void()>& typed) {
    onTyping(form, std::function<void(QWidget*)>([typed](QWidget*) { typed(); }));
}

// Connects to the controls present now; one added later is not heard. Line edits are heard by
// textEdited and buttons by clicked, which setText() and setChecked() do not emit, so filling
// those from the program reports nothing.
void onTyping(QWidget* form, const std::function<void(QWidget* field)>& typed) {
    // Editable lists' own text fields are among the line edits.
    for (QLineEdit* f : form->findChildren<QLineEdit*>())
        QObject::connect(f, &QLineEdit::textEdited, form, [f, typed] { typed(f); });
    for (QComboBox* c : form->findChildren<QComboBox*>())
        QObject::connect(c, &QComboBox::activated, form, [c, typed] { typed(c); });
    // A text area tells no typing from the program's writing: a change while it holds the
    // focus is the user's.
    for (QPlainTextEdit* t : form->findChildren<QPlainTextEdit*>())
        QObject::connect(t, &QPlainTextEdit::textChanged, form, [t, typed] {
            if (t->hasFocus()) typed(t);
        });
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
        if (b->isCheckable() && !qobject_cast<QPushButton*>(b))
            QObject::connect(b, &QAbstractButton::clicked, form, [b, typed] { typed(b); });
}

} // namespace form
