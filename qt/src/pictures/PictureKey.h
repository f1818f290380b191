// What a picture is, one way for every picture the interface shows: its content (the digest of
// its bytes: a sheet, outside bytes) or its file's identity (however its path is spelt), an
// element of an SVG sheet when it is one, and the size it is shown at, in device pixels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <tuple>

#include <QSize>
#include <QString>

namespace pictures {

using Digest = std::array<uint8_t, 32>;

// The digest of `bytes` (SHA-256): what they are, wherever they come from.
Digest digestOf(const QByteArray &bytes);
// The digest as hexadecimal text.
QByteArray hexOf(const Digest &digest);
// The identity of the file `path` (links followed): its device, inode, time and length, so that
// one version of one file is one picture however its path is spelt, and a changed file another;
// a resource of the program (":/...") by its path, which never changes. None when it is no
// regular file or resource.
std::optional<Digest> fileIdentity(const QString &path);

// How a picture is shown.
enum class Shape : uint8_t {
    Read,      // no pixels: whether an SVG sheet may be read
    Bounds,    // no pixels: an element's bounds in its sheet
    Own,       // at its own size (the size is empty)
    Stretched, // stretched over the size
    Within,    // as large as fits in the size, its proportions kept
    Centred,   // as large as fits in the size, its proportions kept, centred on a transparent
               // picture of the size
};

struct Key {
    Digest what{};
    QString element; // an element of an SVG sheet; empty for the whole
    QSize size;      // device pixels; empty for Read, Bounds and Own
    Shape shape = Shape::Own;

    friend bool operator<(const Key &a, const Key &b) {
        return std::tuple(a.what, a.element, a.size.width(), a.size.height(), a.shape) <
               std::tuple(b.what, b.element, b.size.width(), b.size.height(), b.shape);
    }
    friend bool operator==(const Key &a, const Key &b) { return !(a < b) && !(b < a); }
};

} // namespace pictures
