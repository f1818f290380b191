// The run-time variable store: its sides, its change signal, the command line it reads.
#include <filesystem>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "vemo_test/environment.h"
#include "vemo_test/temp_dir.h"

namespace {

const QString kTheme = QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH");

VariableHandler *startWith(QStringList arguments) {
    arguments.prepend(QStringLiteral("VemoMTV"));
    return VariableHandler::createInstance(arguments);
}

QString programFolder() { return QCoreApplication::applicationDirPath(); }

TEST(VariableHandler, BareStartFolders) {
    VariableHandler *v = startWith({});
    EXPECT_EQ(v->getVariable(kTheme, true).toString(), programFolder() + "/themes/default/");
    EXPECT_FALSE(v->getVariable(kTheme, false).isValid());
    EXPECT_EQ(v->getVariable("MIBU_SYS_VARIABLE_LIB_PATH", false).toString(), programFolder());
    const QString data = v->getVariable("MIBU_SYS_VARIABLE_DATA_PATH", false).toString();
    EXPECT_TRUE(data.endsWith("/Vemo/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName()))
        << data.toStdString();
    EXPECT_EQ(v->getVariable("MIBU_SYS_VARIABLE_APP_NAME", true).toString(), "VemoMTV");
    EXPECT_EQ(v->getVariable("MIBU_SYS_VARIABLE_REMINDER_PROACTIVATION_TIME", false).toString(), "0");
    const QFont label = v->getVariable("MIBU_SYS_FONT_PROGRAM_DELIMETER", true).value<QFont>();
    EXPECT_EQ(label.family(), "Verdana");
    EXPECT_EQ(label.pixelSize(), 12);
    EXPECT_EQ(v->getVariable("MIBU_SYS_COLOR_LABEL", true).value<QColor>(), QColor(150, 150, 150, 255));
    EXPECT_TRUE(v->getVariable("MIBU_SYS_VARIABLE_CURRENT_PROGRAM_ICON_IMAGE", true).value<QImage>().isNull());
    EXPECT_FALSE(v->getVariable("MIBU_SYS_VARIABLE_NOT_REGISTERED", true).isValid());
    EXPECT_EQ(VariableHandler::getInstance(), v);
}

// A home where the default data folder cannot be made still names it, never the program's own
// folder: the engine bridge decides what to do without it.
TEST(VariableHandler, AnUnwritableHomeStillNamesTheDefaultDataFolder) {
    const vemo_test::TempDir home;
    vemo_test::write_file(home.path() / "file", "a file where the folders belong");
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home.path() / "file" / "share").string()));
    VariableHandler *v = startWith({});
    qputenv("XDG_DATA_HOME", saved);
    EXPECT_EQ(v->getVariable("MIBU_SYS_VARIABLE_DATA_PATH", false).toString(),
              QString::fromStdString((home.path() / "file" / "share" / "Vemo").string()) + "/" +
                  QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

// The store names the data folder and makes none: the engine bridge makes the folder the run
// uses. Neither a command line that names another folder nor a home whose data folder is
// relative leaves empty folders behind, in the home or in the folder the program started in.
TEST(VariableHandler, NamingTheDataFolderMakesNoFolder) {
    namespace fs = std::filesystem;
    const vemo_test::TempDir home;
    const fs::path working = home.path() / "working";
    fs::create_directories(working);
    const fs::path started = fs::current_path();
    fs::current_path(working);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString share = QString::fromStdString((home.path() / "share").string());
    const QString other = QString::fromStdString((home.path() / "other").string());
    const struct {
        const char *name;
        std::string dataHome;
        QStringList arguments;
        QString named; // empty: not looked at
    } cases[] = {
        {"a bare start", share.toStdString(), {}, share + "/Vemo/" + program},
        {"another folder on the command line", share.toStdString(), {"-d", other}, other},
        {"a relative data home", "relative/share", {}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const vemo_test::EnvironmentVariable dataHome("XDG_DATA_HOME", c.dataHome);
        VariableHandler *v = startWith(c.arguments);
        if (!c.named.isEmpty()) {
            EXPECT_EQ(v->getVariable("MIBU_SYS_VARIABLE_DATA_PATH", false).toString(), c.named);
        }
        std::vector<fs::path> made;
        for (const auto &entry : fs::recursive_directory_iterator(home.path()))
            if (entry.path() != working)
                made.push_back(entry.path());
        EXPECT_TRUE(made.empty()) << made.front();
        for (const fs::path &path : made)
            fs::remove_all(path);
    }
    fs::current_path(started);
}

TEST(VariableHandler, SetVariableSignalsChangesOnly) {
    VariableHandler *v = startWith({});
    QSignalSpy spy(v, &VariableHandler::setValue);
    v->setVariable("MIBU_SYS_VARIABLE_VOLUME_LEVEL", QVariant(0), true);
    EXPECT_EQ(spy.count(), 0) << "an equal value in another QVariant";
    v->setVariable("MIBU_SYS_VARIABLE_VOLUME_LEVEL", QVariant(7), true);
    v->setVariable("NEW", QStringLiteral("x"), false);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toString(), "MIBU_SYS_VARIABLE_VOLUME_LEVEL");
    EXPECT_EQ(spy[1][0].toString(), "NEW");
    EXPECT_EQ(v->getVariable("NEW", false).toString(), "x");
    EXPECT_FALSE(v->getVariable("NEW", true).isValid());

    v->insertPublicVariable("MIBU_SYS_VARIABLE_VOLUME_LEVEL", 9);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(v->getVariable("MIBU_SYS_VARIABLE_VOLUME_LEVEL", true).toInt(), 9);
}

// A command line and the folders it gives.
struct FolderCase {
    const char *name;
    QStringList arguments;
    const char *variable;
    bool isPublic;
    QString expected; // "@" stands for the program's folder
    friend void PrintTo(const FolderCase &row, std::ostream *os) { *os << row.name; }
};

class FolderOptionTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderOptionTest, Sets) {
    const auto &c = GetParam();
    VariableHandler *v = startWith(c.arguments);
    QString expected = c.expected;
    expected.replace('@', programFolder());
    EXPECT_EQ(v->getVariable(c.variable, c.isPublic).toString(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, FolderOptionTest,
    ::testing::Values(FolderCase{"RelativeThemeGetsSlash", {"-t", "./dark"}, "MIBU_SYS_VARIABLE_THEME_PATH", true, "@/dark/"},
                      FolderCase{"BareThemeNameGetsSlash", {"-T", "mytheme"}, "MIBU_SYS_VARIABLE_THEME_PATH", true, "mytheme/"},
                      FolderCase{"AbsoluteTheme", {"-T", "/opt/theme/"}, "MIBU_SYS_VARIABLE_THEME_PATH", true, "/opt/theme/"},
                      FolderCase{"LibraryHere", {"-L", "./"}, "MIBU_SYS_VARIABLE_LIB_PATH", false, "@"},
                      FolderCase{"EmptyDataFolder", {"-D", ""}, "MIBU_SYS_VARIABLE_DATA_PATH", false, ""},
                      FolderCase{"LastOneWins", {"-d", "/a", "-D", "/b"}, "MIBU_SYS_VARIABLE_DATA_PATH", false, "/b"},
                      FolderCase{"ValueLooksLikeOption", {"-l", "-T"}, "MIBU_SYS_VARIABLE_LIB_PATH", false, "-T"},
                      FolderCase{"ShellOptionsPassUnnoticed", {"-c", "org", "-p", "app", "-u", "hi"},
                                 "MIBU_SYS_VARIABLE_THEME_PATH", true, "@/themes/default/"},
                      FolderCase{"OptionWithoutValueAtTheEnd", {"-T"}, "MIBU_SYS_VARIABLE_THEME_PATH", true,
                                 "@/themes/default/"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VariableHandler, FullPath) {
    EXPECT_EQ(VariableHandler::fullPath("./"), programFolder());
    EXPECT_EQ(VariableHandler::fullPath("./themes/default/"), programFolder() + "/themes/default/");
    EXPECT_EQ(VariableHandler::fullPath(".\\name"), programFolder() + "/name");
    for (const char *unchanged : {".", "themes", "/abs/path", ""})
        EXPECT_EQ(VariableHandler::fullPath(unchanged), unchanged);
}

struct GraphicsCase {
    const char *name;
    QStringList arguments;
    QGraphicsItem::CacheMode cache;
    QGraphicsView::ViewportUpdateMode viewport;
    const char *swipe;
    bool openGL, noVideo, zrImage, smooth;
    friend void PrintTo(const GraphicsCase &row, std::ostream *os) { *os << row.name; }
};

class GraphicsOptionTest : public ::testing::TestWithParam<GraphicsCase> {};

TEST_P(GraphicsOptionTest, HandsOverToScreenGeometry) {
    const auto &c = GetParam();
    // Values no option produces, so a hand-over that leaves one out shows.
    ScreenGeometryUtils::setItemsCacheMode(QGraphicsItem::NoCache);
    ScreenGeometryUtils::setFullScreenViewUpdateMode(QGraphicsView::FullViewportUpdate);
    ScreenGeometryUtils::useZrImage(true);
    startWith(c.arguments);
    EXPECT_EQ(ScreenGeometryUtils::getItemsCacheMode(), c.cache);
    EXPECT_EQ(ScreenGeometryUtils::getFullScreenViewUpdateMode(), c.viewport);
    EXPECT_EQ(ScreenGeometryUtils::getSwipeChannelsMode(), c.swipe);
    EXPECT_EQ(ScreenGeometryUtils::isUsingOpenGL(), c.openGL);
    EXPECT_EQ(ScreenGeometryUtils::isNoVideo(), c.noVideo);
    EXPECT_EQ(ScreenGeometryUtils::isUsingZrImage(), c.zrImage);
    EXPECT_EQ(ScreenGeometryUtils::isSmoothTransformation(), c.smooth);
}

constexpr auto kItem = QGraphicsItem::ItemCoordinateCache;
constexpr auto kSmart = QGraphicsView::SmartViewportUpdate;

INSTANTIATE_TEST_SUITE_P(
    CommandLine, GraphicsOptionTest,
    ::testing::Values(
        GraphicsCase{"Defaults", {}, kItem, kSmart, "LEFTNEXT", false, false, false, false},
        GraphicsCase{"DeviceCacheLowerCase", {"-cachemode", "devicecoordinatecache"}, QGraphicsItem::DeviceCoordinateCache, kSmart, "LEFTNEXT", false, false, false, false},
        GraphicsCase{"UnknownCacheWord", {"-CACHEMODE", "NOCACHE"}, kItem, kSmart, "LEFTNEXT", false, false, false, false},
        GraphicsCase{"MinimalViewport", {"-VIEWPORTUPDATE", "MinimalViewportUpdate"}, kItem, QGraphicsView::MinimalViewportUpdate, "LEFTNEXT", false, false, false, false},
        GraphicsCase{"BoundingRectViewport", {"-viewportupdate", "boundingrectviewportupdate"}, kItem, QGraphicsView::BoundingRectViewportUpdate, "LEFTNEXT", false, false, false, false},
        GraphicsCase{"NoViewport", {"-VIEWPORTUPDATE", "NOVIEWPORTUPDATE"}, kItem, QGraphicsView::NoViewportUpdate, "LEFTNEXT", false, false, false, false},
        GraphicsCase{"PartialViewportWord", {"-VIEWPORTUPDATE", "MINIMAL"}, kItem, kSmart, "LEFTNEXT", false, false, false, false},
        GraphicsCase{"RightNextSticks", {"-swipechannelmode", "rightnext", "-SWIPECHANNELMODE", "LEFTNEXT"}, kItem, kSmart, "RIGHTNEXT", false, false, false, false},
        GraphicsCase{"SwipeValueSwallowsFlag", {"-SWIPECHANNELMODE", "-OPENGL"}, kItem, kSmart, "LEFTNEXT", false, false, false, false},
        GraphicsCase{"Flags", {"-opengl", "-NoVideo", "-ZRIMAGE", "-smooth", "-OPENGL"}, kItem, kSmart, "LEFTNEXT", true, true, true, true},
        GraphicsCase{"AttachedValueNotRecognised", {"-CACHEMODE=DEVICECOORDINATECACHE", "-OPENGLX"}, kItem, kSmart, "LEFTNEXT", false, false, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
