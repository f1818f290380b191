/*
 * Carries the traffic between the program and its decoder: a small record goes through a socket,
 * with at most one descriptor beside it, and larger data lies in a memfd which that descriptor
 * names. One kind of memfd is filled and then sealed; the other gets its size first, is sealed at
 * that size and is written afterwards. Bytes are read and written at offsets counted from the
 * file's start, so the file position that both holders of a descriptor share plays no part.
 */
#include "pictures/PictureDecoderWire.h"

#include <cerrno>
#include <cstring>

#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace picture_wire {

long sendRecord(int socket, const void *record, std::size_t size, int fd, bool wait) {
    iovec part{const_cast<void *>(record), size};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    if (fd >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr *header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
    }
    ssize_t sent;
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that would end the
    // process.
    do
        sent = ::sendmsg(socket, &message, MSG_NOSIGNAL | (wait ? 0 : MSG_DONTWAIT));
    while (sent < 0 && errno == EINTR);
    return sent;
}

long receiveRecord(int socket, void *record, std::size_t size, int *fd, bool *whole, bool wait) {
    iovec part{record, size};
    // Room for four descriptors though one is kept: extra ones that fit are closed below, and more
    // than fit set MSG_CTRUNC.
    alignas(cmsghdr) char control[CMSG_SPACE(4 * sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got;
    do
        got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC | (wait ? 0 : MSG_DONTWAIT));
    while (got < 0 && errno == EINTR);
    *fd = -1;
    // After a failed recvmsg the zeroed buffer holds no SOL_SOCKET header, so nothing is taken
    // from it.
    for (cmsghdr *header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
            continue;
        const std::size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int passed;
            std::memcpy(&passed, CMSG_DATA(header) + i * sizeof(int), sizeof passed);
            if (*fd < 0)
                *fd = passed;
            else
                ::close(passed);
        }
    }
    *whole = !(message.msg_flags & (MSG_TRUNC | MSG_CTRUNC));
    // A failed call leaves msg_flags at 0 and so *whole true: the length returned must be checked
    // too.
    return got;
}

namespace {

// Runs `io` (a pread or a pwrite at the file's start, given how far it got) until `size` bytes
// are through; false when it fails or gets nowhere.
template <class Io> bool whole(std::size_t size, Io io) {
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = io(done);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero from pread means the file ended early: 16 bytes asked of a 10-byte file give 10,
        // then 0, then false.
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

} // namespace

bool writeWhole(int fd, const void *data, std::size_t size) {
    return whole(size, [&](std::size_t done) {
        return ::pwrite(fd, static_cast<const char *>(data) + done, size - done, off_t(done));
    });
}

bool readWhole(int fd, void *data, std::size_t size) {
    return whole(size,
                 [&](std::size_t done) { return ::pread(fd, static_cast<char *>(data) + done, size - done, off_t(done)); });
}

int sealedCopy(const char *name, const void *data, std::size_t size) {
    const int fd = ::memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd >= 0 && writeWhole(fd, data, size) && ::fcntl(fd, F_ADD_SEALS, kSeals | F_SEAL_SEAL) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

int answerFile(std::size_t size) {
    const int fd = ::memfd_create("picture-answer", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    // The size is set before the seals, which would refuse the change.
    if (fd >= 0 && ::ftruncate(fd, off_t(size)) == 0 && ::fcntl(fd, F_ADD_SEALS, kAnswerSeals | F_SEAL_SEAL) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

bool isAnswerFile(int fd, std::size_t size) {
    // Only a memfd has seals: any other file, whatever it is, fails here before it is looked at.
    const int seals = ::fcntl(fd, F_GET_SEALS);
    struct stat status {};
    // The sign is tested first because -1, the error value, has every bit set and would pass the
    // mask.
    return seals >= 0 && (seals & kAnswerSeals) == kAnswerSeals && ::fstat(fd, &status) == 0 &&
           S_ISREG(status.st_mode) && status.st_size >= 0 && std::size_t(status.st_size) == size;
}

} // namespace picture_wire
