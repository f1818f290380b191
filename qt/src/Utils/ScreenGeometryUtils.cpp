/*
 * Keeps the screen and theme sizes, the unit layout worked out from them and the display switches
 * in file-level variables behind plain setters and getters, and reads theme texts into colours,
 * fonts and gradients. The variables take no lock. The screen size must be stored before the unit
 * width is calculated; the scales and length bounds also read the stored sizes on each call, so a
 * later change shows at once. The gradient and font readers split their text with one shared
 * helper, and colours go through a hex pair reader whose failures become a fallback colour.
 */
#include "Utils/ScreenGeometryUtils.h"

#include <climits>

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QStringList>

#include "ThemeReader/Properties.h"
#include "Utils/ErrorLog.h"

namespace {

// Started while the program's statics are set up, so the times in the error lines count from there
// and not from the first error.
const QElapsedTimer sourceStart = startedTimer();
constexpr const char *kSource = "src/Utils/ScreenGeometryUtils";

// An empty size means not set yet: the unit calculation refuses it, and the length bounds fall
// back to the largest theme length.
QSize screenSize(0, 0);
QSize themeScreenSize(0, 0);
// These five values belong together: calculateDefaultUnitWidth replaces all of them or none.
int defaultUnitWidth = 240;
int defaultUnitCount = 3;
int pixelOverhead = 0;
int marginWidth = 24;
int spacerWidth = 4;
QGraphicsItem::CacheMode itemsCacheMode = QGraphicsItem::NoCache;
QGraphicsView::ViewportUpdateMode fullScreenViewUpdateMode = QGraphicsView::FullViewportUpdate;
QString swipeChannelsMode = QStringLiteral("LEFTNEXT");
bool smoothTransformation = false;
bool openGL = false;
bool noVideoFlag = false;
bool zrImage = true;

int elapsed() { return static_cast<int>(sourceStart.elapsed()); }

// Drops every ";" when the text ends with one, trims, splits at "," keeping empty fields.
QStringList fields(QString text) {
    // An empty text still gives one empty field, so the callers' checks on the number of fields
    // turn it away.
    if (text.endsWith(QLatin1Char(';')))
        text.remove(QLatin1Char(';'));
    return text.trimmed().split(QLatin1Char(','));
}

// Reads the two digits at pair `index`. Past the end of the text there is nothing to convert, so
// `ok` turns false: pair 3 of "FF0000" fails this way, which is how a missing alpha is noticed.
// `ok` must not be null.
int hexPair(const QString &text, int index, bool *ok) {
    const int value = text.mid(index * 2, 2).toInt(ok, 16);
    // A text such as "-5" converts without error, but a negative value is no colour part.
    if (value < 0)
        *ok = false;
    return value;
}

// A theme value written so that part of it is lost: one error line per key (or per text when
// no key names it), however often the value is read. The GUI thread alone parses theme values.
void logSlip(int line, const QString &key, const QString &text, const char *what) {
    // Never emptied, so a key that was reported stays silent for a different slip too, even after
    // its text changes.
    static QSet<QString> logged;
    const QString name = key.isEmpty() ? text : key;
    if (logged.contains(name))
        return;
    logged.insert(name);
    errPrintfStyle(elapsed(), kSource, line, "theme value %s \"%s\": %s", qUtf8Printable(name), qUtf8Printable(text),
                   what);
}

// Reads "position,colour" pairs. "0,FF0000,1,0000FF80;" gives opaque red at 0 and blue with alpha
// 128 at 1. Fewer than four fields, that is fewer than two whole stops, leave the gradient without
// stops of its own, which Qt paints from black to white.
template <typename Gradient> Gradient gradientWithStops(const QString &text, const QString &key) {
    Gradient gradient;
    const QStringList parts = fields(text);
    if (parts.size() <= 3)
        return gradient;
    // A lone last position without its colour is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const double position = parts[i].toDouble();
        const QString &colour = parts[i + 1];
        // The length is taken before trimming, so " 0000FF80" counts nine characters and goes to
        // the reader without alpha, which makes it opaque. The slip is logged because the colour
        // still looks right in the theme.
        if (colour.size() != 8 && colour.trimmed().size() == 8)
            logSlip(__LINE__, key, text, "a colour with a blank beside it reads without its alpha digits");
        // An unreadable colour of eight characters becomes fully transparent, one of another
        // length opaque black.
        gradient.setColorAt(position, colour.size() == 8
                                          ? ScreenGeometryUtils::createColorFromRGBAHex(colour, key)
                                          : ScreenGeometryUtils::createColorFromRGBHex(colour, QColor(0, 0, 0, 255)));
    }
    return gradient;
}

