// The theme registry and the view configurations it hands out.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ThemeReader/AbstractViewControl.h"
#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeConf.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"

namespace {

class RecordingControl : public AbstractViewControl {
public:
    explicit RecordingControl(const char *name) { setObjectName(QLatin1String(name)); }
    void initView() override {}
    void initContent(QList<MediaListGroup *> *) override {}
    void configurationUpdated(QList<AbstractPluginCfgObject *> *) override {}
    Action *handleAction(Action *action) override { return action; }
    void start(QGraphicsView *, bool) override {}
    void stop() override {}
    void updateContent() override {}
    void clearContent() override {}
    void setPlaybackWidget(PlaybackWidget *) override {}
    void handlePlaybackStart(MediaObject *, int) override {}
    void resize(QSize) override {}
    void restoreSettings(QSettings *) override {}
    void setThemeConf(ThemeConf *conf) override {
        received = conf;
        ++calls;
    }
    ThemeConf *received = nullptr;
    int calls = 0;
};

// The application shell's eight controls, in its order.
struct ShellControls {
    RecordingControl tv{"zorbi-broadcast-playback-view-control"};
    RecordingControl clip{"zorbi-video-playback-view-control"};
    RecordingControl guide{"zorbi-program-guide-view-control"};
    RecordingControl settings{"zorbi-settings-view-control"};
    RecordingControl maintenance{"zorbi-maintenance-view-control"};
    RecordingControl extras{"zorbi-extras-view-control"};
    RecordingControl search{"zorbi-search-view-control"};
    RecordingControl recordings{"zorbi-rec-view-control"};
    QList<AbstractViewControl *> all() {
        return {&tv, &clip, &guide, &settings, &maintenance, &extras, &search, &recordings};
    }
};

using ThemeHandlerTest = ThemeFolderTest;

TEST_F(ThemeHandlerTest, EachFileIsParsedOncePerName) {
    write("general.properties", "int:composite_rendering:1");
    ThemeHandler *h = ThemeHandler::getInstance();
    Properties *p = h->getPropertiesFile("general.properties");
    EXPECT_EQ(p->getInt("composite_rendering", 0, kAnyInt), 1);
    EXPECT_EQ(h->getPropertiesFile("general.properties"), p);
    EXPECT_NE(h->getPropertiesFile("./general.properties"), p);

    LogCapture log;
    Properties *missing = h->getPropertiesFile("missing.properties");
    write("missing.properties", "int:k:1");
    EXPECT_EQ(h->getPropertiesFile("missing.properties"), missing);
    ASSERT_EQ(log.lines().size(), 1) << "one line for a missing file";
    EXPECT_TRUE(log.lines().first().endsWith("cannot read theme file: " + folder() + "missing.properties"));
    EXPECT_EQ(h->getPropertiesFile("missing.properties"), missing) << "never retried";
    EXPECT_EQ(missing->getInt("k", 5, kAnyInt), 5);

    ThemeHandler::cleanup();
    EXPECT_EQ(ThemeHandler::getInstance()->getPropertiesFile("missing.properties")->getInt("k", 5, kAnyInt), 1);
}

TEST_F(ThemeHandlerTest, OneLogoDatabasePerFolderName) {
    ThemeHandler *h = ThemeHandler::getInstance();
    LogoDatabase *logos = h->getLogoDatabase("channelicons");
    EXPECT_EQ(h->getLogoDatabase("channelicons"), logos);
    EXPECT_NE(h->getLogoDatabase("./channelicons"), logos);
}

// Stops the first thread that logs a missing theme file, inside its load, until let go.
struct LoadHold {
    static inline std::mutex mutex;
    static inline std::condition_variable changed;
    static inline bool holding = false;
    static inline bool released = false;
    static inline std::atomic<int> missingLines{0};

    LoadHold() {
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
            if (!message.contains(QLatin1String("cannot read theme file")) || missingLines++ > 0)
                return;
            std::unique_lock lock(mutex);
            holding = true;
            changed.notify_all();
            changed.wait(lock, [] { return released; });
        });
    }
    ~LoadHold() {
        release();
        qInstallMessageHandler(previous_);
        holding = released = false;
        missingLines = 0;
    }
    bool waitUntilHolding() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(60), [] { return holding; });
    }
    void release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

private:
    QtMessageHandler previous_;
};

