#include <memory>
#include <vector>

#include <QGraphicsGridLayout>
#include <QPointer>

#include <gtest/gtest.h>

#include "card_fixture.h"
#include "cards/CtxMediaCard.h"
#include "model/MediaList.h"
#include "model/MediaObject.h"
#include "widgets/Action.h"
#include "widgets/SwipeGesture.h"

namespace media_card_test {
namespace {

class PlainList : public MediaList {
public:
    int getOrderNumber() const override { return 0; }
    bool updateList() override { return true; }
};

// An area that logs what the card asks of it; `consume` takes the action's code.
class LoggingArea : public CtxCardMediaWidget {
public:
    explicit LoggingArea(QStringList *log, QString name, bool consume = false)
        : log_(log),
          name_(std::move(name)),
          consume_(consume) {}
    void initializeLayout() override {}
    void setMediaContent(MediaList *list, MediaObject *object) override {
        lastList = list;
        lastObject = object;
        log_->append(name_ + QStringLiteral(".content"));
    }
    void reset() override {}
    void handleAction(Action *action) override {
        log_->append(QStringLiteral("%1.action:%2").arg(name_).arg(int(action->getAction())));
        if (consume_)
            action->setAction(Action::NONE);
    }
    void click() { emit signal_clicked(); }
    void swipe(SwipeGesture *gesture) { emit signal_triggerSwipe(gesture); }

    MediaList *lastList = nullptr;
    MediaObject *lastObject = nullptr;

private:
    QStringList *log_;
    QString name_;
    bool consume_;
};

class MediaCardTest : public CardTest {
protected:
    MediaCardTest() { container.resize(400, 380); }
    // A card in the container with an area in every slot, laid out and shown.
    std::unique_ptr<CtxMediaCard> assembled(bool centerConsumes = false) {
        auto card = std::make_unique<CtxMediaCard>(&container);
        areas[0] = new LoggingArea(&log, "top");
        areas[1] = new LoggingArea(&log, "info");
        areas[2] = new LoggingArea(&log, "center", centerConsumes);
        areas[3] = new LoggingArea(&log, "bottom");
        card->setTopWidget(areas[0]);
        card->setInfoWidget(areas[1]);
        card->setCenterWidget(areas[2]);
        card->setBottomWidget(areas[3]);
        card->initializeLayout();
        card->setVisible(true);
        log.clear();
        return card;
    }

