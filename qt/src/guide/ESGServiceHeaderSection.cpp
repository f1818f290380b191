#include "guide/ESGServiceHeaderSection.h"

#include <QMouseEvent>
#include <QPainter>

#include "ThemeReader/Properties.h"
#include "Utils/ScreenGeometryUtils.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "widgets/Action.h"

ESGServiceHeaderSection::ESGServiceHeaderSection(ZRServices *services, Properties *properties)
    : QHeaderView(Qt::Horizontal),
      properties_(properties) {
    watch(services);
    initLayout();
}

void ESGServiceHeaderSection::watch(ZRServices *services) {
    if (services_)
        disconnect(services_, &MediaList::signal_logoUpdated, this, nullptr);
    services_ = services;
    // A channel's logo may come after the header was painted without it.
    if (services)
        connect(services, &MediaList::signal_logoUpdated, this, [this] { viewport()->update(); });
}

void ESGServiceHeaderSection::initLayout() {
    const Properties empty{QString()};
    const Properties &p = properties_ ? *properties_ : empty;
    const auto text = [&p](const char *key, const char *fallback) {
        return QString::fromStdString(p.getString(key, fallback));
    };
    const auto width = [&p](const char *key, int fallback) {
        return ScreenGeometryUtils::getWidthFor(p.getInt(key, fallback, theme_range::length));
    };
    const auto height = [&p](const char *key, int fallback) {
        return ScreenGeometryUtils::getHeightFor(p.getInt(key, fallback, theme_range::length));
    };
    nameFont_ = ScreenGeometryUtils::getFont(text("channel-name-text-font", "Arial, 20, 0, 0;"), true);
    nameColor_ = ScreenGeometryUtils::createColorFromRGBHex(text("channel-name-text-font-color", "E6E6E6"), Qt::black);
    lineColor_ = ScreenGeometryUtils::createColorFromRGBHex(text("service-title-area-horizontal-line-color", "FFFFFF"),
                                                            Qt::black);
    lineWidth_ = height("service-title-area-horizontal-line-width", 1);
    // The header fills opaque in the colour the cells use with its alpha.
    selectedColor_ = ScreenGeometryUtils::createColorFromRGBHex(text("selected-color", "FFFFFFFF"), Qt::black);
    focusColor_ = ScreenGeometryUtils::createColorFromRGBAHex(text("hilite-color", "FFFFFFFF"), "hilite-color");
    recordedColor_ = ScreenGeometryUtils::createColorFromRGBAHex(text("recorded-color", "FFFFFFFF"), "recorded-color");
    leftMargin_ = width("left-margin", 5);
    topMargin_ = height("top-margin", 2);
    rightMargin_ = width("right-margin", 5);
    bottomMargin_ = height("bottom-margin", 2);
    iconWidth_ = height("channel-icon-width", 42);
    iconHeight_ = height("channel-icon-height", 42);
    iconAreaWidth_ = height("channel-icon-area-width", 55);
    iconAreaHeight_ = height("channel-icon-area-height", 56);
    spacerWidth_ = width("service-title-area-spacer-width", 5);
    badgeFont_ = ScreenGeometryUtils::getFont(text("item-font", "Arial, 12, 0, 0;"), true);
    setClickable(true);
}

void ESGServiceHeaderSection::setServices(ZRServices *services) {
    watch(services);
    if (services)
        initLayout();
}

void ESGServiceHeaderSection::setFocusFlag(bool on) {
    if (ZRService *channel = services_ ? services_->getService(focusedColumn_) : nullptr)
        channel->setFocused(on);
}

void ESGServiceHeaderSection::setFocusToCurrent(bool on) {
    setFocusFlag(on);
    viewport()->update();
}

