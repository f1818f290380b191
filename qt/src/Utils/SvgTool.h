// Turns named elements of the theme's SVG files into pixmaps and icons, and finds and decodes
// channel logos. The pixels shown of an element are the ones the picture decoder drew, at the
// device pixels they are shown at, under its limits: the program keeps them by the sheet's
// content, the element and the size, and never draws an element from its sheet itself. What the
// decoder found of a sheet (SvgMeasures) is kept too. Pixmaps belong to the user interface's
// thread: so does this tool, which takes no lock.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <QIcon>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "Utils/PictureDecoder.h"
#include "Utils/SvgMeasures.h"
#include "morvane/AvContent.h"
#include "vemo/vemo_export.h"

class QPaintDevice;
class QRectF;
class QSvgRenderer;

class VEMO_EXPORT SvgTool : public QObject {
    Q_OBJECT
public:
    static SvgTool *getInstance();

    // The renderer of the file, made on first use and kept (also when the file is missing, broken
    // or refused by the decoder, when it is empty) until cleanup. It reads the sheet as the decoder
    // read it, without its animation, once the decoder has read it within its limits; when the
    // decoder gave no answer, it is asked again at a later call.
    QSvgRenderer *getRenderer(QString file);
    bool isIconValid(QString file, QString id);
    // The element stretched over `size` (device-independent pixels), as the decoder drew it at
    // the device pixels of the screen (the pixmap's device pixel ratio is the screen's); kept for
    // the next caller. Null when the element is missing, or the decoder could not draw it within
    // its limits at that size (a log line says so once).
    QPixmap elementPixmap(const QString &file, const QString &id, QSizeF size);
    // Whether elementPixmap gives the element's pixels at `size`; true for an element the file
    // lacks, which draws nothing.
    bool mayDraw(const QString &file, const QString &id, QSizeF size);
    // The element's bounds in the sheet, as the decoder found them (within its limits: finding
    // them walks all the element draws); empty when not found so, or when the element is missing.
    QRectF elementBounds(const QString &file, const QString &id);
    // The element at its own size (no larger than the screen) on a transparent pixmap; null when
    // the element is missing.
    QPixmap loadIconFromSvg(const QString &file, const QString &id);
    // The element on a transparent pixmap of `size`: scaled to it as far as its aspect allows and
    // centred, so that an icon is whole whatever size its caller shows it at. Kept.
    QIcon getIcon(QString file, QString id, QSize size);
    QPixmap getIconPixmap(QString file, QString id, QSize size);

    // The theme's default icon of a stream or content type, scaled (see scaled()).
    QPixmap getDefaultChannelIcon(AvContent::StreamType type, int width, int height);
    QPixmap getDefaultChannelIcon(AvContent::AvType type, int width, int height);
    // The default icon of the content's stream type; null for a null content.
    QPixmap getDefaultChannelIcon(AvContent *content, int width, int height);

    // The decoded logo file, as the interface's pictures are asked for (theme_files::askPixmap):
    // null while it is coming, and signal_picturesCame tells when it came; null too when the
    // decoder left it out, until the cache is cleared. A missing file is looked for again next
    // time.
    QImage getChannelIconWithUrl(QString path);
    // The content's logo through the theme's logo database, scaled. A logo address the content
    // carries is opened only when it names a file inside the theme's logo folder.
    QPixmap getChannelIcon(AvContent *content, int width, int height);
    // The logo of the channel named `id` in the theme's logo folder, scaled.
    QPixmap getChannelIcon(std::string id, int width, int height);
    // Whether a logo asked for is still coming.
    bool channelIconsComing() const;

    void clearChannelIconsCache();
    void cleanup();

signals:
    // Pictures the interface asked for came after it had stopped waiting for them: those who
    // showed none ask again. Once at most in a pass of the event loop.
    void signal_picturesCame();

private:
    SvgTool() = default;
    ~SvgTool() override;
    QPixmap defaultIcon(const char *elementId, int width, int height);
    QPixmap logo(const QString &path, int width, int height);
    // The element's own size, in whole pixels and no larger than the screen; empty when missing.
    QSize ownSize(const QString &file, const QString &id);
    // The icon of `size` and its pixmap, made and kept.
    const std::pair<QIcon, QPixmap> &icon(const QString &file, const QString &id, QSize size);
    // Writes what was measured, once for all that a pass of the event loop measured.
    void saveLater();
    // Posts signal_picturesCame, once for all that came in a pass of the event loop.
    void tellPicturesCame();
    // Forgets the logos held and those coming: what comes of an earlier ask is dropped.
    void forgetChannelIcons();

    // A sheet's bytes and digest, and what the decoder said of it: it may be read, it may not,
    // or it gave no answer (asked again from `askAgainAt` on, on the interface's clock).
    struct Sheet {
        QByteArray bytes;
        picture_decoder::Digest digest{};
        bool settled = false;
        bool readable = false;
        int64_t askAgainAt = 0;
        // What its elements cost the interface in this run: requests that went past the decoder's
        // limits, and the time it waited for the decoder.
        int overLimit = 0;
        int64_t waitedMs = 0;
    };
    // The sheet of the file, asked about again when its time has come; null when it may not be
    // read (yet).
    Sheet *readableSheet(const QString &file);
    // Notes what a request about the sheet, asked at `since` on the interface's clock, cost; true
    // when it got no answer, and the question is to be asked again later.
    bool answered(const QString &file, Sheet &sheet, int64_t since, picture_decoder::Verdict verdict);
    // Whether the decoder may be asked about the sheet's elements: what the interface waits for
    // a sheet's elements is bounded in each run, whatever the sheet holds.
    static bool mayAsk(const Sheet &sheet);

    // Pixels kept by the sheet's content, the element and the size in device pixels.
    using PixelKey = std::tuple<picture_decoder::Digest, QString, int, int>;
    struct Pixels {
        std::map<PixelKey, QPixmap> kept;
        std::deque<PixelKey> oldestFirst;
        qint64 bytes = 0;
    };

    QMap<QString, std::pair<QIcon, QPixmap>> _icons;
    QMap<QString, QImage> _channelIcons;
    QSet<QString> _channelIconsComing;
    quint64 _channelIconsAsked = 0; // counts forgetChannelIcons()
    bool _picturesCamePosted = false;
    std::map<QString, std::unique_ptr<QSvgRenderer>> _renderers;
    std::map<QString, Sheet> _sheets;
    Pixels _pixels;
    SvgMeasures _measures;
    bool _savePosted = false;

    static SvgTool *_instance;
};
