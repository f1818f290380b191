#include "Utils/ThemeFiles.h"

#define VEMO_LOG_SOURCE "src/Utils/ThemeFiles"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <vector>

#include <QFile>
#include <QXmlStreamReader>

#include "Utils/ErrorLog.h"
#include "Utils/SharedByKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace theme_files {

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes) {
    // A resource compiled into the program (":/...") is the program's own.
    if (path.startsWith(QLatin1Char(':'))) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly))
            return std::nullopt;
        return resource.readAll();
    }
    // Opened without waiting for a writer, and checked before the first read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        VEMO_ERR("%s is larger than %lld bytes; not read", qUtf8Printable(path), static_cast<long long>(maxBytes));
        ::close(fd);
        return std::nullopt;
    };
    if (status.st_size > maxBytes)
        return tooLarge();
    // One byte past the limit is asked for, to tell a file that grew past it from one that ends there.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const qint64 wanted = std::min<qint64>(sizeof buffer, maxBytes + 1 - bytes.size());
        const ssize_t got = ::read(fd, buffer, static_cast<size_t>(wanted));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
        if (bytes.size() > maxBytes)
            return tooLarge();
    }
    ::close(fd);
    return bytes;
}

QPixmap readPixmap(const QString &path) {
    QPixmap picture;
    if (const auto bytes = readRegularFile(path, maxPictureBytes))
        picture.loadFromData(*bytes);
    return picture;
}

namespace {

// What tells one version of a file from another; a resource never changes.
struct FileStamp {
    qint64 seconds = 0, nanoseconds = 0, length = -1;
    quint64 device = 0, inode = 0;
};

FileStamp stampOf(const QString &path) {
    struct stat status {};
    if (path.startsWith(QLatin1Char(':')) || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_size, status.st_dev, status.st_ino};
}

// By file, its version and size (empty for the picture as read): a changed file is another key.
QString pictureKey(const QString &path, const FileStamp &stamp, QSize size) {
    const QChar separator(0x1f);
    QString key = path;
    for (const qint64 part : {stamp.seconds, stamp.nanoseconds, stamp.length, qint64(stamp.device),
                              qint64(stamp.inode), qint64(size.width()), qint64(size.height())})
        key += separator + QString::number(part);
    return key;
}

SharedByKey<QPixmap> &sharedPictures() {
    static SharedByKey<QPixmap> pictures;
    return pictures;
}

std::shared_ptr<const QPixmap> sharedRead(const QString &path, const FileStamp &stamp) {
    return sharedPictures().get(pictureKey(path, stamp, QSize()), [&path] { return readPixmap(path); });
}

} // namespace

const QPixmap &SharedPixmap::operator*() const {
    static const QPixmap none;
    return held_ ? *held_ : none;
}

SharedPixmap sharedPixmap(const QString &path) { return SharedPixmap(sharedRead(path, stampOf(path))); }

SharedPixmap sharedScaledPixmap(const QString &path, QSize size) {
    if (size.isEmpty())
        return {};
    const FileStamp stamp = stampOf(path);
    const QString key = pictureKey(path, stamp, size);
    if (auto held = sharedPictures().find(key))
        return SharedPixmap(std::move(held));
    auto read = sharedRead(path, stamp);
    // A picture that has the size already is the one read, shared under both keys.
    if (read->isNull() || read->size() == size) {
        sharedPictures().keep(key, read);
        return SharedPixmap(std::move(read));
    }
    return SharedPixmap(sharedPictures().get(
        key, [&read, size] { return read->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); }));
}

QString svgFault(const QByteArray &svg) {
    // Each element with an id: the ids its own <use> children refer to (itself, when it is one),
    // and the elements with an id directly below it, whose references it holds too. References
    // outside any element with an id are roots of chains.
    struct Holder {
        std::vector<QString> uses, holds;
    };
    std::map<QString, Holder> holders;
    std::vector<QString> roots;
    std::vector<QString> open; // for each open element, the innermost id at or above it
    int elements = 0;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && !open.empty()) {
            open.pop_back();
            continue;
        }
        if (!reader.isStartElement())
            continue;
        if (++elements > maxSvgElements)
            return QStringLiteral("holds more than %1 elements").arg(maxSvgElements);
        if (open.size() >= static_cast<std::size_t>(maxSvgNesting))
            return QStringLiteral("nests elements deeper than %1 levels").arg(maxSvgNesting);
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString id = attributes.value(QLatin1String("id")).toString();
        const QString outer = open.empty() ? QString() : open.back();
        if (!id.isEmpty()) {
            holders.try_emplace(id);
            if (!outer.isEmpty() && outer != id)
                holders[outer].holds.push_back(id);
        }
        const QString &holder = id.isEmpty() ? outer : id;
        open.push_back(holder);
        if (reader.name() != QLatin1String("use"))
            continue;
        QString target = attributes.value(QLatin1String("href")).toString();
        if (target.isEmpty())
            target = attributes.value(QLatin1String("http://www.w3.org/1999/xlink"), QLatin1String("href")).toString();
        if (!target.startsWith(QLatin1Char('#')))
            continue;
        target.remove(0, 1);
        if (holder.isEmpty())
            roots.push_back(target);
        else
            holders[holder].uses.push_back(target);
    }
    // Longest chain from each id, memoised. A chain deeper than the limit, or one that meets an
    // id already on it, ends the walk: the text is too deep either way. The walk's own depth is
    // bounded too: ids used twice could link elements side by side into one long line.
    std::map<QString, int> depth;
    std::map<QString, bool> onChain;
    bool tooDeep = false;
    std::function<int(const QString &, int, int)> chain = [&](const QString &id, int level, int steps) -> int {
        const auto known = holders.find(id);
        if (known == holders.end() || tooDeep || (known->second.uses.empty() && known->second.holds.empty()))
            return 0;
        if (level > maxUseDepth || steps > (maxUseDepth + 1) * maxSvgNesting || onChain[id]) {
            tooDeep = true;
            return 0;
        }
        if (const auto done = depth.find(id); done != depth.end())
            return done->second;
        onChain[id] = true;
        int deepest = 0;
        for (const QString &target : known->second.uses)
            deepest = std::max(deepest, chain(target, level + 1, steps + 1) + 1);
        for (const QString &inner : known->second.holds)
            deepest = std::max(deepest, chain(inner, level, steps + 1));
        onChain[id] = false;
        return depth[id] = deepest;
    };
    int deepest = 0;
    for (const auto &entry : holders)
        deepest = std::max(deepest, chain(entry.first, 0, 0));
    for (const QString &target : roots)
        deepest = std::max(deepest, chain(target, 1, 0) + 1);
    if (tooDeep || deepest > maxUseDepth)
        return QStringLiteral("nests <use> references deeper than %1 levels").arg(maxUseDepth);
    return {};
}

std::optional<QByteArray> readSvg(const QString &path) {
    std::optional<QByteArray> bytes = readRegularFile(path, maxSvgBytes);
    if (!bytes)
        return std::nullopt;
    if (const QString fault = svgFault(*bytes); !fault.isEmpty()) {
        VEMO_ERR("%s %s; not drawn", qUtf8Printable(path), qUtf8Printable(fault));
        return std::nullopt;
    }
    return bytes;
}

} // namespace theme_files
