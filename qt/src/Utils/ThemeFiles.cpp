#include "Utils/ThemeFiles.h"

#define VEMO_LOG_SOURCE "src/Utils/ThemeFiles"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QXmlStreamReader>

#include "Utils/ErrorLog.h"
#include "Utils/FileDescriptor.h"
#include "Utils/SharedByKey.h"

#include <fcntl.h>
#include <sys/stat.h>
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

std::optional<QByteArray> readPicture(const QString &path) {
    std::optional<QByteArray> bytes = readRegularFile(path, maxPictureBytes);
    if (!bytes || !decodable(*bytes, path))
        return std::nullopt;
    return bytes;
}

QPixmap readPixmap(const QString &path) {
    QPixmap picture;
    if (const std::optional<QByteArray> bytes = readPicture(path))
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

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Where the number that starts at `i` of `text` ends, read as Qt reads the numbers of SVG lists
// (path data, points, lengths, dash patterns): an optional sign, digits with an optional point,
// and an optional exponent; `i` when none starts there.
qsizetype numberEnd(QStringView text, qsizetype i) {
    qsizetype end = i;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    const qsizetype digits = end;
    while (end < text.size() && isAsciiDigit(text[end]))
        ++end;
    if (end < text.size() && text[end] == u'.')
        for (++end; end < text.size() && isAsciiDigit(text[end]);)
            ++end;
    if (end == digits || (end == digits + 1 && text[digits] == u'.'))
        return i;
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        qsizetype exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        if (exponent < text.size() && isAsciiDigit(text[exponent]))
            for (end = exponent; end < text.size() && isAsciiDigit(text[end]);)
                ++end;
    }
    return end;
}

double magnitude(QStringView number) {
    const double value = std::abs(number.toDouble());
    return std::isfinite(value) ? value : std::numeric_limits<double>::max();
}

// The numbers of an SVG list and the letters among them (a path's commands, a length's unit).
struct Tokens {
    qint64 numbers = 0, letters = 0;
    double size = 0;     // the sum of the numbers' magnitudes
    bool smooth = false; // path commands (S, T) whose control point follows from the one before
};

Tokens tokensOf(QStringView text) {
    Tokens tokens;
    for (qsizetype i = 0; i < text.size();) {
        if (const qsizetype end = numberEnd(text, i); end > i) {
            ++tokens.numbers;
            tokens.size += magnitude(text.mid(i, end - i));
            i = end;
        } else if (const QChar c = text[i++]; c.isLetter()) {
            ++tokens.letters;
            tokens.smooth = tokens.smooth || c == u'S' || c == u's' || c == u'T' || c == u't';
        }
    }
    return tokens;
}

// The dash patterns a text sets, wherever it sets them: any element may draw with any of them, by
// inheritance, a <use> or a style. A dashed stroke is cut into pieces at each of its pattern's
// values, once per repetition of the pattern along it. Qt reads the first 32 values of a pattern,
// repeats an odd list to an even one, and draws no stroke with a pattern that repeats over nothing.
struct DashPatterns {
    double shortest = 0; // the shortest length over which a pattern repeats; 0: none
    int values = 0;      // the most values a pattern holds

    // The pattern at the start of `text`: numbers parted by blanks, commas and comments.
    void note(QStringView text) {
        constexpr int mostRead = 32;
        std::array<double, mostRead> read{};
        int count = 0;
        for (qsizetype i = 0; i < text.size() && count < mostRead;) {
            if (text[i].isSpace() || text[i] == u',') {
                ++i;
            } else if (text.mid(i).startsWith(QLatin1String("/*"))) {
                const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
                i = close < 0 ? text.size() : close + 2;
            } else if (const qsizetype end = numberEnd(text, i); end > i) {
                read[count++] = text[i] == u'-' ? 0 : magnitude(text.mid(i, end - i));
                i = end;
            } else {
                break;
            }
        }
        const int odd = count % 2;
        for (int k = 0; odd && k < count && count + k < mostRead; ++k)
            read[count + k] = read[k];
        count = std::min(count * (1 + odd), mostRead);
        double period = 0;
        for (int k = 0; k < count; ++k)
            period += read[k];
        if (period <= 0)
            return;
        shortest = shortest > 0 ? std::min(shortest, period) : period;
        values = std::max(values, count);
    }
    // The patterns the declarations of a style attribute or a <style> element set.
    void noteStyle(QStringView css) {
        const QLatin1String property("stroke-dasharray");
        for (qsizetype at = 0; (at = css.indexOf(property, at, Qt::CaseInsensitive)) >= 0;) {
            at += property.size();
            if (const qsizetype colon = css.indexOf(u':', at); colon >= 0)
                note(css.mid(colon + 1));
        }
    }
};

// How much drawing an element costs beyond drawing one: the segments it draws (a path's commands
// and numbers, a polyline's or polygon's numbers, a few for a basic shape) and a bound on the
// length of its outline, along which a dash pattern repeats. The outline of a path whose control
// points follow from the ones before (S, T) is not bounded by its numbers.
struct Geometry {
    qint64 segments = 0;
    double outline = 0;
    bool unbounded = false;
};

Geometry geometryOf(QStringView name, const QXmlStreamAttributes &attributes) {
    // Each segment's length is within a few times the numbers that place it, arcs' included.
    constexpr double perNumber = 16;
    if (name == QLatin1String("path")) {
        const Tokens d = tokensOf(attributes.value(QLatin1String("d")));
        return {d.numbers + d.letters, perNumber * d.size, d.smooth};
    }
    if (name == QLatin1String("polyline") || name == QLatin1String("polygon")) {
        const Tokens points = tokensOf(attributes.value(QLatin1String("points")));
        return {points.numbers, perNumber * points.size, false};
    }
    if (name != QLatin1String("line") && name != QLatin1String("rect") && name != QLatin1String("circle") &&
        name != QLatin1String("ellipse"))
        return {};
    // A length with a unit is at most 90 times its number (inches).
    double size = 0;
    for (const char *length : {"x1", "y1", "x2", "y2", "width", "height", "r", "rx", "ry"}) {
        const Tokens tokens = tokensOf(attributes.value(QLatin1String(length)));
        size += tokens.size * (tokens.letters > 0 ? 90 : 1);
    }
    return {4, perNumber * size, false};
}

