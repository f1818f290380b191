// The maintenance view control: its notifiers, the channel search and receiver states as the
// fakes report them, the progress page, the swipes and the actions it keeps for itself.
#include <filesystem>
#include <thread>

#include <sys/stat.h>

#include <QDirIterator>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include "Utils/SettingsStore.h"
#include "bridge/UIOption.h"
#include "bridge/UIOptionGroup.h"
#include "bridge/UIOptionGroupHandler.h"
#include "cards/CtxWifiReceiverCardCtrl.h"
#include "log_capture.h"
#include "maintenance/LocationView.h"
#include "maintenance_fixture.h"
#include "tv/ViewBarView.h"
#include "widgets/BackGroundGraphicsWidget.h"
#include "widgets/ProgressWheel.h"
#include "widgets/SwipeGesture.h"

namespace maintenance_view_test {
namespace {

using vemo_test::NotifyCall;

// What a card shows, without the page body: the state table compares these.
struct Card {
    // A null message means the text is not compared. The progress row needs this because its page
    // body is built as markup, which the test of the progress page checks in full. Header and
    // subheader have no such way out and must be given.
    const char *header, *subheader, *message;
    int timeout;
    bool cancel, ok, icon;
    // Rows that leave this out still check it: they expect an empty cancel text, not just any
    // text.
    const char *cancelText = "";
};

// The ASSERT inside leaves this helper only, not the test that called it. With no card to look at,
// the helper stops before it reads through the null pointer, and the calling test goes on with its
// other checks.
void expectCard(const NotifyCall *call, const Card &card) {
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->header, card.header);
    EXPECT_EQ(call->subheader, card.subheader);
    // EXPECT_EQ with a null C string would not skip the comparison by itself, so the null case is
    // sorted out here.
    if (card.message) {
        EXPECT_EQ(call->message, card.message);
    }
    // The expected times cover three kinds of value: a positive number of milliseconds, such as
    // 1000 for the receiver search, 0, and -1. They are compared as passed, so swapping 0 for -1
    // in the control fails a row.
    EXPECT_EQ(call->timeout, card.timeout);
    EXPECT_EQ(call->showCancel, card.cancel);
    EXPECT_EQ(call->showOk, card.ok);
    EXPECT_EQ(call->showIcon, card.icon);
    EXPECT_EQ(call->cancelText, card.cancelText);
}

// The subclass adds nothing but a suite name and a type that the event lambdas below can take as a
// parameter to reach the fixture's members. No screen exists until a test calls build(), so a test
// can write theme files first or build several screens in turn.
class MaintenanceViewTest : public MaintenanceTest {};

// After build(), configure() passes the same plug-in to the control once more. Two events then
// have to give two cards, one for the lost front end and one for the started scan. A second
// connection to either notifier would handle its event twice and raise the count.
TEST_F(MaintenanceViewTest, ANotifierSeenAgainIsNotConnectedAgain) {
    build();
    configure();
    statistics.outputPluginStatusChange(2);
    scan.outputScanningStarted();
    EXPECT_EQ(card->calls.size(), 2u);
    EXPECT_EQ(control->getPluginStatus(), 2);
}

// Every event of the no-playback screen, from a screen that either searches channels or not.
TEST_F(MaintenanceViewTest, TheScreenFollowsTheSearchAndTheReceiver) {
    // Unchanged compares the busy wheel with its state before the event, and Busy says nothing
    // about the progress wheel. NoWheel and Progress check both wheels, since one has to go when
    // the other comes or when the search ends.
    enum Wheel {
        NoWheel,
        Busy,
        Progress,
        Unchanged
    };
    struct Case {
        const char *name;
        bool scanning;
        std::function<void(MaintenanceViewTest &)> event;
        // An empty optional is an expectation too: the number of cards must stay the same. The
        // same goes for the picture below, where an empty value means the path must not change,
        // while false means it must be another picture than the scanning one.
        std::optional<Card> card; // none: no new card
        std::optional<bool> scanningPicture;
        Wheel wheel;
        bool timerRunning;
        std::vector<int> actions;
        // Several things make the control count as scanning: the started signal and any progress
        // report, even one of 101 percent that draws no card. A final report does not end it, so
        // the rows for found channels, found nothing and a failed search still expect true. The
        // stopped signal and an answer on the progress card set it back to false.
        bool scanningAfter;
    };
    const auto status = [](int state) {
        return [state](MaintenanceViewTest &t) { t.statistics.outputPluginStatusChange(state); };
    };
    // The inner lambda copies the four values because it runs later, inside the loop, when the
    // parameters of this call are long gone.
    const auto report = [](bool finished, bool success, quint32 progress, quint32 count) {
        return [=](MaintenanceViewTest &t) {
            t.scan.outputScanStatus(finished, success, progress, count, 474000000, {QStringLiteral("One")});
        };
    };
    // Without a theme value the card stays for 1000 ms, the same time that the receiver timer
    // runs.
    const Card searching{
        "receiver.searching.title", "receiver.searching.subtitle", "receiver.searching.info", 1000, false, false, true};
    const Card searchFailed{
        "receiver.searching.title", "receiver.searching.subtitle", "receiver.searching.failed", -1, false, false, true};
    // This is the one card in the table with a cancel button. Either answer on it, stop or OK,
    // ends the search and asks for CANCEL_SCAN, as two rows below show.
    const Card progress{"channelsearch.title", "channelsearch.searching.heading", nullptr, -1, true, false, false,
                        "button.stop"};
    const Case cases[] = {
        {"receiver wait",
         false,
         [](MaintenanceViewTest &t) { t.control->slot_receiverWait(); },
         searching,
         true,
         Busy,
         true,
         {},
         false},
        {"receiver wait while scanning",
         true,
         [](MaintenanceViewTest &t) { t.control->slot_receiverWait(); },
         std::nullopt,
         std::nullopt,
         Unchanged,
         false,
         {},
         true},
        {"receiver search runs out",
         false,
         [](MaintenanceViewTest &t) {
             // The wait starts the receiver timer, and advancing the manual clock by exactly 1000
             // ms lets it run out. The event therefore shows two cards, searching and then failed,
             // and the row compares the last one.
             t.control->slot_receiverWait();
             t.clock->advance(1000);
         },
         searchFailed,
         true,
         Busy,
         false,
         {},
         false},
        {"receiver search runs out while scanning",
         true,
         [](MaintenanceViewTest &t) { t.control->slot_receiverTimeout(); },
         std::nullopt,
         std::nullopt,
         Unchanged,
         false,
         {},
         true},
        {"front end lost",
         false,
         status(2),
         Card{"receiver.unplugged.title", "receiver.unplugged.subtitle", "receiver.unplugged.info", 0, false, false,
              true},
         std::nullopt,
         Unchanged,
         false,
         {},
         false},
        {"plug-in error",
         false,
         status(1),
         Card{"receiver.unplugged.title", "receiver.unplugged.subtitle", "recorder.error.internal", 0, false, false,
              true},
         std::nullopt,
         Unchanged,
         false,
         {},
         false},
        {"plug-in ready after a wait",
         false,
         [](MaintenanceViewTest &t) {
             // The wait comes first so that there is something to take back: the busy wheel, the
             // scanning picture and the running timer. Status 3 clears these but shows no card of
             // its own, so the last card is still the one of the wait.
             t.control->slot_receiverWait();
             t.statistics.outputPluginStatusChange(3);
         },
         searching,
         false,
         NoWheel,
         false,
         {},
         false},
        {"receiver without services", false, status(5), std::nullopt, false, NoWheel, false, {}, false},
        {"country chosen",
         false,
         [](MaintenanceViewTest &t) { t.control->slot_start_scan(QStringLiteral("Finland")); },
         std::nullopt,
         std::nullopt,
         Unchanged,
         false,
         {Action::START_SCAN},
         false},
        {"scan started",
         false,
         [](MaintenanceViewTest &t) { t.scan.outputScanningStarted(); },
         Card{"channelsearch.starting.title", "", "channelsearch.starting.info", 10000, false, false, false},
         std::nullopt,
         Unchanged,
         false,
         {},
         true},
        {"first progress", false, report(false, true, 10, 1), progress, true, Progress, false, {}, true},
        {"found channels",
         true,
         report(true, true, 100, 12),
         Card{"channelsearch.title", "channelsearch.complete", "channelsearch.foundchannels12", 0, false, false, false},
         false,
         NoWheel,
         false,
         {},
         true},
        {"found nothing",
         true,
         report(true, true, 100, 0),
         Card{"channelsearch.title", "channelsearch.complete", "channelsearch.failed.info", 0, false, false, false},
         false,
         NoWheel,
         false,
         {},
         true},
        {"search failed",
         true,
         report(false, false, 40, 3),
         Card{"channelsearch.title", "channelsearch.failed", "channelsearch.failed.info", -1, false, false, true},
         false,
         NoWheel,
         false,
         {},
         true},
        {"progress above 100",
         false,
         report(false, true, 101, 1),
         std::nullopt,
         std::nullopt,
         Unchanged,
         false,
         {},
         true},
        {"search stopped",
         true,
         [](MaintenanceViewTest &t) { t.scan.outputScanningStopped(); },
         Card{"channelsearch.stopped.title", "", "channelsearch.stopped.text", 10000, false, false, false},
         false,
         NoWheel,
         false,
         {},
         false},
        {"stop pressed on the progress card",
         true,
         [](MaintenanceViewTest &t) { emit t.card->signal_notificationResponse(false); },
         Card{"channelsearch.stopped.header", "channelsearch.stopped.title", "channelsearch.canceled.text", 10000,
              false, false, true},
         false,
         NoWheel,
         false,
         {Action::CANCEL_SCAN},
         false},
        {"OK on the progress card",
         true,
         [](MaintenanceViewTest &t) { emit t.card->signal_notificationResponse(true); },
         Card{"channelsearch.stopped.header", "channelsearch.stopped.title", "channelsearch.canceled.text", 10000,
              false, false, true},
         false,
         NoWheel,
         false,
         {Action::CANCEL_SCAN},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        build();
        // A scanning screen is made by a progress report of 5 percent given straight to the slot.
        // This already shows a progress card, so the values to compare with are taken after it.
        if (c.scanning)
            control->slot_scanStatusUpdate(false, true, 5, 0, 0, {});
        const size_t before = card->calls.size();
        const QString pictureBefore = control->background()->currentPicturePath();
        const bool busyBefore = control->background()->busyWheel()->isVisible();
        // Requests made while the screen was being built do not belong to the event.
        actions.clear();
        c.event(*this);
        if (c.card) {
            // More than before, not exactly one more, because an event may show several cards on
            // its way, as the search that runs out does.
            ASSERT_GT(card->calls.size(), before);
            expectCard(lastCard(), *c.card);
        } else {
            EXPECT_EQ(card->calls.size(), before);
        }
        if (c.scanningPicture) {
            EXPECT_EQ(scanningPicture(), *c.scanningPicture);
        } else {
            EXPECT_EQ(control->background()->currentPicturePath(), pictureBefore);
        }
        BackGroundGraphicsWidget *background = control->background();
        switch (c.wheel) {
        case NoWheel:
            EXPECT_FALSE(background->busyWheel()->isVisible());
            EXPECT_FALSE(background->progressWheel()->isVisible());
            break;
        case Busy:
            EXPECT_TRUE(background->busyWheel()->isVisible());
            break;
        case Progress:
            EXPECT_TRUE(background->progressWheel()->isVisible());
            EXPECT_FALSE(background->busyWheel()->isVisible());
            break;
        case Unchanged:
            EXPECT_EQ(background->busyWheel()->isVisible(), busyBefore);
            break;
        }
        EXPECT_EQ(control->receiverTimer()->isActive(), c.timerRunning);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(control->isScanning(), c.scanningAfter);
        // The screen is destroyed here, so that the next row starts with no scan, timer or picture
        // left over from this one.
        control.reset();
    }
}

// Network receivers: the card offers them unless the introduction or a search runs; a pick
// selects the receiver and asks for a search only while no channel plan is there.
TEST_F(MaintenanceViewTest, NetworkReceiversAreOfferedAndPicked) {
    struct Case {
        const char *name;
        bool scanning;
        int state;
        bool cardShown;
        std::vector<int> actions;
    };
    const Case cases[] = {
        {"idle, no services", false, 5, true, {Action::START_SCAN}},
        {"idle, front end lost", false, 2, true, {Action::START_SCAN}},
        {"idle, ready", false, 3, true, {}},
        {"scanning", true, 4, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        build();
        // With animations the card could still be on its way in or out when its state is read,
        // right after the signal.
        control->receiverCard()->enableAnimations(false);
        if (c.scanning)
            scan.outputScanningStarted();
        statistics.outputPluginStatusChange(c.state);
        emit receiver.signal_wifiReceiverSelect({QStringLiteral("Living room"), QStringLiteral("Kitchen")});
        EXPECT_EQ(control->receiverCard()->getVisibilityState(), c.cardShown);
        // What counts from here is what the pick asks for, not what the status change or the offer
        // caused.
        actions.clear();
        // The pick is sent in the scanning row as well, though no card was shown there. The
        // receiver is still selected, but no further search is asked for.
        emit control->receiverCard()->signal_wifiReceiverSelected(QStringLiteral("Kitchen"));
        EXPECT_FALSE(control->receiverCard()->getVisibilityState());
        // Asking value() for index -1 of an empty list gives an empty string, so a pick that was
        // never passed on fails the comparison instead of reading outside the list.
        EXPECT_EQ(receiver.selected.value(receiver.selected.size() - 1), "Kitchen");
        EXPECT_EQ(actions, c.actions);
        control.reset();
        // The list belongs to the fixture's notifier and outlives the screen. Left as it is, the
        // "Kitchen" of one row would satisfy the check of the next even if nothing was selected
        // there.
        receiver.selected.clear();
    }
}

TEST_F(MaintenanceViewTest, TheReceiverTimeoutOfTheThemeServesTheCardAndTheTimer) {
    // The theme value is written before build(), so the screen already finds it when it is made.
    writeGeneral("int:receiver_timeout:2500\n");
    build();
    control->slot_receiverWait();
    expectCard(lastCard(), Card{"receiver.searching.title", "receiver.searching.subtitle", "receiver.searching.info",
                                2500, false, false, true});
    // One millisecond short of 2500 the search card must still stand, and the next millisecond
    // ends the search. A timer left at the default 1000 would already have failed here.
    clock->advance(2499);
    EXPECT_EQ(lastCard()->message, "receiver.searching.info");
    clock->advance(1);
    EXPECT_EQ(lastCard()->message, "receiver.searching.failed");
}

TEST_F(MaintenanceViewTest, TheProgressPageListsTheLastFiveChannelsFoundEscaped) {
    std::filesystem::create_directories(dir.path() / "channelicons/8438");
    // The file name is the channel name in lower case: the channel "VemoOne" is expected to find
    // vemoone.png.
    writePicture("channelicons/8438/vemoone.png", Qt::red);
    build();
    const QString head = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                        "charset=UTF-8\"/></head><body style=\"color:white\"> ");
    const QString logo = folder() + "channelicons/8438/vemoone.png";
    struct Step {
        quint32 progress;
        quint32 count;
        QStringList names;
        // An empty body means that the page text of this step is not compared in the loop. The
        // steps with channel names only feed the list, and the last page is compared after the
        // loop.
        QString body;
    };
    const Step steps[] = {
        {0, 0, {}, "channelsearch.progress0<br/>channelsearch.searching.text"},
        {10, 0, {}, "channelsearch.progress10<br/>"},
        {20, 3, {"VemoOne", "Two", "Three"}, ""},
        {40, 7, {"Q1", "Q2", "Q3", "<b>&\"x"}, ""},
        {60, 9, {"Q4", "Q5"}, ""},
    };
    for (const Step &step : steps) {
        scan.outputScanStatus(false, true, step.progress, step.count, 0, step.names);
        if (!step.body.isEmpty()) {
            EXPECT_EQ(lastCard()->message, head + step.body + "</body></html>");
        }
        // Each report, the first included, marks its card as an update of the page.
        EXPECT_TRUE(lastCard()->update);
    }
    // The names add up over the reports and the oldest drop out. After three names and then four
    // more, the list holds Three, Q1, Q2, Q3 and the one with markup signs. Q4 and Q5 then push
    // out Three and Q1. The odd name is kept here as it came.
    EXPECT_EQ(control->lastFoundChannels(), (QStringList{"Q2", "Q3", "<b>&\"x", "Q4", "Q5"}));
    // Only the page escapes the name: the angle brackets, the ampersand and the quotation mark
    // come out as entities. Without that a channel name could change the markup of the card.
    // Channels without a logo get a blank first cell.
    const QString rows = QStringLiteral("<tr><td>&nbsp;</td><td valign=\"middle\"> Q2</td>"
                                        "<tr><td>&nbsp;</td><td valign=\"middle\"> Q3</td>"
                                        "<tr><td>&nbsp;</td><td valign=\"middle\"> &lt;b&gt;&amp;&quot;x</td>"
                                        "<tr><td>&nbsp;</td><td valign=\"middle\"> Q4</td>"
                                        "<tr><td>&nbsp;</td><td valign=\"middle\"> Q5</td>");
    // The number of channels found, 9, comes from the report and not from the list, which holds
    // just five.
    EXPECT_EQ(lastCard()->message, head +
                                       "channelsearch.progress60<br/><br/>channelsearch.found9"
                                       "<table cellspacing=\"3\" cellpadding=\"0\">" +
                                       rows + "</tr></table></body></html>");

    // A new screen begins with an empty channel list, so the page shows the one channel that has a
    // logo. In the steps above, VemoOne had already dropped out of the last five.
    control.reset();
    build();
    scan.outputScanStatus(false, true, 20, 1, 0, {"VemoOne"});
    // The picture is named twice in different forms: its source as a file URL, its alternative
    // text as the plain path.
    EXPECT_EQ(lastCard()->message,
              head +
                  "channelsearch.progress20<br/><br/>channelsearch.found1<table cellspacing=\"3\" cellpadding=\"0\">"
                  "<tr><td><img src=\"" +
                  QUrl::fromLocalFile(logo).toString() + "\" alt=\"" + logo +
                  "\" height=\"20\"/></td><td valign=\"middle\"> VemoOne</td></tr></table></body></html>");
}

TEST_F(MaintenanceViewTest, LogoLookUpsLeaveTheThemeFolderAsItWas) {
    std::filesystem::create_directories(dir.path() / "channelicons");
    const auto listing = [this] {
        QStringList files;
        // Folders are listed along with files, at any depth, so even an empty folder left behind
        // by a look-up would show.
        QDirIterator it(folder(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // QDirIterator promises no order, so the two listings can be compared only once sorted.
        files.sort();
        return files;
    };
    // Taken before build(), so anything the screen writes while starting counts as well.
    const QStringList before = listing();
    build();
    // Neither name has a picture, so both look-ups miss, which is the case where something might
    // be created.
    scan.outputScanStatus(false, true, 30, 2, 0, {"Nobody", "Nothing"});
    EXPECT_EQ(listing(), before);
}

TEST_F(MaintenanceViewTest, ASearchEndingWellAsksForNoPlayback) {
    build();
    scan.outputScanStatus(false, true, 50, 6, 0, {"One"});
    // The final report clears the list of found channels, including "One" from the earlier report
    // and the "Two" that it brings itself.
    scan.outputScanStatus(true, true, 100, 12, 0, {"Two"});
    EXPECT_EQ(std::count(actions.begin(), actions.end(), Action::PLAY), 0);
    EXPECT_TRUE(control->lastFoundChannels().isEmpty());
}

TEST_F(MaintenanceViewTest, ReportsOutOfOrderOrAfterTheStopCrashNothing) {
    build();
    // The stop comes with no search running, which the screen has to take without harm.
    scan.outputScanningStopped();
    // A report after the stop counts as a running search again: the control goes back to scanning
    // and shows the progress page.
    scan.outputScanStatus(false, true, 30, 2, 0, {"Late"});
    EXPECT_TRUE(control->isScanning());
    EXPECT_TRUE(lastCard()->update);
    scan.outputScanStatus(true, true, 100, 2, 0, {});
    scan.outputScanStatus(true, true, 100, 2, 0, {});
    // A progress of 500 is out of range, and the report is dropped as a whole: its channel name is
    // not taken into the list either.
    scan.outputScanStatus(false, true, 500, 2, 0, {"Far"});
    EXPECT_FALSE(control->lastFoundChannels().contains("Far"));
    // A status value the control does not know must not leave the busy wheel turning.
    statistics.outputPluginStatusChange(77);
    EXPECT_FALSE(control->background()->busyWheel()->isVisible());
}

TEST_F(MaintenanceViewTest, WithoutNotifiersTheScreenStillAnswers) {
    build(false);
    // The null entry stands for a plug-in that is not there. The control has to step over it, and
    // over a null list in the next call.
    QList<AbstractPluginCfgObject *> configurations{&broadcast, nullptr};
    control->configurationUpdated(&configurations);
    control->configurationUpdated(nullptr);
    // With no statistics notifier nothing has reported a status, so it stays at 0.
    EXPECT_EQ(control->getPluginStatus(), 0);
    EXPECT_EQ(control->getScanOption(), nullptr);
    // The search is asked for even though there is no scan notifier to take the country.
    control->slot_start_scan(QStringLiteral("Finland"));
    EXPECT_EQ(actions, std::vector<int>{Action::START_SCAN});
    // The receiver wait depends on the timer alone, so it runs out after the default 1000 ms as
    // usual.
    control->slot_receiverWait();
    clock->advance(1000);
    EXPECT_EQ(lastCard()->message, "receiver.searching.failed");
}

TEST_F(MaintenanceViewTest, TheCountryGoesToTheNotifierBeforeTheSearchIsAsked) {
    build();
    control->slot_start_scan(QStringLiteral("Finland"));
    // The country travels by the notifier, not by the action, so the notifier must have it for the
    // search to know where to look.
    EXPECT_EQ(scan.selectedCountries, std::vector<std::string>{"Finland"});
    EXPECT_EQ(actions, std::vector<int>{Action::START_SCAN});
}

TEST_F(MaintenanceViewTest, AReportFromAnEngineThreadArrivesOnTheGuiThread) {
    build();
    QThread *seenOn = nullptr;
    // The control is the context object, so Qt runs the lambda in the control's thread. As the
    // signal is sent from another thread, the call is queued, and seenOn is written by the GUI
    // thread alone.
    QObject::connect(&scan, &NtfScan::signal_scanStatusUpdate, control.get(),
                     [&] { seenOn = QThread::currentThread(); });
    std::thread engine([this] { scan.outputScanStatus(false, true, 30, 1, 0, {"Threaded"}); });
    // After the join the signal has certainly been sent. That no card is there yet shows that the
    // report was queued and not handled on the engine thread.
    engine.join();
    EXPECT_TRUE(card->calls.empty());
    // The queued report is delivered only when this thread works through its events, so each try
    // does that before it looks.
    EXPECT_TRUE(vemo_test::eventually([&] {
        QCoreApplication::processEvents();
        return !card->calls.empty();
    }));
    EXPECT_EQ(seenOn, QThread::currentThread());
    EXPECT_EQ(control->lastFoundChannels(), QStringList{"Threaded"});
}

TEST_F(MaintenanceViewTest, TheScanOptionIsTheTelevisionOptionOfTypeSeven) {
    build();
    EXPECT_EQ(control->getScanOption(), nullptr); // no handler yet
    UIOptionGroupHandler handler;
    settings.setOptionGroupHandler(&handler);
    EXPECT_EQ(control->getScanOption(), nullptr); // no television options
    std::unique_ptr<UIOptionGroup> group(
        UIOptionGroup::createUIOptionGroup(QStringLiteral("plugin.broadcast"), QStringLiteral("broadcast")));
    // This option has the right category but another type, so a look-up that went by the category
    // alone would return it.
    UIOption *subtitles = UIOption::createUIOption(UIOption::TYPE_BOOLEAN, UIOption::CATEGORY_TELEVISION,
                                                   QStringLiteral("subtitles"), QString(), false);
    group->addOption(subtitles);
    ASSERT_TRUE(handler.addUIOptionGroup(group.get()));
    EXPECT_EQ(control->getScanOption(), nullptr); // none of type 7
    UIOption *location = UIOption::createUIOption(UIOption::TYPE_SCAN_CONFIGURATION, UIOption::CATEGORY_TELEVISION,
                                                  QStringLiteral("settings.option.id.location"), QString(), false);
    group->addOption(location);
    // The group is taken out and added again, so that the handler receives it with the location
    // option already inside.
    handler.removeUIOptionGroup(group.get());
    ASSERT_TRUE(handler.addUIOptionGroup(group.get()));
    EXPECT_EQ(control->getScanOption(), location);
    // The group is destroyed before the handler at the end of the test, so it is taken out first
    // and the handler keeps no pointer to it.
    handler.removeUIOptionGroup(group.get());
}

TEST_F(MaintenanceViewTest, ASwipeUpAsksForTheChannelBarUnlessASearchRuns) {
    build();
    SwipeGesture swipe;
    swipe.setSwipeDirection(SwipeGesture::Up);
    // A swipe still under way asks for nothing. Acting on updates as well as on the finish would
    // send the request several times for one swipe.
    swipe.setState(Qt::GestureUpdated);
    control->slot_swipeEvent(&swipe, control->background());
    EXPECT_TRUE(actions.empty());
    swipe.setState(Qt::GestureFinished);
    // A finished swipe that comes from no item is ignored too. The same swipe from the background
    // is the one that counts.
    control->slot_swipeEvent(&swipe, nullptr);
    EXPECT_TRUE(actions.empty());
    control->slot_swipeEvent(&swipe, control->background());
    EXPECT_EQ(actions, std::vector<int>{Action::SHOW_CHANNELBAR});
    actions.clear();
    scan.outputScanningStarted();
    control->slot_swipeEvent(&swipe, control.get());
    EXPECT_TRUE(actions.empty());
}

// The types come in the order of the bar, so comparing the result checks the order of the buttons
// as well as their presence.
std::vector<int> buttonTypes(ViewBarView *bar) {
    std::vector<int> types;
    for (ButtonBase *button : bar->buttons())
        types.push_back(button->getType());
    return types;
}

TEST_F(MaintenanceViewTest, TheBarOffersWhatThePlugInsAllow) {
    build(false);
    EXPECT_EQ(buttonTypes(control->viewBar()), (std::vector<int>{2, 6, 7}));
    vemo_test::FakeNtfRecorder recorder(nullptr, nullptr);
    broadcast.addNotifier(&recorder);
    // The bar follows the notifier only when the configuration is passed in again; button 22 then
    // appears in second place.
    configure();
    EXPECT_EQ(buttonTypes(control->viewBar()), (std::vector<int>{2, 22, 6, 7}));
    BasePluginCfgObject streaming(QStringLiteral("streaming"), QStringLiteral("clips"), AbstractPluginCfgObject::STREAMING);
    QList<AbstractPluginCfgObject *> configurations{&streaming};
    control->configurationUpdated(&configurations);
    // Without the broadcast plug-in in this update the recorder is gone.
    EXPECT_EQ(buttonTypes(control->viewBar()), (std::vector<int>{8, 2, 6, 7}));
    // The recorder is a local of this test, while the broadcast plug-in belongs to the fixture and
    // lives on, so the pointer has to be taken back.
    broadcast.removeNotifier(&recorder);
}

TEST_F(MaintenanceViewTest, AnOutsideApplicationNeedsItsIconAndAWholePath) {
    // The sheet holds one icon, "player". This leaves "missing" without a picture and lets the
    // scheme and bare name rows fail on their path alone.
    write("icons/icons.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                             "<rect id=\"player\" width=\"10\" height=\"10\"/></svg>");
    const std::string program = dir.file("player.desktop");
    vemo_test::write_file(program, "[Desktop Entry]\n");
    struct Case {
        const char *name;
        std::string icon, url;
        bool offered;
    };
    const Case cases[] = {
        {"no keys", "", "", false},
        {"icon not in the sheet", "missing", program, false},
        {"a scheme", "player", "player://open", false},
        {"a bare name", "player", "player.desktop", false},
        {"a desktop entry", "player", program, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The plus signs bind tighter than the conditional, so an empty icon name writes an empty
        // file and any other name writes three keys.
        writeGeneral(c.icon.empty() ? "" : "string:external_app_icon_name:" + c.icon + "\nstring:external_app_name:Player\n" +
                                               "string:external_app_url_name:" + c.url + "\n");
        // The tool is a single shared object, so it is cleaned up before each build and the row
        // does not depend on what earlier ones loaded.
        SvgTool::getInstance()->cleanup();
        LogCapture log;
        build();
        const std::vector<int> types = buttonTypes(control->viewBar());
        // The button of the outside application is expected in first place. The check for an empty
        // bar comes first because front() must not be called on an empty vector.
        EXPECT_EQ(!types.empty() && types.front() == ButtonBase::BUTTON_EXTERNAL_APP, c.offered);
        if (c.offered) {
            emit control->viewBar()->buttons().front()->clicked(false);
            EXPECT_EQ(actions, std::vector<int>{Action::LAUNCH_APPLICATION});
        }
        control.reset();
        // The list is emptied after the screen is gone, which also drops anything asked for during
        // its end. The exact comparison in the next offered row needs a clean start.
        actions.clear();
    }
}

TEST_F(MaintenanceViewTest, TheWheelTogglesTheBarOnceASecondAndOnlyDownwards) {
    build();
    const auto wheel = [this](int delta) {
        // Only the angle delta is set, with no pixel delta: 120 is a turn upwards and -120 one
        // downwards.
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        control->slot_wheelEvent(&event, control->background());
    };
    ViewBarView *bar = control->viewBar();
    wheel(120);
    EXPECT_FALSE(bar->isVisible());
    wheel(-120);
    EXPECT_TRUE(bar->isVisible());
    // At 900 ms after the bar was shown, a downward turn is still ignored, so one long turn of the
    // wheel does not make the bar flicker.
    clock->advance(900);
    wheel(-120);
    EXPECT_TRUE(bar->isVisible());
    clock->advance(1100);
    // The upward turn does nothing and does not start a new waiting time either, since the
    // downward turn right after it hides the bar.
    wheel(120);
    EXPECT_TRUE(bar->isVisible());
    wheel(-120);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(MaintenanceViewTest, AnActionHandedToTheScreenGoesOnToTheShell) {
    build();
    actions.clear();
    // The action names the screen as its sender and is still passed on, once, because PLAY is
    // nothing the screen works itself.
    control->slot_handleAction(new Action(control.get(), Action::PLAY));
    EXPECT_EQ(actions, std::vector<int>{Action::PLAY});
}

// When the shell's settings store was refused, the first screen of the run says once that the
// settings will not be kept.
TEST_F(MaintenanceViewTest, ARefusedSettingsStoreIsToldOnceOnTheFirstScreen) {
    // Settings go to the test's own folder instead of the user's. With the two names set below,
    // this gives the path at which the pipe is made later.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.file("config")));
    QCoreApplication::setOrganizationName(QStringLiteral("Vemo Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("MaintenanceNotice"));
    build();
    control->start(nullptr, false);
    // The first start runs with no refusal, so its cards are counted as the normal ones and the
    // notice must come on top of them.
    const std::size_t before = card->calls.size();
    std::filesystem::create_directories(dir.path() / "config" / "Vemo Tests");
    // A named pipe stands where the settings file belongs. The path exists but is no regular file,
    // which makes the store refuse it when it is opened next.
    ASSERT_EQ(::mkfifo(dir.file("config/Vemo Tests/MaintenanceNotice.conf").c_str(), 0600), 0);
    settings_store::open();
    for (int start = 0; start < 2; ++start)
        control->start(nullptr, false);
    // Two starts after the refusal add one card in total: the first tells, the second keeps quiet.
    ASSERT_EQ(card->calls.size(), before + 1);
    const NotifyCall &said = card->calls.back();
    EXPECT_EQ(said.header, MaintenanceViewControl::tr("settings.notkept.title"));
    EXPECT_TRUE(said.subheader.isEmpty());
    EXPECT_EQ(said.message, MaintenanceViewControl::tr("settings.notkept.text"));
    EXPECT_EQ(said.timeout, 0);
    EXPECT_TRUE(said.showIcon);
}

TEST_F(MaintenanceViewTest, BackAndDownWorkTheBarUnlessTheScreenSentThem) {
    build();
    ViewBarView *bar = control->viewBar();
    // Items take the focus only in an active scene.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(control->scene(), &activate);
    Action down(nullptr, Action::DOWN);
    // NONE as the returned action means that the screen has dealt with it and nothing is left for
    // the shell.
    EXPECT_EQ(control->handleAction(&down)->getAction(), Action::NONE);
    EXPECT_TRUE(bar->isVisible());
    ASSERT_EQ(buttonTypes(bar), (std::vector<int>{2, 6, 7}));
    // Index 1 is the second of the types 2, 6 and 7. The focus goes there and not to the first
    // button.
    EXPECT_EQ(bar->getFocusedButton(), 1); // settings
    // BACK sent by the screen itself is swallowed without hiding the bar, whereas the same action
    // from elsewhere hides it below.
    Action ownBack(control.get(), Action::BACK);
    EXPECT_EQ(control->handleAction(&ownBack)->getAction(), Action::NONE);
    EXPECT_TRUE(bar->isVisible());
    Action back(nullptr, Action::BACK);
    EXPECT_EQ(control->handleAction(&back)->getAction(), Action::NONE);
    EXPECT_FALSE(bar->isVisible());
    Action ownDown(control.get(), Action::DOWN);
    EXPECT_EQ(control->handleAction(&ownDown)->getAction(), Action::NONE);
    EXPECT_FALSE(bar->isVisible());
    // An action the bar has no use for comes back with its own value, so the caller can still
    // carry it out.
    Action other(nullptr, Action::SHOW_SETTINGS);
    EXPECT_EQ(control->handleAction(&other)->getAction(), Action::SHOW_SETTINGS);
}

TEST_F(MaintenanceViewTest, PointerAndSwipesShowAndHideTheBar) {
    build();
    ViewBarView *bar = control->viewBar();
    control->slot_mouseInLimit(false);
    EXPECT_FALSE(bar->isVisible());
    control->slot_mouseInLimit(true);
    EXPECT_TRUE(bar->isVisible());
    // A release anywhere in the scene hides the bar, and the slot needs nothing from the event, so
    // null will do.
    control->slot_mouseReleaseSceneEvent(nullptr);
    EXPECT_FALSE(bar->isVisible());
    // A running search blocks the upward swipe that asks for the channel bar, but not the downward
    // one. That one shows the screen's own bar directly and sends no action.
    scan.outputScanningStarted();
    SwipeGesture swipe;
    swipe.setState(Qt::GestureFinished);
    swipe.setSwipeDirection(SwipeGesture::Down);
    control->slot_swipeEvent(&swipe, control->background());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(actions.empty());
}

} // namespace
} // namespace maintenance_view_test
