// The step for an exit() that leaves the stack where it is: it runs before the destructors of
// the static objects, made before the hook or after it, only on the hook's thread, and never
// once the hook has gone.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/ExitHook.h"

namespace {

// A static object of the program: it says when it goes.
struct Made {
    const char *gone;
    ~Made() { std::fputs(gone, stderr); }
};

enum class Exit {
    HooksThread,
    HookGone,
    OtherThread
};

[[noreturn]] void runAndExit(Exit how) {
    static Made before{"static gone\n"};
    // The step reads what lives on the stack of the hook's thread, as the program's does.
    const char *said = "step\n";
    auto hook = std::make_unique<ExitHook>([said] { std::fputs(said, stderr); });
    // Made after the hook, as the engine makes most of its own once the run has begun.
    static Made after{"later static gone\n"};
    switch (how) {
    case Exit::HooksThread:
        std::exit(3);
    case Exit::HookGone:
        hook.reset();
        std::exit(3);
    case Exit::OtherThread: {
        std::thread other([] { std::exit(3); });
        other.join();
        break;
    }
    }
    std::_Exit(90);
}

TEST(ExitHookDeathTest, TheStepRunsOnItsThreadBeforeTheStaticObjectsGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using ::testing::HasSubstr;
    const struct {
        const char *name;
        Exit how;
        ::testing::Matcher<const std::string &> said;
    } rows[] = {
        {"exit on the hook's thread", Exit::HooksThread, HasSubstr("step\nlater static gone\nstatic gone\n")},
        {"exit after the hook has gone", Exit::HookGone, AllOf(HasSubstr("static gone\n"), Not(HasSubstr("step\n")))},
        {"exit on another thread", Exit::OtherThread, AllOf(HasSubstr("static gone\n"), Not(HasSubstr("step\n")))},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EXIT(runAndExit(row.how), ::testing::ExitedWithCode(3), row.said);
    }
}

} // namespace
