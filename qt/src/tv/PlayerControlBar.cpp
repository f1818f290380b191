#include "tv/PlayerControlBar.h"

#include <algorithm>

#include <QGraphicsAnchorLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QMouseEvent>
#include <QTime>
#include <QWheelEvent>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "Utils/WheelTurn.h"
#include "cards/ViewBarButtonFactory.h"
#include "widgets/Action.h"
#include "widgets/ProgressBarLogic.h"
#include "widgets/Separator.h"
#include "widgets/TextArea.h"
#include "widgets/TextIconButton.h"

namespace {
constexpr int kLaidOutButtons = 4;
constexpr int kInitialSliderValue = 100;
constexpr int kIconSize = 32;

QColor themeColour(Properties *p, const char *key, const char *fallback) {
    return ScreenGeometryUtils::createColorFromRGBHex(QString::fromStdString(p->getString(key, fallback)),
                                                      QColor(0, 0, 0));
}
// Theme lengths, from 0 to a bound that keeps the handle's picture small whatever the file says.
constexpr double kMaxThemeLength = 4096;
double themeWidth(Properties *p, const char *key, int fallback) {
    return std::clamp(ScreenGeometryUtils::getWidthFor(p->getInt(key, fallback, theme_range::length)), 0.0,
                      kMaxThemeLength);
}
double themeHeight(Properties *p, const char *key, int fallback) {
    return std::clamp(ScreenGeometryUtils::getHeightFor(p->getInt(key, fallback, theme_range::length)), 0.0,
                      kMaxThemeLength);
}
QFont themeFont(Properties *p, const char *key) {
    return ScreenGeometryUtils::getFont(QString::fromStdString(p->getString(key, "Arial, 10, 0, 0;")), true);
}
} // namespace

// ---- arithmetic

QString PlayerControlBar::secondsToTimeString(uint seconds) {
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds % (24 * 3600)));
    return time.toString(time.hour() != 0 ? QStringLiteral("H:mm:ss") : QStringLiteral("m:ss"));
}

int PlayerControlBar::sliderValueFor(uint position, uint length) {
    if (length == 0)
        return 0;
    return static_cast<int>(quint64(std::min(position, length)) * kSeekRange / length);
}

int PlayerControlBar::beginWidthFor(uint bufferStart, uint length, int trackWidth) {
    if (length == 0 || trackWidth <= 0)
        return 0;
    return static_cast<int>(quint64(std::min(bufferStart, length)) * quint64(trackWidth) / length);
}

double PlayerControlBar::bufferRatioFor(uint bufferStart, uint bufferEnd, uint length) {
    bufferStart = std::min(bufferStart, length);
    bufferEnd = std::min(bufferEnd, length);
    if (length == 0 || bufferEnd <= bufferStart)
        return 0;
    return std::clamp(double(bufferEnd - bufferStart) / double(length - bufferStart), 0.0, 1.0);
}

int PlayerControlBar::splitXFor(int value, int trackWidth) {
    return static_cast<int>(qint64(std::clamp(value, 0, kSeekRange)) * std::max(trackWidth, 0) / kSeekRange);
}

PlayerControlBar::Split PlayerControlBar::splitFor(int splitX, int beginWidth, int trackWidth) {
    Split split{std::max(splitX - beginWidth, 0), std::max(trackWidth - splitX, 0), 0, 0};
    const int span = trackWidth - beginWidth;
    if (span > 0) {
        split.progressShare = double(split.progressWidth) / span;
        split.bufferShare = double(split.bufferWidth) / span;
    }
    return split;
}

PlayerControlBar::Fill PlayerControlBar::fillFor(double ratio, double progressShare, double bufferShare) {
    ratio = std::clamp(ratio, 0.0, 1.0);
    double progress = 0;
    double buffer = 0;
    if (ratio > 0) {
        if (ratio >= progressShare) {
            progress = kSeekRange;
            if (bufferShare > 0)
                buffer = (ratio - progressShare) / bufferShare * kSeekRange;
        } else if (progressShare > 0) {
            progress = ratio / progressShare * kSeekRange;
        }
    }
    auto value = [](double v) { return std::clamp(static_cast<int>(v), 0, kSeekRange); };
    return {value(progress), value(buffer)};
}

