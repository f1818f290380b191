#include "cards/CtxDescriptionArea.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include "cards/CtxAreaTheme.h"
#include "model/MediaObject.h"
#include "widgets/Action.h"
#include "widgets/SwipeGesture.h"

CtxDescriptionArea::CtxDescriptionArea(QGraphicsWidget *parent) : CtxCardMediaWidget(parent) {
    const Properties *theme = ctx_area_theme::file();
    centreHeight_ = ctx_area_theme::height(theme, "center-area-height", 120);
    font_ = ctx_area_theme::font(theme, "program-description-font", "Arial, 15, 0, 0;");
    textColour_ = ctx_area_theme::colour(theme, "program-description-font-color", "E6E6E6");
    margin_ = ctx_area_theme::height(theme, "margin-size", 4);
    text_ = QStringLiteral("No description available");
    setContentsMargins(margin_, 0, 0, 0);
    setPreferredHeight(centreHeight_);
}

void CtxDescriptionArea::setMediaContent(MediaList *, MediaObject *object) {
    text_ = object ? object->getDescription() : QString();
    if (text_.isEmpty())
        text_ = tr("description.info.notavailable");
    text_.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void CtxDescriptionArea::reset() { text_ = tr("description.info.notavailable"); }

void CtxDescriptionArea::handleAction(Action *action) {
    if (!action || action->getSender() == this)
        return;
    SwipeGesture::direction direction;
    switch (action->getAction()) {
    case Action::UP:
        direction = SwipeGesture::Up;
        break;
    case Action::DOWN:
        direction = SwipeGesture::Down;
        break;
    case Action::LEFT:
        direction = SwipeGesture::Left;
        break;
    case Action::RIGHT:
        direction = SwipeGesture::Right;
        break;
    default:
        return;
    }
    SwipeGesture gesture;
    gesture.setState(Qt::GestureFinished);
    gesture.setSwipeDirection(direction);
    emit signal_triggerSwipe(&gesture);
    action->setAction(Action::NONE);
}

int CtxDescriptionArea::lineWidth() const { return static_cast<int>(size().width() - 4 * margin_); }

QString CtxDescriptionArea::layOut(QTextLayout &layout) const {
    const QFontMetrics metrics(font_);
    const int available = centreHeight_ - margin_;
    const int width = lineWidth();
    const qreal leading = metrics.leading();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal y = 0;
    QString rest;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        y += leading;
        line.setPosition(QPointF(0, y));
        y += metrics.height();
        if (y >= available - (metrics.height() + 0.5) - leading) {
            rest = metrics.elidedText(text_.mid(line.textStart() + line.textLength()), Qt::ElideRight, width);
            break;
        }
    }
    layout.endLayout();
    return rest;
}

QString CtxDescriptionArea::elidedRest() const {
    QTextLayout layout(text_, font_);
    return layOut(layout);
}

int CtxDescriptionArea::fullLineCount() const {
    QTextLayout layout(text_, font_);
    layOut(layout);
    return layout.lineCount();
}

void CtxDescriptionArea::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    if (text_.isEmpty())
        return;
    painter->save();
    painter->setPen(textColour_);
    QTextLayout layout(text_, font_);
    const QString rest = layOut(layout);
    const int left = static_cast<int>(x() + margin_);
    const QRectF clip(x() + margin_, margin_, size().width() - 4 * margin_, size().height() - 4 * margin_);
    layout.draw(painter, QPointF(left, margin_), {}, clip);
    if (!rest.isEmpty()) {
        QTextLayout last(rest, font_);
        last.beginLayout();
        QTextLine line = last.createLine();
        line.setLineWidth(lineWidth());
        line.setPosition(QPointF(0, QFontMetrics(font_).leading()));
        last.endLayout();
        last.draw(painter, QPointF(left, static_cast<int>(margin_ + layout.boundingRect().height())));
    }
    painter->restore();
}
