#include "cards/MessageCard.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QVBoxLayout>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "cards/CtxNotificationCard.h"

namespace {
// Width of `text` set in `font` as plain text.
double textWidth(QGraphicsTextItem &measure, const QFont &font, const QString &text) {
    measure.setFont(font);
    measure.setPlainText(text);
    return measure.boundingRect().width();
}
} // namespace

MessageCard::MessageCard(QWidget *parent) : QDialog(parent), cardSize_(-1, -1) {
    createCard();
    connect(card_, &CtxNotificationCard::signal_notificationResponse, this, &MessageCard::slot_notificationResponse);
    scene_ = new QGraphicsScene(this);
    scene_->addItem(card_);
    scene_->setSceneRect(0, 0, cardSize_.width(), cardSize_.height());
    view_ = new QGraphicsView;
    view_->setStyleSheet(styleSheet());
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setScene(scene_);
    view_->setFixedSize(cardSize_);
    auto *layout = new QVBoxLayout(this);
    // The dialog is exactly the card: no room around the view.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

MessageCard::~MessageCard() {
    // The card belongs to the dialog, not to the scene that holds it.
    if (card_ && scene_)
        scene_->removeItem(card_);
    delete card_;
}

void MessageCard::createCard() {
    Properties *theme = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("ctxbasecard.properties"));
    backgroundColor_ = ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(theme->getString("background-color", "00FF00")), QColor(0, 0, 0, 255));
    cornerRadius_ = theme->getInt("rounded_corner_radius", 12, theme_range::length);
    headerFont_ =
        ScreenGeometryUtils::getFont(QString::fromStdString(theme->getString("header-font", "Arial, 24, 0, 0;")), true);
    subheaderFont_ = ScreenGeometryUtils::getFont(
        QString::fromStdString(theme->getString("subheader-font", "Arial, 18, 0, 0;")), true);
    if (const int width = theme->getInt("width", -1, theme_range::lengthOrNone); width >= 0)
        cardSize_.setWidth(static_cast<int>(ScreenGeometryUtils::getWidthFor(width)));
    if (const int height = theme->getInt("height", -1, theme_range::lengthOrNone); height >= 0)
        cardSize_.setHeight(static_cast<int>(ScreenGeometryUtils::getHeightFor(height)));
    if (const int x = theme->getInt("x", -1, theme_range::lengthOrNone); x >= 0)
        position_.setX(static_cast<int>(ScreenGeometryUtils::getWidthFor(x)));
    if (const int y = theme->getInt("y", -1, theme_range::lengthOrNone); y >= 0)
        position_.setY(static_cast<int>(ScreenGeometryUtils::getHeightFor(y)));
    if (const int border = theme->getInt("window_border", -1, theme_range::lengthOrNone); border >= 0)
        windowBorder_ = static_cast<int>(ScreenGeometryUtils::getWidthFor(border));

    setStyleSheet(QStringLiteral("background: transparent; border-style: none; border-radius: %1;").arg(cornerRadius_));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    card_ = new CtxNotificationCard;
    // Without a themed size the card takes the least it needs, never a negative size.
    const QSize least = card_->effectiveSizeHint(Qt::MinimumSize).toSize();
    if (cardSize_.width() < 0)
        cardSize_.setWidth(qMax(0, least.width()));
    if (cardSize_.height() < 0)
        cardSize_.setHeight(qMax(0, least.height()));

    setDefaultSizeAndPosition();
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_LayoutOnEntireRect);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContentsMargins(0, 0, 0, 0);

    fitCard();
    card_->setContent(QString(), QString(), QString(), true, true, false, QString(), QString());
    card_->setVisible(true);
    card_->View::show();
}

void MessageCard::fitCard() {
    card_->resize(cardSize_);
    card_->setPos(0, 0);
    card_->initializeLayout();
    card_->setBackgroundColor(backgroundColor_);
    card_->setOpacity(1.0);
}

void MessageCard::setContent(QString header, QString subheader, QString message, bool showCancel, bool showOk,
                             bool showIcon, QString cancelText, QString okText) {
    if (!card_)
        return;
    int required = 0;
    QGraphicsTextItem measure;
    if (const double w = textWidth(measure, headerFont_, header); w + windowBorder_ > required) {
        required = static_cast<int>(w + windowBorder_);
        if (showIcon)
            required += windowBorder_;
    }
    if (const double w = textWidth(measure, subheaderFont_, subheader); w + windowBorder_ > required)
        required = static_cast<int>(w + windowBorder_);
    if (cardSize_.width() < required)
        updateCard(-1, -1, -1, required);
    card_->setContent(header, subheader, message, showCancel, showOk, showIcon, cancelText, okText);
    card_->setVisible(true);
    card_->View::show();
}

void MessageCard::updateSizeAndPosition(int x, int y, int height, int width) {
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    if (height >= 0)
        cardSize_.setHeight(qMin(height, screen.height()));
    if (width >= 0)
        cardSize_.setWidth(qMin(width, screen.width()));
    position_.setX(x >= 0 && x + cardSize_.width() < screen.width() ? x : screen.width() / 2 - cardSize_.width() / 2);
    position_.setY(y >= 0 && y + cardSize_.height() < screen.height() ? y
                                                                      : screen.height() / 2 - cardSize_.height() / 2);
}

void MessageCard::updateCard(int x, int y, int height, int width) {
    updateSizeAndPosition(x, y, height, width);
    if (!card_)
        return;
    fitCard();
    if (card_->scene() != scene_)
        scene_->addItem(card_);
    scene_->setSceneRect(0, 0, cardSize_.width(), cardSize_.height());
    view_->setFixedSize(cardSize_);
    move(position_);
}

void MessageCard::setDefaultSizeAndPosition() {
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    position_ = QPoint(screen.width() / 2 - cardSize_.width() / 2, screen.height() / 2 - cardSize_.height() / 2);
    move(position_);
}

CtxNotificationCard *MessageCard::getCard() const { return card_; }

void MessageCard::slot_okButtonClicked() { done(1); }

void MessageCard::slot_cancelButtonClicked() { done(0); }

void MessageCard::slot_notificationResponse(bool accepted) {
    done(accepted ? 1 : 0);
    if (card_)
        card_->View::hide();
}