void ESGServiceHeaderSection::handleAction(Action *action) {
    if (!action)
        return;
    switch (action->getAction()) {
    case Action::UP:
    case Action::DOWN:
        break;
    case Action::LEFT:
    case Action::RIGHT: {
        const int last = services_ ? services_->count() - 1 : -1;
        setFocusFlag(false);
        focusedColumn_ += action->getAction() == Action::LEFT ? -1 : 1;
        focusedColumn_ = qMax(0, qMin(focusedColumn_, last));
        setFocusFlag(true);
        viewport()->update();
        break;
    }
    case Action::ENTER:
        emit sectionClicked(focusedColumn_);
        break;
    default:
        return;
    }
    action->setAction(Action::NONE);
}

void ESGServiceHeaderSection::mouseReleaseEvent(QMouseEvent *event) {
    emit sectionClicked(logicalIndexAt(event->position().toPoint()));
}

void ESGServiceHeaderSection::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const {
    const QRectF content(rect.left() + leftMargin_, rect.top() + topMargin_,
                         rect.width() - (leftMargin_ + rightMargin_), rect.height() - (topMargin_ + bottomMargin_));
    ZRService *channel = services_ ? services_->getService(logicalIndex) : nullptr;
    if (!channel)
        return;
    painter->save();
    const QRectF state = content.adjusted(0, 0, 0, -lineWidth_ / 2);
    if (ZRService *current = services_->getCurrentService()) {
        if ((channel == current && services_->getSelectedCount() == 0) || channel->isSelected())
            painter->fillRect(state, selectedColor_);
    }
    if (channel->isFocused())
        painter->fillRect(state, focusColor_);
    if (channel->isRecorded())
        painter->fillRect(state, recordedColor_);

    painter->setOpacity(channel->isPlayable() ? 1.0 : kDimOpacity);
    const QRectF box(content.left() + iconAreaWidth_ / 2 - iconWidth_ / 2,
                     content.top() + iconAreaHeight_ / 2 - iconHeight_ / 2, iconWidth_, iconHeight_);
    paintChannelIcon(painter, box, channel);
    const QRectF name(QPointF(box.right() + int(spacerWidth_), box.top()), content.bottomRight());
    painter->setFont(nameFont_);
    painter->setPen(nameColor_);
    painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(nameFont_).elidedText(channel->getTitle(), Qt::ElideRight, int(name.width())));
    painter->setOpacity(1.0);
    painter->setPen(QPen(lineColor_, int(lineWidth_), Qt::SolidLine));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

QRectF ESGServiceHeaderSection::alignIcon(QRectF box, const QRect &pixmapRect) {
    if (pixmapRect.width() < box.width())
        box.setLeft(box.left() + (box.width() - pixmapRect.width()) / 2);
    if (box.height() > pixmapRect.height())
        box.setTop(box.top() + (box.height() - pixmapRect.height()) / 2);
    return box;
}

void ESGServiceHeaderSection::paintChannelIcon(QPainter *painter, QRectF box, ZRService *channel) const {
    QPixmap logo = channel->getLogo(channel, int(box.width()), int(box.height()));
    if (logo.isNull())
        logo = channel->getDefaultLogo(channel, int(box.width()), int(box.height()));
    if (!logo.isNull()) {
        // A default logo comes at the screen's device pixels: it is aligned by its size in the
        // interface's.
        box = alignIcon(box, QRect(QPoint(0, 0), logo.deviceIndependentSize().toSize()));
        painter->drawPixmap(box.topLeft(), logo);
    }
    if (!channel->isProtected())
        return;
    const QFontMetrics metrics(badgeFont_);
    const int badgeWidth = metrics.horizontalAdvance(QLatin1Char('$'));
    const QRect badge(int(box.right()) - badgeWidth, int(box.top()), badgeWidth, metrics.lineSpacing());
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 50));
    painter->drawEllipse(QPoint(badge.center().x(), badge.center().y()), 10, 10);
    painter->setPen(Qt::white);
    painter->setFont(badgeFont_);
    painter->drawText(badge, Qt::AlignLeft, QStringLiteral("$"));
}
