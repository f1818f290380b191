#include "widgets/BasicBar.h"

#include <QGraphicsLineItem>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>
#include <QTimer>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"

namespace {
const QString BASICBAR_PROPERTIES_FILENAME = QStringLiteral("basicbar.properties");
constexpr int kSlideMs = 400;
// How far beyond the screen edge a hidden bar waits.
constexpr qreal kHiddenOffset = 100;

Properties *theme() { return ThemeHandler::getInstance()->getPropertiesFile(BASICBAR_PROPERTIES_FILENAME); }
} // namespace

BasicBar::BasicBar(QGraphicsObject *parent) : View(QStringLiteral("BasicBar"), parent) {
    borderLine_ = new QGraphicsLineItem(this);
    borderLine_->hide();
    initLayoutDefaults();

    Properties *p = theme();
    setBackgroundColor(ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(p->getString("background-color", "00FF00")), QColor(0, 0, 0)));
    borderPen_.setColor(ScreenGeometryUtils::createColorFromRGBAHex(
        QString::fromStdString(p->getString("border-line-color", "00FF00")),
        BASICBAR_PROPERTIES_FILENAME + QStringLiteral(":border-line-color")));
    borderPen_.setWidth(p->getInt("border-line-width", 2, theme_range::length));
    borderLine_->setPen(borderPen_);

    setFocusPolicy(Qt::NoFocus);
    BasicBar::updatePosition(ScreenGeometryUtils::getScreenSize());
    setVisible(false);
}

BasicBar::~BasicBar() { delete borderLine_; }

void BasicBar::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) { paintLayoutDefaults(painter); }

void BasicBar::resizeEvent(QGraphicsSceneResizeEvent *) { updateGeometry(); }

void BasicBar::setOrientation(BasicBar_Orientation orientation) {
    orientation_ = orientation;
    machineDirty_ = true;
}

void BasicBar::updatePosition(QSize screenSize) {
    const qreal barHeight = ScreenGeometryUtils::getHeightFor(theme()->getInt("height", 80, theme_range::length));
    const QSizeF preferred(screenSize.width(), int(barHeight));
    if (orientation_ == BasicBar_Top) {
        setGeometry(QRectF(0, 0, preferred.width(), barHeight));
        borderLine_->setLine(0, barHeight, preferred.width(), barHeight);
    } else {
        setGeometry(QRectF(0, screenSize.height() - barHeight, preferred.width(), barHeight));
        borderLine_->setLine(0, 0, preferred.width(), 0);
    }
    setPreferredSize(preferred);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateGeometry();
    resizeLayout(screenSize);
}

void BasicBar::initSizes(double buttonWidth, double separatorMinWidth, double) {
    setContentsMargins(5, 11, 5, 11);
    const double w = size().width();
    buttonCount_ = qRound((w + separatorMinWidth) / (buttonWidth + separatorMinWidth) - 0.5);
    separatorCount_ = buttonCount_ - 1;
    separatorWidth_ = qRound((w - buttonCount_ * buttonWidth) / (buttonCount_ + 1) - 0.5);
    const double rest = w - buttonCount_ * buttonWidth - separatorCount_ * separatorWidth_;
    marginLeft_ = qRound(rest / 2 - 0.5);
    marginRight_ = qRound(rest / 2 + 0.5);
}

void BasicBar::showBorderLine(bool visible) { borderLine_->setVisible(visible); }

void BasicBar::show() {
    setActive(true);
    shown_ = true;
    if (!animationsEnabled_) {
        View::show();
        return;
    }
    if (!showMachine_ || machineDirty_)
        buildShowMachine();
    showTimer_->start();
    update();
}

void BasicBar::hide() {
    setActive(false);
    shown_ = false;
    if (!animationsEnabled_) {
        View::hide();
        return;
    }
    if (hideTimer_ && !hideTimer_->isActive())
        hideTimer_->start();
    update();
}

// A rebuilt machine replaces the old one, which goes with its states, transitions, animations
// and timers.
void BasicBar::dropShowMachine() {
    delete showTimer_;
    delete hideTimer_;
    showTimer_ = hideTimer_ = nullptr;
    if (showMachine_)
        showMachine_->stop();
    delete showMachine_;
    showMachine_ = nullptr;
    shownState_ = nullptr;
    animationGroup_ = nullptr;
}

void BasicBar::buildShowMachine() {
    dropShowMachine();
    setCacheMode(ScreenGeometryUtils::getItemsCacheMode(), QSize());

    const QSize screen = ScreenGeometryUtils::getScreenSize();
    showMachine_ = new QStateMachine;
    auto *root = new QState(showMachine_);
    auto *hidden = new QState(root);
    shownState_ = new QState(root);
    const bool top = orientation_ == BasicBar_Top;
    shownState_->assignProperty(this, "y", top ? 0.0 : screen.height() - geometry().height());
    shownState_->assignProperty(this, "opacity", 1.0);
    hidden->assignProperty(this, "y", top ? -kHiddenOffset : screen.height() + kHiddenOffset);
    hidden->assignProperty(this, "opacity", 0.0);
    showMachine_->setInitialState(root);
    root->setInitialState(hidden);
    connect(hidden, &QState::propertiesAssigned, this, &View::hideStatePolished);
    connect(shownState_, &QState::entered, this, &View::shownStateEntered);

    showTimer_ = new QTimer;
    hideTimer_ = new QTimer;
    for (QTimer *timer : {showTimer_, hideTimer_}) {
        timer->setSingleShot(true);
        timer->setInterval(0);
    }

    animationGroup_ = new QParallelAnimationGroup(showMachine_);
    for (const char *property : {"y", "opacity"}) {
        auto *animation = new QPropertyAnimation(this, property, animationGroup_);
        animation->setDuration(kSlideMs);
        animation->setEasingCurve(QEasingCurve::InOutCubic);
    }
    root->addTransition(showTimer_, &QTimer::timeout, shownState_)->addAnimation(animationGroup_);
    root->addTransition(hideTimer_, &QTimer::timeout, hidden)->addAnimation(animationGroup_);

    showMachine_->start();
    machineDirty_ = false;
}
