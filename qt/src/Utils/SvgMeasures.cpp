/*
 * Remembers, under the digest of an SVG sheet's bytes, whether the sheet could be read, where its
 * elements lie, and at which sizes they were drawn or refused. Lookups and setters first call
 * load, which fills the maps from a text file as soon as the data folder can be opened. What the
 * setters change is written out by save, the whole file anew each time. New sizes go through add,
 * which drops those the new one makes needless. entries_ counts bounds and sizes together, so that
 * one limit holds for both; whether a sheet reads is not counted.
 */
#include "Utils/SvgMeasures.h"

#define VEMO_LOG_SOURCE "src/Utils/SvgMeasures"

#include <algorithm>
#include <cmath>

#include <QList>

#include "ThemeReader/ThemeHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/FileDescriptor.h"
#include "Utils/ThemeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr char kFile[] = "svg_measures";
constexpr char kNewFile[] = "svg_measures.new";
// The most sizes kept in all: a theme's elements at the sizes the program draws them, many times
// over. What is measured past it is kept in memory only.
constexpr int kMaxEntries = 20000;
// Checked on ids read back from the file, once their percent-encoding is undone.
constexpr int kMaxIdLength = 1024;

// The first line: what the measures were taken under.
QByteArray heading() {
    // load compares this line as a whole, so another Qt version or a change in a single limit
    // drops every measure in the file.
    return QByteArrayLiteral("vemo-svg-measures 1 ") + qVersion() + ' ' +
           QByteArray::number(picture_decoder::sheetCpuMs) + ' ' + QByteArray::number(picture_decoder::elementCpuMs) +
           ' ' + QByteArray::number(picture_decoder::addressSpaceBytes);
}

// Both sides must fit: 100x50 covers 80x50 but not 80x60, and of 100x50 and 50x100 neither covers
// the other. Equal sizes cover each other.
bool covers(QSize larger, QSize smaller) {
    return larger.width() >= smaller.width() && larger.height() >= smaller.height();
}

std::optional<picture_decoder::Digest> digestFrom(const QByteArray &hex) {
    const QByteArray bytes = QByteArray::fromHex(hex);
    picture_decoder::Digest digest{};
    // The length of the text is checked too: fromHex skips characters that are not hex digits, so
    // a longer text with stray characters could still give the right number of bytes.
    if (hex.size() != 2 * qsizetype(digest.size()) || bytes.size() != qsizetype(digest.size()))
        return std::nullopt;
    std::copy(bytes.begin(), bytes.end(), digest.begin());
    return digest;
}

QByteArray hexOf(const picture_decoder::Digest &digest) {
    return QByteArray(reinterpret_cast<const char *>(digest.data()), qsizetype(digest.size())).toHex();
}

} // namespace

std::optional<bool> SvgMeasures::sheetReads(const picture_decoder::Digest &sheet) {
    load();
    const auto found = sheets_.find(sheet);
    // An entry may exist for its elements alone; reads is then empty, which means not known, just
    // as a missing entry does.
    return found == sheets_.end() ? std::nullopt : found->second.reads;
}

void SvgMeasures::setSheetReads(const picture_decoder::Digest &sheet, bool reads) {
    load();
    sheets_[sheet].reads = reads;
    save();
}

// Uses find rather than the subscript, so that asking about an unknown sheet or element leaves no
// empty entry behind.
SvgMeasures::Known SvgMeasures::element(const picture_decoder::Digest &sheet, const QString &id, QSize size) {
    load();
    const auto found = sheets_.find(sheet);
    if (found == sheets_.end())
        return Known::Unknown;
    const auto element = found->second.elements.find(id);
    if (element == found->second.elements.end())
        return Known::Unknown;
    const Element &known = element->second;
    // With 100x50 drawn, 80x50 is Within but 80x60 is not. With 200x200 refused, 300x200 is
    // Refused while 150x250 stays Unknown. Within is tried first, so it wins should the two lists
    // disagree.
    if (std::any_of(known.within.begin(), known.within.end(), [size](QSize s) { return covers(s, size); }))
        return Known::Within;
    if (std::any_of(known.refused.begin(), known.refused.end(), [size](QSize s) { return covers(size, s); }))
        return Known::Refused;
    return Known::Unknown;
}

