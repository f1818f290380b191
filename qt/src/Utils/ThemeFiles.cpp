#include "Utils/ThemeFiles.h"

#define VEMO_LOG_SOURCE "src/Utils/ThemeFiles"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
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
    // Opening a device may act on it: what the path names (links followed) is looked at first,
    // through a descriptor that opens nothing, and only a regular file is then opened, through
    // that descriptor, so that nothing else can take the path's place in between.
    const int found = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (found < 0)
        return std::nullopt;
    struct stat status {};
    int fd = -1;
    if (::fstat(found, &status) == 0 && S_ISREG(status.st_mode))
        fd = ::open(QByteArray("/proc/self/fd/" + QByteArray::number(found)).constData(),
                    O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ::close(found);
    if (fd < 0)
        return std::nullopt;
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

namespace {

// Whether Qt decodes `bytes` as an SVG picture (a compressed one included).
bool readsAsSvg(const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer).startsWith("svg");
}

// Whether the picture in `bytes`, read from `path`, may be decoded: not when it is an SVG text
// that svgFault refuses, which one log line naming the file says.
bool decodable(const QByteArray &bytes, const QString &path) {
    const QString fault = readsAsSvg(bytes) ? svgFault(bytes) : QString();
    if (!fault.isEmpty())
        VEMO_ERR("%s %s; not drawn", qUtf8Printable(path), qUtf8Printable(fault));
    return fault.isEmpty();
}

} // namespace

QPixmap readPixmap(const QString &path) {
    QPixmap picture;
    if (const auto bytes = readRegularFile(path, maxPictureBytes); bytes && decodable(*bytes, path))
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

namespace {

// Why the <image> element that names `href` must not be drawn. Its picture is read by Qt where
// the text is drawn, beyond the bounds checked here: a file it names could be anything, and an
// SVG it holds would be drawn unchecked (Qt reads a file of the name when what it holds is no
// picture). A picture of another kind that it holds is drawn.
QString imageFault(QString href) {
    href = href.trimmed();
    if (href.isEmpty())
        return {};
    if (!href.startsWith(QLatin1String("data:")))
        return QStringLiteral("names the picture file \"%1\" in an <image>").arg(href.left(80));
    const qsizetype base64 = href.lastIndexOf(QLatin1String("base64,"));
    const QByteArray held =
        base64 >= 0 ? QByteArray::fromBase64(href.mid(base64 + 7).toLatin1())
                    : QByteArray::fromPercentEncoding(href.mid(href.indexOf(QLatin1Char(',')) + 1).toLatin1());
    if (held.isEmpty())
        return QStringLiteral("holds no picture in an <image>");
    if (readsAsSvg(held))
        return QStringLiteral("holds an SVG picture in an <image>");
    return {};
}

} // namespace

QString svgFault(const QByteArray &svg) {
    // Each element with an id, and the text itself under the empty id: how many elements it holds
    // that no element with an id inside it holds (itself included), the ids its <use> elements
    // refer to, and the elements with an id directly inside it.
    struct Holder {
        qint64 own = 0;
        std::vector<QString> uses;
        std::set<QString> holds;
    };
    std::map<QString, Holder> holders;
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
        if (!id.isEmpty() && outer != id)
            holders[outer].holds.insert(id);
        const QString &holder = id.isEmpty() ? outer : id;
        ++holders[holder].own;
        open.push_back(holder);
        const bool use = reader.name() == QLatin1String("use");
        if (!use && reader.name() != QLatin1String("image"))
            continue;
        // Qt reads "xlink:href" and "href" by their written names, whatever namespace a prefix
        // stands for, and takes a reference's id as what follows its first character: every
        // href counts, so.
        for (const QXmlStreamAttribute &attribute : attributes) {
            if (attribute.name() != QLatin1String("href"))
                continue;
            if (!use) {
                if (const QString fault = imageFault(attribute.value().toString()); !fault.isEmpty())
                    return fault;
            } else if (!attribute.value().isEmpty()) {
                holders[holder].uses.push_back(attribute.value().mid(1).toString());
            }
        }
    }
    // Qt draws nothing of a text that is not well-formed, and a compressed one would be drawn
    // unchecked.
    if (reader.hasError())
        return QStringLiteral("is no well-formed SVG text");
    // From each id, memoised: the longest chain of <use> references, and how many elements drawing
    // it draws, each use drawing what it refers to once more (counted up to one past the limit).
    // A chain deeper than the limit, or one that meets an id already on it, ends the walk: the
    // text is too deep either way. The walk's own depth is bounded too: ids used twice could link
    // elements side by side into one long line.
    struct Cost {
        int depth = 0;
        qint64 draws = 0;
    };
    const auto add = [](qint64 a, qint64 b) { return std::min(a + b, qint64(maxSvgDraws) + 1); };
    std::map<QString, Cost> known;
    std::set<QString> onChain;
    bool tooDeep = false;
    std::function<Cost(const QString &, int, int)> walk = [&](const QString &id, int level, int steps) -> Cost {
        const auto holder = holders.find(id);
        if (holder == holders.end() || tooDeep)
            return {};
        if (const auto done = known.find(id); done != known.end())
            return done->second;
        if (level > maxUseDepth || steps > (maxUseDepth + 1) * maxSvgNesting || !onChain.insert(id).second) {
            tooDeep = true;
            return {};
        }
        Cost cost{0, holder->second.own};
        for (const QString &target : holder->second.uses) {
            const Cost used = walk(target, level + 1, steps + 1);
            cost = {std::max(cost.depth, used.depth + 1), add(cost.draws, used.draws)};
        }
        for (const QString &inner : holder->second.holds) {
            const Cost held = walk(inner, level, steps + 1);
            cost = {std::max(cost.depth, held.depth), add(cost.draws, held.draws)};
        }
        onChain.erase(id);
        return known[id] = cost;
    };
    const Cost whole = walk(QString(), 0, 0);
    if (tooDeep || whole.depth > maxUseDepth)
        return QStringLiteral("nests <use> references deeper than %1 levels").arg(maxUseDepth);
    if (whole.draws > maxSvgDraws)
        return QStringLiteral("draws more than %1 elements").arg(maxSvgDraws);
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
