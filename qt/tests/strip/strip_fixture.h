// What the strip and playlist tests share: media lists built in memory over the engine's content
// fakes (channels, clips, recordings, schedulings, playlists that count the pages asked for), a
// theme folder of their own with an icon sheet of known colours and sizes, and the GUI thread's
// pending work run on demand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>

#include "engine_test/fakes.h"
#include "model/ClipObject.h"
#include "model/MediaList.h"
#include "model/PlaylistObject.h"
#include "model/ZRService.h"
#include "morvane/ContentEngine.h"
#include "theme_fixture.h"

namespace strip_test {

// Runs the GUI thread's queued calls, then deletes what was deleted later.
inline void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QPixmap filled(QSize size, QColor color) {
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// A channel list: its type has no playlist bit.
class ChannelList : public MediaList {
public:
    int getOrderNumber() const override { return 0; }
    bool updateList() override { return false; }
    int getType() const override { return TYPE_GROUP_CHANNELS; }
};

// A playlist that counts the pages asked for instead of asking the engine; it may pass for a
// list of another type.
class CountingPlaylist : public PlaylistObject {
public:
    void fetchClips() override { ++fetches; }
    int getType() const override { return type ? type : PlaylistObject::getType(); }
    int fetches = 0;
    int type = 0;
};

// Icons of known sizes and colours: arrows, the clip painter's icons, stars red (filled) and
// blue (empty), a TV channel's default logo (64 x 64, cyan) and the favourites' logo (orange).
constexpr const char *kIconSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100">
<rect id="icon_arrow_left" width="20" height="40" fill="#ffffff"/>
<rect id="icon_arrow_right" x="30" width="20" height="40" fill="#ffffff"/>
<rect id="icon_recommend" x="60" width="24" height="16" fill="#00ff00"/>
<rect id="icon_youtube_play" x="90" width="30" height="30" fill="#ffff00"/>
<rect id="icon_download_big" x="130" width="40" height="20" fill="#ff00ff"/>
<rect id="icon_rated_star_filled" x="180" width="20" height="20" fill="#ff0000"/>
<rect id="icon_rated_star_empty" x="210" width="20" height="20" fill="#0000ff"/>
<rect id="icon_default_video" x="240" width="64" height="64" fill="#00ffff"/>
<rect id="icon_favorite" x="310" width="32" height="32" fill="#ff8000"/>
</svg>)";

class StripTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("icons/icons.svg", kIconSheet);
        qRegisterMetaType<MediaList *>();
        qRegisterMetaType<MediaObject *>();
    }
    void TearDown() override {
        lists.clear();
        settle();
        ThemeFolderTest::TearDown();
        ContentEngine::freeInstance();
    }

    ChannelList *channelList() {
        auto made = std::make_unique<ChannelList>();
        contents.push_back(std::make_unique<AvContent>(nextId++, &broadcast, AvContent::AV_TYPE_PLAYLIST));
        made->init(contents.back().get(), 1);
        lists.push_back(std::move(made));
        return static_cast<ChannelList *>(lists.back().get());
    }
    // A channel in the list, without programmes.
    ZRService *channel(MediaList *list, const std::string &name, unsigned int number) {
        engine_test::FakeService *service = broadcast.addService(nextId++, name, number);
        auto *made = new ZRService;
        made->init(service, 1);
        list->insertObject(made);
        return made;
    }
    CountingPlaylist *playlist(PlaylistObject::PlaylistRole role = PlaylistObject::ROLE_RELATED) {
        playlists.push_back(std::make_unique<engine_test::FakePlaylist>(nextId++, &streaming));
        playlists.back()->setName("Related clips");
        auto made = std::make_unique<CountingPlaylist>();
        made->init(playlists.back().get(), 2);
        made->setPlaylistRole(role);
        lists.push_back(std::move(made));
        return static_cast<CountingPlaylist *>(lists.back().get());
    }
    // A clip (or recording, or scheduling) in the list.
    ClipObject *clip(MediaList *list, const std::string &title, int seconds = 245, double rating = 0.5,
                     AvContent::AvType type = AvContent::AV_TYPE_CLIP) {
        Clip *content;
        if (type == AvContent::AV_TYPE_RECORDING) {
            recordings.push_back(std::make_unique<engine_test::FakeRecording>(&streaming, nextId++));
            content = recordings.back().get();
        } else if (type == AvContent::AV_TYPE_SCHEDULING) {
            schedulings.push_back(std::make_unique<engine_test::FakeScheduling>(&streaming, nextId++));
            content = schedulings.back().get();
        } else {
            clipContents.push_back(std::make_unique<engine_test::FakeClip>(nextId++, &streaming));
            clipContents.back()->setRating(rating);
            content = clipContents.back().get();
        }
        content->setName(title);
        content->setDuration(seconds);
        content->setUploader("uploader of " + title);
        content->setDescription("About " + title);
        auto *made = new ClipObject;
        made->init(content, 2);
        list->insertObject(made);
        return made;
    }
    void addClips(MediaList *list, int count) {
        for (int i = 0; i < count; ++i)
            clip(list, "Clip " + std::to_string(i + 1));
    }

    unsigned int nextId = 100;
    engine_test::FakeBroadcastPlugin broadcast;
    engine_test::FakeStreamingPlugin streaming;
    std::vector<std::unique_ptr<AvContent>> contents;
    std::vector<std::unique_ptr<engine_test::FakeClip>> clipContents;
    std::vector<std::unique_ptr<engine_test::FakeRecording>> recordings;
    std::vector<std::unique_ptr<engine_test::FakeScheduling>> schedulings;
    // Engine playlists go after the objects over them.
    std::vector<std::unique_ptr<engine_test::FakePlaylist>> playlists;
    std::vector<std::unique_ptr<MediaList>> lists;
};

} // namespace strip_test
