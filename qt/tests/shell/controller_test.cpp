// The central controller over the fakes: start-up order, options and settings, the action
// dispatch and view stack, playback, scans, recording requests, window modes and quitting.
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <sys/stat.h>

#include "theme_fixture.h"
#include "ThemeReader/Properties.h"
#include "Utils/ScreenGeometryUtils.h"
#include "log_capture.h"
#include "pipe_watch.h"
#include "shell_fixture.h"
#include "vemo_test/qt_input.h"

using vemo_test::FakeCeHandler;

namespace {

// Takes the URLs the program hands to the desktop, so that none is opened for real.
class UrlSink : public QObject {
    Q_OBJECT
public:
    // The handler is found by the slot's name, so open() has to stay an invokable slot under
    // exactly that name. Schemes the program should refuse are registered too: one passed on by
    // mistake then shows up in the list of opened URLs instead of starting something on the
    // desktop.
    UrlSink() {
        for (const char *scheme : kSchemes)
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // The handlers are registered for the whole process, so they are given back here; later tests
    // would otherwise aim at a sink that is gone.
    ~UrlSink() override {
        for (const char *scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }

private:
    static constexpr const char *kSchemes[] = {"http", "https", "file", "ftp", "javascript", "smb"};
};

// Picks, in log order and with duplicates, the names of the objects whose logged call ends in the
// given operation. From "tv.initView", "bridge.quit" and "guide.initView" the operation "initView"
// gives "tv" and "guide". The match runs to the end of the entry, so an operation logged with
// arguments must be given with them, as in "resize:300x100".
QStringList namesOf(const QStringList &calls, const QString &operation) {
    QStringList names;
    for (const QString &call : calls)
        if (call.endsWith(QLatin1Char('.') + operation))
            names.append(call.section(QLatin1Char('.'), 0, 0));
    return names;
}

// The order counts: the tests compare whole lists with it, so a control built, restored or resized
// out of turn fails them.
const QStringList kControls = {QStringLiteral("tv"),       QStringLiteral("playback"),    QStringLiteral("guide"),
                               QStringLiteral("settings"), QStringLiteral("maintenance"), QStringLiteral("extras"),
                               QStringLiteral("search"),   QStringLiteral("recordings")};

// The fallback of -1 is neither of the values the tests expect, so a missing entry cannot pass for
// one that is off.
int compositeRendering() {
    return ThemeHandler::getInstance()
        ->getPropertiesFile(QStringLiteral("general.properties"))
        ->getInt("composite_rendering", -1, kAnyInt);
}

// ---- construction, start and settings

// Theme integers are the user's: with every one of the theme at either end of the int range the
// program comes up on its own defaults and logs what it refused.
TEST_F(ShellTest, ThemeIntegersAtTheEndsOfTheirRangeAreRefused) {
    namespace fs = std::filesystem;
    // The theme beside the test program is only read; the values are changed in copies inside the
    // temporary directory, one for each extreme.
    const fs::path shipped = (QCoreApplication::applicationDirPath() + QStringLiteral("/themes/default")).toStdString();
    // Matches line by line and keeps the part up to the second colon as group 1, so "int:width:12"
    // becomes "int:width:2147483647". In the replacement the digits follow "\1" directly; with a
    // single group in the expression they are not taken for part of the group's number.
    const QRegularExpression intValue(QStringLiteral("^(\\s*int:[^:]+:).*$"), QRegularExpression::MultilineOption);
    for (const char *extreme : {"2147483647", "-2147483648"}) {
        SCOPED_TRACE(extreme);
        const fs::path theme = dir.path() / (std::string("theme") + extreme);
        fs::copy(shipped, theme, fs::copy_options::recursive);
        for (const auto &entry : fs::recursive_directory_iterator(theme)) {
            if (entry.path().extension() != ".properties")
                continue;
            QFile file(QString::fromStdString(entry.path().string()));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            const QString text = QString::fromUtf8(file.readAll()).replace(intValue, QStringLiteral("\\1") + extreme);
            // Reading left the position at the end of the file. Cutting the file to nothing brings
            // it back to 0, so the new text starts there and no tail of the old one stays behind.
            file.resize(0);
            file.write(text.toUtf8());
        }
        VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-D"),
                                         QString::fromStdString(dir.file("data")), QStringLiteral("-T"),
                                         QString::fromStdString(theme.string())});
        // The handler is shared by the whole process and still holds the theme used before;
        // without this the copy just written would not be read.
        ThemeHandler::cleanup();
        LogCapture errors;
        started();
        EXPECT_TRUE(initialised);
        EXPECT_TRUE(errors.lines().join('\n').contains(QStringLiteral(" is %1, outside ").arg(extreme)));
        // Each extreme gets a controller of its own, and the theme is dropped after it so that
        // neither the next round nor a later test runs on the altered values.
        controller.reset();
        ThemeHandler::cleanup();
    }
}

TEST_F(ShellTest, InitBuildsTheControlsInOrderAndStartShowsMaintenanceBeforeThePlugIns) {
    UIControl &c = make();
    ASSERT_TRUE(initialised);
    // value(0) gives an empty string for an empty log, so a controller that did nothing fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(log.calls.value(0), QStringLiteral("bridge.initialize"));
    // Every control but the recordings one, which has none, gets its theme configuration before
    // any is built, and the settings follow the last build.
    QStringList configured = kControls;
    configured.removeAll(QStringLiteral("recordings"));
    EXPECT_EQ(namesOf(log.calls, QStringLiteral("setThemeConf")), configured);
    EXPECT_EQ(namesOf(log.calls, QStringLiteral("initView")), kControls);
    EXPECT_EQ(namesOf(log.calls, QStringLiteral("restoreSettings")), kControls);
    // Search is the last control to be configured and tv the first to be built, so with the lists
    // checked above this one comparison puts every configuration before every build. The next line
    // does the same with the last build and the first restored settings.
    EXPECT_LT(log.indexOf(QStringLiteral("search.setThemeConf")), log.indexOf(QStringLiteral("tv.initView")));
    EXPECT_LT(log.indexOf(QStringLiteral("recordings.initView")), log.indexOf(QStringLiteral("tv.restoreSettings")));
    // The controller stays busy between init() and the end of slot_start(), which is the time in
    // which most actions are held back or dropped.
    EXPECT_TRUE(UIControlProbe::busy(c));
    EXPECT_TRUE(UIControlProbe::window(c)->isVisible());
    EXPECT_EQ(UIControlProbe::window(c)->centralWidget(), UIControlProbe::central(c));
    EXPECT_EQ(UIControlProbe::central(c)->currentWidget(), UIControlProbe::background(c));

    log.clear();
    c.slot_start();
    EXPECT_FALSE(UIControlProbe::busy(c));
    EXPECT_EQ(UIControlProbe::current(c), factory->maintenance);
    EXPECT_EQ(log.calls.value(0), QStringLiteral("maintenance.start:0"));
    EXPECT_LT(log.indexOf(QStringLiteral("maintenance.setVersionString:test version")),
              log.indexOf(QStringLiteral("bridge.loadPlugins")));
    // All eight controls get their content and the configuration, the recordings control among
    // them, although it has no theme configuration.
    EXPECT_EQ(namesOf(log.calls, QStringLiteral("initContent")), kControls);
    EXPECT_EQ(namesOf(log.calls, QStringLiteral("configurationUpdated")), kControls);
    EXPECT_EQ(log.count(QStringLiteral("tv.setUpdateNotifier")), 1);
    EXPECT_EQ(log.count(QStringLiteral("playback.setUpdateNotifier")), 1);
    // The update check comes once, 30 s after the start.
    clock.advance(29999);
    // One millisecond short of the 30 seconds nothing may have happened; the next step reaches the
    // limit exactly, and the minute after it would show a timer that repeats.
    EXPECT_EQ(log.count(QStringLiteral("update.check")), 0);
    clock.advance(1);
    clock.advance(60000);
    EXPECT_EQ(log.count(QStringLiteral("update.check")), 1);
}

TEST_F(ShellTest, FirstStartCreatesTheIdentifierAndShowsTheIntroduction) {
    struct Case {
        const char *name;
        // An invalid variant stands for a settings file without an identifier, which the loop
        // below leaves out altogether.
        QVariant storedUuid;
        bool eulaAccepted;
        const char *introduction; // expected call, or null for none
    };
    // One valid identifier serves the whole table, so that keeping it can be told from creating a
    // new one by plain comparison.
    const QString valid = QUuid::createUuid().toString();
    const Case cases[] = {
        {"first start", QVariant(), false, "maintenance.startIntroView:1"},
        {"identifier kept, agreement missing", valid, false, "maintenance.startIntroView:0"},
        {"garbage identifier replaced", QStringLiteral("not-a-uuid"), true, nullptr},
        {"null identifier replaced", QUuid().toString(), true, nullptr},
        {"agreement accepted", valid, true, nullptr},
    };
    // This is the form QUuid::toString() writes: braces, lower-case hexadecimal digits and groups
    // of 8, 4, 4, 4 and 12.
    const QRegularExpression uuidForm(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner scope matters: QSettings writes its changes out when it is destroyed, and
            // the file has to be complete before the controller opens it.
            QSettings store(QSettings::UserScope, QCoreApplication::organizationName(),
                            QCoreApplication::applicationName());
            // Takes away what the controller of the previous row stored, above all its identifier.
            store.clear();
            if (c.storedUuid.isValid())
                store.setValue(QStringLiteral("application/general/uuid"), c.storedUuid);
            store.setValue(QStringLiteral("application/general/eula-accepted"), c.eulaAccepted);
        }
        log.clear();
        make(broadcastWith(1)).slot_start();
        const QString uuid =
            UIControlProbe::settings(*controller)->value(QStringLiteral("application/general/uuid")).toString();
        EXPECT_TRUE(uuidForm.match(uuid).hasMatch()) << uuid.toStdString();
        EXPECT_EQ(uuid == valid, c.storedUuid == valid); // a valid identifier is kept, others replaced
        // The digit tells a first start (1) from one where a valid identifier was already there
        // and only the agreement is missing (0). Rows without an introduction expect no call at
        // all, so a second or unwanted one fails too.
        EXPECT_EQ(log.matching(QStringLiteral("maintenance.startIntroView")),
                  c.introduction ? QStringList{QLatin1String(c.introduction)} : QStringList());
        // The receiver wait starts only when no introduction shows.
        EXPECT_TRUE(UIControlProbe::receiverWaitRunning(*controller));
        controller.reset();
    }
}

