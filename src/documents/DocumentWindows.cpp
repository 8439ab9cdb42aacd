#include "documents/DocumentWindows.h"

#include "app/App.h"
#include "app/MenuBar.h"
#include "app/Pictures.h"
#include "book/Text.h"
#include "entry/EntryMenus.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ui/EdgeAnchors.h"
#include "ui/Form.h"
#include "ui/dialogs/Questions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace documents {

namespace {
QRect drawnPlace(const QWidget* w);
bool widenLeft(QWidget* w, int gain);

// The width a one-line caption (label, box, button, choice) lacks for its text, 0 when it
// has enough; `toLeft`: the side form::showCaptionsWhole widens it to.
int widthLacking(const QWidget* w, bool& toLeft) {
    int needed = 0;
    toLeft = false;
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) return 0;
        needed = l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin() + 2;
        toLeft = l->alignment() & Qt::AlignRight;
    } else if (qobject_cast<const QCheckBox*>(w)) {
        needed = w->sizeHint().width();
    } else if (const auto* b = qobject_cast<const QPushButton*>(w)) {
        if (b->text().isEmpty()) return 0;
        needed = b->fontMetrics().horizontalAdvance(b->text()) + 12;
        toLeft = true;
    } else if (const auto* c = qobject_cast<const QComboBox*>(w); c && !c->isEditable()) {
        needed = c->sizeHint().width();
    }
    return std::max(0, needed - w->width());
}

// The place `w` takes widened by `gain` to one side, when the room there is free: clear
// of every other control of the form and inside it; else an empty rectangle.
QRect widenedInto(const QWidget* w, int gain, bool toLeft) {
    const QRect r = w->geometry();
    const QRect grown = toLeft ? r.adjusted(-gain, 0, 0, 0) : r.adjusted(0, 0, gain, 0);
    if (grown.left() < 0 || grown.right() >= w->parentWidget()->width()) return {};
    const QRect taken = toLeft ? QRect(grown.left() - 2, r.top(), gain + 2, r.height())
                               : QRect(r.right() + 1, r.top(), gain + 2, r.height());
    for (const QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != w && !other->isHidden() && drawnPlace(other).intersects(taken)) return {};
    return grown;
}

// A caption narrower than its text takes the width it lacks from the free room beside it,
// on the side form::showCaptionsWhole would widen it to, else on the other, else by
// pushing the controls on its left aside. Returns whether it now shows whole.
bool widenInPlace(QWidget* w) {
    bool toLeft = false;
    const int gain = widthLacking(w, toLeft);
    if (gain <= 0) return false;
    QRect grown = widenedInto(w, gain, toLeft);
    if (grown.isNull()) grown = widenedInto(w, gain, !toLeft);
    if (grown.isNull()) return widenLeft(w, gain);
    w->setGeometry(grown);
    return true;
}

// Where a control draws: a one-line label its text, right- or left-aligned in its box
// (an empty one, a figure yet to come, its whole box); any other control its box.
QRect drawnPlace(const QWidget* w) {
    const QRect r = w->geometry();
    const auto* l = qobject_cast<const QLabel*>(w);
    if (!l || l->wordWrap() || !l->pixmap().isNull() || l->text().isEmpty()) return r;
    const int width = std::min(r.width(), l->fontMetrics().horizontalAdvance(l->text()) + 2);
    if (l->alignment() & Qt::AlignRight) return QRect(r.right() + 1 - width, r.y(), width, r.height());
    if (l->alignment() & Qt::AlignHCenter) return QRect(r.center().x() - width / 2, r.y(), width, r.height());
    return QRect(r.x(), r.y(), width, r.height());
}

// `w` takes `gain` more pixels on its left; the controls on its left in its row make way,
// each pushing on the one before it, as far as the gaps between them do not take the
// push. Nothing changes when that would push a control past the form's left edge.
bool widenLeft(QWidget* w, int gain) {
    constexpr int Gap = 3;
    const QList<QWidget*> controls = w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<std::pair<QWidget*, QRect>> moved{{w, w->geometry()}};
    w->setGeometry(w->geometry().adjusted(-gain, 0, 0, 0));
    QWidget* pusher = w;
    for (;;) {
        const QRect drawn = drawnPlace(pusher);
        QWidget* nearest = nullptr;
        QRect nearestPlace;
        for (QWidget* other : controls) {
            if (other->isHidden() ||
                std::any_of(moved.begin(), moved.end(), [other](const auto& m) { return m.first == other; }))
                continue;
            const QRect r = drawnPlace(other);
            if (r.left() >= drawn.left() || r.bottom() < drawn.top() || r.top() > drawn.bottom()) continue;
            if (!nearest || r.right() > nearestPlace.right()) {
                nearest = other;
                nearestPlace = r;
            }
        }
        const int push = nearest ? nearestPlace.right() + Gap - drawn.left() : 0;
        if (push <= 0) return true;
        moved.append({nearest, nearest->geometry()});
        nearest->move(nearest->x() - push, nearest->y());
        if (drawnPlace(nearest).left() < 0) {
            for (const auto& [control, place] : moved)
                control->setGeometry(place);
            return false;
        }
        pusher = nearest;
    }
}

