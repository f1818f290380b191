#include <memory>

#include <gtest/gtest.h>

#include "Utils/UiClock.h"
#include "card_fixture.h"
#include "cards/CtxInvisibleCard.h"
#include "cards/CtxRecommendationCardCtrl.h"
#include "cards/CtxRelatedContentCardCtrl.h"
#include "model/MediaList.h"

namespace list_card_ctrl_test {
namespace {

class SubjectList : public MediaList {
public:
    int getOrderNumber() const override { return 0; }
    bool updateList() override { return true; }
};

using ListCardCtrlTest = CardTest;

// Both controllers make their sides once and show them with the long time-out where the hub asks for it.
TEST_F(ListCardCtrlTest, BothMakeTheirSidesOnce) {
    CtxRelatedContentCardCtrl related;
    CtxRecommendationCardCtrl recommendation;
    for (CtxBaseCardControl *control : std::initializer_list<CtxBaseCardControl *>{&related, &recommendation}) {
        control->initialize();
        const int children = control->getCard()->childItems().size();
        control->initialize();
        EXPECT_EQ(control->getCard()->childItems().size(), children) << "a second initialize makes nothing";
        control->showCard(-1);
        EXPECT_TRUE(control->getVisibilityState());
        EXPECT_EQ(control->getAutoHideTimer()->interval(), 120000);
    }
}

TEST_F(ListCardCtrlTest, RecommendationKeepsItsSubjectWhileItLivesAndShowsLong) {
    CtxRecommendationCardCtrl control;
    control.initialize();
    auto list = std::make_unique<SubjectList>();
    auto object = std::make_unique<MediaObject>();
    control.setContent(list.get(), object.get());
    EXPECT_EQ(control.getMediaList(), list.get());
    EXPECT_EQ(control.getMediaObject(), object.get());
    object.reset();
    EXPECT_EQ(control.getMediaObject(), nullptr);
    control.setContent(nullptr, nullptr);
    EXPECT_EQ(control.getMediaList(), nullptr);
    control.setNotifier(nullptr);
    EXPECT_EQ(control.getNotifier(), nullptr);
    for (auto show :
         {&CtxRecommendationCardCtrl::showRecommendCard, &CtxRecommendationCardCtrl::showRecommendersCard}) {
        control.hideCard();
        (control.*show)();
        EXPECT_TRUE(control.getVisibilityState());
        EXPECT_EQ(control.getAutoHideTimer()->interval(), 120000);
    }
}

} // namespace
} // namespace list_card_ctrl_test