// The settings file is looked at before anything opens it. A link there, to a read-only file of
// the test's own, or a pipe, is never followed, written or waited on: the program starts on the
// defaults (a first start, with the introduction), stores what it is handed and quits, and the file
// the link names is as it was.
TEST_F(ShellTest, ASettingsPathThatIsALinkOrAPipeIsNeitherFollowedNorWaitedOn) {
    namespace fs = std::filesystem;
    const fs::path target = dir.path() / "mine.conf";
    const std::string mine = "[application]\ngeneral\\eula-accepted=true\n";
    // Each row brings its own way of putting the obstacle in place and of proving afterwards that
    // it is still the same kind of entry, not a regular file written over it.
    const struct {
        const char *name;
        std::function<void(const fs::path &)> make;
        std::function<bool(const fs::path &)> stillThere;
    } cases[] = {
        {"link to a read-only file",
         [&](const fs::path &path) {
             vemo_test::write_file(target, mine);
             fs::permissions(target, fs::perms::owner_read);
             fs::create_symlink(target, path);
         },
         [](const fs::path &path) { return fs::is_symlink(path); }},
        {"pipe", [](const fs::path &path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         [](const fs::path &path) { return fs::is_fifo(path); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The application name becomes the name of the settings file, so each row works on a path
        // of its own. The path built in the next line has to follow the same layout, or the
        // obstacle would lie where the program does not look.
        QCoreApplication::setApplicationName(QLatin1String(c.name));
        const fs::path path = dir.path() / "config" / "Vemo Tests" / (std::string(c.name) + ".conf");
        fs::create_directories(path.parent_path());
        c.make(path);
        log.clear();
        make(broadcastWith(1)).slot_start();
        EXPECT_EQ(log.matching(QStringLiteral("maintenance.startIntroView")),
                  QStringList{"maintenance.startIntroView:1"});
        // Although the file cannot be used, a setting handed over during the run can be read back
        // from the store.
        emit factory->guide->signal_saveSettings(QStringLiteral("guide/slot"), 3);
        EXPECT_EQ(UIControlProbe::settings(*controller)->value(QStringLiteral("guide/slot")).toInt(), 3);
        act(Action::CLOSE_ZORBI);
        controller.reset();
        EXPECT_TRUE(c.stillThere(path));
        // The pipe row checks the target that the link row before it wrote, so the order of the
        // two rows matters.
        EXPECT_EQ(vemo_test::read_file(target), mine);
    }
}

// The settings file swapped for a link or a pipe while the program runs, as a hostile process
// would: the quit's save neither writes through the link nor opens or waits on the pipe. The
// program quits, the file the link names is as it was, and one log line names the settings file.
TEST_F(ShellTest, ALinkOrAPipeSwappedInDuringTheRunHoldsUpNeitherTheQuitNorItsSave) {
    namespace fs = std::filesystem;
    const fs::path target = dir.path() / "theirs.conf";
    // The content differs from that of the settings file, so anything written through the link
    // would show in the comparison at the end.
    const std::string theirs = "[application]\ngeneral\\eula-accepted=false\n";
    const struct {
        const char *name;
        bool pipe;
    } cases[] = {{"swapped for a link", false}, {"swapped for a pipe", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QCoreApplication::setApplicationName(QLatin1String(c.name));
        const fs::path path = dir.path() / "config" / "Vemo Tests" / (std::string(c.name) + ".conf");
        fs::create_directories(path.parent_path());
        // With the agreement accepted the start shows no introduction. That it stays away also
        // proves that this file was read before it is swapped.
        vemo_test::write_file(path, "[application]\ngeneral\\eula-accepted=true\n");
        std::unique_ptr<PipeWatch> pipe; // outlives the program, whose stores save as they close
        {
            make(broadcastWith(1)).slot_start();
            ASSERT_TRUE(log.matching(QStringLiteral("maintenance.startIntroView")).isEmpty());
            if (c.pipe) {
                pipe = std::make_unique<PipeWatch>(path);
            } else {
                vemo_test::write_file(target, theirs);
                // A link cannot be created over an existing file, so it is made under another name
                // and renamed onto the path. The rename replaces the settings file in one step,
                // with no moment in which the path is empty.
                fs::create_symlink(target, path.string() + ".link");
                fs::rename(path.string() + ".link", path);
            }
            LogCapture errors;
            // Gives the program a changed value, so that the quit really has something to save
            // when it meets the swapped entry.
            emit factory->guide->signal_saveSettings(QStringLiteral("guide/slot"), 3);
            act(Action::CLOSE_ZORBI);
            controller.reset();
            // Counts only the lines that hold the settings path: none would mean a silent failure,
            // several that more than one save reported it.
            EXPECT_EQ(errors.lines().filter(QString::fromStdString(path.string())).size(), 1)
                << errors.lines().join('\n').toStdString();
        }
        // symlink_status() looks at the entry itself without following a link, so a link to a pipe
        // would not pass for a pipe.
        EXPECT_EQ(c.pipe ? fs::is_fifo(fs::symlink_status(path)) : fs::is_symlink(path), true);
        if (pipe) {
            EXPECT_EQ(pipe->opened(), 0);
        } else {
            EXPECT_EQ(vemo_test::read_file(target), theirs);
        }
    }
}

// A settings file that does not read as settings is set aside whole, and the identifier goes into
// a new one in its place.
TEST_F(ShellTest, ADamagedSettingsFileIsSetAsideNotOverwritten) {
    const std::string path = dir.file("config/Vemo Tests/ShellTest.conf");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string damaged = "\x7f\x01\x02 [not settings\n";
    vemo_test::write_file(path, damaged);
    make(broadcastWith(1)).slot_start();
    // The controller has to be gone before the files are looked at, so that its settings are
    // written out.
    controller.reset();
    // The copy set aside must hold the same bytes, so nothing of the user's file is lost.
    EXPECT_EQ(vemo_test::read_file(path + ".damaged"), damaged);
    const QSettings fresh(QString::fromStdString(path), QSettings::IniFormat);
    EXPECT_EQ(fresh.status(), QSettings::NoError);
    // A missing entry and one that does not parse both give a null QUuid, so this single check
    // covers both.
    EXPECT_FALSE(QUuid(fresh.value(QStringLiteral("application/general/uuid")).toString()).isNull());
}

TEST_F(ShellTest, ReceiverWaitIsNotStartedWhileTheIntroductionShows) {
    UIControl &c = make([](FakeCeHandler *b) { b->addBroadcastPlugin(); });
    // The flag is set between building and starting, because the fake controls exist only once
    // make() has run and slot_start() is where the wait for the receiver would begin.
    factory->maintenance->showingIntro = true;
    c.slot_start();
    EXPECT_FALSE(UIControlProbe::receiverWaitRunning(c));
}

// A services update while the introduction shows waits for its end: at the first start's
// introduction and at every later one the settings start.
TEST_F(ShellTest, AServicesUpdateDuringEveryIntroductionWaitsForItsEnd) {
    UIControl &c = started(broadcastWith(1));
    // Three rounds show that the wait for the introduction's end is set up anew each time and is
    // not used up by the first one.
    for (int introduction = 0; introduction < 3; ++introduction) {
        SCOPED_TRACE(introduction);
        // Ends what plays, so that a play logged afterwards can only come from the services
        // update.
        c.stop();
        factory->maintenance->showingIntro = true;
        log.clear();
        c.slot_pluginServicesUpdated(nullptr);
        // The start delay passes in full while the introduction shows, so an empty log means that
        // the start is held back and not merely late.
        clock.advance(startDelay);
        EXPECT_TRUE(log.matching(QStringLiteral("player.play")).isEmpty());
        factory->maintenance->showingIntro = false;
        emit factory->maintenance->signal_introductionFinished();
        clock.advance(startDelay);
        EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:1")});
    }
}

// An engine that keeps nothing for the next start is logged and told the user over the
// maintenance view as the start shows it; the start goes on behind the notice, which OK closes.
TEST_F(ShellTest, AnEngineThatKeepsNothingIsToldAtTheStart) {
    for (bool kept : {true, false}) {
        SCOPED_TRACE(kept);
        LogCapture errors;
        // The callback prepares the fake engine before the controller initialises it, which is the
        // only time at which initializeResult can have an effect.
        UIControl &c = started([kept](FakeCeHandler *b) {
            b->initializeResult = kept;
            b->addBroadcastPlugin();
        });
        EXPECT_EQ(errors.lines().join('\n').contains(QStringLiteral("not kept")), !kept);
        // A QPointer turns null when the card is deleted, which lets the test follow the notice to
        // its end without touching a dead object.
        QPointer<MessageCard> notice = UIControlProbe::storageNotice(c);
        ASSERT_EQ(notice.isNull(), kept);
        if (!kept) {
            const QString title = QCoreApplication::translate("UIControl", "storage.notkept.title");
            // translate() hands the key back when no translation is loaded, so a title that
            // differs from its key shows that there is a text for it.
            EXPECT_NE(title, QStringLiteral("storage.notkept.title"));
            const QString shown = log.matching(QStringLiteral("card.setContent")).value(0);
            EXPECT_TRUE(shown.startsWith(QStringLiteral("card.setContent:") + title + QLatin1Char('|')))
                << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QStringLiteral("|011"))) << "OK alone, with the icon";
            EXPECT_LT(log.indexOf(QStringLiteral("maintenance.start:0")), log.indexOf(shown));
            EXPECT_LT(log.indexOf(shown), log.indexOf(QStringLiteral("bridge.loadPlugins")));
            // The notice is shown but not opened as a question that waits for an answer; the start
            // would otherwise not get to the plug-ins before the user reacts.
            EXPECT_EQ(log.count(QStringLiteral("card.open")), 0);
            EXPECT_TRUE(notice->isVisible());
            EXPECT_FALSE(notice->isModal());
            // Having the main window as parent ties the notice to it, while isWindow() shows that
            // it is still a top-level window and not part of that window's layout.
            EXPECT_EQ(notice->parentWidget(), UIControlProbe::window(c));
            EXPECT_TRUE(notice->isWindow());
            EXPECT_FALSE(UIControlProbe::busy(c));
            notice->slot_okButtonClicked();
            // deleteLater() only posts an event, and events of this kind are normally left for the
            // event loop; asking for them by type carries the deletion out here.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(notice.isNull());
        }
        controller.reset();
        log.clear();
    }
}

TEST_F(ShellTest, StoredOptionsTakeEffectBeforeTheFullScreenViewIsBuilt) {
    struct Case {
        const char *name;
        QMap<QString, QVariant> stored;
        int composite;
        const char *alwaysOnTop; // the language shows in this text
    };
    const Case cases[] = {
        {"defaults", {}, 1, "Always on top"},
        {"compositing off", {{QStringLiteral("settings.option.id.compositing.enabled"), false}}, 0, "Always on top"},
        {"German",
         {{QStringLiteral("settings.option.id.ui.language"), QStringLiteral("de_DE")}},
         1,
         "Immer im Vordergrund"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The stored options change the shared theme data, so each row starts from a handler
        // without the values of the row before.
        ThemeHandler::cleanup();
        make([&c](FakeCeHandler *b) { b->storedOptions = c.stored; });
        EXPECT_EQ(compositeRendering(), c.composite);
        // The view reads the value when it is made: the stored one was in effect by then.
        EXPECT_EQ(UIControlProbe::view(*controller)->isTransparent(), c.composite == 1);
        // The text is looked up after the start, so it shows which translation the stored language
        // option has put in place.
        EXPECT_EQ(QCoreApplication::translate("ZorbiMainWindow", "Always on top"), QString::fromUtf8(c.alwaysOnTop));
        controller.reset();
    }
}

TEST_F(ShellTest, SettingsFromTheWindowAndControlsAreStoredUnlessInvalid) {
    UIControl &c = make();
    emit factory->guide->signal_saveSettings(QStringLiteral("guide/slot"), 3);
    emit factory->guide->signal_saveSettings(QStringLiteral("guide/dropped"), QVariant());
    // This variant is valid but holds a null pointer, whereas the one before it is invalid. A
    // check for validity alone would let this one into the settings file.
    emit factory->guide->signal_saveSettings(QStringLiteral("guide/null"), QVariant::fromValue(nullptr));
    QSettings *store = UIControlProbe::settings(c);
    EXPECT_EQ(store->value(QStringLiteral("guide/slot")).toInt(), 3);
    EXPECT_FALSE(store->contains(QStringLiteral("guide/dropped")));
    EXPECT_FALSE(store->contains(QStringLiteral("guide/null")));
}

TEST_F(ShellTest, WithoutTranslationsInitFailsAndTheProgramEndsFailed) {
    // The test builds the controller itself, because here init() has to fail. The raw pointer
    // stays good while the controller that took over the factory lives.
    auto made = std::make_unique<vemo_test::FakeUIFactory>(&log);
    vemo_test::FakeUIFactory *built = made.get();
    UIControl c(QSettings::UserScope, std::move(made));
    LogCapture errors;
    // The dictionary handler is passed without any translations loaded. init() has to stop at that
    // point, before the factory is asked for a bridge, as the next line shows.
    EXPECT_FALSE(c.init(std::make_unique<DictionaryHandler>()));
    EXPECT_EQ(built->bridge, nullptr);
    EXPECT_TRUE(errors.lines().join('\n').contains(QStringLiteral("Could not load any translation files!")));
    // The quit is posted so that it runs inside exec(): an application told to end before its loop
    // runs would enter the loop all the same and stay there.
    QTimer::singleShot(0, &c, [&c] { c.slot_quit(); });
    EXPECT_NE(QCoreApplication::exec(), 0);
}

// ---- dispatch

// The quit is held, not dropped: it runs once the start is through.
TEST_F(ShellTest, WhileBusyOnlyTheScanRunsAndNoControlSeesAnAction) {
    UIControl &c = make(broadcastWith(2));
    log.clear();
    act(Action::SHOW_SETTINGS);
    EXPECT_TRUE(log.matching(QString()).filter(QStringLiteral("handleAction")).isEmpty());
    EXPECT_EQ(UIControlProbe::current(c), nullptr);
    // A scan is the exception among actions sent while the controller is busy: it shows the
    // maintenance view at once, even though nothing can be discovered yet.
    act(Action::START_SCAN);
    EXPECT_EQ(UIControlProbe::current(c), factory->maintenance);
    EXPECT_EQ(log.count(QStringLiteral("bridge.discover:")), 0); // no broadcast plug-in known yet
    EXPECT_EQ(log.count(QStringLiteral("maintenance.start:0")), 1);
    act(Action::CLOSE_ZORBI);
    EXPECT_TRUE(log.matching(QString()).filter(QStringLiteral("handleAction")).isEmpty());
    EXPECT_FALSE(UIControlProbe::quitting(c));
    // The end of the start lets the held quit through, exactly once and without a second request.
    c.slot_start();
    EXPECT_EQ(log.count(QStringLiteral("bridge.quit")), 1);
}

TEST_F(ShellTest, WindowedModeRefusesWhatNeedsTheHiddenScreens) {
    UIControl &c = started(broadcastWith(3));
    // The set holds the plain action codes, so it has to follow when the numbering of the actions
    // changes.
    const QSet<int> refused = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 20, 21,
                               22, 23, 24, 25, 26, 27, 28, 30, 31, 32, 33, 35};
    act(Action::SET_WINDOWED);
    ASSERT_TRUE(UIControlProbe::windowed(c));
    for (int code = 0; code <= Action::LAUNCH_APPLICATION; ++code) {
        Action action(nullptr, Action::Actions(code));
        // The loop compares both ways for every code up to LAUNCH_APPLICATION: what is refused has
        // to be in the set, and what is allowed must not be. An action whose status changes by
        // accident is caught either way.
        EXPECT_EQ(c.allowAction(&action), !refused.contains(code)) << code;
    }
    log.clear();
    act(Action::SHOW_ESG);
    // The refusal comes before the dispatch, so not even the control of the current view gets to
    // see the action.
    EXPECT_TRUE(log.calls.filter(QStringLiteral("handleAction")).isEmpty());
    act(Action::NEXT_CHANNEL);
    EXPECT_EQ(log.count(QStringLiteral("maintenance.handleAction:15")), 1);
    clock.advance(startDelay);
    EXPECT_EQ(log.count(QStringLiteral("player.play:1")), 1);
}

TEST_F(ShellTest, AControlThatConsumesAnActionLeavesTheControllerOut) {
    UIControl &c = started();
    // The fake control claims the action here and lets it pass further down. The same action has a
    // different result each time, so the claim alone decides whether the controller acts.
    factory->maintenance->consume = {Action::SHOW_SETTINGS};
    act(Action::SHOW_SETTINGS);
    EXPECT_EQ(UIControlProbe::current(c), factory->maintenance);
    factory->maintenance->consume.clear();
    act(Action::SHOW_SETTINGS);
    EXPECT_EQ(UIControlProbe::current(c), factory->settings);
}

TEST_F(ShellTest, SettingsTwiceReturnsAndAnEmptyStackShowsMaintenance) {
    UIControl &c = started();
    act(Action::SHOW_SETTINGS);
    EXPECT_EQ(UIControlProbe::current(c), factory->settings);
    act(Action::SHOW_SETTINGS);
    EXPECT_EQ(UIControlProbe::current(c), factory->maintenance);
    // The stack has to shrink again: if the second press had added the maintenance view on top,
    // repeated presses would make it grow.
    EXPECT_EQ(UIControlProbe::stack(c), QList<AbstractViewControl *>{factory->maintenance});
    act(Action::SHOW_RECORDINGS);
    EXPECT_EQ(log.matching(QStringLiteral("recordings.setRecordingViewMode")).value(0),
              QStringLiteral("recordings.setRecordingViewMode:0"));
    // stack() gives access to the controller's own list, so the test can bring about an empty
    // stack directly.
    UIControlProbe::stack(c).clear();
    act(Action::PREVIOUS_VIEW);
    EXPECT_EQ(UIControlProbe::current(c), factory->maintenance);
    // The search key waits a millisecond, then toggles.
    act(Action::SHOW_SEARCH);
    EXPECT_EQ(UIControlProbe::current(c), factory->maintenance);
    clock.advance(1);
    EXPECT_EQ(UIControlProbe::current(c), factory->search);
    // The same action leaves the search again, after the same short wait.
    act(Action::SHOW_SEARCH);
    clock.advance(1);
    EXPECT_EQ(UIControlProbe::current(c), factory->maintenance);
}

TEST_F(ShellTest, GoingBackNeverShowsTheWrongPlaybackView) {
    UIControl &c = started(broadcastWith(2));
    vemo_test::FakePlaylist *playlist = bridge().addPlaylist(2);
    emit bridge().signal_pluginContentUpdated(nullptr); // fresh content: the guide may show
    clock.advance(startDelay);
    ASSERT_EQ(UIControlProbe::current(c), factory->tv);

    playNow(playlist->items[0]); // a clip: the playback control
    ASSERT_EQ(UIControlProbe::current(c), factory->playback);
    act(Action::SHOW_ESG);
    act(Action::PREVIOUS_VIEW);
    EXPECT_EQ(UIControlProbe::current(c), factory->playback);
    act(Action::PREVIOUS_VIEW); // below lies the TV control, but a clip plays
    EXPECT_EQ(UIControlProbe::current(c), factory->playback);
    // The TV control has been taken off the stack and playback is left alone on it, so pressing
    // back repeatedly cannot reach a view that does not fit the clip.
    EXPECT_EQ(UIControlProbe::stack(c), QList<AbstractViewControl *>{factory->playback});

    playNow(bridge().channels->items[1]); // television again
    ASSERT_EQ(UIControlProbe::current(c), factory->tv);
    // The mirror image of the case above, laid out by hand: a playback view lies under the guide
    // while television plays. Going back has to replace it with the TV control.
    UIControlProbe::stack(c) = {factory->playback, factory->guide};
    act(Action::PREVIOUS_VIEW);
    EXPECT_EQ(UIControlProbe::current(c), factory->tv);
    EXPECT_EQ(UIControlProbe::stack(c), QList<AbstractViewControl *>{factory->tv});
}

TEST_F(ShellTest, SeekStepsHalveOnEveryTurn) {
    started(broadcastWith(1));
    playNow(bridge().channels->items[0]);
    log.clear();
    // The first three steps go the same way and keep their size; from then on each action turns
    // the direction and shortens the step.
    for (Action::Actions code : {Action::FAST_FORWARD, Action::FAST_FORWARD, Action::FAST_FORWARD, Action::REWIND,
                                 Action::FAST_FORWARD, Action::REWIND, Action::FAST_FORWARD, Action::REWIND})
        act(code);
    // Whole-number halving gives 120, 60, 30, 15 and 7. The next would be 3, but a step does not
    // fall below 5, so the last one is -5. The final field is 0 for these relative steps, 1 for
    // SEEK and 2 for SEEK_DRAG.
    EXPECT_EQ(log.matching(QStringLiteral("player.seek")),
              (QStringList{"player.seek:120:0", "player.seek:120:0", "player.seek:120:0", "player.seek:-60:0",
                           "player.seek:30:0", "player.seek:-15:0", "player.seek:7:0", "player.seek:-5:0"}));
    act(Action::SEEK, 40000);
    act(Action::SEEK_DRAG, 500);
    act(Action::SEEK, QStringLiteral("not a number"));
    // Skips the eight steps checked above. Only two entries are left for three actions, as a
    // parameter that is no number is dropped and not taken for position 0.
    EXPECT_EQ(log.matching(QStringLiteral("player.seek")).mid(8),
              (QStringList{"player.seek:40000:1", "player.seek:500:2"}));
}

TEST_F(ShellTest, TheFullScreenToggleWaitsASecond) {
    UIControl &c = started(broadcastWith(1));
    act(Action::SHOW_ESG); // stale content: maintenance
    emit bridge().signal_pluginContentUpdated(nullptr);
    act(Action::SHOW_ESG);
    ASSERT_EQ(UIControlProbe::current(c), factory->guide);
    act(Action::TOGGLE_FULLSCREEN); // from the guide: no switch, but the guard runs
    EXPECT_FALSE(UIControlProbe::windowed(c));
    clock.advance(startDelay); // the content update started the last channel: TV
    ASSERT_EQ(UIControlProbe::current(c), factory->tv);
    act(Action::TOGGLE_FULLSCREEN);
    EXPECT_FALSE(UIControlProbe::windowed(c));
    // Completes the second that began with the toggle in the guide. The refused toggle in between
    // has not begun it anew, or the next one would still be too early.
    clock.advance(1000 - startDelay);
    act(Action::TOGGLE_FULLSCREEN);
    EXPECT_TRUE(UIControlProbe::windowed(c));
    // Follows the accepted toggle at once, as a key held down would, and is refused for that
    // reason.
    act(Action::TOGGLE_FULLSCREEN);
    EXPECT_TRUE(UIControlProbe::windowed(c));
    clock.advance(1000);
    act(Action::TOGGLE_FULLSCREEN);
    EXPECT_FALSE(UIControlProbe::windowed(c));
}

TEST_F(ShellTest, VolumeStaysWithinTheRangeAndMuteWithoutParameterToggles) {
    struct Case {
        int before;
        Action::Actions code;
        QVariant param;
        int after;
    };
    // One step is 5, as 50 to 55 shows. Steps and given values alike are cut to the range 0 to
    // 100, so 98 goes up to 100, 2 down to 0, and 150 and -3 to the nearest end.
    const Case cases[] = {
        {98, Action::INCREASE_VOLUME, {}, 100}, {2, Action::DECREASE_VOLUME, {}, 0},
        {50, Action::INCREASE_VOLUME, {}, 55},  {50, Action::SET_VOLUME, 150, 100},
        {50, Action::SET_VOLUME, -3, 0},        {50, Action::SET_VOLUME, 20, 20},
    };
    started(broadcastWith(1));
    playNow(bridge().channels->items[0]);
    for (const Case &c : cases) {
        // Set directly on the fake player, so that each row starts from its own volume and not
        // from the result of the row before.
        bridge().player->volume = c.before;
        act(c.code, c.param);
        EXPECT_EQ(bridge().player->volume, c.after) << c.before << " " << int(c.code);
    }
    log.clear();
    act(Action::MUTE);
    act(Action::MUTE);
    act(Action::MUTE, false);
    act(Action::MUTE, true);
    // Without a parameter the first two calls switch on and off. A parameter is passed on as it
    // is, even when the player already has that state, as the third call shows.
    EXPECT_EQ(log.matching(QStringLiteral("player.mute")),
              (QStringList{"player.mute:1", "player.mute:0", "player.mute:0", "player.mute:1"}));
}

TEST_F(ShellTest, UrlsOpenOnlyForWebPagesAndLocalFiles) {
    struct Case {
        const char *url;
        bool opened;
    };
    const Case cases[] = {{"https://example.org/login", true},  {"http://example.org/", true},
                          {"file:///home/user/clip.mp4", true}, {"ftp://example.org/file", false},
                          {"javascript:alert(1)", false},       {"smb://host/share", false}};
    UrlSink sink;
    started(broadcastWith(1));
    playNow(bridge().channels->items[0]);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        sink.opened.clear();
        // Opening a URL mutes the player, so each row begins unmuted to show whether the mute came
        // from this URL. A refused one leaves the sound alone and logs one line.
        bridge().player->muted = false;
        LogCapture errors;
        act(Action::LAUNCH_APPLICATION, QUrl(QString::fromLatin1(c.url)));
        EXPECT_EQ(sink.opened, c.opened ? QList<QUrl>{QUrl(QString::fromLatin1(c.url))} : QList<QUrl>());
        EXPECT_EQ(bridge().player->muted, c.opened);
        EXPECT_EQ(errors.lines().size(), c.opened ? 0 : 1);
    }
}

// ---- playback

TEST_F(ShellTest, QuickZappingTunesOnlyTheLastChannel) {
    started(broadcastWith(5));
    playNow(bridge().channels->items[0]);
    log.clear();
    for (int i = 0; i < 3; ++i) {
        act(Action::NEXT_CHANNEL);
        // Each step comes 100 ms before the pending start would run and so begins the delay again;
        // none of the channels in between is tuned.
        clock.advance(startDelay - 100);
    }
    clock.advance(100);
    // Three steps from the first channel lead to id 4. They count from the channel chosen last and
    // not from the one still playing, which would end at id 2.
    EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:4")});
    EXPECT_EQ(log.matching(QStringLiteral("bridge.setLastShownService")).last(),
              QStringLiteral("bridge.setLastShownService:4"));
}

TEST_F(ShellTest, ChannelSteppingSkipsUnplayableChannelsWithoutWrapping) {
    struct Case {
        const char *name;
        // Channel ids count from 1, so index 2 in this list is id 3. In the first row the step
        // from index 0 passes the unplayable index 1 and ends there.
        QList<bool> playable;
        int current; // index of the channel playing
        bool next;
        int played; // channel id, 0 for none
    };
    const Case cases[] = {
        {"next skips", {true, false, true}, 0, true, 3},
        {"previous skips", {true, false, true}, 2, false, 1},
        {"next at the end plays the last again", {true, true, true}, 2, true, 3},
        {"previous at the start plays the first again", {true, true, true}, 0, false, 1},
        {"nothing playable after", {true, false, false}, 0, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        started([&c](FakeCeHandler *b) {
            b->addBroadcastPlugin();
            for (bool playable : c.playable)
                b->addChannel(playable);
        });
        playNow(bridge().channels->items[c.current]);
        log.clear();
        // Begins after the first channel is started, so only messages of the step itself are
        // counted.
        LogCapture errors;
        act(c.next ? Action::NEXT_CHANNEL : Action::PREV_CHANNEL);
        clock.advance(startDelay);
        EXPECT_EQ(log.matching(QStringLiteral("player.play")),
                  c.played ? QStringList{QStringLiteral("player.play:%1").arg(c.played)} : QStringList());
        // A step that finds no playable channel leaves the playback as it is and says so in the
        // log; a step that finds one must not log this.
        EXPECT_EQ(errors.lines().join('\n').contains(QStringLiteral("Service is NULL!")), c.played == 0);
        controller.reset();
    }
}

TEST_F(ShellTest, ClipsStepWithinTheirPlaylistAndAFailedOneIsReplacedInPlace) {
    UIControl &c = started([](FakeCeHandler *b) { b->addStreamingPlugin(); });
    vemo_test::FakePlaylist *playlist = bridge().addPlaylist(3);
    // The playlist was added after the start, so the controller is told to look for its content
    // again.
    c.findContentPointers();
    playNow(playlist->items[2]);
    ASSERT_EQ(UIControlProbe::current(c), factory->playback);
    log.clear();
    act(Action::NEXT_CHANNEL); // after the last clip, the first
    clock.advance(startDelay);
    // Clip ids begin at 101, so the step leads from 103 back to 101. Unlike channels, clips wrap
    // around at the end of their list.
    EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:101")});

    act(Action::SHOW_SEARCH);
    clock.advance(1);
    ASSERT_EQ(UIControlProbe::current(c), factory->search);
    log.clear();
    // A start reported as failed makes the controller go on to the next clip, here from 101 to
    // 102. The replacement must not bring the playback view forward over the search the user is
    // in.
    emit bridge().streamingStatus->signal_playbackStarted(false);
    clock.advance(startDelay);
    EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:102")});
    EXPECT_EQ(UIControlProbe::current(c), factory->search);
}

TEST_F(ShellTest, PausingLiveTelevisionAsksForATimeShift) {
    UIControl &c = started(broadcastWith(2));
    vemo_test::FakeClipObject *shift = bridge().makeTimeShift();
    shift->id = 77;
    // The fake recorder hands out this object when it is asked for a time-shift; its id of 77
    // makes it recognisable in the player's log.
    bridge().recorder->timeShiftMedia = shift;
    playNow(bridge().channels->items[0]);
    log.clear();
    act(Action::PAUSE);
    EXPECT_EQ(log.calls.value(0), QStringLiteral("tv.handleAction:36"));
    EXPECT_EQ(log.count(QStringLiteral("recorderNotifier.timeshift:1")), 1);
    EXPECT_EQ(log.count(QStringLiteral("recorder.timeshift:1")), 1);
    // Live television is not paused in the player. The time-shift takes the place of the channel,
    // so the log shows a new play and no pause.
    EXPECT_EQ(log.count(QStringLiteral("player.pause")), 0);
    EXPECT_EQ(log.count(QStringLiteral("player.play:77")), 1);
    EXPECT_EQ(UIControlProbe::media(c), shift);
    EXPECT_EQ(UIControlProbe::current(c), factory->tv); // a time-shift stays in the TV view
    // The time-shift starts paused: the next pause key resumes it.
    act(Action::PAUSE);
    EXPECT_EQ(log.count(QStringLiteral("player.resume")), 1);
    act(Action::PAUSE);
    EXPECT_EQ(log.count(QStringLiteral("player.pause")), 1);

    emit bridge().signal_pluginContentUpdated(nullptr); // fresh content: the guide may show
    act(Action::SHOW_ESG);
    ASSERT_EQ(UIControlProbe::current(c), factory->guide);
    log.clear();
    act(Action::RESUME);
    act(Action::PAUSE);
    // Pause and resume have no effect on the player while the guide is in front; the prefix
    // matches any logged player call.
    EXPECT_TRUE(log.matching(QStringLiteral("player.")).isEmpty());
}

TEST_F(ShellTest, ABlockedChannelStartsWithTheParentalCard) {
    UIControl &c = started(broadcastWith(2));
    static_cast<vemo_test::FakeChannel *>(bridge().channels->items[1])->blocked = true;
    playNow(bridge().channels->items[1]);
    // A blocked channel is started all the same, and the card comes with it.
    EXPECT_EQ(log.count(QStringLiteral("player.play:2")), 1);
    EXPECT_EQ(log.count(QStringLiteral("tv.showParentalControlCard")), 1);

    act(Action::SHOW_SETTINGS);
    emit bridge().broadcastStatus->signal_playbackBlocked();
    // The block is reported while the settings are open, and the controller returns to the TV view
    // so that the card can be seen.
    EXPECT_EQ(UIControlProbe::current(c), factory->tv);
    EXPECT_EQ(log.count(QStringLiteral("tv.showParentalControlCard")), 2);
    // A second round of configurations connects nothing twice.
    c.slot_pluginConfigurationsUpdated();
    emit bridge().broadcastStatus->signal_playbackBlocked();
    EXPECT_EQ(log.count(QStringLiteral("tv.showParentalControlCard")), 3);
    log.clear();
    // The end of the block starts the same channel again, after the usual start delay.
    emit bridge().broadcastStatus->signal_playbackUnblocked();
    clock.advance(startDelay);
    EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:2")});
}

TEST_F(ShellTest, OnlyAStreamingPlugInMovesFromMaintenanceToPlayback) {
    // There are no clips to play here, so it is the kind of plug-in alone that moves the view on.
    UIControl &c = started([](FakeCeHandler *b) { b->addStreamingPlugin(); });
    EXPECT_EQ(UIControlProbe::current(c), factory->playback);
}

TEST_F(ShellTest, PlaybackStartedFromANestedEventLoopWaitsForItsTurn) {
    UIControl &c = started(broadcastWith(2));
    MediaObject *first = bridge().channels->items[0];
    MediaObject *second = bridge().channels->items[1];
    // While the TV view starts for the first channel, the user zaps and the start delay passes
    // inside: the second start must not run in the middle of the first.
    bool zapped = false;
    // The second start calls the TV view's start as well, so the flag keeps the callback from
    // zapping again there and ending in a recursion.
    factory->tv->onStart = [&] {
        if (zapped)
            return;
        zapped = true;
        c.play(second);
        // Advancing the clock inside the callback lets the start timer run out while the first
        // start is still on the stack, as a nested event loop could.
        clock.advance(startDelay);
    };
    playNow(first);
    EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:1")});
    // The postponed start needs another full delay once the first is through. The second channel
    // is thus played late, but not lost.
    clock.advance(startDelay);
    EXPECT_EQ(log.matching(QStringLiteral("player.play")),
              (QStringList{QStringLiteral("player.play:1"), QStringLiteral("player.play:2")}));
}

TEST_F(ShellTest, TheBackgroundSurvivesSurfaceSwaps) {
    UIControl &c = started(broadcastWith(2));
    // Both widgets are watched through QPointers, so the test can tell the one that must survive
    // from the one that must be deleted.
    QPointer<BackgroundWidget> background = UIControlProbe::background(c);
    playNow(bridge().channels->items[0]);
    QPointer<PlaybackWidget> firstSurface = bridge().player->surface;
    EXPECT_EQ(UIControlProbe::central(c)->currentWidget(), firstSurface.data());
    playNow(bridge().channels->items[1]);
    // The old surface is given up with deleteLater(), so it goes only when these events are
    // delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstSurface.isNull());
    EXPECT_EQ(UIControlProbe::central(c)->currentWidget(), bridge().player->surface.data());
    act(Action::STOP);
    // Swapping the surfaces must not have deleted the background: once playback stops it is what
    // the window shows again.
    ASSERT_FALSE(background.isNull());
    EXPECT_EQ(UIControlProbe::window(c)->centralWidget(), UIControlProbe::central(c));
    EXPECT_EQ(UIControlProbe::central(c)->currentWidget(), background.data());
}

// ---- scans and receivers

TEST_F(ShellTest, AScanDependsOnTheBroadcastPlugInsState) {
    struct Case {
        int state;
        bool discovers;
        bool waitsForTheReceiver;
    };
    // Only a plug-in that is ready or has no services is told to discover. A closed one has to
    // wait for its receiver first, and a failed one or one already discovering does neither.
    const Case cases[] = {{Plugin::PLUGIN_STATE_FAILED, false, false},
                          {Plugin::PLUGIN_STATE_CLOSED, false, true},
                          {Plugin::PLUGIN_STATE_READY, true, false},
                          {Plugin::PLUGIN_STATE_DISCOVERING, false, false},
                          {Plugin::PLUGIN_STATE_NO_SERVICES, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        UIControl &control = started(broadcastWith(2));
        emit bridge().signal_pluginContentUpdated(nullptr);
        clock.advance(startDelay);
        bridge().broadcastState = c.state;
        log.clear();
        act(Action::START_SCAN);
        act(Action::START_SCAN);
        // The plug-in's state stays as set above, so the second request leads to discovery again
        // where the first did; the contents, by contrast, are cleared just once.
        EXPECT_EQ(log.count(QStringLiteral("bridge.discover:")), c.discovers ? 2 : 0);
        EXPECT_EQ(log.count(QStringLiteral("bridge.setIsDiscovering:1")), 2);
        // The channel objects go with the scan: emptied once.
        for (const char *cleared : {"tv.clearContent", "guide.clearContent", "extras.clearContent"})
            EXPECT_EQ(log.count(QLatin1String(cleared)), 1) << cleared;
        EXPECT_EQ(UIControlProbe::current(control), factory->maintenance);
        EXPECT_EQ(UIControlProbe::receiverWaitRunning(control), c.waitsForTheReceiver);
        if (c.waitsForTheReceiver) {
            // After a scan the wait is as short as the start delay, not the longer time from the
            // theme that applies at the program's start.
            EXPECT_EQ(UIControlProbe::receiverWaitInterval(control), startDelay);
        }
        clock.advance(startDelay);
        EXPECT_EQ(log.count(QStringLiteral("maintenance.receiverWait")), c.waitsForTheReceiver ? 1 : 0);
        controller.reset();
    }
}

TEST_F(ShellTest, AfterTheReceiverWaitTheLastShownChannelPlays) {
    UIControl &c = started(broadcastWith(3));
    // The engine remembers the second channel, so a start that simply took the first one would
    // play id 1 and fail.
    bridge().lastShown = dynamic_cast<Service *>(bridge().channels->items[1]->getAvContent());
    EXPECT_TRUE(UIControlProbe::receiverWaitRunning(c));
    // Two waits follow each other: the end of the receiver wait only requests the playback, which
    // then has a start delay of its own.
    clock.advance(1000); // "receiver_wait" of the default theme
    clock.advance(startDelay);
    EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:2")});
    EXPECT_EQ(UIControlProbe::current(c), factory->tv);
}

TEST_F(ShellTest, NoServicesStartsAScanUnlessTheIntroductionShows) {
    for (bool intro : {false, true}) {
        SCOPED_TRACE(intro);
        started([](FakeCeHandler *b) { b->addBroadcastPlugin(); });
        factory->maintenance->showingIntro = intro;
        bridge().broadcastState = Plugin::PLUGIN_STATE_NO_SERVICES;
        emit bridge().signal_pluginActiveNoDB();
        EXPECT_EQ(log.count(QStringLiteral("bridge.discover:")), intro ? 0 : 1);
        // The plug-in has reported, so there is no receiver left to wait for, whether or not the
        // introduction holds the scan back.
        EXPECT_FALSE(UIControlProbe::receiverWaitRunning(*controller));
        controller.reset();
        log.clear();
    }
}

// A report of no channels still queued when the user quits arrives in the event loop that the
// quit itself runs: it starts no scan of the engine being closed.
TEST_F(ShellTest, NoServicesReportedDuringTheQuitStartsNoScan) {
    started([](FakeCeHandler *b) { b->addBroadcastPlugin(); });
    bridge().broadcastState = Plugin::PLUGIN_STATE_NO_SERVICES;
    // Queued, so that the report is delivered by the first event loop that runs, which is the one
    // inside the quit below.
    QMetaObject::invokeMethod(
        &bridge(), [this] { emit bridge().signal_pluginActiveNoDB(); }, Qt::QueuedConnection);
    log.clear();
    act(Action::CLOSE_ZORBI);
    EXPECT_EQ(log.count(QStringLiteral("bridge.quit")), 1);
    EXPECT_EQ(log.count(QStringLiteral("bridge.discover:")), 0);
}

// ---- recording and time-shift requests

TEST_F(ShellTest, RecordingRequestsFollowTheSingleTuner) {
    UIControl &c = started(broadcastWith(2));
    // Television plays the first channel, and the programmes to record belong to the second. With
    // one tuner, recording what runs there now means leaving the first.
    auto *other = static_cast<vemo_test::FakeChannel *>(bridge().channels->items[1]);
    vemo_test::FakeMediaObject *running = bridge().makeMedia(MediaObject::TYPE_PROGRAM, other);
    running->id = 21;
    vemo_test::FakeMediaObject *later = bridge().makeMedia(MediaObject::TYPE_PROGRAM, other);
    later->id = 22;
    other->items = {running, later};
    // Only the programme set as current counts as running, which is what separates the two
    // requests below. The log shows a request as channel and programme, so "2:22" is the later one
    // on the second channel.
    other->setCurrentObject(running);
    playNow(bridge().channels->items[0]);

    log.clear();
    act(Action::RECORD, QVariant(), later, other); // a future programme: the picture stays
    EXPECT_EQ(log.matching(QStringLiteral("recorder.")), QStringList{QStringLiteral("recorder.record:2:22")});
    EXPECT_TRUE(log.matching(QStringLiteral("player.play")).isEmpty());
    act(Action::RECORD, QVariant(), running, other); // the running one: the picture follows
    EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:2")});
    EXPECT_EQ(UIControlProbe::media(c), other);

    log.clear();
    act(Action::REMOVE_RECORDING, QVariant(), other); // what plays is not stopped
    act(Action::REMOVE_RECORDING, QVariant(), running, other);
    // Two requests, one stop: the first names the channel that is playing and is ignored, the
    // second names programme 21, whose recording is ended.
    EXPECT_EQ(log.matching(QStringLiteral("recorder.")), QStringList{QStringLiteral("recorder.stopRecording:21")});

    // A recording request ends a running time-shift first.
    vemo_test::FakeClipObject *shift = bridge().makeTimeShift();
    bridge().recorder->timeShiftMedia = shift;
    act(Action::PAUSE);
    ASSERT_EQ(UIControlProbe::media(c), shift);
    log.clear();
    act(Action::RECORD, QVariant(), later, other);
    // The player lets go of the time-shift before the recorder ends it, and only then is the new
    // recording asked for. The recorder thus never has to keep both going.
    EXPECT_LT(log.indexOf(QStringLiteral("player.stop")), log.indexOf(QStringLiteral("recorder.stopTimeShifting")));
    EXPECT_LT(log.indexOf(QStringLiteral("recorder.stopTimeShifting")),
              log.indexOf(QStringLiteral("recorder.record:2:22")));
}

TEST_F(ShellTest, ARecordingOnAnotherChannelMovesTelevisionButNotAClip) {
    UIControl &c = started(broadcastWith(2));
    vemo_test::FakePlaylist *playlist = bridge().addPlaylist(1);
    c.findContentPointers();
    vemo_test::FakeMediaObject *recording = bridge().makeMedia(MediaObject::TYPE_CLIP, bridge().channels->items[1]);
    playNow(playlist->items[0]);
    log.clear();
    emit bridge().recorderNotifier->signal_recordingActive(recording);
    // The reaction to an active recording is delivered as a posted event, so the events are sent
    // before the log is read. Without this the empty list would prove nothing.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(log.matching(QStringLiteral("player.play")).isEmpty());

    playNow(bridge().channels->items[0]);
    log.clear();
    emit bridge().recorderNotifier->signal_recordingActive(recording);
    QCoreApplication::sendPostedEvents();
    // The same signal now moves the picture to the second channel, as television is playing and
    // would have to share the tuner.
    EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:2")});
}

// ---- quitting

TEST_F(ShellTest, QuitStopsInOrderAndLeavesSettingsMaintenanceAndExtras) {
    UIControl &c = started(broadcastWith(1));
    playNow(bridge().channels->items[0]);
    log.clear();
    act(Action::CLOSE_ZORBI);
    const int prepare = log.indexOf(QStringLiteral("bridge.prepareQuit"));
    const int bridgeQuit = log.indexOf(QStringLiteral("bridge.quit"));
    // indexOf() gives -1 for a call that is not in the log, which would pass a plain "less than".
    // Presence is therefore checked before the order, here and for the player's stop.
    ASSERT_GE(prepare, 0);
    ASSERT_GT(bridgeQuit, prepare);
    EXPECT_GE(log.indexOf(QStringLiteral("player.stop")), 0);
    EXPECT_LT(log.indexOf(QStringLiteral("player.stop")), prepare);
    // Takes the calls strictly between the two marks: with prepareQuit at 5 and quit at 16 these
    // are the ten from 6 to 15. The comparison therefore fails on any extra call as well.
    const QStringList between = log.calls.mid(prepare + 1, bridgeQuit - prepare - 1);
    EXPECT_EQ(between, (QStringList{"tv.stop", "tv.clearContent", "playback.stop", "playback.clearContent",
                                    "guide.stop", "guide.clearContent", "search.stop", "search.clearContent",
                                    "recordings.stop", "recordings.clearContent"}));
    for (const char *untouched : {"settings.clearContent", "maintenance.clearContent", "extras.clearContent"})
        EXPECT_EQ(log.count(QLatin1String(untouched)), 0) << untouched;
    EXPECT_FALSE(UIControlProbe::window(c)->isVisible());
    // Quitting once is enough: later actions, a second quit among them, are dropped.
    log.clear();
    act(Action::CLOSE_ZORBI);
    act(Action::SHOW_SETTINGS);
    EXPECT_TRUE(log.calls.isEmpty());
}

// Confirmed, the quit goes on even when the recorder refuses to stop a recording; the refusal is
// logged.
TEST_F(ShellTest, RunningRecordingsAreQuestionedBeforeQuitting) {
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        messageCardAnswer = answer;
        UIControl &c = started([](FakeCeHandler *b) {
            b->addBroadcastPlugin();
            b->addChannel();
            // The second name holds markup on purpose: it has to reach the card unchanged, and it
            // is shown in the same form as the first.
            b->recorder->recordings = {QStringLiteral("News (Channel 1)"), QStringLiteral("<b>Film</b> (Channel 2)")};
            // The fake recorder turns the request down, which the confirmed quit has to survive
            // with nothing more than a log line.
            b->recorder->stopAccepted = false;
        });
        log.clear();
        LogCapture errors;
        UIControlProbe::view(c)->close(); // closing the view is a quit too
        const QStringList card = log.matching(QStringLiteral("card."));
        ASSERT_EQ(card.size(), 2);
        EXPECT_TRUE(card[0].contains(QStringLiteral("\nNews (Channel 1)\n<b>Film</b> (Channel 2)\n")));
        EXPECT_TRUE(card[0].endsWith(QStringLiteral("|111")));
        EXPECT_EQ(card[1], QStringLiteral("card.open"));
        // The close request must not hide the view by itself. It stays visible if the user
        // cancels, and the rest of the loop shows that the program then works on.
        EXPECT_EQ(UIControlProbe::view(c)->isVisible(), answer == 0);
        EXPECT_EQ(errors.lines().join('\n').contains(QStringLiteral("recorder did not stop")), answer == 1);
        if (answer) {
            EXPECT_LT(log.indexOf(QStringLiteral("recorder.stopActiveRecordings")),
                      log.indexOf(QStringLiteral("bridge.quit")));
        } else {
            EXPECT_EQ(log.count(QStringLiteral("bridge.quit")), 0);
            EXPECT_FALSE(UIControlProbe::quitting(c));
            // A cancelled quit must not leave the controller in a state that drops actions.
            act(Action::SHOW_SETTINGS);
            EXPECT_EQ(UIControlProbe::current(c), factory->settings);
        }
        controller.reset();
    }
}

// A broadcast plug-in with one channel, on which a recording runs.
void recordingOnAChannel(FakeCeHandler *b) {
    b->addBroadcastPlugin();
    b->addChannel();
    b->recorder->recordings = {QStringLiteral("News (Channel 1)")};
}

TEST_F(ShellTest, TheRealQuitQuestionDecidesWhetherToQuit) {
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        messageCardAnswer = answer;
        UIControl &c = started(recordingOnAChannel);
        // Set once the controller is running, so the question itself is asked through a real card
        // and not the fake one.
        factory->realMessageCard = true;
        // The single instance takes second starts until the quit runs, not while it asks.
        QSignalSpy quitting(&c, &UIControl::signal_quitting);
        log.clear();
        act(Action::CLOSE_ZORBI);
        // Nothing is announced right after the request, as the action returns while the question
        // is still open.
        EXPECT_EQ(quitting.count(), 0);
        QCoreApplication::sendPostedEvents(); // the answer
        // The answer is 0 or 1, so it serves directly as the number of calls expected.
        EXPECT_EQ(log.count(QStringLiteral("recorder.stopActiveRecordings")), answer);
        EXPECT_EQ(log.count(QStringLiteral("bridge.quit")), answer);
        EXPECT_EQ(UIControlProbe::quitting(c), answer == 1);
        EXPECT_EQ(quitting.count(), answer);
        controller.reset();
    }
}

// A quit by signal (the session ends) asks nothing: running recordings are stopped before the
// bridge quits, as when the user confirms. A question the user's quit has open when the signal
// comes gets that answer.
TEST_F(ShellTest, AQuitBySignalStopsRecordingsWithoutAskingAndAnswersAnOpenQuestion) {
    for (const bool questionOpen : {false, true}) {
        SCOPED_TRACE(questionOpen ? "the user's question open" : "no question");
        // The user's Cancel would come after the signal.
        messageCardAnswer = 0;
        UIControl &c = started(recordingOnAChannel);
        factory->realMessageCard = true;
        log.clear();
        if (questionOpen) {
            // Comes while the question waits for its answer.
            QMetaObject::invokeMethod(&c, &UIControl::slot_quitBySignal, Qt::QueuedConnection);
            // The signal was queued before the question existed, so it is delivered ahead of the
            // card's own answer. The quit must follow the signal although the answer set above is
            // a cancel.
            act(Action::CLOSE_ZORBI);
            QCoreApplication::sendPostedEvents();
        } else {
            c.slot_quitBySignal();
        }
        // One stop and one quit, even where the user's quit and the signal both ask for them.
        EXPECT_EQ(log.count(QStringLiteral("recorder.stopActiveRecordings")), 1);
        EXPECT_LT(log.indexOf(QStringLiteral("recorder.stopActiveRecordings")),
                  log.indexOf(QStringLiteral("bridge.quit")));
        EXPECT_EQ(log.count(QStringLiteral("bridge.quit")), 1);
        EXPECT_TRUE(UIControlProbe::quitting(c));
        controller.reset();
    }
}

// The start and a change of window mode go on after their nested event loops: a quit by signal
// that comes inside them runs once they are through, not in the middle.
TEST_F(ShellTest, AQuitBySignalWaitsForTheStartOrAChangeOfWindowModeToEnd) {
    for (const bool inside : {false, true}) {
        SCOPED_TRACE(inside ? "inside the start" : "before the start");
        // The unnamed settings object is destroyed at the end of the statement, which writes the
        // value out before the controller reads it. With the agreement accepted, no introduction
        // gets in the way of the start.
        QSettings(QSettings::UserScope, QCoreApplication::organizationName(), QCoreApplication::applicationName())
            .setValue(QStringLiteral("application/general/eula-accepted"), true);
        make(broadcastWith(1));
        // Queued, the signal is taken in by an event loop that runs within slot_start(); the other
        // branch delivers it before the start has begun.
        if (inside)
            QMetaObject::invokeMethod(controller.get(), &UIControl::slot_quitBySignal, Qt::QueuedConnection);
        else
            controller->slot_quitBySignal();
        EXPECT_EQ(log.count(QStringLiteral("bridge.quit")), 0);
        controller->slot_start();
        ASSERT_EQ(log.count(QStringLiteral("bridge.quit")), 1);
        // The start has gone as far as loading the plug-ins before the quit runs, so it was not
        // broken off halfway.
        EXPECT_LT(log.indexOf(QStringLiteral("bridge.loadPlugins")), log.indexOf(QStringLiteral("bridge.quit")));
        EXPECT_FALSE(UIControlProbe::busy(*controller));
        controller.reset();
        log.clear();
    }
    SCOPED_TRACE("a change of window mode");
    UIControl &c = started(broadcastWith(1));
    // The program has to be windowed first, since it is the way back to full screen that runs the
    // nested event loop.
    act(Action::SET_WINDOWED);
    log.clear();
    // Taken in by the event loop that the return to full screen runs.
    QMetaObject::invokeMethod(&c, &UIControl::slot_quitBySignal, Qt::QueuedConnection);
    act(Action::SET_FULLSCREEN);
    EXPECT_FALSE(UIControlProbe::windowed(c));
    EXPECT_EQ(log.count(QStringLiteral("bridge.quit")), 1);
    EXPECT_TRUE(UIControlProbe::quitting(c));
}

// The quit's three sources, each arriving from the event loop as it does in the program.
const struct QuitSource {
    const char *name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // gets the controller as its argument.
    void (*post)(UIControl &);
} kQuitSources[] = {
    {"the quit key",
     [](UIControl &c) {
         // Posted and not sent, so the key arrives only when an event loop runs. The event queue
         // takes the event over and deletes it.
         QCoreApplication::postEvent(UIControlProbe::window(c),
                                     new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
     }},
    {"the window's close",
     [](UIControl &c) { QCoreApplication::postEvent(UIControlProbe::window(c), new QCloseEvent); }},
    {"the session's signal",
     [](UIControl &c) { QMetaObject::invokeMethod(&c, &UIControl::slot_quitBySignal, Qt::QueuedConnection); }},
};

// Keys, the window's close, signals and second starts' messages reach the controller inside the
// nested event loops of its steps, which go on after their loops. A quit from any source that
// comes there is held and runs once, when the step is through: never inside it, never dropped.
TEST_F(ShellTest, AQuitFromAnySourceDuringAStepRunsOnceWhenTheStepIsThrough) {
    // Each step is combined with each of the three sources. The last operation has to be one that
    // the step logs after its nested event loops, because its place in the log is what shows that
    // the step was not cut short.
    const struct {
        const char *name;
        // Builds the controller up to the step.
        std::function<UIControl &()> before;
        std::function<void(UIControl &)> step;
        // What the step does after its nested event loops.
        const char *lastOperation;
    } steps[] = {
        {"the start",
         [this]() -> UIControl & {
             QSettings(QSettings::UserScope, QCoreApplication::organizationName(), QCoreApplication::applicationName())
                 .setValue(QStringLiteral("application/general/eula-accepted"), true);
             return make(broadcastWith(1));
         },
         [](UIControl &c) { c.slot_start(); }, "bridge.loadPlugins"},
        {"a change of window mode",
         [this]() -> UIControl & {
             // The return type of these lambdas is written out: without it they would return the
             // controller by value, and a QObject cannot be copied.
             UIControl &c = started(broadcastWith(1));
             playNow(bridge().channels->items[0]);
             act(Action::SET_WINDOWED);
             return c;
         },
         [this](UIControl &) { act(Action::SET_FULLSCREEN); }, "tv.start:1"},
        {"a second start",
         [this]() -> UIControl & {
             UIControl &c = started(broadcastWith(1));
             playNow(bridge().channels->items[0]);
             return c;
         },
         [](UIControl &c) { c.slot_activateUrl(QStringLiteral("Wake up!")); }, "tv.start:1"},
        {"a change of screen",
         [this]() -> UIControl & {
             UIControl &c = started(broadcastWith(1));
             playNow(bridge().channels->items[0]);
             return c;
         },
         [](UIControl &c) { c.slot_screenResolutionChanged(0); }, "tv.start:1"},
        {"the last channel again",
         [this]() -> UIControl & {
             UIControl &c = started(broadcastWith(1));
             playNow(bridge().channels->items[0]);
             return c;
         },
         [this](UIControl &) { act(Action::PLAY_LAST_CONTENT, int(Action::TV_CONTENT)); },
         "bridge.setLastShownService:"},
    };
    for (const auto &step : steps) {
        for (const QuitSource &source : kQuitSources) {
            SCOPED_TRACE(std::string(step.name) + ", " + source.name);
            UIControl &c = step.before();
            // Drops what the preparation logged, so that the last operation is searched for only
            // among the calls of the step.
            log.clear();
            // The quit is posted before the step begins and so waits in the queue for the first
            // event loop that the step opens.
            source.post(c);
            step.step(c);
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(log.count(QStringLiteral("bridge.quit")), 1);
            EXPECT_TRUE(UIControlProbe::quitting(c));
            const QStringList done = log.matching(QString::fromLatin1(step.lastOperation));
            ASSERT_FALSE(done.isEmpty());
            // A quit run inside the step would be logged before the step's last operation.
            // Comparing with the last occurrence also covers steps that log the call more than
            // once.
            EXPECT_LT(log.calls.lastIndexOf(done.last()), log.indexOf(QStringLiteral("bridge.quit")));
            controller.reset();
            log.clear();
        }
    }
}

// The quit's question waits for its answer without an event loop of its own: a second start or
// a change of screen that comes meanwhile runs if the user cancels, and not once the quit runs.
TEST_F(ShellTest, WhatComesDuringTheQuitQuestionRunsIfTheQuitIsCancelled) {
    // A control logs its resize with the size in this form, so the names that go with it show
    // which controls were brought to the full screen size, and in what order.
    const QString fullSize = QStringLiteral("resize:%1x%2")
                                 .arg(ScreenGeometryUtils::getScreenSize().width())
                                 .arg(ScreenGeometryUtils::getScreenSize().height());
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer ? "quit" : "cancelled");
        messageCardAnswer = answer;
        UIControl &c = started(recordingOnAChannel);
        playNow(bridge().channels->items[0]);
        // The second start unmutes the player, so this tells after a cancel whether it has run.
        bridge().player->muted = true;
        factory->realMessageCard = true;
        log.clear();
        // Both come before the answer.
        QMetaObject::invokeMethod(
            &c, [&c] { c.slot_activateUrl(QStringLiteral("Wake up!")); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            &c, [&c] { c.slot_screenResolutionChanged(0); }, Qt::QueuedConnection);
        act(Action::CLOSE_ZORBI);
        // Repeated, so that events posted while earlier ones are being handled are delivered as
        // well.
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::sendPostedEvents();
        EXPECT_EQ(log.count(QStringLiteral("bridge.quit")), answer);
        const QStringList resized = namesOf(log.calls, fullSize);
        if (answer) {
            EXPECT_TRUE(resized.isEmpty()) << resized.join(' ').toStdString();
        } else {
            // Two complete rounds in the usual order show that the screen change began only when
            // the second start had finished; mixed steps would give another list.
            EXPECT_EQ(resized.join(' ').toStdString(), (kControls + kControls).join(' ').toStdString())
                << "the second start and the screen change, one after the other";
            EXPECT_FALSE(bridge().player->muted);
        }
        controller.reset();
        log.clear();
    }
}

// The engine's inputs that come while the question is open wait too: a services update, the
// time-out of the playback start and the end of the wait for a receiver each end in the first
// channel playing if the user cancels, and in nothing once the quit runs.
TEST_F(ShellTest, TheEnginesInputsDuringTheQuitQuestionRunIfTheQuitIsCancelled) {
    const struct {
        const char *name;
        void (*input)(UIControl &);
    } inputs[] = {
        {"a services update", [](UIControl &c) { c.slot_pluginServicesUpdated(nullptr); }},
        {"the start of playback", [](UIControl &c) { c.slot_startPlayback(); }},
        {"the end of the receiver wait", [](UIControl &c) { c.slot_receiverWaitTimeout(); }},
    };
    for (const auto &input : inputs) {
        for (const int answer : {0, 1}) {
            SCOPED_TRACE(std::string(input.name) + (answer ? ", quit" : ", cancelled"));
            messageCardAnswer = answer;
            UIControl &c = started(recordingOnAChannel);
            // The card is opened and returns, and its answer follows with the posted events. This
            // leaves room to deliver the input while the question is open.
            factory->messageCardAnswersLater = true;
            log.clear();
            act(Action::CLOSE_ZORBI);
            // Makes sure that the question is really open; otherwise the input below would be
            // tested in the ordinary state.
            ASSERT_EQ(log.count(QStringLiteral("card.open")), 1);
            input.input(c);
            EXPECT_TRUE(log.matching(QStringLiteral("player.play")).isEmpty()) << "ran while the question was open";
            for (int pass = 0; pass < 4; ++pass)
                QCoreApplication::sendPostedEvents();
            // The held input only requests the playback after the cancel, so the start delay has
            // to pass before the player is called.
            clock.advance(startDelay);
            EXPECT_EQ(log.count(QStringLiteral("bridge.quit")), answer);
            EXPECT_EQ(log.matching(QStringLiteral("player.play")),
                      answer ? QStringList() : QStringList{QStringLiteral("player.play:1")});
            controller.reset();
            log.clear();
        }
    }
}

// The quit's question says what an OK does, in the interface's language: its header asks, its
// subheader says that what follows stops, and the running recordings follow, one a line; the
// cancel and OK buttons and the icon show.
TEST_F(ShellTest, TheQuitQuestionAsksAndNamesTheRecordingsAnOkStops) {
    started([](FakeCeHandler *b) {
        recordingOnAChannel(b);
        b->recorder->recordings.push_back(QStringLiteral("Film (Channel 2)"));
    });
    factory->messageCardAnswersLater = true;
    log.clear();
    act(Action::CLOSE_ZORBI);
    // The fields are divided by bars: header, subheader, text and the digits for what is shown.
    // The text begins and ends with a line break, with one recording on each line in between.
    EXPECT_EQ(log.matching(QStringLiteral("card.setContent")).join('\n').toStdString(),
              "card.setContent:Recordings are running. Do you want to quit?|The following recordings will be "
              "stopped:|\nNews (Channel 1)\nFilm (Channel 2)\n|111");
    // The controller is destroyed with the question still unanswered, which it has to manage
    // without an answer arriving.
    controller.reset();
}

// What comes while the question is open runs, after a cancel, in the order it came: a playback
// start that came before the end of the receiver wait plays, and the wait's end then finds the
// program playing; the other way round the maintenance view shows before playback starts.
TEST_F(ShellTest, WhatCameDuringTheQuitQuestionRunsInTheOrderItCame) {
    const auto play = [](UIControl &c) { c.slot_startPlayback(); };
    const auto waitEnds = [](UIControl &c) { c.slot_receiverWaitTimeout(); };
    const struct {
        const char *name;
        std::vector<std::function<void(UIControl &)>> inputs;
        const char *effects; // in the order they came
    } rows[] = {
        {"playback, then the receiver wait's end", {play, waitEnds}, "player.play:1"},
        {"the receiver wait's end, then playback", {waitEnds, play}, "maintenance.start:0, player.play:1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        messageCardAnswer = 0;
        UIControl &c = started(recordingOnAChannel);
        // With the plug-in closed and nothing playing, the end of the wait leads to the
        // maintenance view. That gives the two inputs effects that can be told apart.
        bridge().broadcastState = Plugin::PLUGIN_STATE_CLOSED;
        factory->messageCardAnswersLater = true;
        act(Action::CLOSE_ZORBI);
        ASSERT_EQ(log.count(QStringLiteral("card.open")), 1);
        // The start has logged a maintenance.start of its own, so the log is emptied once the
        // question is open.
        log.clear();
        for (const auto &input : row.inputs)
            input(c);
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::sendPostedEvents();
        clock.advance(startDelay);
        QStringList effects =
            log.matching(QStringLiteral("player.play")) + log.matching(QStringLiteral("maintenance.start"));
        // The two searches give entries grouped by kind, so they are sorted by their place in the
        // log to bring back the order in which they happened. indexOf() finds the first
        // occurrence, which is enough while each effect comes once.
        std::sort(effects.begin(), effects.end(),
                  [this](const QString &a, const QString &b) { return log.indexOf(a) < log.indexOf(b); });
        EXPECT_EQ(effects.join(QStringLiteral(", ")).toStdString(), row.effects);
        controller.reset();
        log.clear();
    }
}

// A timer recording that falls due while the question is open starts, and the question names it
// from then on: an OK stops what the question names, and nothing it does not. Its channel's
// picture waits for the answer, and follows the recording if the user cancels.
TEST_F(ShellTest, ARecordingThatStartsDuringTheQuitQuestionIsNamedInIt) {
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer ? "quit" : "cancelled");
        messageCardAnswer = answer;
        started([](FakeCeHandler *b) {
            recordingOnAChannel(b);
            // The due programme belongs to this second channel, while the first one plays and
            // already has a recording.
            b->addChannel();
        });
        factory->messageCardAnswersLater = true;
        auto *other = static_cast<vemo_test::FakeChannel *>(bridge().channels->items[1]);
        vemo_test::FakeMediaObject *due = bridge().makeMedia(MediaObject::TYPE_PROGRAM, other);
        due->id = 21;
        other->items = {due};
        other->setCurrentObject(due);
        playNow(bridge().channels->items[0]);
        log.clear();
        act(Action::CLOSE_ZORBI);
        // The recorder takes it up.
        bridge().recorder->recordings.push_back(QStringLiteral("Film (Channel 2)"));
        // The request comes from the recorder and not from the user, so the open question does not
        // hold it: the recording starts at once.
        emit bridge().recorder->signal_recordRequested(other, due);
        EXPECT_EQ(log.count(QStringLiteral("recorder.record:2:21")), 1);
        const QStringList question = log.matching(QStringLiteral("card.setContent"));
        // The card is filled a second time when the new recording joins. The first content names
        // one recording, the second names both, in the order they began.
        ASSERT_EQ(question.size(), 2);
        EXPECT_TRUE(question[0].contains(QStringLiteral("|\nNews (Channel 1)\n|")));
        EXPECT_TRUE(question[1].contains(QStringLiteral("|\nNews (Channel 1)\nFilm (Channel 2)\n|")))
            << question[1].toStdString();
        EXPECT_TRUE(log.matching(QStringLiteral("player.play")).isEmpty()) << "played while the question was open";
        for (int pass = 0; pass < 4; ++pass)
            QCoreApplication::sendPostedEvents();
        if (answer) {
            EXPECT_EQ(log.count(QStringLiteral("recorder.stopActiveRecordings")), 1);
            // The stop covers the recording that was added late, as the question had named it by
            // then.
            EXPECT_TRUE(bridge().recorder->recordings.empty());
            EXPECT_LT(log.indexOf(QStringLiteral("recorder.stopActiveRecordings")),
                      log.indexOf(QStringLiteral("bridge.quit")));
            EXPECT_TRUE(log.matching(QStringLiteral("player.play")).isEmpty());
        } else {
            EXPECT_EQ(log.count(QStringLiteral("recorder.stopActiveRecordings")), 0);
            // The picture's move to the second channel was only put off, and the cancel lets it
            // happen.
            EXPECT_EQ(log.matching(QStringLiteral("player.play")), QStringList{QStringLiteral("player.play:2")});
        }
        controller.reset();
        log.clear();
    }
}