// The figures of the totals (right-aligned labels the form fills later) are given the
// width of an amount in the millions, and the date field that of the longest date, where
// the form's scale left them short: the controls beside them make way.
void showFiguresWhole(QWidget* content) {
    const QString amount = QStringLiteral("(9,999,999.99)");
    for (QLabel* l : content->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!l->text().isEmpty() || !(l->alignment() & Qt::AlignRight) || l->objectName() == u"ItemCount" ||
            l->objectName() == u"Tax")
            continue;
        const int gain = l->fontMetrics().horizontalAdvance(amount) + 2 * l->margin() + 2 - l->width();
        if (gain > 0) widenLeft(l, gain);
    }
    if (auto* date =
            content->findChild<QLineEdit*>(QStringLiteral("DateField"), Qt::FindDirectChildrenOnly)) {
        const int gain =
            date->fontMetrics().horizontalAdvance(shortDate(QDate(2026, 12, 31))) + 10 - date->width();
        if (gain > 0) widenLeft(date, gain);
    }
}

// The window system frames a window only once it shows; the frame the program's other
// windows have stands for it until then.
QSize frameAround(const QWidget* window) {
    QSize frame = window->frameGeometry().size() - window->size();
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (!frame.isNull()) break;
        if (top != window && top->isVisible()) frame = top->frameGeometry().size() - top->size();
    }
    return frame;
}

// The one factor by which the document's form grows for every caption, button and field
// to show whole in the screen's font, no larger than the screen's available area holds
// the window: a caption the free room beside it can widen does not grow the form.
double formScale(KWindow* window, QSize design, int bar) {
    // Captions the free room beside them widens (form::showCaptionsWhole, or on their
    // other side) are measured at the width they will have.
    window->content()->resize(design);
    const QList<QWidget*> controls = window->content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<QRect> places;
    for (const QWidget* w : controls)
        places.append(w->geometry());
    QList<QWidget*> widened;
    for (QWidget* w : controls) {
        bool toLeft = false;
        if (widthLacking(w, toLeft) > 0 && widenInPlace(w)) widened.append(w);
        for (qsizetype i = 0; i < controls.size(); ++i)
            controls.at(i)->setGeometry(places.at(i));
    }
    double factor = form::scaleToShow(window->content(), widened);
    // Those still need the height of their text.
    for (const QWidget* w : std::as_const(widened))
        if (w->height() > 0) factor = std::max(factor, double(w->fontMetrics().height()) / w->height());
    if (factor <= 1) return 1;
    if (const QScreen* screen = window->screen() ? window->screen() : QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const QSize frame = frameAround(window);
        factor = std::min({factor, double(area.width() - frame.width()) / design.width(),
                           double(area.height() - frame.height() - bar) / design.height()});
    }
    return std::max(1.0, factor);
}
// The mailing address box holds the two lines a journal row keeps: a box too low for them
// grows upwards into the free room above it, clear of the controls there.
void showBothAddressLines(QWidget* content) {
    auto* box =
        content->findChild<QPlainTextEdit*>(QStringLiteral("AddressField"), Qt::FindDirectChildrenOnly);
    if (!box) return;
    const int margins = box->height() - box->viewport()->height() > 0 ? box->frameWidth() * 2 : 0;
    const int needed = 2 * box->fontMetrics().lineSpacing() +
                       int(std::ceil(2 * box->document()->documentMargin())) + margins + 2;
    if (needed <= box->height()) return;
    int top = box->y() - (needed - box->height());
    for (QWidget* other : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = other->geometry();
        if (other == box || other->isHidden() || r.bottom() >= box->y()) continue;
        if (r.right() >= box->x() && r.left() <= box->geometry().right()) top = std::max(top, r.bottom() + 3);
    }
    box->setGeometry(box->x(), top, box->width(), box->geometry().bottom() - top + 1);
}
} // namespace

