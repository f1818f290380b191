/*
 * Matches recordings and schedulings to a playlist's time window by their start time and sorts
 * clips by that same time; the membership tests only answer, adding or removing nothing.
 */
#include "BroadcastRecorderPlaylist.h"

#include "morvane/Clip.h"

namespace tessar {
namespace {

long startOf(Clip *clip) {
    if (auto *scheduling = dynamic_cast<Scheduling *>(clip))
        return scheduling->getStartTimeT();
    if (auto *recording = dynamic_cast<Recording *>(clip))
        return recording->getStartTimeT();
    // Any other clip, null included, counts as 0 and so sorts ahead of positive start times.
    return 0;
}

bool startsEarlier(Clip *first, Clip *second) { return startOf(first) < startOf(second); }

} // namespace

BroadcastRecorderPlaylist::BroadcastRecorderPlaylist(unsigned int id, Plugin *plugin, int32_t start, int32_t end)
    : Playlist(id, plugin, 0), start_(start), end_(end) {
    setStreamType(STREAM_TYPE_TV);
}

void BroadcastRecorderPlaylist::releaseClips() {
    // The list is fetched again after each removal, so the loop ends only once getClips returns
    // nothing.
    for (std::vector<Clip *> clips = getClips(); !clips.empty(); clips = getClips())
        removeClip(clips.front());
}

void BroadcastRecorderPlaylist::sortClips(SortMode mode) {
    if (mode == SORT_NONE)
        sortClipsBy(startsEarlier);
}

bool BroadcastRecorderPlaylist::holdsStart(long start) const {
    if (start_ < 0 && end_ < 0)
        return false;
    // Must precede the next test, which would let (0, 0) take only negative starts.
    if (start_ == 0 && end_ == 0)
        return true;
    if (end_ == 0)
        return start < start_;
    // Both bounds are excluded: (100, 200) takes 101 to 199.
    return start_ < start && start < end_;
}

bool BroadcastRecorderPlaylist::belongsToThis(Recording *recording) const {
    // Null belongs nowhere, not even in the (0, 0) window.
    return recording && holdsStart(recording->getStartTimeT());
}

bool BroadcastRecorderPlaylist::belongsToThis(Scheduling *scheduling) const {
    return scheduling && holdsStart(scheduling->getStartTimeT());
}

} // namespace tessar
