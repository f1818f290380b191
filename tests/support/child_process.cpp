#include "vemo_test/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

namespace vemo_test {

std::optional<std::string> inChild(const std::function<std::string()> &body, int *status) {
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const std::string said = body();
        for (size_t written = 0; written < said.size();) {
            const ssize_t now = ::write(channel[1], said.data() + written, said.size() - written);
            if (now <= 0)
                break;
            written += size_t(now);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, size_t(got));
    ::close(channel[0]);
    int exit = -1;
    ::waitpid(child, &exit, 0);
    if (status)
        *status = exit;
    if (!WIFEXITED(exit) || WEXITSTATUS(exit) != 0)
        return std::nullopt;
    return said;
}

} // namespace vemo_test
