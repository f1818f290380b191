// The social-media handler and its notifier over fake plug-ins that report from threads of
// their own: recommendations (the user's own dropped, every recommender deleted), post
// status, the authorisation prompt on the GUI thread behind its seam, and the requests.
#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "bridge/NtfSocialMediaStatusImpl.h"
#include "bridge/SocialMediaPluginHandler.h"
#include "engine_test/fakes.h"
#include "log_capture.h"
#include "model/ClipObject.h"
#include "morvane/Clip.h"
#include "morvane/ContentEngine.h"
#include "vemo_test/clock.h"
#include "vemo_test/qt_input.h"

namespace social_media_test {
namespace {

// Raised and lowered by CountedRecommender and read by the tests: zero after a call means that
// every recommender handed over was deleted. It is atomic because plug-in threads create the
// objects while the GUI thread reads the count. The count spans the whole process, so a
// recommender leaked in one test would also show in the next.
std::atomic<int> livingRecommenders{0};

class CountedRecommender : public Recommender {
public:
    CountedRecommender(Plugin *plugin, std::string user, std::string title) : Recommender(1, plugin) {
        userName = std::move(user);
        programTitle = std::move(title);
        // Built from the member, because the parameter `user` has already been moved from.
        userImageUrl = "https://pictures.example/" + userName;
        caption = "https://people.example/" + userName;
        serviceName = "Kanal Eins";
        clipUrl = "https://clips.example/1";
        ++livingRecommenders;
    }
    // Runs for a deletion through a plain Recommender pointer too, which is how the handler holds
    // these objects.
    ~CountedRecommender() override { --livingRecommenders; }
};

// A plug-in whose user, log-in state and answers the test sets.
class ScriptedSocialPlugin : public engine_test::FakeSocialMediaPlugin {
public:
    explicit ScriptedSocialPlugin(std::string name) : name_(std::move(name)) {}
    std::string getName() override { return name_; }
    // With initResult false, the handler's start() for this plug-in fails.
    bool init(const char *, const char *) override { return initResult; }
    std::string getUserName() override { return user; }
    std::string getUserImage() override { return "https://pictures.example/" + user; }
    bool isLoggedIn() override { return loggedIn; }
    bool startLogin(std::string text) override {
        logins.push_back(text);
        return true;
    }
    // Notes the text before answering, so a refused post is recorded as well.
    bool sendRecommendation(AvContent *, std::string text) override {
        posts.push_back(text);
        return acceptPost;
    }
    // Makes two new objects on each call and keeps no pointer to them, so the caller has to delete
    // them. The second carries the plug-in's own user name, which shows whether a caller filters
    // the user out.
    std::vector<Recommender *> getRecommendationsForProgram(AvContent *, int, std::string) override {
        ++asked;
        return {new CountedRecommender(this, "anna", "Tatort"), new CountedRecommender(this, user, "Tatort")};
    }
    // Fixed at 2 whatever the log-in state, so two started plug-ins add up to 4.
    int getRecommendationCount(AvContent *, int, std::string) override { return 2; }

