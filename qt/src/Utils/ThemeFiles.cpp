#include "Utils/ThemeFiles.h"

#define VEMO_LOG_SOURCE "src/Utils/ThemeFiles"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include <QFile>

#include "Utils/ErrorLog.h"
#include "Utils/FileDescriptor.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace theme_files {

namespace {

std::atomic<const char *> procRoot{"/proc"};
std::atomic<bool> toldProcMissing{false};

// Opens for reading the regular file that `found` (a descriptor that opens nothing) names and
// `looked` describes: through the process's descriptor folder, or, where /proc is missing, by its
// path with links resolved, and then only when it is still the file looked at. A closed
// descriptor when it cannot.
FileDescriptor openLookedAt(int found, const struct stat &looked, const QByteArray &path) {
    const char *root = procRoot.load();
    FileDescriptor fd(::open((QByteArray(root) + "/self/fd/" + QByteArray::number(found)).constData(),
                             O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd || errno != ENOENT)
        return fd;
    if (!toldProcMissing.exchange(true))
        VEMO_ERR("%s/self/fd is missing: theme files are opened by their path, and refused when it names another "
                 "file by then",
                 root);
    // Resolved first, so that a linked file is read as it is with /proc; the open follows no link
    // and does not wait for a writer, so what took the path's place is at worst opened unread.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.constData(), nullptr), &std::free);
    if (!resolved)
        return FileDescriptor();
    FileDescriptor byPath(::open(resolved.get(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!byPath || ::fstat(byPath.get(), &opened) != 0 || opened.st_dev != looked.st_dev ||
        opened.st_ino != looked.st_ino)
        return FileDescriptor();
    return byPath;
}

// Whether the file open as `fd` (`status` its fstat) lies on a file system of the kernel's own:
// /proc, /sys and what is mounted under it, or the devices' folder. What reading one gives is
// no theme's file, and may be the program's own memory or environment (/proc/self/mem).
bool isTheKernels(int fd, const struct stat &status) {
    struct statfs system {};
    if (::fstatfs(fd, &system) != 0)
        return true;
    constexpr unsigned long kernels[] = {PROC_SUPER_MAGIC,    SYSFS_MAGIC,      DEBUGFS_MAGIC,      TRACEFS_MAGIC,
                                         SECURITYFS_MAGIC,    CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, BPF_FS_MAGIC,
                                         EFIVARFS_MAGIC,      PSTOREFS_MAGIC,   DEVPTS_SUPER_MAGIC};
    if (std::find(std::begin(kernels), std::end(kernels), static_cast<unsigned long>(system.f_type)) !=
        std::end(kernels))
        return true;
    // The devices' folder is told by its device: its file system's kind is that of others.
    struct stat devices {}, root {};
    return ::stat("/dev", &devices) == 0 && ::stat("/", &root) == 0 && devices.st_dev != root.st_dev &&
           status.st_dev == devices.st_dev;
}

} // namespace

const char *setProcRoot(const char *root) {
    toldProcMissing = false;
    return procRoot.exchange(root);
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes) {
    // A resource compiled into the program (":/...") is the program's own.
    if (path.startsWith(QLatin1Char(':'))) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly))
            return std::nullopt;
        return resource.readAll();
    }
    // Opening a device may act on it: what the path names (links followed) is looked at first,
    // through a descriptor that opens nothing, and only a regular file is then opened, as the file
    // looked at, so that nothing else can take the path's place in between.
    const QByteArray encoded = QFile::encodeName(path);
    const FileDescriptor found(::open(encoded.constData(), O_PATH | O_CLOEXEC));
    struct stat status {};
    if (!found || ::fstat(found.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    if (isTheKernels(found.get(), status)) {
        VEMO_ERR("%s is a file of the kernel's, no theme's; not read", qUtf8Printable(path));
        return std::nullopt;
    }
    const FileDescriptor fd = openLookedAt(found.get(), status, encoded);
    if (!fd)
        return std::nullopt;
    LimitedRead read = readLimited(fd.get(), status.st_size, maxBytes);
    if (read.outcome == LimitedRead::TooLarge)
        VEMO_ERR("%s is larger than %lld bytes; not read", qUtf8Printable(path), static_cast<long long>(maxBytes));
    if (read.outcome != LimitedRead::Read)
        return std::nullopt;
    return std::move(read.bytes);
}

} // namespace theme_files
