#include "tv/VolumeBarView.h"

#include <algorithm>
#include <cmath>

#include <QEasingCurve>
#include <QEvent>
#include <QFont>
#include <QGraphicsAnchorLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSignalBlocker>
#include <QSignalTransition>
#include <QSlider>
#include <QState>
#include <QStateMachine>
#include <QTimer>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "Utils/UiClock.h"
#include "Utils/WheelTurn.h"
#include "tv/VolumeIconButton.h"
#include "widgets/Action.h"
#include "widgets/Separator.h"

namespace {
constexpr int kReportTickMs = 500;
constexpr int kFadeMs = 100;
constexpr int kStep = 5;
} // namespace

VolumeBarView::VolumeBarView(QGraphicsObject *parent) : View(QStringLiteral("MIBU_WINDOW_VOLUMEBAR"), parent) {
    setVisible(false);
    updateTimer_ = new UiTimer(this);
    updateTimer_->setInterval(kReportTickMs);
    connect(updateTimer_, &UiTimer::timeout, this, &VolumeBarView::updateVolume);
    createLayout();
    properties_ = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("volumebar.properties"));
}

VolumeBarView::~VolumeBarView() {
    // The layouts are the widget's only after initLayout.
    if (layout() != mainLayout_) {
        delete topAreaLayout_;
        delete middleAreaLayout_;
        delete bottomAreaLayout_;
        delete mainLayout_;
    }
}

void VolumeBarView::createLayout() {
    mainLayout_ = new QGraphicsLinearLayout(Qt::Vertical);
    topAreaLayout_ = new QGraphicsAnchorLayout(mainLayout_);
    middleAreaLayout_ = new QGraphicsAnchorLayout(mainLayout_);
    bottomAreaLayout_ = new QGraphicsAnchorLayout(mainLayout_);

    toolTipArea_ = new QGraphicsWidget(this);
    topAreaBackground_ = new QGraphicsWidget(this);
    toolTipText_ = new QGraphicsTextItem(toolTipArea_);

    volumeSlider_ = new QSlider(Qt::Vertical);
    volumeSlider_->setObjectName(QStringLiteral("VolumeBarView-VolumeSlider"));
    volumeSlider_->setFocusPolicy(Qt::NoFocus);
    volumeSliderProxy_ = new QGraphicsProxyWidget(this);
    volumeSliderProxy_->setWidget(volumeSlider_);
    volumeSliderProxy_->setVisible(true);

    sliderHandleArea_ = new QGraphicsWidget(this);
    // The handle's pixels come with the layout (initLayout).
    sliderHandle_ = new QGraphicsPixmapItem(sliderHandleArea_);
    sliderHandle_->setVisible(true);

    // The handle is pixels already, and needs no cache of its own.
    const QGraphicsItem::CacheMode cache = ScreenGeometryUtils::getItemsCacheMode();
    for (QGraphicsItem *item : std::initializer_list<QGraphicsItem *>{
             toolTipArea_, topAreaBackground_, toolTipText_, volumeSliderProxy_, sliderHandleArea_})
        item->setCacheMode(cache);

    bottomSeparator_ = new Separator(true, QColor(100, 100, 100, 255), Qt::SolidLine, 2, this);
    QList<QString> ids{QStringLiteral("icon_mute"), QStringLiteral("icon_vol_0"), QStringLiteral("icon_vol_1"),
                       QStringLiteral("icon_vol_2"), QStringLiteral("icon_vol_3")};
    muteButton_ = new VolumeIconButton(&ids, QStringLiteral("icons/icons.svg"), this);
    connect(muteButton_, &VolumeIconButton::clicked, this, &VolumeBarView::muteVolumeButtonClicked);
    connect(volumeSlider_, &QSlider::valueChanged, this, &VolumeBarView::volumeSliderValueChanged);
    // The handle stays out of the layout, which would move it to the top of the middle area at
    // each pass: it follows the slider wherever a pass puts that.
    connect(volumeSliderProxy_, &QGraphicsWidget::geometryChanged, this,
            &VolumeBarView::updateVolumeSliderHandlePosition);
}

