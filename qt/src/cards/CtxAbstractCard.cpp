#include "cards/CtxAbstractCard.h"

#include <QPainter>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"

namespace {
QColor themeColour(Properties *properties, const char *key) {
    return ScreenGeometryUtils::createColorFromRGBHex(QString::fromStdString(properties->getString(key, "00FF00")),
                                                      QColor(0, 0, 0));
}
} // namespace

CtxAbstractCard::CtxAbstractCard(QGraphicsObject *parent) : View(QStringLiteral("CtxAbstractCard"), parent) {
    ThemeHandler *theme = ThemeHandler::getInstance();
    compositeRendering_ = theme->getPropertiesFile(QStringLiteral("general.properties"))
                              ->getInt("composite_rendering", 0, theme_range::flag) == 1;
    initLayoutDefaults();
    Properties *card = theme->getPropertiesFile(QStringLiteral("ctxbasecard.properties"));
    roundedCornerRadius_ = card->getInt("rounded_corner_radius", 12, theme_range::length);
    setBackgroundColor(themeColour(card, "background-color"));
    setOutlineColor(themeColour(card, "outline-color"));
    setPaintOutline(card->getInt("paint-outline", 0, theme_range::flag) != 0);
    setFocusPolicy(Qt::NoFocus);
}

void CtxAbstractCard::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    if (compositeRendering_) {
        paintLayoutDefaults(painter);
        return;
    }
    if (!painter || !painter->isActive())
        return;
    View::paintDefaultBackground(painter);
    View::paintDefaultBackgroundGradient(painter);
    View::paintDefaultTopGradient(painter);
    View::paintDefaultOutline(painter);
}

QRectF CtxAbstractCard::paintRect() const {
    return QRectF(0, 0, static_cast<int>(size().width()), static_cast<int>(size().height()));
}

void CtxAbstractCard::paintDefaultBackground(QPainter *painter) {
    if (!painter || !painter->isActive())
        return;
    painter->setBrush(QBrush(backgroundColor_, Qt::SolidPattern));
    painter->setPen(Qt::NoPen);
    painter->drawRoundedRect(paintRect(), roundedCornerRadius_, roundedCornerRadius_, Qt::AbsoluteSize);
}

// Another gradient type keeps the brush the painter holds: the background's.
void CtxAbstractCard::paintDefaultBackgroundGradient(QPainter *painter) {
    if (!painter || !painter->isActive() || !paintBackgroundGradient_)
        return;
    const QRectF area = paintRect();
    if (backgroundGradientType_ == 1) {
        ScreenGeometryUtils::getLinearGradientDimensions(backgroundGradientDimensionData_, &backgroundLinearGradient_,
                                                         area.size());
        painter->setBrush(backgroundLinearGradient_);
    } else if (backgroundGradientType_ == 2) {
        ScreenGeometryUtils::getRadialGradientDimensions(backgroundGradientDimensionData_, &backgroundRadialGradient_,
                                                         area.size());
        painter->setBrush(backgroundRadialGradient_);
    }
    painter->setPen(Qt::NoPen);
    painter->drawRoundedRect(area, roundedCornerRadius_, roundedCornerRadius_, Qt::AbsoluteSize);
}

void CtxAbstractCard::paintDefaultTopGradient(QPainter *painter) {
    if (!painter || !painter->isActive() || !paintTopGradient_)
        return;
    painter->setBrush(isFocused() ? topFocusedGradient_ : topGradient_);
    painter->setPen(Qt::NoPen);
    painter->drawRoundedRect(QRectF(0, 0, paintRect().width(), static_cast<int>(getTopGradientHeight())),
                             roundedCornerRadius_, roundedCornerRadius_, Qt::AbsoluteSize);
}

void CtxAbstractCard::paintDefaultOutline(QPainter *painter) {
    if (!painter || !painter->isActive() || !paintOutline_)
        return;
    QPen pen(outlineColor_);
    pen.setWidthF(1.0);
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen);
    painter->drawRoundedRect(QRectF(0, 0, static_cast<int>(size().width() - 1), static_cast<int>(size().height() - 1)),
                             roundedCornerRadius_, roundedCornerRadius_, Qt::AbsoluteSize);
}
