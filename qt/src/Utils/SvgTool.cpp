#include "Utils/SvgTool.h"

#define VEMO_LOG_SOURCE "src/Utils/SvgTool"

#include <climits>
#include <memory>

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QtMath>
#include <QSvgRenderer>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/SvgStill.h"
#include "Utils/ThemeFiles.h"
#include "Utils/UiClock.h"
#include "morvane/LogoDatabase.h"

SvgTool *SvgTool::_instance = nullptr;

namespace {

// A sheet the decoder gave no answer about (it was stopped at its deadline, or could not be
// started) is asked about again after this long, not at every paint.
constexpr int64_t kAskAgainMs = 10000;
// What the interface waits for a sheet's elements in a run, at most: a few elements that go past
// the decoder's limits (each holds it up to the limit), and in all far more than a theme's
// sheet costs at its first start on a busy machine. Past it, its further elements are not drawn
// in the run; what was drawn stays.
constexpr int kMaxOverLimit = 3;
constexpr int64_t kMaxSheetWaitMs = 60000;
// The elements' pixels kept at most: every icon of a theme at the sizes it is shown at, many
// times over. The oldest go first, and are drawn again when asked for.
constexpr qint64 kMaxPixelBytes = qint64(256) << 20;
constexpr std::size_t kMaxPixelEntries = 8192;

// The device pixels of the screen for each of the interface's pixels.
qreal devicePixelRatio() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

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
    if (base.isEmpty() || file.isEmpty())
        return false;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return file.startsWith(base);
}

// Width only or height only keeps the aspect ratio, both stretch, anything else is unscaled.
QPixmap scaled(const QPixmap &pixmap, int width, int height) {
    if (pixmap.isNull())
        return pixmap;
    if (width > 0 && height == 0)
        return pixmap.scaledToWidth(width, Qt::FastTransformation);
    if (width == 0 && height > 0)
        return pixmap.scaledToHeight(height, Qt::FastTransformation);
    if (width > 0 && height > 0)
        return pixmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return pixmap;
}

} // namespace

SvgTool *SvgTool::getInstance() {
    if (!_instance)
        _instance = new SvgTool();
    return _instance;
}

SvgTool::~SvgTool() { cleanup(); }

QSvgRenderer *SvgTool::getRenderer(QString file) {
    auto &renderer = _renderers[file];
    if (!renderer) {
        renderer = std::make_unique<QSvgRenderer>();
        Sheet &sheet = _sheets[file];
        std::optional<QByteArray> bytes = theme_files::readRegularFile(file, theme_files::maxSvgBytes);
        // A file made later is not read until cleanup.
        sheet.settled = !bytes;
        if (bytes) {
            sheet.bytes = std::move(*bytes);
            sheet.digest = picture_decoder::digestOf(sheet.bytes);
        }
    }
    Sheet &sheet = _sheets[file];
    if (sheet.settled || UiClock::nowMs() < sheet.askAgainAt)
        return renderer.get();
    picture_decoder::Verdict verdict = picture_decoder::Verdict::Unknown;
    if (const std::optional<bool> known = _measures.sheetReads(sheet.digest)) {
        verdict = *known ? picture_decoder::Verdict::Within : picture_decoder::Verdict::Refused;
    } else {
        const int64_t since = UiClock::nowMs();
        verdict = picture_decoder::readSheet(file, sheet.bytes, sheet.digest);
        _measures.setSheetReads(sheet.digest, verdict);
        saveLater();
        if (!answered(file, sheet, since, verdict))
            return renderer.get();
    }
    sheet.settled = true;
    sheet.readable = verdict == picture_decoder::Verdict::Within;
    if (sheet.readable)
        renderer->load(theme_files::withoutAnimation(sheet.bytes));
    return renderer.get();
}

