#include "widgets/View.h"

#include <QPainter>
#include <QState>
#include <QStateMachine>
#include <QTimer>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "widgets/ViewFiles.h"

View::View(const QString &name, QGraphicsObject *parent) : BaseView(name, parent), windowName_(name) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setCacheMode(ScreenGeometryUtils::getItemsCacheMode());
}

View::~View() {
    View::hide();
    for (QTimer **timer : {&showTimer_, &hideTimer_}) {
        if (*timer) {
            (*timer)->stop();
            delete *timer;
            *timer = nullptr;
        }
    }
    if (showMachine_) {
        showMachine_->stop();
        delete showMachine_;
        showMachine_ = nullptr;
        shownState_ = nullptr;
    }
}

void View::initLayoutDefaults() {
    Properties *p = ThemeHandler::getInstance()->getPropertiesFile(VIEW_PROPERTIES_FILENAME);
    auto text = [p](const char *key, const char *fallback) {
        return QString::fromStdString(p->getString(key, fallback));
    };
    // How the parsers' error lines name a value.
    auto name = [](const char *key) { return VIEW_PROPERTIES_FILENAME + QLatin1Char(':') + QLatin1String(key); };
    // The type first, so that the background description is built as the right kind.
    setBackgroundGradientType(p->getInt("background-gradient-type", 0, theme_range::count));
    setTopGradientData(text("top-gradient-data", ""), name("top-gradient-data"));
    setTopGradientFocusedData(text("top-focused-gradient-data", ""), name("top-focused-gradient-data"));
    setBackgroundGradientData(text("background-gradient-data", ""), name("background-gradient-data"));
    setBackgroundGradientDimensionData(text("background-gradient-dimension-data", ""));
    topGradientHeight_ = ScreenGeometryUtils::getHeightFor(p->getInt("top-gradient-height", 26, theme_range::length));
    paintTopGradient_ = p->getInt("paint-top-gradient", 0, theme_range::flag) != 0;
    paintBackgroundGradient_ = p->getInt("paint-background-gradient", 0, theme_range::flag) != 0;
    topGradient_.setFinalStop(0, topGradientHeight_);
    topFocusedGradient_.setFinalStop(0, topGradientHeight_);
    backgroundColor_ =
        ScreenGeometryUtils::createColorFromRGBAHex(text("background-color", "00FF00"), name("background-color"));
    outlineColor_ =
        ScreenGeometryUtils::createColorFromRGBAHex(text("outline-color", "888888FF"), name("outline-color"));
    outlineWidth_ = p->getInt("outline-width", 1, theme_range::length);
    paintOutline_ = p->getInt("paint-outline", 1, theme_range::flag) != 0;
    borderLineColor_ =
        ScreenGeometryUtils::createColorFromRGBAHex(text("border-line-color", "00FF00FF"), name("border-line-color"));
    borderLineWidth_ = p->getInt("border-line-width", 2, theme_range::length);
    paintTopBorderLine_ = p->getInt("paint-top-border-line", 0, theme_range::flag) != 0;
    paintBottomBorderLine_ = p->getInt("paint-bottom-border-line", 0, theme_range::flag) != 0;
}

void View::setTopGradientData(QString data, const QString &key) {
    if (data.isEmpty())
        return;
    topGradientData_ = data;
    topGradient_ = ScreenGeometryUtils::getLinearGradient(data, key);
    topGradient_.setFinalStop(0, topGradientHeight_);
}

void View::setTopGradientFocusedData(QString data, const QString &key) {
    if (data.isEmpty())
        return;
    topFocusedGradientData_ = data;
    topFocusedGradient_ = ScreenGeometryUtils::getLinearGradient(data, key);
    topFocusedGradient_.setFinalStop(0, topGradientHeight_);
}

void View::setBackgroundGradientData(QString data, const QString &key) {
    if (data.isEmpty())
        return;
    backgroundGradientData_ = data;
    if (backgroundGradientType_ == 2)
        backgroundRadialGradient_ = ScreenGeometryUtils::getRadialGradient(data, key);
    else if (backgroundGradientType_ == 1)
        backgroundLinearGradient_ = ScreenGeometryUtils::getLinearGradient(data, key);
}

void View::show(int) { QGraphicsWidget::show(); }

void View::hide(int) {
    setFocused(false);
    QGraphicsWidget::hide();
}

void View::setFocused(bool focused) {
    focused_ = focused;
    update();
}

qreal View::paintWidth() const { return static_cast<int>(size().width()); }
qreal View::paintHeight() const { return static_cast<int>(size().height()); }

QPen View::linePen(const QColor &colour, double width) const {
    QPen pen(colour);
    pen.setWidthF(width);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    return pen;
}

void View::paintDefaultBackground(QPainter *painter) {
    if (!painter || !painter->isActive())
        return;
    painter->setBrush(QBrush(backgroundColor_, Qt::SolidPattern));
    painter->setPen(Qt::NoPen);
    painter->drawRect(QRectF(0, 0, paintWidth(), paintHeight()));
}

void View::paintDefaultBackgroundGradient(QPainter *painter) {
    if (!painter || !painter->isActive() || !paintBackgroundGradient_)
        return;
    const QSizeF area(paintWidth(), paintHeight());
    if (backgroundGradientType_ == 1) {
        ScreenGeometryUtils::getLinearGradientDimensions(backgroundGradientDimensionData_, &backgroundLinearGradient_,
                                                         area);
        painter->setBrush(backgroundLinearGradient_);
    } else if (backgroundGradientType_ == 2) {
        ScreenGeometryUtils::getRadialGradientDimensions(backgroundGradientDimensionData_, &backgroundRadialGradient_,
                                                         area);
        painter->setBrush(backgroundRadialGradient_);
    }
    painter->setPen(Qt::NoPen);
    painter->drawRect(QRectF(QPointF(0, 0), area));
}

void View::paintDefaultTopGradient(QPainter *painter) {
    if (!painter || !painter->isActive() || !paintTopGradient_)
        return;
    painter->setBrush(focused_ ? topFocusedGradient_ : topGradient_);
    painter->setPen(Qt::NoPen);
    painter->drawRect(QRectF(0, 0, paintWidth(), topGradientHeight_));
}

void View::paintDefaultOutline(QPainter *painter) {
    if (!painter || !painter->isActive() || !paintOutline_)
        return;
    painter->setBrush(Qt::NoBrush);
    painter->setPen(linePen(outlineColor_, outlineWidth_));
    painter->drawRect(QRectF(0, 0, paintWidth() - 1, paintHeight() - 1));
}

// The lines lie on the item's own edges, wherever its parent places it.
void View::paintDefaultBorderLine(QPainter *painter) {
    if (!painter || !painter->isActive() || !(paintTopBorderLine_ || paintBottomBorderLine_))
        return;
    painter->setBrush(Qt::NoBrush);
    painter->setPen(linePen(borderLineColor_, borderLineWidth_));
    const qreal w = paintWidth(), h = paintHeight();
    if (paintTopBorderLine_)
        painter->drawLine(QPointF(w, 0), QPointF(0, 0));
    if (paintBottomBorderLine_)
        painter->drawLine(QPointF(w, h), QPointF(0, h));
}

void View::paintLayoutDefaults(QPainter *painter) {
    if (!painter || !painter->isActive())
        return;
    paintDefaultBackground(painter);
    paintDefaultBackgroundGradient(painter);
    paintDefaultTopGradient(painter);
    paintDefaultOutline(painter);
}