// Requests from several threads: a second request for a file whose load is under way waits for
// it and gets the same file, loaded once; the logo databases do not wait for a property file.
TEST_F(ThemeHandlerTest, AFileRequestedWhileItLoadsIsLoadedOnce) {
    ThemeHandler *h = ThemeHandler::getInstance();
    LoadHold hold;
    Properties *first = nullptr;
    std::thread loading([&] { first = h->getPropertiesFile("missing.properties"); });
    ASSERT_TRUE(hold.waitUntilHolding());

    std::atomic<Properties *> second{nullptr};
    std::thread asking([&] { second = h->getPropertiesFile("missing.properties"); });
    std::atomic<bool> logosGiven{false};
    std::thread logos([&] { logosGiven = h->getLogoDatabase("channelicons") != nullptr; });
    EXPECT_TRUE(vemo_test::eventually([&] { return logosGiven.load(); }));
    // Only a request that does not wait would end here.
    vemo_test::eventually([&] { return second.load() != nullptr; }, std::chrono::milliseconds(200));
    hold.release();
    loading.join();
    asking.join();
    logos.join();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second.load(), first);
    EXPECT_EQ(LoadHold::missingLines.load(), 1) << "loaded once";
}

TEST_F(ThemeHandlerTest, WithoutMainFileEveryViewGetsTheUninitialisedDefault) {
    ShellControls controls;
    LogCapture log;
    ThemeHandler::getInstance()->setThemeConfigurations(controls.all());
    ThemeConf *conf = controls.tv.received;
    ASSERT_NE(conf, nullptr);
    EXPECT_EQ(conf->configurationName, "uninitilized_default_theme");
    EXPECT_EQ(conf->topBarHeight, 0);
    EXPECT_EQ(conf->fontColorDefault, QColor(Qt::red));
    EXPECT_TRUE(conf->fontsConfigurationName.isEmpty());
    for (auto *c : {&controls.clip, &controls.guide, &controls.settings, &controls.maintenance, &controls.extras,
                    &controls.search})
        EXPECT_EQ(c->received, conf) << c->objectName().toStdString();
    // The recordings control has no configuration key: it is given nothing, with one error line.
    EXPECT_EQ(controls.recordings.calls, 0);
    const QStringList notFound = log.lines().filter("theme not found for view:");
    ASSERT_EQ(notFound.size(), 1);
    EXPECT_TRUE(notFound.first().contains(" ms - ERROR - src/ThemeReader/ThemeHandler : "));
    EXPECT_TRUE(notFound.first().endsWith("theme not found for view: \"zorbi-rec-view-control\""))
        << notFound.first().toStdString();
}

TEST_F(ThemeHandlerTest, ViewConfigurationsFromTheMainFile) {
    write("theme-conf-main.properties", "string:default-conf:default.properties\n"
                                        "string:program-guide-conf:default.properties\n"
                                        "string:settings-view-conf:settings.properties\n"
                                        "string:extras-view-conf:\n");
    write("default.properties", "string:configuration-name:plain\nstring:theme-conf-layout:layout.properties\n"
                                "string:theme-conf-fonts:fonts.properties");
    write("settings.properties", "string:configuration-name:roomy\nstring:theme-conf-layout:roomy-layout.properties\n"
                                 "string:theme-conf-fonts:fonts.properties");
    write("layout.properties", "int:top-bar-height:96\nint:spacer-large:12");
    write("roomy-layout.properties", "int:top-bar-height:120");
    write("fonts.properties", "string:configuration-name:fonts-a\nstring:font-body:Arial,17,0,1;\n"
                              "string:font-color-active:00FFCC\nstring:font-color-disabled:grey");
    ShellControls controls;
    ThemeHandler::getInstance()->setThemeConfigurations(controls.all());

    ThemeConf *def = controls.tv.received;
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->configurationName, "plain");
    EXPECT_EQ(def->fontsConfigurationName, "fonts-a");
    EXPECT_EQ(def->topBarHeight, 96);
    EXPECT_EQ(def->bottomBarHeight, 80);
    EXPECT_EQ(def->spacerLarge, 12);
    EXPECT_EQ(def->fontBody.pixelSize(), 17);
    EXPECT_TRUE(def->fontBody.italic());
    EXPECT_EQ(def->fontHeading1.pixelSize(), 24);
    EXPECT_TRUE(def->fontHeading1.bold());
    EXPECT_EQ(def->fontColorActive, QColor(0, 0xFF, 0xCC));
    EXPECT_EQ(def->fontColorDisabled, QColor(0, 0, 0)) << "unreadable colour";
    EXPECT_EQ(def->fontColorDefault, QColor(204, 204, 204)) << "missing colour";

    // Same file as the default, yet a configuration of its own.
    ASSERT_NE(controls.guide.received, nullptr);
    EXPECT_NE(controls.guide.received, def);
    EXPECT_EQ(controls.guide.received->topBarHeight, 96);
    EXPECT_EQ(controls.settings.received->configurationName, "roomy");
    EXPECT_EQ(controls.settings.received->topBarHeight, 120);
    EXPECT_EQ(controls.extras.received, def) << "an empty key means the default";
    // The layout and fonts files shared by configurations are parsed once.
    EXPECT_EQ(ThemeHandler::getInstance()->getPropertiesFile("fonts.properties"),
              ThemeHandler::getInstance()->getPropertiesFile("fonts.properties"));
}

