/*
 * Turns elements of theme SVG sheets, and channel logo files, into pixmaps and icons without
 * rendering a sheet on the interface's thread. A sheet is read once by sheetOf(), and
 * readableSheet() lets the other steps use it only after the decoder has read it within its
 * limits. From there bounds() gives an element's size, elementPixmap() its stretched pixels, and
 * iconPixmap() composes both into a centred icon. These steps look first at what is already kept
 * or measured and ask the decoder last, with question() counting what each sheet costs. Logos skip
 * the sheets and go to the picture store by file identity. Sheets, measures and logo keys live
 * until cleanup().
 */
#include "pictures/SvgTool.h"

#define VEMO_LOG_SOURCE "src/pictures/SvgTool"

#include <climits>
#include <memory>

#include <QApplication>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QtMath>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/ThemeFiles.h"
#include "morvane/LogoDatabase.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgStill.h"

SvgTool *SvgTool::_instance = nullptr;

namespace {

// What the decoder spends on a sheet's questions in a run, at most: a few that go past its limits
// (each holds it up to the limit), and in all far more than a theme's sheet costs at its first
// start on a busy machine. Past it, its further elements are not drawn in the run; what was drawn
// stays.
constexpr int kMaxOverLimit = 3;
constexpr int64_t kMaxSheetWaitMs = 60000;
// The device pixels of the screen for each of the interface's pixels.
qreal devicePixelRatio() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

// Callers append relative names such as "icons/icons.svg" directly, so the value has to end with a
// slash.
QString themePath() {
    return VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
}

// The logo folder the channel bar names, relative to the theme folder.
QString logoFolder() {
    Properties *channelBar = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("channelbar.properties"));
    return QString::fromStdString(channelBar->getString("channel_icons_path", "channelicons"));
}

LogoDatabase *logoDatabase(const QString &folder) { return ThemeHandler::getInstance()->getLogoDatabase(folder); }

// Whether `path`, links and ".." resolved, is a file below `folder`.
bool isInside(const QString &path, const QString &folder) {
    QString base = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist, so a missing file or folder
    // counts as not inside.
    if (base.isEmpty() || file.isEmpty())
        return false;
    // Without the closing slash, a base of "/theme/logos" would also match
    // "/theme/logos-old/a.png". The root folder already ends with one.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return file.startsWith(base);
}

// Width only or height only keeps the aspect ratio, both stretch, anything else is unscaled.
QPixmap scaled(const QPixmap &pixmap, int width, int height) {
    if (pixmap.isNull())
        return pixmap;
    // A 200 x 100 pixmap asked for with width 50 and height 0 comes out at 50 x 25.
    if (width > 0 && height == 0)
        return pixmap.scaledToWidth(width, Qt::FastTransformation);
    if (width == 0 && height > 0)
        return pixmap.scaledToHeight(height, Qt::FastTransformation);
    if (width > 0 && height > 0)
        return pixmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return pixmap;
}

// An icon whose pixels are the element's as the tool has them when it is painted: at `size`, or
// at its own size when that is empty.
class ElementIconEngine : public QIconEngine {
public:
    ElementIconEngine(QString file, QString id, QSize size) : file_(std::move(file)), id_(std::move(id)), size_(size) {}

