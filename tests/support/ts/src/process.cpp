/*
 * Runs a child program with its standard output tied to a pipe and returns all it wrote there. A
 * program that cannot start, is ended by a signal or exits with a non-zero code gives an exception
 * instead of partial output.
 */
#include "ts_kit/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace ts_kit {

std::string run_program(const std::vector<std::string>& args) {
    if (args.empty()) throw std::invalid_argument("no program");
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end: while that stays open, read never reports end of
    // file and the loop below hangs.
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }

    std::string output;
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t n = read(pipe_ends[0], buffer.data(), buffer.size());
        if (n > 0) output.append(buffer.data(), static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    close(pipe_ends[0]);
    int status = 0;
    // Reaping comes after draining, because a child blocked on a full pipe would never exit.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " failed");
    return output;
}

}  // namespace ts_kit
