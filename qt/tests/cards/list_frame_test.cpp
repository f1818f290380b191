#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QListWidget>

#include "vemo_test/qt_render.h"
#include "cards/CtxRecommendationCard.h"
#include "cards/CtxRelatedContentCard.h"
#include "cards/CtxWifiReceiverCard.h"
#include "list_card_fixture.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

namespace list_frame_test {
namespace {

using list_card_test_support::ListCardTest;

struct Variant {
    const char *name;
    std::function<CtxListCard *(QGraphicsWidget *)> make;
    int typeId;
    bool okShown;
    int listHeight;
    bool arrowsPlaced;
    const char *prefix;
};

const Variant kVariants[] = {
    {"related", [](QGraphicsWidget *p) -> CtxListCard * { return new CtxRelatedContentCard(p); }, 19, true, 150, true,
     "CtxRelatedContentCard"},
    {"recommendation",
     [](QGraphicsWidget *p) -> CtxListCard * {
         return new CtxRecommendationCard(p, CtxRecommendationCard::RecommendVia);
     },
     20, false, 188, true, "CtxRecommendationCard"},
    {"receiver", [](QGraphicsWidget *p) -> CtxListCard * { return new CtxWifiReceiverCard(p); }, 3, false, 188, false,
     "CtxRecommendationCard"},
};

class ListFrameTest : public ListCardTest {
protected:
    void SetUp() override {
        ListCardTest::SetUp();
        holder.resize(460, 380);
    }
    std::unique_ptr<CtxListCard> make(const Variant &variant) {
        return std::unique_ptr<CtxListCard>(variant.make(&holder));
    }
    static void fill(CtxListCard &card, int rows) {
        for (int i = 0; i < rows; ++i)
            new QListWidgetItem(QStringLiteral("row %1").arg(i), card.getList());
    }
    QGraphicsWidget holder;
};

TEST_F(ListFrameTest, EachVariantBuildsItsFrameFromData) {
    for (const Variant &variant : kVariants) {
        SCOPED_TRACE(variant.name);
        auto card = make(variant);
        EXPECT_EQ(card->getCardTypeId(), variant.typeId);
        EXPECT_EQ(card->getOkButton()->isVisible(), variant.okShown);
        EXPECT_TRUE(card->getBackButton()->isVisible());
        EXPECT_EQ(card->getListProxy()->preferredHeight(), variant.listHeight);
        EXPECT_EQ(card->getList()->objectName(), QString(variant.prefix) + "-ListWidget");
        EXPECT_EQ(card->getOkButton()->objectName(), QString(variant.prefix) + "-Button");
        EXPECT_EQ(card->rowOf(card->getUpArrowRow()) >= 0, variant.arrowsPlaced);
        EXPECT_EQ(card->rowOf(card->getListProxy()), variant.arrowsPlaced ? 3 : 2);
        EXPECT_EQ(card->rowOf(card->getBackButton()), variant.arrowsPlaced ? 5 : 3);
        EXPECT_EQ(card->getList()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(card->getList()->iconSize(), QSize(40, 40));
        auto *arrow = dynamic_cast<QGraphicsProxyWidget *>(card->getUpArrowRow()->itemAt(0, 1));
        ASSERT_NE(arrow, nullptr);
        auto *label = qobject_cast<QLabel *>(arrow->widget());
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(vemo_test::picturesShown());
        EXPECT_EQ(label->objectName(), QString(variant.prefix) + "-IconWidget");
        EXPECT_EQ(label->pixmap().toImage().pixelColor(8, 8), QColor(0xff, 0, 0)) << "the up arrow of the sheet";
    }
}

TEST_F(ListFrameTest, UpAndDownStayInsideTheListAndAreConsumed) {
    struct Case {
        int rows;
        int start; // -1: no current row
        Action::Actions code;
        int expected;
    } cases[] = {
        {0, -1, Action::UP, -1}, {0, -1, Action::DOWN, -1}, {3, -1, Action::DOWN, 0}, {3, 0, Action::DOWN, 1},
        {3, 2, Action::DOWN, 2}, {3, 0, Action::UP, 0},     {3, 2, Action::UP, 1},    {1, 0, Action::DOWN, 0},
    };
    for (const Variant &variant : kVariants) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message()
                         << variant.name << " rows " << c.rows << " from " << c.start << " code " << int(c.code));
            auto card = make(variant);
            fill(*card, c.rows);
            card->getList()->setCurrentRow(c.start);
            EXPECT_EQ(act(*card, c.code), Action::NONE);
            EXPECT_EQ(card->getList()->currentRow(), c.expected);
        }
    }
}

