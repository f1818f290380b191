#include "widgets/Action.h"

#include <gtest/gtest.h>

namespace {

TEST(ActionTest, CodesAboveTheLastBecomeNoneOthersAreKept) {
    struct Row {
        int code;
        int stored;
    };
    for (const Row row : {Row{0, 0}, Row{51, 51}, Row{52, 0}, Row{1000, 0}, Row{-3, -3}}) {
        Action built(nullptr, Action::Actions(row.code));
        EXPECT_EQ(built.getAction(), row.stored) << "constructed with " << row.code;
        Action set(nullptr, Action::PLAY);
        set.setAction(Action::Actions(row.code));
        EXPECT_EQ(set.getAction(), row.stored) << "set to " << row.code;
    }
}

TEST(ActionTest, ComparesByCodeAlone) {
    QObject producer;
    Action a(&producer, Action::MUTE, true);
    Action b(nullptr, Action::MUTE, 7);
    b.setMediaObject(reinterpret_cast<MediaObject *>(&producer));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a == Action::MUTE);
    EXPECT_TRUE(a != Action::PLAY);
    b.setAction(Action::PLAY);
    EXPECT_FALSE(a == b);
}

TEST(ActionTest, TheProducerIsParentAndSenderAndTheParameterIsCopied) {
    QObject producer;
    auto *action = new Action(&producer, Action::NUMERIC_INPUT, 4);
    EXPECT_EQ(action->parent(), &producer);
    EXPECT_EQ(action->getSender(), &producer);
    EXPECT_EQ(action->getParam(), QVariant(4));
    EXPECT_EQ(action->getMediaObject(), nullptr);
    EXPECT_EQ(action->getMediaList(), nullptr);
    EXPECT_FALSE(Action(nullptr, Action::PLAY).getParam().isValid());

    QObject other;
    action->setSender(&other);
    EXPECT_EQ(action->parent(), &producer) << "the sender is not the owner";
    const Action copy(nullptr, action->getAction(), action->getParam());
    EXPECT_EQ(copy.getParam().typeId(), QMetaType::Int);
    EXPECT_EQ(copy.getParam().toInt(), 4);
}

} // namespace
