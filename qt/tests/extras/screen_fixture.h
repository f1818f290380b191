// What the search and catalogue tests share: the strip's playlists and clips over the engine's
// fakes, a screen of 1280 x 720 on the default unit grid, and an active scene, so that focus
// moves as on screen.
#pragma once

#include <QGraphicsScene>

#include "Utils/ScreenGeometryUtils.h"
#include "model/PlaylistObject.h"
#include "strip/strip_fixture.h"
#include "widgets/Action.h"

namespace extras_screen_test {

class ScreenTest : public strip_test::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        screen_ = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 720));
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
    }
    void TearDown() override {
        ScreenGeometryUtils::setScreenSize(screen_);
        StripTest::TearDown();
    }
    // A playlist of the role with `clips` clips named "Clip 1" ...
    strip_test::CountingPlaylist *playlistWith(PlaylistObject::PlaylistRole role, int clips,
                                               const std::string &name = "Results") {
        strip_test::CountingPlaylist *made = playlist(role);
        playlists.back()->setName(name);
        addClips(made, clips);
        return made;
    }
    // An action of `code` from nobody in particular, owned by the test.
    std::unique_ptr<Action> action(Action::Actions code, QVariant param = QVariant()) {
        auto made = std::make_unique<Action>(nullptr, code, std::move(param));
        made->setSender(&stranger);
        return made;
    }

    QObject stranger;
    QGraphicsScene scene;

private:
    QSize screen_;
};

} // namespace extras_screen_test