// Each element with an id, and the text itself under the empty id: how many elements it holds
// that no element with an id inside it holds (itself included) and what drawing those costs, the
// ids its <use> elements refer to, and the elements with an id directly inside it.
struct Holder {
    qint64 own = 0, segments = 0;
    double outline = 0;           // of its elements whose outline is bounded
    qint64 unboundedSegments = 0; // of the others
    std::vector<QString> uses;
    std::set<QString> holds;

    // What drawing its own elements once weighs: each element one, each segment one more, and
    // with a dash pattern anywhere in the text, each piece a stroke may be dashed into. Along an
    // outline of unknown length, a pattern repeats up to as often as Qt dashes one at all: 10,000
    // times over the stroke's extent, which a segment crosses at most diagonally.
    qint64 weight(const DashPatterns &dashes) const {
        constexpr double mostRepetitionsPerSegment = 15000;
        double pieces = 0;
        if (dashes.shortest > 0)
            pieces =
                dashes.values * (outline / dashes.shortest + mostRepetitionsPerSegment * double(unboundedSegments));
        return qint64(std::min(double(own + segments) + pieces, double(maxSvgWeight) + 1));
    }
};

// Why drawing the text the holders describe must not be done, as svgFault says it; empty when it
// may. From each id, memoised: the longest chain of <use> references, how many elements drawing it
// draws, and what they weigh, each use drawing what it refers to once more (each counted up to one
// past its limit). A chain deeper than the limit, or one that meets an id already on it, ends the
// walk: the text is too deep either way. The walk's own depth is bounded too: ids used twice could
// link elements side by side into one long line.
QString drawingFault(const std::map<QString, Holder> &holders, const DashPatterns &dashes) {
    struct Cost {
        int depth = 0;
        qint64 draws = 0, weight = 0;
    };
    const auto add = [](const Cost &a, const Cost &b, int depth) {
        return Cost{depth, std::min(a.draws + b.draws, qint64(maxSvgDraws) + 1),
                    std::min(a.weight + b.weight, maxSvgWeight + 1)};
    };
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
        Cost cost{0, holder->second.own, holder->second.weight(dashes)};
        for (const QString &target : holder->second.uses) {
            const Cost used = walk(target, level + 1, steps + 1);
            cost = add(cost, used, std::max(cost.depth, used.depth + 1));
        }
        for (const QString &inner : holder->second.holds) {
            const Cost held = walk(inner, level, steps + 1);
            cost = add(cost, held, std::max(cost.depth, held.depth));
        }
        onChain.erase(id);
        return known[id] = cost;
    };
    const Cost whole = walk(QString(), 0, 0);
    if (tooDeep || whole.depth > maxUseDepth)
        return QStringLiteral("nests <use> references deeper than %1 levels").arg(maxUseDepth);
    if (whole.draws > maxSvgDraws)
        return QStringLiteral("draws more than %1 elements").arg(maxSvgDraws);
    if (whole.weight > maxSvgWeight)
        return QStringLiteral("weighs more than %1 to draw (elements, path segments and dashes)").arg(maxSvgWeight);
    return {};
}

} // namespace

QString svgFault(const QByteArray &svg) {
    std::map<QString, Holder> holders;
    std::vector<QString> open; // for each open element, the innermost id at or above it
    int elements = 0;
    DashPatterns dashes;
    int inStyle = 0; // how many <style> elements are open
    QString styleText;
    const QString styleEscape = QStringLiteral("holds an escape in a style, which Qt reads its own way");
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        // Qt reads the style sheet such an instruction names from its file, unchecked.
        if (reader.isProcessingInstruction() && reader.processingInstructionTarget() == QLatin1String("xml-stylesheet"))
            return QStringLiteral("names a style sheet to read in an xml-stylesheet instruction");
        if (inStyle > 0 && reader.isCharacters())
            styleText += reader.text();
        if (reader.isEndElement() && !open.empty()) {
            open.pop_back();
            if (reader.name() == QLatin1String("style") && --inStyle == 0) {
                if (styleText.contains(u'\\'))
                    return styleEscape;
                dashes.noteStyle(std::exchange(styleText, QString()));
            }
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
        Holder &held = holders[holder];
        const Geometry geometry = geometryOf(reader.name(), attributes);
        ++held.own;
        held.segments += geometry.segments;
        if (geometry.unbounded)
            held.unboundedSegments += geometry.segments;
        else
            held.outline += geometry.outline;
        open.push_back(holder);
        inStyle += reader.name() == QLatin1String("style");
        for (const QXmlStreamAttribute &attribute : attributes) {
            if (attribute.name() == QLatin1String("stroke-dasharray")) {
                dashes.note(attribute.value());
            } else if (attribute.name() == QLatin1String("style")) {
                if (attribute.value().contains(u'\\'))
                    return styleEscape;
                dashes.noteStyle(attribute.value());
            }
        }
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
                held.uses.push_back(attribute.value().mid(1).toString());
            }
        }
    }
    // Qt draws nothing of a text that is not well-formed, and a compressed one would be drawn
    // unchecked.
    if (reader.hasError())
        return QStringLiteral("is no well-formed SVG text");
    return drawingFault(holders, dashes);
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