// Any local process may send second starts' messages: they are handled one at a time (those that
// come while one brings the window back make one more), and not at all once the quit has begun.
TEST_F(ShellTest, SecondStartsComeOneAtATimeAndNotOnceTheQuitHasBegun) {
    UIControl &c = started(broadcastWith(1));
    playNow(bridge().channels->items[0]);
    const auto secondStart = [&c] {
        QMetaObject::invokeMethod(&c, [&c] { c.slot_activateUrl(QStringLiteral("Wake up!")); }, Qt::QueuedConnection);
    };
    log.clear();
    // The twenty messages wait in the queue. The direct call below brings the window back, and the
    // messages taken in meanwhile make one more run together, so two runs are counted and not
    // twenty-one.
    for (int i = 0; i < 20; ++i)
        secondStart();
    c.slot_activateUrl(QStringLiteral("Wake up!"));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log.count(QStringLiteral("tv.start:1")), 2);
    // Two full rounds of resizing, one for each run and in order, so the second did not begin
    // inside the first.
    EXPECT_EQ(namesOf(log.calls, QStringLiteral("resize:%1x%2")
                                     .arg(ScreenGeometryUtils::getScreenSize().width())
                                     .arg(ScreenGeometryUtils::getScreenSize().height())),
              kControls + kControls);

    log.clear();
    secondStart(); // taken in by the quit's own nested event loop
    act(Action::CLOSE_ZORBI);
    // This one comes after the quit, the one before it during the quit; neither may bring the
    // window back.
    secondStart();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log.count(QStringLiteral("bridge.quit")), 1);
    EXPECT_TRUE(log.matching(QStringLiteral("tv.resize")).isEmpty()) << log.calls.join(' ').toStdString();
}