QScreen *screen() { return QGuiApplication::primaryScreen(); }

// `length`, no longer than the screen's `side` (when one is stored) or than any theme length.
double boundedBy(double length, int side) {
    // A NaN fails the comparison below and so comes out as the bound; negative lengths pass
    // unchanged.
    const double bound = side > 0 ? side : theme_range::length.maximum;
    return length <= bound ? length : bound;
}

} // namespace

void ScreenGeometryUtils::setScreenSize(const QSize &size) { screenSize = size; }
QSize ScreenGeometryUtils::getScreenSize() { return screenSize; }
void ScreenGeometryUtils::setThemeScreenSize(QSize size) { themeScreenSize = size; }
QSize ScreenGeometryUtils::getThemeScreenSize() { return themeScreenSize; }

// Fits as many units as the minimum width allows, then widens them to share the rest. Width 1280,
// margin 24, minimum 240 and spacer 4: 1232 holds 5 units, their 4 gaps leave 1216, so each unit
// gets 243 and 1 pixel is left as overhead. Every refusal returns before anything is stored, so
// the values of an earlier successful call stay in force.
void ScreenGeometryUtils::calculateDefaultUnitWidth(int margin, int minimumUnitWidth, int spacer) {
    if (screenSize.width() < 1 || screenSize.height() < 1) {
        errPrintfStyle(elapsed(), kSource, __LINE__, "calculateDefaultUnitWidth() - screen size not set, using default: 240px");
        return;
    }
    if (margin < 0) {
        errPrintfStyle(elapsed(), kSource, __LINE__,
                       "calculateDefaultUnitWidth() - invalid margin width. Must be zero or greater: %d Using default: 240px",
                       margin);
        return;
    }
    if (minimumUnitWidth <= 0) {
        errPrintfStyle(elapsed(), kSource, __LINE__,
                       "calculateDefaultUnitWidth() - invalid minimum unit width. Must be greater than zero %d Using default: 240px",
                       minimumUnitWidth);
        return;
    }
    int available = screenSize.width() - 2 * margin;
    const int firstCount = available / minimumUnitWidth;
    available -= (firstCount - 1) * spacer;
    // Counted again because the gaps may cost a unit: 1202 holds 5 units of 240, but the 1186 left
    // after 4 gaps of 4 holds only 4.
    const int unitCount = available / minimumUnitWidth;
    if (unitCount <= 0) {
        errPrintfStyle(elapsed(), kSource, __LINE__,
                       "calculateDefaultUnitWidth() - no unit fits the screen width %d Using default: 240px",
                       screenSize.width());
        return;
    }
    const int unitWidth = available / unitCount;
    defaultUnitWidth = unitWidth;
    defaultUnitCount = unitCount;
    pixelOverhead = available - unitCount * unitWidth;
    marginWidth = margin;
    spacerWidth = spacer;
}

int ScreenGeometryUtils::getDefaultUnitWidth() { return defaultUnitWidth; }
int ScreenGeometryUtils::getDefaultUnitCount() { return defaultUnitCount; }
int ScreenGeometryUtils::getPixelOverhead() { return pixelOverhead; }
int ScreenGeometryUtils::getMarginWidth() { return marginWidth; }
int ScreenGeometryUtils::getSpacerWidth() { return spacerWidth; }

// A theme width of 0 gives scale 0 instead of a division by zero.
double ScreenGeometryUtils::getWidthScale() {
    return themeScreenSize.width() == 0 ? 0.0 : double(screenSize.width()) / themeScreenSize.width();
}

double ScreenGeometryUtils::getHeightScale() {
    return themeScreenSize.height() == 0 ? 0.0 : double(screenSize.height()) / themeScreenSize.height();
}

// The smaller scale keeps the theme's proportions within both sides: 1920x1080 over 1280x800 gives
// 1.5 and 1.35, so 1.35.
double ScreenGeometryUtils::getSmartScale() { return qMin(getWidthScale(), getHeightScale()); }
// The value comes back unscaled, so getSizeFor returns its size as it came and `scaled` makes no
// difference in getFont.
double ScreenGeometryUtils::getWidthFor(double value) { return value; }
double ScreenGeometryUtils::getHeightFor(double value) { return value; }

