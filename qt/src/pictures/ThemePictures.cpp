/*
 * Loads whole picture files and picture bytes through the picture store, either with a bounded
 * wait or with a callback when the result comes. Each request is keyed by content or file
 * identity, size and shape, and paired with a Send that tells the decoder what to do if the store
 * has no answer. Files the interface waits for and pictures from outside take different decoder
 * calls, fromFile() and fromOutside(). readPixmap() alone goes past the store and decodes on the
 * spot.
 */
#include "pictures/ThemePictures.h"

#include <optional>
#include <utility>

#include <QPointer>

#include "Utils/ThemeFiles.h"
#include "pictures/PictureDecoder.h"
#include "pictures/PictureStore.h"

namespace pictures {

namespace {

// Asks the decoder of what the interface waits for to read the file.
Send fromFile(const QString &path, QSize box) {
    return [path, box](picture_decoder::Answered answered) {
        picture_decoder::decodeFileWaited(path, box, std::move(answered));
    };
}

// Asks the decoder of outside pictures; what does not fit in its queue is left out.
Send fromOutside(const QString &name, const QByteArray &bytes, const QString &path, bool noPicture) {
    return [name, bytes, path, noPicture](picture_decoder::Answered answered) {
        // `answered` is passed as a copy because it is still needed when the queue refuses the
        // request. The refusal is then answered here as OverLimit, so that the asker is not left
        // waiting.
        if (!picture_decoder::decodeOutside(name, bytes, path, noPicture, answered)) {
            picture_decoder::Answer left;
            left.verdict = picture_decoder::Verdict::OverLimit;
            answered(std::move(left));
        }
    };
}

void askFile(QObject *context, const QString &path, Shape shape, QSize size, std::function<void(const QPixmap &)> show) {
    const std::optional<Digest> what = fileIdentity(path);
    // A missing file, or one that is no file to read (a pipe, a folder), gives nothing at once.
    if (!what || (shape != Shape::Own && size.isEmpty())) {
        // Called before askFile() returns, so `show` must be ready to run during the call itself.
        show({});
        return;
    }
    if (shape != Shape::Stretched) {
        ask({*what, QString(), size, shape}, fromFile(path, size), context,
            [show = std::move(show)](const Picture &picture) { show(picture.pixels); });
        return;
    }
    // A copy of another size is made of the picture at its own size, and kept too.
    const Key scaled{*what, QString(), size, Shape::Stretched};
    if (const std::optional<Picture> kept = find(scaled)) {
        show(kept->pixels);
        return;
    }
    // All stretched sizes start from the one picture at its own size, so three sizes of a file
    // need one decoded original and two or three scaled copies.
    ask({*what, QString(), QSize(), Shape::Own}, fromFile(path, QSize()), context,
        [scaled, show = std::move(show)](const Picture &own) {
            if (own.pixels.isNull())
                return show({});
            show(keep(scaled, own.pixels.scaled(scaled.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)).pixels);
        });
}

void askOutside(QObject *context, const Key &key, const Send &send, std::function<void(QImage)> done,
                std::function<void(int, const QString &)> noPicture) {
    askLater(key, send, context,
             [done = std::move(done), noPicture = std::move(noPicture)](const Picture &picture) {
            // The reader's error is reported first and only when nothing is shown. `done` runs in
            // either case, with a null image after an error.
            if (!picture.shown && picture.readerError != 0 && noPicture)
                noPicture(picture.readerError, picture.readerText);
            done(picture.pixels.toImage());
        });
}

} // namespace

std::optional<QPixmap> filePicture(const QString &path, Shape shape, QSize box) {
    const std::optional<Digest> what = fileIdentity(path);
    // A missing file is a settled answer, a null pixmap; no value is reserved for a picture that
    // is still coming.
    if (!what)
        return QPixmap();
    const std::optional<Picture> picture = ask({*what, QString(), box, shape}, fromFile(path, box));
    if (!picture)
        return std::nullopt;
    return picture->pixels;
}

// Blocks until the file is read and decoded, and keeps nothing: a second call does the work again.
QPixmap readPixmap(const QString &path) {
    const std::optional<QByteArray> bytes = theme_files::readRegularFile(path, theme_files::maxPictureBytes);
    return bytes ? QPixmap::fromImage(picture_decoder::decode(path, *bytes)) : QPixmap();
}

void askPixmap(QObject *context, const QString &path, std::function<void(const QPixmap &)> show) {
    askFile(context, path, Shape::Own, QSize(), std::move(show));
}

void askScaledPixmap(QObject *context, const QString &path, QSize size, std::function<void(const QPixmap &)> show) {
    askFile(context, path, Shape::Stretched, size, std::move(show));
}

void askPixmapWithin(QObject *context, const QString &path, QSize box, std::function<void(const QPixmap &)> show) {
    // An empty box sets no bound, so the picture is asked for at its own size; askFile() would
    // show nothing for an empty size with Shape::Within.
    if (box.isEmpty())
        askFile(context, path, Shape::Own, QSize(), std::move(show));
    else
        askFile(context, path, Shape::Within, box, std::move(show));
}

void decodeLater(QObject *context, const QString &name, const QByteArray &bytes, std::function<void(QImage)> done,
                 std::function<void(int, const QString &)> noPicture) {
    // Made in a statement of its own, because bool(noPicture) must be read before the next line
    // moves `noPicture` away.
    const Send send = fromOutside(name, bytes, QString(), bool(noPicture));
    askOutside(context, {digestOf(bytes), QString(), QSize(), Shape::Own}, send, std::move(done), std::move(noPicture));
}

void decodeFileLater(QObject *context, const QString &path, std::function<void(QImage)> done) {
    const std::optional<Digest> what = fileIdentity(path);
    if (!what) {
        done({});
        return;
    }
    // The bytes stay empty and the path goes along in their place, so the file's content is not
    // read here.
    askOutside(context, {*what, QString(), QSize(), Shape::Own}, fromOutside(path, QByteArray(), path, false),
               std::move(done), nullptr);
}

} // namespace pictures
