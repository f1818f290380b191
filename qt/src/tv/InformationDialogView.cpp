#include "tv/InformationDialogView.h"

#include <QEasingCurve>
#include <QGraphicsAnchorLayout>
#include <QGraphicsSceneResizeEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>
#include <QTimer>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/UiClock.h"
#include "widgets/TextArea.h"

namespace {
constexpr int kMoveMs = 750;
} // namespace

InformationDialogView::InformationDialogView(QGraphicsObject *parent)
    : View(QStringLiteral("MIBU_WINDOW_INFORMATION_DIALOG"), parent) {
    hideTimer_ = new UiTimer(this);
    hideTimer_->stop();
    connect(hideTimer_, &UiTimer::timeout, this, &InformationDialogView::hideTimerTimeout);
    properties_ = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("informationdialog.properties"));
    setVisible(false);
    createLayout();
}

InformationDialogView::~InformationDialogView() {
    // The machine's transitions use the animation group, which goes first otherwise.
    if (showMachine_) {
        showMachine_->stop();
        delete showMachine_;
        showMachine_ = nullptr;
        shownState_ = nullptr;
    }
}

void InformationDialogView::createLayout() {
    layout_ = new QGraphicsAnchorLayout(this);
    textArea_ = new TextArea(this);
    textAreaMade_ = true;
    initLayout();
}

void InformationDialogView::initLayout() {
    initLayoutDefaults();
    auto text = [this](const char *key, const char *fallback) {
        return QString::fromStdString(properties_->getString(key, fallback));
    };
    setTopGradientData(text("top-gradient-data", ""), QStringLiteral("top-gradient-data"));
    setBackgroundGradientData(text("background-gradient-data", ""), QStringLiteral("background-gradient-data"));
    setDropShadowEffectParams(text("drop-shadow-effect-data", ""));

    themeScreenSize_ = ScreenGeometryUtils::getThemeScreenSize();
    auto across = [this](const char *key, int fallback) {
        return ScreenGeometryUtils::getWidthFor(properties_->getInt(key, fallback, theme_range::length));
    };
    auto down = [this](const char *key, int fallback) {
        return ScreenGeometryUtils::getHeightFor(properties_->getInt(key, fallback, theme_range::length));
    };
    const double width = across("width", themeScreenSize_.width());
    const double height = down("height", themeScreenSize_.height());
    const double x = across("x", 11);
    const double y = down("y", 11);
    const double left = across("margin-left", 30);
    const double top = down("margin-top", 0);
    const double right = across("margin-right", 30);
    const double bottom = down("margin-bottom", 0);
    const double textMargin = down("text-margin", 2);

    const QFont font = ScreenGeometryUtils::getFont(text("info-text-font", "Arial, 30, 1, 0;"), true);
    const QColor colour =
        ScreenGeometryUtils::createColorFromRGBHex(text("info-text-font-color", "FFFFFF"), QColor(0, 0, 0, 255));
    fontMetrics_ = std::make_unique<QFontMetricsF>(font);
    extraWidth_ = properties_->getInt("text-margin", 4, theme_range::length);

    dialogSize_ = QSize(static_cast<int>(width), static_cast<int>(height));
    hiddenPos_ = QPoint(static_cast<int>(x), static_cast<int>(y));
    setGeometry(QRectF(hiddenPos_, dialogSize_));

    layout_->setContentsMargins(left, top, right, bottom);
    layout_->setSpacing(0);
    layout_->setPreferredSize(dialogSize_);
    layout_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    textArea_->setFont(font);
    textArea_->setDefaultTextColor(colour);
    textArea_->setTextWidth(static_cast<int>(dialogSize_.width() - textMargin));
    layout_->addAnchor(textArea_, Qt::AnchorTop, layout_, Qt::AnchorTop);
    layout_->addAnchor(textArea_, Qt::AnchorBottom, layout_, Qt::AnchorBottom);
    layout_->addAnchor(textArea_, Qt::AnchorLeft, layout_, Qt::AnchorLeft);
    layout_->addAnchor(textArea_, Qt::AnchorRight, layout_, Qt::AnchorRight);
    layout_->invalidate();
    layout_->activate();
    layoutReady_ = true;
}

