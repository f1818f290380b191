// Process-wide screen metrics shared by all views: the screen and design sizes, the layout
// grid of equal units across the screen width, the graphics options of the command line, the
// parsers of theme colours, fonts and gradients, and millimetre/pixel conversions.
#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QSize>
#include <QSizeF>
#include <QString>

#include "vemo/vemo_export.h"

class VEMO_EXPORT ScreenGeometryUtils {
public:
    ScreenGeometryUtils() = delete;

    static void setScreenSize(const QSize &size);
    static QSize getScreenSize();
    static void setThemeScreenSize(QSize size);
    static QSize getThemeScreenSize();

    // Lays out the grid on the stored screen width. Refused (previous grid kept, error line)
    // without a screen size, with a negative margin, a minimum unit width below 1, or a width
    // that leaves room for no unit at all.
    static void calculateDefaultUnitWidth(int margin, int minimumUnitWidth, int spacer);
    static int getDefaultUnitWidth();
    static int getDefaultUnitCount();
    static int getPixelOverhead();
    static int getMarginWidth();
    static int getSpacerWidth();

    static double getWidthScale();
    static double getHeightScale();
    static double getSmartScale();
    // Theme sizes are pixels: these pass their argument through unchanged.
    static double getWidthFor(double value);
    static double getHeightFor(double value);
    static QSize getSizeFor(QSize size);
    // `length` brought down to the screen's longer side (before the screen's size is stored, to
    // the longest length a theme value may give): nothing the theme sizes need be larger than the
    // screen shows. What is no number becomes that bound too.
    static double boundedLength(double length);
    // The same, for a length known to run across (width) or down (height) the screen: brought
    // down to the screen's width or height.
    static double boundedWidth(double length);
    static double boundedHeight(double length);

    static void setItemsCacheMode(QGraphicsItem::CacheMode mode);
    static QGraphicsItem::CacheMode getItemsCacheMode();
    static void setFullScreenViewUpdateMode(QGraphicsView::ViewportUpdateMode mode);
    static QGraphicsView::ViewportUpdateMode getFullScreenViewUpdateMode();
    static void setSwipeChannelsMode(QString mode);
    static QString getSwipeChannelsMode();
    static void setSmoothTransformation(bool on);
    static bool isSmoothTransformation();
    static void useOpenGL(bool on);
    static bool isUsingOpenGL();
    static void noVideo(bool on);
    static bool isNoVideo();
    static void useZrImage(bool on);
    static bool isUsingZrImage();

    // "RRGGBBAA"; alpha 100 when only the alpha pair is unreadable, transparent black when a
    // colour pair is. `key` names the theme value in the error line that such an alpha earns,
    // once per key (the text stands in for a missing key).
    static QColor createColorFromRGBAHex(QString text, const QString &key = QString());
    // "RRGGBB", opaque; further characters ignored; `fallback` when a pair is unreadable.
    static QColor createColorFromRGBHex(QString text, QColor fallback);
    // "family, pixel size, bold, italic" with an optional trailing ";". The pixel size is read as
    // a theme length (theme_range::checked); one it refuses leaves the application font's size.
    static QFont getFont(QString text, bool scaled);
    // "position, colour, position, colour, ..."; its geometry comes from the dimension texts. A
    // colour of eight digits with a blank beside it reads as six (its alpha is lost): the key is
    // named in an error line, once.
    static QLinearGradient getLinearGradient(QString text, const QString &key = QString());
    static QRadialGradient getRadialGradient(QString text, const QString &key = QString());
    // "x1, y1, x2, y2" and "cx, cy, r" as fractions of `size`.
    static void getLinearGradientDimensions(QString text, QLinearGradient *gradient, QSizeF size);
    static void getRadialGradientDimensions(QString text, QRadialGradient *gradient, QSizeF size);
    static void getGradient(QString text, QColor *first, QColor *second);

    static int getDpiX();
    static int getDpiY();
    static int milimetersToPixelsX(double mm);
    static int milimetersToPixelsY(double mm);
    static double pixelsToMilimetersX(int pixels);
    static double pixelsToMilimetersY(int pixels);
    static QSize milimetersToPixels(QSizeF mm);
    static QSizeF pixelsToMilimeters(QSize pixels);

    // The conversions at a given resolution.
    static int milimetersToPixels(double mm, int dpi);
    static double pixelsToMilimeters(int pixels, int dpi);
};
