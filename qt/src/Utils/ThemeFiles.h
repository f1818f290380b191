// Reading the files of a theme folder, which is the user's: only regular files are read (a pipe
// named like a theme file would wait for a writer for ever, a folder would read as empty), and an
// SVG file whose <use> references nest deeper than a few levels is refused (each level may copy
// the one below several times, and rendering grows with the product), as is one nested deeper or
// holding more elements than any theme needs.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace theme_files {

// Deepest chain of <use> references an SVG file may hold: an element used by a <use> inside an
// element that is itself used, and so on.
inline constexpr int maxUseDepth = 8;
// Deepest nesting of elements and most elements an SVG file may hold; checked as the file is
// read, so a hostile file costs no more than a reading of this much.
inline constexpr int maxSvgNesting = 128;
inline constexpr int maxSvgElements = 50000;
// Most elements drawing an SVG file whole may draw, each <use> drawing what it refers to again: a
// few levels of elements that each use the one below many times draw the product of the counts.
inline constexpr int maxSvgDraws = 200000;
// Most weight drawing an SVG file whole may have: each element drawn weighs one, and one more for
// each segment it draws (a path's commands and numbers, a polyline's or polygon's numbers) and
// for each piece a dashed stroke may be cut into. Fewer than maxSvgDraws elements can still each
// be a long, dashed path, and take minutes to draw; the default theme's largest sheet weighs about
// 3,500, and a sheet at this limit draws in about a second.
inline constexpr qint64 maxSvgWeight = 1000000;

// The most bytes a file of each kind may hold, far above what the default theme's and the
// translations' largest files need (a background of 170 kB, a catalogue of 85 kB): a sparse file
// of a gigabyte named like one would otherwise cost that much memory and seconds of reading.
inline constexpr qint64 maxTextBytes = 1 << 20;       // property files, style sheets, pages, checksums
inline constexpr qint64 maxSvgBytes = 16 << 20;       // icon sheets
inline constexpr qint64 maxPictureBytes = 32 << 20;   // backgrounds, logos, flags, pictures of pages
inline constexpr qint64 maxCatalogueBytes = 16 << 20; // translation catalogues

// The bytes of `path` when it is a regular file (links followed) of at most `maxBytes` bytes, or
// one of the program's resources (":/..."); nothing otherwise, at once, and without opening what
// is no regular file (a device, a pipe), whether named or linked to. A larger file is refused
// by its size before anything is read, and one that grows past the limit while it is read is
// refused when the limit is reached; either with one log line naming it.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);

// Where the kernel shows each process's open files ("/proc"); readRegularFile opens the file it
// looked at through it. Where it is missing (a chroot, a small container) a file is opened by its
// path with links resolved, and read only when it is still the file looked at; the log says so
// once. Tests point it at a missing folder; `root` must stay valid while it is set. Returns the
// previous one; each call lets the log say it once more.
const char *setProcRoot(const char *root);

// The bytes of a picture in `path`, read as readRegularFile reads it, that may be decoded:
// nothing when the path is no regular file, and nothing with one log line naming the file when it
// is an SVG text that svgFault refuses. Whether they decode to a picture is not looked at.
std::optional<QByteArray> readPicture(const QString &path);

// The picture in `path`, read as readPicture reads it; a null pixmap when that gives nothing or
// no picture Qt can decode.
QPixmap readPixmap(const QString &path);

// A picture that sharedPixmap or sharedScaledPixmap gave: the callers asking for the same file,
// at the same size, share one copy of it while any of them holds it, and the last one's release
// frees it. Made empty, it holds a null pixmap.
class SharedPixmap {
public:
    SharedPixmap() = default;
    explicit SharedPixmap(std::shared_ptr<const QPixmap> held) : held_(std::move(held)) {}
    const QPixmap &operator*() const;
    const QPixmap *operator->() const { return &**this; }

private:
    std::shared_ptr<const QPixmap> held_;
};

// The picture in `path` as readPixmap reads it, and stretched smoothly to `size` (a null pixmap
// for an empty size); a file whose time, length or identity changed since is read anew. User
// interface thread only.
SharedPixmap sharedPixmap(const QString &path);
SharedPixmap sharedScaledPixmap(const QString &path, QSize size);

// Why an SVG text must not be drawn, as a phrase for a log line ("nests <use> references deeper
// than 8 levels"); empty when it may. Refused: a chain of <use> references (any href of "#id",
// whatever its prefix) deeper than maxUseDepth or one that comes back to an element on it,
// elements nested deeper than maxSvgNesting, more than maxSvgElements elements, more than
// maxSvgDraws elements drawn or more than maxSvgWeight weight drawn, a text that is not
// well-formed (a compressed one included), an <image> that names a file or holds an SVG picture,
// an instruction naming a style sheet to read, and a style (attribute or element) holding an
// escape. A reference to an id the text lacks ends its chain.
QString svgFault(const QByteArray &svg);

// The SVG in `path`, read as readRegularFile reads it; nothing when it is no regular file, and
// nothing with one log line naming the file when svgFault refuses it.
std::optional<QByteArray> readSvg(const QString &path);

} // namespace theme_files