int PlayerControlBar::valueAt(double x, int width, int margin) {
    const int track = width - 2 * margin;
    if (track <= 0)
        return 0;
    return std::clamp(static_cast<int>((x - margin) / track * kSeekRange), 0, kSeekRange);
}

bool PlayerControlBar::pauseButtonEnabled(bool paused, int pauseDisableDuration, uint bufferEnd) {
    if (!paused || pauseDisableDuration <= 0)
        return true;
    return uint(pauseDisableDuration) < bufferEnd;
}

// ---- slider

PlayerControlBar::PlayerSlider::PlayerSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("PlayerControlBar-PlayerSliderWidget"));
    setRange(0, kSeekRange);
    setFocusPolicy(Qt::NoFocus);
}

void PlayerControlBar::PlayerSlider::mousePressEvent(QMouseEvent *event) {
    QSlider::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || isSliderDown())
        return;
    // The slider's own paging would go on stepping while the button is held.
    setRepeatAction(SliderNoAction);
    const int value = valueAt(event->position().x(), width(), margin_);
    setValue(value);
    emit sliderMoved(value);
    emit sliderReleased();
}

void PlayerControlBar::PlayerSlider::wheelEvent(QWheelEvent *event) { event->ignore(); }

// ---- bar

PlayerControlBar::PlayerControlBar(QGraphicsObject *parent) : BasicBar(parent) {
    createLayout();
    initLayout();
}

PlayerControlBar::~PlayerControlBar() = default;

void PlayerControlBar::createLayout() {
    mainLayout_ = new QGraphicsLinearLayout(Qt::Horizontal);
    mainLayout_->setSpacing(0);
    // The bar owns its separators; those a short button list leaves out stay hidden.
    for (int i = 0; i < 4; ++i) {
        auto *separator = new Separator(false, this);
        separator->hide();
        separators_.append(separator);
    }
    sliderArea_ = new QGraphicsWidget(this);
    anchorLayout_ = new QGraphicsAnchorLayout;

    auto makeBar = [this](QGraphicsProxyWidget **proxy, const QString &name) {
        auto *bar = new ProgressBarLogic;
        if (!name.isEmpty()) {
            bar->setObjectName(name);
            bar->setRange(0, kSeekRange);
        }
        *proxy = new QGraphicsProxyWidget(sliderArea_);
        (*proxy)->setWidget(bar);
        return bar;
    };
    beginBar_ = makeBar(&beginProxy_, QString());
    beginProxy_->hide();
    progressBar_ = makeBar(&progressProxy_, QStringLiteral("PlayerControlBar-ProgressBar"));
    progressProxy_->hide();
    bufferBar_ = makeBar(&bufferProxy_, QStringLiteral("PlayerControlBar-BufferBar"));

    sliderProxy_ = new QGraphicsProxyWidget(sliderArea_);
    slider_ = new PlayerSlider;
    handle_ = new QGraphicsWidget(sliderArea_);
    handleImage_ = new QGraphicsPixmapItem(handle_);
    positionText_ = new TextArea(sliderArea_);
    durationText_ = new TextArea(sliderArea_);

    connect(slider_, &QSlider::sliderMoved, this, &PlayerControlBar::slot_sliderMoved);
    connect(slider_, &QSlider::sliderReleased, this, &PlayerControlBar::slot_sliderReleased);
    bufferValue_ = 0;
    beginWidth_ = 0;
}