TEST_F(ShellTest, AQuitUrlGoesToTheDesktopOnlyForTheVerifiedPackage) {
    struct Case {
        const char *name;
        bool fromNotifier;
        const char *url;
        bool opened;
    };
    const Case cases[] = {
        {"the verified package", true, "file:///tmp/vemo-update.deb", true},
        {"another file from the notifier", true, "file:///tmp/other.exe", false},
        {"from another sender", false, "file:///tmp/vemo-update.deb", false},
    };
    UrlSink sink;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sink.opened.clear();
        started(broadcastWith(1));
        bridge().updateNotifier->verified = QUrl(QStringLiteral("file:///tmp/vemo-update.deb"));
        LogCapture errors;
        const QUrl url(QString::fromLatin1(c.url));
        // requestInstall() is the notifier's own way of asking for the quit, as opposed to an
        // action sent from elsewhere with the same kind of parameter.
        if (c.fromNotifier)
            bridge().updateNotifier->requestInstall(url);
        else
            act(Action::CLOSE_ZORBI, url);
        // The quit takes place in each row; a refused URL is left out and logged, but does not
        // keep the program open.
        EXPECT_EQ(log.count(QStringLiteral("bridge.quit")), 1);
        EXPECT_EQ(sink.opened, c.opened ? QList<QUrl>{url} : QList<QUrl>());
        EXPECT_EQ(errors.lines().join('\n').contains(QStringLiteral("quit URL refused")), !c.opened);
        controller.reset();
        log.clear();
    }
}

