#include "vemo_test/text_fit.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QFile>
#include <QAbstractScrollArea>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "Utils/ScreenGeometryUtils.h"

namespace vemo_test {

namespace {

const QChar kEllipsis(0x2026);

struct Run {
    QString text;
    QRectF drawn;
    QRectF room;
};

// Paints nothing: notes each text run in device pixels with the clip it is drawn under.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    // The rest paints nothing either (the engine's own forms call each other round).
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawTextItem(const QPointF &p, const QTextItem &item) override {
        const QString text = item.text();
        if (text.trimmed().isEmpty())
            return;
        // The state's transform holds the one a widget is painted under inside its proxy too.
        const QTransform transform = state->transform();
        const QRectF drawn =
            transform.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        QRectF room = screen;
        if (painter()->hasClipping())
            room = room.intersected(transform.mapRect(painter()->clipBoundingRect()));
        if (!systemClip().isEmpty())
            room = room.intersected(QRectF(systemClip().boundingRect()));
        runs.push_back({text, drawn, room});
    }
    QRectF screen;
    std::vector<Run> runs;
};

class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(QSize size) : size(size) { engine.screen = QRectF(QPointF(0, 0), size); }
    QPaintEngine *paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override {
        const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmWidthMM:
            return size.width() * 254 / (10 * dpi);
        case PdmHeightMM:
            return size.height() * 254 / (10 * dpi);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
    QSize size;
    mutable TextRecorder engine;
};

// A run is cut when it reaches more than a pixel past its room across, or more than a quarter
// of its height up or down (the font's leading and descent may be trimmed by a tight widget), or
// when the toolkit shortened it in the middle to fit: an elision of our own ends the text.
bool isCut(const Run &run) {
    const qsizetype ellipsis = run.text.trimmed().indexOf(kEllipsis);
    if (ellipsis >= 0 && ellipsis < run.text.trimmed().size() - 1)
        return true;
    const double slack = run.drawn.height() / 4;
    return run.drawn.left() < run.room.left() - 1 || run.drawn.right() > run.room.right() + 1 ||
           run.drawn.top() < run.room.top() - slack || run.drawn.bottom() > run.room.bottom() + slack;
}

QString nameOf(const QObject *object) {
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

// The deepest widget or item under the point of the scene.
QString widgetAt(QGraphicsScene &scene, QPointF point) {
    for (QGraphicsItem *item : scene.items(point)) {
        if (!item->isVisible())
            continue;
        if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item); proxy && proxy->widget()) {
            QWidget *widget = proxy->widget();
            const QPoint inside = proxy->mapFromScene(point).toPoint();
            QWidget *child = widget->childAt(inside);
            return nameOf(child ? child : widget);
        }
        if (QGraphicsObject *object = item->toGraphicsObject())
            return nameOf(object);
    }
    return QStringLiteral("(no item)");
}

// The catalogue's ids, from the English translation file.
const QStringList &messageIds() {
    static const QStringList ids = [] {
        QStringList read;
        QFile file(QStringLiteral(VEMO_TS_DIR "/zorbi_en.ts"));
        if (!file.open(QIODevice::ReadOnly))
            return read;
        QXmlStreamReader xml(&file);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("source"))
                read << xml.readElementText();
        return read;
    }();
    return ids;
}

// The id whose translation in the installed language is the text: exactly, with its arguments
// filled in, else the longest one the text holds or that holds the text (a line of it).
QString messageOf(QString text) {
    if (text.endsWith(kEllipsis))
        text.chop(1);
    text = text.trimmed();
    // Shortened in the middle: its two ends.
    const QString head = text.section(kEllipsis, 0, 0), tail = text.section(kEllipsis, 1);
    const bool shortened = text.contains(kEllipsis);
    static const QRegularExpression argument(QStringLiteral("%L?[n0-9]"));
    QString nearest;
    qsizetype nearestLength = 2;
    for (const QString &id : messageIds()) {
        const QString translation = QCoreApplication::translate("ExternalStrings", id.toUtf8().constData(), nullptr, 2);
        if (translation == text || (shortened && translation.startsWith(head) && translation.endsWith(tail)))
            return id;
        QStringList parts = translation.split(argument);
        if (parts.size() > 1) {
            for (QString &part : parts)
                part = QRegularExpression::escape(part);
            if (QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*")))).match(text).hasMatch())
                return id;
        }
        const QString fixed = parts.size() > 1 ? translation.section(argument, 0, 0).trimmed() : translation;
        if (fixed.size() > nearestLength && (text.contains(fixed) || (text.size() > 5 && fixed.contains(text)))) {
            nearest = id;
            nearestLength = fixed.size();
        }
    }
    return nearest;
}

// Where the scene shows scrolled content: the viewports of the scroll areas in its proxies.
std::vector<QRectF> viewports(QGraphicsScene &scene, const QRectF &area) {
    std::vector<QRectF> found;
    for (QGraphicsItem *item : scene.items()) {
        auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item);
        if (!proxy || !proxy->widget() || !proxy->isVisible())
            continue;
        QList<QAbstractScrollArea *> areas = proxy->widget()->findChildren<QAbstractScrollArea *>();
        if (auto *own = qobject_cast<QAbstractScrollArea *>(proxy->widget()))
            areas << own;
        for (QAbstractScrollArea *scroll : areas) {
            QWidget *port = scroll->viewport();
            const QPoint corner = port->mapTo(proxy->widget(), QPoint(0, 0));
            found.push_back(proxy->mapRectToScene(QRectF(corner, port->size())).translated(-area.topLeft()));
        }
    }
    return found;
}

