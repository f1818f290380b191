// Pictures of scenes for people to look at: a scene or one of its items painted into an image,
// key frames put side by side, and PNGs saved under the build tree's screens folder.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QString>

class QGraphicsItem;
class QGraphicsScene;

namespace vemo_test {

// The colour of one pixel of a picture, whatever its format.
inline QRgb pixelAt(const QPixmap &pixmap, int x, int y) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

// The folder the pictures go to (build/<tree>/screens), made on first use.
QString screensFolder();

// Handles the application's events until every picture the interface has asked for has come and
// been told to those who asked (the picture store's notice), at most `limit` of real time: the
// interface waits for them only a while, and the decoder may take longer on a busy machine. True
// when they all have.
bool picturesShown(std::chrono::milliseconds limit = std::chrono::milliseconds(60000));

// Waits, handling no event, until the decoder of what the interface waits for has answered all
// that was asked of it so far: what it answered then comes in one pass.
void decoderAnsweredSoFar();

// What `paint` paints once the pictures its first call asked for have been shown: it paints,
// waits for them (picturesShown) and paints again.
QImage paintedOncePicturesCame(const std::function<QImage()> &paint);

// The scene's `area` (the whole scene when empty) on a background, with smooth edges and text,
// once the pictures asked for have been shown (picturesShown).
QImage renderScene(QGraphicsScene &scene, QColor background, QRectF area = QRectF());
// The item and its children where they stand in their scene, with `margin` pixels around, once
// the pictures asked for have been shown.
QImage renderItem(QGraphicsItem &item, QColor background, int margin = 0);

// The pixels of the area (clipped to the image) lighter than `grey`: text and lines on a dark view.
int lightPixels(const QImage &image, const QRect &area, int grey);

// The pixels of the image whose red, green and blue each lie within `tolerance` of `colour`'s.
int pixelsLike(const QImage &image, QColor colour, int tolerance = 50);
// The smallest rectangle that holds every pixel pixelsLike counts; empty when there is none.
QRect boundsOfPixelsLike(const QImage &image, QColor colour, int tolerance = 50);

// Frames left to right with `gap` pixels between them, each with its caption under it when
// captions are given (one per frame).
QImage sideBySide(const std::vector<QImage> &frames, QColor background, int gap = 10,
                  const std::vector<QString> &captions = {});

// Saves the image as a PNG: a bare name into screensFolder(), a path as it stands. Returns the
// path, empty when the image could not be written.
QString savePng(const QImage &image, const QString &name);
// Leaves the note of the program and the test that made the picture at `path`, for the contact
// sheet (scripts/contact-sheet); savePng leaves it itself.
void noteMaker(const QString &path);

} // namespace vemo_test
