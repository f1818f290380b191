// The extras through the program's controller over the live engine, with the fake streaming
// plug-in beside the real broadcast plug-in: action 23 with a programme of the scanned channels
// opens the programme view, the portal's answer fills the related tab and its strip, and back
// returns to the view before. The related tab goes to the screens folder.
#include <QGraphicsView>

#include <gtest/gtest.h>

#include "bridge/StreamingPluginHandler.h"
#include "engine_test/fakes.h"
#include "extras/ExtrRelatedVideosPage.h"
#include "extras/ExtrasView.h"
#include "extras/ExtrasViewControl.h"
#include "morvane/ContentEngine.h"
#include "strip/MediaObjectBar.h"
#include "vemo_test/live_engine.h"
#include "vemo_test/qt_render.h"
#include "widgets/ZRListWidget.h"

namespace extras_end_to_end_test {
namespace {

class ExtrasEndToEndTest : public vemo_test::LiveEngineTest {
protected:
    void SetUp() override {
        LiveEngineTest::SetUp();
        portal.name = StreamingPluginHandler::kPortalName;
        portal.addProvider("clips");
        portal.answerSearchesWith({portal.makeClip("a", "Erster Clip"), portal.makeClip("b", "Zweiter Clip"),
                                   portal.makeClip("c", "Dritter Clip")});
        beforePlugins = [this] { ContentEngine::getInstance()->addPlugin(&portal); };
    }

    engine_test::FakeStreamingPlugin portal;
};

TEST_F(ExtrasEndToEndTest, AProgrammesExtrasShowRelatedClipsAndBackReturns) {
    ASSERT_TRUE(scanned());
    ASSERT_NE(startShell(), nullptr);
    ASSERT_TRUE(ticking([&] { return shellPlays(QStringLiteral("Vemo One")); }));
    ASSERT_TRUE(guideArrives(QStringLiteral("Vemo One"), 1));
    auto *shown = qobject_cast<ZRProgram *>(channel(QStringLiteral("Vemo One"))->getObjectAt(0));
    ASSERT_NE(shown, nullptr);
    AbstractViewControl *before = UIControlProbe::current(*shell);

    act(Action::SHOW_EXTRAS, QVariant(), shown);
    auto *extras = qobject_cast<ExtrasViewControl *>(UIControlProbe::current(*shell));
    ASSERT_NE(extras, nullptr) << "the extras are not shown";
    EXPECT_EQ(extras->currentView(), extras->programView());
    EXPECT_EQ(UIControlProbe::view(*shell)->scene(), extras->scene());
    EXPECT_EQ(portal.searches().back(), std::vector<std::string>{shown->getTitle().toStdString()});

    ASSERT_TRUE(ticking([&] { return extras->mediaBar()->listWidget()->count() == 3; }))
        << "the related clips did not arrive";
    EXPECT_EQ(extras->relatedVideosPage()->getCurrentObject()->getTitle(), QStringLiteral("Erster Clip"));
    act(Action::RIGHT);
    EXPECT_EQ(extras->programView()->getCurrentPage(), extras->relatedVideosPage());
    // The strip slides in.
    EXPECT_TRUE(ticking([&] { return extras->mediaBar()->isVisible(); }));
    ticking([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_FALSE(shellPicture(QStringLiteral("extras-end-to-end-related.png")).isEmpty());

    act(Action::BACK);
    EXPECT_TRUE(ticking([&] { return UIControlProbe::current(*shell) == before; })) << "back did not return";
    EXPECT_FALSE(extras->isStarted());
    EXPECT_TRUE(ticking([&] { return !extras->mediaBar()->isVisible(); }));
}

} // namespace
} // namespace extras_end_to_end_test