void setUpWindow(KWindow* window, const QString& name, const QString& title,
                 const std::function<void()>& buildForm, QSize design, int minimumHeight) {
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->installMenuBar();
    buildForm();
    // A larger screen text grows the whole form alike, so its rows and columns keep their
    // order; what the screen's area then still leaves short widens in place.
    const auto* menus = qobject_cast<const QMenuBar*>(window->menuWidget());
    const int bar = menus && !menus->isNativeMenuBar() ? menus->sizeHint().height() : 0;
    const double factor = formScale(window, design, bar);
    if (factor > 1) {
        QWidget* c = window->content();
        form::scaleForm(c, factor);
        for (EdgeAnchors* anchors : c->findChildren<EdgeAnchors*>(Qt::FindDirectChildrenOnly))
            anchors->scale(factor);
        design = c->size();
        minimumHeight = int(std::lround(minimumHeight * factor));
    }
    for (QWidget* w : window->content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        widenInPlace(w);
    form::showCaptionsWhole(window->content());
    showBothAddressLines(window->content());
    showFiguresWhole(window->content());
    placeWindow(window, design, minimumHeight);
    // Centred over a window near the screen's edge, a large form keeps inside the screen.
    if (const QScreen* screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        const QSize frame = window->size() + frameAround(window);
        window->move(std::max(area.left(), std::min(window->x(), area.right() + 1 - frame.width())),
                     std::max(area.top(), std::min(window->y(), area.bottom() + 1 - frame.height())));
    }
}

void placeWindow(KWindow* window, QSize design, int minimumHeight) {
    const auto* menus = qobject_cast<const QMenuBar*>(window->menuWidget());
    const int bar = menus && !menus->isNativeMenuBar() ? menus->sizeHint().height() : 0;
    window->setMinimumSize(design.width(), minimumHeight + bar);
    window->setMaximumSize(32000, 32000);
    window->resize(design.width(), design.height() + bar);
    form::centreOverFront(window);
}

void paintWells(QWidget* content, const DocumentHeader& h, const TradeDocumentControls& f) {
    QPainter p(content);
    const bool dark = darkAppearance();
    const QColor backdrop = dark ? QColor(85, 103, 103) : QColor(178, 196, 194);
    const QColor well = dark ? QColor(105, 123, 123) : QColor(255, 255, 254);
    p.fillRect(QRect(0, 0, content->width() + 1, content->height() + 1), backdrop);
    for (QWidget* w : std::initializer_list<QWidget*>{h.DateField, f.Customer, f.JobRef, f.Discount,
                                                      f.SalesDiscount, f.SalesTaxBtn, f.Paid})
        if (!w->isHidden())
            p.fillRect(w == f.Customer ? w->geometry().adjusted(0, 2, 0, 0) : w->geometry(), well);
    QPalette pal = f.AddressField->palette();
    if (pal.color(QPalette::Base) != well) {
        pal.setColor(QPalette::Base, well);
        f.AddressField->setPalette(pal);
    }
}

void mailBoxToggled(const TradeDocumentControls& f, const JnlBox* journal) {
    if (f.CheckBox1->isChecked()) {
        f.AddressField->setEnabled(true);
        f.AddressField->setPlainText(postedAddress(journal, f.Customer->text()));
    } else {
        f.AddressField->clear();
        f.AddressField->setEnabled(false);
    }
}

QString postedAddress(const JnlBox* journal, const QString& name) {
    for (int r = journal->rowCount() - 1; r >= 0; --r) {
        if (!textEq(journal->cell(r, JnlBox::Description), name)) continue;
        const QString street = journal->cell(r, journal->streetCell());
        if (!street.isEmpty()) return street + u'\n' + journal->cell(r, journal->cityCell());
    }
    return {};
}

std::optional<double> toggleTimer(double& startSeconds, QProgressBar* wheel, QLabel* timeField,
                                  QPushButton* button) {
    const QDateTime now = QDateTime::currentDateTime();
    const double seconds = double(now.toMSecsSinceEpoch()) / 1000.0;
    if (wheel->isHidden()) {
        startSeconds = seconds;
        timeField->setText(QStringLiteral("Began: ") + QLocale().toString(now.time(), QLocale::ShortFormat));
        wheel->show();
        button->setText(QStringLiteral("Time Stop"));
        return std::nullopt;
    }
    timeField->clear();
    wheel->hide();
    button->setText(QStringLiteral("Time Start"));
    return (seconds - startSeconds) / 3600.0;
}

void countProducts(const JournalLines& added, const JournalLines& removed) {
    LedgerWindow* main = LedgerWindow::instance();
    for (const JournalLine& line : removed)
        main->deleteProduct(line.description, line.account, line.jnl);
    for (const JournalLine& line : added)
        main->aProduct(line.description, line.account, line.jnl);
}

} // namespace documents
