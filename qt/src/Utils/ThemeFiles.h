// Reading the files of a theme folder, which is the user's: only regular files are read (a pipe
// named like a theme file would wait for a writer for ever, a folder would read as empty), an SVG
// file is drawn only when it keeps to what icons need and costs little to draw (svgFault), and a
// picture only when it decodes to a bounded number of pixels.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QSizeF>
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
// What drawing an SVG element into a picture may cost: each element drawn may cover the whole
// picture (an element's bounds, which are scaled to the picture, hold all it draws), and each
// unit of weight may run across it, a stroke's edges, joins and miters costing the rasterizer
// about svgWeightPerPixel times what filling a pixel does. So an element costs its draws times the
// picture's pixels, and its weight times svgWeightPerPixel times its longer side, and must cost
// at most maxSvgDrawnCost, which takes a second or less to draw. The default theme's costliest
// icon drawn at full-screen size costs about 17 million, and its largest sheet drawn whole at its
// own size about 210 million.
inline constexpr double svgWeightPerPixel = 32;
inline constexpr double maxSvgDrawnCost = 4e8;

// What an SVG text may set against its canvas (the viewBox, or the width and height of its root):
// every point it places within maxSvgReach canvas sizes of the canvas, a canvas of at most
// maxSvgCanvas units and pixels, strokes at most a maxStrokeShare-th of the canvas wide, miter
// limits of at most maxMiterLimit and gradients of at most maxGradientStops stops. The default
// theme's widest stroke is a 25th of its canvas, and its gradients hold two stops. A stroke's
// joins may each cover as much as it is wide, squared, times the miter limit: wide strokes with
// long miters along a zigzag cover the picture many times over.
inline constexpr double maxSvgReach = 2;
inline constexpr double maxSvgCanvas = 16384;
inline constexpr double maxStrokeShare = 16;
inline constexpr double maxMiterLimit = 4;
inline constexpr int maxGradientStops = 64;
// The most pixels a theme's picture may decode to, as its header says (an SVG text's: its own
// size), four times a full-HD background's: a small file may decode to gigabytes.
inline constexpr qint64 maxPicturePixels = 4096 * 4096;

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

// Why the picture in `bytes` must not be decoded, as a phrase for a log line ("decodes to 9000 x
// 9000 pixels, more than 16777216"); empty when it may. Refused: an SVG text that svgFault
// refuses or that costs more than drawsWithin allows at its own size, and a picture whose header
// gives it more than maxPicturePixels pixels (an SVG text's own size, which it is decoded at).
// Whether they decode to a picture is not looked at.
QString pictureFault(const QByteArray &bytes);

// Whether pictureFault lets the picture in `bytes`, read from `path`, through; one log line naming
// the file says why not.
bool decodable(const QByteArray &bytes, const QString &path);

// The bytes of a picture in `path`, read as readRegularFile reads it, that may be decoded:
// nothing when the path is no regular file or when decodable refuses them.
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

// What drawing an element once costs at most: how many elements it draws, and their weight.
struct SvgCost {
    qint64 draws = 0, weight = 0;
};

// Why an SVG text must not be drawn, as a phrase for a log line ("nests <use> references deeper
// than 8 levels"); empty when it may. Drawn: what icons are made of, the elements <svg> (as the
// root only), <g>, <defs>, <use>, the basic shapes, <path>, <linearGradient> and <stop>, with their
// geometry, transforms, paint and stroke attributes (also as declarations of a style attribute),
// and ids; anything else is refused, text and pictures among them. The root sets the canvas. Every
// point the shapes place (a path's control points included) lies within the canvas' reach, both in
// the element's own coordinates and in the canvas'; an arc's radii are within it too; no transform
// enlarges (a <use> draws what it refers to no larger); strokes, miter limits and gradient stops
// are bounded as the constants above say. Then refused: a chain of <use> references (any href of
// "#id", whatever its prefix) deeper than maxUseDepth or one that comes back to an element on it,
// elements nested deeper than maxSvgNesting, more than maxSvgElements elements, more than
// maxSvgDraws elements drawn or more than maxSvgWeight weight drawn, a text that is not
// well-formed (a compressed one included), an instruction naming a style sheet to read, and a
// style holding an escape. A reference to an id the text lacks ends its chain. When it may be
// drawn, `costs` receives what drawing each element with an id costs, and the whole text's under
// the empty id.
QString svgFault(const QByteArray &svg, std::map<QString, SvgCost> *costs = nullptr);

// Whether drawing what costs `cost` into `size` stays within maxSvgDrawnCost.
bool drawsWithin(const SvgCost &cost, QSizeF size);

// The SVG in `path`, read as readRegularFile reads it; nothing when it is no regular file, and
// nothing with one log line naming the file when svgFault refuses it. `costs` as svgFault gives
// them.
std::optional<QByteArray> readSvg(const QString &path, std::map<QString, SvgCost> *costs = nullptr);

} // namespace theme_files
