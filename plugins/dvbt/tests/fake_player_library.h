// A stand-in for the player library: it records what the broadcast player asks of it and
// answers the duration and position reads as a test says. Linked instead of libbrelan.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "brelan/vemo_player.h"

namespace fake_player {

struct Call {
    std::string what; // "add", "remove", "start", "stop", "volume"
    int32_t value;    // the feed's id, or the volume
    bool operator==(const Call &) const = default;
};

struct Player {
    uintptr_t user = 0;
    std::vector<vemo_esg_object> feeds;
    bool running = false;
    int32_t volume = 50;
    std::vector<Call> calls;
};

struct Library {
    std::mutex mutex;
    std::map<vemo_player, Player> players;
    // Answers of the next duration and position reads: a result and the seconds; 0 and 0 when
    // the queue is empty.
    std::deque<std::pair<int, int32_t>> durations, positions;
    int nextHandle = 0;
};

Library &library();
// Forgets every player and answer.
void reset();
// A copy of what the library knows of `handle`; a default record for an unknown one.
Player player(vemo_player handle);
void clearCalls(vemo_player handle);

} // namespace fake_player
