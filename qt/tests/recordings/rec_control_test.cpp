// The recordings screen's control over the real card hub and the shared card content: the action
// table, Back, the card by the object's state and where the card goes.
#include <QGraphicsView>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "cards/CtxMainCardControl.h"
#include "cards/CtxMenuInfoCardCtrl.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "recordings/RecView.h"
#include "recordings/RecViewControl.h"
#include "theme_fixture.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"
#include "widgets/ZRTableWidget.h"

namespace rec_control_test {
namespace {

using Kind = CtxHubCardKind;

class RecControlTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("ctxbasecard.properties", "int:SD_fade_duration:1\n");
        content = std::make_unique<vemo_test::CardContent>();
        recordings.setType(MediaObject::TYPE_GROUP_RECORDINGS);
        recordings.insertList(content->recordings());
        schedulings.setType(MediaObject::TYPE_GROUP_SCHEDULINGS);
        schedulings.insertList(content->schedulings());
        control = std::make_unique<RecViewControl>();
        control->initView();
        QList<MediaListGroup *> groups = {&recordings, &schedulings};
        control->initContent(&groups);
        QObject::connect(control.get(), &AbstractViewControl::signal_handleAction, [this](Action *action) {
            emitted.append(int(action->getAction()));
            delete action;
        });
    }
    void TearDown() override {
        control.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        content.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ThemeFolderTest::TearDown();
    }
    CtxMenuInfoCardCtrl *menuInfo() const { return control->cardControl()->getMenuInfoControl(); }
    bool cardShows() const { return control->cardControl()->isAnyCardVisible(); }

    vemo_test::ManualUiClock clock;
    std::unique_ptr<vemo_test::CardContent> content;
    PlaylistGroup recordings;
    PlaylistGroup schedulings;
    std::unique_ptr<RecViewControl> control;
    QList<int> emitted;
};

TEST_F(RecControlTest, ActionTable) {
    struct Case {
        Action::Actions code;
        bool consumed;
    };
    const Case cases[] = {
        {Action::ACTION2, true},        {Action::ACTION3, true},
        {Action::ACTION4, true},        {Action::UP, true},
        {Action::DOWN, true},           {Action::LEFT, true},
        {Action::RIGHT, true},          {Action::NEXT_CHANNEL, true},
        {Action::PREV_CHANNEL, true},   {Action::NEXT_GROUP, true},
        {Action::PREV_GROUP, true},     {Action::SHOW_MMG, true},
        {Action::SHOW_SETTINGS, true},  {Action::ENTER, true},
        {Action::PLAY, false},          {Action::SHOW_EXTRAS, false},
        {Action::PREVIOUS_VIEW, false}, {Action::REMOVE_RECORDING, false},
    };
    for (const bool own : {true, false}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << int(c.code) << (own ? " own" : " other"));
            const QPoint focus = control->recView()->focusPosition();
            const bool listMode = control->recView()->isListMode();
            Action action(own ? static_cast<QObject *>(control.get()) : nullptr, c.code);
            EXPECT_EQ(control->handleAction(&action), &action);
            EXPECT_EQ(action.getAction(), c.consumed ? Action::NONE : c.code);
            if (own) {
                EXPECT_EQ(control->recView()->focusPosition(), focus) << "no effect";
                EXPECT_EQ(control->recView()->isListMode(), listMode);
                EXPECT_FALSE(cardShows());
            }
        }
    }
}

TEST_F(RecControlTest, BackHidesTheCardThenLeaves) {
    control->recView()->moveFocus(Action::DOWN);
    Action enter(nullptr, Action::ENTER);
    control->handleAction(&enter);
    ASSERT_TRUE(cardShows()) << "Enter shows the focused cell's card";
    Action back(nullptr, Action::BACK);
    control->handleAction(&back);
    EXPECT_FALSE(cardShows());
    EXPECT_TRUE(emitted.isEmpty());
    Action again(nullptr, Action::BACK);
    control->handleAction(&again);
    EXPECT_EQ(emitted, QList<int>{Action::PREVIOUS_VIEW});
}

TEST_F(RecControlTest, CardByTheObjectsState) {
    struct Case {
        const char *name;
        MediaList *list;
        MediaObject *object;
        CtxAbstractServiceCard *front;
        CtxAbstractServiceCard *back;
    };
    const Case cases[] = {
        {"active: stop", content->recordings(), content->activeRecording(), control->activeRecordingMenuCard(),
         control->recordingInfoCard()},
        {"finished: remove", content->recordings(), content->recording(), control->recordingMenuCard(),
         control->recordingInfoCard()},
        {"scheduling", content->schedulings(), content->scheduling(), control->schedulingMenuCard(),
         control->schedulingInfoCard()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        control->slot_showProgramInfoCard(c.list, c.object, QRectF(10, 10, 100, 100));
        EXPECT_EQ(menuInfo()->getFrontCard(), c.front);
        EXPECT_EQ(menuInfo()->getBackCard(), c.back);
        EXPECT_TRUE(cardShows());
    }
}

TEST_F(RecControlTest, CardGoesLeftOfTheCellAtEquality) {
    RecView *view = control->recView();
    view->resize(1000, 600);
    CtxContextCard *card = control->cardControl()->getCardView(int(Kind::InfoAndMenu));
    const int width = int(card->geometry().width());
    const int offset = view->getViewOffset();
    const int available = 1000 - 2 * offset;
    // Right edge + card width one below the available width: right of the cell.
    const double right = available - width - 1;
    control->slot_showProgramInfoCard(content->recordings(), content->recording(),
                                      QRectF(QPointF(right - 100, 0), QPointF(right, 50)));
    EXPECT_EQ(int(card->pos().x()), int(right + offset));
    // Exactly equal: left of it.
    const double equal = available - width;
    control->slot_showProgramInfoCard(content->recordings(), content->recording(),
                                      QRectF(QPointF(equal - 100, 0), QPointF(equal, 50)));
    EXPECT_EQ(int(card->pos().x()), int(equal - 100 + offset - width));
    EXPECT_EQ(int(card->pos().y()), int((600 - card->geometry().height()) / 2));
}

TEST_F(RecControlTest, StartShowsTheScreenWithoutCardAndButtonsOpen) {
    control->slot_showProgramInfoCard(content->recordings(), content->recording(), QRectF(10, 10, 100, 100));
    control->recView()->setAllowButtonClicks(false);
    QGraphicsView graphics;
    control->start(&graphics, false);
    EXPECT_EQ(graphics.scene(), control->scene());
    EXPECT_FALSE(cardShows());
    EXPECT_TRUE(control->recView()->isVisible());
    QSignalSpy backs(control->recView(), &RecView::signal_backButtonClicked);
    control->recView()->slot_backButtonClicked(false);
    EXPECT_EQ(backs.count(), 1) << "the button gate is open";
    control->stop();
    graphics.setScene(nullptr);
}

TEST_F(RecControlTest, SchedulingsModeAndStreamingPlugIn) {
    control->setRecordingViewMode(true);
    EXPECT_EQ(control->recView()->currentGroup(), &schedulings);
    control->setRecordingViewMode(false);
    EXPECT_EQ(control->recView()->currentGroup(), &recordings);
    vemo_test::CardConfiguration configuration;
    QList<AbstractPluginCfgObject *> configs = configuration.all();
    control->configurationUpdated(&configs);
    control->configurationUpdated(nullptr);
    QList<MediaListGroup *> bad = {nullptr};
    control->initContent(&bad);
    control->initContent(nullptr);
    EXPECT_EQ(control->recView()->currentGroup(), &recordings);
}

} // namespace
} // namespace rec_control_test
