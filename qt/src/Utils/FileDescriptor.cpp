#include "Utils/FileDescriptor.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>

FileDescriptor createNew(int folder, const char *name) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        FileDescriptor fd(::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd || errno != EEXIST)
            return fd;
        ::unlinkat(folder, name, 0);
    }
    return FileDescriptor();
}

LimitedRead readLimited(int fd, qint64 size, qint64 maxBytes) {
    if (size > maxBytes)
        return {LimitedRead::TooLarge, {}};
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(std::max<qint64>(size, 0)));
    char buffer[64 * 1024];
    for (;;) {
        const qint64 wanted = std::min<qint64>(sizeof buffer, maxBytes + 1 - bytes.size());
        const ssize_t got = ::read(fd, buffer, static_cast<size_t>(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {LimitedRead::Failed, {}};
        if (got == 0)
            return {LimitedRead::Read, bytes};
        bytes.append(buffer, got);
        if (bytes.size() > maxBytes)
            return {LimitedRead::TooLarge, {}};
    }
}
