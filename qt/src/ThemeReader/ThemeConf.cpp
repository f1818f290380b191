#include "ThemeReader/ThemeConf.h"

#include "ThemeReader/Properties.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"

namespace {

const QElapsedTimer sourceStart = startedTimer();

QString text(const std::string &bytes) { return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())); }

} // namespace

ThemeConf::ThemeConf(const QString &name) : configurationName(name) {}

bool ThemeConf::loadLayout(Properties *layout) {
    if (!layout) {
        errPrintfStyle(static_cast<int>(sourceStart.elapsed()), "src/ThemeConf", __LINE__, "loadLayout() - invalid properties");
        return false;
    }
    topBarHeight = layout->getInt("top-bar-height", 80, theme_range::length);
    bottomBarHeight = layout->getInt("bottom-bar-height", 80, theme_range::length);
    marginSmall = layout->getInt("margin-small", 2, theme_range::length);
    marginMedium = layout->getInt("margin-medium", 4, theme_range::length);
    marginLarge = layout->getInt("margin-large", 24, theme_range::length);
    spacerSmall = layout->getInt("spacer-small", 2, theme_range::length);
    spacerMedium = layout->getInt("spacer-medium", 4, theme_range::length);
    spacerLarge = layout->getInt("spacer-large", 10, theme_range::length);
    return true;
}

bool ThemeConf::loadFonts(Properties *fonts) {
    auto font = [fonts](const char *key, const char *fallback) {
        return ScreenGeometryUtils::getFont(text(fonts->getString(key, fallback)), true);
    };
    fontHeading1 = font("font-heading-1", "Arial,24,1,0;");
    fontHeading2 = font("font-heading-2", "Arial,20,1,0;");
    fontHeading3 = font("font-heading-3", "Arial,15,1,0;");
    fontBody = font("font-body", "Arial,15,0,0;");
    fontBodySmall = font("font-body-small", "Arial,13,0,0;");

    auto colour = [fonts](const char *key) {
        return ScreenGeometryUtils::createColorFromRGBHex(text(fonts->getString(key, "CCCCCC")), QColor(0, 0, 0, 255));
    };
    fontColorDefault = colour("font-color-default");
    fontColor2ndPriority1 = colour("font-color-2nd-priority-1");
    fontColor2ndPriority2 = colour("font-color-2nd-priority-2");
    fontColorDisabled = colour("font-color-disabled");
    fontColorActive = colour("font-color-active");

    fontsConfigurationName = text(fonts->getString("configuration-name", ""));
    return true;
}

bool ThemeConf::loadColors(Properties *) { return false; }
bool ThemeConf::loadStyleSheets(Properties *) { return false; }
bool ThemeConf::loadTimeformats(Properties *) { return false; }
bool ThemeConf::loadMisc(Properties *) { return false; }
QPushButton *ThemeConf::createPushButton() { return nullptr; }
QComboBox *ThemeConf::createCombobox() { return nullptr; }
