// Reading the files of a theme folder, which is the user's: only regular files are read (a pipe
// named like a theme file would wait for a writer for ever, a folder would read as empty).
// Pictures are decoded by the picture decoder, under its limits (pictures/PictureStore.h).
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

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

} // namespace theme_files