QSize InformationDialogView::fittedSize(QSizeF textSize, QMarginsF margins, double extraWidth) {
    return QSize(static_cast<int>(extraWidth + textSize.width() + margins.right() + margins.left()),
                 static_cast<int>(textSize.height() + margins.top() + margins.bottom()));
}

void InformationDialogView::show(const QString &text, int ms) {
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;
    layout_->getContentsMargins(&left, &top, &right, &bottom);
    // One line of plain text: a name with markup in it shows as written.
    textArea_->setText(text.toHtmlEscaped());
    const QSizeF textSize(fontMetrics_->horizontalAdvance(text), fontMetrics_->height());
    dialogSize_ = fittedSize(textSize, QMarginsF(left, top, right, bottom), extraWidth_);
    resize(dialogSize_);
    layout_->invalidate();
    layout_->activate();
    textArea_->update();
    update();
    if (!isVisible())
        setVisible(true);

    hideTimer_->stop();
    hideTimer_->setInterval(ms < 1 ? kDefaultDisplayMs : ms);
    hideTimer_->start();

    if (!animationsEnabled_) {
        setVisible(true);
        emit signal_visibilityChanged();
        return;
    }
    setOpacity(0.0);
    if (!showMachine_)
        buildShowMachine();
    showTimer_->start();
}

void InformationDialogView::buildShowMachine() {
    auto *root = new QState;
    auto *hiddenState = new QState(root);
    shownState_ = new QState(root);
    shownState_->assignProperty(this, "x", x());
    shownState_->assignProperty(this, "y", y());
    shownState_->assignProperty(this, "opacity", 1.0);
    hiddenState->assignProperty(this, "x", hiddenPos_.x());
    hiddenState->assignProperty(this, "y", hiddenPos_.y());
    hiddenState->assignProperty(this, "opacity", 0.0);
    showMachine_ = new QStateMachine;
    showMachine_->addState(root);
    showMachine_->setInitialState(root);
    root->setInitialState(hiddenState);

    animations_ = std::make_unique<QParallelAnimationGroup>();
    const std::pair<const char *, QEasingCurve::Type> properties[] = {
        {"x", QEasingCurve::InOutQuad}, {"y", QEasingCurve::InOutBack}, {"opacity", QEasingCurve::InOutBack}};
    for (const auto &[name, curve] : properties) {
        auto *animation = new QPropertyAnimation(this, name, animations_.get());
        animation->setDuration(kMoveMs);
        animation->setEasingCurve(curve);
    }
    connect(hiddenState, &QState::propertiesAssigned, this, &InformationDialogView::hideStatePolished);
    connect(shownState_, &QState::entered, this, &View::shownStateEntered);

    showTimer_ = new QTimer;
    showTimer_->setSingleShot(true);
    View::hideTimer_ = new QTimer;
    View::hideTimer_->setSingleShot(true);
    root->addTransition(showTimer_, &QTimer::timeout, shownState_)->addAnimation(animations_.get());
    root->addTransition(View::hideTimer_, &QTimer::timeout, hiddenState)->addAnimation(animations_.get());
    showMachine_->start();
}

void InformationDialogView::hide() {
    hideTimer_->stop();
    if (!animationsEnabled_) {
        setVisible(false);
        return;
    }
    if (View::hideTimer_)
        View::hideTimer_->start();
    emit signal_visibilityChanged();
}

void InformationDialogView::hideTimerTimeout() {
    hideTimer_->stop();
    hide();
    emit signal_visibilityChanged();
}

void InformationDialogView::hideStatePolished() { emit signal_visibilityChanged(); }

void InformationDialogView::enableAnimations(bool enable) {
    animationsEnabled_ = enable;
    if (enable)
        setOpacity(0.0);
}

int InformationDialogView::displayTimeMs() const { return hideTimer_->interval(); }
bool InformationDialogView::isTimerRunning() const { return hideTimer_->isActive(); }

void InformationDialogView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    if (animationsEnabled_)
        return;
    paintDefaultBackground(painter);
    paintDefaultOutline(painter);
}

void InformationDialogView::resizeEvent(QGraphicsSceneResizeEvent *event) {
    if (layout_) {
        layout_->setPreferredSize(event->newSize());
        layout_->invalidate();
    }
    View::resizeEvent(event);
}