    bool initResult = true;
    std::string user = "me";
    bool loggedIn = true;
    bool acceptPost = true;
    int asked = 0;
    std::vector<std::string> logins;
    std::vector<std::string> posts;

private:
    std::string name_;
};

// Runs the report on a new thread and waits for its end, so that whatever it queued for the GUI
// thread is already posted when sendPostedEvents() delivers it. A report that itself waits for the
// GUI thread would hang in join(); askFromPlugin() is for those.
template <typename Report> void fromPluginThread(Report report) {
    std::thread(report).join();
    QCoreApplication::sendPostedEvents();
}

// Two scripted plug-ins are registered with one handler, but only the first is started. The
// browser and the dialog are replaced by a function that notes the address and the thread and
// answers at once.
class SocialMedia : public ::testing::Test {
protected:
    void SetUp() override {
        // The list is an argument of queued signals and is read back from a spy's QVariant, and
        // both need the type known to Qt's meta-type system.
        qRegisterMetaType<QList<SocialMediaRecommendation>>();
        handler = std::make_unique<SocialMediaPluginHandler>(
            "data", "lib", [this](const QUrl &address, QObject *, std::function<void(const QString &)> give) {
                prompts.append(address);
                promptThreads.append(QThread::currentThread());
                give(answer);
            });
        // init() answers the plug-in's index, counted from 0, and start() takes that index.
        // Plug-in 1 stays unstarted until a test starts it.
        ASSERT_EQ(handler->init(&one), 0);
        ASSERT_EQ(handler->init(&two), 1);
        ASSERT_TRUE(handler->start(0));
        notifier = qobject_cast<NtfSocialMediaStatusImpl *>(handler->getNotifiers()->first());
        ASSERT_NE(notifier, nullptr);
        messages = std::make_unique<QSignalSpy>(notifier, &NtfSocialMediaStatus::signal_recommendationMessageReceived);
    }
    void TearDown() override {
        // The spy watches a notifier that came from the handler, so it goes first. The plug-ins
        // are members of the fixture and outlive both the handler and the engine.
        messages.reset();
        handler.reset();
        ContentEngine::freeInstance();
    }
    // The first argument is the plug-in's name. The other two change with the outcome: title then
    // text key for a success, "recommend.failed" then title or reason key for a failure.
    QStringList message(int at) {
        return {messages->at(at)[0].toString(), messages->at(at)[1].toString(), messages->at(at)[2].toString()};
    }

    // Both plug-ins are declared before the handler, which keeps pointers to them, so they are
    // destroyed after it.
    ScriptedSocialPlugin one{"Plauder"};
    ScriptedSocialPlugin two{"Zwitscher"};
    std::unique_ptr<SocialMediaPluginHandler> handler;
    NtfSocialMediaStatusImpl *notifier = nullptr;
    std::unique_ptr<QSignalSpy> messages;
    QList<QUrl> prompts;
    QList<QThread *> promptThreads;
    // What the replaced prompt gives back; empty stands for a cancelled dialog.
    QString answer = "4711";

    // Asks as a plug-in does, from a thread of its own, while the GUI thread runs its events.
    std::string askFromPlugin(const std::string &uri) {
        std::string code;
        // Set after `code` is written. `code` itself needs no lock, because it is read only after
        // join().
        std::atomic<bool> done{false};
        std::thread plugin([&] {
            code = handler->obtainUserAuthorization(uri);
            done = true;
        });
        // The prompt runs on this thread, so events must be processed while the plug-in waits;
        // joining straight away would block both threads for good. A failed wait must not leave
        // the function early either, since destroying a thread that is not joined ends the
        // program.
        EXPECT_TRUE(vemo_test::eventually([&] {
            QCoreApplication::processEvents();
            return done.load();
        }));
        plugin.join();
        return code;
    }
};

TEST_F(SocialMedia, FetchedRecommendationsLeaveOutTheUsersOwnAndAreAllDeleted) {
    // The signal has two overloads; this one carries a plug-in pointer and a list, the other a
    // programme's list and object.
    QSignalSpy fetched(notifier, qOverload<void *, QList<SocialMediaRecommendation>>(
                                     &NtfSocialMediaStatus::signal_notifySocialMediaRecommendations));
    // Three entries go in: the user's own, a stranger's and a null. One comes out, and both real
    // objects are deleted.
    fromPluginThread([&] {
        handler->notifyRecommendationsFetched(&one, {new CountedRecommender(&one, "me", "Eigenes"),
                                                     new CountedRecommender(&one, "anna", "Tatort"), nullptr});
    });
    EXPECT_EQ(livingRecommenders, 0);
    ASSERT_EQ(fetched.size(), 1);
    // Read after the recommenders are gone, so the list must hold copies of their texts.
    const auto list = fetched[0][1].value<QList<SocialMediaRecommendation>>();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].userName, "anna");
    EXPECT_EQ(list[0].pluginName, "Plauder");
    EXPECT_EQ(list[0].programTitle, "Tatort");
    EXPECT_EQ(list[0].channelName, "Kanal Eins");
    // The icon's file name is the plug-in's name in lower case: "Plauder" gives
    // plauder_icon_32x32.png.
    EXPECT_TRUE(list[0].pluginIconPath.endsWith("/images/icons/plauder_icon_32x32.png"));

