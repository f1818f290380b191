#include "morvane/Profiler.h"

#include <ctime>
#include <map>
#include <mutex>

#include "morvane/CeMutex.h"

namespace {

struct ProfilerTables {
    CeMutex lock{"Profiler::lock", CE_LOCK_PROFILER};
    std::map<std::string, long> counts;
    std::map<std::string, long> ticks;
};

ProfilerTables &tables() {
    static ProfilerTables shared;
    return shared;
}

} // namespace

Profiler::Profiler(std::string name) : name_(std::move(name)), start_(getTime()) {
    count(name_);
}

Profiler::~Profiler() {
    end_ = getTime();
    addTime(name_, static_cast<long>(end_ - start_ + 1));
}

void Profiler::addTime(std::string name, long ticks) {
    ProfilerTables &t = tables();
    std::lock_guard guard(t.lock);
    t.ticks[name] += ticks;
}

void Profiler::count(std::string name) {
    ProfilerTables &t = tables();
    std::lock_guard guard(t.lock);
    ++t.counts[name];
}

long Profiler::getCount(std::string name) {
    ProfilerTables &t = tables();
    std::lock_guard guard(t.lock);
    const auto found = t.counts.find(name);
    return found == t.counts.end() ? 0 : found->second;
}

void Profiler::output() {}

double Profiler::getTime() {
    // Processor time, not a time of day: it is not read from the core clock.
    return static_cast<double>(std::clock());
}
