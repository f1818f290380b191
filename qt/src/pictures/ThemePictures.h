// The theme's pictures and pictures from outside, asked for through the picture store
// (PictureStore.h): a file is read as theme_files::readRegularFile reads a picture, and decoded
// by the picture decoder; one file is one picture however its path is spelt, and one that gives
// nothing is not read again in the run while it is the same file. User interface thread only.
#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "pictures/PictureKey.h"

class QObject;

namespace pictures {

// The picture in `path`, read and decoded as below; a null pixmap when that gives nothing. Waits
// for the decoder as long as it takes: for tools and tests.
QPixmap readPixmap(const QString &path);

// Asks for the picture in `path`: `show` gets it (a null pixmap when it gives nothing) once, on
// the user interface's thread, unless `context` is gone by then: before this returns when it has
// come or comes within what is left of the interface's wait, otherwise when it comes. The scaled
// form stretches it smoothly to `size` (a null pixmap for an empty size); the form within a box
// has the decoder draw an SVG text, or make a larger picture, as large as fits in `box`, its
// proportions kept.
void askPixmap(QObject *context, const QString &path, std::function<void(const QPixmap &)> show);
void askScaledPixmap(QObject *context, const QString &path, QSize size, std::function<void(const QPixmap &)> show);
void askPixmapWithin(QObject *context, const QString &path, QSize box, std::function<void(const QPixmap &)> show);

// The picture in `path` at its own size (Shape::Own) or as large as fits in `box`
// (Shape::Within), asked as askPixmap asks it, for an asker that takes it when it paints: none
// while it has not come, and the current asker (pictures::keepShown, pictures::Asking) hears when
// it came; a null pixmap when it gave nothing.
std::optional<QPixmap> filePicture(const QString &path, Shape shape, QSize box);

// A picture from outside (a page's, a download's), which the interface never waits for: `done`
// gets it once on the user interface's thread (a null image when it is left out, with one line
// saying why), unless `context` is gone by then. When the decoder finds the bytes no picture and
// the asker gave `noPicture`, it says so in place of that line, with the code and the text of
// Qt's reader (QImageReader::ImageReaderError, errorString()), before `done`. Too many waiting
// for the decoder, it is left out at once.
void decodeLater(QObject *context, const QString &name, const QByteArray &bytes, std::function<void(QImage)> done,
                 std::function<void(int, const QString &)> noPicture = nullptr);
// The picture in the file `path`, read as above.
void decodeFileLater(QObject *context, const QString &path, std::function<void(QImage)> done);

} // namespace pictures