    // `asked` is in device pixels.
    QPixmap pixmap(const QSize &asked, QIcon::Mode mode, QIcon::State) override {
        // The pixels are fetched from the tool at each call and not held here, so an icon made
        // while they were still coming shows them at a later paint.
        QPixmap shown = size_.isEmpty() ? SvgTool::getInstance()->loadIconFromSvg(file_, id_)
                                        : SvgTool::getInstance()->getIconPixmap(file_, id_, size_);
        if (shown.isNull() || asked.isEmpty())
            return shown;
        // Only shrinks: a 32 x 32 pixmap asked for at 64 x 64 stays as it is, and at 16 x 24
        // becomes 16 x 16.
        if (shown.width() > asked.width() || shown.height() > asked.height())
            shown = shown.scaled(asked, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The disabled, active and selected looks are generated by the widget style, which needs a
        // QApplication. Under a plain QGuiApplication the normal pixels are given for these modes
        // too.
        if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            shown = QApplication::style()->generatedIconPixmap(mode, shown, &option);
        }
        return shown;
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        // The ratio is that of the device painted on, which may differ from the application's: a
        // 24 x 24 rectangle at ratio 2 asks for 48 x 48 pixels.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap shown = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        if (shown.isNull())
            return;
        // Replaces the ratio the tool put on the pixmap, so that one of its pixels covers one
        // pixel of this device.
        shown.setDevicePixelRatio(ratio);
        const QSizeF drawn = QSizeF(shown.size()) / ratio;
        // Centred in the rectangle: a pixmap 20 units wide in a rectangle of 24 starts 2 units in.
        painter->drawPixmap(QRectF(QPointF(rect.x() + (rect.width() - drawn.width()) / 2,
                                           rect.y() + (rect.height() - drawn.height()) / 2),
                                   drawn),
                            shown, QRectF(shown.rect()));
    }
    // Follows pixmap() in never enlarging: an own size of 100 x 50 asked for at 40 x 40 gives 40 x
    // 20.
    QSize actualSize(const QSize &asked, QIcon::Mode, QIcon::State) override {
        const QSize own = size();
        return own.width() > asked.width() || own.height() > asked.height() ? own.scaled(asked, Qt::KeepAspectRatio)
                                                                            : own;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {size()}; }
    QIconEngine *clone() const override { return new ElementIconEngine(file_, id_, size_); }
    QString key() const override { return QStringLiteral("vemo_svg_element"); }

private:
    // Without a fixed size the icon itself is loaded to learn it, so this can wait for the decoder
    // as a paint does. It is 0 x 0 while the tool gives a null pixmap.
    QSize size() const {
        return size_.isEmpty() ? SvgTool::getInstance()->loadIconFromSvg(file_, id_).deviceIndependentSize().toSize()
                               : size_;
    }

    const QString file_, id_;
    const QSize size_;
};

} // namespace


SvgTool *SvgTool::getInstance() {
    if (!_instance)
        _instance = new SvgTool();
    return _instance;
}

// Measures not yet written are saved by cleanup() on the way out.
SvgTool::~SvgTool() { cleanup(); }

// The entry is made for a file that cannot be read too, with `present` left false, so each name is
// tried once. References into the map stay valid while other sheets are added, and end when
// cleanup() empties it.
SvgTool::Sheet &SvgTool::sheetOf(const QString &file) {
    auto [found, fresh] = _sheets.try_emplace(file);
    Sheet &sheet = found->second;
    if (fresh) {
        // Made before the file is read, so getRenderer() has a renderer to give even for a missing
        // sheet.
        sheet.renderer = std::make_unique<QSvgRenderer>();
        // A file made later is not read until cleanup.
        if (std::optional<QByteArray> bytes = theme_files::readRegularFile(file, theme_files::maxSvgBytes)) {
            sheet.present = true;
            sheet.bytes = std::move(*bytes);
            // Pictures and measures are keyed by this digest and not by the name: two names with
            // the same content share them, and changed content starts afresh.
            sheet.digest = pictures::digestOf(sheet.bytes);
        }
    }
    return sheet;
}

// An empty `id` asks whether the sheet can be read at all, `measure` asks for an element's bounds,
// and otherwise the element is drawn at `size`.
pictures::Send SvgTool::question(const QString &file, const Sheet &sheet, const QString &id, QSize size,
                                 bool measure) {
    // Everything is captured by value, since the request can run after the caller has returned and
    // after cleanup() has dropped the sheet. The shared `cost` stays alive with it.
    return [file, id, size, measure, bytes = sheet.bytes, digest = sheet.digest,
            cost = sheet.cost](picture_decoder::Answered answered) {
        // What the content cost is counted as it comes, so that the questions queued after it see
        // a closed sheet at their turn.
        auto counted = [file, cost, answered = std::move(answered)](picture_decoder::Answer answer) {
            // An Unknown verdict is not charged to the sheet. add() is true only for the answer
            // that closes the sheet, so the line is logged once and not for each answer that
            // follows.
            if (answer.verdict != picture_decoder::Verdict::Unknown && cost->add(answer.verdict, answer.decoderMs))
                VEMO_ERR("%s: no more of its elements are drawn in this run: they took the decoder %lld ms, and %d "
                         "went past its limits",
                         qUtf8Printable(file), static_cast<long long>(cost->decoderMs()), cost->overLimit());
            answered(std::move(answer));
        };
        // Evaluated when the request's turn comes, not when it is queued. Reading the sheet itself
        // does not get this check; only measuring and drawing do.
        auto wanted = [cost] { return cost->open(); };
        if (id.isEmpty())
            picture_decoder::readSheetWaited(file, bytes, digest, std::move(counted));
        else if (measure)
            picture_decoder::measureElementWaited(file, bytes, digest, id, std::move(counted), wanted);
        else
            picture_decoder::drawElementWaited(file, bytes, digest, id, size, std::move(counted), wanted);
    };
}

