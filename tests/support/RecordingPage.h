#pragma once

#include "book/PrintedPage.h"

#include <QList>
#include <QString>
#include <QStringList>

// A page that keeps what is drawn on it, for worked-out positions: every character is
// six points wide, so a right edge gives its text's x by hand.
class RecordingPage : public PrintedPage {
  public:
    static constexpr double CharWidth = 6;

    struct Item {
        int page;
        double x, y;
        QString text;
        bool isLine = false;
        double x2 = 0, y2 = 0;
        double stretch = 1; // below 1 for a squeezed text
    };
    QList<Item> items;
    int page = 1;

    double width(const QString& t) const override { return CharWidth * t.size(); }
    QString fitted(const QString& t, double room) const override {
        if (width(t) <= room) return t;
        const int keep = int(room / CharWidth) - 1;
        return keep > 0 ? t.left(keep) + QChar(0x2026) : QString();
    }
    void text(double x, double y, const QString& t) override { items.append({page, x, y, t}); }
    void squeezedText(double x, double y, const QString& t, double stretch) override {
        items.append({page, x, y, t, false, 0, 0, stretch});
    }
    void line(double x1, double y1, double x2, double y2) override {
        items.append({page, x1, y1, QString(), true, x2, y2});
    }
    void newPage() override { ++page; }
    // The zoom asked for last: every position recorded is before it.
    double zoomFactor = 1;
    void zoom(double factor, double, double) override { zoomFactor = factor; }

    // The texts drawn, each as "page:x,y text"; lines as "page:x,y-x2,y2 rule".
    QStringList drawn() const {
        QStringList out;
        for (const Item& i : items)
            out.append(
                i.isLine
                    ? QStringLiteral("%1:%2,%3-%4,%5 rule").arg(i.page).arg(i.x).arg(i.y).arg(i.x2).arg(i.y2)
                    : QStringLiteral("%1:%2,%3 %4").arg(i.page).arg(i.x).arg(i.y).arg(i.text));
        return out;
    }
    // The first item whose text is `t`; null when none.
    const Item* find(const QString& t) const {
        for (const Item& i : items)
            if (i.text == t) return &i;
        return nullptr;
    }
    // Every item drawn at baseline y on page p.
    QStringList textsAt(int p, double y) const {
        QStringList out;
        for (const Item& i : items)
            if (i.page == p && i.y == y && !i.isLine) out.append(i.text);
        return out;
    }
};