bool SvgTool::answered(const QString &file, Sheet &sheet, int64_t since, picture_decoder::Verdict verdict) {
    const bool mayAskBefore = mayAsk(sheet);
    sheet.waitedMs += UiClock::nowMs() - since;
    sheet.overLimit += verdict == picture_decoder::Verdict::OverLimit ? 1 : 0;
    if (mayAskBefore && !mayAsk(sheet))
        VEMO_ERR("%s: no more of its elements are drawn in this run: they held the interface %lld ms, and %d went "
                 "past the decoder's limits",
                 qUtf8Printable(file), static_cast<long long>(sheet.waitedMs), sheet.overLimit);
    if (verdict != picture_decoder::Verdict::Unknown)
        return true;
    sheet.askAgainAt = UiClock::nowMs() + kAskAgainMs;
    return false;
}

bool SvgTool::mayAsk(const Sheet &sheet) {
    return sheet.overLimit < kMaxOverLimit && sheet.waitedMs < kMaxSheetWaitMs;
}

SvgTool::Sheet *SvgTool::readableSheet(const QString &file) {
    getRenderer(file);
    Sheet &sheet = _sheets[file];
    return sheet.readable && UiClock::nowMs() >= sheet.askAgainAt ? &sheet : nullptr;
}

void SvgTool::saveLater() {
    if (_savePosted || !_measures.unsaved())
        return;
    _savePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _savePosted = false;
            if (_measures.unsaved())
                _measures.save();
        },
        Qt::QueuedConnection);
}

QRectF SvgTool::elementBounds(const QString &file, const QString &id) {
    Sheet *sheet = readableSheet(file);
    if (!sheet)
        return {};
    if (const std::optional<QRectF> known = _measures.bounds(sheet->digest, id))
        return *known;
    if (!mayAsk(*sheet))
        return {};
    QRectF bounds;
    const int64_t since = UiClock::nowMs();
    const picture_decoder::Verdict verdict =
        picture_decoder::measureElement(file, sheet->bytes, sheet->digest, id, &bounds);
    _measures.setBounds(sheet->digest, id, verdict, bounds);
    saveLater();
    answered(file, *sheet, since, verdict);
    return verdict == picture_decoder::Verdict::Within ? bounds : QRectF();
}

