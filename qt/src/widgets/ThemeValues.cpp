#include "widgets/ThemeValues.h"

#include "ThemeReader/Properties.h"
#include "Utils/ScreenGeometryUtils.h"

int ThemeValues::number(const char *key, int fallback, ThemeRange range) const {
    return properties_ ? properties_->getInt(key, fallback, range) : fallback;
}

QString ThemeValues::text(const char *key, const char *fallback) const {
    return QString::fromStdString(properties_ ? properties_->getString(key, fallback) : fallback);
}

double ThemeValues::width(const char *key, int fallback) const {
    return ScreenGeometryUtils::getWidthFor(number(key, fallback, theme_range::length));
}

double ThemeValues::height(const char *key, int fallback) const {
    return ScreenGeometryUtils::getHeightFor(number(key, fallback, theme_range::length));
}

QColor ThemeValues::color(const char *key, const char *fallback) const {
    return ScreenGeometryUtils::createColorFromRGBHex(text(key, fallback), QColor(0, 0, 0));
}

QFont ThemeValues::font(const char *key, const char *fallback) const {
    return ScreenGeometryUtils::getFont(text(key, fallback), true);
}