// Gives the renderer in whatever state it is in: filled once the sheet is known to read, empty
// before that and for a refused sheet. The pointer belongs to the sheet and ends with cleanup().
QSvgRenderer *SvgTool::getRenderer(QString file) {
    Sheet &sheet = sheetOf(file);
    if (!sheet.present || sheet.loaded)
        return sheet.renderer.get();
    // No value means the answer is not known yet, false that the decoder refused this content.
    // Only the first leads to a question, so a refused sheet is not sent again.
    std::optional<bool> reads = _measures.sheetReads(sheet.digest);
    if (!reads) {
        const pictures::Key key{sheet.digest, QString(), QSize(), pictures::Shape::Read};
        // `read` has no value when the answer did not come within the wait. The renderer then
        // stays empty, and a later call gets here again. The callback captures the digest, not the
        // sheet, because it may run when this call is long over.
        const std::optional<pictures::Picture> read =
            pictures::ask(key, question(file, sheet, QString(), QSize(), false),
                          [this, digest = sheet.digest](picture_decoder::Answer &answer) {
                              _measures.setSheetReads(digest, answer.verdict);
                              saveLater();
                          });
        if (read)
            reads = read->shown;
    }
    // Looked up again: asking may have taken answers for other sheets.
    Sheet &asked = _sheets.at(file);
    if (reads.value_or(false) && !asked.loaded) {
        // `loaded` is set whatever load() returns, so the sheet is parsed once. isIconValid() asks
        // the renderer itself whether it is valid.
        asked.renderer->load(theme_files::withoutAnimation(asked.bytes));
        asked.loaded = true;
    }
    return asked.renderer.get();
}

// getRenderer() has to come first: it makes the entry that at() looks up, and loads the sheet if
// its answer is there.
SvgTool::Sheet *SvgTool::readableSheet(const QString &file) {
    getRenderer(file);
    Sheet &sheet = _sheets.at(file);
    return sheet.loaded ? &sheet : nullptr;
}

bool SvgTool::SheetCost::open() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return openLocked();
}

// The caller must hold `mutex_`. It is not recursive, which is why add() uses this and not open().
// The sheet closes at the third answer over the limit or at 60000 ms, whichever comes first; 2
// such answers and 59999 ms leave it open.
bool SvgTool::SheetCost::openLocked() const { return overLimit_ < kMaxOverLimit && decoderMs_ < kMaxSheetWaitMs; }

// Compares the state before and after under one lock, so exactly one answer reports the closing.
// With 59500 ms spent, an answer of 800 ms makes 60300 and returns true; the next one returns
// false.
bool SvgTool::SheetCost::add(picture_decoder::Verdict verdict, int64_t decoderMs) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const bool wasOpen = openLocked();
    decoderMs_ += decoderMs;
    overLimit_ += verdict == picture_decoder::Verdict::OverLimit ? 1 : 0;
    return wasOpen && !openLocked();
}

int SvgTool::SheetCost::overLimit() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return overLimit_;
}

int64_t SvgTool::SheetCost::decoderMs() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return decoderMs_;
}

// `_savePosted` folds all measures of one pass into a single queued write. It is reset before
// saving, so that a later measure can post again.
void SvgTool::saveLater() {
    if (_savePosted || !_measures.unsaved())
        return;
    _savePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _savePosted = false;
            // Checked again, as cleanup() may have saved or dropped the measures since this was
            // posted.
            if (_measures.unsaved())
                _measures.save();
        },
        Qt::QueuedConnection);
}

