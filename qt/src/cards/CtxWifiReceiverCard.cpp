#include "cards/CtxWifiReceiverCard.h"

#include <QListWidget>

#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

namespace {
constexpr int kReceiverRowType = QListWidgetItem::UserType + 2;

const ListCardVariant kReceiverVariant{
    .namePrefix = "CtxRecommendationCard",
    .typeId = CtxAbstractCard::WifiReceiverCardType,
    .arrowSheet = "icons.svg",
    .arrowsPlaced = false,
    .factoryButtons = true,
    .okLabel = "button.select",
    .okShown = false,
    .backLabel = "button.cancel",
    .listHeight = 188,
    .listWidthLimited = true,
    .listWithoutFocus = false,
    .layoutWidthIsCardWidth = false,
    .layoutOnCard = true,
    .deleteOnClose = true,
    .textHeader = true,
    .headerFontDefault = "Arial, 24, 0, 0;",
    .headerColourDefault = "E6E6E6",
};
} // namespace

CtxWifiReceiverCard::CtxWifiReceiverCard(QGraphicsWidget *parent) : CtxListCard(kReceiverVariant, parent) {
    build();
    getHeaderArea()->setText(tr("receiver.found"));
}

void CtxWifiReceiverCard::setReceiverNames(QStringList names) {
    getList()->clear();
    chosen_.clear();
    hasChoice_ = false;
    getOkButton()->hide();
    getHeaderArea()->setText(names.size() > 1 ? tr("receivers.found") : tr("receiver.found"));
    for (const QString &name : names) {
        auto *row = new QListWidgetItem(name, getList(), kReceiverRowType);
        styleRow(row, false, false);
    }
}

void CtxWifiReceiverCard::slot_receiverItemClicked(QListWidgetItem *item) {
    if (!item)
        return;
    getOkButton()->show();
    chosen_ = item->text();
    hasChoice_ = true;
}

void CtxWifiReceiverCard::slot_okButtonClicked(bool) {
    if (hasChoice_)
        emit signal_receiverSelected(chosen_);
}

void CtxWifiReceiverCard::slot_cancelButtonClicked(bool) { emit signal_cancelButtonClicked(); }
