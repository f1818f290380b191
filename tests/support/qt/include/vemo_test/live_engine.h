// The engine as the program runs it, in-process: the real broadcast plug-in loaded from a library
// folder with the middleware modules, a simulated stick playing the fixture multiplexes at stream
// pace, the default theme, a data folder and a settings store of the test's own. The core clock
// is one ManualClock set to the multiplexes' broadcast time; `ticking` moves it on in small steps
// while the test waits, so that the core's time-outs, the stream's pace and the interface's
// timers all run. Tests drive either a bridge of their own (`bridge`) or the whole shell
// (`startShell`), the program's controller over the real bridge and view controls.
//
// Header only: the including test target gives the module paths (CMake function
// tessar_library_folder with tessar, dunmere, kiru, brelan and quorry).
#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/ThemeHandler.h"
#include "pictures/SvgTool.h"
#include "Utils/UiClock.h"
#include "bridge/AbstractPlayerControl.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/CeHandler.h"
#include "bridge/NtfBroadcastStatistics.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfScan.h"
#include "bridge/PlaybackWidget.h"
#include "model/MediaListGroup.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/LogoDatabase.h"
#include "shell/UIControl.h"
#include "shell/UIFactory.h"
#include "vemo_test/clock.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/library_folder.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/temp_dir.h"
#include "vemo_test/time_zone.h"
#include "shell/UIControlProbe.h"
#include "widgets/Action.h"

