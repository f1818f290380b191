// A theme folder and a data folder of its own per test: the variable store points at them and
// the theme caches start empty.
#pragma once

#include <gtest/gtest.h>

#include <limits>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "pictures/SvgTool.h"
#include "morvane/LogoDatabase.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/temp_dir.h"

// Every value a theme file holds, as it parses.
inline constexpr ThemeRange kAnyInt{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

class ThemeFolderTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        VariableHandler::createInstance(
            {QStringLiteral("VemoMTV"), QStringLiteral("-T"), folder(), QStringLiteral("-D"), dataFolder()});
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
        LogoDatabase::clearCache();
        // A new pass of the event loop: the interface's wait for pictures is whole again.
        pictures::newPass();
    }
    void TearDown() override {
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }
    // The logo file once the decoder gave it: the interface does not wait for it.
    static QImage cameLogo(const QString &path) {
        SvgTool::getInstance()->getChannelIconWithUrl(path);
        EXPECT_TRUE(vemo_test::picturesShown());
        return SvgTool::getInstance()->getChannelIconWithUrl(path);
    }
    // The icon of the sheet's element at `size` once the decoder drew it, likewise.
    static QPixmap cameIcon(const QString &sheet, const QString &id, QSize size) {
        SvgTool::getInstance()->getIconPixmap(sheet, id, size);
        EXPECT_TRUE(vemo_test::picturesShown());
        return SvgTool::getInstance()->getIconPixmap(sheet, id, size);
    }
    QString folder() const { return QString::fromStdString(dir.path().string()) + QLatin1Char('/'); }
    QString dataFolder() const { return QString::fromStdString(data.path().string()); }
    void write(const std::string &name, std::string_view text) {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        vemo_test::write_file(dir.path() / name, text);
    }

    vemo_test::TempDir data;
};