    // Only the user's own: an empty list is still reported. Inactive: deleted, not reported.
    fromPluginThread([&] { handler->notifyRecommendationsFetched(&one, {new CountedRecommender(&one, "me", "x")}); });
    ASSERT_EQ(fetched.size(), 2);
    EXPECT_TRUE(fetched[1][1].value<QList<SocialMediaRecommendation>>().isEmpty());
    handler->quit();
    fromPluginThread([&] { handler->notifyRecommendationsFetched(&one, {new CountedRecommender(&one, "bob", "y")}); });
    EXPECT_EQ(fetched.size(), 2);
    EXPECT_EQ(livingRecommenders, 0);
}

TEST_F(SocialMedia, OnlyTheExactSuccessCountsAsPosted) {
    // `shown` lists the three message arguments in order, so it also fixes that the title stands
    // second on success and third on failure.
    struct Case {
        const char *message;
        QStringList shown;
    } cases[] = {
        {"Success", {"Plauder", "Tatort", "recommend.hasbeenrecommended"}},
        {"success", {"Plauder", "recommend.failed", "Tatort"}},
        {"Error", {"Plauder", "recommend.failed", "Tatort"}},
    };
    for (const Case &c : cases) {
        // Lives on this stack and is lent to the handler by pointer; fromPluginThread() finishes
        // the call and the delivery before it goes.
        MessagePostStatus status(c.message);
        status.setResponse("Tatort");
        fromPluginThread([&] { handler->notifyStatusUpdated(&one, &status); });
        // Messages pile up over the cases, so the newest one is compared.
        EXPECT_EQ(message(messages->size() - 1), c.shown) << c.message;
    }
}

TEST_F(SocialMedia, SendingARecommendationReportsWhatWentWrong) {
    Clip clip(9, &one, AvContent::AV_TYPE_CLIP);
    clip.setName("Tatort");
    EXPECT_TRUE(handler->sendRecommendation(&one, &clip));
    EXPECT_EQ(one.posts, std::vector<std::string>{"Check this out:"});
    EXPECT_TRUE(messages->isEmpty()) << "the plug-in reports the outcome itself";

    EXPECT_FALSE(handler->sendRecommendation(nullptr, &clip));
    EXPECT_EQ(message(0), QStringList({"", "recommend.failed", "recommend.pluginnotinitialized"}));
    // Only its address is used, as a pointer that belongs to no registered plug-in.
    int unknown;
    // Both arguments are bad here, and the message names the content: the missing content is
    // reported ahead of the unknown plug-in.
    EXPECT_FALSE(handler->sendRecommendation(&unknown, nullptr));
    EXPECT_EQ(message(1), QStringList({"", "recommend.failed", "recommend.contentempty"}));
    EXPECT_FALSE(handler->sendRecommendation(&unknown, &clip));
    // An unknown plug-in with valid content fails without a message, unlike a null one, so the
    // count stays at 2.
    EXPECT_EQ(messages->size(), 2);
    // A refusal by the plug-in is reported by the handler itself, with the clip's name as the
    // title.
    one.acceptPost = false;
    EXPECT_FALSE(handler->sendRecommendation(&one, &clip));
    EXPECT_EQ(message(2), QStringList({"Plauder", "recommend.failed", "Tatort"}));
}

TEST_F(SocialMedia, TheAuthorisationPromptRunsOnTheGuiThreadForWebAddressesOnly) {
    EXPECT_EQ(askFromPlugin("https://login.example/authorize?token=1"), "4711");
    ASSERT_EQ(promptThreads.size(), 1);
    EXPECT_EQ(promptThreads[0], QCoreApplication::instance()->thread());

    // Cancelling still shows the prompt, so the count of prompts rises to 2 although no code comes
    // back.
    answer.clear();
    EXPECT_EQ(askFromPlugin("http://login.example/"), "") << "cancelled";
    EXPECT_EQ(prompts.size(), 2);

    LogCapture log;
    // Three schemes that are not web addresses, an https address without a host, a text that is no
    // address, and a host with a space in it. Each adds one log line and none reaches the prompt.
    for (const char *refused : {"file:///etc/passwd", "javascript:alert(1)", "vemo://login", "https://", "not a url",
                                "https://exa mple.com/"})
        EXPECT_EQ(handler->obtainUserAuthorization(refused), "") << refused;
    EXPECT_EQ(prompts.size(), 2);
    EXPECT_EQ(log.lines().size(), 6);
    // On the GUI thread the answer could only be waited for in an event loop of its own.
    answer = "4711";
    EXPECT_EQ(handler->obtainUserAuthorization("https://login.example/"), "");
    EXPECT_EQ(prompts.size(), 2);
    // The seventh line: this refusal is logged too, though the address is valid and an answer is
    // ready.
    EXPECT_EQ(log.lines().size(), 7);
}

