// The default theme as laid out beside the programs: every file, key, icon and selector that
// the user interface reads is there, names match as spelled, and the icons render.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QResource>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include "pictures/ThemePictures.h"
#include "default_theme_fixture.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "pictures/SvgTool.h"
#include "Utils/ThemeFiles.h"
#include "vemo_test/clock.h"

namespace {

// The interface waits for the decoder only a while on the core clock (pictures/PictureStore.h), which
// stands while this lives: each call of the icon tool gets its answer.
struct EachCallAnswered {
    EachCallAnswered() { pictures::newPass(); }
    vemo_test::ManualClock clock;
};


std::vector<std::vector<std::string>> keyList() {
    std::ifstream in(VEMO_THEME_KEYS);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;)
            row.push_back(w);
        rows.push_back(row);
    }
    return rows;
}

bool hasEntry(Properties *p, const std::string &type, const std::string &key) {
    if (type == "int")
        return p->getInt(key, 1, kAnyInt) == p->getInt(key, 2, kAnyInt);
    if (type == "boolean")
        return p->getBoolean(key, true) == p->getBoolean(key, false);
    return p->getString(key, "\x01") != "\x01";
}

// A colour that the RRGGBBAA parser reads has its alpha pair; a stop list has no blank beside a
// colour, which would send eight digits to the six-digit parser and lose their alpha.
bool inReadersForm(const std::string &type, const std::string &value) {
    static const QRegularExpression rgba(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    static const QRegularExpression stops(
        QStringLiteral("^[0-9.]+,([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})(,[0-9.]+,([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8}))*;?$"));
    if (type == "rgba")
        return rgba.match(QString::fromStdString(value)).hasMatch();
    if (type == "gradient")
        return stops.match(QString::fromStdString(value)).hasMatch();
    return true;
}

TEST_F(DefaultThemeTest, HasEveryFileKeyElementAndSelectorTheProgramReads) {
    EachCallAnswered answered;
    const auto rows = keyList();
    ASSERT_FALSE(rows.empty()) << VEMO_THEME_KEYS;
    QFile qssFile(theme + "style.qss");
    ASSERT_TRUE(qssFile.open(QIODevice::ReadOnly));
    const QString qss = QString::fromUtf8(qssFile.readAll());
    for (const auto &row : rows) {
        if (row[0] == "element")
            ASSERT_GE(row.size(), 3u);
        else
            ASSERT_EQ(row.size(), row[0] == "file" ? 2u : 3u);
        const QString a = QString::fromStdString(row[1]);
        if (row[0] == "file") {
            EXPECT_TRUE(QFileInfo(theme + a).isFile()) << "missing file " << row[1];
        } else if (row[0] == "element") {
            EXPECT_TRUE(SvgTool::getInstance()->isIconValid(theme + a, QString::fromStdString(row[2])))
                << "missing element " << row[2] << " in " << row[1];
        } else if (row[0] == "selector") {
            const QRegularExpression selector("#" + QRegularExpression::escape(QString::fromStdString(row[2])) + "(?![\\w-])");
            EXPECT_TRUE(selector.match(qss).hasMatch()) << "style.qss lacks #" << row[2];
        } else {
            EXPECT_TRUE(QFileInfo(theme + QString::fromStdString(row[0])).isFile()) << "missing file " << row[0];
            Properties *file = ThemeHandler::getInstance()->getPropertiesFile(QString::fromStdString(row[0]));
            EXPECT_TRUE(hasEntry(file, row[1], row[2])) << row[0] << " lacks " << row[1] << " " << row[2];
            EXPECT_TRUE(inReadersForm(row[1], file->getString(row[2], "")))
                << row[0] << " " << row[2] << " is not a whole " << row[1] << ": " << file->getString(row[2], "");
        }
    }
}

// A statement that the parser would skip is a typo the key check alone may not see.
TEST_F(DefaultThemeTest, EveryPropertyStatementIsWellFormed) {
    const QRegularExpression statement(QStringLiteral("^(int:[^:\\s][^:]*:-?\\d+|boolean:[^:\\s][^:]*:(true|false)|string:[^:\\s][^:]*:\\S.*)$"));
    QDirIterator files(theme, {"*.properties"}, QDir::Files, QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ++count;
        int lineNumber = 0;
        for (const QByteArray &raw : file.readAll().split('\n')) {
            ++lineNumber;
            const QString line = QString::fromLatin1(raw).trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            EXPECT_TRUE(statement.match(line).hasMatch()) << file.fileName().toStdString() << ":" << lineNumber << " " << raw.toStdString();
            EXPECT_FALSE(line.contains(';') || line.contains('{') || line.contains('}'))
                << "a separator inside a statement: " << file.fileName().toStdString() << ":" << lineNumber;
        }
    }
    EXPECT_GT(count, 0);
}

// The country page shows a flag for every location file of the library, and the theme carries
// no flag that no location names.
TEST_F(DefaultThemeTest, EveryCountryHasItsFlag) {
    QStringList named;
    QDirIterator locations(VEMO_LOCATIONS, {"*.txt"}, QDir::Files);
    while (locations.hasNext()) {
        QFile file(locations.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.startsWith("FLAG "))
                named << QString::fromLatin1(line.mid(5));
    }
    ASSERT_GT(named.size(), 1);
    QStringList flags = QDir(theme + "flags/48").entryList(QDir::Files);
    named.sort();
    flags.sort();
    EXPECT_EQ(flags, named);
}

// Look-ups that lower a name open the lowered name: such files must be lower case on disk.
TEST_F(DefaultThemeTest, NamesMatchAsSpelled) {
    Properties *general = ThemeHandler::getInstance()->getPropertiesFile("general.properties");
    Properties *channelBar = ThemeHandler::getInstance()->getPropertiesFile("channelbar.properties");
    const std::string logos = channelBar->getString("channel_icons_path", "channelicons");
    EXPECT_EQ(general->getString("channel_icons_path", "channelicons"), logos) << "one logo folder, not two";
    QDirIterator logoFiles(theme + QString::fromStdString(logos), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
    while (logoFiles.hasNext()) {
        const QString name = QFileInfo(logoFiles.next()).fileName();
        EXPECT_EQ(name, name.toLower()) << "logo names are looked up lowered";
    }
    for (const char *key : {"background", "background_blocked", "background_scanning", "logo"}) {
        const QString file = theme + QString::fromStdString(general->getString(key, ""));
        EXPECT_FALSE(QImage(file).isNull()) << key << " " << file.toStdString();
    }
}

TEST_F(DefaultThemeTest, IconsRenderFromTheSheets) {
    EachCallAnswered answered;
    const QString sheet = theme + "icons/icons.svg";
    SvgTool *tool = SvgTool::getInstance();
    const QImage record = tool->loadIconFromSvg(sheet, "icon_record").toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(record.size(), QSize(48, 48));
    EXPECT_EQ(record.pixel(24, 24), qRgb(0xE5, 0x48, 0x4D)) << "red disc in the middle";
    EXPECT_EQ(qAlpha(record.pixel(1, 1)), 0) << "transparent corner";

    const QImage pause = tool->getIconPixmap(sheet, "icon_player_pause", QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(pause.pixel(17, 24), qRgb(0xE6, 0xE6, 0xE6)) << "left bar";
    EXPECT_EQ(qAlpha(pause.pixel(24, 24)), 0) << "gap between the bars";

    // Wheel frames differ from each other: the lit spoke moves.
    const QImage frame0 = tool->loadIconFromSvg(sheet, "icon_progresswheel_0").toImage();
    const QImage frame1 = tool->loadIconFromSvg(sheet, "icon_progresswheel_1").toImage();
    EXPECT_EQ(frame0.size(), frame1.size());
    EXPECT_NE(frame0, frame1);

    EXPECT_EQ(tool->getDefaultChannelIcon(AvContent::STREAM_TYPE_TV, 96, 0).size(), QSize(96, 96));
    EXPECT_FALSE(tool->getDefaultChannelIcon(AvContent::STREAM_TYPE_RADIO, 0, 0).isNull());
    EXPECT_FALSE(tool->getDefaultChannelIcon(AvContent::AV_TYPE_RECORDING, 0, 0).isNull());
}

// The decoder draws the default theme whole: every element of every sheet as large as the screen,
// every sheet as a picture, and every picture.
TEST_F(DefaultThemeTest, EverySheetAndPictureIsDrawnWhole) {
    EachCallAnswered answered;
    LogCapture log;
    int sheets = 0, elements = 0;
    for (QDirIterator files(theme, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        SCOPED_TRACE(path.toStdString());
        if (path.endsWith(QLatin1String(".svg"))) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            for (QXmlStreamReader reader(&file); !reader.atEnd();)
                if (reader.readNext() == QXmlStreamReader::StartElement)
                    if (const QString id = reader.attributes().value(QLatin1String("id")).toString(); !id.isEmpty()) {
                        EXPECT_TRUE(SvgTool::getInstance()->mayDraw(path, id, QSizeF(1920, 1080))) << id.toStdString();
                        ++elements;
                    }
            ++sheets;
        }
        if (path.endsWith(QLatin1String(".svg")) || path.endsWith(QLatin1String(".png")) ||
            path.endsWith(QLatin1String(".jpg")))
            EXPECT_FALSE(pictures::readPixmap(path).isNull());
    }
    EXPECT_GE(sheets, 4) << "icons/icons.svg, icons.svg, theme.svg and the views' sheets";
    EXPECT_GE(elements, 80);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

// The box of the pixels an icon paints (antialiased fringes aside).
QRect paintedBounds(const QImage &image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 96)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Callers ask for an icon at a size of their own; the drawing must land whole and centred in it,
// scaled as much as the size allows without changing its aspect.
TEST_F(DefaultThemeTest, IconsAreDrawnWholeAtTheSizesTheirCallersAsk) {
    EachCallAnswered answered;
    SvgTool *tool = SvgTool::getInstance();
    int checked = 0;
    for (const auto &row : keyList()) {
        if (row[0] != "element" || row.size() < 4)
            continue;
        const QString sheet = theme + QString::fromStdString(row[1]);
        const QString id = QString::fromStdString(row[2]);
        const QImage own = tool->loadIconFromSvg(sheet, id).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(own.isNull()) << row[2];
        const QRect drawing = paintedBounds(own);
        for (size_t i = 3; i < row.size(); ++i) {
            SCOPED_TRACE(row[2] + " at " + row[i]);
            int width = 0, height = 0;
            ASSERT_EQ(std::sscanf(row[i].c_str(), "%dx%d", &width, &height), 2);
            const double scale = std::min(double(width) / own.width(), double(height) / own.height());
            const QPointF offset((width - own.width() * scale) / 2, (height - own.height() * scale) / 2);
            const QRectF expected(offset + QPointF(drawing.left(), drawing.top()) * scale,
                                  QSizeF(drawing.size()) * scale);
            const QImage icon =
                tool->getIconPixmap(sheet, id, QSize(width, height)).toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(icon.size(), QSize(width, height));
            const QRect painted = paintedBounds(icon);
            EXPECT_NEAR(painted.left(), expected.left(), 2);
            EXPECT_NEAR(painted.top(), expected.top(), 2);
            EXPECT_NEAR(painted.right() + 1, expected.right(), 2);
            EXPECT_NEAR(painted.bottom() + 1, expected.bottom(), 2);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(DefaultThemeTest, ResourceFileRegistersItsSheets) {
    EachCallAnswered answered;
    ASSERT_TRUE(QResource::registerResource(theme + "icons.rcc"));
    EXPECT_TRUE(QFile::exists(":/icons/icons.svg"));
    EXPECT_TRUE(SvgTool::getInstance()->isIconValid(":/icons/icons.svg", "icon_esg"));
    EXPECT_TRUE(QResource::unregisterResource(theme + "icons.rcc"));
}

TEST(CompiledFonts, BothFontsLoad) {
    for (const char *font : {":/DISTROB_.ttf", ":/DISTRO__.ttf"})
        EXPECT_TRUE(QFile::exists(font)) << font;
}

} // namespace
