// Player listeners of the broadcast player tests: one that counts what it heard, and one that
// plays again as soon as it hears its content is no longer blocked.
#pragma once

#include <atomic>

#include "morvane/Player.h"

namespace player_test {

class Told : public PlayerListener {
public:
    void playerStarted() override { ++started; }
    void playerError() override { ++errors; }
    void playerStopped() override { ++stopped; }
    void playerBlocked() override { ++blocked; }
    void playerUnblocked() override { ++unblocked; }

    std::atomic<int> started{0}, errors{0}, stopped{0}, blocked{0}, unblocked{0};
};

class Replaying : public Told {
public:
    void playerUnblocked() override {
        Told::playerUnblocked();
        if (player)
            restarted = player->start(false);
    }

    Player *player = nullptr;
    std::atomic<bool> restarted{false};
};

} // namespace player_test
