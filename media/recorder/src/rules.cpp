/*
 * Decides whether a timer fits beside the others and builds the names under which recordings are
 * stored. The conflict check walks the timer list, asks the caller's callback for the source of
 * each overlapping timer and weighs the distinct sources against the front ends. The two path
 * functions pass text through a shared helper and turn its failure into an empty string, so
 * callers must test for that.
 */
#include "rules.h"

#include <algorithm>

#include "text.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_string.h"

namespace sorvel {

namespace {

constexpr std::size_t kMaxSources = 64;
// The file name field holds 256 bytes with its zero, ".ts" included.
constexpr std::size_t kFileNameBytes = 251;

// An end is exclusive, so back-to-back timers do not overlap: 1000 to 2000 against 2000 to 3000
// fails all three tests.
bool overlaps(const TimerSpan &q, int64_t s, int64_t e) {
    return (q.start <= s && s < q.end) || (q.start < e && e <= q.end) || (s <= q.start && q.end <= e);
}

bool legalize(std::string &text, int mode) {
    std::vector<char> buffer(text.size() * 2 + 64);
    std::copy(text.begin(), text.end(), buffer.begin());
    if (mibu_file_legalize_filename(buffer.data(), buffer.size(), mode) != 0)
        return false;
    text = buffer.data();
    return true;
}

} // namespace

Conflicts check_conflicts(const std::vector<TimerSpan> &timers, uint32_t source, int64_t start, int64_t end,
                          int64_t now, int32_t frontends, const SourceOf &source_of) {
    const int64_t s = start == 0 || start < now ? now : start;
    Conflicts out;
    std::vector<uint32_t> sources;
    for (const TimerSpan &q : timers) {
        if (q.timeshift || !overlaps(q, s, end))
            continue;
        uint32_t other = 0;
        if (const int rc = source_of(q.service_name, other); rc != 0) {
            out.result = rc;
            out.handles.clear();
            return out;
        }
        // A timer on the same source can share its front end, so it neither conflicts nor counts.
        if (other == source)
            continue;
        out.handles.push_back(q.handle);
        if (sources.size() < kMaxSources && std::find(sources.begin(), sources.end(), other) == sources.end())
            sources.push_back(other);
    }
    // A front end is left over when the other sources are fewer: with two front ends, one other
    // source clears the list and two keep it.
    if (static_cast<int64_t>(sources.size()) < frontends)
        out.handles.clear();
    return out;
}

// With kNameBytes at 255, a prefix passes as a cut name from 251 bytes up; a shorter name must
// match exactly.
bool names_programme(std::string_view timer, std::string_view programme) {
    if (timer == programme)
        return true;
    // A cut stops short of its limit by at most the three bytes of a split character, and the
    // sender's limit may be a byte below ours.
    return timer.size() + 4 >= kNameBytes && programme.starts_with(timer);
}

std::string recording_file_name(int64_t start, int64_t now, std::string_view service_name, std::string_view name) {
    char date[32] = "";
    if (mibu_time_to_date_time_str(start != 0 && start >= now ? start : now, date) != 0)
        date[0] = '\0';
    std::string service(service_name), title(name);
    if (!legalize(service, MIBU_FILE_LEGALIZE_NAME) || !legalize(title, MIBU_FILE_LEGALIZE_NAME))
        return {};
    // Both halves are cut alike so that the folder and the file keep one name.
    const std::string stem = cut_utf8(std::string(date) + "_" + service + "_" + title, (kFileNameBytes - 1) / 2);
    // The cut allows each half 125 bytes, so the path takes at most 125 + 1 + 125 + 3 = 254 before
    // it is legalised.
    std::string path = stem + "/" + stem + ".ts";
    if (!legalize(path, MIBU_FILE_LEGALIZE_RELATIVE_PATH))
        return {};
    return path;
}

std::string recording_path(std::string_view recordings_folder, std::string_view file_name) {
    std::string relative(file_name);
    if (!legalize(relative, MIBU_FILE_LEGALIZE_RELATIVE_PATH))
        return {};
    const std::string folder(recordings_folder);
    std::vector<char> out(folder.size() + relative.size() + 2);
    if (mibu_file_path_join(out.data(), out.size(), folder.c_str(), relative.c_str(), 0) != 0)
        return {};
    return out.data();
}

} // namespace sorvel
