// The pipeline and the control with fake plug-ins: growth by data type, references, pops, the
// registry, opens that fail, types nobody takes, the settings and their listeners.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "fakes.h"
#include "paltic/mhcontrol.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace control_test {
namespace {

using namespace paltic_test;
using namespace std::chrono_literals;
using vemo_test::eventually;

// A file of `size` bytes counting up from 0.
std::string counting_file(const vemo_test::TempDir &dir, const std::string &name, size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i);
    vemo_test::write_file(dir.path() / name, bytes);
    return dir.file(name);
}

class ControlTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
};

TEST_F(ControlTest, FirstBufferOfANewTypeIsRefusedWhileItsConsumerIsAddedAndTheRetryArrives) {
    use({sink_capabilities});
    Control c = make_control();
    vemo_test::ManualClock clock;
    const std::string path = counting_file(dir, "three.ts", 3 * 188);
    ASSERT_EQ(mibu_mhcontrol_open_mediafile(c.get(), path.c_str()), 0);
    ASSERT_TRUE(eventually([] { return log().sink_inits == 1; }));
    EXPECT_EQ(log().count('S'), 0u) << "refused: the reader hands it on again after 50 ms of the core clock";
    ASSERT_TRUE(clock.creep([] { return log().count('S') >= 3; }));
    const auto got = log().of('S');
    EXPECT_EQ(got[0].type, MH_TYPE_RAW);
    ASSERT_EQ(got[0].payload.size(), 188u);
    EXPECT_EQ(got[0].payload[0], 0);
    EXPECT_EQ(got[1].payload[0], 188) << "the retried buffer came first, then the next piece";
    EXPECT_EQ(stats(c.get()).streams, 1u);
    EXPECT_EQ(stats(c.get()).stages, 2u);
    EXPECT_EQ(stats(c.get()).no_consumer, 0u);
}

TEST_F(ControlTest, TwoControlsWithARegistrationBetweenThem) {
    Control before = make_control();
    use({sink_capabilities});
    Control after = make_control();
    const std::string path = counting_file(dir, "a.ts", 188);
    ASSERT_EQ(mibu_mhcontrol_open_mediafile(before.get(), path.c_str()), 0);
    ASSERT_EQ(mibu_mhcontrol_open_mediafile(after.get(), path.c_str()), 0);
    ASSERT_TRUE(eventually([] { return log().count('S') > 2; }));
    EXPECT_EQ(log().sink_inits, 1) << "only the control made after the registration has the sink";
    ASSERT_TRUE(eventually([&] { return stats(before.get()).no_consumer == 1; }))
        << "the earlier control drops the raw bytes, and its reader ends rather than read on";
    EXPECT_EQ(stats(before.get()).stages, 1u);
}

TEST_F(ControlTest, ATypeNobodyTakesIsCountedDroppedAndRememberedWithoutStoppingAnything) {
    use({sink_capabilities, failing_capabilities});
    log().forward_to = kRefused;
    Control c = make_control();
    const std::string path = counting_file(dir, "a.ts", 2 * 188);
    ASSERT_EQ(mibu_mhcontrol_open_mediafile(c.get(), path.c_str()), 0);
    ASSERT_TRUE(eventually([] { return log().count('S') > 100; })) << "the stream plays on";
    ASSERT_EQ(mibu_mhcontrol_stop(c.get()), 0);
    EXPECT_EQ(log().failing_inits, 1) << "the stage asked once and remembers the answer";
    const uint64_t dropped = stats(c.get()).no_consumer;
    std::lock_guard lock(log().mutex);
    EXPECT_EQ(dropped, log().received) << "every buffer handed on was dropped and counted";
}

TEST_F(ControlTest, OpensThatCannotRunLeaveNoStream) {
    Control c = make_control();
    const std::string folder = dir.path().string();
    EXPECT_EQ(mibu_mhcontrol_open_udp(c.get(), "127.0.0.1"), 1) << "no port";
    EXPECT_EQ(mibu_mhcontrol_open_udp(c.get(), ""), 1);
    EXPECT_EQ(mibu_mhcontrol_open_udp(c.get(), ("127.0.0.1 5004 " + std::string(300, 'x')).c_str()), 1) << "overlong";
    EXPECT_EQ(mibu_mhcontrol_open_udp(c.get(), "localhost 5004"), 1) << "addresses are numeric";
    EXPECT_EQ(mibu_mhcontrol_open_mediafile(c.get(), dir.file("missing.ts").c_str()), 1);
    EXPECT_EQ(mibu_mhcontrol_open_mediafile(c.get(), folder.c_str()), 1) << "a folder";
    EXPECT_EQ(mibu_mhcontrol_open(c.get(), 0x7000, "x", MH_TYPE_RAW), 1) << "no source of that type";
    EXPECT_EQ(mibu_mhcontrol_open_sdpfile(c.get(), dir.file("missing.sdp").c_str()), 1);
    EXPECT_EQ(mibu_mhcontrol_open_sdpstring(c.get(), "v=0\r\ns=no media\r\n"), 1);
    EXPECT_EQ(stats(c.get()).streams, 0u);
    ASSERT_EQ(mibu_mhcontrol_stop(c.get()), 0);
    const std::string path = counting_file(dir, "a.ts", 188);
    EXPECT_EQ(mibu_mhcontrol_open_mediafile(c.get(), path.c_str()), 1) << "a stopped control opens nothing";
}

