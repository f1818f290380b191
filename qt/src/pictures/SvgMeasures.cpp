/*
 * Remembers verdicts and bounds found for SVG sheets and their elements, and carries the lasting
 * ones from one start to the next in a text file. Lookups and set() first call load(), which fills
 * found_ and byAge_ from the file through keep(); save() walks byAge_ back from the newest entry.
 * A finding with an age other than 0 stands in both maps, and one with age 0 in found_ alone, so
 * it is never written. Refused sizes live apart in refused_ and end with the run.
 */
#include "pictures/SvgMeasures.h"

#define VEMO_LOG_SOURCE "src/pictures/SvgMeasures"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <QList>

#include "ThemeReader/ThemeHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/FileDescriptor.h"
#include "pictures/PictureKey.h"
#include "pictures/SvgStill.h"
#include "Utils/ThemeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using picture_decoder::Verdict;

constexpr char kFile[] = "svg_measures";
constexpr char kNewFile[] = "svg_measures.new";
// What is kept in memory for later starts, and what is kept for this run only, each at most:
// a theme's sheets and elements many times over.
constexpr std::size_t kMaxKept = 20000;
constexpr int kMaxRefused = 20000;
// The file stays well below what its reader takes: the newest lines that fit are written.
constexpr qint64 kMaxFileBytes = theme_files::maxTextBytes / 2;
// Applied both when bounds are set and when the file is read, so an id that is written is also
// taken back.
constexpr int kMaxIdLength = 1024;

// The first line: the rules and limits what the file holds was found under.
QByteArray heading() {
    // load() compares this line as a whole, so a change of the Qt version, the rules or a limit
    // drops all the file holds.
    return QByteArrayLiteral("vemo-svg-measures 2 qt ") + qVersion() + " rules " +
           QByteArray::number(theme_files::svgRules) + " sheet-cpu-ms " +
           QByteArray::number(picture_decoder::sheetCpuMs) + " element-cpu-ms " +
           QByteArray::number(picture_decoder::elementCpuMs) + " address-space " +
           QByteArray::number(picture_decoder::addressSpaceBytes) + " pixels " +
           QByteArray::number(theme_files::maxPicturePixels);
}

// Both sides must be at least as large: 40 x 20 and 20 x 40 do not cover each other.
bool covers(QSize larger, QSize smaller) {
    return larger.width() >= smaller.width() && larger.height() >= smaller.height();
}

std::optional<picture_decoder::Digest> digestFrom(const QByteArray &hex) {
    // fromHex() skips characters that are no hex digits, so the decoded size is checked as well as
    // the text's; a longer result would be copied past the end of the digest.
    const QByteArray bytes = QByteArray::fromHex(hex);
    picture_decoder::Digest digest{};
    if (hex.size() != 2 * qsizetype(digest.size()) || bytes.size() != qsizetype(digest.size()))
        return std::nullopt;
    std::copy(bytes.begin(), bytes.end(), digest.begin());
    return digest;
}

} // namespace

std::optional<SvgMeasures::Found> SvgMeasures::find(const Key &key) {
    load();
    const auto found = found_.find(key);
    return found == found_.end() ? std::nullopt : std::optional<Found>(found->second);
}

std::optional<bool> SvgMeasures::sheetReads(const picture_decoder::Digest &sheet) {
    const std::optional<Found> found = find({sheet, QString()});
    return found ? std::optional<bool>(found->within) : std::nullopt;
}

void SvgMeasures::setSheetReads(const picture_decoder::Digest &sheet, Verdict verdict) {
    set({sheet, QString()}, verdict, QRectF());
}

std::optional<QRectF> SvgMeasures::bounds(const picture_decoder::Digest &sheet, const QString &id) {
    const std::optional<Found> found = find({sheet, id});
    // A rectangle is handed out only for a Within verdict, whatever bounds were stored with
    // another one.
    return found ? std::optional<QRectF>(found->within ? found->bounds : QRectF()) : std::nullopt;
}

