#define VEMO_LOG_SOURCE "src/BackGroundGraphicsWidget.cpp"
#include "widgets/BackGroundGraphicsWidget.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneResizeEvent>
#include <QPainter>
#include <QWheelEvent>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/ThemePictures.h"
#include "widgets/ProgressWheel.h"

namespace {
const QString kIcons = QStringLiteral("icons/icons.svg");
constexpr int kWheelFrames = 13;
} // namespace

BackGroundGraphicsWidget::BackGroundGraphicsWidget(QGraphicsObject *parent)
    : BaseView(QStringLiteral("BackGroundGraphicsWidget"), parent) {
    Properties *theme = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("general.properties"));
    auto text = [theme](const char *key, const char *fallback) {
        return QString::fromStdString(theme->getString(key, fallback));
    };
    const QString background = text("background", "images/vemo_background.png");
    const QString blocked = text("background_blocked", "images/zorbi_bg_blocked.png");
    const QString scanning = text("background_scanning", "images/background_scanning.png");
    const QString logo = text("logo", "images/logo.png");
    logoPosition_ = QPoint(theme->getInt("logo_position_x", 70, theme_range::coordinate),
                           theme->getInt("logo_position_y", 70, theme_range::coordinate));

    const QString folder =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    defaultPath_ = folder + background;
    scanningPath_ = folder + scanning;
    blockedPath_ = folder + blocked;
    logoPath_ = folder + logo;
    logoWanted_ = true;

    scaleDefault_ = theme->getBoolean("background_scaling", true);
    scaleScanning_ = theme->getBoolean("background_scanning_scaling", false);
    wheelCentreX_ = theme->getInt("scanning_widget_center_position_x", 400, theme_range::coordinate);
    wheelCentreY_ = theme->getInt("scanning_widget_center_position_y", 300, theme_range::coordinate);
    wheelSizeX_ = theme->getInt("scanning_widget_size_x", 100, theme_range::length);
    wheelSizeY_ = theme->getInt("scanning_widget_size_y", 100, theme_range::length);
    borderColor_ = ScreenGeometryUtils::createColorFromRGBHex(text("background_border_color", "000000FF"),
                                                              QColor(0, 0, 0, 255));
    wheelWidth_ = wheelSizeX_;
    wheelHeight_ = wheelSizeY_;

    setBackgroundUrl(defaultPath_, false);
    initializeLayout();

    const QSize size{int(wheelWidth_), int(wheelHeight_)};
    busyWheel_ = new BusyWheel(QStringLiteral("icon_endless_progresswheel"), kWheelFrames, kIcons, size);
    progressWheel_ = new ProgressWheel(QStringLiteral("icon_progresswheel"), kWheelFrames, kIcons, size);
    updateLayout();

    setAttribute(Qt::WA_DeleteOnClose);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

BackGroundGraphicsWidget::~BackGroundGraphicsWidget() {
    delete busyWheel_;
    busyWheel_ = nullptr;
    delete progressWheel_;
    progressWheel_ = nullptr;
}

void BackGroundGraphicsWidget::setDefaultBackground() { setBackgroundUrl(defaultPath_, scaleDefault_); }

void BackGroundGraphicsWidget::setScanningBackground() { setBackgroundUrl(scanningPath_, scaleScanning_); }

void BackGroundGraphicsWidget::setBlockedBackground() { setBackgroundUrl(blockedPath_, scaleDefault_); }

void BackGroundGraphicsWidget::setBackgroundUrl(QString url, bool scale) {
    clearBackGround();
    if (logoWanted_) {
        logoWanted_ = false;
        pictures::askPixmap(this, logoPath_, [this](const QPixmap &logo) {
            logo_ = logo;
            update();
        });
    }
    currentPath_ = url;
    currentScaled_ = scale;
    pictures::askPixmap(this, url, [this, url, scale](const QPixmap &picture) {
        if (url == currentPath_ && scale == currentScaled_)
            showPicture(picture);
    });
    update();
}

void BackGroundGraphicsWidget::showPicture(const QPixmap &picture) {
    picture_ = picture;
    picturePosition_ = QPoint(0, 0);
    unscaledSize_ = picture_.size();
    if (!picture_.isNull()) {
        // A wheel shown before the picture came stays shown, placed for the picture.
        const bool busy = busyWheel_ && busyWheel_->isVisibleTo(this);
        const bool progress = progressWheel_ && progressWheel_->isVisibleTo(this);
        updateLayout();
        if (busy)
            busyWheel_->show();
        if (progress)
            progressWheel_->show();
        const QSize item{int(size().width()), int(size().height())};
        if (currentScaled_) {
            const QString url = currentPath_;
            pictures::askScaledPixmap(this, url, item, [this, url](const QPixmap &scaled) {
                if (url != currentPath_ || !currentScaled_)
                    return;
                picture_ = scaled;
                update();
            });
        } else {
            picturePosition_.setX(item.width() > picture_.width() ? (item.width() - picture_.width()) / 2 : 0);
            picturePosition_.setY(item.height() > picture_.height() ? (item.height() - picture_.height()) / 2 : 0);
        }
    }
    update();
}