// Takes the web addresses the prompt opens, so that no browser starts.
class UrlSink : public QObject {
    Q_OBJECT
public:
    // Qt keeps one handler per scheme for the whole process and calls it by the slot's name, so
    // `open` must stay a slot with this name and a QUrl parameter.
    UrlSink() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Without this, Qt would go on sending https addresses to a deleted object.
    ~UrlSink() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// The real prompt opens the address and a dialog, and returns: the code comes through the
// dialog's answer, and a question its owner left behind answers nothing.
TEST(SocialMediaPrompt, TheCodeIsAskedForWithoutAnEventLoopOfItsOwn) {
    UrlSink browser;
    QObject owner;
    // An optional tells "not answered yet" from an answer with an empty text.
    std::optional<QString> given;
    const QUrl address(QStringLiteral("https://login.example/authorize"));
    EXPECT_FALSE(vemo_test::eventLoopRanDuring([&] {
        SocialMediaPluginHandler::askInBrowserAndDialog(address, &owner, [&](const QString &code) { given = code; });
    }));
    EXPECT_EQ(browser.opened, QList<QUrl>{address});
    auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(given.has_value());
    dialog->setTextValue(QStringLiteral("4711"));
    // Accepting calls back directly: the code is there on the next line, with no events processed
    // in between.
    dialog->accept();
    EXPECT_EQ(given, QStringLiteral("4711"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    std::optional<QString> late;
    {
        // Destroyed at the end of this block while its question is still open; the dialog outlives
        // it.
        QObject leaving;
        SocialMediaPluginHandler::askInBrowserAndDialog(address, &leaving, [&](const QString &code) { late = code; });
    }
    QPointer<QWidget> left = QApplication::activeModalWidget();
    ASSERT_FALSE(left.isNull());
    qobject_cast<QDialog *>(left.data())->accept();
    // Deferred deletes normally wait for an event loop, and none runs here, so they are delivered
    // by hand. The QPointer then turns null, which shows that the orphaned dialog deletes itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(left.isNull());
    EXPECT_FALSE(late.has_value());
}

// The engine closing at quit waits on the plug-in's threads while the GUI thread runs no event
// loop: a plug-in waiting there for a code is let go with none, and the prompt never shows.
TEST_F(SocialMedia, QuitEndsAPluginsWaitForTheAuthorisationCode) {
    std::atomic<bool> done{false};
    // A start value other than empty, so that the empty code checked below must have come from the
    // handler.
    std::string code = "unset";
    std::thread plugin([&] {
        code = handler->obtainUserAuthorization("https://login.example/authorize?token=2");
        done = true;
    });
    // Nothing orders this against the plug-in's thread: it may be waiting already or may ask only
    // afterwards. Both ways must end with an empty code.
    handler->quit();
    // Unlike askFromPlugin(), this processes no events while it waits, so only quit() can release
    // the thread.
    const bool ended = vemo_test::eventually([&] { return done.load(); });
    if (!ended)
        QCoreApplication::processEvents(); // lets the thread go, so that the test can end
    plugin.join();
    EXPECT_TRUE(ended) << "the plug-in's thread waited on the GUI thread after quit";
    EXPECT_EQ(code, "");
    // A prompt still queued from before quit() would run here, and must not show.
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts.isEmpty());
}

TEST_F(SocialMedia, AProgrammesRecommendationsComeFromLoggedInPluginsOnly) {
    ASSERT_TRUE(handler->start(1));
    two.loggedIn = false;
    Clip programme(3, &one, AvContent::AV_TYPE_CLIP);
    // Unlike a fetched report, this direct answer keeps the user's own entry, so the one logged-in
    // plug-in gives both of its two.
    const QList<SocialMediaRecommendation> found = handler->getRecommendationsForProgram(&programme);
    EXPECT_EQ(found.size(), 2) << "the user's own are kept here";
    EXPECT_EQ(one.asked, 1);
    EXPECT_EQ(two.asked, 0);
    EXPECT_EQ(livingRecommenders, 0);
    EXPECT_EQ(handler->getRecommendationsCountForProgram(&programme), 4) << "every plug-in counts";
    // A null content is the plug-ins' to answer.
    EXPECT_EQ(handler->getRecommendationsForProgram(nullptr).size(), 2);
    EXPECT_EQ(one.asked, 2);

    // Through the notifier: the programme's answer only when there is one.
    QSignalSpy forProgramme(notifier, qOverload<MediaList *, MediaObject *, QList<SocialMediaRecommendation>>(
                                          &NtfSocialMediaStatus::signal_notifySocialMediaRecommendations));
    ClipObject item;
    ASSERT_TRUE(item.init(&programme, 0));
    notifier->slot_getSocialMediaRecommendationsForProgram(nullptr, &item);
    EXPECT_EQ(forProgramme.size(), 1);
    // Now both plug-ins are logged out, so nothing is found and no signal follows; a null item
    // gives none either. The count stays at 1.
    one.loggedIn = false;
    notifier->slot_getSocialMediaRecommendationsForProgram(nullptr, &item);
    notifier->slot_getSocialMediaRecommendationsForProgram(nullptr, nullptr);
    EXPECT_EQ(forProgramme.size(), 1);

    QSignalSpy loaded(notifier, &NtfSocialMediaStatus::signal_socialMediaPluginLoaded);
    notifier->slot_getLoadedSocialMediaPlugins();
    // One signal for each plug-in, in the order of init(). Arguments 1 to 3 are the name, the
    // log-in state and the user.
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0][1].toString(), "Plauder");
    EXPECT_FALSE(loaded[0][2].toBool());
    EXPECT_EQ(loaded[1][3].toString(), "me");
}

