// Reading the media card's theme file for its areas: every value with the caller's own default,
// lengths through the screen mapping and cut to whole pixels, colours opaque black when the text
// does not parse.
#pragma once

#include <string>

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"

namespace ctx_area_theme {

inline Properties *file() {
    return ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("ctxmediacard.properties"));
}
inline int height(const Properties *properties, const std::string &key, int defaultValue) {
    return static_cast<int>(
        ScreenGeometryUtils::getHeightFor(properties->getInt(key, defaultValue, theme_range::length)));
}
inline int width(const Properties *properties, const std::string &key, int defaultValue) {
    return static_cast<int>(
        ScreenGeometryUtils::getWidthFor(properties->getInt(key, defaultValue, theme_range::length)));
}
inline QFont font(const Properties *properties, const std::string &key, const std::string &defaultValue) {
    return ScreenGeometryUtils::getFont(QString::fromStdString(properties->getString(key, defaultValue)), true);
}
inline QColor colour(const Properties *properties, const std::string &key, const std::string &defaultValue) {
    return ScreenGeometryUtils::createColorFromRGBHex(QString::fromStdString(properties->getString(key, defaultValue)),
                                                      QColor(0, 0, 0, 255));
}
// The 32 x 32 design size of the areas' icon buttons, on the screen.
inline QSize iconButtonSize() {
    return QSize(static_cast<int>(ScreenGeometryUtils::getWidthFor(32)),
                 static_cast<int>(ScreenGeometryUtils::getHeightFor(32)));
}
// The icon sheet the areas take their icons from, relative to the theme folder.
inline const QString kIconSheet = QStringLiteral("icons/icons.svg");

} // namespace ctx_area_theme