void PlayerControlBar::initLayout() {
    showBorderLine(true);
    Properties *p = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("playercontrolbar.properties"));
    const QString icons =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        QStringLiteral("icons/icons.svg");
    const QSize iconSize(static_cast<int>(ScreenGeometryUtils::getWidthFor(kIconSize)),
                         static_cast<int>(ScreenGeometryUtils::getHeightFor(kIconSize)));
    // The button shows an icon that came later when it came.
    pictures::keepShown(this, QStringLiteral("pause icons"), [this, icons, iconSize] {
        pauseIcon_ = SvgTool::getInstance()->getIcon(icons, QStringLiteral("icon_player_pause"), iconSize);
        playIcon_ = SvgTool::getInstance()->getIcon(icons, QStringLiteral("icon_player_play"), iconSize);
        if (pauseButton_)
            pauseButton_->update();
    });

    const double buttonHeight = themeHeight(p, "button-height", 58);
    // The cells of the bar are at least a pixel wide.
    const double buttonWidth = std::max(themeWidth(p, "button-width", 110), 1.0);
    const double separatorMinWidth = themeWidth(p, "separator-min-width", 1);
    const int separatorLineWidth = static_cast<int>(themeWidth(p, "separator-line-width", 1));
    const QColor separatorColour = themeColour(p, "separator-line-color", "FF0000");
    const QFont positionFont = themeFont(p, "controls-position-font");
    const QColor positionColour = themeColour(p, "controls-position-font-color", "00FF00");
    const QFont durationFont = themeFont(p, "controls-duration-font");
    const QColor durationColour = themeColour(p, "controls-duration-font-color", "0000FF");
    controlsMarginLeft_ = themeWidth(p, "controls-margin-left", 0);
    const double controlsMarginRight = themeWidth(p, "controls-margin-right", 0);
    const double controlsMarginTop = themeHeight(p, "controls-margin-top", 0);
    const double controlsMarginBottom = themeHeight(p, "controls-margin-bottom", 0);
    bufferBarMargin_ = static_cast<int>(themeWidth(p, "controls-bufferbar-margin", 30));
    const int handleHeight = static_cast<int>(themeHeight(p, "controls-slider-handle-size", 30));
    handleWidth_ = static_cast<int>(themeWidth(p, "controls-slider-handle-size", 30));
    barHeight_ = static_cast<int>(themeHeight(p, "controls-progressbar-height", 10));

    initSizes(buttonWidth, separatorMinWidth, buttonHeight);
    // The slots the buttons leave to the slider; a bar too narrow for them gets none.
    const int cells = std::max(buttonCount() - kLaidOutButtons, 0);
    const double controlsWidth = cells > 0 ? cells * buttonWidth + (cells - 1) * separatorWidth() : 0;

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mainLayout_->setContentsMargins(marginLeft(), marginTop(), marginRight(), marginBottom());
    mainLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (Separator *separator : std::as_const(separators_)) {
        separator->setLineColor(separatorColour);
        separator->setLineStyle(Qt::SolidLine);
        separator->setLineWidth(separatorLineWidth);
        separator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        separator->setPreferredSize(separatorWidth(), buttonHeight);
    }

    sliderAreaWidth_ = std::max(static_cast<int>(controlsWidth - controlsMarginLeft_ - controlsMarginRight), 0);
    trackWidth_ = std::max(sliderAreaWidth_ - 2 * bufferBarMargin_, 0);
    trackLeft_ = static_cast<int>(controlsMarginLeft_) + bufferBarMargin_;
    slider_->setMargin(bufferBarMargin_);

    sliderArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    anchorLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    anchorLayout_->setPreferredSize(sliderAreaWidth_, buttonHeight);

    for (ProgressBarLogic *bar : {beginBar_, progressBar_}) {
        bar->setMinimumSize(0, barHeight_);
        bar->setMaximumSize(0, barHeight_);
    }
    bufferBar_->setMinimumHeight(barHeight_);
    bufferBar_->setMaximumSize(trackWidth_, barHeight_);
    bufferBar_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    if (sliderProxy_->widget() != slider_)
        sliderProxy_->setWidget(slider_);
    sliderProxy_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sliderProxy_->setPreferredSize(sliderAreaWidth_, handleHeight);

    handle_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    handle_->setPreferredSize(handleHeight, handleHeight);
    handle_->resize(handleHeight, handleHeight);
    pictures::keepShown(this, QStringLiteral("handle"), [this, icons, size = QSize(handleWidth_, handleHeight)] {
        handleImage_->setPixmap(SvgTool::getInstance()->getIconPixmap(icons, QStringLiteral("slider_handle_old"), size));
    });
    handleImage_->setCacheMode(ScreenGeometryUtils::getItemsCacheMode(), QSize());

    // A rebuilt bar shows the position it holds.
    positionText_->setFont(positionFont, positionColour);
    positionText_->setText(secondsToTimeString(position_));
    positionText_->adjustSize(true);
    positionTextWidth_ = positionText_->size().width();
    positionText_->setPreferredSize(positionText_->size());
    durationText_->setFont(durationFont, durationColour);
    durationText_->setText(durationString_);
    durationText_->adjustSize(true);
    durationTextWidth_ = durationText_->size().width();
    durationText_->setPreferredSize(durationText_->size());

    anchorLayout_->setContentsMargins(controlsMarginLeft_, controlsMarginTop, controlsMarginRight,
                                      controlsMarginBottom);
    anchorLayout_->addAnchor(sliderProxy_, Qt::AnchorTop, anchorLayout_, Qt::AnchorTop);
    anchorLayout_->addAnchor(sliderProxy_, Qt::AnchorLeft, anchorLayout_, Qt::AnchorLeft);
    anchorLayout_->addAnchor(sliderProxy_, Qt::AnchorRight, anchorLayout_, Qt::AnchorRight);
    anchorLayout_->addCornerAnchors(positionText_, Qt::BottomLeftCorner, anchorLayout_, Qt::BottomLeftCorner);
    anchorLayout_->addCornerAnchors(durationText_, Qt::BottomRightCorner, anchorLayout_, Qt::BottomRightCorner);

    barTop_ = (handleHeight - barHeight_) / 2 + controlsMarginTop;
    for (QGraphicsProxyWidget *proxy : {beginProxy_, progressProxy_, bufferProxy_})
        proxy->setPos(trackLeft_, barTop_);

    sliderArea_->setContentsMargins(0, 0, 0, 0);
    if (sliderArea_->layout() != anchorLayout_)
        sliderArea_->setLayout(anchorLayout_);

    // The row is built anew: buttons of an earlier list, and those past the fourth, leave it.
    while (mainLayout_->count() > 0)
        mainLayout_->removeAt(0);
    for (QGraphicsItem *child : childItems()) {
        if (auto *button = qobject_cast<ButtonBase *>(child->toGraphicsObject()))
            button->hide();
    }
    for (Separator *separator : std::as_const(separators_))
        separator->hide();
    auto add = [this](QGraphicsLayoutItem *item) {
        mainLayout_->addItem(item);
        if (QGraphicsItem *graphics = item->graphicsItem())
            graphics->show();
    };
    const qsizetype n = buttons_.size();
    if (n >= 1) {
        add(buttons_[0]);
        add(separators_[0]);
    }
    if (n >= 2) {
        add(buttons_[1]);
        add(separators_[1]);
    }
    add(sliderArea_);
    if (n >= 3) {
        add(separators_[2]);
        add(buttons_[2]);
        add(separators_[3]);
    }
    if (n >= 4)
        add(buttons_[3]);
    if (layout() != mainLayout_)
        setLayout(mainLayout_);
    anchorLayout_->invalidate();
    anchorLayout_->activate();
    mainLayout_->invalidate();
    mainLayout_->activate();

    // The track may have another width now: the bars are placed anew from the next value on.
    splitX_ = -1;
    updateSliderHandlePos(kInitialSliderValue);
    slider_->setValue(kInitialSliderValue);
}

