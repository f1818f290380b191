#include "tv/ViewBarView.h"

#include <algorithm>

#include <QGraphicsGridLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsSceneResizeEvent>
#include <QLocale>
#include <QParallelAnimationGroup>
#include <QStateMachine>
#include <QTimer>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/UiClock.h"
#include "Utils/WheelTurn.h"
#include "widgets/Action.h"
#include "widgets/Separator.h"
#include "widgets/TextArea.h"

namespace {
constexpr int kBarHeight = 80;

bool isModeButton(const ButtonBase *button) {
    return button->getType() == ButtonBase::BUTTON_TV_TO_VIDEO || button->getType() == ButtonBase::BUTTON_VIDEO_TO_TV;
}
} // namespace

ViewBarView::ViewBarView(QGraphicsObject *parent) : BasicBar(parent) {
    setObjectName(QStringLiteral("viewbarview"));
    properties_ = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("view_bar.properties"));
    setAcceptHoverEvents(true);
    setOrientation(BasicBar_Top);
    // A top bar waits at the top edge, also before its first animated show.
    updatePosition(ScreenGeometryUtils::getScreenSize());
    createLayout();
    pendingFocusButton_ = ButtonBase::NoType;
}

ViewBarView::~ViewBarView() = default;

void ViewBarView::createLayout() {
    mainLayout_ = new QGraphicsLinearLayout(Qt::Horizontal);
    titleLayout_ = new QGraphicsGridLayout;
    titleWidget_ = new QGraphicsWidget(this);
    titleText_ = new TextArea(titleWidget_);
    spacer_ = new QGraphicsWidget(this);
    clockTimer_ = new UiTimer(this);
    clockTimer_->setInterval(kClockTickMs);
    connect(clockTimer_, &UiTimer::timeout, this, &ViewBarView::timerTicked);
    initLayout();
}

QString ViewBarView::currentTime() const { return QLocale().toString(UiClock::now().toLocalTime(), timeFormat_); }

void ViewBarView::initLayout() {
    showBorderLine(true);
    Properties *p = properties_;
    // Theme lengths below 0 count as 0; the cells of the bar are at least a pixel wide.
    const double buttonWidth =
        std::max(ScreenGeometryUtils::getWidthFor(p->getInt("top-button-width", 110, theme_range::length)), 1.0);
    const double buttonHeight =
        std::max(ScreenGeometryUtils::getHeightFor(p->getInt("top-button-height", 58, theme_range::length)), 0.0);
    const double separatorMinWidth = std::max(
        ScreenGeometryUtils::getWidthFor(p->getInt("top-button-separator-min-width", 1, theme_range::length)), 0.0);
    const int separatorLineWidth = std::max(static_cast<int>(ScreenGeometryUtils::getWidthFor(
                                                p->getInt("top-button-separator-line-width", 1, theme_range::length))),
                                            0);
    const QColor separatorColour = ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(p->getString("top-button-separator-line-color", "FF0000")), QColor(0, 0, 0));
    const double spacerMinWidth =
        std::max(ScreenGeometryUtils::getWidthFor(p->getInt("top-hspacer-min-width", 0, theme_range::length)), 0.0);
    const QFont font =
        ScreenGeometryUtils::getFont(QString::fromStdString(p->getString("title-text-font", "Arial, 10, 0, 0;")), true);
    const QColor fontColour = ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(p->getString("title-text-font-color", "00FF00")), QColor(0, 0, 0));
    timeFormat_ = QString::fromStdString(p->getString("title-time-text-format", "hh:mm"));
    const QString initialTime = currentTime();

    resize(ScreenGeometryUtils::getScreenSize().width(), kBarHeight);
    initSizes(buttonWidth, separatorMinWidth, buttonHeight);

    mainLayout_->setContentsMargins(marginLeft(), marginTop(), marginRight(), marginBottom());
    mainLayout_->setSpacing(0);
    mainLayout_->setPreferredSize(size());
    mainLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    titleWidget_->setPreferredSize(buttonWidth, buttonHeight);
    titleWidget_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    titleText_->setFont(font, fontColour);
    titleText_->setText(initialTime);
    titleText_->adjustSize(true);
    const QSizeF textSize = titleText_->size();
    titleText_->setPreferredSize(textSize);
    // Centred on the first text: later times do not move it.
    titleLayout_->setContentsMargins((buttonWidth - textSize.width()) / 2, (buttonHeight - textSize.height()) / 2, 0,
                                     0);
    titleLayout_->setSpacing(0);
    titleLayout_->addItem(titleText_, 0, 0, Qt::AlignTop);
    if (titleWidget_->layout() != titleLayout_)
        titleWidget_->setLayout(titleLayout_);
    titleLayout_->invalidate();
    titleLayout_->activate();

    QList<ButtonBase *> row = buttons();
    if (!row.isEmpty() && isModeButton(row.first())) {
        ButtonBase *mode = row.takeFirst();
        mainLayout_->addItem(mode);
        mainLayout_->setAlignment(mode, Qt::AlignLeft);
        mode->show();
    }
    spacer_->setMinimumWidth(spacerMinWidth);
    spacer_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mainLayout_->addItem(spacer_);

    for (ButtonBase *button : std::as_const(row)) {
        mainLayout_->addItem(button);
        auto *separator = new Separator(false, QColor(200, 200, 200, 255), Qt::SolidLine, 1, button);
        connect(button, &QObject::destroyed, separator, &QObject::deleteLater);
        separator->setPreferredSize(separatorWidth(), buttonHeight);
        separator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        separator->setLineWidth(separatorLineWidth);
        separator->setLineColor(separatorColour);
        mainLayout_->addItem(separator);
        button->show();
        separator->show();
    }

    mainLayout_->addItem(titleWidget_);
    if (layout() != mainLayout_)
        setLayout(mainLayout_);
    mainLayout_->invalidate();
    mainLayout_->activate();

    layoutReady_ = true;
    clockTimer_->start();
}

