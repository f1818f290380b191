#define VEMO_LOG_SOURCE "src/CtxRelatedContentCard"

#include "cards/CtxRelatedContentCard.h"

#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QListWidget>
#include <QTextEdit>

#include "Utils/ErrorLog.h"
#include "pictures/ThemePictures.h"
#include "model/ClipObject.h"
#include "widgets/Action.h"
#include "widgets/TextDrags.h"
#include "widgets/TextIconButton.h"

namespace {
const ListCardVariant kRelatedVariant{
    .namePrefix = "CtxRelatedContentCard",
    .typeId = CtxAbstractCard::RelatedContentCardType,
    .arrowSheet = "icons/icons.svg",
    .arrowsPlaced = true,
    .factoryButtons = false,
    .okLabel = "button.ok",
    .okShown = true,
    .backLabel = "button.back",
    .listHeight = 150,
    .listWidthLimited = false,
    .listWithoutFocus = true,
    .layoutWidthIsCardWidth = true,
    .layoutOnCard = false,
    .deleteOnClose = false,
    .textHeader = false,
    .headerFontDefault = "Arial, 20, 0, 0;",
    .headerColourDefault = "FFFFFF",
};
// The clip a row stands for.
constexpr int kClipIdRole = Qt::UserRole;
} // namespace

CtxRelatedContentCard::CtxRelatedContentCard(QGraphicsWidget *parent) : CtxListCard(kRelatedVariant, parent) {
    build();
}

QGraphicsLayoutItem *CtxRelatedContentCard::createHeader() {
    headerProxy_ = new QGraphicsProxyWidget(this);
    searchField_ = new QTextEdit;
    searchField_->setObjectName(QStringLiteral("CtxRelatedContentCard-Header"));
    searchField_->setAcceptRichText(false);
    searchField_->installEventFilter(this);
    refuseTextDrags(searchField_);
    headerProxy_->setWidget(searchField_);
    return headerProxy_;
}

void CtxRelatedContentCard::styleHeader() {
    searchField_->setFont(getHeaderFont());
    searchField_->setTextColor(getHeaderColor());
    QPalette palette = searchField_->palette();
    palette.setColor(QPalette::Text, getHeaderColor());
    searchField_->setPalette(palette);
    searchField_->setMaximumHeight(35);
}

void CtxRelatedContentCard::finishLayout() {
    searchField_->setReadOnly(false);
    searchField_->setEnabled(true);
    searchField_->setLineWidth(1);
    searchField_->clear();
    focusField(true);
}

bool CtxRelatedContentCard::eventFilter(QObject *watched, QEvent *event) {
    if (watched == searchField_ && event->type() == QEvent::FocusIn)
        fieldFocused_ = true;
    return CtxListCard::eventFilter(watched, event);
}

void CtxRelatedContentCard::focusField(bool focused) {
    fieldFocused_ = focused;
    if (focused) {
        headerProxy_->setFocus(Qt::TabFocusReason);
        searchField_->setFocus(Qt::TabFocusReason);
    } else {
        searchField_->clearFocus();
        headerProxy_->clearFocus();
    }
}

void CtxRelatedContentCard::setPlaylist(PlaylistObject *playlist) {
    playlist_ = playlist;
    if (playlist) {
        const QList<MediaObject *> entries = *playlist->getList();
        for (MediaObject *entry : entries) {
            auto *clip = qobject_cast<ClipObject *>(entry);
            if (!clip)
                continue;
            auto *row = new QListWidgetItem(clip->getTitle(), getList());
            styleRow(row, true, true);
            row->setData(kClipIdRole, clip->getId());
        }
        getList()->setCurrentRow(0);
        // Every clip's row shows the portal's logo, once it is read.
        pictures::askPixmap(this, themeFolder() + QStringLiteral("/channelicons/youtube-logo.png"),
                               [this](const QPixmap &logo) {
                                   const QIcon icon(logo);
                                   for (int i = 0; i < getList()->count(); ++i)
                                       getList()->item(i)->setIcon(icon);
                               });
    }
    initializeLayout();
}

void CtxRelatedContentCard::setSearchText() {
    searchField_->clear();
    focusField(true);
    update();
}

void CtxRelatedContentCard::reset() {
    searchField_->clear();
    CtxListCard::reset();
    playlist_ = nullptr;
}

void CtxRelatedContentCard::search() {
    const QString text = searchField_->toPlainText();
    if (text.trimmed().isEmpty()) {
        focusField(true);
        return;
    }
    focusField(false);
    searchText_ = text;
    emit signal_newSearch(searchText_);
    searchField_->clear();
}

void CtxRelatedContentCard::handleAction(Action *action) {
    if (!action || action->getSender() == this)
        return;
    QListWidget *list = getList();
    switch (action->getAction()) {
    case Action::BACK:
        if (fieldFocused_)
            return;
        getBackButton()->click();
        break;
    case Action::UP:
        if (list->currentRow() < 1)
            focusField(true);
        else
            list->setCurrentRow(list->currentRow() - 1);
        list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtCenter);
        break;
    case Action::DOWN:
        if (fieldFocused_ && list->count() > 0)
            focusField(false);
        if (list->currentRow() < list->count() - 1)
            list->setCurrentRow(list->currentRow() + 1);
        list->scrollToItem(list->currentItem(), QAbstractItemView::PositionAtCenter);
        break;
    case Action::CLOSE_ZORBI:
        return;
    case Action::ENTER:
        if (fieldFocused_)
            search();
        else
            getOkButton()->click();
        break;
    default:
        // Keys typed into the search field trigger nothing else.
        break;
    }
    action->setAction(Action::NONE);
}

void CtxRelatedContentCard::slot_okButtonClicked(bool) {
    QListWidget *list = getList();
    if (list->count() == 0 || fieldFocused_) {
        search();
        return;
    }
    QListWidgetItem *current = list->currentItem();
    if (!playlist_ || !current)
        return;
    auto *clip = qobject_cast<ClipObject *>(playlist_->getObjectWithId(current->data(kClipIdRole).toInt()));
    if (!clip) {
        VEMO_ERR("slot_okButtonClicked() - the clip of the row has left its playlist");
        return;
    }
    emit signal_clipClicked(clip);
    reset();
}

void CtxRelatedContentCard::slot_cancelButtonClicked(bool) {
    update();
    reset();
    emit signal_cancelButtonClicked();
}

void CtxRelatedContentCard::slot_clipClicked(QListWidgetItem *item) {
    if (item)
        getList()->setCurrentItem(item);
}
