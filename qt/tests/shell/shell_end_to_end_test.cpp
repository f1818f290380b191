// The program's controller over the live engine: on a data folder where the receiver's channels
// were scanned, a start plays the first of them, and a quit stops the engine.
#include <gtest/gtest.h>

#include "vemo_test/live_engine.h"

namespace shell_end_to_end_test {
namespace {

using ShellEndToEndTest = vemo_test::LiveEngineTest;

TEST_F(ShellEndToEndTest, AStartOnScannedChannelsPlaysTheFirstAndAQuitClosesTheEngine) {
    ASSERT_TRUE(scanned());
    UIControl *control = startShell();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(ticking([&] { return shellPlays(QStringLiteral("Vemo One")); })) << "the first channel does not play";
    EXPECT_EQ(channelTitles(), vemo_test::kLiveChannels);

    CeHandler *engineBridge = engine();
    control->quit();
    EXPECT_TRUE(engineBridge->isClosing());
}

} // namespace
} // namespace shell_end_to_end_test