void VolumeBarView::showHandle(int size) {
    const QString sheet =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        QStringLiteral("icons/icons.svg");
    const QString id = QStringLiteral("slider_handle");
    SvgTool *tool = SvgTool::getInstance();
    // Scaled by the handle's size over its own width, and shown as the decoder drew it at that
    // size: at every repaint, at whatever device pixel ratio, it is these pixels.
    pictures::keepShown(this, QStringLiteral("handle"), [this, tool, sheet, id, size] {
        const QSizeF own = tool->elementBounds(sheet, id).size();
        if (own.width() > 0)
            sliderHandle_->setPixmap(tool->elementPixmap(sheet, id, own * (size / own.width())));
    });
}

int VolumeBarView::scaledWidth(const char *key, int fallback) const {
    return static_cast<int>(ScreenGeometryUtils::getWidthFor(properties_->getInt(key, fallback, theme_range::length)));
}
int VolumeBarView::scaledHeight(const char *key, int fallback) const {
    return static_cast<int>(ScreenGeometryUtils::getHeightFor(properties_->getInt(key, fallback, theme_range::length)));
}

void VolumeBarView::initLayout() {
    initLayoutDefaults();
    setTopGradientData(QString::fromStdString(properties_->getString("top-gradient-data", "")),
                       QStringLiteral("top-gradient-data"));
    setBackgroundGradientData(QString::fromStdString(properties_->getString("background-gradient-data", "")),
                              QStringLiteral("background-gradient-data"));
    setDropShadowEffectParams(QString::fromStdString(properties_->getString("drop-shadow-effect-data", "")));

    const int width = scaledWidth("width", 64);
    const int height = scaledHeight("height", 363);
    const int topHeight = scaledHeight("top-area-height", 26);
    const int middleHeight = scaledHeight("middle-area-height", 273);
    const int handleSize = scaledWidth("volume-slider-handle-size", 30);
    const int separatorHeight = scaledHeight("bottom-separator-height", 4);
    const int separatorWidth = scaledHeight("bottom-separator-width", 4);
    const int bottomHeight = scaledHeight("bottom-area_height", 64);

    mainLayout_->setContentsMargins(0, 0, 0, 0);
    mainLayout_->setSpacing(0);
    mainLayout_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    topAreaLayout_->setPreferredSize(width, topHeight);
    topAreaLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    topAreaBackground_->setPreferredHeight(getTopGradientHeight());
    topAreaBackground_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    toolTipArea_->setPreferredSize(topAreaLayout_->preferredSize());
    toolTipArea_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(static_cast<int>(ScreenGeometryUtils::getHeightFor(10)));
    toolTipText_->setFont(font);
    toolTipText_->setDefaultTextColor(QColor(200, 200, 200, 255));
    toolTipText_->setVisible(true);

    middleAreaLayout_->setPreferredSize(width, middleHeight);
    // The default areas add up to a little more than the theme's height: the bar keeps the
    // theme's size and the slider's area gives way.
    middleAreaLayout_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    middleAreaLayout_->setContentsMargins(
        scaledWidth("middle-area-left-margin", 17), scaledHeight("middle-area-top-margin", 15),
        scaledWidth("middle-area-right-margin", 17), scaledHeight("middle-area-bottom-margin", 15));
    showHandle(handleSize);
    sliderHandleArea_->setPreferredSize(handleSize, handleSize);
    sliderHandleArea_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    volumeSlider_->setRange(0, 100);
    volumeSlider_->setPageStep(kStep);
    volumeSlider_->setSingleStep(kStep);
    volumeSlider_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    bottomSeparator_->setPreferredHeight(separatorHeight);
    bottomSeparator_->setPreferredWidth(separatorWidth);
    bottomSeparator_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    bottomAreaLayout_->setPreferredSize(width, bottomHeight);
    bottomAreaLayout_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bottomAreaLayout_->setContentsMargins(
        scaledWidth("bottom-area-left-margin", 17), scaledHeight("bottom-area-top-margin", 15),
        scaledWidth("bottom-area-right-margin", 17), scaledHeight("bottom-area-bottom-margin", 15));

    topAreaLayout_->addAnchors(toolTipArea_, topAreaLayout_);
    topAreaLayout_->addAnchors(topAreaBackground_, topAreaLayout_);
    middleAreaLayout_->addAnchors(volumeSliderProxy_, middleAreaLayout_);
    bottomAreaLayout_->addAnchors(muteButton_, bottomAreaLayout_);

    if (mainLayout_->count() == 0) {
        mainLayout_->addItem(topAreaLayout_);
        mainLayout_->addItem(middleAreaLayout_);
        mainLayout_->addItem(bottomSeparator_);
        mainLayout_->setAlignment(bottomSeparator_, Qt::AlignHCenter);
        mainLayout_->addItem(bottomAreaLayout_);
        setLayout(mainLayout_);
    }
    layoutInitialized_ = true;
    setMinimumSize(width, height);
    setMaximumSize(width, height);
    setGeometry(QRectF(popUpPos_, QSizeF(width, height)));
    mainLayout_->activate();
    updateTimer_->start();
    initVolume(appliedVolume_);
    setPopUpPos();
}

