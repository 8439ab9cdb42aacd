/*
 * Lets a test inspect a printout without a printer. A QPainter opened on the recorder asks it for
 * its metrics and its paint engine, and the engine turns the calls it records into entries in the
 * recorder's public lists, stamped with the current page number. The engine does not notice page
 * breaks, so newPage() has to be called before the next page is drawn. Entries pile up over the
 * recorder's life, so a second printout needs a fresh recorder or emptied lists.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextItem>

// A paint device that stands for a printer's page at 72 dots an inch, so one unit is one
// point, and writes down what is drawn on it: texts at their baselines, lines, filled
// rectangles and pictures, each with the page it is on.
class PageRecorder : public QPaintDevice {
  public:
    struct Text {
        int page;
        QPointF at;
        QString text;
    };
    struct Line {
        int page;
        QLineF line;
    };
    struct Fill {
        int page;
        QRectF rect;
        QColor colour;
    };
    struct Picture {
        int page;
        QRectF rect;
    };

    PageRecorder() : m_engine(this) {}
    ~PageRecorder() override = default;

    QList<Text> texts;
    QList<Line> lines;
    QList<Fill> fills;
    QList<Picture> pictures;
    int pages = 1;
    void newPage() { ++pages; }

    // The first text drawn that reads `text`; a null pointer when none does.
    const Text* find(const QString& text) const {
        // The match is on the whole text, case included, across all pages in drawing order. The
        // pointer leads into `texts`, so it must not be kept once more is drawn.
        for (const Text& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    QList<const Text*> findAll(const QString& text) const {
        QList<const Text*> found;
        for (const Text& t : texts)
            if (t.text == text) found.append(&t);
        return found;
    }
    // The whole recording as text, to compare two printouts.
    QStringList transcript() const {
        QStringList out;
        // The drawn text is filled in last, because a "%1" inside it would be replaced by a later
        // arg(). "Total" at (72, 90) on page 1 gives "T 1 72 90 Total".
        for (const Text& t : texts)
            out.append(QStringLiteral("T %1 %2 %3 %4").arg(t.page).arg(t.at.x()).arg(t.at.y()).arg(t.text));
        for (const Line& l : lines)
            out.append(QStringLiteral("L %1 %2 %3 %4")
                           .arg(l.page)
                           .arg(l.line.x1())
                           .arg(l.line.y1())
                           .arg(l.line.x2()));
        for (const Fill& f : fills)
            out.append(QStringLiteral("F %1 %2 %3 %4 %5")
                           .arg(f.page)
                           .arg(f.rect.y())
                           .arg(f.rect.width())
                           .arg(f.rect.height())
                           .arg(f.colour.name()));
        return out;
    }

    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&m_engine); }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        // 612 by 792 at 72 dots an inch is 8.5 by 11 inches, US Letter. The millimetres must agree
        // with that: 8.5 x 25.4 = 215.9, rounded to 216.
        case PdmWidth:
            return 612;
        case PdmHeight:
            return 792;
        case PdmWidthMM:
            return 216;
        case PdmHeightMM:
            return 279;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

  private:
    class Engine : public QPaintEngine {
      public:
        // Claiming all features keeps QPainter from emulating what an engine lacks, so primitives
        // arrive as they were drawn.
        explicit Engine(PageRecorder* device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        // The state arrives with flags for what has changed, so the brush colour is kept here for
        // the rectangles that follow.
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyBrush) m_brush = state.brush().color();
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            m_device->texts.append({m_device->pages, p, item.text()});
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i)
                m_device->lines.append({m_device->pages, lines[i]});
        }
        // The base class's integer overload converts to QRectF and ends up here, so one override
        // catches both.
        void drawRects(const QRectF* rects, int count) override {
            for (int i = 0; i < count; ++i)
                m_device->fills.append({m_device->pages, rects[i], m_brush});
        }
        void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
            m_device->pictures.append({m_device->pages, r});
        }
        void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
            m_device->pictures.append({m_device->pages, r});
        }
        // Polygons are accepted and leave no entry.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

      private:
        PageRecorder* m_device;
        QColor m_brush;
    };
    Engine m_engine;
};
