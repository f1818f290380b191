#include "cards/CtxNameAreaWidget.h"

#include <QFontMetrics>
#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>

#include "cards/CtxAreaTheme.h"
#include "model/MediaList.h"
#include "model/PlaylistObject.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

CtxNameAreaWidget::CtxNameAreaWidget(QGraphicsWidget *parent) : CtxCardMediaWidget(parent) {
    const Properties *theme = ctx_area_theme::file();
    const QSize buttonSize = ctx_area_theme::iconButtonSize();
    iconSize_ = ctx_area_theme::height(theme, "card-flip-icon-size", 32);
    margin_ = ctx_area_theme::height(theme, "margin-size", 4);

    flipButton_ =
        new TextIconButton(QStringLiteral("icon_rotate"), ctx_area_theme::kIconSheet, buttonSize, buttonSize, this);
    flipButton_->setButtonStyle(Qt::ToolButtonIconOnly);
    flipButton_->setFocusPolicy(Qt::NoFocus);
    flipButton_->show();

    iconProxy_ = new QGraphicsProxyWidget(this);
    iconProxy_->setAttribute(Qt::WA_OpaquePaintEvent);
    channelIcon_ = new QLabel;
    channelIcon_->setFocusPolicy(Qt::NoFocus);
    channelIcon_->resize(iconSize_, iconSize_);
    channelName_ = new UITextArea(this);

    channelIcon_->setObjectName(QStringLiteral("CtxNameAreaWidget-ChannelIcon"));
    iconProxy_->setWidget(channelIcon_);
    iconProxy_->setVisible(true);
    iconProxy_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    iconProxy_->setPreferredSize(iconSize_, iconSize_);
    iconProxy_->resize(iconSize_, iconSize_);
    iconProxy_->setContentsMargins(0, 0, 0, 0);
    iconProxy_->setFocusPolicy(Qt::NoFocus);

    const QFont font = ctx_area_theme::font(theme, "channel-name-text-font", "Arial, 15, 1, 0;");
    channelName_->setFont(font, ctx_area_theme::colour(theme, "channel-name-text-font-color", "E6E6E6"));
    channelName_->setMaximumHeight(QFontMetrics(font).height() + 5);

    flipButton_->setFocusPolicy(Qt::NoFocus);
    flipButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    flipButton_->resize(iconSize_, iconSize_);
    flipButton_->setPreferredSize(iconSize_, iconSize_);
    flipButton_->setContentsMargins(0, 0, 0, 0);
    flipButton_->setMinimumSize(buttonSize);

    connect(flipButton_, &ButtonBase::clicked, this, &CtxNameAreaWidget::slot_changePageClicked);
}

void CtxNameAreaWidget::initializeLayout() {
    auto *grid = new QGraphicsGridLayout;
    grid->addItem(iconProxy_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addItem(channelName_, 0, 1, Qt::AlignCenter);
    grid->addItem(flipButton_, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->setContentsMargins(margin_, 0, 0, 0);
    setContentsMargins(margin_, margin_, 0, 0);
    setLayout(grid);
    grid->invalidate();
    grid->activate();
    layoutReady_ = true;
}

QString CtxNameAreaWidget::getName() const { return channelName_->getText(); }

void CtxNameAreaWidget::showPlaceholder() { channelName_->setText(tr("channel.info.name.notavailable")); }

void CtxNameAreaWidget::setMediaContent(MediaList *list, MediaObject *) {
    if (!layoutReady_)
        return;
    showPlaceholder();
    if (!list) {
        channelIcon_->setPixmap(QPixmap());
        return;
    }
    auto *playlist = qobject_cast<PlaylistObject *>(list);
    if (playlist && (playlist->getPlaylistRole() == PlaylistObject::ROLE_RECORDINGS ||
                     playlist->getPlaylistRole() == PlaylistObject::ROLE_SCHEDULED)) {
        const QString title = list->getTitle();
        if (!title.isEmpty())
            channelName_->setText(title);
    } else {
        channelName_->setText(list->getTitle());
    }
    logo_ = list->getLogo(list, iconSize_, iconSize_);
    if (logo_.isNull())
        logo_ = list->getDefaultLogo(list, iconSize_, iconSize_);
    channelIcon_->setPixmap(logo_);
}

void CtxNameAreaWidget::reset() {
    showPlaceholder();
    channelIcon_->setPixmap(QPixmap());
}

void CtxNameAreaWidget::mousePressEvent(QGraphicsSceneMouseEvent *event) { event->accept(); }

void CtxNameAreaWidget::mouseReleaseEvent(QGraphicsSceneMouseEvent *) { emit signal_clicked(); }

void CtxNameAreaWidget::slot_changePageClicked(bool) { emit signal_clicked(); }