void PlayerControlBar::createAndSetDefaultButtons() {
    struct Default {
        ButtonBase::ButtonType type;
        void (PlayerControlBar::*slot)();
    };
    const Default defaults[] = {
        {ButtonBase::BUTTON_PLAYER_PAUSE, &PlayerControlBar::slot_pauseButtonClicked},
        {ButtonBase::BUTTON_PLAYER_BACKWARD, &PlayerControlBar::slot_backwardButtonClicked},
        {ButtonBase::BUTTON_PLAYER_FORWARD, &PlayerControlBar::slot_forwardButtonClicked},
        {ButtonBase::BUTTON_BACK, &PlayerControlBar::slot_backButtonClicked},
    };
    QList<ButtonBase *> list;
    for (const Default &d : defaults) {
        TextIconButton *button = ViewBarButtonFactory::getButton(d.type, this);
        connect(button, &ButtonBase::clicked, this, d.slot);
        list.append(button);
    }
    setButtons(list);
}

void PlayerControlBar::setButtons(QList<ButtonBase *> buttons) {
    buttons_ = std::move(buttons);
    pauseButton_ = nullptr;
    for (ButtonBase *button : std::as_const(buttons_))
        if (button && button->getType() == ButtonBase::BUTTON_PLAYER_PAUSE)
            pauseButton_ = button;
    buttons_.removeAll(nullptr);
    initLayout();
}