    QGraphicsWidget container;
    QStringList log;
    LoggingArea *areas[4] = {};
};

TEST_F(MediaCardTest, WithoutThemeTheRowsTakeTheirDefaults) {
    CtxMediaCard card(&container);
    EXPECT_EQ(card.getMargin(), 4);
    EXPECT_EQ(card.getContentWidth(), 392);
    EXPECT_EQ(card.size(), QSizeF(400, 380));
    EXPECT_FALSE(card.isVisible());
    EXPECT_EQ(card.getCardTypeId(), 21);
    const int heights[] = {49, 100, 120, 36};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(card.getRowHeight(row), heights[row]) << row;
}

TEST_F(MediaCardTest, ALateAreaIsBoundAtOnceAndPlacedByTheNextLayout) {
    CtxMediaCard card(&container);
    PlainList list;
    MediaObject object;
    card.setMediaObject(&list, &object);
    auto *area = new LoggingArea(&log, "top");
    card.setTopWidget(area);
    EXPECT_EQ(area->lastList, &list);
    EXPECT_EQ(area->lastObject, &object);
    EXPECT_EQ(card.getLayout()->count(), 0);
    card.initializeLayout();
    ASSERT_EQ(card.getLayout()->count(), 1);
    EXPECT_EQ(card.getLayout()->itemAt(0, 0), area);
    EXPECT_EQ(area->preferredHeight(), 49);
    EXPECT_EQ(area->preferredWidth(), 392);
}

TEST_F(MediaCardTest, AReplacedAreaGoesWithItsClicksAndTheSameAreaAgainIsKept) {
    auto card = assembled();
    QSignalSpy flips(card.get(), &CtxAbstractCard::signal_requestFlip);
    QPointer<LoggingArea> old = areas[0];
    card->setTopWidget(old); // its own slot again: kept
    EXPECT_EQ(card->getTopWidget(), old);
    auto *replacement = new LoggingArea(&log, "top2");
    card->setTopWidget(replacement);
    old->click();
    EXPECT_EQ(flips.size(), 0) << "the old area's clicks are gone";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    card->initializeLayout();
    EXPECT_EQ(card->getLayout()->count(), 4);
    replacement->click();
    EXPECT_EQ(flips.size(), 1);
    card->setTopWidget(nullptr);
    EXPECT_EQ(card->getTopWidget(), replacement);
}

TEST_F(MediaCardTest, TopAndInformationClicksFlipOnceAndEverySwipePasses) {
    auto card = assembled();
    QSignalSpy flips(card.get(), &CtxAbstractCard::signal_requestFlip);
    std::vector<SwipeGesture *> swipes;
    QObject::connect(card.get(), &CtxAbstractCard::signal_triggerSwipe,
                     [&swipes](SwipeGesture *g) { swipes.push_back(g); });
    const int expected[] = {1, 2, 2, 2};
    SwipeGesture gesture;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        areas[i]->click();
        EXPECT_EQ(flips.size(), expected[i]);
        areas[i]->swipe(&gesture);
        ASSERT_EQ(swipes.size(), size_t(i + 1));
        EXPECT_EQ(swipes.back(), &gesture);
    }
}

struct ActionCase {
    const char *name;
    Action::Actions code;
    bool centerConsumes;
    bool hidden;
    bool ownSender;
    int flips;
    int codeAfter;
    int areasOffered;
};
void PrintTo(const ActionCase &c, std::ostream *os) { *os << c.name; }

class MediaCardActions : public MediaCardTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(MediaCardActions, AreasSeeTheActionBeforeTheCardFlips) {
    const ActionCase &c = GetParam();
    auto card = assembled(c.centerConsumes);
    card->setVisible(!c.hidden);
    QSignalSpy flips(card.get(), &CtxAbstractCard::signal_requestFlip);
    Action action(nullptr, c.code);
    if (c.ownSender)
        action.setSender(card.get());
    card->handleAction(&action);
    EXPECT_EQ(flips.size(), c.flips);
    EXPECT_EQ(int(action.getAction()), c.codeAfter);
    EXPECT_EQ(log.size(), c.areasOffered);
    if (c.areasOffered == 4 && !c.centerConsumes) {
        EXPECT_EQ(log.filter(QStringLiteral(":%1").arg(int(c.code))).size(), 4) << "every area saw the code";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cards, MediaCardActions, ::testing::Values(
    ActionCase{"InfoReachesEveryAreaThenFlips", Action::INFO, false, false, false, 1, 0, 4},
    ActionCase{"EnterFlipsWhenNoAreaTakesIt", Action::ENTER, false, false, false, 1, 0, 4},
    ActionCase{"EnterTakenByAnAreaDoesNotFlip", Action::ENTER, true, false, false, 0, 0, 4},
    ActionCase{"OtherCodesPassUnchanged", Action::UP, false, false, false, 0, int(Action::UP), 4},
    ActionCase{"HiddenCardDoesNothing", Action::INFO, false, true, false, 0, int(Action::INFO), 0},
    ActionCase{"OwnActionIsIgnored", Action::INFO, false, false, true, 0, int(Action::INFO), 0}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

TEST_F(MediaCardTest, UpdateContentsAfterDeletionsRefreshesOnlyWhileTheListLives) {
    auto card = assembled();
    auto list = std::make_unique<PlainList>();
    auto object = std::make_unique<MediaObject>();
    card->setMediaObject(list.get(), object.get());
    object.reset();
    log.clear();
    card->updateContents();
    EXPECT_EQ(log.size(), 4);
    EXPECT_EQ(areas[2]->lastList, list.get());
    EXPECT_EQ(areas[2]->lastObject, nullptr);
    EXPECT_EQ(card->getMediaObject(), nullptr);
    list.reset();
    log.clear();
    card->updateContents();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(card->getMediaList(), nullptr);
}

TEST_F(MediaCardTest, NullActionIsIgnored) {
    auto card = assembled();
    card->handleAction(nullptr);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
} // namespace media_card_test
