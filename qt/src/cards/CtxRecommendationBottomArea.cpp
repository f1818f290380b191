#include "cards/CtxRecommendationBottomArea.h"

#include <QFontMetrics>
#include <QGraphicsGridLayout>

#include "cards/CtxAreaTheme.h"
#include "widgets/IndicatorArea.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

namespace {
// A signal this weak without lock counts as none.
constexpr int kNoSignalLevel = 45;
} // namespace

CtxRecommendationBottomArea::CtxRecommendationBottomArea(QGraphicsWidget *parent) : CtxCardMediaWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    grid_ = new QGraphicsGridLayout;
    const Properties *theme = ctx_area_theme::file();
    margin_ = ctx_area_theme::height(theme, "margin-size", 4);
    const int buttonHeight = ctx_area_theme::height(theme, "bottomwidget-height", 32);
    const QFont font = ctx_area_theme::font(theme, "button-text-font", "Arial,13,0,0");
    const QColor colour = ctx_area_theme::colour(theme, "button-text-font-color", "FFFFFF");

    const QSize size32 = ctx_area_theme::iconButtonSize();
    button_ = new TextIconButton(QStringLiteral("icon_recommend"), ctx_area_theme::kIconSheet, size32, size32, this);
    button_->setFocusPolicy(Qt::NoFocus);
    countText_ = new UITextArea(this);

    button_->setContentsMargins(0, 0, 0, 0);
    button_->setMinimumSize(size32.width(), buttonHeight);
    button_->setPreferredSize(size32.width(), buttonHeight);
    button_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    countText_->setFont(font, colour);
    countText_->setContentsMargins(0, 0, 0, 0);
    countText_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    countText_->setText(QStringLiteral("%1 Recommendations").arg(count_));

    battery_ = new IndicatorArea(QStringLiteral("icon_battery"), ctx_area_theme::kIconSheet, this);
    signal_ = new IndicatorArea(QStringLiteral("icon_atenna"), ctx_area_theme::kIconSheet, this);
    signal_->setErrorText(tr("error.info.nosignal"));
    for (IndicatorArea *indicator : {battery_, signal_}) {
        indicator->setValue(100);
        indicator->setPreferredHeight(ScreenGeometryUtils::getHeightFor(32));
    }
    countText_->setPreferredHeight(QFontMetrics(font).height());

    connect(button_, &ButtonBase::clicked, this, &CtxRecommendationBottomArea::slot_recommendersClicked);
    initializeLayout();
}

CtxRecommendationBottomArea::~CtxRecommendationBottomArea() {
    if (layout() != grid_)
        delete grid_;
}

void CtxRecommendationBottomArea::initializeLayout() {
    if (object_)
        count_ = object_->getRecommendationCount();
    while (grid_->count() > 0)
        grid_->removeAt(0);
    const bool recommended = count_ > 0;
    battery_->setVisible(!recommended);
    signal_->setVisible(!recommended);
    button_->setVisible(recommended);
    countText_->setVisible(recommended);
    if (recommended) {
        countText_->setText(tr("recommendation.info.count%n", "", count_));
        grid_->addItem(button_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid_->addItem(countText_, 0, 1, Qt::AlignCenter);
    } else {
        grid_->addItem(battery_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid_->addItem(signal_, 0, 1, Qt::AlignCenter);
    }
    grid_->setContentsMargins(margin_, 0, 0, 0);
    setContentsMargins(margin_, 0, 0, margin_);
    if (layout() != grid_)
        setLayout(grid_);
    grid_->invalidate();
    grid_->activate();
    update();
}

void CtxRecommendationBottomArea::setMediaContent(MediaList *list, MediaObject *object) {
    list_ = list;
    object_ = object;
    initializeLayout();
}

void CtxRecommendationBottomArea::reset() { countText_->setText(tr("recommendation.info.count%n", "", count_)); }

void CtxRecommendationBottomArea::slot_updateIndicators(int signal, int battery, bool isSignalLocked) {
    battery_->setValue(battery);
    signal_->setValue(!isSignalLocked && signal <= kNoSignalLevel ? -1 : signal);
    if (isVisible()) {
        battery_->update();
        signal_->update();
    }
}

void CtxRecommendationBottomArea::slot_recommendersClicked() { emit signal_recommendersClicked(list_, object_); }