TEST_F(ControlTest, SettingsReachTheInputsAndVolumeAndSizeTheFirstOnesListener) {
    use({sink_capabilities, second_sink_capabilities});
    log().forward_to = kSecond;
    Control c = make_control();
    int context = 0;
    const mibu_mh_output output{7, 10, 20, 640, 360, [](int32_t, void *) {}, &context};
    ASSERT_EQ(mibu_mhcontrol_set_output(c.get(), &output), 0);
    const std::string path = counting_file(dir, "a.ts", 188);
    ASSERT_EQ(mibu_mhcontrol_open_mediafile(c.get(), path.c_str()), 0);
    ASSERT_TRUE(eventually([] { return log().second_inits == 1; }));
    {
        std::lock_guard lock(log().mutex);
        const mediahandler_settings &s = log().sink_settings;
        EXPECT_EQ(s.surface, 7u);
        EXPECT_EQ(s.x, 10);
        EXPECT_EQ(s.y, 20);
        EXPECT_EQ(s.width, 640);
        EXPECT_EQ(s.height, 360);
        EXPECT_EQ(s.volume, 255) << "full until set";
        EXPECT_EQ(s.status_context, &context);
        EXPECT_TRUE(log().sink_listens);
        EXPECT_FALSE(log().second_listens) << "the first input's listeners stay";
    }
    ASSERT_EQ(mibu_mhcontrol_volume_set(c.get(), 300), 0);
    ASSERT_EQ(mibu_mhcontrol_size_set(c.get(), 1280, 720), 0);
    std::lock_guard lock(log().mutex);
    EXPECT_EQ(log().volume_calls, (std::vector<std::pair<int32_t, int32_t>>{{44, 0}})) << "the low 8 bits of 300";
    EXPECT_EQ(log().size_calls, (std::vector<std::pair<int32_t, int32_t>>{{1280, 720}}));
}

// Stages outside any control, wired by hand.
class PipelineTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override {
        for (auto it = stages.rbegin(); it != stages.rend(); ++it)
            mediahandler_delete(*it);
        reset();
    }
    // A stage whose plug-in does nothing: its input streams are popped by the test.
    mediahandler_stage *bare() {
        static const int32_t types[] = {MH_TYPE_RAW};
        static const mediahandler_plugin_ops ops = {};
        mediahandler_initparams *init = mediahandler_new_initparams();
        init->capability = {.category = 0x70000,
                            .inputs = types,
                            .input_count = 1,
                            .outputs = types,
                            .output_count = 1,
                            .single_instance = 0,
                            .init = nullptr};
        init->ops = &ops;
        mediahandler_stage *stage = nullptr;
        EXPECT_EQ(mediahandler_create(&stage, init, nullptr, nullptr), 0);
        mediahandler_delete_initparams(init);
        stages.push_back(stage);
        return stage;
    }
    mediahandler_inputstream *connect(mediahandler_stage *from, mediahandler_stage *to) {
        mediahandler_inputstream *s = nullptr;
        EXPECT_EQ(to->ops->create_inputstream(to, &s, MH_TYPE_RAW), 0);
        EXPECT_EQ(from->ops->add_outputstream(from, s), 0);
        return s;
    }
    std::vector<mediahandler_stage *> stages;
};