// Callers rely on the difference between the two empty results: no value means "ask again later",
// an empty rectangle means "settled, nothing to draw".
std::optional<QRectF> SvgTool::bounds(const QString &file, const QString &id) {
    Sheet *sheet = readableSheet(file);
    if (!sheet)
        return std::nullopt;
    // Looked up before the cost is checked, so bounds already known are still given for a closed
    // sheet.
    if (const std::optional<QRectF> known = _measures.bounds(sheet->digest, id))
        return known;
    // Settled as empty and not as still coming, since no request will be made for a closed sheet.
    if (!sheet->cost->open())
        return QRectF();
    const pictures::Key key{sheet->digest, id, QSize(), pictures::Shape::Bounds};
    const std::optional<pictures::Picture> measured =
        pictures::ask(key, question(file, *sheet, id, QSize(), true),
                      [this, digest = sheet->digest, id](picture_decoder::Answer &answer) {
                          _measures.setBounds(digest, id, answer.verdict, answer.bounds);
                          saveLater();
                      });
    if (!measured)
        return std::nullopt;
    // The decoder answered but found no bounds: an empty rectangle, so that callers stop waiting.
    return measured->shown ? measured->bounds : QRectF();
}

QRectF SvgTool::elementBounds(const QString &file, const QString &id) { return bounds(file, id).value_or(QRectF()); }

// The checks go from cheap to costly: the picture kept, a refusal noted earlier, the sheet's cost,
// the pixel limit, and only then the decoder.
QPixmap SvgTool::elementPixmap(const QString &file, const QString &id, QSizeF size) {
    Sheet *sheet = readableSheet(file);
    if (!sheet || size.isEmpty())
        return {};
    const qreal ratio = devicePixelRatio();
    // Fractions are rounded up: a width of 10.2 at ratio 1.5 is 15.3 and asks for 16 device
    // pixels. Each side is capped at INT_MAX first, as a larger double does not fit in the int it
    // becomes.
    const QSizeF exact = size * ratio;
    // Measured at the whole device pixels the drawing touches.
    const QSize device(qCeil(std::min(exact.width(), double(INT_MAX))), qCeil(std::min(exact.height(), double(INT_MAX))));
    const pictures::Key key{sheet->digest, id, device, pictures::Shape::Stretched};
    if (const std::optional<pictures::Picture> kept = pictures::find(key))
        return kept->pixels;
    // Refusals are noted with the size, because an element too costly at one size may be within
    // the limits at another.
    if (_measures.refused(sheet->digest, id, device) || !sheet->cost->open())
        return {};
    // No picture is drawn on more pixels than a picture may have.
    if (qint64(device.width()) * device.height() > theme_files::maxPicturePixels) {
        VEMO_ERR("%s: the element \"%s\" is not drawn at %d x %d, more than %lld pixels", qUtf8Printable(file),
                 qUtf8Printable(id), device.width(), device.height(),
                 static_cast<long long>(theme_files::maxPicturePixels));
        // Noted so that the next call stops at the check above, before it would log the same line
        // again.
        _measures.setRefused(sheet->digest, id, device);
        return {};
    }
    const std::optional<pictures::Picture> drawn =
        pictures::ask(key, question(file, *sheet, id, device, false),
                      [this, digest = sheet->digest, id, device, ratio](picture_decoder::Answer &answer) {
                          // The ratio is set on the answer itself, so that the picture handed out
                          // carries it. An Unknown verdict says nothing about the element, so it
                          // is not noted as a refusal.
                          if (answer.verdict == picture_decoder::Verdict::Within)
                              answer.pixels.setDevicePixelRatio(ratio);
                          else if (answer.verdict != picture_decoder::Verdict::Unknown)
                              _measures.setRefused(digest, id, device);
                      });
    return drawn ? drawn->pixels : QPixmap();
}

// False while the sheet is not readable: the renderer is empty then, and could not tell a missing
// element from one not known yet.
bool SvgTool::mayDraw(const QString &file, const QString &id, QSizeF size) {
    QSvgRenderer *renderer = getRenderer(file);
    if (!readableSheet(file))
        return false;
    return size.isEmpty() || !renderer->elementExists(id) || !elementPixmap(file, id, size).isNull();
}

// False as well while the decoder has not answered for the sheet, so a false here is not final.
bool SvgTool::isIconValid(QString file, QString id) {
    QSvgRenderer *renderer = getRenderer(file);
    return renderer->isValid() && renderer->elementExists(id);
}

std::optional<QSize> SvgTool::ownSize(const QString &file, const QString &id) {
    // The element's own size is the theme's to choose, so no larger than the screen shows.
    const std::optional<QRectF> known = bounds(file, id);
    if (!known)
        return std::nullopt;
    // Negative lengths count as 0, and the conversion to int cuts fractions: a bounded length of
    // 24.7 becomes 24.
    const QSizeF own = known->size();
    return QSize(int(ScreenGeometryUtils::boundedLength(qMax(0.0, own.width()))),
                 int(ScreenGeometryUtils::boundedLength(qMax(0.0, own.height()))));
}

