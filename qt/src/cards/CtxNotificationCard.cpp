#include "cards/CtxNotificationCard.h"

#include <utility>

#include <QFontMetricsF>
#include <QGraphicsGridLayout>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QTextBrowser>
#include <QTextDocument>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "cards/ViewBarButtonFactory.h"
#include "pictures/RichTextDocument.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

namespace {
const QString kButtonName = QStringLiteral("CtxNotificationCard-Button");

QGraphicsWidget *plainWidget(QGraphicsItem *parent) {
    auto *widget = new QGraphicsWidget(parent);
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}
} // namespace

CtxNotificationCard::CtxNotificationCard(QGraphicsWidget *parent) : CtxAbstractCard(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (parent)
        resize(parent->size());
    createLayout();
    initializeLayout();
}

CtxNotificationCard::~CtxNotificationCard() {
    if (!iconWidget_->parentItem())
        delete iconWidget_;
}

QString CtxNotificationCard::messageFromOutsideText(const QString &text) {
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void CtxNotificationCard::createLayout() {
    properties_ = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("ctxnotificationcard.properties"));
    margin_ = properties_->getInt("margin-size", 4, theme_range::length);

    contentWidget_ = plainWidget(this);
    topSpacer_ = plainWidget(this);
    subSpacer_ = plainWidget(this);
    fillSpacer_ = plainWidget(this);
    bottomSpacer_ = plainWidget(this);
    buttonWidget_ = plainWidget(this);
    buttonLayout_ = new QGraphicsGridLayout;
    headerWidget_ = plainWidget(this);
    headerLayout_ = new QGraphicsGridLayout;
    contentWidget_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    mainLayout_ = new QGraphicsGridLayout;

    iconWidget_ = plainWidget(nullptr);
    auto *icon = new QGraphicsPixmapItem(iconWidget_);
    const QString theme =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    pictures::keepShown(iconWidget_, QStringLiteral("alert icon"), [this, icon, theme] {
        const QPixmap pixmap = SvgTool::getInstance()->loadIconFromSvg(theme + QStringLiteral("icons/icons.svg"),
                                                                       QStringLiteral("icon_alert"));
        icon->setPixmap(pixmap);
        const QSizeF iconSize = pixmap.isNull() ? QSizeF(1, 1) : pixmap.deviceIndependentSize();
        iconWidget_->setMinimumSize(iconSize);
        iconWidget_->setMaximumSize(iconSize);
        iconWidget_->resize(iconSize);
    });
    iconWidget_->hide();

    headerArea_ = new UITextArea(this);
    subheaderArea_ = new UITextArea(this);

    messageArea_ = new QTextBrowser;
    RichTextDocument::install(messageArea_);
    messageArea_->setObjectName(QStringLiteral("CtxNotificationCard-MessageTextArea"));
    messageArea_->setReadOnly(true);
    messageArea_->setTextInteractionFlags(Qt::NoTextInteraction);
    messageArea_->setText(QString());
    messageProxy_ = new QGraphicsProxyWidget(this);
    messageArea_->setFocusPolicy(Qt::NoFocus);

    okButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_DIALOG, this);
    cancelButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_DIALOG, this);
    connect(okButton_, &ButtonBase::clicked, this, &CtxNotificationCard::slot_okButtonClicked);
    connect(cancelButton_, &ButtonBase::clicked, this, &CtxNotificationCard::slot_cancelButtonClicked);
}

