// Turns named elements of the theme's SVG files into pixmaps and icons, and finds and decodes
// channel logos. The pixels shown of an element are the ones the picture decoder drew, at the
// device pixels they are shown at, under its limits; the tool asks for them through the picture
// store (PictureStore.h), by the sheet's content, the element and the size, and never draws an
// element from its sheet itself. What the decoder found of a sheet (SvgMeasures) is kept across
// starts. Pixmaps belong to the user interface's thread: so does this tool, which takes no lock.
//
// The interface never waits long for the decoder: each call waits for what it asks at most what
// is left of the interface's wait in this pass of its event loop, and otherwise gives what it has
// now (said for each call); the asker (pictures::keepShown, pictures::Asking) hears of it when it
// comes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include "morvane/AvContent.h"
#include "pictures/PictureDecoder.h"
#include "pictures/PictureKey.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgMeasures.h"
#include "vemo/vemo_export.h"

class QSvgRenderer;

class VEMO_EXPORT SvgTool : public QObject {
    Q_OBJECT
public:
    static SvgTool *getInstance();

    // The renderer of the file, made on first use and kept (also when the file is missing, broken
    // or refused by the decoder, when it is empty) until cleanup. It reads the sheet as the decoder
    // read it, without its animation, once the decoder has read it within its limits: empty while
    // the decoder's answer has not come.
    QSvgRenderer *getRenderer(QString file);
    bool isIconValid(QString file, QString id);
    // The element stretched over `size` (device-independent pixels), as the decoder drew it at
    // the device pixels of the screen (the pixmap's device pixel ratio is the screen's). Null when
    // the element is missing, not drawn yet, or the decoder could not draw it within its limits at
    // that size (a log line says so once; it is not asked again in the run).
    QPixmap elementPixmap(const QString &file, const QString &id, QSizeF size);
    // Whether elementPixmap gives the element's pixels at `size`; true for an element the file
    // lacks, which draws nothing.
    bool mayDraw(const QString &file, const QString &id, QSizeF size);
    // The element's bounds in the sheet, as the decoder found them (within its limits: finding
    // them walks all the element draws); empty when not found so (yet), or when the element is
    // missing.
    QRectF elementBounds(const QString &file, const QString &id);
    // The element at its own size (no larger than the screen) on a transparent pixmap; null when
    // the element is missing or its size not known yet.
    QPixmap loadIconFromSvg(const QString &file, const QString &id);
    // The element on a transparent pixmap of `size`: scaled to it as far as its aspect allows and
    // centred, so that an icon is whole whatever size its caller shows it at; transparent while
    // its pixels have not come. The icon takes the pixels when it is painted, so that it shows
    // them once they came.
    QIcon getIcon(QString file, QString id, QSize size);
    QPixmap getIconPixmap(QString file, QString id, QSize size);
    // The element as loadIconFromSvg gives it, taken when the icon is painted.
    QIcon getIcon(const QString &file, const QString &id);

    // The theme's default icon of a stream or content type, scaled (see scaled()).
    QPixmap getDefaultChannelIcon(AvContent::StreamType type, int width, int height);
    QPixmap getDefaultChannelIcon(AvContent::AvType type, int width, int height);
    // The default icon of the content's stream type; null for a null content.
    QPixmap getDefaultChannelIcon(AvContent *content, int width, int height);

    // The decoded logo file: null while it is coming (the asker hears when it came), and null when
    // the decoder left it out, until the cache is cleared. A missing file is looked for again next
    // time.
    QImage getChannelIconWithUrl(QString path);
    // The content's logo through the theme's logo database, scaled. A logo address the content
    // carries is opened only when it names a file inside the theme's logo folder.
    QPixmap getChannelIcon(AvContent *content, int width, int height);
    // The logo of the channel named `id` in the theme's logo folder, scaled.
    QPixmap getChannelIcon(std::string id, int width, int height);

    void clearChannelIconsCache();
    void cleanup();

private:
    SvgTool() = default;
    ~SvgTool() override;
    QPixmap defaultIcon(const char *elementId, int width, int height);
    QPixmap logo(const QString &path);
    // The element's own size, in whole pixels and no larger than the screen; empty when missing,
    // none while it is not known.
    std::optional<QSize> ownSize(const QString &file, const QString &id);
    // The element's bounds; an empty rectangle when it has none (it is missing, or the decoder
    // could not find them), none while they have not come.
    std::optional<QRectF> bounds(const QString &file, const QString &id);
    // The pixels of the icon of `size`.
    QPixmap iconPixmap(const QString &file, const QString &id, QSize size);
    // Writes what was measured, once for all that a pass of the event loop measured.
    void saveLater();

    // What a sheet's questions cost the decoder in this run: requests that went past its limits,
    // and the time they took. Past a bound, its further elements are not asked for (nor sent to
    // the decoder when asked already). Shared with the decoder's thread.
    class SheetCost {
    public:
        bool open() const;
        // True when this answer closed it.
        bool add(picture_decoder::Verdict verdict, int64_t decoderMs);
        int overLimit() const;
        int64_t decoderMs() const;

    private:
        bool openLocked() const;

        mutable std::mutex mutex_;
        int overLimit_ = 0;
        int64_t decoderMs_ = 0;
    };

    // A sheet as the caller names it: its renderer, its bytes and digest as read at first use, and
    // what its questions cost the decoder.
    struct Sheet {
        std::unique_ptr<QSvgRenderer> renderer;
        bool present = false;
        bool loaded = false; // the renderer holds it
        QByteArray bytes;
        pictures::Digest digest{};
        std::shared_ptr<SheetCost> cost = std::make_shared<SheetCost>();
    };
    // The sheet of the file, read at first use.
    Sheet &sheetOf(const QString &file);
    // The sheet of the file once the decoder has read it within its limits; null otherwise (yet).
    Sheet *readableSheet(const QString &file);
    // Asks the decoder about the sheet: the request, its cost counted as its answer comes.
    pictures::Send question(const QString &file, const Sheet &sheet, const QString &id, QSize size, bool measure);

    // By file name as the caller passed it.
    std::map<QString, Sheet> _sheets;
    // The logos asked for, which clearChannelIconsCache forgets.
    std::set<pictures::Key> _logos;
    SvgMeasures _measures;
    bool _savePosted = false;

    static SvgTool *_instance;
};
