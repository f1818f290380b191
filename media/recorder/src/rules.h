// Whether a timer may be added next to the others, and where a recording is written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvel {

// A timer of the list as the conflict rules see it. An end of 0 is open-ended.
struct TimerSpan {
    uint32_t handle = 0;
    int64_t start = 0;
    int64_t end = 0;
    bool timeshift = false;
    std::string service_name;
};

// Reads the source (multiplex) of a service found by name: 0, 1 when the service is not found,
// 45 when its source cannot be read.
using SourceOf = std::function<int(const std::string &service_name, uint32_t &source)>;

struct Conflicts {
    int result = 0;                // 0, or 1 / 45 from SourceOf
    std::vector<uint32_t> handles; // empty when the timer fits
};

// The timers a new or changed timer on `source` from `start` (0 or past: now) to `end` (0 for a
// time-shift timer) collides with, given `frontends` front ends that each receive one source.
Conflicts check_conflicts(const std::vector<TimerSpan> &timers, uint32_t source, int64_t start, int64_t end,
                          int64_t now, int32_t frontends, const SourceOf &source_of);

// Whether the guide's programme named `programme` is the one a timer named `timer` was set
// for: the same name, or the timer's name is the programme's cut to fill the name field.
bool names_programme(std::string_view timer, std::string_view programme);

// "<stem>/<stem>.ts", relative to the recordings folder, where the stem is the date of the
// start (now when it is 0 or past), the service name and the timer's name joined by "_". The
// service name and the timer's name are legalised as single names, so neither can add a folder.
// Empty when the names cannot be legalised.
std::string recording_file_name(int64_t start, int64_t now, std::string_view service_name, std::string_view name);

// The stored relative file name below the recordings folder; it cannot leave that folder.
// Empty when the path does not fit.
std::string recording_path(std::string_view recordings_folder, std::string_view file_name);

} // namespace sorvel