namespace vemo_test {

// 2026-03-02 17:59:30 UTC, half a minute before the fixture multiplexes' broadcast time.
constexpr int64_t kBeforeBroadcast = 1772474400 - 30;

// The channels the scan of "Twoland" finds, in the group's order.
inline const QStringList kLiveChannels{"Vemo One", "Vemo Two", "Vemo HD", "Vemo Radio"};

// The value a signal of one argument carried last, taken in on the thread that made the
// recorder: the engine emits its reports on threads of its own, so each is queued to the test's
// thread before it is read there (a signal spy would record it on the emitting thread).
template <class T> class LastReport : public QObject {
public:
    template <class Sender> LastReport(Sender *sender, void (Sender::*signal)(T)) {
        connect(
            sender, signal, this, [this](T value) { last_ = value; }, Qt::QueuedConnection);
    }
    const std::optional<T> &value() const { return last_; }

private:
    std::optional<T> last_;
};

class LiveEngineTest : public TempDirTest {
protected:
    void SetUp() override {
        const std::filesystem::path lib = dir.path() / "lib";
        const std::filesystem::path stick = dir.path() / "stick";
        layOutLibrary(lib, {{TESSAR_MODULE, "libtessar.so"},
                            {KIRU_MODULE, "libkiru.so"},
                            {DUNMERE_MODULE, "libdunmere.so"},
                            {BRELAN_LIBRARY, "libbrelan.so"},
                            {QUORRY_MODULE, "libquorry.so"}});
        writeLocation(lib, "twoland.txt", "Twoland", {474000000, 482000000});
        std::filesystem::create_directories(stick);
        for (const char *multiplex : {"474000000.ts", "482000000.ts"})
            std::filesystem::create_symlink(std::filesystem::path(VEMO_TS_FIXTURE_DIR) / multiplex, stick / multiplex);
        setenv("VEMO_SIM_STICK_DIR", stick.c_str(), 1);

        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.file("config")));
        QCoreApplication::setOrganizationName(QStringLiteral("Vemo Tests"));
        QCoreApplication::setApplicationName(QStringLiteral("LiveEngine"));
        LogoDatabase::clearCache();
        options = {QStringLiteral("-D"), QString::fromStdString(dir.file("data")), QStringLiteral("-L"),
                   QString::fromStdString(lib.string())};
        DictionaryHandler dictionary;
        ASSERT_FALSE(useDefaultTheme(dictionary, options).isEmpty());
        // The engine closes each library of the folder that offers no plug-in; the decoder
        // module's, unloaded so, would leave what they allocate when loaded as leaks. It stays
        // loaded, as the middleware core keeps it later on.
        decoderModule = dlopen(QUORRY_MODULE, RTLD_NOW | RTLD_NODELETE);
        ASSERT_NE(decoderModule, nullptr) << dlerror();
        clock.emplace(kBeforeBroadcast);
    }

    void TearDown() override {
        stopShell();
        closeBridge();
        clock.reset();
        if (decoderModule)
            dlclose(decoderModule);
        unsetenv("VEMO_SIM_STICK_DIR");
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }

    // The bridge the helpers below read: the shell's while it runs, else the test's own.
    CeHandler *engine() const { return shell ? UIControlProbe::bridge(*shell) : bridge.get(); }

    // Waits while the clock creeps on in steps of 10 ms and the event loop runs.
    // With `settled`, each step waits until the core is still (a second at most), for work whose
    // replies time out on the clock, such as a scan's: a loaded machine runs it late, not never.
    bool ticking(const std::function<bool()> &condition, std::chrono::milliseconds limit = std::chrono::seconds(60),
                 bool settled = false) {
        const auto end = std::chrono::steady_clock::now() + limit;
        auto last = std::chrono::steady_clock::now();
        while (!condition()) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= end)
                return condition();
            // The clock keeps up with real time, within bounds, where a pass of the event loop
            // takes long (a whole shell painting pictures on a slow build).
            const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
            last = now;
            if (settled)
                clock->settle(0, std::chrono::seconds(1));
            UiClock::advance(std::clamp<int64_t>(passed, 10, 100));
            QCoreApplication::processEvents();
            usleep(1000);
        }
        return true;
    }

    template <class Notifier> Notifier *notifier(int pluginType, AbstractNotifier::NotifierType type) {
        for (AbstractPluginCfgObject *configuration : *engine()->getPluginConfigurations())
            if (configuration->getPluginType() == pluginType)
                if (auto *found = qobject_cast<Notifier *>(configuration->getNotifier(type)))
                    return found;
        return nullptr;
    }

    ZRService *channel(const QString &title) {
        ZRServices *group = engine()->getServicesPtr();
        for (int i = 0; group && i < group->getSize(); ++i)
            if (group->getObjectAt(i)->getTitle() == title)
                return qobject_cast<ZRService *>(group->getObjectAt(i));
        return nullptr;
    }

    QStringList channelTitles() {
        QStringList out;
        ZRServices *group = engine()->getServicesPtr();
        for (int i = 0; group && i < group->getSize(); ++i)
            out << group->getObjectAt(i)->getTitle();
        return out;
    }

    // The programmes the channel holds, "HH:mm title" in local time.
    QStringList guide(const QString &title) {
        QStringList out;
        if (ZRService *service = channel(title))
            for (int i = 0; i < service->getSize(); ++i)
                if (auto *programme = qobject_cast<ZRProgram *>(service->getObjectAt(i)))
                    out << programme->getStartDateTime().toString(QStringLiteral("HH:mm ")) + programme->getTitle();
        return out;
    }

    // The channel's programme of that title, or null.
    ZRProgram *programme(const QString &channelTitle, const QString &title) {
        if (ZRService *service = channel(channelTitle))
            for (int i = 0; i < service->getSize(); ++i)
                if (auto *found = qobject_cast<ZRProgram *>(service->getObjectAt(i)); found && found->getTitle() == title)
                    return found;
        return nullptr;
    }

    // Plays the channel on a fresh surface of the fixture's picture size, until pictures arrive.
    PlaybackWidget *play(const QString &title, AbstractPlayerControl **control) {
        ZRService *service = channel(title);
        EXPECT_NE(service, nullptr) << title.toStdString();
        if (!service)
            return nullptr;
        *control = engine()->getPlayerControl(service);
        EXPECT_NE(*control, nullptr);
        if (!*control)
            return nullptr;
        PlaybackWidget *surface = (*control)->getWidget();
        surface->resize(320, 240);
        surface->show();
        LastReport<bool> started((*control)->getPlayerNotifier(), &NtfPlayerStatus::signal_playbackStarted);
        (*control)->play(service);
        // The playback before reports its end first.
        EXPECT_TRUE(ticking([&] { return started.value() == true; })) << title.toStdString() << " did not start";
        const quint64 from = surface->frameCounts().taken;
        EXPECT_TRUE(ticking([&] { return surface->frameCounts().taken >= from + 10; }))
            << title.toStdString() << " shows no pictures";
        return surface;
    }

    // The guide of a multiplex comes while one of its feeds is open: the bridge marks the channel,
    // and the channel group takes the guide in on its next pass, which the clock is moved on to.
    // Other passes (the shell's) may take it in first.
    bool guideArrives(const QString &title, int programmes,
                      std::chrono::milliseconds limit = std::chrono::seconds(120)) {
        return ticking(
            [&] {
                if (guide(title).size() >= programmes)
                    return true;
                if (ZRService *service = channel(title); service && service->isContentUpdated())
                    UiClock::advance(MediaListGroup::kUpdatePeriodMs);
                return false;
            },
            limit);
    }

    // A bridge of the test's own, its plug-ins loaded: the receiver reports that it holds no
    // channels (state 5) before a first scan.
    bool openBridge() {
        bridge = std::make_unique<CeHandler>();
        QSignalSpy noServices(bridge.get(), &CeHandler::signal_pluginActiveNoDB);
        QSignalSpy contentUpdated(bridge.get(), &CeHandler::signal_pluginContentUpdated);
        bridge->initialize({});
        if (!bridge->loadPlugins())
            return false;
        return ticking([&] { return !noServices.isEmpty() || !contentUpdated.isEmpty(); });
    }

    // Scans "Twoland" through the bridge until the receiver is ready with its four channels.
    bool scan() {
        auto *statistics = notifier<NtfBroadcastStatistics>(AbstractPluginCfgObject::BROADCAST,
                                                            AbstractNotifier::BROADCAST_STATISTICS);
        if (!statistics || !engine()->discover("Twoland"))
            return false;
        return ticking(
            [&] {
                return statistics->getPluginStatus() == Plugin::PLUGIN_STATE_READY && channelTitles() == kLiveChannels;
            },
            std::chrono::seconds(60), true);
    }

    void closeBridge() {
        if (bridge && !bridge->isClosing())
            bridge->quit();
        bridge.reset();
    }

    // A data folder where "Twoland" was scanned, by a bridge that is closed again.
    bool scanned() {
        const bool done = openBridge() && scan();
        closeBridge();
        return done;
    }

    // The program's controller over the real bridge and view controls, its agreement accepted so
    // that no introduction shows, initialised and started as the program starts it. The shell's
    // bridge calls `beforePlugins` just before it loads the plug-ins (where a test adds fake
    // plug-ins to the engine). Returns null when the controller cannot initialise.
    UIControl *startShell() {
        QSettings(QSettings::UserScope, QCoreApplication::organizationName(), QCoreApplication::applicationName())
            .setValue(QStringLiteral("application/general/eula-accepted"), true);
        // A shell quitting takes the theme's caches and fonts with it: each start sets them up.
        auto dictionary = std::make_unique<DictionaryHandler>();
        useDefaultTheme(*dictionary, options);
        shell = std::make_unique<UIControl>(QSettings::UserScope, std::make_unique<Factory>(beforePlugins));
        if (!shell->init(std::move(dictionary))) {
            shell.reset();
            return nullptr;
        }
        shell->restoreSettings(QString(), QString());
        shell->slot_start();
        return shell.get();
    }

    // Quits the shell as the program's last step does, and deletes it.
    void stopShell() {
        if (!shell)
            return;
        if (!engine()->isClosing())
            shell->quit();
        shell.reset();
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }

    // Hands the shell an action, as a view or the input would.
    void act(Action::Actions code, const QVariant &param = QVariant(), MediaObject *media = nullptr,
             MediaObject *list = nullptr) {
        auto *action = new Action(nullptr, code, param);
        action->setMediaObject(media);
        action->setMediaList(list);
        shell->handleAction(action);
    }

    // Saves the shell's full-screen view, as it shows now, into the screens folder; the path, or
    // empty when it could not be written.
    QString shellPicture(const QString &name) {
        return shell ? savePng(UIControlProbe::view(*shell)->grab().toImage(), name) : QString();
    }

    // Whether the shell plays the channel of that title and its player runs.
    bool shellPlays(const QString &title) {
        AbstractPlayerControl *player = shell ? UIControlProbe::player(*shell) : nullptr;
        MediaObject *media = shell ? UIControlProbe::media(*shell) : nullptr;
        return player && media && media->getTitle() == title && UIControlProbe::playing(*shell) &&
               player->isStarted();
    }

    std::function<void()> beforePlugins;
    TimeZone zone{"Europe/Helsinki"};
    void *decoderModule = nullptr;
    std::optional<ManualClock> clock;
    std::unique_ptr<CeHandler> bridge;
    std::unique_ptr<UIControl> shell;
    // The program's folder options: the data and library folders.
    QStringList options;

private:
    class HookedBridge : public CeHandler {
    public:
        explicit HookedBridge(std::function<void()> hook) : hook_(std::move(hook)) {}
        bool loadPlugins() override {
            if (hook_)
                hook_();
            return CeHandler::loadPlugins();
        }

    private:
        std::function<void()> hook_;
    };
    class Factory : public UIFactory {
    public:
        explicit Factory(std::function<void()> hook) : hook_(std::move(hook)) {}
        CeHandler *createCeHandler() override { return new HookedBridge(hook_); }

    private:
        std::function<void()> hook_;
    };
};

} // namespace vemo_test