// Goes through iconPixmap(), so the result is shared with getIconPixmap() calls for the same
// element and size.
QPixmap SvgTool::loadIconFromSvg(const QString &file, const QString &id) {
    if (!isIconValid(file, id))
        return {};
    const std::optional<QSize> own = ownSize(file, id);
    return own && !own->isEmpty() ? iconPixmap(file, id, *own) : QPixmap();
}

QPixmap SvgTool::iconPixmap(const QString &file, const QString &id, QSize size) {
    const qreal ratio = devicePixelRatio();
    const QSize device = (QSizeF(size) * ratio).toSize();
    // Multiplied as 64-bit numbers: 50000 x 50000 is 2500000000, more than an int holds.
    if (device.isEmpty() || qint64(device.width()) * device.height() > theme_files::maxPicturePixels)
        return {};
    Sheet *sheet = readableSheet(file);
    const auto transparent = [&] { return pictures::transparent(device, ratio); };
    if (!sheet)
        return transparent();
    const pictures::Key key{sheet->digest, id, device, pictures::Shape::Centred};
    if (const std::optional<pictures::Picture> kept = pictures::find(key))
        return kept->pixels;
    // Whole once what it is made of came: its bounds, and its pixels unless it draws nothing.
    const std::optional<QRectF> own = isIconValid(file, id) ? bounds(file, id) : QRectF();
    if (!own)
        return transparent();
    // Stays null when the bounds are empty. The icon is then a plain transparent one, and is kept
    // as finished.
    QPixmap element;
    if (!own->isEmpty()) {
        element = elementPixmap(file, id, own->size().scaled(QSizeF(size), Qt::KeepAspectRatio));
        if (element.isNull())
            return transparent();
    }
    // The element fills the icon exactly, so no canvas is needed.
    if (element.size() == device)
        return pictures::keep(key, element).pixels;
    // Centred on a transparent icon, pixel for pixel.
    QImage canvas(device, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before anything is drawn on it.
    canvas.fill(Qt::transparent);
    if (!element.isNull()) {
        QImage pixels = element.toImage();
        // At a ratio of 2 the painter would draw a 48 pixel image 24 pixels wide; at 1 each pixel
        // is copied as it is.
        pixels.setDevicePixelRatio(1);
        QPainter painter(&canvas);
        // Source replaces the canvas pixels, alpha included, where the default mode would blend
        // with them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint((device.width() - pixels.width()) / 2, (device.height() - pixels.height()) / 2),
                          pixels);
    }
    // Set only after painting: set earlier, the painter would take the offsets above as
    // device-independent units.
    canvas.setDevicePixelRatio(ratio);
    return pictures::keep(key, QPixmap::fromImage(std::move(canvas))).pixels;
}

QIcon SvgTool::getIcon(QString file, QString id, QSize size) {
    if (file.isEmpty() || id.isEmpty())
        return {};
    // Asked now, so that the icon has its pixels at its first paint when they come in time.
    iconPixmap(file, id, size);
    // The icon takes ownership of the engine.
    return QIcon(new ElementIconEngine(file, id, size));
}

QIcon SvgTool::getIcon(const QString &file, const QString &id) {
    if (file.isEmpty() || id.isEmpty())
        return {};
    // The result is dropped: the call only gets the decoder started before the first paint.
    loadIconFromSvg(file, id);
    // The empty size tells the engine to use the element's own.
    return QIcon(new ElementIconEngine(file, id, QSize()));
}

QPixmap SvgTool::getIconPixmap(QString file, QString id, QSize size) {
    if (file.isEmpty() || id.isEmpty())
        return {};
    return iconPixmap(file, id, size);
}

