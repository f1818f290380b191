// Turns named elements of the theme's SVG files into pixmaps and icons, and finds and decodes
// channel logos. Each SVG file is parsed once, each icon rendered once per file, element and
// size, and each logo file decoded once. A sheet is read here only once the picture decoder has
// read it within its limits, and an element drawn only at a size the decoder has drawn it at, or
// a larger one, within them (SvgMeasures keeps what it found). Pixmaps belong to the user
// interface's thread: so does this tool, which takes no lock.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <QIcon>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QPixmap>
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
    // or refused by the decoder, when it is empty) until cleanup.
    QSvgRenderer *getRenderer(QString file);
    bool isIconValid(QString file, QString id);
    // Whether the element `id` of the file may be drawn at `size`: the decoder drew it within its
    // limits at that size or a larger one; asked of the decoder when that is not known. A log line
    // says when not. An id the file lacks draws nothing, and may be.
    bool mayDraw(const QString &file, const QString &id, QSizeF size);
    // The bytes of the sheet the tool read, when the decoder read them within its limits; empty
    // otherwise. For a renderer of the caller's own, which outlives cleanup.
    QByteArray sheetBytes(const QString &file);
    // The element's bounds in the sheet, as the decoder found them (within its limits: finding
    // them walks all the element draws); empty when not found so, or when the element is missing.
    QRectF elementBounds(const QString &file, const QString &id);
    // The element at its own size on a transparent pixmap; null when the element is missing.
    QPixmap loadIconFromSvg(const QString &file, const QString &id);
    // The element on a transparent pixmap of `size`: scaled to it as far as its aspect allows and
    // centred, so that an icon is whole whatever size its caller shows it at.
    QIcon getIcon(QString file, QString id, QSize size);
    QPixmap getIconPixmap(QString file, QString id, QSize size);

    // The theme's default icon of a stream or content type, scaled (see scaled()).
    QPixmap getDefaultChannelIcon(AvContent::StreamType type, int width, int height);
    QPixmap getDefaultChannelIcon(AvContent::AvType type, int width, int height);
    // The default icon of the content's stream type; null for a null content.
    QPixmap getDefaultChannelIcon(AvContent *content, int width, int height);

    // The decoded logo file; a missing file is looked for again next time.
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
    QPixmap logo(const QString &path, int width, int height);
    // The element scaled into `box` as far as its aspect allows, centred in it, when mayDraw allows.
    void paintElement(const QString &file, const QString &id, QPaintDevice *device, const QRectF &box);

    // A sheet's bytes and digest, and whether the decoder read it within its limits.
    struct Sheet {
        QByteArray bytes;
        picture_decoder::Digest digest{};
        bool readable = false;
    };
    bool readable(const QString &file, const Sheet &sheet);

    QMap<QString, QIcon> _icons;
    QMap<QString, QImage> _channelIcons;
    std::map<QString, std::unique_ptr<QSvgRenderer>> _renderers;
    std::map<QString, Sheet> _sheets;
    SvgMeasures _measures;

    static SvgTool *_instance;
};