void SvgMeasures::setBounds(const picture_decoder::Digest &sheet, const QString &id, Verdict verdict,
                            const QRectF &bounds) {
    // An empty id is the key of the sheet itself, so bounds stored under it would replace the
    // sheet's verdict.
    if (!id.isEmpty() && id.size() <= kMaxIdLength)
        set({sheet, id}, verdict, bounds);
}

void SvgMeasures::set(const Key &key, Verdict verdict, const QRectF &bounds) {
    // The file must be read before the new finding is stored: read afterwards, its older lines
    // would replace the finding and count as newer.
    load();
    switch (verdict) {
    case Verdict::Within:
    case Verdict::Refused:
        keep(key, {verdict == Verdict::Within, bounds, nextAge_++});
        // Set here and not in keep(), which load() also uses for lines the file already holds.
        unsaved_ = true;
        return;
    case Verdict::OverLimit:
        // emplace() leaves an existing finding alone, so a lasting verdict is not lost to a
        // passing failure. The default Found has age 0 and reads as not within.
        if (found_.size() < 2 * kMaxKept)
            found_.emplace(key, Found{});
        return;
    case Verdict::Unknown:
        return;
    }
}

void SvgMeasures::keep(const Key &key, Found found) {
    // The old age goes first, so that a key stands in byAge_ once; otherwise save() would write it
    // twice.
    if (const auto old = found_.find(key); old != found_.end() && old->second.age != 0)
        byAge_.erase(old->second.age);
    found_.insert_or_assign(key, found);
    byAge_.emplace(found.age, key);
    if (byAge_.size() > kMaxKept) {
        // The key is read from the oldest byAge_ entry, so that entry is erased last. The entry
        // just added has the highest age and stays.
        found_.erase(byAge_.begin()->second);
        byAge_.erase(byAge_.begin());
    }
}

bool SvgMeasures::refused(const picture_decoder::Digest &sheet, const QString &id, QSize size) const {
    const auto sizes = refused_.find({sheet, id});
    // With 100 x 100 refused, 200 x 100 is refused too, but 200 x 50 is not.
    return sizes != refused_.end() &&
           std::any_of(sizes->second.begin(), sizes->second.end(), [size](QSize s) { return covers(size, s); });
}

void SvgMeasures::setRefused(const picture_decoder::Digest &sheet, const QString &id, QSize size) {
    if (refusedCount_ >= kMaxRefused)
        return;
    std::vector<QSize> &sizes = refused_[{sheet, id}];
    // A size refused holds for every larger one.
    const auto implied = [size](QSize s) { return covers(s, size); };
    // Counted before they are erased, as refusedCount_ is the total over all keys. With 200 x 200
    // and 300 x 100 held, adding 100 x 100 drops both and the count goes from 2 to 1. An equal
    // size is dropped as well, so a repeat counts once.
    refusedCount_ -= int(std::count_if(sizes.begin(), sizes.end(), implied));
    sizes.erase(std::remove_if(sizes.begin(), sizes.end(), implied), sizes.end());
    sizes.push_back(size);
    ++refusedCount_;
}

void SvgMeasures::forget() {
    found_.clear();
    byAge_.clear();
    refused_.clear();
    refusedCount_ = 0;
    // Ages start at 1 because 0 marks a finding of this run only.
    nextAge_ = 1;
    loaded_ = false;
    unsaved_ = false;
}

