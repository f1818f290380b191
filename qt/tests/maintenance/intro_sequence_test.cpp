// The first-run introduction as the maintenance view control runs it: the page sequence with
// its way back, the location page in and outside the sequence, the agreement's answer, the
// network receivers held back and the scene given back at the end.
#include <QGraphicsScene>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "cards/CtxNotificationCardControl.h"
#include "cards/CtxWifiReceiverCardCtrl.h"
#include "maintenance/IntroFrame.h"
#include "maintenance/LocationView.h"
#include "maintenance_fixture.h"
#include "tv/ViewBarView.h"

namespace intro_sequence_test {
namespace {

class IntroSequenceTest : public MaintenanceTest {
protected:
    void SetUp() override {
        MaintenanceTest::SetUp();
        scan.countries = {{QStringLiteral("Finland"), QStringLiteral("fi.png")},
                          {QStringLiteral("Full Scan"), QStringLiteral("full.png")}};
    }
    ContentPage *shown() const { return control->introFrame() ? control->introFrame()->shownPage() : nullptr; }
    QString shownTitle() const { return shown() ? shown()->getTitleText() : QStringLiteral("<none>"); }
    // Presses the frame's right or left button, as the user does.
    void next() { control->introFrame()->slot_rightButtonClicked(true); }
    void previous() { control->introFrame()->slot_leftButtonClicked(true); }
    bool cardInScene() const { return card->getCardWidget()->scene() == control->scene(); }
    bool barInScene() const { return control->viewBar()->scene() == control->scene(); }
};

const QStringList kPages = {"intro.title.eula",
                            "intro.title.about",
                            "intro.instructions.page1.title",
                            "intro.instructions.page2.title",
                            "intro.instructions.page3.title",
                            "intro.instructions.page4.title",
                            "intro.instructions.page5.title"};

TEST_F(IntroSequenceTest, AFirstRunWalksThePagesToTheCountryAndEndsOnce) {
    build();
    statistics.outputPluginStatusChange(5);
    QSignalSpy finished(control.get(), &MaintenanceViewControl::signal_introductionFinished);
    control->startIntroView(true);
    EXPECT_TRUE(control->isShowingIntro());
    EXPECT_FALSE(cardInScene());
    EXPECT_FALSE(barInScene());
    EXPECT_EQ(control->introFrame()->scene(), control->scene());
    QStringList titles{shownTitle()};
    // The agreement page's own button action runs first: it stores the answer.
    for (int i = 1; i < kPages.size(); ++i) {
        next();
        titles << shownTitle();
    }
    // Instruction pages carry the instruction title; the sequence is seen through the pages.
    ASSERT_EQ(control->introPages().size(), kPages.size());
    EXPECT_EQ(control->currentPage(), kPages.size() - 1);
    EXPECT_EQ(shown(), control->introPages().last());
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().first, IntroFrame::REGISTRY_ID_EULA);
    EXPECT_EQ(saved.first().second, QVariant(true));
    next();
    ASSERT_NE(control->locationView(), nullptr);
    EXPECT_EQ(shown(), control->locationView());
    EXPECT_TRUE(control->locationView()->receiverPresent());
    EXPECT_EQ(control->introPages().size(), kPages.size() + 1);
    QSignalSpy scanAsked(control->locationView(), &LocationView::signal_start_scan);
    EXPECT_EQ(finished.count(), 0);
    next();
    EXPECT_EQ(scanAsked.count(), 1);
    EXPECT_EQ(actions, std::vector<int>{Action::START_SCAN});
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(control->isShowingIntro());
    EXPECT_TRUE(cardInScene());
    EXPECT_TRUE(barInScene());
    EXPECT_EQ(control->introFrame()->scene(), nullptr);
    EXPECT_TRUE(control->introPages().isEmpty());
}

TEST_F(IntroSequenceTest, BackFromTheCountryShowsTheLastInstructionAndForwardReturns) {
    build();
    control->startIntroView(false);
    for (int i = 0; i < kPages.size(); ++i)
        next();
    ASSERT_EQ(shown(), control->locationView());
    ContentPage *lastInstruction = control->introPages().at(kPages.size() - 1);
    previous();
    EXPECT_EQ(shown(), lastInstruction);
    next();
    EXPECT_EQ(shown(), control->locationView());
    QSignalSpy finished(control.get(), &MaintenanceViewControl::signal_introductionFinished);
    next();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(IntroSequenceTest, WithTheReceiverReadyTheCountryPageStandsOutsideTheSequence) {
    build();
    statistics.outputPluginStatusChange(3);
    control->startIntroView(false);
    for (int i = 0; i < kPages.size(); ++i)
        next();
    ASSERT_EQ(shown(), control->locationView());
    EXPECT_EQ(control->introPages().size(), kPages.size());
    EXPECT_FALSE(control->locationView()->receiverPresent());
    previous();
    EXPECT_EQ(shown(), control->introPages().last());
    next(); // past the end again: the introduction ends
    EXPECT_FALSE(control->isShowingIntro());
}

TEST_F(IntroSequenceTest, RefusingTheAgreementStoresFalseAndAsksToQuit) {
    build();
    control->startIntroView(true);
    previous();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().second, QVariant(false));
    EXPECT_EQ(actions, std::vector<int>{Action::CLOSE_ZORBI});
}

TEST_F(IntroSequenceTest, TheAboutPageShowsTheVersionOfTheShellWithoutSettings) {
    build(false);
    control->setVersionString(QStringLiteral("1.2.3"));
    control->startIntroView(true);
    next();
    EXPECT_EQ(shownTitle(), "intro.title.about");
}

TEST_F(IntroSequenceTest, AReceiverFoundLaterLetsTheCountryPageTakeTheArrows) {
    build();
    statistics.outputPluginStatusChange(2);
    control->startIntroView(false);
    for (int i = 0; i < kPages.size(); ++i)
        next();
    ASSERT_NE(control->locationView(), nullptr);
    EXPECT_FALSE(control->locationView()->receiverPresent());
    statistics.outputPluginStatusChange(5);
    EXPECT_TRUE(control->locationView()->receiverPresent());
    EXPECT_EQ(shown(), control->locationView());
}

TEST_F(IntroSequenceTest, NetworkReceiversFoundMeanwhileAreOfferedAtTheEnd) {
    build();
    control->receiverCard()->enableAnimations(false);
    control->startIntroView(true);
    emit receiver.signal_wifiReceiverSelect({QStringLiteral("Living room")});
    EXPECT_FALSE(control->receiverCard()->getVisibilityState());
    EXPECT_EQ(control->receiverCard()->getCardWidget()->scene(), control->scene());
    for (int i = 0; i < kPages.size(); ++i)
        next();
    ASSERT_TRUE(control->isShowingIntro());
    next();
    EXPECT_FALSE(control->isShowingIntro());
    EXPECT_TRUE(control->receiverCard()->getVisibilityState());
    // A pick during the introduction would have asked for no search; after it the state counts.
    statistics.outputPluginStatusChange(5);
    actions.clear();
    emit control->receiverCard()->signal_wifiReceiverSelected(QStringLiteral("Living room"));
    EXPECT_EQ(actions, std::vector<int>{Action::START_SCAN});
}

} // namespace
} // namespace intro_sequence_test
