// The recorder over the stand-in recorder library, a fake broadcast plug-in with services of
// the plug-in's own kind, and the test clock in a chosen time zone.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BroadcastRecorder.h"
#include "BroadcastRecorderPlaylist.h"
#include "ServiceImpl.h"
#include "engine_test/fakes.h"
#include "fake_recorder_library.h"
#include "morvane/Clip.h"
#include "morvane/Program.h"
#include "playlist_names.h"
#include "vemo_test/time_zone.h"
#include "vemo_test/clock.h"
#include "vemo_test/lines.h"

namespace recorder_test {

using tessar_test::holding;
using tessar_test::names;

// A service of the plug-in's kind whose name and programmes the test gives.
class TestService : public tessar::ServiceImpl {
public:
    TestService(int32_t id, Plugin *plugin, std::string name)
        : ServiceImpl(vemo_esg_object{1, id, 0}, plugin),
          name_(std::move(name)) {}
    std::string getName() override { return name_; }
    // Every programme that has not ended by the core clock, in time order.
    std::vector<Program *> getPrograms(bool all) override {
        std::vector<Program *> out;
        for (const auto &p : programs_)
            if (all || p->getEndTimeT() > mibu_time_get_system_time())
                out.push_back(p.get());
        return out;
    }
    Program *add(std::string title, long start, long end) {
        auto program = std::make_unique<Program>(static_cast<unsigned int>(programs_.size() + 1), getPlugin());
        program->setTitle(std::move(title));
        program->setStartTimeT(start);
        program->setEndTimeT(end);
        program->setService(this);
        programs_.push_back(std::move(program));
        return programs_.back().get();
    }

private:
    std::string name_;
    std::vector<std::unique_ptr<Program>> programs_;
};

class TestPlugin : public engine_test::FakeBroadcastPlugin {
public:
    std::vector<Service *> getServices() override {
        std::vector<Service *> out;
        for (const auto &s : services)
            out.push_back(s.get());
        return out;
    }
    void setPlayableStatus(Service *service) override {
        std::lock_guard guard(lock);
        playable.push_back(service ? service->getName() : "<all>");
    }
    TestService *add(int32_t id, std::string name) {
        services.push_back(std::make_unique<TestService>(id, this, std::move(name)));
        return services.back().get();
    }

    std::mutex lock;
    std::vector<std::string> playable;
    std::vector<std::unique_ptr<TestService>> services;
};

// What the recorder reported, one line per report.
class Heard : public RecorderListener, public vemo_test::Lines {
public:
    void notifyScheduledRecordingUpdated(Scheduling *s) override { add("updated " + s->getName()); }
    void notifyRecordingActive(Scheduling *s) override { add("active " + s->getName()); }
    void notifyRecordingActivating(Scheduling *s, unsigned int seconds, std::vector<Scheduling *> conflicts) override {
        std::string line = "activating " + s->getName() + " " + std::to_string(seconds);
        for (Scheduling *c : conflicts)
            line += " " + c->getName();
        add(line);
    }
    void notifyRecordingDeactive(Scheduling *s) override { add("deactive " + s->getName()); }
    void notifyDeviceFull(Scheduling *s) override { add("full " + s->getName()); }
    void notifyPlaylistUpdated(Playlist *p, std::vector<Clip *> clips) override {
        std::string line = "playlist " + p->getName();
        for (Clip *c : clips)
            line += " " + c->getName();
        add(line);
    }
};

// Seconds since 1970 of a local time in the zone the fixture set.
inline int64_t localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    return mktime(&fields);
}

class RecorderFixture : public ::testing::Test {
protected:
    void SetUp() override { zone_.emplace("UTC"); }

    // Local times read after this are in `zone`.
    void useZone(const char *zone) {
        zone_.reset();
        zone_.emplace(zone);
    }

    // The clock at `now`, the library empty, two services.
    void prepare(int64_t now) {
        clock_.emplace(now);
        fake_recorder::reset();
        one = plugin.add(1025, "Vemo One");
        two = plugin.add(1026, "Vemo Two");
        fake_recorder::library().serviceNames = {{1025, "Vemo One"}, {1026, "Vemo Two"}};
    }

    // The recorder made, initialised and activated at `now`.
    void start(int64_t now) {
        prepare(now);
        restartRecorder();
    }

    void restartRecorder() {
        recorder.reset();
        recorder = std::make_unique<tessar::BroadcastRecorder>(&plugin, nullptr);
        recorder->addRecorderListener(&heard);
        recorder->init();
        recorder->activate(nullptr, &provider);
    }

    void TearDown() override {
        recorder.reset();
        clock_.reset();
        zone_.reset();
        fake_recorder::reset();
    }

    int64_t now() const { return mibu_time_get_system_time(); }
    void advance(int64_t seconds) { clock_->advance(std::chrono::seconds(seconds)); }

    vemo_event_timer timerEvent(int32_t id, std::vector<int32_t> *conflicts = nullptr) {
        vemo_event_timer e{};
        e.handle = id;
        e.alarm = 30;
        if (conflicts) {
            e.count = static_cast<int32_t>(conflicts->size());
            e.handles = conflicts->data();
        }
        return e;
    }

    vemo_provider_state providerState{1, 0, 0, 1, 1};
    vemo_provider provider{1, 0, &providerState, "provider"};
    TestPlugin plugin;
    TestService *one = nullptr;
    TestService *two = nullptr;
    Heard heard;
    std::unique_ptr<tessar::BroadcastRecorder> recorder;

private:
    std::optional<vemo_test::TimeZone> zone_;
    std::optional<vemo_test::ManualClock> clock_;
};

} // namespace recorder_test
