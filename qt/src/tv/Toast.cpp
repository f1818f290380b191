#define VEMO_LOG_SOURCE "src/Toast"
#include "tv/Toast.h"

#include <algorithm>

#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTextDocument>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "widgets/ZRTextBrowser.h"

namespace {
Properties *toastProperties() {
    return ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("toast.properties"));
}
QString themeString(const char *key, const char *fallback) {
    return QString::fromStdString(toastProperties()->getString(key, fallback));
}
void setTextColour(ZRTextBrowser *area, const QColor &colour) {
    QPalette palette = area->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::Base, Qt::transparent);
    area->setPalette(palette);
}
} // namespace

Toast::Toast(QGraphicsObject *parent)
    : View(QStringLiteral("Toast"), parent),
      layout_(new QGraphicsGridLayout),
      headingArea_(new ZRTextBrowser),
      messageArea_(new ZRTextBrowser),
      animation_(new QPropertyAnimation(this, "opacity")) {
    headingArea_->setObjectName(QStringLiteral("Toast-Header"));
    connect(animation_, &QAbstractAnimation::finished, this, &Toast::slot_animFinished);
    animation_->setEasingCurve(easingCurve_);

    margin_ = scaled("margin", 24);
    bottomMargin_ = scaled("bottom-margin", 12);
    rightMargin_ = scaled("right-margin", 24);
    defaultWidth_ = scaled("width", 219);
    defaultHeight_ = scaled("height", 100);
    cornerRoundness_ = toastProperties()->getInt("corner-roundness", 12, theme_range::length);
    headingFont_ = ScreenGeometryUtils::getFont(themeString("heading-font", "Arial, 18, 1, 0;"), true);
    headingColor_ = ScreenGeometryUtils::createColorFromRGBHex(themeString("heading-color", "E6E6E6"), Qt::black);
    textFont_ = ScreenGeometryUtils::getFont(themeString("text-font", "Arial, 15, 0, 0;"), true);
    textColor_ = ScreenGeometryUtils::createColorFromRGBHex(themeString("text-color", "E6E6E6"), Qt::black);
    backgroundColor_ = ScreenGeometryUtils::createColorFromRGBAHex(themeString("background-color", "333333CF"),
                                                                   QStringLiteral("background-color"));

    auto *headingProxy = new QGraphicsProxyWidget;
    auto *messageProxy = new QGraphicsProxyWidget;
    connect(headingArea_, &ZRTextBrowser::signal_clicked, this, &Toast::slot_clicked);
    connect(messageArea_, &ZRTextBrowser::signal_clicked, this, &Toast::slot_clicked);
    connect(messageArea_, &QTextEdit::textChanged, this, &Toast::slot_fitHeightToDocument);
    headingProxy->setWidget(headingArea_);
    messageProxy->setWidget(messageArea_);

    resize(defaultWidth_, defaultHeight_);
    const int lineSpacing = QFontMetrics(headingFont_).lineSpacing();
    const int areaWidth = std::max(0, defaultWidth_ - 2 * margin_);
    headingArea_->setFont(headingFont_);
    setTextColour(headingArea_, headingColor_);
    // The layout may squeeze the areas into the theme's size: the scroll area's own minimum
    // would make every toast taller than the theme asks.
    headingArea_->setMinimumHeight(1);
    headingArea_->setMaximumHeight(2 * lineSpacing + margin_);
    headingArea_->resize(areaWidth, lineSpacing + margin_);
    headingArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headingArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    messageArea_->resize(areaWidth, lineSpacing);
    messageArea_->setMinimumHeight(lineSpacing);
    messageArea_->setFont(textFont_);
    setTextColour(messageArea_, textColor_);
    messageArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A message clamped to the screen is cut, not scrolled.
    messageArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageArea_->setEnabled(false);
    messageArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    layout_->addItem(headingProxy, 0, 0, Qt::AlignCenter);
    layout_->addItem(messageProxy, 1, 0, Qt::AlignCenter);
    setLayout(layout_);
    layout_->invalidate();
    layout_->activate();

    heading_ = QStringLiteral("Heading");
    text_ = QStringLiteral("text");
    setText(heading_, text_);
    setVisible(false);
}

