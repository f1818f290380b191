// A paint device that keeps what is drawn on it instead of pixels: each text with its pen colour,
// font and where it went, and each pixmap's place and size. Tests read the texts a painter drew
// and where, which pixels alone cannot tell.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QTextItem>

#include <vector>

namespace recordings_test {

struct DrawnText {
    QString text;
    QPointF baseline;
    QColor color;
    QFont font;
};

struct DrawnPixmap {
    QRectF target;
    QSize size;
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override {
        if (state.state() & QPaintEngine::DirtyPen)
            pen_ = state.pen();
    }
    void drawPixmap(const QRectF &target, const QPixmap &pixmap, const QRectF &) override {
        pixmaps.push_back({target, pixmap.size()});
    }
    void drawTextItem(const QPointF &point, const QTextItem &item) override {
        texts.push_back({item.text(), point, pen_.color(), item.font()});
    }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
    std::vector<DrawnPixmap> pixmaps;

private:
    QPen pen_;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size_(size) {}
    ~RecordingDevice() override = default;
    QPaintEngine *paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }
    // The texts drawn, in order.
    QStringList textList() const {
        QStringList list;
        for (const DrawnText &drawn : engine.texts)
            list << drawn.text;
        return list;
    }
    const DrawnText *find(const QString &text) const {
        for (const DrawnText &drawn : engine.texts)
            if (drawn.text == text)
                return &drawn;
        return nullptr;
    }

    mutable RecordingEngine engine;

private:
    QSize size_;
};

} // namespace recordings_test
