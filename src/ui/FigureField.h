#pragma once

#include "book/Money.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

// The one refusal of a figure (an amount, a rate, a quantity, a price, hours) typed in a
// form that is not one number as typedAmount reads it: "The Debit "1.2.3" is not an
// amount.", with how a figure is written. Nothing else is said while one such notice is
// up, so the focus moving with it refuses nothing twice.
void refuseFigure(const QString& fieldName, const QString& typed);
// The one refusal of a figure larger than the field can take: "The Discount % "4000" is
// more than 100.", with `reason` below.
void refuseFigureAbove(const QString& fieldName, const QString& typed, Money most, const QString& reason);

// The figure typed into the field, as typedAmount reads it (blank reads as 0). None when
// it is no number: the notice names the field and the text, and the field keeps its text
// and takes the focus back.
std::optional<Money> typedFigure(QLineEdit* field, const QString& fieldName, int decimals = 2);
// typedFigure as a yes or no: whether the field is blank or holds one number.
bool figureAccepted(QLineEdit* field, const QString& fieldName, int decimals = 2);

// How a field that takes a figure names, reads and shows it.
struct FigureRule {
    // As the refusal names the field ("Amount Paid").
    QString name;
    // The mask the figure shows in once the field is left.
    QString mask;
    // The decimals the figure keeps (0 to 4); the figure worked is the one kept.
    int decimals = 2;
    // A figure kept with every decimal it keeps (a rate, a percent, a quantity, a price,
    // hours): shown in the mask only where the mask drops none of them (shownFigure).
    bool kept = false;
    // The most the figure can be (100 for a percent of a total, the hours of a pay
    // period); none when any figure is. A larger one is refused as text that is no
    // number is, and the figures it feeds are shown empty.
    std::optional<Money> most = std::nullopt;
    // Why, as the refusal's second line says it ("A weekly pay period holds 168 hours.").
    QString mostReason = {};
};

// The figure fields of one form and the figures worked from them. Every change of a
// field's text, typed or written, works the form's figures again (`work`), so what the
// form shows never waits for a field to be left, and never depends on how it was left;
// a field holding text that is no number leaves the figures it feeds empty, not stale.
// Leaving a field (Tab, Shift+Tab, a click anywhere, Return; not the window going to
// the back or a popup coming up over the field, which keep the focus where it was) shows
// a number in the field's mask, as it is kept, and refuses nothing: the one refusal of
// text that is no number comes at the command that uses the figure (accepted()).
class FigureFields : public QObject {
    Q_OBJECT
  public:
    // `work` is given the field whose text changed; none when the figures are worked
    // again for a field left or at the form's own request.
    using Work = std::function<void(QLineEdit* changed)>;
    FigureFields(QWidget* form, Work work);

    // The field takes a figure: its changes work the figures again, `feeds` are the
    // labels showing figures worked from it (empty while it holds no number).
    void add(QLineEdit* field, const FigureRule& rule, const QList<QLabel*>& feeds = {});
    // The field is read and shown as `rule` says from now on (a field that serves two
    // forms: a unit price for one, an amount for the other).
    void setRule(QLineEdit* field, const FigureRule& rule);
    // A field the form fills with a proposal (the counted cash, a proposed amount): entered
    // by a click, as by Tab, it is selected whole, so what is typed replaces the proposal.
    void propose(QLineEdit* field);
    // Runs before the figure of a field being left is shown (the item dialogs' pricing by
    // quantity with Alt held).
    void onLeaving(std::function<void(QLineEdit*)> step);

    // While one lives, the form writes its fields and its figures together (a paycheck
    // shown as posted): the fields' changes work nothing.
    class Filling {
      public:
        explicit Filling(FigureFields* fields);
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

      private:
        FigureFields* m_fields;
        bool m_was;
    };

    // The figure field the focus of `window` is in (the window's own focus, whether or not
    // the window is the active one) is left, as leaving it by Tab would: a command that
    // reads the fields (Print, Post) sees them as they are shown once left.
    static void leaveFocused(QWidget* window);

    // Works the figures again.
    void rework(QLineEdit* changed = nullptr);
    // Whether the figures are being worked now (a text the work writes is no change).
    bool working() const { return m_working; }

    // The figure of the field as kept (blank is 0); none when it is no number. Nothing is
    // said.
    std::optional<Money> figure(const QLineEdit* field) const;
    // figure() with no number as 0, for a figure the form has already refused or blanked.
    Money figureOr0(const QLineEdit* field) const;
    // Whether the field is blank or one number.
    bool reads(const QLineEdit* field) const;
    // Whether the field is blank or one number no larger than its rule's most.
    bool takes(const QLineEdit* field) const;
    // The field's text as the field shows it once left: a number in its mask, as kept;
    // blank, and text that is no number, as they are.
    QString shown(const QLineEdit* field) const;
    // The field's text as a record keeps it: a plain number as written ("15", "4300.50"),
    // so a record saved again unchanged is written as it was; anything else typed ("$5",
    // "1,000") as shown() gives it.
    QString recorded(const QLineEdit* field) const;
    // The field shows its figure as shown() gives it.
    void show(QLineEdit* field);
    // The field is left: the leaving step (onLeaving), its figure shown, the figures
    // worked again.
    void leave(QLineEdit* field);

    // Every field is blank or one number within its most; if not, the first that is not,
    // in the order they were added, is refused once, with the notice, and takes the focus.
    bool accepted();
    // The field is blank or one number within its most; if not, it is refused as
    // accepted() refuses.
    bool accepted(QLineEdit* field);
    // The first field that holds no number or one over its most, in the order they were
    // added; null when none.
    QLineEdit* firstRefused() const;
    // Whether the field is one of the form's figure fields.
    bool holds(const QObject* field) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        QLineEdit* field;
        FigureRule rule;
        QList<QLabel*> feeds;
    };
    const Entry* entry(const QObject* field) const;
    Entry* entry(const QObject* field);

    Work m_work;
    QList<Entry> m_entries;
    QList<QLineEdit*> m_proposals;
    std::function<void(QLineEdit*)> m_leaving;
    QLineEdit* m_clickedInto = nullptr;
    bool m_working = false;
};
