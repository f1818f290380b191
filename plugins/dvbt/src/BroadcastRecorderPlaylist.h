// A playlist of the broadcast recorder defined by a time window: the scheduled recordings of a
// day, the recordings of a week or a month. Windows: (0, 0) holds everything, (start, 0)
// everything that starts before start, (-1, -1) nothing (a placeholder), otherwise what starts
// strictly inside (start, end).
#pragma once

#include <cstdint>

#include "morvane/Playlist.h"

class Recording;
class Scheduling;

namespace tessar {

class BroadcastRecorderPlaylist : public Playlist {
public:
    BroadcastRecorderPlaylist(unsigned int id, Plugin *plugin, int32_t start, int32_t end);

    // Removes the clips one by one.
    void releaseClips() override;
    // Mode 0 orders the clips by start time, earliest first; other modes leave them.
    void sortClips(SortMode mode) override;
    virtual void setChannelNumber(unsigned int number) { AvContent::setChannelNumber(number); }

    bool belongsToThis(Recording *recording) const;
    bool belongsToThis(Scheduling *scheduling) const;
    // True when an item starting at `start` belongs to the window.
    bool holdsStart(long start) const;

    int32_t getStartTime() const { return start_; }
    void setStartTime(int32_t start) { start_ = start; }
    int32_t getEndTime() const { return end_; }
    void setEndTime(int32_t end) { end_ = end; }

private:
    int32_t start_;
    int32_t end_;
};

} // namespace tessar