// A run that crosses the top or bottom of a viewport, within its width, is a row scrolled partly
// into view, not a cut text.
bool scrolledPartly(const Run &run, const std::vector<QRectF> &ports) {
    for (const QRectF &port : ports) {
        const bool within = run.drawn.left() >= port.left() - 1 && run.drawn.right() <= port.right() + 1;
        const bool crosses = (run.drawn.top() < port.top() && run.drawn.bottom() > port.top()) ||
                             (run.drawn.top() < port.bottom() && run.drawn.bottom() > port.bottom());
        if (within && crosses)
            return true;
    }
    return false;
}

} // namespace

std::vector<CutText> cutTexts(QGraphicsScene &scene, const QRectF &area) {
    // Cached items would reach the engine as pictures: they paint afresh meanwhile.
    struct Kept {
        QGraphicsItem *item;
        bool clips;
        QGraphicsItem::CacheMode cache;
    };
    std::vector<Kept> kept;
    for (QGraphicsItem *item : scene.items()) {
        kept.push_back({item, item->flags().testFlag(QGraphicsItem::ItemClipsToShape), item->cacheMode()});
        item->setFlag(QGraphicsItem::ItemClipsToShape, true);
        item->setCacheMode(QGraphicsItem::NoCache);
    }
    TextDevice device(area.size().toSize());
    {
        QPainter painter(&device);
        scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    }
    for (const Kept &k : kept) {
        k.item->setFlag(QGraphicsItem::ItemClipsToShape, k.clips);
        k.item->setCacheMode(k.cache);
    }

    const std::vector<QRectF> ports = viewports(scene, area);
    std::vector<CutText> cut;
    for (const Run &run : device.engine.runs) {
        // A run with no room at all, or wholly outside its room, is out of sight: a row scrolled
        // away, an item off the screen.
        if (run.room.isEmpty() || !run.drawn.intersects(run.room) || !isCut(run) || scrolledPartly(run, ports))
            continue;
        const QPointF start = run.drawn.topLeft() + QPointF(1, run.drawn.height() / 2) + area.topLeft();
        cut.push_back({run.text, messageOf(run.text), widgetAt(scene, start), run.drawn, run.room});
    }
    return cut;
}

const std::vector<QSize> &textFitScreens() {
    static const std::vector<QSize> screens{QSize(1920, 1080), QSize(1280, 720)};
    return screens;
}

void expectTextsFit(DictionaryHandler &dictionary, const std::function<QGraphicsScene *(QSize screen)> &make) {
    const QSize before = ScreenGeometryUtils::getScreenSize();
    for (const QString &language : dictionary.getTranslations()) {
        dictionary.setLanguage(language);
        for (const QSize &screen : textFitScreens()) {
            ScreenGeometryUtils::setScreenSize(screen);
            QGraphicsScene *scene = make(screen);
            if (!scene) {
                ADD_FAILURE() << "no scene at " << screen.width() << " x " << screen.height();
                continue;
            }
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            for (const CutText &text : cutTexts(*scene, QRectF(QPointF(0, 0), screen)))
                ADD_FAILURE() << "cut: \"" << text.text.toStdString() << "\" (message "
                              << (text.message.isEmpty() ? std::string("?") : text.message.toStdString())
                              << ", language " << language.toStdString() << ", " << screen.width() << " x "
                              << screen.height() << ", widget " << text.widget.toStdString() << "): drawn "
                              << std::lround(text.drawn.x()) << "," << std::lround(text.drawn.y()) << " "
                              << std::lround(text.drawn.width()) << " x " << std::lround(text.drawn.height())
                              << " in room " << std::lround(text.room.x()) << "," << std::lround(text.room.y())
                              << " " << std::lround(text.room.width()) << " x " << std::lround(text.room.height());
        }
    }
    dictionary.setLanguage(QStringLiteral("en_US"));
    ScreenGeometryUtils::setScreenSize(before);
}

} // namespace vemo_test
