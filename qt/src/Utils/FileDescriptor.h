// A file descriptor closed with its owner, and the one way a file the program was handed is read
// through one: never past a limit, whatever the file claims or becomes while it is read.
#pragma once

#include <utility>

#include <QByteArray>

#include <unistd.h>

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(FileDescriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor &operator=(FileDescriptor &&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now, telling whether the last writes reached the file.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// A new file of the user's alone at `name` in `folder`, made here and nowhere else, to be written and
// renamed over the file it replaces: whatever holds the name (one a writer that ended left, or a
// link put there) is taken away, never written through. Invalid when the name cannot be had.
FileDescriptor createNew(int folder, const char *name);

// What reading a regular file gave.
struct LimitedRead {
    enum Outcome {
        Read,     // bytes holds the file
        TooLarge, // it holds more than the limit (nothing is kept)
        Failed    // a read failed (errno tells why)
    };
    Outcome outcome;
    QByteArray bytes;
};

// Reads the regular file open as `fd` from where it stands, `size` bytes as fstat gave them (a
// file larger than `maxBytes` is refused before anything is read). One byte past the limit is
// asked for, to tell a file that grew past it from one that ends there.
LimitedRead readLimited(int fd, qint64 size, qint64 maxBytes);
