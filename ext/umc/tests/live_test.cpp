// Live services of the fixture multiplexes played end to end through the player library and
// the decoder-session module, pushed by the simulated stick.
#include <gtest/gtest.h>

#include <ostream>

#include "garvo_fixture.h"
#include "live_fixture.h"

namespace {

using garvo_test::CountingSurface;
using quorry_test::LiveTest;
using vemo_test::eventually;

struct ServiceCase {
    const char *name;
    const char *service;
};
void PrintTo(const ServiceCase &c, std::ostream *os) { *os << c.name; }

class LiveServiceTest : public LiveTest, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(LiveServiceTest, ServiceDecodesIntoTheSurfaceAndPauseStopsThePictures) {
    start();
    CountingSurface surface;
    const uint64_t samples_before = umc_audio_null_samples();
    vemo_player p = play(GetParam().service, surface.handle(), 0x11);
    ASSERT_EQ(vemo_player_size_set(p, 320, 240), 0);
    ASSERT_TRUE(eventually([&] { return events_of(VEMO_EVENT_PLAYBACK_RUNNING, 0x11).size() == 1; }));
    EXPECT_EQ(events_of(VEMO_EVENT_PLAYBACK_RUNNING, 0x11).front().player.player, static_cast<void *>(p));
    ASSERT_TRUE(eventually([&] { return surface.frames() >= 25; }));
    int width = 0, height = 0;
    bool varied = false;
    surface.last(width, height, varied);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    EXPECT_TRUE(varied);
    EXPECT_TRUE(eventually([&] { return umc_audio_null_samples() > samples_before + 48000 / 2; }));

    // Live pictures pause by leaving the session; the sound goes on. Pictures already on their
    // way still come, as late as a loaded machine shows them: then half a second of sound plays
    // without one.
    ASSERT_EQ(vemo_player_pause(p, 1), 0);
    EXPECT_TRUE(eventually([&, frames = -1, sound = uint64_t{0}]() mutable {
        if (surface.frames() != frames) {
            frames = surface.frames();
            sound = umc_audio_null_samples();
        }
        return umc_audio_null_samples() - sound >= 48000 / 2;
    })) << "the pictures go on, or the sound stops, while paused";
    const int paused_at = surface.frames();
    ASSERT_EQ(vemo_player_pause(p, 0), 0);
    EXPECT_TRUE(eventually([&] { return surface.frames() > paused_at + 10; }));

    EXPECT_TRUE(events.of(VEMO_EVENT_PLAYER_ERROR).empty());
    ASSERT_EQ(vemo_player_stop(p), 0);
    ASSERT_EQ(vemo_player_destroy(p), 0);
    EXPECT_TRUE(eventually([&] { return events_of(VEMO_EVENT_PLAYER_DESTROYED, 0x11).size() == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LiveServiceTest,
                         ::testing::Values(ServiceCase{"Mpeg2", "Vemo One"}, ServiceCase{"H264", "Vemo HD"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LiveTest, TwoPlayersEachGetTheirOwnEvents) {
    start();
    CountingSurface first, second;
    vemo_player one = play("Vemo One", first.handle(), 1);
    vemo_player two = play("Vemo Two", second.handle(), 2);
    ASSERT_TRUE(eventually([&] { return first.frames() > 10 && second.frames() > 10; }));
    ASSERT_EQ(events_of(VEMO_EVENT_PLAYBACK_RUNNING, 1).size(), 1u);
    ASSERT_EQ(events_of(VEMO_EVENT_PLAYBACK_RUNNING, 2).size(), 1u);
    EXPECT_EQ(events_of(VEMO_EVENT_PLAYBACK_RUNNING, 1).front().player.player, static_cast<void *>(one));
    EXPECT_EQ(events_of(VEMO_EVENT_PLAYBACK_RUNNING, 2).front().player.player, static_cast<void *>(two));
    vemo_player_stop(one);
    vemo_player_destroy(one);
    vemo_player_stop(two);
    vemo_player_destroy(two);
    EXPECT_TRUE(eventually([&] { return events.of(VEMO_EVENT_PLAYER_DESTROYED).size() == 2; }));
}

// Destroyed while its feeds still flow, a player leaves no push callback behind: packets that
// keep coming would otherwise reach a freed session (the address sanitizer catches that).
TEST_F(LiveTest, DestroyingARunningPlayerLeavesNoPushCallback) {
    start();
    CountingSurface surface, other_surface;
    vemo_player other = play("Vemo Two", other_surface.handle(), 2);
    vemo_player p = play("Vemo One", surface.handle(), 1);
    ASSERT_TRUE(eventually([&] { return surface.frames() > 5; }));
    ASSERT_EQ(vemo_player_destroy(p), 0);
    const int frames = surface.frames();
    // The other player keeps the multiplex's packets coming.
    const int other_frames = other_surface.frames();
    ASSERT_TRUE(eventually([&] { return other_surface.frames() > other_frames + 25; }));
    EXPECT_EQ(surface.frames(), frames);
    EXPECT_TRUE(eventually([&] { return events_of(VEMO_EVENT_PLAYER_DESTROYED, 1).size() == 1; }));
    vemo_player_stop(other);
    vemo_player_destroy(other);
    EXPECT_TRUE(eventually([&] { return events_of(VEMO_EVENT_PLAYER_DESTROYED, 2).size() == 1; }));
}

} // namespace
