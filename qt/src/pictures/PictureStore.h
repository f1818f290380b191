// The one way a picture reaches the interface. Every picture the program shows (the theme's SVG
// elements, the theme's and outside pictures, channel logos, rich text's pictures, style sheets'
// pictures) is asked for here, by what it is and the size it is shown at (a Key), and decoded by
// the picture decoder (PictureDecoder.h). Its answer comes back through one hand-over to the
// interface's thread (LoopHandOver), is kept in one store bounded in bytes, and is told to those
// who asked for it: "picture X came at size S". The interface waits for an answer at most what
// is left of its wait in the pass of its event loop that asked it (pictureWaitMs in all, on the
// core clock), and never again in a later pass: what comes later is shown when it comes, to those
// who asked.
//
// The files of the picture path, in the order a picture flows through them: PictureKey (what a
// picture is), SvgCheck and SvgStill (what a sheet may hold, and without animation),
// PictureDecoderWire (what the program and the decoder say), PictureDecoderMain (the decoder),
// PictureDecoder (the decoders, seen from the program), PictureStore (this: the hand-over, the
// store and the notice), then those who ask: ThemePictures (the theme's and outside pictures),
// SvgMeasures and SvgTool (SVG sheets and their elements, channel logos), ThemeStyleSheet and
// RichTextDocument (pictures that style sheets and pages name).
//
// User interface thread only, unless said otherwise.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QString>

#include "pictures/PictureDecoder.h"
#include "pictures/PictureKey.h"

namespace pictures {

// What the interface waits for the decoder in one pass of its event loop, in all, on the core
// clock. A pass ends where the outermost event loop has nothing more to do: a nested loop (a
// dialog, the start's own handling of events) is part of the pass that entered it.
inline constexpr int pictureWaitMs = 100;

// What came for a key: the pixels (`shown`), or that it was left out, with what the decoder's
// reader said of bytes that are no picture; an element's bounds; whether a sheet may be read.
struct Picture {
    bool shown = false;
    QPixmap pixels;
    QRectF bounds;
    int readerError = 0;
    QString readerText;
};

// How an answer is asked of the decoder: `send` posts the request, whose answer is given to
// `answered` once, on any thread.
using Send = std::function<void(picture_decoder::Answered answered)>;
// What the asker does with an answer, on the interface's thread, before it is kept or told: it
// may note it (what the decoder found of a sheet) or give its pixels their device pixel ratio.
using Taken = std::function<void(picture_decoder::Answer &)>;

// Calls `show` now, and again each time a picture it asked for came that had not come by the
// time it asked, while `context` lives; a later call for the same context and `role` takes the
// earlier one's place. For those who keep what they were given (a label's pixmap, a model's
// logos).
void keepShown(QObject *context, const QString &role, std::function<void()> show);

// While one lives, each picture asked for that has not come yet calls `again` once it came, while
// `context` lives: for what asks as it paints (`again` repaints it). The same context and role
// are one asker.
class Asking {
public:
    Asking(QObject *context, const QString &role, std::function<void()> again);
    ~Asking();
    Asking(const Asking &) = delete;
    Asking &operator=(const Asking &) = delete;

private:
    QPointer<QObject> previous_;
};

// The picture for `key` when it has come (shown or left out), marked as used now; none
// otherwise.
std::optional<Picture> find(const Key &key);
// The same, asked of the decoder by `send` unless it has come or is coming already, and waited
// for at most what is left of this pass's wait; none when it has not come by then: the current
// asker (keepShown, Asking) hears of it when it comes. `taken` runs on the answer first.
std::optional<Picture> ask(const Key &key, const Send &send, const Taken &taken = nullptr);
// The same, and `done` is called with the picture once, before this returns when it has come by
// then, or when it comes, unless `context` is gone by then.
void ask(const Key &key, const Send &send, QObject *context, std::function<void(const Picture &)> done);
// The same without waiting, for pictures from outside, which the interface never waits for.
void askLater(const Key &key, const Send &send, QObject *context, std::function<void(const Picture &)> done);
// Keeps `pixels` for `key` as shown, made of other pictures (an icon centred on its size, a copy
// of another size). Returns what is kept.
Picture keep(const Key &key, QPixmap pixels);
// A transparent picture of `size` device pixels at `ratio` device pixels to the interface's, for
// a picture that has not come.
QPixmap transparent(QSize size, qreal ratio);
// Forgets `key`: asked anew next time; an answer still coming for it is dropped.
void forget(const Key &key);
// Forgets every picture, and what is coming.
void clear();

// The bytes the store keeps at most: a share of the machine's memory, at most 256 MiB.
qint64 maxBytes();

// Tells what the store does, for tools and tests: `settled` once no question asked of the
// decoder is left unanswered and every notice of what came has run.
class Notices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void settled();
};
Notices *notices();
// The questions asked of the decoder whose answers have not been told yet.
int coming();
// Test control: a new pass of the event loop, its wait whole again.
void newPass();
// Test control: the bytes the store keeps now.
qint64 bytesKept();

} // namespace pictures