void PlayerControlBar::slot_updatePlayerControl(uint playbackPos, uint playbackLen, uint bufferStart, uint bufferEnd) {
    const uint length = playbackLen;
    const uint position = std::min(playbackPos, length);
    bufferStart = std::min(bufferStart, length);
    bufferEnd = std::min(bufferEnd, length);

    if (pauseButton_)
        pauseButton_->setEnabled(pauseButtonEnabled(paused_, pauseDisableDuration_, bufferEnd));

    if (position != position_) {
        position_ = position;
        setTimeText(positionText_, secondsToTimeString(position), &positionTextWidth_);
    }
    if (length != length_) {
        length_ = length;
        durationString_ = secondsToTimeString(length);
        setTimeText(durationText_, durationString_, &durationTextWidth_);
    }

    const int beginWidth = beginWidthFor(bufferStart, length, trackWidth_);
    if (beginWidth != beginWidth_) {
        beginWidth_ = beginWidth;
        beginProxy_->setVisible(beginWidth > 0);
        setBarGeometry(beginProxy_, beginBar_, beginWidth, trackLeft_);
    }
    bufferRatio_ = bufferRatioFor(bufferStart, bufferEnd, length);

    if (!slider_->isSliderDown()) {
        const int value = sliderValueFor(position, length);
        seekValue_ = value;
        slider_->setValue(value);
        updateSliderHandlePos(value);
    } else {
        updateProgressbars(slider_->value(), bufferRatio_);
    }
}

void PlayerControlBar::setTimeText(TextArea *text, const QString &value, double *width) {
    text->setText(value);
    text->adjustSize(true);
    const double w = text->size().width();
    if (w != *width) {
        *width = w;
        text->setPreferredWidth(w);
    }
}

void PlayerControlBar::updateSliderHandlePos(int value) {
    const int v = std::clamp(value, 0, kSeekRange);
    const double travel = sliderProxy_->size().width() - handleWidth_;
    handle_->setPos(sliderProxy_->pos() + QPointF(travel * v / kSeekRange, 0));
    updateProgressbars(value, bufferRatio_);
}

void PlayerControlBar::setBarGeometry(QGraphicsProxyWidget *proxy, ProgressBarLogic *bar, int width, double x) {
    width = std::max(width, 0);
    bar->setMinimumSize(width, barHeight_);
    bar->setMaximumSize(width, barHeight_);
    proxy->resize(width, barHeight_);
    proxy->setPos(x, barTop_);
}

void PlayerControlBar::updateProgressbars(int value, double ratio) {
    value = std::clamp(value, 0, kSeekRange);
    ratio = std::clamp(ratio, 0.0, 1.0);
    const int splitX = splitXFor(value, trackWidth_);
    // A moved buffer start moves the progress bar's left end as well.
    if (splitX != splitX_ || beginWidth_ != splitBeginWidth_) {
        splitX_ = splitX;
        splitBeginWidth_ = beginWidth_;
        const Split split = splitFor(splitX, beginWidth_, trackWidth_);
        progressProxy_->setVisible(split.progressWidth > 0);
        setBarGeometry(progressProxy_, progressBar_, split.progressWidth, trackLeft_ + beginWidth_);
        bufferProxy_->setVisible(split.bufferWidth > 0);
        setBarGeometry(bufferProxy_, bufferBar_, split.bufferWidth, trackLeft_ + splitX);
        progressShare_ = split.progressShare;
        bufferShare_ = split.bufferShare;
    }
    const Fill fill = fillFor(ratio, progressShare_, bufferShare_);
    if (fill.progress != progressValue_) {
        progressValue_ = fill.progress;
        progressBar_->setValue(fill.progress);
    }
    if (fill.buffer != bufferValue_) {
        bufferValue_ = fill.buffer;
        bufferBar_->setValue(fill.buffer);
    }
}

