// A picture decoder for tests that takes a second of wall time over drawing each element of a
// sheet, as a costly theme on a loaded machine would: it starts the program's decoder behind it
// and passes each record on, requests at once, and the answers to drawing an element a second
// later. Started as the decoder is: its parent's process id as its argument, its socket on
// picture_wire::kSocket.
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>
#include <utility>

#include "pictures/PictureDecoderWire.h"

int main(int argc, char **argv) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc < 2 || std::strtoll(argv[1], nullptr, 10) != ::getppid())
        return 2;
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
        return 1;
    const int program = picture_wire::kSocket, decoder = pair[0];
    char decoderPath[] = VEMO_PICTURE_DECODER;
    char parent[32];
    std::snprintf(parent, sizeof parent, "%lld", static_cast<long long>(::getpid()));
    char *decoderArgv[] = {decoderPath, parent, nullptr};
    char offscreen[] = "QT_QPA_PLATFORM=offscreen";
    char *environment[] = {offscreen, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pair[1], picture_wire::kSocket);
    posix_spawn_file_actions_addclosefrom_np(&actions, picture_wire::kSocket + 1);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, decoderPath, &actions, nullptr, decoderArgv, environment);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    if (spawned != 0)
        return 1;

    // Whether each request passed on, oldest first, is one whose answer is held. The decoder's
    // first record (Ready) answers none.
    std::deque<bool> held;
    bool ready = false;
    char record[256];
    for (;;) {
        pollfd sides[2] = {{program, POLLIN, 0}, {decoder, POLLIN, 0}};
        if (::poll(sides, 2, -1) < 0)
            return 1;
        for (int side = 0; side < 2; ++side) {
            if (sides[side].revents == 0)
                continue;
            const int from = sides[side].fd, to = side == 0 ? decoder : program;
            int fd = -1;
            bool whole = true;
            const long size = picture_wire::receiveRecord(from, record, sizeof record, &fd, &whole, true);
            if (size <= 0)
                return 0;
            if (from == program) {
                picture_wire::Request request{};
                std::memcpy(&request, record, std::min(sizeof request, std::size_t(size)));
                held.push_back(request.ask == picture_wire::Ask::Element && request.width > 0 && request.height > 0);
            } else if (std::exchange(ready, true) && !held.empty()) {
                if (held.front())
                    std::this_thread::sleep_for(std::chrono::seconds(1));
                held.pop_front();
            }
            const long sent = picture_wire::sendRecord(to, record, std::size_t(size), fd, true);
            if (fd >= 0)
                ::close(fd);
            if (sent != size)
                return 1;
        }
    }
}
