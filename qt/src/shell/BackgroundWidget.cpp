#include "shell/BackgroundWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/ThemePictures.h"
#include "widgets/SwipeGestureRecognizer.h"

BackgroundWidget::BackgroundWidget(QWidget *parent) : QWidget(parent) {
    Properties *general = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("general.properties"));
    defaultPath_ =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        QString::fromStdString(general->getString("background", "images/vemo_background.png"));
    resize(ScreenGeometryUtils::getScreenSize());
    setBackgroundUrl(defaultPath_);
    swipeRecognizer_ = new SwipeGestureRecognizer(this);
    installEventFilter(swipeRecognizer_);
}

BackgroundWidget::~BackgroundWidget() {
    removeEventFilter(swipeRecognizer_);
    delete swipeRecognizer_;
}

void BackgroundWidget::setDefaultBackground() { setBackgroundUrl(defaultPath_); }

void BackgroundWidget::setBackgroundUrl(QString url) {
    currentPath_ = url;
    picture_ = {};
    pictures::askScaledPixmap(this, url, size(), [this, url](const QPixmap &picture) {
        if (url != currentPath_)
            return;
        picture_ = picture;
        update();
    });
    update();
}

void BackgroundWidget::clearBackGround() {
    currentPath_.clear();
    picture_ = {};
    update();
}

void BackgroundWidget::mousePressEvent(QMouseEvent *event) {
    emit signal_mousePressEvent(event);
    QWidget::mousePressEvent(event);
}

void BackgroundWidget::mouseReleaseEvent(QMouseEvent *event) {
    emit signal_mouseReleaseEvent(event);
    QWidget::mouseReleaseEvent(event);
}

void BackgroundWidget::mouseMoveEvent(QMouseEvent *event) {
    emit signal_mouseMoveEvent(event);
    QWidget::mouseMoveEvent(event);
}

void BackgroundWidget::paintEvent(QPaintEvent *event) {
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!picture_.isNull())
            painter.drawPixmap(0, 0, picture_);
    }
    QWidget::paintEvent(event);
}
