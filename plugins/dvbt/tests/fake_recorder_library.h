// A stand-in for the recorder library and for the core's attribute reads of its timers (kind 8)
// and recordings (kind 9), linked into the recorder's unit tests in place of the real ones.
// Every call is logged; a test queues the results of the next timer requests.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace fake_recorder {

struct Item {
    int32_t start = 0;
    int32_t end = 0;
    std::string name;
    std::string service; // the target service's name (attribute 18)
    bool timeshift = false;
};

struct Library {
    std::recursive_mutex mutex;
    bool created = false;
    bool active = false;
    int createResult = 0;
    int activateResult = 0;
    std::deque<int> addResults;           // of the next add_timer calls; 0 once empty
    std::deque<int> removeTimerResults;   // likewise
    std::deque<int> removeRecordingResults;
    int32_t nextId = 100;
    std::map<int32_t, Item> timers;
    std::map<int32_t, Item> recordings;
    std::map<int32_t, std::string> serviceNames; // by service id, for the timers added
    std::vector<std::string> calls; // "add News", "remove_timer 100", "remove_recording 101", ...

    // A timer (and with `recorded` its recording, as while it records) made outside the plug-in.
    int32_t addTimer(Item item, bool recorded = false);
    int32_t addRecording(Item item);
    std::vector<std::string> takeCalls();
};

Library &library();
// Empties the library (between cases).
void reset();

} // namespace fake_recorder