void SvgMeasures::load() {
    if (loaded_)
        return;
    const FileDescriptor folder(ThemeHandler::dataFolder());
    if (!folder)
        return;
    // Set before the file is opened, so a missing or unfit file is not tried again at each lookup;
    // without a data folder it stays false and the next call tries again.
    loaded_ = true;
    // O_NONBLOCK keeps the open from waiting on a pipe of this name, and O_NOFOLLOW refuses a
    // symbolic link. The type is then checked on the open descriptor, so it is that of the very
    // file read.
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
    // Oldest first. Lines that cannot be read are passed over: the decoder is asked again.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        const std::optional<picture_decoder::Digest> digest =
            fields.size() >= 3 ? digestFrom(fields[1]) : std::nullopt;
        // A line with fewer than three fields has no digest, so fields[2] is not reached for it;
        // the empty piece after the last newline ends here.
        if (!digest || (fields[2] != "1" && fields[2] != "0"))
            continue;
        const bool within = fields[2] == "1";
        if (fields[0] == "S" && fields.size() == 3) {
            keep({*digest, QString()}, {within, QRectF(), nextAge_++});
            continue;
        }
        // An element's line has eight fields: the letter, the digest, the verdict, four numbers
        // and the id.
        if (fields[0] != "B" || fields.size() != 8)
            continue;
        double edges[4];
        bool read = true;
        for (int e = 0; e < 4; ++e)
            edges[e] = fields[3 + e].toDouble(&read), read = read && std::isfinite(edges[e]);
        const QString id = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[7]));
        const QRectF bounds(edges[0], edges[1], edges[2], edges[3]);
        if (read && !id.isEmpty() && id.size() <= kMaxIdLength && bounds.width() >= 0 && bounds.height() >= 0)
            keep({*digest, id}, {within, within ? bounds : QRectF(), nextAge_++});
    }
}

void SvgMeasures::save() {
    // Cleared even if the writing fails: the next attempt is due when set() keeps something new.
    unsaved_ = false;
    const FileDescriptor folder(ThemeHandler::dataFolder());
    if (!folder)
        return;
    // The newest lines that fit, written oldest first.
    QList<QByteArray> lines;
    qint64 length = heading().size() + 1;
    for (auto at = byAge_.rbegin(); at != byAge_.rend(); ++at) {
        const auto &[digest, id] = at->second;
        const Found &found = found_.at(at->second);
        QByteArray line = (id.isEmpty() ? "S " : "B ") + pictures::hexOf(digest) + (found.within ? " 1" : " 0");
        // Seventeen significant digits bring back the same double. Percent-encoding keeps the
        // separators out of the id: "a b" is written as "a%20b", so the line still splits into
        // eight fields.
        if (!id.isEmpty())
            line += ' ' + QByteArray::number(found.bounds.x(), 'g', 17) + ' ' +
                    QByteArray::number(found.bounds.y(), 'g', 17) + ' ' +
                    QByteArray::number(found.bounds.width(), 'g', 17) + ' ' +
                    QByteArray::number(found.bounds.height(), 'g', 17) + ' ' + id.toUtf8().toPercentEncoding();
        // Stops at the first line that does not fit, so what is written is an unbroken run of the
        // newest.
        if (length + line.size() + 1 > kMaxFileBytes)
            break;
        length += line.size() + 1;
        lines.append(line);
    }
    QByteArray text = heading() + '\n';
    // Gathered newest first, so turned round here: load() gives out ages in the order of the
    // lines.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line)
        text += *line + '\n';
    // Written aside and put in place whole.
    FileDescriptor file = createNew(folder.get(), kNewFile);
    // Noted now because the descriptor is closed before the failure branch asks, and only a file
    // made here may be removed there.
    const bool created = bool(file);
    bool written = created;
    // write() may take only a part, so it goes on from what is done; an error or a count of 0 ends
    // the loop as a failure.
    for (qsizetype done = 0; written && done < text.size();) {
        const ssize_t n = ::write(file.get(), text.constData() + done, size_t(text.size() - done));
        written = n > 0;
        done += n;
    }
    // The file is closed even after a failed write, and the rename comes last, so the old file
    // stays in place unless the new one was written and closed without error.
    if (!created || !file.close() || !written || ::renameat(folder.get(), kNewFile, folder.get(), kFile) != 0) {
        if (created)
            ::unlinkat(folder.get(), kNewFile, 0);
        if (!toldUnsaved_)
            VEMO_ERR("the SVG measures could not be kept in the data folder; they are taken again at the next start");
        toldUnsaved_ = true;
    }
}
