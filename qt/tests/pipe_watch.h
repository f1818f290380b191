// A named pipe swapped in for a file as a hostile process would swap it: made beside the file and
// renamed over its name. A thread of its own plays the writer, so that every open of the pipe for
// reading is counted and then reads an end of file at once: code that wrongly opens it fails its
// test instead of hanging it. No wait is timed: the thread's opens return when a reader comes.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class PipeWatch {
public:
    explicit PipeWatch(const std::filesystem::path &at) {
        const std::filesystem::path made = at.string() + ".pipe";
        EXPECT_EQ(::mkfifo(made.c_str(), 0600), 0);
        // The pipe itself, whatever later happens to its name.
        held_ = ::open(made.c_str(), O_PATH | O_CLOEXEC);
        EXPECT_GE(held_, 0);
        std::filesystem::rename(made, at);
        writer_ = std::thread([this] {
            for (;;) {
                const int fd = ::open(self().c_str(), O_WRONLY | O_CLOEXEC);
                if (stopping_) {
                    if (fd >= 0)
                        ::close(fd);
                    return;
                }
                if (fd < 0)
                    return;
                ++opened_;
                ::close(fd);
            }
        });
    }
    ~PipeWatch() {
        stopping_ = true;
        // A reader of the test's own lets the writer's last open return.
        const int reader = ::open(self().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        ::close(reader);
        ::close(held_);
    }
    PipeWatch(const PipeWatch &) = delete;
    PipeWatch &operator=(const PipeWatch &) = delete;

    // How often anything else opened the pipe to read it.
    int opened() const { return opened_; }

private:
    std::string self() const { return "/proc/self/fd/" + std::to_string(held_); }

    int held_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<int> opened_{0};
    std::thread writer_;
};