void CtxNotificationCard::initializeLayout() {
    auto height = [this](const char *key, int fallback) {
        return static_cast<int>(
            ScreenGeometryUtils::getHeightFor(properties_->getInt(key, fallback, theme_range::length)));
    };
    auto font = [this](const char *key, const char *fallback) {
        return ScreenGeometryUtils::getFont(QString::fromStdString(properties_->getString(key, fallback)), true);
    };
    auto colour = [this](const char *key) {
        return ScreenGeometryUtils::createColorFromRGBHex(QString::fromStdString(properties_->getString(key, "E6E6E6")),
                                                          QColor(0, 0, 0));
    };
    const qreal width = size().width();

    const QFont buttonFont = font("button-text-font", "Arial,13,0,0");
    for (ButtonBase *button : {okButton_, cancelButton_}) {
        button->setFont(buttonFont);
        button->setStyleName(kButtonName);
    }

    mainLayout_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    mainLayout_->setSpacing(0);

    const int topHeight = height("top-spacer-size", 2);
    const int subHeight = height("sub-spacer-size", 32);
    const int bottomHeight = height("bottom-spacer-size", 2);
    for (auto [spacer, spacerHeight] :
         {std::pair{topSpacer_, topHeight}, std::pair{subSpacer_, subHeight}, std::pair{bottomSpacer_, bottomHeight}}) {
        spacer->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        spacer->setPreferredHeight(spacerHeight);
    }
    fillSpacer_->setMinimumHeight(0);

    headerFont_ = font("header-font", "Arial, 24, 0, 0;");
    headerColor_ = colour("header-font-color");
    headerArea_->setFont(headerFont_, headerColor_);

    subheaderFont_ = font("subheader-font", "Arial, 18, 0, 0;");
    subheaderColor_ = colour("subheader-font-color");
    subheaderArea_->setFont(subheaderFont_, subheaderColor_);
    subheaderArea_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    const qreal lineHeight = QFontMetricsF(subheaderFont_).height() + 1;
    subheaderArea_->setPreferredHeight(lineHeight);
    subheaderArea_->setMinimumHeight(lineHeight);

    messageProxy_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    messageAreaHeight_ = height("message-area-size", 216);
    messageProxy_->setPreferredHeight(messageAreaHeight_);
    messageProxy_->setPreferredWidth(width - 2 * margin_);

    messageFont_ = font("message-font", "Arial, 15, 0, 0;");
    messageColor_ = colour("message-font-color");
    messageArea_->setFont(messageFont_);
    QPalette palette = messageArea_->palette();
    palette.setColor(QPalette::Text, messageColor_);
    messageArea_->setPalette(palette);
    messageArea_->setContentsMargins(0, 0, 0, 0);
    messageArea_->document()->setDocumentMargin(0);
    messageArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (messageProxy_->widget() != messageArea_)
        messageProxy_->setWidget(messageArea_);
    messageProxy_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    messageProxy_->setContentsMargins(0, 0, 0, 0);

    const int headerHeight = height("header-height", 40);
    headerArea_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headerWidget_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    headerLayout_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    headerLayout_->setSpacing(2);
    headerLayout_->setContentsMargins(0, 0, 0, 0);
    headerLayout_->addItem(headerArea_, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    headerWidget_->setLayout(headerLayout_);
    headerWidget_->setPreferredSize(width - 2 * margin_, headerHeight);

    const int buttonHeight = height("button-height", 50);
    buttonWidget_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    buttonLayout_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    buttonLayout_->setVerticalSpacing(0);
    buttonLayout_->setHorizontalSpacing(10);
    buttonLayout_->setContentsMargins(0, 0, 0, 0);
    buttonLayout_->addItem(okButton_, 0, 0, Qt::AlignCenter);
    buttonLayout_->addItem(cancelButton_, 0, 1, Qt::AlignCenter);
    buttonWidget_->setLayout(buttonLayout_);
    buttonWidget_->setPreferredHeight(buttonHeight);

    mainLayout_->setContentsMargins(2 * margin_, margin_, 2 * margin_, margin_);
    const Qt::Alignment rowAlignment = Qt::AlignTop | Qt::AlignHCenter;
    int row = 0;
    for (QGraphicsWidget *item :
         {topSpacer_, headerWidget_, subSpacer_, static_cast<QGraphicsWidget *>(subheaderArea_),
          static_cast<QGraphicsWidget *>(messageProxy_), fillSpacer_, buttonWidget_, bottomSpacer_})
        mainLayout_->addItem(item, row++, 0, rowAlignment);

    buttonWidget_->hide();

    mainLayout_->setGeometry(QRectF(QPointF(0, 0), size()));
    contentWidget_->setLayout(mainLayout_);
    contentWidget_->resize(size());
    mainLayout_->invalidate();
    mainLayout_->activate();
}

void CtxNotificationCard::setContent(QString header, QString subheader, QString message, bool showCancel, bool showOk,
                                     bool showIcon, QString cancelText, QString okText) {
    header_ = header;
    subheader_ = subheader;
    message_ = message;
    okVisible_ = showOk;
    cancelVisible_ = showCancel;
    iconVisible_ = showIcon;
    cancelText_ = cancelText;
    okText_ = okText;

    headerArea_->setText(header);
    subheaderArea_->setText(subheader);
    messageArea_->setText(message);

    if (showIcon) {
        headerLayout_->addItem(iconWidget_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
        iconWidget_->show();
    } else {
        iconWidget_->hide();
        for (int i = 0; i < headerLayout_->count(); ++i) {
            if (headerLayout_->itemAt(i) == iconWidget_) {
                headerLayout_->removeAt(i);
                break;
            }
        }
    }

    if (showOk || showCancel) {
        buttonWidget_->show();
        if (showOk) {
            okButton_->setText(okText.isEmpty() ? tr("notificationcard.button.ok") : okText);
            okButton_->show();
        } else {
            okButton_->hide();
        }
        if (showCancel) {
            cancelButton_->setText(cancelText.isEmpty() ? tr("notificationcard.button.cancel") : cancelText);
            cancelButton_->show();
        } else {
            cancelButton_->hide();
        }
    } else {
        buttonWidget_->hide();
    }

    headerLayout_->invalidate();
    headerLayout_->activate();
    mainLayout_->invalidate();
    mainLayout_->activate();
    update();
}

// The layout first: it hides the button row, which the content shows again when it has buttons.
void CtxNotificationCard::updateContents() {
    initializeLayout();
    setContent(header_, subheader_, message_, cancelVisible_, okVisible_, iconVisible_, cancelText_, okText_);
}

void CtxNotificationCard::mouseReleaseEvent(QGraphicsSceneMouseEvent *) {
    if (!okVisible_ && !cancelVisible_)
        emit signal_clicked();
}

void CtxNotificationCard::slot_okButtonClicked() { emit signal_notificationResponse(true); }

void CtxNotificationCard::slot_cancelButtonClicked() { emit signal_notificationResponse(false); }
