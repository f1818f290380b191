// Reading "extras.properties" for the extras widgets: every value with the caller's default,
// also without the file; sizes are plain pixels, colours six hex digits read as opaque RGB and
// opaque black when they do not parse.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "ThemeReader/Properties.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"

namespace extr_theme {

inline int integer(const Properties *properties, const char *key, int fallback) {
    return properties ? properties->getInt(key, fallback, theme_range::length) : fallback;
}
inline QString text(const Properties *properties, const char *key, const char *fallback) {
    return properties ? QString::fromStdString(properties->getString(key, fallback)) : QString::fromLatin1(fallback);
}
inline QFont font(const Properties *properties, const char *key, const char *fallback) {
    return ScreenGeometryUtils::getFont(text(properties, key, fallback), true);
}
inline QColor colour(const Properties *properties, const char *key, const char *fallback) {
    return ScreenGeometryUtils::createColorFromRGBHex(text(properties, key, fallback), QColor(0, 0, 0, 255));
}
// The icon sheet of the theme in use.
inline QString iconSheet() {
    return VariableHandler::getInstance()
               ->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true)
               .toString() +
           QStringLiteral("icons/icons.svg");
}

} // namespace extr_theme