QSize ScreenGeometryUtils::getSizeFor(QSize size) {
    return QSize(static_cast<int>(getWidthFor(size.width())), static_cast<int>(getHeightFor(size.height())));
}

// For lengths tied to neither direction, hence the longer side.
double ScreenGeometryUtils::boundedLength(double length) {
    return boundedBy(length, qMax(screenSize.width(), screenSize.height()));
}
double ScreenGeometryUtils::boundedWidth(double length) { return boundedBy(length, screenSize.width()); }
double ScreenGeometryUtils::boundedHeight(double length) { return boundedBy(length, screenSize.height()); }

void ScreenGeometryUtils::setItemsCacheMode(QGraphicsItem::CacheMode mode) { itemsCacheMode = mode; }
QGraphicsItem::CacheMode ScreenGeometryUtils::getItemsCacheMode() { return itemsCacheMode; }
void ScreenGeometryUtils::setFullScreenViewUpdateMode(QGraphicsView::ViewportUpdateMode mode) { fullScreenViewUpdateMode = mode; }
QGraphicsView::ViewportUpdateMode ScreenGeometryUtils::getFullScreenViewUpdateMode() { return fullScreenViewUpdateMode; }
void ScreenGeometryUtils::setSwipeChannelsMode(QString mode) { swipeChannelsMode = mode; }
QString ScreenGeometryUtils::getSwipeChannelsMode() { return swipeChannelsMode; }
void ScreenGeometryUtils::setSmoothTransformation(bool on) { smoothTransformation = on; }
bool ScreenGeometryUtils::isSmoothTransformation() { return smoothTransformation; }
void ScreenGeometryUtils::useOpenGL(bool on) { openGL = on; }
bool ScreenGeometryUtils::isUsingOpenGL() { return openGL; }
void ScreenGeometryUtils::noVideo(bool on) { noVideoFlag = on; }
bool ScreenGeometryUtils::isNoVideo() { return noVideoFlag; }
void ScreenGeometryUtils::useZrImage(bool on) { zrImage = on; }
bool ScreenGeometryUtils::isUsingZrImage() { return zrImage; }

// "FF000080" gives red with alpha 128, "FF0000" red with alpha 100 of 255 and a log line. If red,
// green or blue cannot be read, the result is fully transparent and nothing is logged.
QColor ScreenGeometryUtils::createColorFromRGBAHex(QString text, const QString &key) {
    text = text.trimmed();
    bool okR = false, okG = false, okB = false, okA = false;
    const int r = hexPair(text, 0, &okR);
    const int g = hexPair(text, 1, &okG);
    const int b = hexPair(text, 2, &okB);
    const int a = hexPair(text, 3, &okA);
    if (!okR || !okG || !okB)
        return QColor(0, 0, 0, 0);
    if (!okA)
        logSlip(__LINE__, key, text, "no alpha digits, read as alpha 100");
    return QColor(r, g, b, okA ? a : 100);
}

// Reads the first six digits only, so alpha digits after them are ignored and the colour is
// opaque. One bad pair rejects the whole colour for `fallback`.
QColor ScreenGeometryUtils::createColorFromRGBHex(QString text, QColor fallback) {
    text = text.trimmed();
    bool okR = false, okG = false, okB = false;
    const int r = hexPair(text, 0, &okR);
    const int g = hexPair(text, 1, &okG);
    const int b = hexPair(text, 2, &okB);
    return okR && okG && okB ? QColor(r, g, b, 255) : fallback;
}

// Takes family, pixel size, bold and italic: "Sans,24,1,0;" is bold Sans at 24 pixels. Any other
// number of fields gives the application's font unchanged.
QFont ScreenGeometryUtils::getFont(QString text, bool scaled) {
    QFont font = QGuiApplication::font();
    const QStringList parts = fields(text);
    if (parts.size() != 4)
        return font;
    font.setFamily(parts[0]);
    // Whole numbers only: a text like "12.5" does not convert and reads as 0.
    double pixelSize = parts[1].trimmed().toLongLong();
    if (scaled)
        pixelSize = getHeightFor(pixelSize);
    // Into an int's range first, so that the range check refuses what lay beyond it.
    const int checked =
        theme_range::checked(static_cast<int>(qBound<double>(INT_MIN, pixelSize, INT_MAX)), 0, theme_range::length,
                             QStringLiteral("font \"%1\"").arg(text), "pixel size");
    // Qt accepts only pixel sizes above 0; otherwise the application font's own size stays.
    if (checked > 0)
        font.setPixelSize(checked);
    font.setBold(parts[2].trimmed().toInt() != 0);
    font.setItalic(parts[3].trimmed().toInt() != 0);
    return font;
}

