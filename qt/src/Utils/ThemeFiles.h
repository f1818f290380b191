// Reading the files of a theme folder, which is the user's: only regular files are read (a pipe
// named like a theme file would wait for a writer for ever, a folder would read as empty), and an
// SVG file whose <use> references nest deeper than a few levels is refused (each level may copy
// the one below several times, and rendering grows with the product).
#pragma once

#include <optional>

#include <QByteArray>
#include <QPixmap>
#include <QString>

namespace theme_files {

// Deepest chain of <use> references an SVG file may hold: an element used by a <use> inside an
// element that is itself used, and so on.
inline constexpr int maxUseDepth = 8;

// The bytes of `path` when it is a regular file (links followed) or one of the program's
// resources (":/..."); nothing otherwise, at once.
std::optional<QByteArray> readRegularFile(const QString &path);

// The picture in `path`, read as readRegularFile reads it; a null pixmap when the path is no
// regular file or holds no picture Qt can decode.
QPixmap readPixmap(const QString &path);

// The depth of the deepest chain of <use> references in an SVG text, following href and
// xlink:href of "#id"; maxUseDepth + 1 for any deeper chain and for one that comes back to an
// element on it. A reference to an id the text lacks ends its chain.
int useDepth(const QByteArray &svg);

} // namespace theme_files