TEST_F(ListFrameTest, EnterClicksOkEvenHiddenBackClicksBackOwnActionsPass) {
    for (const Variant &variant : kVariants) {
        SCOPED_TRACE(variant.name);
        auto card = make(variant);
        fill(*card, 2);
        card->getList()->setCurrentRow(0);
        act(*card, Action::DOWN); // out of the related card's search field
        QSignalSpy ok(card->getOkButton(), &ButtonBase::clicked);
        QSignalSpy back(card.get(), &CtxListCard::signal_cancelButtonClicked);
        EXPECT_EQ(act(*card, Action::ENTER), Action::NONE);
        EXPECT_EQ(ok.size(), 1) << "also while the button is hidden";
        fill(*card, 2);
        card->getList()->setCurrentRow(1);
        EXPECT_EQ(act(*card, Action::BACK), Action::NONE);
        EXPECT_EQ(back.size(), 1);
        EXPECT_EQ(act(*card, Action::DOWN, card.get()), Action::DOWN) << "the card's own action";
        EXPECT_EQ(act(*card, Action::ENTER, card.get()), Action::ENTER);
    }
}

TEST_F(ListFrameTest, OtherCodesAreLeftToTheControllerOfTheCommonNavigation) {
    for (const Variant &variant : {kVariants[1], kVariants[2]}) {
        auto card = make(variant);
        for (auto code : {Action::LEFT, Action::INFO, Action::PLAY, Action::CLOSE_ZORBI})
            EXPECT_EQ(act(*card, code), code) << variant.name;
    }
}

TEST_F(ListFrameTest, ABuildAgainLeavesOneReactionPerClick) {
    for (const Variant &variant : kVariants) {
        SCOPED_TRACE(variant.name);
        auto card = make(variant);
        QSignalSpy back(card.get(), &CtxListCard::signal_cancelButtonClicked);
        card->updateContents();
        card->updateContents();
        card->getBackButton()->click();
        EXPECT_EQ(back.size(), 1);
    }
    auto card = std::make_unique<CtxRecommendationCard>(&holder, CtxRecommendationCard::RecommendVia);
    int plugin = 0;
    card->addPlugin(&plugin, "Mastodon", true, "ann", "");
    card->updateContents();
    card->updateContents();
    QSignalSpy recommend(card.get(), &CtxRecommendationCard::signal_recommendViaButtonPressed);
    emit card->getList()->itemClicked(card->getList()->findItems("Mastodon", Qt::MatchStartsWith).first());
    EXPECT_EQ(recommend.size(), 1);
}

TEST_F(ListFrameTest, EachCardKeepsItsOwnDefaultsAndBadColoursGiveBlack) {
    auto related = make(kVariants[0]);
    auto receiver = make(kVariants[2]);
    EXPECT_EQ(related->getHeaderFont().pixelSize(), 20);
    EXPECT_EQ(related->getHeaderColor(), QColor(0xff, 0xff, 0xff));
    EXPECT_EQ(receiver->getHeaderFont().pixelSize(), 24);
    EXPECT_EQ(receiver->getHeaderColor(), QColor(0xe6, 0xe6, 0xe6));
    EXPECT_TRUE(receiver->getHeaderFont().bold());
    write("ctxrelatedcontentcard.properties", "string:header-font-color:GGHHII\nint:top-spacer-size:9\n");
    ThemeHandler::cleanup();
    auto themed = make(kVariants[1]);
    EXPECT_EQ(themed->getHeaderColor(), QColor(0, 0, 0));
}

} // namespace
} // namespace list_frame_test

// The fixture's browser stand-in.
#include "moc_list_card_fixture.cpp"