TEST_F(SocialMedia, LogInStepsTravelBetweenViewsAndPlugins) {
    QSignalSpy firstStep(notifier, &NtfSocialMediaStatus::signal_loginFirstStepCompleted);
    QSignalSpy loggedIn(notifier, &NtfSocialMediaStatus::signal_userLoggedIn);
    notifier->slot_startSocialMediaLogin(&one, QString::fromUtf8("Jürgen"));
    EXPECT_EQ(one.logins, std::vector<std::string>{"Jürgen"});
    int unknown = 0;
    notifier->slot_startSocialMediaLogin(&unknown, "nobody");
    EXPECT_EQ(two.logins.size(), 0u);
    fromPluginThread([&] { handler->notifyLoginFirstStepCompleted(&one, "https://login.example/", true); });
    ASSERT_EQ(firstStep.size(), 1);
    // A void pointer carries no type, so the expected address is taken by way of
    // SocialMediaPlugin, the type the handler deals in.
    EXPECT_EQ(firstStep[0][0].value<void *>(), static_cast<void *>(static_cast<SocialMediaPlugin *>(&one)));
    EXPECT_EQ(firstStep[0][2].toString(), "https://login.example/");
    // The two escapes are the UTF-8 bytes of the ü, which must arrive as one character in the
    // QString.
    fromPluginThread([&] { handler->notifyUserLoggedIn(&one, "J\xc3\xbcrgen", "https://pictures.example/j"); });
    ASSERT_EQ(loggedIn.size(), 1);
    EXPECT_EQ(loggedIn[0][2].toString(), QString::fromUtf8("Jürgen"));

    // A plug-in that does not start leaves the handler inactive.
    EXPECT_FALSE(handler->start(2));
    two.initResult = false;
    SocialMediaPluginHandler failing("data", "lib");
    // A null plug-in uses up no index: the next one registered still gets 0.
    EXPECT_EQ(failing.init(nullptr), -1);
    ASSERT_EQ(failing.init(&two), 0);
    EXPECT_FALSE(failing.start(0));
    // The plug-in's own count would be 2; an inactive handler answers 0.
    EXPECT_EQ(failing.getRecommendationsCountForProgram(nullptr), 0);
}

} // namespace
} // namespace social_media_test

#include "social_media_test.moc"
