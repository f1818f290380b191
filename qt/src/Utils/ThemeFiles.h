// Reading the files of a theme folder, which is the user's: only regular files are read (a pipe
// named like a theme file would wait for a writer for ever, a folder would read as empty), and
// pictures are decoded by the picture decoder, under its limits (PictureDecoder.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QtGlobal>

class QObject;

namespace theme_files {

// The most pixels a picture may decode to, four times a full-HD background's: a small file may
// decode to gigabytes.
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
// is no regular file (a device, a pipe), whether named or linked to. A file of the kernel's own
// file systems (/proc, /sys and what is mounted under it, the devices' folder) is no theme's and
// is refused unread, told by the file system it lies on, not by its path. A larger file is
// refused by its size before anything is read, and one that grows past the limit while it is
// read is refused when the limit is reached; a refused file with one log line naming it.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);

// Where the kernel shows each process's open files ("/proc"); readRegularFile opens the file it
// looked at through it. Where it is missing (a chroot, a small container) a file is opened by its
// path with links resolved, and read only when it is still the file looked at; the log says so
// once. Tests point it at a missing folder; `root` must stay valid while it is set. Returns the
// previous one; each call lets the log say it once more.
const char *setProcRoot(const char *root);

// The picture in `path`, read as readRegularFile reads it, as the picture decoder decodes it
// (picture_decoder::decode); a null pixmap when that gives nothing. Waits for the decoder as long
// as it takes: for tools and tests; the user interface asks with askPixmap.
QPixmap readPixmap(const QString &path);

// A picture that askPixmap or askScaledPixmap gave: the callers asking for the same file, at the
// same size, share one copy of it while any of them holds it, and the last one's release frees
// it. Made empty, it holds a null pixmap.
class SharedPixmap {
public:
    SharedPixmap() = default;
    explicit SharedPixmap(std::shared_ptr<const QPixmap> held) : held_(std::move(held)) {}
    const QPixmap &operator*() const;
    const QPixmap *operator->() const { return &**this; }

private:
    std::shared_ptr<const QPixmap> held_;
};

// Asks for the picture in `path`, read and decoded as readPixmap does it but off the caller's
// thread: `show` gets it (a null pixmap when it gives nothing) once, on the user interface's
// thread, unless `context` is gone by then. Before this returns when the picture is held already,
// was refused already, or comes within what is left of the interface's wait (PictureWait.h,
// shared with the theme's SVG elements); when it comes otherwise. One file is one picture however
// its path is spelt; a picture that gives nothing is
// not read again in the run while its file is the same (its time, length and identity). The
// scaled form stretches it smoothly to `size` (a null pixmap for an empty size). User interface
// thread only.
void askPixmap(QObject *context, const QString &path, std::function<void(SharedPixmap)> show);
void askScaledPixmap(QObject *context, const QString &path, QSize size, std::function<void(SharedPixmap)> show);
// The same as askPixmap, but an SVG text is drawn by the decoder as large as fits in `box`, its
// proportions kept, rather than at its own size; another picture comes at its own size.
void askPixmapWithin(QObject *context, const QString &path, QSize box, std::function<void(SharedPixmap)> show);

// Test control: how many pictures the interface has asked for that have not been shown yet, to
// askers that are still there.
int picturesComing();

} // namespace theme_files
