#include <memory>

#include <gtest/gtest.h>

#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QListWidget>

#include "Utils/UiClock.h"
#include "cards/CtxWifiReceiverCard.h"
#include "cards/CtxWifiReceiverCardCtrl.h"
#include "list_card_fixture.h"
#include "vemo_test/clock.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

namespace receiver_card_test {
namespace {

using list_card_test_support::ListCardTest;

class ReceiverCardTest : public ListCardTest {
protected:
    void SetUp() override {
        ListCardTest::SetUp();
        control = std::make_unique<CtxWifiReceiverCardCtrl>();
        control->initialize();
        card = control->getReceiverCard();
        ASSERT_NE(card, nullptr);
    }
    void click(int row) { emit card->getList()->itemClicked(card->getList()->item(row)); }

    void TearDown() override {
        control.reset();
        ListCardTest::TearDown();
    }

    // Made once the test's theme is in place.
    std::unique_ptr<CtxWifiReceiverCardCtrl> control;
    CtxWifiReceiverCard *card = nullptr;
};

TEST_F(ReceiverCardTest, HeaderAndRowsFollowTheNames) {
    struct Case {
        QStringList names;
        QString header;
    } cases[] = {
        {{"Living room"}, "receiver.found"},
        {{"Living room", "Kitchen"}, "receivers.found"},
        {{}, "receiver.found"},
        {{"<b>Attic</b>", "", "<b>Attic</b>"}, "receivers.found"},
    };
    for (const Case &c : cases) {
        control->setReceiverNames(c.names);
        EXPECT_EQ(card->getHeaderArea()->getText(), c.header) << c.names.join('|').toStdString();
        EXPECT_EQ(texts(card->getList()), c.names) << "as they come, markup, blanks and doubles included";
        EXPECT_EQ(card->getList()->currentRow(), -1);
        for (int i = 0; i < card->getList()->count(); ++i)
            EXPECT_EQ(card->getList()->item(i)->type(), QListWidgetItem::UserType + 2);
    }
}

TEST_F(ReceiverCardTest, ClickThenSelectEmitsTheExactNameOnce) {
    QSignalSpy selected(control.get(), &CtxWifiReceiverCardCtrl::signal_wifiReceiverSelected);
    control->setReceiverNames({"Living room", "Kitchen "});
    control->showReceiverCard();
    EXPECT_FALSE(card->getOkButton()->isVisible()) << "Select waits for a click";
    click(1);
    EXPECT_TRUE(card->getOkButton()->isVisible());
    card->getOkButton()->click();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), "Kitchen ");
    EXPECT_TRUE(control->getVisibilityState()) << "hiding is the receiver's business";
}

TEST_F(ReceiverCardTest, EnterChoosesOnlyAClickedRow) {
    QSignalSpy selected(control.get(), &CtxWifiReceiverCardCtrl::signal_wifiReceiverSelected);
    control->setReceiverNames({"A", "B", "C"});
    control->showReceiverCard();
    EXPECT_EQ(act(*control, Action::DOWN), Action::NONE);
    EXPECT_EQ(act(*control, Action::DOWN), Action::NONE);
    EXPECT_EQ(card->getList()->currentRow(), 1);
    EXPECT_EQ(act(*control, Action::ENTER), Action::NONE);
    EXPECT_EQ(selected.size(), 0) << "moving the current row chooses nothing";
    click(2);
    EXPECT_EQ(act(*control, Action::ENTER), Action::NONE);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), "C");
}

TEST_F(ReceiverCardTest, ARefillForgetsTheChoiceAndHidesSelect) {
    QSignalSpy selected(control.get(), &CtxWifiReceiverCardCtrl::signal_wifiReceiverSelected);
    control->setReceiverNames({"A", "B"});
    click(0);
    control->setReceiverNames({"B", "C"});
    EXPECT_FALSE(card->getOkButton()->isVisible());
    EXPECT_TRUE(card->chosenName().isEmpty());
    card->getOkButton()->click();
    EXPECT_EQ(act(*card, Action::ENTER), Action::NONE);
    EXPECT_EQ(selected.size(), 0) << "the old row is gone and nothing was chosen among the new";
}

TEST_F(ReceiverCardTest, BackAndCancelHideTheCard) {
    QSignalSpy changed(control.get(), &CtxBaseCardControl::signal_visibilityChanged);
    control->setReceiverNames({"A"});
    control->showReceiverCard();
    EXPECT_EQ(act(*control, Action::BACK), Action::NONE);
    EXPECT_FALSE(control->getVisibilityState());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(act(*control, Action::BACK), Action::BACK) << "a hidden card leaves actions alone";
    EXPECT_EQ(act(*control, Action::INFO), Action::INFO);
}

TEST_F(ReceiverCardTest, TheLongTimeoutHidesIt) {
    vemo_test::ManualClock clock;
    control->setReceiverNames({"A"});
    control->showReceiverCard();
    UiClock::advance(119999);
    EXPECT_TRUE(control->getVisibilityState());
    UiClock::advance(1);
    EXPECT_FALSE(control->getVisibilityState());
}

TEST_F(ReceiverCardTest, TheGridHasNoArrowRowsAndTheListIsNoWiderThanTheCard) {
    EXPECT_EQ(card->getCardTypeId(), 3);
    EXPECT_EQ(card->rowOf(card->getListProxy()), 2);
    EXPECT_EQ(card->rowOf(card->getUpArrowRow()), -1);
    EXPECT_EQ(card->rowOf(card->getOkButton()), 3);
    EXPECT_LE(card->getListProxy()->maximumWidth(), card->size().width());
    EXPECT_GE(card->getListProxy()->maximumWidth(), card->size().width() - 20);
    EXPECT_EQ(card->size(), control->getCardWidget()->size()) << "the grid keeps the card's size";
    EXPECT_TRUE(card->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(card->getOkButton()->objectName(), "CtxRecommendationCard-Button");
}

} // namespace
} // namespace receiver_card_test
