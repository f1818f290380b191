#include "Utils/SvgTool.h"

#define VEMO_LOG_SOURCE "src/Utils/SvgTool"

#include <QFileInfo>
#include <QPainter>
#include <QtMath>
#include <QSvgRenderer>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/ThemeFiles.h"
#include "morvane/LogoDatabase.h"

SvgTool *SvgTool::_instance = nullptr;

namespace {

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

void SvgTool::paintElement(const QString &file, const QString &id, QPaintDevice *device, const QRectF &box) {
    const QSizeF own = elementBounds(file, id).size();
    if (own.isEmpty())
        return;
    const QSizeF size = own.scaled(box.size(), Qt::KeepAspectRatio);
    if (!mayDraw(file, id, size))
        return;
    QPainter painter(device);
    getRenderer(file)->render(&painter, id, QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size));
}

SvgTool *SvgTool::getInstance() {
    if (!_instance)
        _instance = new SvgTool();
    return _instance;
}

SvgTool::~SvgTool() { cleanup(); }

QSvgRenderer *SvgTool::getRenderer(QString file) {
    auto &renderer = _renderers[file];
    if (renderer)
        return renderer.get();
    renderer = std::make_unique<QSvgRenderer>();
    Sheet &sheet = _sheets[file];
    if (std::optional<QByteArray> bytes = theme_files::readRegularFile(file, theme_files::maxSvgBytes)) {
        sheet.bytes = std::move(*bytes);
        sheet.digest = picture_decoder::digestOf(sheet.bytes);
        sheet.readable = readable(file, sheet);
        if (sheet.readable)
            renderer->load(sheet.bytes);
    }
    return renderer.get();
}

bool SvgTool::readable(const QString &file, const Sheet &sheet) {
    if (const std::optional<bool> known = _measures.sheetReads(sheet.digest))
        return *known;
    const picture_decoder::Verdict verdict = picture_decoder::readSheet(file, sheet.bytes, sheet.digest);
    if (verdict != picture_decoder::Verdict::Unknown)
        _measures.setSheetReads(sheet.digest, verdict == picture_decoder::Verdict::Within);
    return verdict == picture_decoder::Verdict::Within;
}

QByteArray SvgTool::sheetBytes(const QString &file) {
    getRenderer(file);
    const Sheet &sheet = _sheets[file];
    return sheet.readable ? sheet.bytes : QByteArray();
}

QRectF SvgTool::elementBounds(const QString &file, const QString &id) {
    getRenderer(file);
    const Sheet &sheet = _sheets[file];
    if (!sheet.readable)
        return {};
    if (const std::optional<QRectF> known = _measures.bounds(sheet.digest, id))
        return *known;
    QRectF bounds;
    const picture_decoder::Verdict verdict =
        picture_decoder::measureElement(file, sheet.bytes, sheet.digest, id, &bounds);
    if (verdict != picture_decoder::Verdict::Unknown)
        _measures.setBounds(sheet.digest, id, verdict == picture_decoder::Verdict::Within ? bounds : QRectF());
    return verdict == picture_decoder::Verdict::Within ? bounds : QRectF();
}

bool SvgTool::mayDraw(const QString &file, const QString &id, QSizeF size) {
    getRenderer(file);
    const Sheet &sheet = _sheets[file];
    if (!sheet.readable)
        return false;
    if (size.isEmpty())
        return true;
    // No picture is drawn on more pixels than a picture may have.
    if (size.width() * size.height() > double(theme_files::maxPicturePixels) ||
        std::max(size.width(), size.height()) > double(theme_files::maxPicturePixels)) {
        VEMO_ERR("%s: the element \"%s\" is not drawn at %.0f x %.0f, more than %lld pixels", qUtf8Printable(file),
                 qUtf8Printable(id), size.width(), size.height(), static_cast<long long>(theme_files::maxPicturePixels));
        return false;
    }
    // Measured at the whole pixels the drawing touches.
    const QSize drawn(qCeil(size.width()), qCeil(size.height()));
    switch (_measures.element(sheet.digest, id, drawn)) {
    case SvgMeasures::Known::Within:
        return true;
    case SvgMeasures::Known::Refused:
        VEMO_ERR("%s: the element \"%s\" is not drawn at %d x %d: the decoder could not draw it within its limits",
                 qUtf8Printable(file), qUtf8Printable(id), drawn.width(), drawn.height());
        return false;
    case SvgMeasures::Known::Unknown:
        break;
    }
    const picture_decoder::Verdict verdict =
        picture_decoder::drawElement(file, sheet.bytes, sheet.digest, id, drawn);
    if (verdict != picture_decoder::Verdict::Unknown)
        _measures.setElement(sheet.digest, id, drawn, verdict == picture_decoder::Verdict::Within);
    return verdict == picture_decoder::Verdict::Within;
}

bool SvgTool::isIconValid(QString file, QString id) {
    QSvgRenderer *renderer = getRenderer(file);
    return renderer->isValid() && renderer->elementExists(id);
}

QPixmap SvgTool::loadIconFromSvg(const QString &file, const QString &id) {
    QSvgRenderer *renderer = getRenderer(file);
    if (!renderer->isValid() || !renderer->elementExists(id))
        return {};
    // The element's own size is the theme's to choose, so no larger than the screen shows.
    const QSizeF own = elementBounds(file, id).size();
    const QSizeF bounds(ScreenGeometryUtils::boundedLength(qMax(0.0, own.width())),
                        ScreenGeometryUtils::boundedLength(qMax(0.0, own.height())));
    QPixmap pixmap(static_cast<int>(bounds.width()), static_cast<int>(bounds.height()));
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(QColor(0, 0, 0, 0));
    paintElement(file, id, &pixmap, QRectF(QPointF(0, 0), bounds));
    return pixmap;
}

QIcon SvgTool::getIcon(QString file, QString id, QSize size) {
    if (file.isEmpty() || id.isEmpty())
        return {};
    // The file is part of the key: one id in two sheets gives two icons.
    const QString key = file + QChar(0x1f) + id + QChar(0x1f) + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    const auto cached = _icons.constFind(key);
    if (cached != _icons.constEnd())
        return cached.value();
    QPixmap pixmap(size);
    pixmap.fill(QColor(0, 0, 0, 0));
    QSvgRenderer *renderer = getRenderer(file);
    if (renderer->isValid() && renderer->elementExists(id))
        paintElement(file, id, &pixmap, QRectF(QPointF(0, 0), QSizeF(size)));
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    _icons.insert(key, icon);
    return icon;
}

QPixmap SvgTool::getIconPixmap(QString file, QString id, QSize size) {
    return getIcon(file, id, size).pixmap(size, QIcon::Normal, QIcon::Off);
}

QPixmap SvgTool::defaultIcon(const char *elementId, int width, int height) {
    if (!elementId)
        return {};
    return scaled(loadIconFromSvg(themePath() + QStringLiteral("icons/icons.svg"), QLatin1String(elementId)), width, height);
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
    if (path.isEmpty())
        return {};
    // A missing logo, or one that is not a regular file, is looked for again next time; a file
    // that the decoder leaves out stays a null image until the cache is cleared.
    const std::optional<QByteArray> bytes = theme_files::readRegularFile(path, theme_files::maxPictureBytes);
    if (!bytes)
        return {};
    const QImage image = picture_decoder::decode(path, *bytes);
    _channelIcons.insert(path, image);
    return image;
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

void SvgTool::clearChannelIconsCache() { _channelIcons.clear(); }

void SvgTool::cleanup() {
    _channelIcons.clear();
    _icons.clear();
    _renderers.clear();
    _sheets.clear();
    _measures.forget();
}
