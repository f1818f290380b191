// What the recordings tests share: recordings and schedulings groups made of the real model's
// playlists over the engine's fakes, each list titled as the recorder titles its playlists.
#pragma once

#include <memory>
#include <vector>

#include "model/PlaylistGroup.h"
#include "strip/strip_fixture.h"

namespace recordings_test {

class RecTest : public strip_test::StripTest {
protected:
    void TearDown() override {
        groups.clear();
        strip_test::settle();
        strip_test::StripTest::TearDown();
    }
    // An empty recordings (515) or schedulings (516) group, owned by the test.
    PlaylistGroup *group(MediaObject::MediaObjectType type = MediaObject::TYPE_GROUP_RECORDINGS) {
        groups.push_back(std::make_unique<PlaylistGroup>());
        groups.back()->setType(type);
        return groups.back().get();
    }
    // A list of the group titled `title`, at `order` among its lists; the test keeps it (a
    // group owns no lists).
    PlaylistObject *addList(PlaylistGroup *to, const std::string &title, unsigned int order = 0) {
        const bool schedulings = to->getType() == MediaObject::TYPE_GROUP_SCHEDULINGS;
        strip_test::CountingPlaylist *made =
            playlist(schedulings ? PlaylistObject::ROLE_SCHEDULED : PlaylistObject::ROLE_RECORDINGS);
        playlists.back()->setName(title);
        playlists.back()->setChannelNumber(order);
        to->insertList(made);
        return made;
    }

    std::vector<std::unique_ptr<PlaylistGroup>> groups;
};

} // namespace recordings_test