QPixmap SvgTool::elementPixmap(const QString &file, const QString &id, QSizeF size) {
    Sheet *sheet = readableSheet(file);
    if (!sheet || size.isEmpty())
        return {};
    const qreal ratio = devicePixelRatio();
    const QSizeF exact = size * ratio;
    // Measured at the whole device pixels the drawing touches.
    const QSize device(qCeil(std::min(exact.width(), double(INT_MAX))), qCeil(std::min(exact.height(), double(INT_MAX))));
    const PixelKey key{sheet->digest, id, device.width(), device.height()};
    if (const auto kept = _pixels.kept.find(key); kept != _pixels.kept.end())
        return kept->second;
    if (_measures.refused(sheet->digest, id, device) || !mayAsk(*sheet))
        return {};
    // No picture is drawn on more pixels than a picture may have.
    if (qint64(device.width()) * device.height() > theme_files::maxPicturePixels) {
        VEMO_ERR("%s: the element \"%s\" is not drawn at %d x %d, more than %lld pixels", qUtf8Printable(file),
                 qUtf8Printable(id), device.width(), device.height(),
                 static_cast<long long>(theme_files::maxPicturePixels));
        _measures.setRefused(sheet->digest, id, device);
        return {};
    }
    QImage image;
    const int64_t since = UiClock::nowMs();
    const picture_decoder::Verdict verdict =
        picture_decoder::drawElement(file, sheet->bytes, sheet->digest, id, device, &image);
    if (!answered(file, *sheet, since, verdict))
        return {};
    if (verdict != picture_decoder::Verdict::Within) {
        _measures.setRefused(sheet->digest, id, device);
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    const qint64 bytes = qint64(device.width()) * device.height() * 4;
    while (!_pixels.oldestFirst.empty() &&
           (_pixels.bytes + bytes > kMaxPixelBytes || _pixels.oldestFirst.size() >= kMaxPixelEntries)) {
        const auto dropped = _pixels.kept.find(_pixels.oldestFirst.front());
        _pixels.bytes -= qint64(dropped->second.width()) * dropped->second.height() * 4;
        _pixels.kept.erase(dropped);
        _pixels.oldestFirst.pop_front();
    }
    _pixels.kept.emplace(key, pixmap);
    _pixels.oldestFirst.push_back(key);
    _pixels.bytes += pixmap.isNull() ? 0 : bytes;
    return pixmap;
}

bool SvgTool::mayDraw(const QString &file, const QString &id, QSizeF size) {
    QSvgRenderer *renderer = getRenderer(file);
    if (!readableSheet(file))
        return false;
    return size.isEmpty() || !renderer->elementExists(id) || !elementPixmap(file, id, size).isNull();
}

bool SvgTool::isIconValid(QString file, QString id) {
    QSvgRenderer *renderer = getRenderer(file);
    return renderer->isValid() && renderer->elementExists(id);
}

QSize SvgTool::ownSize(const QString &file, const QString &id) {
    // The element's own size is the theme's to choose, so no larger than the screen shows.
    const QSizeF own = elementBounds(file, id).size();
    return QSize(int(ScreenGeometryUtils::boundedLength(qMax(0.0, own.width()))),
                 int(ScreenGeometryUtils::boundedLength(qMax(0.0, own.height()))));
}

QPixmap SvgTool::loadIconFromSvg(const QString &file, const QString &id) {
    if (!isIconValid(file, id))
        return {};
    const QSize own = ownSize(file, id);
    return own.isEmpty() ? QPixmap() : icon(file, id, own).second;
}

const std::pair<QIcon, QPixmap> &SvgTool::icon(const QString &file, const QString &id, QSize size) {
    // The file is part of the key: one id in two sheets gives two icons.
    const QString key = file + QChar(0x1f) + id + QChar(0x1f) + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    if (const auto kept = _icons.constFind(key); kept != _icons.constEnd())
        return kept.value();
    const qreal ratio = devicePixelRatio();
    const QSize device = (QSizeF(size) * ratio).toSize();
    QPixmap pixmap;
    if (isIconValid(file, id)) {
        const QSizeF own = elementBounds(file, id).size();
        if (!own.isEmpty())
            pixmap = elementPixmap(file, id, own.scaled(QSizeF(size), Qt::KeepAspectRatio));
    }
    // The element's pixels as they are when they fill the icon; centred on a transparent one
    // otherwise, pixel for pixel.
    if (pixmap.size() != device && !device.isEmpty() &&
        qint64(device.width()) * device.height() <= theme_files::maxPicturePixels) {
        QImage canvas(device, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        if (!pixmap.isNull()) {
            QImage pixels = pixmap.toImage();
            pixels.setDevicePixelRatio(1);
            QPainter painter(&canvas);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint((device.width() - pixels.width()) / 2, (device.height() - pixels.height()) / 2),
                              pixels);
        }
        pixmap = QPixmap::fromImage(std::move(canvas));
        pixmap.setDevicePixelRatio(ratio);
    } else if (pixmap.size() != device) {
        pixmap = QPixmap();
    }
    QIcon made;
    made.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    return *_icons.insert(key, {made, pixmap});
}

QIcon SvgTool::getIcon(QString file, QString id, QSize size) {
    if (file.isEmpty() || id.isEmpty())
        return {};
    return icon(file, id, size).first;
}

QPixmap SvgTool::getIconPixmap(QString file, QString id, QSize size) {
    if (file.isEmpty() || id.isEmpty())
        return {};
    return icon(file, id, size).second;
}

// Scaled as a logo is (see scaled()), but drawn by the decoder at that size.
QPixmap SvgTool::defaultIcon(const char *elementId, int width, int height) {
    if (!elementId)
        return {};
    const QString file = themePath() + QStringLiteral("icons/icons.svg");
    const QString id = QLatin1String(elementId);
    if (!isIconValid(file, id))
        return {};
    const QSize own = ownSize(file, id);
    if (own.isEmpty())
        return {};
    QSize size = own;
    if (width > 0 && height == 0)
        size = QSize(width, qMax(1, qRound(own.height() * double(width) / own.width())));
    else if (width == 0 && height > 0)
        size = QSize(qMax(1, qRound(own.width() * double(height) / own.height())), height);
    else if (width > 0 && height > 0)
        size = QSize(width, height);
    return size == own ? loadIconFromSvg(file, id) : elementPixmap(file, id, QSizeF(size));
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

QPixmap SvgTool::getDefaultChannelIcon(AvContent *content, int width, int height) {
    if (!content)
        return {};
    return getDefaultChannelIcon(content->getStreamType(), width, height);
}

QImage SvgTool::getChannelIconWithUrl(QString path) {
    const auto cached = _channelIcons.constFind(path);
    if (cached != _channelIcons.constEnd())
        return cached.value();
    // A missing logo, or one that is not a regular file, is looked for again next time.
    if (path.isEmpty() || _channelIconsComing.contains(path) || !QFileInfo(path).isFile())
        return {};
    _channelIconsComing.insert(path);
    // Whether askPixmap has returned: a logo that comes after it is one its caller showed none of.
    const auto returned = std::make_shared<bool>(false);
    const auto came = [this, path, returned, asked = _channelIconsAsked](theme_files::SharedPixmap logo) {
        if (asked != _channelIconsAsked)
            return;
        _channelIconsComing.remove(path);
        // A file the decoder leaves out stays a null image until the cache is cleared; one that went
        // meanwhile is looked for again.
        if (logo->isNull() && !QFileInfo(path).isFile())
            return;
        _channelIcons.insert(path, logo->toImage());
        if (*returned)
            tellPicturesCame();
    };
    theme_files::askPixmap(this, path, came);
    *returned = true;
    const auto held = _channelIcons.constFind(path);
    return held != _channelIcons.constEnd() ? held.value() : QImage();
}

bool SvgTool::channelIconsComing() const { return !_channelIconsComing.isEmpty(); }

void SvgTool::tellPicturesCame() {
    if (_picturesCamePosted)
        return;
    _picturesCamePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _picturesCamePosted = false;
            emit signal_picturesCame();
        },
        Qt::QueuedConnection);
}