// ---- window modes

TEST_F(ShellTest, ASecondStartReshowsTheCurrentModeAndUnmutes) {
    UIControl &c = started(broadcastWith(1));
    playNow(bridge().channels->items[0]);
    bridge().player->muted = true;
    log.clear();
    c.slot_activateUrl(QStringLiteral("Wake up!"));
    // One resize for each control, in the usual order: the second start goes through the whole
    // change to the full screen once.
    EXPECT_EQ(namesOf(log.calls, QStringLiteral("resize:%1x%2")
                                     .arg(ScreenGeometryUtils::getScreenSize().width())
                                     .arg(ScreenGeometryUtils::getScreenSize().height())),
              kControls);
    EXPECT_EQ(log.count(QStringLiteral("tv.start:1")), 1);
    EXPECT_FALSE(bridge().player->muted);

    act(Action::SET_WINDOWED);
    log.clear();
    // A long text without meaning does the same as the usual message. The program stays windowed,
    // so a second start keeps the mode it finds and does not force the full screen.
    c.slot_activateUrl(QString(4096, QLatin1Char('x')));
    EXPECT_TRUE(UIControlProbe::windowed(c));
    EXPECT_TRUE(UIControlProbe::window(c)->isWindowed());
    EXPECT_FALSE(UIControlProbe::view(c)->isVisible());
    EXPECT_TRUE(log.matching(QStringLiteral("tv.resize")).isEmpty());
}

