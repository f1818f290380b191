// The card factory's seven builders over a hub configured with the shared configuration objects.
#include <functional>
#include <optional>
#include <vector>

#include <QGraphicsScene>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "card_fixture.h"
#include "cards/CtxButtonArea.h"
#include "cards/CtxCardFactory.h"
#include "cards/CtxClipInfoArea.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxDescriptionArea.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "cards/CtxNameAreaWidget.h"
#include "cards/CtxProgramInfoArea.h"
#include "cards/CtxRecommendationBottomArea.h"
#include "cards/CtxRecommendationCardCtrl.h"
#include "log_capture.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"
#include "widgets/ButtonBase.h"
#include "widgets/IndicatorArea.h"
#include "widgets/ProgressBarLogic.h"

namespace card_factory_test {
namespace {

using Builder = CtxMediaCard *(*)(CtxMainCardControl *, QGraphicsWidget *);
using Types = std::vector<int>;

class FactoryTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        qRegisterMetaType<Action *>();
        content.emplace();
        hub.emplace();
        hub->initialize(false);
    }
    void TearDown() override {
        hub.reset();
        content.reset();
        CardTest::TearDown();
    }
    // The hub sees these configuration objects only.
    void configure(std::initializer_list<AbstractPluginCfgObject *> objects) {
        QList<AbstractPluginCfgObject *> list(objects);
        hub->configurationUpdated(&list);
    }
    QGraphicsWidget *parent() const { return hub->getCardView(4); }
    static CtxButtonArea *buttonsOf(CtxMediaCard *card) {
        return qobject_cast<CtxButtonArea *>(card->getCenterWidget());
    }
    static Types typesOf(CtxMediaCard *card) {
        Types types;
        for (ButtonBase *button : buttonsOf(card)->getButtons())
            types.push_back(button->getType());
        return types;
    }
    static ButtonBase *button(CtxMediaCard *card, int type) {
        for (ButtonBase *b : buttonsOf(card)->getButtons()) {
            if (b->getType() == type)
                return b;
        }
        return nullptr;
    }

    vemo_test::ManualUiClock clock;
    std::optional<vemo_test::CardContent> content;
    vemo_test::CardConfiguration configuration;
    std::optional<CtxMainCardControl> hub;
};