void VolumeBarView::resizeEvent(QGraphicsSceneResizeEvent *event) {
    if (layoutInitialized_) {
        initVolume(appliedVolume_);
        setPopUpPos();
    }
    View::resizeEvent(event);
}

int VolumeBarView::countAligmentPos(int size, int area, int offset) {
    if (area < size)
        return 0;
    return static_cast<int>((area - size) / 2.0 + offset);
}

QPoint VolumeBarView::popUpPosition(QSize screen, QSize popUp, QPoint centre) {
    const double w = popUp.width();
    const double h = popUp.height();
    int x;
    int y;
    if (centre.isNull()) {
        x = static_cast<int>(screen.width() / 2 - w / 2);
        y = static_cast<int>(screen.height() / 2 - h / 2);
    } else {
        x = static_cast<int>(centre.x() - w / 2);
        y = static_cast<int>(centre.y() - h / 2);
    }
    x = std::max(x, 0);
    if (x + popUp.width() > screen.width())
        x = screen.width() - popUp.width();
    y = std::max(y, 0);
    if (y + popUp.height() > screen.height())
        y = screen.height() - popUp.height();
    return {x, y};
}

void VolumeBarView::setPopUpPos() {
    popUpPos_ = popUpPosition(ScreenGeometryUtils::getScreenSize(), size().toSize(), tapAndHoldPos_);
    setPos(popUpPos_);
}

void VolumeBarView::setTapAndHoldPos(QPoint point) {
    tapAndHoldPos_ = point;
    if (layoutInitialized_)
        setPopUpPos();
}

void VolumeBarView::setVolume(int value, bool updateSlider) {
    volume_ = value;
    if (!layoutInitialized_)
        return;
    updateVolumeToolTipText();
    updateVolumeSliderHandlePosition();
    updateVolumeIcon();
    if (updateSlider)
        updateVolumeSliderValue();
}

void VolumeBarView::initVolume(int value) {
    volume_ = value;
    appliedVolume_ = value;
    updateVolumeToolTipText();
    {
        // A handed-over volume is no change of the user's: the slider must not report it back,
        // nor, before any volume is known, make the next tick report the slider's 0.
        const QSignalBlocker quiet(volumeSlider_);
        updateVolumeSliderValue();
    }
    updateVolumeSliderHandlePosition();
    updateVolumeIcon();
}

void VolumeBarView::updateVolumeSliderValue() { volumeSlider_->setValue(std::clamp(volume_, 0, 100)); }

void VolumeBarView::volumeUp() {
    volumeSlider_->setValue(std::min(volumeSlider_->value() + volumeSlider_->singleStep(), volumeSlider_->maximum()));
}

void VolumeBarView::volumeDown() {
    volumeSlider_->setValue(std::max(volumeSlider_->value() - volumeSlider_->singleStep(), volumeSlider_->minimum()));
}

int VolumeBarView::sliderValue() const { return volumeSlider_->value(); }

void VolumeBarView::updateVolumeSliderHandlePosition() {
    const QRectF slider = volumeSliderProxy_->geometry();
    const QSizeF handle = sliderHandleArea_->preferredSize();
    const qreal top = slider.y();
    const qreal base = top + slider.height() - handle.height();
    const qreal step = (base - top) / 100;
    // Before a volume is handed over the handle rests at the bottom, not below the slider.
    const int shown = std::clamp(volume_, 0, 100);
    sliderHandleArea_->setGeometry(
        QRectF(QPointF(slider.center().x() - handle.width() / 2, base - shown * step), handle));
}