void SvgMeasures::setElement(const picture_decoder::Digest &sheet, const QString &id, QSize size, bool within) {
    load();
    add(sheets_[sheet], id, size, within);
    save();
}

std::optional<QRectF> SvgMeasures::bounds(const picture_decoder::Digest &sheet, const QString &id) {
    load();
    const auto found = sheets_.find(sheet);
    if (found == sheets_.end())
        return std::nullopt;
    const auto element = found->second.elements.find(id);
    return element == found->second.elements.end() ? std::nullopt : element->second.bounds;
}

void SvgMeasures::setBounds(const picture_decoder::Digest &sheet, const QString &id, const QRectF &bounds) {
    load();
    // Tested before the subscripts below, which would create the sheet and the element. At the
    // limit, bounds already kept are not replaced either.
    if (entries_ >= kMaxEntries)
        return;
    std::optional<QRectF> &kept = sheets_[sheet].elements[id].bounds;
    // Only an element's first bounds add to the count; replacing them leaves it as it was.
    entries_ += kept ? 0 : 1;
    kept = bounds;
    save();
}

void SvgMeasures::add(Sheet &sheet, const QString &id, QSize size, bool within) {
    if (entries_ >= kMaxEntries)
        return;
    Element &element = sheet.elements[id];
    std::vector<QSize> &kind = within ? element.within : element.refused;
    // A size drawn within the limits holds for every smaller one; a refused one for every larger.
    const auto implied = [size, within](QSize s) { return within ? covers(size, s) : covers(s, size); };
    // Counted before the erase, while the sizes are still there. With 40x20 and 30x60 drawn,
    // adding 50x30 removes 40x20 and leaves 30x60, so the count goes from 2 to 1 and back to 2. A
    // size given twice replaces itself.
    entries_ -= int(std::count_if(kind.begin(), kind.end(), implied));
    kind.erase(std::remove_if(kind.begin(), kind.end(), implied), kind.end());
    kind.push_back(size);
    ++entries_;
}

void SvgMeasures::forget() {
    sheets_.clear();
    entries_ = 0;
    loaded_ = false;
}

void SvgMeasures::load() {
    if (loaded_)
        return;
    const FileDescriptor folder(ThemeHandler::dataFolder());
    if (!folder)
        return;
    // Set once the folder is open, before the file is tried: without a folder each call tries
    // again, but a file that is absent or not taken is left alone until forget.
    loaded_ = true;
    // O_NONBLOCK keeps the open from hanging on a FIFO of this name, and O_NOFOLLOW makes it fail
    // on a link; fstat then lets only a regular file through.
    const FileDescriptor file(::openat(folder.get(), kFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    const LimitedRead read = readLimited(file.get(), status.st_size, theme_files::maxTextBytes);
    if (read.outcome != LimitedRead::Read)
        return;
    const QList<QByteArray> lines = read.bytes.split('\n');
    if (lines.isEmpty() || lines.first() != heading())
        return;
    // Lines that cannot be read are passed over: the measure is taken again when needed.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The lines are "S digest flag", "B digest flag x y width height id" and "E digest flag
        // width height id". Ids are percent-encoded, so a space or line break in one cannot split
        // a line. The empty piece after the last line break has too few fields and is passed over.
        const QList<QByteArray> fields = lines[i].split(' ');
        const std::optional<picture_decoder::Digest> digest =
            fields.size() >= 3 ? digestFrom(fields[1]) : std::nullopt;
        if (!digest || (fields[2] != "1" && fields[2] != "0"))
            continue;
        const bool within = fields[2] == "1";
        if (fields[0] == "S" && fields.size() == 3) {
            sheets_[*digest].reads = within;
            continue;
        }
        if (fields[0] == "B" && fields.size() == 8) {
            double edges[4];
            bool read = true;
            for (int e = 0; e < 4; ++e)
                edges[e] = fields[3 + e].toDouble(&read), read = read && std::isfinite(edges[e]);
            const QString id = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[7]));
            const QRectF bounds(edges[0], edges[1], edges[2], edges[3]);
            // The subscripts create the entry, so they come last. Bounds that are already there
            // stay.
            if (read && !id.isEmpty() && id.size() <= kMaxIdLength && bounds.width() >= 0 && bounds.height() >= 0 &&
                entries_ < kMaxEntries && !sheets_[*digest].elements[id].bounds) {
                sheets_[*digest].elements[id].bounds = within ? bounds : QRectF();
                ++entries_;
            }
            continue;
        }
        bool wide = false, high = false;
        const int width = fields.size() == 6 ? fields[3].toInt(&wide) : 0;
        const int height = fields.size() == 6 ? fields[4].toInt(&high) : 0;
        const QString id = fields.size() == 6 ? QString::fromUtf8(QByteArray::fromPercentEncoding(fields[5])) : QString();
        // The product is taken in 64 bits: 100000 x 100000 would not fit an int.
        if (fields[0] != "E" || !wide || !high || width <= 0 || height <= 0 ||
            qint64(width) * height > theme_files::maxPicturePixels || id.isEmpty() || id.size() > kMaxIdLength)
            continue;
        add(sheets_[*digest], id, QSize(width, height), within);
    }
}

