// The decoder-session module loaded alone by the core: no receiver, feeds of a guide of the
// test's own.
#include <gtest/gtest.h>

#include "brelan/vemo_player.h"
#include "garvo/umc_session.h"
#include "player_fixture.h"
#include "vemo/modules/player_session.h"
#include "vemo/modules/receiver.h"

namespace {

using vemo_test::eventually;

class ModuleTest : public player_test::PlayerCoreTest {
protected:
    void SetUp() override {
        umc_audio_set_output("null");
        start_core({{"libquorry.so", QUORRY_MODULE}});
        ASSERT_EQ(vemo_player_init(), 0);
    }
    void TearDown() override {
        vemo_player_deinit();
        PlayerCoreTest::TearDown();
    }
    static const vemo_player_session_interface *table() {
        void **tables = nullptr;
        uint32_t count = 0;
        mibu_manager_get_interfaces(VEMO_INTERFACE_PLAYER_SESSION, &tables, &count);
        auto *t = count ? static_cast<const vemo_player_session_interface *>(tables[0]) : nullptr;
        mibu_mem_free(tables);
        return t;
    }
};

TEST_F(ModuleTest, RegistersItsTableForFilesWhenNoReceiverIsThere) {
    const vemo_player_session_interface *t = table();
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->name, "UMC/IPP Session player");
    EXPECT_EQ(t->capabilities, 4u);
    EXPECT_EQ(t->init, nullptr);
    EXPECT_NE(t->get_position, nullptr);
}

TEST_F(ModuleTest, LiveFeedsWithoutAReceiverStartWithoutAttaching) {
    vemo_player p = nullptr;
    ASSERT_EQ(vemo_player_create(&p, nullptr, 0), 0);
    ASSERT_EQ(vemo_player_feed_add(p, &feed(1, VEMO_FEED_VIDEO, 0x101)), 0);
    ASSERT_EQ(vemo_player_start(p, 0), 0);
    EXPECT_EQ(table()->capabilities, 4u);
    int32_t position = -1;
    EXPECT_EQ(vemo_player_get_position(p, &position), 1);  // nothing played yet
    EXPECT_EQ(vemo_player_pause(p, 1), 0);
    EXPECT_EQ(vemo_player_volume_set(p, 30), 0);
    EXPECT_EQ(vemo_player_stop(p), 0);
    destroy(p);
}

// The receiver module loaded before this one: live feeds become this module's with its first
// session, not at its registration.
class WithReceiverTest : public ModuleTest {
protected:
    void SetUp() override {
        umc_audio_set_output("null");
        start_core({{"libdunmere.so", DUNMERE_MODULE}, {"libquorry.so", QUORRY_MODULE}});
        ASSERT_EQ(vemo_player_init(), 0);
    }
};

TEST_F(WithReceiverTest, LiveFeedsBecomeItsOwnWithTheFirstSession) {
    void **sources = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(mibu_manager_get_interfaces(VEMO_INTERFACE_TS_PUSH_SOURCE, &sources, &count), 0);
    mibu_mem_free(sources);
    ASSERT_GT(count, 0u);
    EXPECT_EQ(table()->capabilities, 4u);
    vemo_player p = nullptr;
    ASSERT_EQ(vemo_player_create(&p, nullptr, 0), 0);
    ASSERT_EQ(vemo_player_feed_add(p, &feed(1, VEMO_FEED_VIDEO, 0x101)), 0);
    EXPECT_EQ(table()->capabilities, 6u);
    destroy(p);
}

TEST_F(ModuleTest, RecordingWithoutAFileIsMissingMediaAndTheNextStartReplacesTheSession) {
    vemo_player p = nullptr;
    ASSERT_EQ(vemo_player_create(&p, nullptr, 0), 0);
    ASSERT_EQ(vemo_player_feed_add(p, &feed(1, VEMO_FEED_RECORDED_VIDEO, 0x101)), 0);
    EXPECT_EQ(vemo_player_start(p, 0), 5);
    EXPECT_EQ(vemo_player_start(p, 0), 5);
    // Never running, so stop has nothing to do; destroy ends the unstarted session.
    EXPECT_EQ(vemo_player_stop(p), 0);
    destroy(p);
}

TEST_F(ModuleTest, SeekBeforeAnyStartDoesNothing) {
    vemo_player p = nullptr;
    ASSERT_EQ(vemo_player_create(&p, nullptr, 0), 0);
    ASSERT_EQ(vemo_player_feed_add(p, &feed(1, VEMO_FEED_RECORDED_VIDEO, 0x101)), 0);
    EXPECT_EQ(vemo_player_seek(p, 3), 0);
    int32_t duration = -1;
    EXPECT_EQ(vemo_player_get_duration(p, &duration), 1);
    EXPECT_EQ(duration, -1);
    destroy(p);
}

} // namespace
