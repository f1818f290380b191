// The adapter's own rules, without a daemon: it comes up and waits for one, and refuses what
// it cannot serve. Finding services through a daemon is avahi_namespace_test.sh's.
#include <cstdlib>

#include <gtest/gtest.h>

#include "haldor/haldor.h"
#include "tsan_dbus.h"
#include "vemo_test/private_bus.h"

namespace haldor_test {
namespace {

void ignoreAdded(unsigned char *, unsigned short, char *, void *) {}
void ignoreRemoved(char *, void *) {}

// A system bus of the test program's own, without the daemon on it: the adapter comes up all
// the same and waits for the daemon. The bus library reads the bus's address once per
// process, so the bus stays until the program ends.
class Adapter : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (bus != nullptr)
            return;
        bus = new vemo_test::PrivateBus;
        std::atexit([] { delete bus; });
        ASSERT_FALSE(bus->address().empty()) << "dbus-daemon did not start: run scripts/install-deps";
        setenv("DBUS_SYSTEM_BUS_ADDRESS", bus->address().c_str(), 1);
    }
    void TearDown() override { deinitializemDNSAdapter(); }

    static inline vemo_test::PrivateBus *bus = nullptr;
};

TEST_F(Adapter, RefusesCallsWithoutAnAdapter) {
    EXPECT_EQ(-1, startServiceDiscovery("_vemo._tcp"));
    EXPECT_EQ(-1, stopServiceDiscovery());
    EXPECT_EQ(-1, deinitializemDNSAdapter());
    EXPECT_EQ(-1, initializemDNSAdapter(nullptr, ignoreRemoved, nullptr));
}

TEST_F(Adapter, IsOnePerProcessAndComesBackAfterDeinitialising) {
    for (int round = 0; round < 5; ++round) {
        ASSERT_EQ(0, initializemDNSAdapter(ignoreAdded, ignoreRemoved, this));
        EXPECT_EQ(-1, initializemDNSAdapter(ignoreAdded, nullptr, nullptr));
        ASSERT_EQ(0, startServiceDiscovery("_vemo._tcp"));
        EXPECT_EQ(-1, startServiceDiscovery("_vemo._tcp")) << "discovery runs already";
        EXPECT_EQ(0, stopServiceDiscovery());
        EXPECT_EQ(-1, stopServiceDiscovery()) << "discovery stopped already";
        ASSERT_EQ(0, startServiceDiscovery("_other-1._udp"));
        // De-initialising while discovery runs stops it and joins the adapter's thread.
        EXPECT_EQ(0, deinitializemDNSAdapter());
        EXPECT_EQ(-1, deinitializemDNSAdapter());
    }
}

TEST_F(Adapter, AcceptsOnlyServiceTypes) {
    ASSERT_EQ(0, initializemDNSAdapter(ignoreAdded, nullptr, nullptr));
    const char *refused[] = {
        nullptr,
        "",
        "_",
        "_._tcp",
        "vemo._tcp",
        "_vemo",
        "_vemo.tcp",
        "_vemo._sctp",
        "_vemo._tcp.local",
        "_vemo._tcp.",
        "_ve mo._tcp",
        "_vemo;rm._tcp",
        "_sixteen-letters1._tcp",
        "_vemo._tcp\n_x._tcp",
    };
    for (const char *type : refused)
        EXPECT_EQ(-1, startServiceDiscovery(type)) << (type ? type : "(null)");
    const char *accepted[] = {"_vemo._tcp", "_fifteen-letter._udp", "_V3-x._tcp"};
    for (const char *type : accepted) {
        EXPECT_EQ(0, startServiceDiscovery(type)) << type;
        EXPECT_EQ(0, stopServiceDiscovery()) << type;
    }
}

} // namespace
} // namespace haldor_test