void SvgMeasures::save() {
    const FileDescriptor folder(ThemeHandler::dataFolder());
    if (!folder)
        return;
    QByteArray text = heading() + '\n';
    for (const auto &[digest, sheet] : sheets_) {
        const QByteArray hex = hexOf(digest);
        if (sheet.reads)
            text += "S " + hex + (*sheet.reads ? " 1\n" : " 0\n");
        for (const auto &[id, element] : sheet.elements) {
            // Seventeen significant digits bring a double back unchanged. Bounds with neither
            // width nor height get the flag 0, which load turns into an empty rectangle.
            if (element.bounds)
                text += "B " + hex + (element.bounds->isNull() ? " 0 " : " 1 ") +
                        QByteArray::number(element.bounds->x(), 'g', 17) + ' ' +
                        QByteArray::number(element.bounds->y(), 'g', 17) + ' ' +
                        QByteArray::number(element.bounds->width(), 'g', 17) + ' ' +
                        QByteArray::number(element.bounds->height(), 'g', 17) + ' ' + id.toUtf8().toPercentEncoding() +
                        '\n';
            for (const bool within : {true, false})
                for (const QSize size : within ? element.within : element.refused)
                    text += "E " + hex + (within ? " 1 " : " 0 ") + QByteArray::number(size.width()) + ' ' +
                            QByteArray::number(size.height()) + ' ' + id.toUtf8().toPercentEncoding() + '\n';
        }
    }
    // Written aside and put in place whole; a link in the way is not followed.
    FileDescriptor file(
        ::openat(folder.get(), kNewFile, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    struct stat status {};
    bool written = file && ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode);
    // write may take only part of the text, so the rest is offered again from done. A failure
    // clears written, which ends the loop.
    for (qsizetype done = 0; written && done < text.size();) {
        const ssize_t n = ::write(file.get(), text.constData() + done, size_t(text.size() - done));
        written = n > 0;
        done += n;
    }
    // close stands first so that it runs even after a failed write. The rename replaces the old
    // file in one step; until it succeeds the old file stays as it was.
    if (!file.close() || !written || ::renameat(folder.get(), kNewFile, folder.get(), kFile) != 0) {
        ::unlinkat(folder.get(), kNewFile, 0);
        if (!toldUnsaved_)
            VEMO_ERR("the SVG measures could not be kept in the data folder; they are taken again at the next start");
        toldUnsaved_ = true;
    }
}
