// The names of playlists, as the recorder tests compare them.
#pragma once

#include <string>
#include <vector>

#include "morvane/Clip.h"
#include "morvane/Playlist.h"

namespace tessar_test {

inline std::vector<std::string> names(const std::vector<Playlist *> &playlists) {
    std::vector<std::string> out;
    for (Playlist *p : playlists)
        out.push_back(p->getName());
    return out;
}

// Names of the playlists that hold the clip.
inline std::vector<std::string> holding(const std::vector<Playlist *> &playlists, Clip *clip) {
    std::vector<std::string> out;
    for (Playlist *p : playlists)
        if (p->indexOf(clip) >= 0)
            out.push_back(p->getName());
    return out;
}

} // namespace tessar_test
