#include "cards/CtxMediaCard.h"

#include <QGraphicsGridLayout>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "widgets/Action.h"
#include "widgets/SwipeGesture.h"

namespace {
struct Row {
    const char *key;
    bool contentWidth;
    QSizePolicy::Policy horizontal;
    QSizePolicy::Policy vertical;
    Qt::Alignment alignment;
    bool clicks;
};
// Header, information, centre and bottom, in this order.
constexpr Row kRows[] = {
    {"namewidget-height", true, QSizePolicy::MinimumExpanding, QSizePolicy::Preferred, Qt::AlignTop, true},
    {"infowidget-height", true, QSizePolicy::Preferred, QSizePolicy::Preferred, Qt::AlignTop, true},
    {"centerwidget-height", false, QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding, Qt::AlignCenter,
     false},
    {"bottomwidget-height", true, QSizePolicy::Preferred, QSizePolicy::Preferred, Qt::AlignBottom, false},
};
} // namespace

CtxMediaCard::CtxMediaCard(QGraphicsWidget *parent) : CtxAbstractServiceCard(parent) {
    setFocusPolicy(Qt::NoFocus);
    properties_ = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("ctxmediacard.properties"));
    margin_ =
        static_cast<int>(ScreenGeometryUtils::getHeightFor(properties_->getInt("margin-size", 4, theme_range::length)));
    for (int slot = Top; slot < SlotCount; ++slot)
        heights_[slot] = static_cast<int>(ScreenGeometryUtils::getHeightFor(
            properties_->getInt(kRows[slot].key, heights_[slot], theme_range::length)));
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (parent) {
        resize(parent->size());
        setPreferredSize(parent->size());
        contentWidth_ = static_cast<int>(parent->size().width() - 2 * margin_);
    } else {
        contentWidth_ = static_cast<int>(geometry().width() - 2 * margin_);
    }
    View::hide();
    createLayout();
    initializeLayout();
    setCacheMode(ScreenGeometryUtils::getItemsCacheMode());
    setAttribute(Qt::WA_DeleteOnClose);
}

void CtxMediaCard::createLayout() {
    grid_ = new QGraphicsGridLayout;
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

void CtxMediaCard::initializeLayout() {
    grid_->setPreferredSize(contentWidth_, size().height());
    grid_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    grid_->setContentsMargins(margin_, margin_, margin_, margin_);
    for (int slot = Top; slot < SlotCount; ++slot) {
        if (CtxCardMediaWidget *area = areas_[slot]) {
            area->setPreferredHeight(heights_[slot]);
            grid_->addItem(area, slot, 0, kRows[slot].alignment);
        }
    }
    grid_->setSpacing(margin_);
    if (layout() != grid_)
        setLayout(grid_);
    grid_->invalidate();
    grid_->activate();
    update();
}

void CtxMediaCard::setArea(Slot slot, CtxCardMediaWidget *area) {
    if (!area || area == areas_[slot])
        return;
    if (CtxCardMediaWidget *old = areas_[slot]) {
        disconnect(old, nullptr, this, nullptr);
        for (int i = grid_->count() - 1; i >= 0; --i) {
            if (grid_->itemAt(i) == old)
                grid_->removeAt(i);
        }
        old->hide();
        // The old area may be the sender whose signal led here: it goes once that returns.
        old->deleteLater();
    }
    area->setParentItem(this);
    area->setMediaContent(list_, object_);
    areas_[slot] = area;
    const Row &row = kRows[slot];
    if (row.contentWidth)
        area->setPreferredWidth(contentWidth_);
    area->setSizePolicy(row.horizontal, row.vertical);
    if (row.clicks)
        connect(area, &CtxCardMediaWidget::signal_clicked, this, &CtxMediaCard::slot_topClicked);
    connect(area, &CtxCardMediaWidget::signal_triggerSwipe, this, &CtxMediaCard::slot_swipeTriggered);
}

void CtxMediaCard::setTopWidget(CtxCardMediaWidget *area) { setArea(Top, area); }
void CtxMediaCard::setInfoWidget(CtxCardMediaWidget *area) { setArea(Info, area); }
void CtxMediaCard::setCenterWidget(CtxCardMediaWidget *area) { setArea(Center, area); }
void CtxMediaCard::setBottomWidget(CtxCardMediaWidget *area) { setArea(Bottom, area); }

void CtxMediaCard::setMediaObject(MediaList *list, MediaObject *object) {
    list_ = list;
    object_ = object;
    for (const QPointer<CtxCardMediaWidget> &area : areas_) {
        if (area) {
            area->setMediaContent(list, object);
            area->setVisible(true);
        }
    }
    update();
}

void CtxMediaCard::updateContents() {
    if (!list_)
        return;
    setMediaObject(list_, object_);
    grid_->invalidate();
    grid_->activate();
}

void CtxMediaCard::handleAction(Action *action) {
    if (!action || action->getSender() == this || !isVisible())
        return;
    for (const QPointer<CtxCardMediaWidget> &area : areas_) {
        if (area)
            area->handleAction(action);
    }
    if (action->getAction() == Action::ENTER || action->getAction() == Action::INFO) {
        slot_topClicked();
        action->setAction(Action::NONE);
    }
}

void CtxMediaCard::slot_topClicked() { emit signal_requestFlip(); }

void CtxMediaCard::slot_swipeTriggered(SwipeGesture *gesture) { emit signal_triggerSwipe(gesture); }
