// What the extras tests share: a theme folder with an empty "extras.properties" (every key at its
// default) and an icon sheet of known sizes, the card content (channels with programmes, a clip,
// recordings, a scheduling), and clips of the test's own in playlists whose logos the test sets.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPixmap>

#include "ThemeReader/ThemeHandler.h"
#include "engine_test/fakes.h"
#include "model/ClipObject.h"
#include "model/PlaylistObject.h"
#include "model/ZRService.h"
#include "theme_fixture.h"
#include "vemo_test/card_fixture.h"

namespace extras_test {

inline void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QPixmap filled(QSize size, QColor colour) {
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// Icons of known sizes: the play symbol 40 x 30 in green; the default logos of TV (30 x 64) and
// radio (24 x 16) channels and the favourites' logo (40 x 40), in blue.
constexpr const char *kIconSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100">
<rect id="icon_youtube_play_big" width="40" height="30" fill="#00ff00"/>
<rect id="icon_exit" x="50" width="32" height="32" fill="#ffffff"/>
<rect id="icon_alert" x="90" width="32" height="32" fill="#ff0000"/>
<rect id="icon_arrow_left" x="130" width="20" height="40" fill="#ffffff"/>
<rect id="icon_arrow_right" x="160" width="20" height="40" fill="#ffffff"/>
<rect id="icon_default_video" x="190" width="30" height="64" fill="#0000ff"/>
<rect id="icon_default_audio" x="230" width="24" height="16" fill="#0000ff"/>
<rect id="icon_favorite" x="260" width="40" height="40" fill="#0000ff"/>
</svg>)";

// A playlist whose logos the test sets, and that tells how many receivers its signals have. Its
// default logo is scaled as a list scales it.
class LogoPlaylist : public PlaylistObject {
public:
    QPixmap getLogo(MediaObject *object, int, int height) override {
        const QPixmap logo = logos.count(object) ? logos[object] : QPixmap();
        return height > 0 && !logo.isNull() ? logo.scaledToHeight(height) : logo;
    }
    QPixmap getDefaultLogo(MediaObject *, int width, int height) override { return scaled(defaultLogo, width, height); }
    void fetchClips() override {}
    int logoReceivers() const { return receivers(SIGNAL(signal_logoUpdated(MediaList *, MediaObject *))); }
    int removalReceivers() const { return receivers(SIGNAL(signal_objectIsToRemoved(MediaList *, MediaObject *))); }

    std::map<MediaObject *, QPixmap> logos;
    QPixmap defaultLogo;
};

// A channel whose own logo the test sets.
class LogoChannel : public ZRService {
public:
    QPixmap getLogo(MediaObject *object, int, int) override { return object == this ? logo : QPixmap(); }
    QPixmap getDefaultLogo(MediaObject *, int, int) override { return defaultLogo; }
    QPixmap logo;
    QPixmap defaultLogo;
};

class ExtrasTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("icons/icons.svg", kIconSheet);
        write("extras.properties", "");
        write("channelbar.properties", "");
        content = std::make_unique<vemo_test::CardContent>();
    }
    void TearDown() override {
        lists.clear();
        settle();
        content.reset();
        ThemeFolderTest::TearDown();
    }
    Properties *properties() {
        return ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("extras.properties"));
    }
    LogoPlaylist *playlist(const std::string &name = "Related clips") {
        enginePlaylists.push_back(std::make_unique<engine_test::FakePlaylist>(nextId++, &streaming));
        enginePlaylists.back()->setName(name);
        auto made = std::make_unique<LogoPlaylist>();
        made->init(enginePlaylists.back().get(), 2);
        made->setPlaylistRole(PlaylistObject::ROLE_RELATED);
        lists.push_back(std::move(made));
        return static_cast<LogoPlaylist *>(lists.back().get());
    }
    ClipObject *clip(MediaList *list, const std::string &title, int seconds = 205, unsigned int views = 1000,
                     const std::string &description = "") {
        clips.push_back(std::make_unique<engine_test::FakeClip>(nextId++, &streaming));
        Clip *made = clips.back().get();
        made->setName(title);
        made->setDuration(seconds);
        made->setViewCount(views);
        made->setUploader("uploader of " + title);
        made->setDescription(description.empty() ? "About " + title : description);
        auto *object = new ClipObject;
        object->init(made, 2);
        if (list)
            list->insertObject(object);
        return object;
    }

    unsigned int nextId = 7000;
    engine_test::FakeStreamingPlugin streaming;
    std::vector<std::unique_ptr<engine_test::FakePlaylist>> enginePlaylists;
    std::vector<std::unique_ptr<engine_test::FakeClip>> clips;
    std::vector<std::unique_ptr<MediaList>> lists;
    std::unique_ptr<vemo_test::CardContent> content;
};

} // namespace extras_test