QLinearGradient ScreenGeometryUtils::getLinearGradient(QString text, const QString &key) {
    return gradientWithStops<QLinearGradient>(text, key);
}

QRadialGradient ScreenGeometryUtils::getRadialGradient(QString text, const QString &key) {
    return gradientWithStops<QRadialGradient>(text, key);
}

// The fields are fractions of `size`, start point first: "0,0,0,1" on 200x50 runs from (0,0) to
// (0,50). With another field count the gradient keeps its points.
void ScreenGeometryUtils::getLinearGradientDimensions(QString text, QLinearGradient *gradient, QSizeF size) {
    const QStringList parts = fields(text);
    if (parts.size() != 4 || !gradient)
        return;
    gradient->setStart(parts[0].toDouble() * size.width(), parts[1].toDouble() * size.height());
    gradient->setFinalStop(parts[2].toDouble() * size.width(), parts[3].toDouble() * size.height());
}

// Centre and radius are fractions too, the radius of the width alone: "0.5,0.5,0.5" on 200x100
// gives centre (100,50) and radius 100.
void ScreenGeometryUtils::getRadialGradientDimensions(QString text, QRadialGradient *gradient, QSizeF size) {
    const QStringList parts = fields(text);
    if (parts.size() != 3 || !gradient)
        return;
    const QPointF centre(parts[0].toDouble() * size.width(), parts[1].toDouble() * size.height());
    gradient->setCenter(centre);
    // Setting the centre does not move the focal point, which would otherwise stay behind and skew
    // the gradient.
    gradient->setFocalPoint(centre);
    gradient->setRadius(parts[2].toDouble() * size.width());
}

// Takes just the colours of the first two stops and ignores their positions. With fewer than four
// fields both outputs keep their values; either pointer may be null.
void ScreenGeometryUtils::getGradient(QString text, QColor *first, QColor *second) {
    const QStringList parts = text.trimmed().split(QLatin1Char(','));
    if (parts.size() <= 3)
        return;
    const QColor black(0, 0, 0, 255);
    if (first)
        *first = createColorFromRGBHex(parts[1], black);
    if (second)
        *second = createColorFromRGBHex(parts[3], black);
}

// 96 stands in while there is no primary screen.
int ScreenGeometryUtils::getDpiX() { return screen() ? static_cast<int>(screen()->logicalDotsPerInchX()) : 96; }
int ScreenGeometryUtils::getDpiY() { return screen() ? static_cast<int>(screen()->logicalDotsPerInchY()) : 96; }

int ScreenGeometryUtils::milimetersToPixels(double mm, int dpi) { return static_cast<int>(dpi * mm / 25.4); }
double ScreenGeometryUtils::pixelsToMilimeters(int pixels, int dpi) { return pixels * 25.4 / dpi; }

int ScreenGeometryUtils::milimetersToPixelsX(double mm) { return milimetersToPixels(mm, getDpiX()); }
int ScreenGeometryUtils::milimetersToPixelsY(double mm) { return milimetersToPixels(mm, getDpiY()); }
double ScreenGeometryUtils::pixelsToMilimetersX(int pixels) { return pixelsToMilimeters(pixels, getDpiX()); }
double ScreenGeometryUtils::pixelsToMilimetersY(int pixels) { return pixelsToMilimeters(pixels, getDpiY()); }

// Each side uses the dpi of its own direction, as the two may differ.
QSize ScreenGeometryUtils::milimetersToPixels(QSizeF mm) {
    return QSize(milimetersToPixelsX(mm.width()), milimetersToPixelsY(mm.height()));
}

QSizeF ScreenGeometryUtils::pixelsToMilimeters(QSize pixels) {
    return QSizeF(pixelsToMilimetersX(pixels.width()), pixelsToMilimetersY(pixels.height()));
}