QString VolumeBarView::percentageText() const {
    // No volume is known before one is handed over or reported.
    if (appliedVolume_ < 0)
        return QStringLiteral("--");
    return QString::number(std::min(appliedVolume_, 100)) + QLatin1Char('%');
}

void VolumeBarView::updateVolumeToolTipText() {
    toolTipText_->setPlainText(percentageText());
    const QRectF text = toolTipText_->boundingRect();
    const QRectF area = topAreaLayout_->contentsRect();
    toolTipText_->setPos(countAligmentPos(static_cast<int>(text.width()), static_cast<int>(area.width()), 0),
                         countAligmentPos(static_cast<int>(text.height()), static_cast<int>(area.height()), 0));
}

int VolumeBarView::iconIndexFor(int volume, bool muted) {
    if (muted)
        return 0;
    const int index = static_cast<int>(std::floor(static_cast<float>(volume) * 4.0f / 100.5f + 1.0f));
    return std::clamp(index, 1, 4);
}

void VolumeBarView::updateVolumeIcon() {
    iconIndex_ = iconIndexFor(appliedVolume_, muted_);
    muteButton_->setIconAt(iconIndex_);
    update();
}

void VolumeBarView::setMuteVolume(bool muted) {
    muted_ = muted;
    updateVolumeIcon();
}

void VolumeBarView::volumeSliderValueChanged(int value) { setVolume(value, false); }

void VolumeBarView::updateVolume() {
    if (appliedVolume_ == volume_)
        return;
    appliedVolume_ = volume_;
    emit signal_volumeChanged(volume_);
    if (muted_) {
        muted_ = false;
        emit signal_mute(false);
    }
}

void VolumeBarView::muteVolumeButtonClicked(bool) {
    muted_ = !muted_;
    emit signal_mute(muted_);
    updateVolumeIcon();
}

bool VolumeBarView::event(QEvent *event) {
    const std::optional<int> turn = wheelTurn(event);
    if (!turn)
        return QGraphicsWidget::event(event);
    emit signal_handleAction(
        new Action(this, *turn > 0 ? Action::INCREASE_VOLUME : Action::DECREASE_VOLUME, QVariant(QString())));
    event->accept();
    return true;
}

void VolumeBarView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    paintLayoutDefaults(painter);
}

void VolumeBarView::buildShowMachine() {
    showMachine_ = new QStateMachine(this);
    auto *parentState = new QState(showMachine_);
    auto *hiddenState = new QState(parentState);
    shownState_ = new QState(parentState);
    hiddenState->assignProperty(this, "opacity", 0.0);
    shownState_->assignProperty(this, "opacity", 1.0);
    parentState->setInitialState(hiddenState);
    showMachine_->setInitialState(parentState);
    auto *group = new QParallelAnimationGroup(showMachine_);
    auto *fade = new QPropertyAnimation(this, "opacity", group);
    fade->setDuration(kFadeMs);
    fade->setEasingCurve(QEasingCurve::Linear);
    showTimer_ = new QTimer(this);
    showTimer_->setSingleShot(true);
    showTimer_->setInterval(0);
    hideTimer_ = new QTimer(this);
    hideTimer_->setSingleShot(true);
    hideTimer_->setInterval(0);
    parentState->addTransition(showTimer_, &QTimer::timeout, shownState_)->addAnimation(group);
    parentState->addTransition(hideTimer_, &QTimer::timeout, hiddenState)->addAnimation(group);
    connect(hiddenState, &QState::propertiesAssigned, this, &View::hideStatePolished);
    connect(shownState_, &QState::entered, this, &View::shownStateEntered);
    showMachine_->start();
}

void VolumeBarView::show() {
    if (!animationsEnabled_) {
        setVisible(true);
        return;
    }
    if (!showMachine_) {
        buildShowMachine();
        if (!layoutInitialized_)
            initLayout();
        initVolume(appliedVolume_);
    }
    showTimer_->start();
}

void VolumeBarView::hide() {
    if (!animationsEnabled_) {
        setVisible(false);
        return;
    }
    if (hideTimer_)
        hideTimer_->start();
}