// Scaled as a logo is (see scaled()), but drawn by the decoder at that size.
QPixmap SvgTool::defaultIcon(const char *elementId, int width, int height) {
    if (!elementId)
        return {};
    const QString file = themePath() + QStringLiteral("icons/icons.svg");
    const QString id = QLatin1String(elementId);
    if (!isIconValid(file, id))
        return {};
    const std::optional<QSize> own = ownSize(file, id);
    if (!own || own->isEmpty())
        return {};
    QSize size = *own;
    // For an own size of 64 x 32, width 100 and height 0 give 100 x 50. At least 1 pixel is kept:
    // 200 x 1 at width 20 would otherwise round to a height of 0. The division is sound because an
    // empty own size has returned above.
    if (width > 0 && height == 0)
        size = QSize(width, qMax(1, qRound(own->height() * double(width) / own->width())));
    else if (width == 0 && height > 0)
        size = QSize(qMax(1, qRound(own->width() * double(height) / own->height())), height);
    else if (width > 0 && height > 0)
        size = QSize(width, height);
    // The own size shares the icon that loadIconFromSvg() keeps. Until the pixels come, that path
    // gives a transparent pixmap, while elementPixmap() gives a null one.
    return size == *own ? loadIconFromSvg(file, id) : elementPixmap(file, id, QSizeF(size));
}

QPixmap SvgTool::getDefaultChannelIcon(AvContent::StreamType type, int width, int height) {
    switch (type) {
    case AvContent::STREAM_TYPE_TV:
        return defaultIcon("icon_default_video", width, height);
    case AvContent::STREAM_TYPE_RADIO:
        return defaultIcon("icon_default_audio", width, height);
    default:
        return {};
    }
}

QPixmap SvgTool::getDefaultChannelIcon(AvContent::AvType type, int width, int height) {
    switch (type) {
    case AvContent::AV_TYPE_PROGRAM:
        return defaultIcon("icon_default_video", width, height);
    case AvContent::AV_TYPE_RECORDING:
        return defaultIcon("icon_mmg", width, height);
    default:
        return {};
    }
}

// Chosen by the stream type alone, so the recording icon of the AvType overload is not used here.
QPixmap SvgTool::getDefaultChannelIcon(AvContent *content, int width, int height) {
    if (!content)
        return {};
    return getDefaultChannelIcon(content->getStreamType(), width, height);
}

QPixmap SvgTool::logo(const QString &path) {
    // A missing logo, or one that is not a regular file, is looked for again next time.
    const std::optional<pictures::Digest> what = path.isEmpty() ? std::nullopt : pictures::fileIdentity(path);
    if (!what)
        return {};
    const pictures::Key key{*what, QString(), QSize(), pictures::Shape::Own};
    // Noted before asking, so that clearChannelIconsCache() also reaches a logo whose answer is
    // still to come.
    _logos.insert(key);
    const std::optional<pictures::Picture> decoded =
        pictures::ask(key, [path](picture_decoder::Answered answered) {
            picture_decoder::decodeFileWaited(path, QSize(), std::move(answered));
        });
    return decoded ? decoded->pixels : QPixmap();
}

QImage SvgTool::getChannelIconWithUrl(QString path) { return logo(path).toImage(); }

QPixmap SvgTool::getChannelIcon(AvContent *content, int width, int height) {
    if (!content)
        return {};
    const QString folder = logoFolder();
    const QString path = QString::fromStdString(logoDatabase(folder)->getFilename(content));
    // A content's logo address comes from broadcast data or a plug-in: it must not open files
    // outside the theme's logos.
    if (!isInside(path, themePath() + folder))
        return {};
    // Only the logo at its own size is kept; the scaled copy is made anew at each call.
    return scaled(logo(path), width, height);
}

QPixmap SvgTool::getChannelIcon(std::string id, int width, int height) {
    if (id.empty())
        return {};
    return scaled(logo(QString::fromStdString(logoDatabase(logoFolder())->getFilename(id))), width, height);
}

// The exchange empties `_logos` before the loop forgets anything. A key whose picture stays in the
// store is noted again the next time logo() asks for it.
void SvgTool::clearChannelIconsCache() {
    // A logo left out is not decoded again in the run while its file is the same; what comes of an
    // earlier ask is dropped.
    for (const pictures::Key &key : std::exchange(_logos, {}))
        if (const std::optional<pictures::Picture> kept = pictures::find(key); !kept || kept->shown)
            pictures::forget(key);
}

// Measures are saved before they are forgotten, or the new ones would be lost. pictures::clear()
// empties the store for its other users too, and renderers given out by getRenderer() are gone
// after this.
void SvgTool::cleanup() {
    if (_measures.unsaved())
        _measures.save();
    _logos.clear();
    _sheets.clear();
    pictures::clear();
    _measures.forget();
}