// The configurations are built once: a second hand-out gives the controls the same ones, and the
// ones controls already hold stay valid until cleanup.
TEST_F(ThemeHandlerTest, ASecondHandOutGivesTheSameConfigurations) {
    write("theme-conf-main.properties", "string:default-conf:default.properties\n"
                                        "string:program-guide-conf:guide.properties");
    write("default.properties", "string:configuration-name:plain");
    write("guide.properties", "string:configuration-name:guide\nstring:theme-conf-layout:layout.properties");
    write("layout.properties", "int:top-bar-height:96");
    ShellControls first;
    ThemeHandler::getInstance()->setThemeConfigurations(first.all());
    ShellControls second;
    ThemeHandler::getInstance()->setThemeConfigurations(second.all());
    ASSERT_NE(first.tv.received, nullptr);
    ASSERT_NE(first.guide.received, nullptr);
    EXPECT_EQ(second.tv.received, first.tv.received);
    EXPECT_EQ(second.guide.received, first.guide.received);
    EXPECT_EQ(first.tv.received->configurationName, "plain");
    EXPECT_EQ(first.guide.received->configurationName, "guide");
    EXPECT_EQ(first.guide.received->topBarHeight, 96);
}

TEST_F(ThemeHandlerTest, MissingConfigurationFileGivesLoadDefaults) {
    write("theme-conf-main.properties", "string:default-conf:absent.properties");
    ShellControls controls;
    ThemeHandler::getInstance()->setThemeConfigurations(controls.all());
    ThemeConf *conf = controls.search.received;
    ASSERT_NE(conf, nullptr);
    EXPECT_TRUE(conf->configurationName.isEmpty());
    EXPECT_EQ(conf->topBarHeight, 80);
    EXPECT_EQ(conf->marginSmall, 2);
    EXPECT_EQ(conf->marginMedium, 4);
    EXPECT_EQ(conf->marginLarge, 24);
    EXPECT_EQ(conf->spacerSmall, 2);
    EXPECT_EQ(conf->spacerMedium, 4);
    EXPECT_EQ(conf->fontHeading2.pixelSize(), 20);
    EXPECT_EQ(conf->fontHeading3.pixelSize(), 15);
    EXPECT_EQ(conf->fontBodySmall.pixelSize(), 13);
    EXPECT_EQ(conf->fontBody.family(), "Arial");
    EXPECT_EQ(conf->fontColor2ndPriority2, QColor(204, 204, 204));
}

// Only the layout and fonts files fill a configuration: the further metrics stay 0 after a load,
// and the loaders of other kinds of values leave everything as it was.
TEST_F(ThemeHandlerTest, OnlyLayoutAndFontsFillAConfiguration) {
    write("everything.properties", "int:top-bar-height:96\nint:spacer-large:12\nstring:font-color-active:00FFCC\n"
                                   "string:font-body:Arial,17,0,1;\nstring:configuration-name:all");
    Properties *file = ThemeHandler::getInstance()->getPropertiesFile("everything.properties");
    ThemeConf loaded("loaded");
    ASSERT_TRUE(loaded.loadLayout(file));
    ASSERT_TRUE(loaded.loadFonts(file));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loaded.moreMargins[i], 0) << i;
        EXPECT_EQ(loaded.moreSpacers[i], 0) << i;
    }
    using Loader = bool (ThemeConf::*)(Properties *);
    for (Loader load :
         {&ThemeConf::loadColors, &ThemeConf::loadStyleSheets, &ThemeConf::loadTimeformats, &ThemeConf::loadMisc}) {
        ThemeConf conf("untouched");
        EXPECT_FALSE((conf.*load)(file));
        EXPECT_EQ(conf.topBarHeight, 0);
        EXPECT_EQ(conf.fontColorActive, QColor(Qt::red));
        EXPECT_EQ(conf.fontBody, QFont());
        EXPECT_TRUE(conf.fontsConfigurationName.isEmpty());
    }
    EXPECT_EQ(loaded.createPushButton(), nullptr);
    EXPECT_EQ(loaded.createCombobox(), nullptr);
}

TEST_F(ThemeHandlerTest, NullFilesAreRefusedWithAnErrorLine) {
    LogCapture log;
    EXPECT_EQ(ThemeHandler::getInstance()->createThemeConf(nullptr), nullptr);
    ThemeConf conf("x");
    EXPECT_FALSE(conf.loadLayout(nullptr));
    EXPECT_EQ(conf.topBarHeight, 0);
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines()[0].contains(" ms - ERROR - src/ThemeReader/ThemeHandler : "));
    EXPECT_TRUE(log.lines()[0].endsWith(" - createThemeConf() - invalid properties"));
    EXPECT_TRUE(log.lines()[1].contains(" ms - ERROR - src/ThemeConf : "));
    EXPECT_TRUE(log.lines()[1].endsWith(" - loadLayout() - invalid properties"));
}

} // namespace