TEST_F(FactoryTest, MenuCardsTakeTheirButtonsByTheHubsFlags) {
    struct Case {
        const char *name;
        Builder build;
        Types none, both;
    } cases[] = {
        {"programme", &CtxCardFactory::createProgramMenuCard, {11, 10}, {11, 12, 10, 20}},
        {"clip", &CtxCardFactory::createClipMenuCard, {11, 10, 28}, {11, 12, 10, 28}},
        {"recording", &CtxCardFactory::createRecordingMenuCard, {10, 28, 29}, {10, 28, 29}},
        {"active recording", &CtxCardFactory::createRecordingActiveMenuCard, {10, 21, 29}, {10, 21, 29}},
        {"scheduling", &CtxCardFactory::createSchedulingMenuCard, {10, 36}, {10, 36}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        configure({&configuration.streaming, &configuration.system});
        ASSERT_FALSE(hub->socialMediaAvailable() || hub->recorderAvailable());
        CtxMediaCard *card = c.build(&*hub, parent());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(typesOf(card), c.none);
        configure({&configuration.broadcast, &configuration.socialMedia});
        ASSERT_TRUE(hub->socialMediaAvailable() && hub->recorderAvailable());
        CtxMediaCard *full = c.build(&*hub, parent());
        EXPECT_EQ(typesOf(full), c.both);
        // The set stays as built.
        configure({});
        EXPECT_EQ(typesOf(full), c.both);

        EXPECT_EQ(full->parentItem(), parent());
        EXPECT_EQ(full->size(), parent()->size());
        EXPECT_FALSE(full->isVisible());
        EXPECT_NE(qobject_cast<CtxNameAreaWidget *>(full->getTopWidget()), nullptr);
        EXPECT_EQ(qobject_cast<CtxProgramInfoArea *>(full->getInfoWidget()) != nullptr,
                  c.build == &CtxCardFactory::createProgramMenuCard);
        EXPECT_NE(qobject_cast<CtxRecommendationBottomArea *>(full->getBottomWidget()), nullptr);
        delete card;
        delete full;
    }
}

TEST_F(FactoryTest, InformationCardsDescribe) {
    for (Builder build : {&CtxCardFactory::createProgramInfoCard, &CtxCardFactory::createClipInfoCard}) {
        CtxMediaCard *card = build(&*hub, parent());
        ASSERT_NE(card, nullptr);
        EXPECT_NE(qobject_cast<CtxDescriptionArea *>(card->getCenterWidget()), nullptr);
        const bool programme = build == &CtxCardFactory::createProgramInfoCard;
        EXPECT_EQ(qobject_cast<CtxProgramInfoArea *>(card->getInfoWidget()) != nullptr, programme);
        EXPECT_EQ(qobject_cast<CtxClipInfoArea *>(card->getInfoWidget()) != nullptr, !programme);
        EXPECT_EQ(card->getLayout()->count(), 4);
        delete card;
    }
}

TEST_F(FactoryTest, WithoutHubOrParentNothingIsBuilt) {
    LogCapture log;
    QGraphicsWidget holder;
    EXPECT_EQ(CtxCardFactory::createSchedulingMenuCard(nullptr, &holder), nullptr);
    EXPECT_EQ(CtxCardFactory::createProgramInfoCard(&*hub, nullptr), nullptr);
    ASSERT_EQ(LogCapture::lines().size(), 2);
    EXPECT_TRUE(LogCapture::lines()[0].contains("createSchedulingMenuCard without hub"));
    EXPECT_TRUE(LogCapture::lines()[1].contains("createProgramInfoCard without parent"));
    EXPECT_TRUE(holder.childItems().isEmpty());
}

TEST_F(FactoryTest, EveryCardIsWiredToItsHubOnce) {
    QList<AbstractPluginCfgObject *> all = configuration.all();
    hub->configurationUpdated(&all);
    CtxMediaCard *info = CtxCardFactory::createProgramInfoCard(&*hub, parent());
    CtxMediaCard *menu = CtxCardFactory::createSchedulingMenuCard(&*hub, parent());
    ZRService *channel = content->channel(0);
    ZRProgram *programme = content->programme(0, 0);
    for (CtxMediaCard *card : {info, menu})
        card->setMediaObject(channel, programme);

    // One report of the receiver reaches every card's indicators.
    hub->slot_statisticsUpdate(0, 0, true, 30, 80);
    for (CtxMediaCard *card : {info, menu}) {
        auto *bottom = qobject_cast<CtxRecommendationBottomArea *>(card->getBottomWidget());
        EXPECT_EQ(bottom->getBatteryIndicator()->logic()->bar()->value(), 80);
        EXPECT_EQ(bottom->getSignalIndicator()->logic()->bar()->value(), 30);
    }

    // A press reaches the hub once, with the card's list and object.
    QSignalSpy extras(&*hub, &CtxMainCardControl::signal_extrasButtonPressed);
    button(menu, ButtonBase::BUTTON_EXTRAS)->click();
    ASSERT_EQ(extras.size(), 1);
    EXPECT_EQ(extras[0][0].value<MediaList *>(), channel);
    EXPECT_EQ(extras[0][1].value<MediaObject *>(), programme);

    // The recommenders button hands the card's content to the recommendation card.
    auto *bottom = qobject_cast<CtxRecommendationBottomArea *>(menu->getBottomWidget());
    bottom->slot_recommendersClicked();
    EXPECT_EQ(hub->getRecommendationControl()->getMediaList(), channel);
    EXPECT_EQ(hub->getRecommendationControl()->getMediaObject(), programme);

    // Each connection was made once: the first disconnect finds it, the second nothing.
    const auto once = [](const std::function<bool()> &disconnect) { return disconnect() && !disconnect(); };
    for (CtxMediaCard *card : {info, menu}) {
        auto *strip = qobject_cast<CtxRecommendationBottomArea *>(card->getBottomWidget());
        EXPECT_TRUE(once([&] {
            return QObject::disconnect(strip, &CtxRecommendationBottomArea::signal_recommendersClicked, &*hub,
                                       &CtxMainCardControl::slot_recommendersButtonClicked);
        }));
        EXPECT_TRUE(once([&] {
            return QObject::disconnect(&*hub, &CtxMainCardControl::signal_updateIndicators, strip,
                                       &CtxRecommendationBottomArea::slot_updateIndicators);
        }));
    }
    CtxButtonArea *buttons = buttonsOf(menu);
    EXPECT_TRUE(once([&] {
        return QObject::disconnect(buttons, &CtxButtonArea::signal_buttonClicked, &*hub,
                                   &CtxMainCardControl::slot_buttonClicked);
    }));
    EXPECT_TRUE(once([&] {
        return QObject::disconnect(buttons, &CtxButtonArea::signal_notify, &*hub, &CtxMainCardControl::slot_notify);
    }));
    delete info;
    delete menu;
}

TEST_F(FactoryTest, RecordOnTheProgrammeMenuAsksTheViewToRecord) {
    QList<AbstractPluginCfgObject *> all = configuration.all();
    hub->configurationUpdated(&all);
    CtxMediaCard *card = CtxCardFactory::createProgramMenuCard(&*hub, parent());
    ZRService *channel = content->channel(0);
    ZRProgram *onAir = content->programme(0, 0);
    card->setMediaObject(channel, onAir);
    QSignalSpy actions(&*hub, &CtxMainCardControl::signal_handleAction);
    button(card, ButtonBase::BUTTON_RECORD_START)->click();
    ASSERT_EQ(actions.size(), 1);
    auto *action = actions[0][0].value<Action *>();
    EXPECT_EQ(action->getAction(), Action::RECORD);
    EXPECT_EQ(action->getMediaObject(), onAir);
    EXPECT_EQ(action->getMediaList(), channel);
    delete card;
}

} // namespace
} // namespace card_factory_test
