#include "vemo_test/default_theme.h"

#include <QApplication>
#include <QFile>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "pictures/PictureDecoder.h"
#include "pictures/SvgTool.h"
#include "pictures/ThemeStyleSheet.h"

namespace vemo_test {

QString useDefaultTheme(DictionaryHandler &dictionary, const QStringList &options) {
    VariableHandler::createInstance(QStringList{QStringLiteral("VemoMTV")} + options);
    SvgTool::getInstance()->cleanup();
    ThemeHandler::cleanup();
    const QString theme =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    picture_decoder::addApplicationFont(QStringLiteral(":/DISTROB_.ttf"));
    picture_decoder::addApplicationFont(QStringLiteral(":/DISTRO__.ttf"));
    QFile style(theme + QStringLiteral("style.qss"));
    if (!style.open(QIODevice::ReadOnly))
        return {};
    applyStyleSheet(nullptr, QString::fromUtf8(style.readAll()));
    dictionary.loadTranslations();
    dictionary.setLanguage(QStringLiteral("en_US"));
    return theme;
}

} // namespace vemo_test