Toast::~Toast() {
    animation_->stop();
    delete animation_;
}

int Toast::scaled(const char *key, int fallback) const {
    return static_cast<int>(
        ScreenGeometryUtils::getHeightFor(toastProperties()->getInt(key, fallback, theme_range::length)));
}

int Toast::maximumHeight() const {
    return std::max(0, ScreenGeometryUtils::getScreenSize().height() - 2 * bottomMargin_);
}

void Toast::setDefaultSizeAndPosition() {
    resize(defaultWidth_, defaultHeight_);
    updatePosition();
    updateGeometry();
    layout_->invalidate();
    layout_->activate();
}

void Toast::updatePosition() {
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    setPos(screen.width() - (size().width() + rightMargin_), screen.height() - (size().height() + bottomMargin_));
}

void Toast::setText(const QString &heading, const QString &text) {
    setDefaultSizeAndPosition();
    messageArea_->setText(QString());
    heading_ = heading;
    text_ = text;
    headingArea_->setText(heading);
    messageArea_->clear();
    messageArea_->setText(text);
    messageArea_->updateGeometry();
    layout_->invalidate();
    layout_->activate();
}

void Toast::slot_fitHeightToDocument() {
    QTextDocument *document = messageArea_->document();
    document->setTextWidth(messageArea_->viewport()->width());
    int documentHeight = qRound(document->size().height());
    const int headingHeight = headingArea_->height();
    const int limit = maximumHeight();
    int height = headingHeight + documentHeight + 3 * margin_;
    if (height > limit) {
        // A long outside text must not push the toast off the screen: the message is cut.
        documentHeight = std::max(0, documentHeight - (height - limit));
        height = limit;
    }
    const int width = static_cast<int>(size().width());
    messageArea_->setMinimumHeight(documentHeight);
    messageArea_->resize(width, documentHeight);
    resize(width, height);
    updateGeometry();
    setPos(pos().x(), ScreenGeometryUtils::getScreenSize().height() - height - bottomMargin_);
}

void Toast::show() {
    VEMO_DEBUG("show");
    if (!animationsOn_) {
        setVisible(true);
        setOpacity(1.0);
        emit signal_visibilityChanged();
        return;
    }
    setVisible(true);
    setOpacity(0.0);
    animation_->stop();
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDirection(QAbstractAnimation::Forward);
    animation_->setEasingCurve(easingCurve_);
    animation_->start();
}

void Toast::hide() {
    VEMO_DEBUG("hide");
    if (!animationsOn_) {
        setVisible(false);
        emit signal_hideFinished();
        emit signal_visibilityChanged();
        return;
    }
    setOpacity(1.0);
    animation_->stop();
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDirection(QAbstractAnimation::Backward);
    animation_->setEasingCurve(easingCurve_);
    animation_->start();
}

void Toast::slot_animFinished() {
    if (animation_->direction() == QAbstractAnimation::Forward) {
        setOpacity(1.0);
        setVisible(true);
        emit signal_visibilityChanged();
        return;
    }
    setVisible(false);
    setOpacity(1.0);
    emit signal_hideFinished();
    emit signal_visibilityChanged();
}

void Toast::enableAnimations(bool on) {
    cornerRadius_ = on ? cornerRoundness_ : 0;
    animationsOn_ = on;
}

void Toast::setEasingCurveType(int type) {
    if (type < QEasingCurve::Linear || type >= QEasingCurve::Custom)
        return;
    easingCurve_ = QEasingCurve(static_cast<QEasingCurve::Type>(type));
}

void Toast::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(backgroundColor_);
    painter->drawRoundedRect(rect(), cornerRadius_, cornerRadius_, Qt::AbsoluteSize);
    painter->restore();
}

void Toast::slot_clicked() {
    hidingForClick_ = true;
    hide();
    hidingForClick_ = false;
    emit signal_clicked();
}

void Toast::mousePressEvent(QGraphicsSceneMouseEvent *event) { event->accept(); }
void Toast::mouseMoveEvent(QGraphicsSceneMouseEvent *) { slot_clicked(); }
void Toast::mouseReleaseEvent(QGraphicsSceneMouseEvent *) { slot_clicked(); }
