// The whole road of live television: the core with the receiver, service-information, player
// and decoder-session modules from a library folder of their own, a simulated stick on the
// fixture multiplexes, and the player library's client events.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "brelan/vemo_player.h"
#include "garvo/umc_session.h"
#include "player_fixture.h"
#include "smsctrl/smsctrl.h"

namespace quorry_test {

namespace fs = std::filesystem;
using player_test::Events;
using vemo_test::eventually;

class LiveTest : public vemo_test::TempDirTest {
protected:
    // Scans the fixture multiplexes at 474 and 482 MHz and prepares the provider for playback.
    void start() {
        umc_audio_set_output("null");
        const fs::path lib = dir.path() / "lib";
        fs::create_directories(lib);
        fs::create_directories(dir.path() / "data");
        fs::create_symlink(BRELAN_LIBRARY, lib / "libbrelan.so");
        fs::create_symlink(DUNMERE_MODULE, lib / "libdunmere.so");
        fs::create_symlink(KIRU_MODULE, lib / "libkiru.so");
        fs::create_symlink(QUORRY_MODULE, lib / "libquorry.so");
        SmsLiteSim_SetFolder(VEMO_TS_FIXTURE_DIR);
        SmsLiteSim_SetPaced(1);
        const vemo_event_handler handlers[] = {
            {VEMO_EVENT_FRONTEND_FOUND, Events::handler},   {VEMO_EVENT_SCAN_FINISHED, Events::handler},
            {VEMO_EVENT_FEEDS_OPENED, Events::handler},     {VEMO_EVENT_FEEDS_CLOSED, Events::handler},
            {VEMO_EVENT_PLAYBACK_RUNNING, Events::handler}, {VEMO_EVENT_PLAYER_DESTROYED, Events::handler},
            {VEMO_EVENT_PLAYER_ERROR, Events::handler},     {VEMO_EVENT_PLAYBACK_ENDED, Events::handler},
        };
        ASSERT_EQ(vemo_init(&handle, 0, (dir.path() / "data").c_str(), lib.c_str(), handlers, std::size(handlers), &events), 0);
        ASSERT_TRUE(eventually([&] { return !events.of(VEMO_EVENT_FRONTEND_FOUND).empty(); }));
        ASSERT_EQ(vemo_player_init(), 0);
        vemo_scan_configuration plan{};
        for (int32_t f : {474000000, 482000000})
            plan.entries[plan.count++] = {f, 8000000, 0, 0};
        ASSERT_EQ(vemo_discover_start(handle, &plan, 0), 0);
        ASSERT_TRUE(eventually([&] { return !events.of(VEMO_EVENT_SCAN_FINISHED).empty(); }, std::chrono::seconds(60)));
        vemo_provider *providers = nullptr;
        uint32_t count = 0;
        ASSERT_EQ(vemo_providers_get(handle, &providers, &count), 0);
        ASSERT_EQ(count, 1u);
        provider = providers[0];
        mibu_mem_free(providers);
        ASSERT_EQ(vemo_provider_mount(&provider), 0);
        ASSERT_EQ(vemo_provider_activate(&provider), 0);
    }

    void TearDown() override {
        if (handle) {
            vemo_player_deinit();
            vemo_deinit(handle);
        }
        SmsLiteSim_SetFolder(nullptr);
    }

    vemo_esg_object service_named(const std::string &name) { return vemo_test::service_named(provider, name); }

    // A player of the service's video and audio on `surface`, started.
    vemo_player play(const std::string &service_name, uintptr_t surface, uintptr_t user) {
        const vemo_esg_object service = service_named(service_name);
        EXPECT_NE(service.id, 0) << service_name;
        const vemo_render_data render{VEMO_RENDER_NATIVE_WINDOW, surface, 0, 0};
        vemo_player p = nullptr;
        EXPECT_EQ(vemo_player_create(&p, &render, user), 0);
        const vemo_esg_object video = vemo_test::feed_of(service, VEMO_FEED_VIDEO);
        const vemo_esg_object audio = vemo_test::feed_of(service, VEMO_FEED_AUDIO);
        EXPECT_EQ(vemo_player_feed_add(p, &video), 0);
        EXPECT_EQ(vemo_player_feed_add(p, &audio), 0);
        EXPECT_EQ(vemo_player_start(p, 0), 0);
        return p;
    }

    std::vector<vemo_event_data> events_of(int32_t type, uintptr_t user) {
        std::vector<vemo_event_data> out;
        for (const auto &e : events.of(type))
            if (e.player.user == user)
                out.push_back(e);
        return out;
    }

    vemo_handle *handle = nullptr;
    vemo_provider provider{};
    Events events;
};

} // namespace quorry_test