QPixmap SvgTool::logo(const QString &path, int width, int height) {
    return scaled(QPixmap::fromImage(getChannelIconWithUrl(path)), width, height);
}

QPixmap SvgTool::getChannelIcon(AvContent *content, int width, int height) {
    if (!content)
        return {};
    const QString folder = logoFolder();
    const QString path = QString::fromStdString(logoDatabase(folder)->getFilename(content));
    // A content's logo address comes from broadcast data or a plug-in: it must not open files
    // outside the theme's logos.
    if (!isInside(path, themePath() + folder))
        return {};
    return logo(path, width, height);
}

QPixmap SvgTool::getChannelIcon(std::string id, int width, int height) {
    if (id.empty())
        return {};
    return logo(QString::fromStdString(logoDatabase(logoFolder())->getFilename(id)), width, height);
}

void SvgTool::clearChannelIconsCache() { forgetChannelIcons(); }

void SvgTool::forgetChannelIcons() {
    _channelIcons.clear();
    _channelIconsComing.clear();
    ++_channelIconsAsked;
}

void SvgTool::cleanup() {
    if (_measures.unsaved())
        _measures.save();
    forgetChannelIcons();
    _icons.clear();
    _renderers.clear();
    _sheets.clear();
    _pixels = {};
    _measures.forget();
}
