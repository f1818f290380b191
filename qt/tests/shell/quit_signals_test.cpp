// The session's quit signals: one request however many come together, the process ended by a
// repeat only once the grace time has passed, a signal ignored at the start left ignored, one
// that comes before the object is made held for it.
#include <csignal>
#include <cstdlib>
#include <vector>

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "shell/QuitSignals.h"
#include "vemo_test/ui_fakes.h"

namespace {

// The quit's one notice, delivered by the event loop.
int noticesAfter(QSignalSpy &quits) {
    if (quits.isEmpty())
        quits.wait(10000);
    QCoreApplication::processEvents();
    return int(quits.count());
}

TEST(QuitSignals, SignalsThatComeWhileTheQuitRunsAreOneRequest) {
    vemo_test::ManualUiClock clock;
    const struct {
        const char *name;
        std::vector<int> sent;
    } rows[] = {
        {"SIGTERM then SIGHUP", {SIGTERM, SIGHUP}},
        {"SIGINT then SIGHUP", {SIGINT, SIGHUP}},
        {"a burst of SIGTERM", std::vector<int>(100, SIGTERM)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QuitSignals quitSignals;
        ASSERT_TRUE(quitSignals.isInstalled());
        QSignalSpy quits(&quitSignals, &QuitSignals::signal_quitRequested);
        for (const int number : row.sent)
            std::raise(number);
        // Just short of the grace time, a repeat is still the same request.
        clock.advance(QuitSignals::kGraceMs - 1);
        std::raise(row.sent.back());
        EXPECT_EQ(noticesAfter(quits), 1);
    }
}

// A quit that has not ended within the grace time does not keep the session waiting: the next
// signal ends the process by its default action. The ones just before do not, also once the
// object is gone and the program makes its last steps.
TEST(QuitSignalsDeathTest, ARepeatAfterTheGraceTimeEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            vemo_test::ManualUiClock clock;
            {
                QuitSignals quitSignals;
                std::raise(SIGTERM);
                clock.advance(QuitSignals::kGraceMs - 1);
                std::raise(SIGINT);
            }
            std::raise(SIGTERM);
            clock.advance(1);
            std::raise(SIGHUP);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGHUP), "");
}

// A start holds the signals from its first instruction until the object can take them: one that
// comes meanwhile is a quit, not the end of the process.
TEST(QuitSignals, ASignalHeldUntilTheObjectIsMadeIsAQuit) {
    QuitSignals::hold();
    std::raise(SIGTERM);
    QuitSignals quitSignals;
    QSignalSpy quits(&quitSignals, &QuitSignals::signal_quitRequested);
    EXPECT_EQ(noticesAfter(quits), 1);
}

// nohup starts the program with SIGHUP ignored: the hang-up of its terminal is not a quit.
TEST(QuitSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    sigaction(SIGHUP, &ignore, &before);
    {
        QuitSignals quitSignals;
        QSignalSpy quits(&quitSignals, &QuitSignals::signal_quitRequested);
        struct sigaction during {};
        sigaction(SIGHUP, nullptr, &during);
        EXPECT_EQ(during.sa_handler, SIG_IGN);
        std::raise(SIGHUP);
        QCoreApplication::processEvents();
        EXPECT_TRUE(quits.isEmpty());
        // The others still quit.
        std::raise(SIGTERM);
        EXPECT_EQ(noticesAfter(quits), 1);
    }
    struct sigaction after {};
    sigaction(SIGHUP, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

} // namespace