void BackGroundGraphicsWidget::clearBackGround() {
    disableProgressWheel();
    disableBusyWheel();
    currentPath_.clear();
    picture_ = {};
    update();
}

void BackGroundGraphicsWidget::enableBusyWheel() {
    updateLayout();
    if (progressWheel_)
        progressWheel_->hide();
    if (busyWheel_) {
        busyWheel_->show();
        busyWheel_->start();
    }
}

void BackGroundGraphicsWidget::disableBusyWheel() {
    if (busyWheel_) {
        busyWheel_->stop();
        busyWheel_->hide();
    }
}

void BackGroundGraphicsWidget::enableProgressWheel() {
    updateLayout();
    disableBusyWheel();
    if (progressWheel_) {
        progressWheel_->setProgress(0);
        progressWheel_->show();
    }
}

void BackGroundGraphicsWidget::disableProgressWheel() {
    if (progressWheel_)
        progressWheel_->hide();
}

void BackGroundGraphicsWidget::setProgress(int progress) {
    if (progressWheel_)
        progressWheel_->setProgress(progress);
}

void BackGroundGraphicsWidget::enableBlocked() { updateLayout(); }

// The wheels are children placed directly: a layout bounded to the item's current size would
// keep the item from growing at the next resize to the screen.
void BackGroundGraphicsWidget::updateLayout() {
    if (!busyWheel_ || !progressWheel_)
        return;
    calculateSizes();
    const QSize size{int(wheelWidth_), int(wheelHeight_)};
    for (QGraphicsProxyWidget *wheel : {static_cast<QGraphicsProxyWidget *>(busyWheel_),
                                        static_cast<QGraphicsProxyWidget *>(progressWheel_)}) {
        wheel->setParentItem(this);
        wheel->widget()->setFixedSize(size);
        wheel->setMinimumSize(size);
        wheel->setMaximumSize(size);
        wheel->resize(size);
        wheel->setPos(wheelPosition_);
    }
    progressWheel_->hide();
    busyWheel_->hide();
}

void BackGroundGraphicsWidget::initializeLayout() {
    resize(ScreenGeometryUtils::getScreenSize());
    calculateSizes();
}

void BackGroundGraphicsWidget::calculateSizes() {
    double widthRatio = 1;
    double heightRatio = 1;
    if (!picture_.isNull() && !unscaledSize_.isEmpty()) {
        widthRatio = double(picture_.width()) / unscaledSize_.width();
        heightRatio = double(picture_.height()) / unscaledSize_.height();
    }
    // A small picture stretched far would stretch the wheel's frames with it.
    wheelWidth_ = ScreenGeometryUtils::boundedWidth(wheelSizeX_ * widthRatio);
    wheelHeight_ = ScreenGeometryUtils::boundedHeight(wheelSizeY_ * heightRatio);
    wheelPosition_ = QPoint(int(picturePosition_.x() + wheelCentreX_ * widthRatio - wheelWidth_ / 2),
                            int(picturePosition_.y() + wheelCentreY_ * heightRatio - wheelHeight_ / 2));
}

bool BackGroundGraphicsWidget::event(QEvent *event) {
    if (event->type() == QEvent::Wheel) {
        emit signal_wheelEvent(static_cast<QWheelEvent *>(event), this);
        return true;
    }
    return BaseView::event(event);
}

void BackGroundGraphicsWidget::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    if (picture_.isNull()) {
        painter->setBackground(Qt::NoBrush);
        return;
    }
    painter->setBackground(QBrush(borderColor_, Qt::SolidPattern));
    if (picturePosition_ != QPoint(0, 0))
        painter->eraseRect(rect());
    painter->drawPixmap(picturePosition_, picture_);
    if (!logo_.isNull())
        painter->drawPixmap(logoPosition_, logo_);
}

void BackGroundGraphicsWidget::mousePressEvent(QGraphicsSceneMouseEvent *event) { emit signal_mousePressEvent(event); }

void BackGroundGraphicsWidget::mouseMoveEvent(QGraphicsSceneMouseEvent *event) { emit signal_mouseMoveEvent(event); }

void BackGroundGraphicsWidget::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) {
    VEMO_DEBUG("[BackGroundGraphicsWidget] mouseReleaseEvent");
    emit signal_mouseReleaseEvent(event);
}

void BackGroundGraphicsWidget::hideEvent(QHideEvent *event) {
    disableBusyWheel();
    disableProgressWheel();
    BaseView::hideEvent(event);
}

void BackGroundGraphicsWidget::resizeEvent(QGraphicsSceneResizeEvent *event) {
    BaseView::resizeEvent(event);
    if (isVisible() && event->newSize() != event->oldSize())
        setBackgroundUrl(currentPath_, currentScaled_);
}