void PlayerControlBar::emitAction(int code, const QVariant &param) {
    emit signal_handleAction(new Action(this, static_cast<Action::Actions>(code), param));
}

void PlayerControlBar::slot_sliderMoved(int value) {
    updateSliderHandlePos(value);
    seekValue_ = value;
    if (slider_->isSliderDown())
        emitAction(Action::SEEK_DRAG, value);
}

void PlayerControlBar::slot_sliderReleased() { emitAction(Action::SEEK, seekValue_); }

void PlayerControlBar::setPausedState(bool paused) {
    paused_ = paused;
    if (!pauseButton_)
        return;
    if (paused) {
        pauseButton_->setIcon(playIcon_);
        pauseButton_->setText(tr("Play"));
    } else {
        pauseButton_->setEnabled(true);
        pauseButton_->setIcon(pauseIcon_);
        pauseButton_->setText(tr("Pause"));
    }
}

void PlayerControlBar::slot_pauseButtonClicked() {
    setPausedState(!paused_);
    emitAction(paused_ ? Action::PAUSE : Action::RESUME);
}

void PlayerControlBar::slot_pauseStateChanged(bool paused) { setPausedState(paused); }

void PlayerControlBar::slot_playbackStarted(bool isPlaying) {
    if (pauseButton_)
        pauseButton_->setEnabled(true);
    setPausedState(!isPlaying);
}

void PlayerControlBar::slot_backButtonClicked() { emitAction(Action::PREVIOUS_VIEW); }
void PlayerControlBar::slot_forwardButtonClicked() { emitAction(Action::FAST_FORWARD); }
void PlayerControlBar::slot_backwardButtonClicked() { emitAction(Action::REWIND); }

bool PlayerControlBar::event(QEvent *event) {
    const std::optional<int> turn = wheelTurn(event);
    if (!turn)
        return BasicBar::event(event);
    if (*turn > 0)
        slot_forwardButtonClicked();
    else
        slot_backwardButtonClicked();
    event->accept();
    return true;
}

// ---- button focus

void PlayerControlBar::clearButtonFocus() {
    if (focusedIndex_ >= 0 && focusedIndex_ < buttons_.size())
        buttons_[focusedIndex_]->clearFocus();
}

void PlayerControlBar::focusButton(int index) {
    focusedIndex_ = index;
    // A hidden item only notes the focus for later, and a button that goes with such a note
    // leaves Qt's item cache behind; the bar keeps the index.
    if (buttons_[index]->isVisible())
        buttons_[index]->setFocus(Qt::TabFocusReason);
}

void PlayerControlBar::focusNext() {
    clearButtonFocus();
    const int n = static_cast<int>(buttons_.size());
    if (n == 0)
        return;
    focusButton(focusedIndex_ < 0 || focusedIndex_ >= n - 1 ? 0 : focusedIndex_ + 1);
}

void PlayerControlBar::focusPrevious() {
    clearButtonFocus();
    const int n = static_cast<int>(buttons_.size());
    if (n == 0)
        return;
    focusButton(focusedIndex_ > 0 && focusedIndex_ < n ? focusedIndex_ - 1 : n - 1);
}

void PlayerControlBar::execFocusedButton() {
    if (focusedIndex_ >= 0 && focusedIndex_ < buttons_.size())
        buttons_[focusedIndex_]->click();
}

void PlayerControlBar::slot_setInitialFocusedButton() {
    focusedIndex_ = -1;
    focusNext();
}

void PlayerControlBar::show() {
    clearButtonFocus();
    focusedIndex_ = -1;
    BasicBar::show();
}

void PlayerControlBar::handleAction(Action *action) {
    if (!action)
        return;
    const Action::Actions code = action->getAction();
    if (code != Action::RIGHT && code != Action::LEFT && code != Action::ENTER)
        return;
    if (action->getSender() != this) {
        if (code == Action::RIGHT)
            focusNext();
        else if (code == Action::LEFT)
            focusPrevious();
        else
            execFocusedButton();
    }
    action->setAction(Action::NONE);
}
