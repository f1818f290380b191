#include "Utils/ThemeFiles.h"

#define VEMO_LOG_SOURCE "src/Utils/ThemeFiles"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QFile>
#include <QPointer>

#include "Utils/ErrorLog.h"
#include "Utils/FileDescriptor.h"
#include "Utils/PictureDecoder.h"
#include "Utils/PictureWait.h"
#include "Utils/SharedByKey.h"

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

QPixmap readPixmap(const QString &path) {
    const std::optional<QByteArray> bytes = readRegularFile(path, maxPictureBytes);
    return bytes ? QPixmap::fromImage(picture_decoder::decode(path, *bytes)) : QPixmap();
}

namespace {

// What tells one version of a file from another; a resource never changes.
struct FileStamp {
    qint64 seconds = 0, nanoseconds = 0, length = -1;
    quint64 device = 0, inode = 0;
    bool readable = false; // a regular file (links followed) or a resource
};

FileStamp stampOf(const QString &path) {
    struct stat status {};
    if (path.startsWith(QLatin1Char(':')))
        return {0, 0, -1, 0, 0, true};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_size, status.st_dev, status.st_ino,
            S_ISREG(status.st_mode)};
}

// By file (however its path is spelt), its version, the box an SVG text is drawn in (empty: its
// own size) and the size (empty for the picture as read): a changed file is another key.
QString pictureKey(const QString &path, const FileStamp &stamp, QSize box, QSize size) {
    const QChar separator(0x1f);
    QString key = stamp.inode == 0 ? path : QString();
    for (const qint64 part :
         {stamp.seconds, stamp.nanoseconds, stamp.length, qint64(stamp.device), qint64(stamp.inode),
          qint64(box.width()), qint64(box.height()), qint64(size.width()), qint64(size.height())})
        key += separator + QString::number(part);
    return key;
}

SharedByKey<QPixmap> &sharedPictures() {
    static SharedByKey<QPixmap> pictures;
    return pictures;
}

// One picture the decoder reads for the interface; none when no decoder could be asked.
using Reading = picture_wait::Coming<std::optional<QImage>>;

// The interface's part of a picture that is coming: who waits for it.
struct Asker {
    QPointer<QObject> context;
    std::optional<QSize> size;
    std::function<void(SharedPixmap)> show;
};
struct Coming {
    QString path;
    FileStamp stamp;
    QSize box;
    std::shared_ptr<Reading> reading;
    std::vector<Asker> askers;
};

// The state of the interface's pictures, on its thread: those coming, by key, and the keys of
// those that gave nothing in this run, the oldest forgotten first past a bound that no theme
// reaches.
struct Pictures {
    static constexpr size_t maxRefused = 4096;
    std::map<QString, Coming> coming;
    std::deque<QString> refusedOrder;
    std::set<QString> refused;

    void refuse(const QString &key) {
        if (!refused.insert(key).second)
            return;
        refusedOrder.push_back(key);
        if (refusedOrder.size() > maxRefused) {
            refused.erase(refusedOrder.front());
            refusedOrder.pop_front();
        }
    }
};

Pictures &pictures() {
    static Pictures state;
    return state;
}

SharedPixmap sized(std::shared_ptr<const QPixmap> read, const QString &path, const FileStamp &stamp, QSize box,
                   std::optional<QSize> size) {
    if (read->isNull())
        return {};
    if (!size)
        return SharedPixmap(std::move(read));
    // A picture that has the size already is the one read, shared under both keys.
    const QString key = pictureKey(path, stamp, box, *size);
    if (read->size() == *size) {
        sharedPictures().keep(key, read);
        return SharedPixmap(std::move(read));
    }
    return SharedPixmap(sharedPictures().get(
        key, [&read, size] { return read->scaled(*size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); }));
}

// Hands a picture that came to those who asked for it.
void settle(const QString &key) {
    Pictures &state = pictures();
    const auto found = state.coming.find(key);
    if (found == state.coming.end())
        return;
    std::optional<std::optional<QImage>> came = found->second.reading->take();
    if (!came)
        return;
    std::optional<QImage> image = std::move(*came);
    const std::vector<Asker> askers = std::move(found->second.askers);
    const QString path = found->second.path;
    const FileStamp stamp = found->second.stamp;
    const QSize box = found->second.box;
    state.coming.erase(found);
    // Refused for the run; when no decoder could be asked at all, the next ask tries again.
    if (image && image->isNull())
        state.refuse(key);
    const auto read = std::make_shared<const QPixmap>(image ? QPixmap::fromImage(*image) : QPixmap());
    if (!read->isNull())
        sharedPictures().keep(key, read);
    for (const Asker &asker : askers)
        if (asker.context)
            asker.show(sized(read, path, stamp, box, asker.size));
}

void ask(QObject *context, const QString &path, QSize box, std::optional<QSize> size,
         std::function<void(SharedPixmap)> show) {
    const FileStamp stamp = stampOf(path);
    const QString key = pictureKey(path, stamp, box, QSize());
    Pictures &state = pictures();
    // A missing file, or one that is no file to read (a pipe, a folder), gives nothing at once.
    if ((size && size->isEmpty()) || !stamp.readable) {
        show({});
        return;
    }
    if (auto held = size ? sharedPictures().find(pictureKey(path, stamp, box, *size)) : nullptr) {
        show(SharedPixmap(std::move(held)));
        return;
    }
    if (auto held = sharedPictures().find(key)) {
        show(sized(std::move(held), path, stamp, box, size));
        return;
    }
    if (state.refused.count(key)) {
        show({});
        return;
    }
    picture_wait::watchApplicationEnd();
    auto [entry, fresh] = state.coming.try_emplace(key);
    Coming &coming = entry->second;
    if (fresh) {
        coming.path = path;
        coming.stamp = stamp;
        coming.box = box;
        coming.reading = std::make_shared<Reading>();
        picture_decoder::decodeFileWaited(
            path,
            [reading = coming.reading, key](std::optional<QImage> image) {
                reading->give(std::move(image));
                picture_wait::handOver([key] { settle(key); });
            },
            box);
    }
    coming.askers.push_back({QPointer<QObject>(context), size, std::move(show)});
    const std::shared_ptr<Reading> reading = coming.reading;
    if (reading->waitForIt())
        settle(key);
}

} // namespace

const QPixmap &SharedPixmap::operator*() const {
    static const QPixmap none;
    return held_ ? *held_ : none;
}

void askPixmap(QObject *context, const QString &path, std::function<void(SharedPixmap)> show) {
    ask(context, path, QSize(), std::nullopt, std::move(show));
}

void askScaledPixmap(QObject *context, const QString &path, QSize size, std::function<void(SharedPixmap)> show) {
    ask(context, path, QSize(), size, std::move(show));
}

void askPixmapWithin(QObject *context, const QString &path, QSize box, std::function<void(SharedPixmap)> show) {
    ask(context, path, box, std::nullopt, std::move(show));
}

int picturesComing() {
    int askers = 0;
    for (const auto &[key, coming] : pictures().coming)
        for (const Asker &asker : coming.askers)
            askers += asker.context ? 1 : 0;
    return askers;
}

} // namespace theme_files