void ViewBarView::resizeEvent(QGraphicsSceneResizeEvent *event) { QGraphicsWidget::resizeEvent(event); }

QList<ButtonBase *> ViewBarView::buttons() const {
    QList<ButtonBase *> list;
    for (const QPointer<ButtonBase> &button : buttons_)
        if (button)
            list.append(button);
    return list;
}

void ViewBarView::setButtons(QList<ButtonBase *> list) {
    buttons_.clear();
    for (ButtonBase *button : list)
        if (button)
            buttons_.append(button);
    initLayout();
}

void ViewBarView::reset() {
    const QList<ButtonBase *> list = buttons();
    buttons_.clear();
    qDeleteAll(list);
}

void ViewBarView::timerTicked() {
    if (!layoutReady_ || !isVisible())
        return;
    titleText_->setText(currentTime());
    titleText_->adjustSize(true);
}

void ViewBarView::setInitialFocusedButton(ButtonBase::ButtonType type) {
    // A show asked for in this pass of the event loop has not started to slide yet.
    if (showTimer_ && showTimer_->isActive()) {
        if (auto *group = showMachine_->findChild<QParallelAnimationGroup *>()) {
            pendingFocusButton_ = type;
            connect(group, &QAbstractAnimation::finished, this, &ViewBarView::slot_setInitialFocusedButton);
            return;
        }
    }
    for (ButtonBase *button : buttons()) {
        if (button->getType() == type) {
            giveFocus(button);
            return;
        }
    }
    clearButtonFocuses();
}

void ViewBarView::slot_setInitialFocusedButton() {
    if (pendingFocusButton_ == ButtonBase::NoType)
        return;
    const ButtonBase::ButtonType type = pendingFocusButton_;
    pendingFocusButton_ = ButtonBase::NoType;
    if (showMachine_)
        if (auto *group = showMachine_->findChild<QParallelAnimationGroup *>())
            disconnect(group, &QAbstractAnimation::finished, this, &ViewBarView::slot_setInitialFocusedButton);
    setInitialFocusedButton(type);
}

int ViewBarView::getFocusedButton() const {
    const QList<ButtonBase *> list = buttons();
    for (int i = 0; i < list.size(); ++i)
        if (list[i]->hasFocus())
            return i;
    return -1;
}

void ViewBarView::execFocusedButton() {
    const int i = getFocusedButton();
    if (i < 0)
        return;
    ButtonBase *button = buttons().at(i);
    button->click();
    // The click may have taken the button away.
    if (buttons().contains(button))
        giveFocus(button);
}

void ViewBarView::focusButton(int index) {
    clearButtonFocuses();
    giveFocus(buttons().at(index));
}

void ViewBarView::giveFocus(ButtonBase *button) {
    // A hidden item only notes the focus for later, and a button that goes with such a note
    // leaves Qt's item cache behind.
    if (button->isVisible())
        button->setFocus(Qt::TabFocusReason);
}

void ViewBarView::focusNext() {
    const int n = static_cast<int>(buttons().size());
    if (n == 0)
        return;
    const int i = getFocusedButton();
    focusButton(i == -1 || i == n - 1 ? 0 : i + 1);
}

void ViewBarView::focusPrevious() {
    const int n = static_cast<int>(buttons().size());
    if (n == 0)
        return;
    const int i = getFocusedButton();
    focusButton(i == -1 ? 0 : i == 0 ? n - 1 : i - 1);
}

void ViewBarView::clearButtonFocuses() {
    for (ButtonBase *button : buttons())
        button->clearFocus();
}

void ViewBarView::handleAction(Action *action) {
    if (!action)
        return;
    const bool own = action->getSender() == this;
    switch (action->getAction()) {
    case Action::LEFT:
        if (!own)
            focusPrevious();
        break;
    case Action::RIGHT:
        if (!own)
            focusNext();
        break;
    case Action::ENTER:
        if (!own)
            execFocusedButton();
        break;
    case Action::FOCUS_NEXT:
    case Action::FOCUS_PREVIOUS:
        if (!isVisible())
            return;
        if (!own) {
            if (action->getAction() == Action::FOCUS_NEXT)
                focusNext();
            else
                focusPrevious();
        }
        break;
    default:
        return;
    }
    action->setAction(Action::NONE);
}

bool ViewBarView::event(QEvent *event) {
    const std::optional<int> turn = wheelTurn(event);
    if (!turn)
        return BasicBar::event(event);
    if (*turn > 0)
        focusNext();
    else
        focusPrevious();
    event->accept();
    return true;
}
