// The clip search through the whole program over the live engine, with the fake streaming
// plug-in beside the broadcast one: the search key opens the screen, the text typed through the
// full-screen view reaches the plug-in as one keyword, its clips show, and Enter on one plays it
// on the streaming player.
#include <QKeyEvent>
#include <QListWidget>

#include <gtest/gtest.h>

#include "bridge/NtfPlayerStatus.h"
#include "engine_test/fakes.h"
#include "extras/SearchView.h"
#include "extras/SearchViewControl.h"
#include "morvane/ContentEngine.h"
#include "strip/PlaylistWidget.h"
#include "vemo_test/live_engine.h"
#include "widgets/TextInputWidget.h"
#include "widgets/ZRListWidget.h"

namespace search_end_to_end_test {
namespace {

class SearchEndToEndTest : public vemo_test::LiveEngineTest {
protected:
    void SetUp() override {
        LiveEngineTest::SetUp();
        portal.addProvider("clips");
        portal.answerSearchesWith(
            {portal.makeClip("k1", "Katzen am Fenster"), portal.makeClip("k2", "Katzen im Schnee")});
        beforePlugins = [this] { ContentEngine::getInstance()->addPlugin(&portal); };
    }
    void TearDown() override {
        // The shell goes before the plug-in it holds.
        stopShell();
        LiveEngineTest::TearDown();
    }
    // A key as the keyboard gives it to the full-screen view.
    void type(int key, const QString &text = QString()) {
        QGraphicsView *view = UIControlProbe::view(*shell);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(view, &press);
        QCoreApplication::sendEvent(view, &release);
        QCoreApplication::processEvents();
    }
    SearchViewControl *search() const { return dynamic_cast<SearchViewControl *>(UIControlProbe::current(*shell)); }

    engine_test::FakeStreamingPlugin portal{"fake.portal"};
};

TEST_F(SearchEndToEndTest, TypedTextFindsClipsThatPlayOnEnter) {
    ASSERT_TRUE(scanned());
    ASSERT_NE(startShell(), nullptr);
    ASSERT_TRUE(ticking([&] { return shellPlays(QStringLiteral("Vemo One")); })) << "the first channel does not play";
    auto *streamingStatus =
        notifier<NtfPlayerStatus>(AbstractPluginCfgObject::STREAMING, AbstractNotifier::PLAYER_STATUS);
    ASSERT_NE(streamingStatus, nullptr) << "the fake streaming plug-in was not served";
    QSignalSpy started(streamingStatus, &NtfPlayerStatus::signal_playbackStarted);

    act(Action::SHOW_SEARCH);
    ASSERT_TRUE(ticking([&] { return search() != nullptr; })) << "the search screen does not open";
    SearchView *view = search()->view();
    QWidget *window = UIControlProbe::window(*shell);
    window->activateWindow();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(UIControlProbe::view(*shell)->scene(), &activate);
    ASSERT_TRUE(view->textInput()->hasFocus());

    // "e" and "n" are bound to actions elsewhere; here they are letters.
    for (const QChar letter : QStringLiteral("Katzen"))
        type(Qt::Key_A + (letter.toLower().unicode() - 'a'), letter);
    EXPECT_EQ(view->textInput()->getText(), QStringLiteral("Katzen"));
    type(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(portal.searches(), (std::vector<std::vector<std::string>>{{"Katzen"}}));
    ASSERT_TRUE(ticking([&] {
        const QList<PlaylistWidget *> &lists = view->playlistWidgets();
        return lists.size() == 1 && lists.first()->getPlaylist() && lists.first()->getPlaylist()->count() == 2;
    })) << "no results show";
    EXPECT_FALSE(shellPicture(QStringLiteral("search-end-to-end-results.png")).isEmpty());

    type(Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(ticking([&] {
        for (const std::string &call : portal.players->calls())
            if (call.rfind("start", 0) == 0)
                return true;
        return false;
    })) << "the clip is not played";
    ASSERT_TRUE(portal.players->report(engine_test::FakePlayerScript::STARTED));
    EXPECT_TRUE(ticking([&] { return !started.isEmpty() && started.last().first().toBool(); }));
    ASSERT_NE(UIControlProbe::media(*shell), nullptr);
    EXPECT_EQ(UIControlProbe::media(*shell)->getTitle(), QStringLiteral("Katzen am Fenster"));
}

} // namespace
} // namespace search_end_to_end_test
