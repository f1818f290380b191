/*
 * Keeps one in-memory record per player handle and lets a test script the results of duration and
 * position reads. Apart from init, deinit, create and destroy, the C entry points go through
 * withPlayer, which locks the library, finds the record and runs a small action on it. Feed,
 * start, stop and volume calls that succeed are appended to the record's log, which a test reads
 * as a copy through player(). A handle is known from create until destroy or reset.
 */
#include "fake_player_library.h"

#include <algorithm>

namespace fake_player {

Library &library() {
    static Library made;
    return made;
}

// nextHandle keeps counting, so a handle from before the reset is not given out again: after
// 0x1010 and 0x1020 the next player gets 0x1030.
void reset() {
    Library &l = library();
    std::lock_guard guard(l.mutex);
    l.players.clear();
    l.durations.clear();
    l.positions.clear();
}

Player player(vemo_player handle) {
    Library &l = library();
    std::lock_guard guard(l.mutex);
    const auto found = l.players.find(handle);
    return found == l.players.end() ? Player{} : found->second;
}

void clearCalls(vemo_player handle) {
    Library &l = library();
    std::lock_guard guard(l.mutex);
    l.players[handle].calls.clear();
}

namespace {

// Runs `act` on the player's record; 2 for a handle the library did not make.
template <typename Act> int withPlayer(vemo_player handle, Act act) {
    // The lock is held while `act` runs and is not recursive, so an action must not call player(),
    // reset() or another entry point that locks; library() itself takes no lock.
    Library &l = library();
    std::lock_guard guard(l.mutex);
    const auto found = l.players.find(handle);
    return found == l.players.end() ? VEMO_PLAYER_BAD_ARGUMENT : act(found->second);
}

// Takes the front answer, with the lock already held by withPlayer. With (0, 90) and (1, 5)
// queued, the first read writes 90 and returns 0, the second returns 1 and leaves *seconds alone.
int read(std::deque<std::pair<int, int32_t>> &answers, int32_t *seconds) {
    if (answers.empty())
        return 0;
    const auto [result, value] = answers.front();
    answers.pop_front();
    if (result == 0)
        *seconds = value;
    return result;
}

} // namespace
} // namespace fake_player

using namespace fake_player;

extern "C" {

int vemo_player_init(void) { return 0; }
int vemo_player_deinit(void) { return 0; }

int vemo_player_create(vemo_player *out, const vemo_render_data *, uintptr_t user) {
    Library &l = library();
    std::lock_guard guard(l.mutex);
    *out = reinterpret_cast<vemo_player>(static_cast<uintptr_t>(0x1000 + 16 * ++l.nextHandle));
    // Indexing creates the record with its defaults, among them volume 50 and no feeds.
    l.players[*out].user = user;
    return 0;
}

int vemo_player_destroy(vemo_player handle) {
    Library &l = library();
    std::lock_guard guard(l.mutex);
    return l.players.erase(handle) ? 0 : VEMO_PLAYER_BAD_ARGUMENT;
}

int vemo_player_feed_add(vemo_player handle, const vemo_esg_object *feed) {
    return withPlayer(handle, [&](Player &p) -> int {
        p.feeds.push_back(*feed);
        p.calls.push_back({"add", feed->id});
        return 0;
    });
}

int vemo_player_feed_remove(vemo_player handle, const vemo_esg_object *feed) {
    return withPlayer(handle, [&](Player &p) -> int {
        // Feeds are matched by id alone; removing an absent one fails and is not logged.
        const auto found = std::find_if(p.feeds.begin(), p.feeds.end(),
                                        [&](const vemo_esg_object &f) { return f.id == feed->id; });
        if (found == p.feeds.end())
            return VEMO_PLAYER_FAILED;
        p.feeds.erase(found);
        p.calls.push_back({"remove", feed->id});
        return 0;
    });
}

int vemo_player_start(vemo_player handle, int32_t) {
    return withPlayer(handle, [&](Player &p) -> int {
        if (p.feeds.empty())
            return VEMO_PLAYER_FAILED;
        p.running = true;
        p.calls.push_back({"start", 0});
        return 0;
    });
}

int vemo_player_stop(vemo_player handle) {
    return withPlayer(handle, [&](Player &p) -> int {
        p.running = false;
        // Stopping also drops the feeds, so they must be added again before the next start
        // succeeds.
        p.feeds.clear();
        p.calls.push_back({"stop", 0});
        return 0;
    });
}

int vemo_player_pause(vemo_player handle, int32_t) {
    return withPlayer(handle, [](Player &) { return 0; });
}

int vemo_player_volume_set(vemo_player handle, int32_t volume) {
    return withPlayer(handle, [&](Player &p) -> int {
        p.volume = volume;
        p.calls.push_back({"volume", volume});
        return 0;
    });
}

int vemo_player_size_set(vemo_player handle, int32_t, int32_t) {
    return withPlayer(handle, [](Player &) { return 0; });
}

int vemo_player_seek(vemo_player handle, int32_t) {
    return withPlayer(handle, [](Player &) { return 0; });
}

int vemo_player_get_duration(vemo_player handle, int32_t *seconds) {
    // The answers are shared by all players, not kept per handle; an unknown handle uses none up.
    return withPlayer(handle, [&](Player &) { return read(library().durations, seconds); });
}

int vemo_player_get_position(vemo_player handle, int32_t *seconds) {
    return withPlayer(handle, [&](Player &) { return read(library().positions, seconds); });
}

} // extern "C"