TEST_F(PipelineTest, ABufferHandedToTwoConsumersIsFreedOnceByTheLastOfThem) {
    mediahandler_stage *producer = bare();
    mediahandler_stage *one = bare();
    mediahandler_stage *other = bare();
    mediahandler_inputstream *first = connect(producer, one);
    mediahandler_inputstream *second = connect(producer, other);
    mediahandler_buffer *b = mediahandler_buffer_new(MH_TYPE_RAW, 16);
    ASSERT_EQ(producer->ops->output_to_next(producer, b), 0);
    EXPECT_EQ(b->references, 2);
    mediahandler_buffer *popped = nullptr;
    ASSERT_EQ(one->ops->pop_data(first, &popped, 0), 0);
    EXPECT_EQ(popped, b);
    mediahandler_buffer_release(popped);
    EXPECT_EQ(b->references, 1) << "still held by the second consumer (a freed buffer would fail under ASan)";
    ASSERT_EQ(other->ops->pop_data(second, &popped, 0), 0);
    mediahandler_buffer_release(popped); // the last: frees it (a leak would fail under ASan)
}

TEST_F(PipelineTest, ABufferHandedToOneConsumerIsThatConsumersAlone) {
    mediahandler_stage *producer = bare();
    mediahandler_stage *consumer = bare();
    mediahandler_inputstream *in = connect(producer, consumer);
    mediahandler_buffer *b = mediahandler_buffer_new(MH_TYPE_RAW, 16);
    ASSERT_EQ(producer->ops->output_to_next(producer, b), 0);
    mediahandler_buffer *popped = nullptr;
    ASSERT_EQ(consumer->ops->pop_data(in, &popped, 0), 0);
    EXPECT_EQ(popped->references, 0) << "no reference of the producer left: its block may be kept, not copied";
    mediahandler_buffer_release(popped); // frees it (a leak would fail under ASan)
}

TEST_F(PipelineTest, ABufferOfAnotherTypeOrToAClosedStreamStaysWithTheProducer) {
    mediahandler_stage *producer = bare();
    mediahandler_stage *consumer = bare();
    mediahandler_inputstream *in = connect(producer, consumer);
    mediahandler_buffer *other = mediahandler_buffer_new(MH_TYPE_TS, 4);
    EXPECT_EQ(producer->ops->output_to_next(producer, other), MH_NO_CONSUMER) << "no control to add a consumer";
    EXPECT_EQ(other->references, 0);
    mediahandler_buffer_release(other);
    ASSERT_EQ(producer->ops->stop(producer), 0);
    mediahandler_buffer *late = mediahandler_buffer_new(MH_TYPE_RAW, 4);
    EXPECT_EQ(producer->ops->output_to_next(producer, late), 1) << "a stopping stage hands nothing on";
    EXPECT_EQ(consumer->ops->push_data(in, late), 1) << "its streams are closed";
    EXPECT_EQ(late->references, 0);
    mediahandler_buffer_release(late);
}

TEST_F(PipelineTest, PopWaitsForABufferAndEndsWhenTheStreamCloses) {
    mediahandler_stage *producer = bare();
    mediahandler_stage *consumer = bare();
    mediahandler_inputstream *in = connect(producer, consumer);
    mediahandler_buffer *b = nullptr;
    EXPECT_EQ(consumer->ops->pop_data(in, &b, 0), 1) << "nothing queued, no wait";
    auto waiting = std::async(std::launch::async, [&] {
        mediahandler_buffer *got = nullptr;
        const int rc = consumer->ops->pop_data(in, &got, 1);
        mediahandler_buffer_release(got);
        return rc;
    });
    EXPECT_EQ(waiting.wait_for(30ms), std::future_status::timeout);
    ASSERT_EQ(producer->ops->output_to_next(producer, mediahandler_buffer_new(MH_TYPE_RAW, 1)), 0);
    EXPECT_EQ(waiting.get(), 0);
    waiting = std::async(std::launch::async, [&] {
        mediahandler_buffer *got = nullptr;
        return consumer->ops->pop_data(in, &got, 1);
    });
    EXPECT_EQ(waiting.wait_for(30ms), std::future_status::timeout);
    const auto closed = std::chrono::steady_clock::now();
    ASSERT_EQ(producer->ops->stop(producer), 0);
    EXPECT_EQ(waiting.get(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - closed, 1s);
}

TEST_F(PipelineTest, PopEndsWhenItsOwnerStops) {
    mediahandler_stage *producer = bare();
    mediahandler_stage *consumer = bare();
    mediahandler_inputstream *in = connect(producer, consumer);
    auto waiting = std::async(std::launch::async, [&] {
        mediahandler_buffer *got = nullptr;
        return consumer->ops->pop_data(in, &got, 1);
    });
    EXPECT_EQ(waiting.wait_for(30ms), std::future_status::timeout);
    ASSERT_EQ(consumer->ops->stop(consumer), 0);
    EXPECT_EQ(waiting.get(), 1);
}

} // namespace
} // namespace control_test
