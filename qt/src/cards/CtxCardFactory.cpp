#define VEMO_LOG_SOURCE "src/CtxCardFactory"
#include "cards/CtxCardFactory.h"

#include <optional>
#include <vector>

#include "Utils/ErrorLog.h"
#include "cards/CtxButtonArea.h"
#include "cards/CtxClipInfoArea.h"
#include "cards/CtxDescriptionArea.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "cards/CtxNameAreaWidget.h"
#include "cards/CtxProgramInfoArea.h"
#include "cards/CtxRecommendationBottomArea.h"
#include "cards/ViewBarButtonFactory.h"
#include "widgets/TextIconButton.h"

namespace {

enum class Info {
    Program,
    Clip
};
using Buttons = std::vector<ButtonBase::ButtonType>;

// The card with its four areas, laid out and wired to the hub; a menu card has `buttons`, an
// information card none.
CtxMediaCard *build(const char *builder, CtxMainCardControl *hub, QGraphicsWidget *parent, Info info,
                    const std::optional<Buttons> &buttons) {
    if (!hub || !parent) {
        VEMO_ERR("%s without %s", builder, hub ? "parent" : "hub");
        return nullptr;
    }
    auto *card = new CtxMediaCard(parent);
    card->resize(parent->size());
    auto *name = new CtxNameAreaWidget(card);
    name->initializeLayout();
    CtxCardMediaWidget *information = info == Info::Program
                                          ? static_cast<CtxCardMediaWidget *>(new CtxProgramInfoArea(card))
                                          : new CtxClipInfoArea(card);
    information->initializeLayout();
    auto *bottom = new CtxRecommendationBottomArea(card);
    bottom->initializeLayout();
    CtxButtonArea *buttonArea = buttons ? new CtxButtonArea(card) : nullptr;
    CtxCardMediaWidget *centre =
        buttonArea ? static_cast<CtxCardMediaWidget *>(buttonArea) : new CtxDescriptionArea(card);
    centre->initializeLayout();
    if (buttonArea) {
        QList<ButtonBase *> made;
        for (ButtonBase::ButtonType type : *buttons)
            made.append(ViewBarButtonFactory::getButton(type, buttonArea));
        buttonArea->setButtons(made);
    }

    card->setTopWidget(name);
    card->setInfoWidget(information);
    card->setCenterWidget(centre);
    card->setBottomWidget(bottom);
    card->initializeLayout();

    if (buttonArea) {
        QObject::connect(buttonArea, &CtxButtonArea::signal_buttonClicked, hub,
                         &CtxMainCardControl::slot_buttonClicked);
        QObject::connect(buttonArea, &CtxButtonArea::signal_notify, hub, &CtxMainCardControl::slot_notify);
    }
    QObject::connect(bottom, &CtxRecommendationBottomArea::signal_recommendersClicked, hub,
                     &CtxMainCardControl::slot_recommendersButtonClicked);
    QObject::connect(hub, &CtxMainCardControl::signal_updateIndicators, bottom,
                     &CtxRecommendationBottomArea::slot_updateIndicators);
    return card;
}

// Favourite, recommend when social media is there, extras, then the card's own last button.
Buttons favouriteMenu(const CtxMainCardControl *hub, std::optional<ButtonBase::ButtonType> last) {
    Buttons buttons{ButtonBase::BUTTON_FAVORITE_ADD};
    if (hub && hub->socialMediaAvailable())
        buttons.push_back(ButtonBase::BUTTON_RECOMMEND);
    buttons.push_back(ButtonBase::BUTTON_EXTRAS);
    if (last)
        buttons.push_back(*last);
    return buttons;
}

} // namespace

CtxMediaCard *CtxCardFactory::createProgramInfoCard(CtxMainCardControl *hub, QGraphicsWidget *parent) {
    return build("createProgramInfoCard", hub, parent, Info::Program, std::nullopt);
}

CtxMediaCard *CtxCardFactory::createProgramMenuCard(CtxMainCardControl *hub, QGraphicsWidget *parent) {
    std::optional<ButtonBase::ButtonType> record;
    if (hub && hub->recorderAvailable())
        record = ButtonBase::BUTTON_RECORD_START;
    return build("createProgramMenuCard", hub, parent, Info::Program, favouriteMenu(hub, record));
}

CtxMediaCard *CtxCardFactory::createClipInfoCard(CtxMainCardControl *hub, QGraphicsWidget *parent) {
    return build("createClipInfoCard", hub, parent, Info::Clip, std::nullopt);
}

CtxMediaCard *CtxCardFactory::createClipMenuCard(CtxMainCardControl *hub, QGraphicsWidget *parent) {
    return build("createClipMenuCard", hub, parent, Info::Clip, favouriteMenu(hub, ButtonBase::BUTTON_RECORD_REMOVE));
}

CtxMediaCard *CtxCardFactory::createRecordingMenuCard(CtxMainCardControl *hub, QGraphicsWidget *parent) {
    return build("createRecordingMenuCard", hub, parent, Info::Clip,
                 Buttons{ButtonBase::BUTTON_EXTRAS, ButtonBase::BUTTON_RECORD_REMOVE, ButtonBase::BUTTON_RECORD_PLAY});
}

CtxMediaCard *CtxCardFactory::createRecordingActiveMenuCard(CtxMainCardControl *hub, QGraphicsWidget *parent) {
    return build("createRecordingActiveMenuCard", hub, parent, Info::Clip,
                 Buttons{ButtonBase::BUTTON_EXTRAS, ButtonBase::BUTTON_RECORD_STOP, ButtonBase::BUTTON_RECORD_PLAY});
}

CtxMediaCard *CtxCardFactory::createSchedulingMenuCard(CtxMainCardControl *hub, QGraphicsWidget *parent) {
    return build("createSchedulingMenuCard", hub, parent, Info::Clip,
                 Buttons{ButtonBase::BUTTON_EXTRAS, ButtonBase::BUTTON_SCHEDULING_REMOVE});
}
