// Each row of a picture benchmark runs in a process of its own, with its own application and
// decoders: what one row's pictures cost, or left behind in Qt's caches, says nothing of the next.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <type_traits>

#include <QApplication>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// What `run` returns when called in a child process on the offscreen platform, with a runtime
// folder of its own and Qt's scale factor `scale` (none: Qt's own); nothing when the child failed.
template <typename Result, typename Run>
std::optional<Result> inOwnProcess(char **argv, Run run, const char *scale = nullptr) {
    static_assert(std::is_trivially_copyable_v<Result>, "the result travels through a pipe as its bytes");
    std::fflush(stdout);
    int ends[2];
    if (::pipe(ends) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (scale)
            ::setenv("QT_SCALE_FACTOR", scale, 1);
        QTemporaryDir runtime;
        ::setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
        int oneArgument = 1;
        QApplication application(oneArgument, argv);
        const Result result = run();
        (void)!::write(ends[1], &result, sizeof result);
        std::_Exit(0);
    }
    ::close(ends[1]);
    Result result{};
    const bool answered = child > 0 && ::read(ends[0], &result, sizeof result) == ssize_t(sizeof result);
    ::close(ends[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    if (!answered)
        return std::nullopt;
    return result;
}

} // namespace bench