TEST_F(ShellTest, WindowedModeHidesTheViewAndSilencesTheSurface) {
    UIControl &c = started(broadcastWith(1));
    playNow(bridge().channels->items[0]);
    PlaybackWidget *surface = bridge().player->surface;
    // The spy sits on the playback surface itself, so it shows whether a press there is passed on
    // to the program.
    QSignalSpy clicks(surface, &PlaybackWidget::signal_mousePressEvent);
    act(Action::SET_WINDOWED);
    EXPECT_FALSE(UIControlProbe::view(c)->isVisible());
    EXPECT_TRUE(UIControlProbe::keyFocusWindow(c)->isVisible());
    vemo_test::press(surface, QPointF(5, 5));
    // In windowed mode a press on the picture is kept from the controller; the press after the
    // return to full screen counts again and is the only one recorded.
    EXPECT_EQ(clicks.count(), 0);
    log.clear();
    act(Action::SET_FULLSCREEN);
    EXPECT_TRUE(UIControlProbe::view(c)->isVisible());
    EXPECT_FALSE(UIControlProbe::keyFocusWindow(c)->isVisible());
    EXPECT_EQ(namesOf(log.calls, QStringLiteral("resize:%1x%2")
                                     .arg(ScreenGeometryUtils::getScreenSize().width())
                                     .arg(ScreenGeometryUtils::getScreenSize().height())),
              kControls);
    // The view's start is the last call of the change, after the controls have been given their
    // new size.
    EXPECT_EQ(log.calls.last(), QStringLiteral("tv.start:1"));
    vemo_test::press(surface, QPointF(5, 5));
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace

#include "controller_test.moc"
