// The receiver over the television multiplex of the transport-stream fixtures: service
// information as the service-information task asks for it, and the video to a push listener.
// The same over the simulated stick and over the Linux DVB backend, whose scripted adapters
// make adapter 0 of the folder the simulated stick is given, with a stream per "<Hz>.ts" file.
#include <gtest/gtest.h>

#include <ostream>

#include "fake_dvb.h"
#include "mpeg2/mibu_mpeg2.h"
#include "receiver_fixture.h"
#include "vemo_test/clock.h"

namespace {

using dunmere_test::k474;
using dunmere_test::Listener;
using dunmere_test::Msg;
using dunmere_test::payload;
using dunmere_test::receive;

enum class Backend {
    SimulatedStick,
    LinuxDvb
};
void PrintTo(Backend b, std::ostream *os) { *os << (b == Backend::LinuxDvb ? "LinuxDvb" : "SimulatedStick"); }

class FixtureReceiverTest : public dunmere_test::ReceiverModuleTest, public ::testing::WithParamInterface<Backend> {
protected:
    void prepare_stick() override {
        if (GetParam() == Backend::LinuxDvb)
            smsctrl::linuxdvb::set_dvb_api_factory(
                [](const std::string &folder) { return smsctrl_test::FakeDvb::from_folder(folder); });
        SmsLiteSim_SetFolder(VEMO_TS_FIXTURE_DIR);
        SmsLiteSim_SetPaced(0);
    }
    void TearDown() override {
        ReceiverModuleTest::TearDown();
        smsctrl::linuxdvb::set_dvb_api_factory(nullptr);
    }

    // Adds a one-shot filter for table `table_id` on `pid` and returns its section.
    std::vector<uint8_t> section(uint32_t pid, uint8_t table_id) {
        vemo_section_filter_request request{};
        request.pid = pid;
        request.count = 1;
        request.value[0] = table_id;
        request.mask[0] = 0xFF;
        EXPECT_EQ(frontend->add_section_filter(0, frontend->context, &request), 0);
        const Msg message = receive(VEMO_MSG_SECTION, 3000);
        frontend->remove_section_filter(0, frontend->context, &request);
        if (!message)
            return {};
        const auto &s = payload<vemo_msg_section>(message);
        EXPECT_EQ(s.pid, pid);
        EXPECT_EQ(s.request, &request);
        return {s.section, s.section + std::min<uint32_t>(s.length, VEMO_SECTION_MAX)};
    }
};

TEST_P(FixtureReceiverTest, TelevisionMultiplexGivesItsTablesAndVideo) {
    const uint32_t feed = 3;
    Listener listener;
    ASSERT_EQ(push->attach_push_callback(&feed, 1, Listener::callback, &listener), 0);
    vemo_feed_node node{};
    si->run([&] {
        attach();
        tune(k474, 1);

        const auto pat = section(0, 0x00);
        ASSERT_GE(pat.size(), 16u);
        EXPECT_EQ(mibu_mpeg2_crc32(pat.data(), pat.size()), 0u);
        uint32_t pmt_pid = 0;
        for (size_t at = 8; at + 4 <= pat.size() - 4 && !pmt_pid; at += 4) {
            if ((pat[at] << 8 | pat[at + 1]) != 0)
                pmt_pid = (pat[at + 2] & 0x1Fu) << 8 | pat[at + 3];
        }
        ASSERT_NE(pmt_pid, 0u) << "a service in the PAT";

        const auto sdt = section(0x11, 0x42);
        ASSERT_GE(sdt.size(), 15u);
        EXPECT_EQ(mibu_mpeg2_crc32(sdt.data(), sdt.size()), 0u);

        const auto pmt = section(pmt_pid, 0x02);
        ASSERT_GE(pmt.size(), 17u);
        EXPECT_EQ(mibu_mpeg2_crc32(pmt.data(), pmt.size()), 0u);
        const size_t streams = 12 + ((pmt[10] & 0x0Fu) << 8 | pmt[11]);
        ASSERT_LE(streams + 5, pmt.size() - 4);
        listener.pid = (pmt[streams + 1] & 0x1Fu) << 8 | pmt[streams + 2];

        node.pid = listener.pid.load();
        node.feed_id = feed;
        ASSERT_EQ(frontend->add_pes_filter(0, frontend->context, &node, 0), 0);
        const auto added = receive(VEMO_MSG_PES_FILTER_ADDED);
        ASSERT_TRUE(added);
        EXPECT_EQ(payload<vemo_msg_pes_filter_added>(added).status, 0);
    });
    EXPECT_TRUE(vemo_test::eventually([&] { return listener.packets.load() > 200; }));
    push->detach_push_callback(&feed, 1, Listener::callback, &listener);
    EXPECT_EQ(listener.wrong.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, FixtureReceiverTest, ::testing::Values(Backend::SimulatedStick, Backend::LinuxDvb),
                         [](const auto &info) {
                             return info.param == Backend::LinuxDvb ? "LinuxDvb" : "SimulatedStick";
                         });

} // namespace
