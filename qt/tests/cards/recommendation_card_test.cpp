#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QInputDialog>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include "cards/CtxRecommendationCard.h"
#include "cards/CtxRecommendationCardCtrl.h"
#include "cards/ScmPluginListWidgetItem.h"
#include "cards/ScmRecommenderListWidgetItem.h"
#include "list_card_fixture.h"
#include "log_capture.h"
#include "model/MediaList.h"
#include "vemo_test/qt_input.h"
#include "widgets/UITextArea.h"
#include "vemo_test/qt_render.h"

namespace recommendation_card_test {
namespace {

using namespace list_card_test_support;

class SubjectList : public MediaList {
public:
    int getOrderNumber() const override { return 0; }
    bool updateList() override { return true; }
};

int pluginA = 1;
int pluginB = 2;

const QString kClickToLogIn = QStringLiteral("recommendation.info.clicktologin");

class RecommendationCardTest : public ListCardTest {
protected:
    void SetUp() override {
        ListCardTest::SetUp();
        holder.resize(460, 380);
    }
    std::unique_ptr<CtxRecommendationCard> card(CtxRecommendationCard::CardMode mode) {
        return std::make_unique<CtxRecommendationCard>(&holder, mode);
    }
    static ScmPluginListWidgetItem *row(CtxRecommendationCard &card, int index) {
        return dynamic_cast<ScmPluginListWidgetItem *>(card.getList()->item(index));
    }
    QGraphicsWidget holder;
};

TEST_F(RecommendationCardTest, TheFirstServiceBringsThePlaceholdersOrTakesOneOver) {
    struct Case {
        const char *name;
        QStringList texts;
        int takenOver; // row of the plug-in
    } cases[] = {
        {"Mastodon",
         {"recommendation.info.errortwitter", "recommendation.info.errorfacebook", "recommendation.info.errorlinkedin",
          "Mastodon\n" + kClickToLogIn},
         3},
        {"Facebook",
         {"recommendation.info.errortwitter", "Facebook\n" + kClickToLogIn, "recommendation.info.errorlinkedin"},
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto via = card(CtxRecommendationCard::RecommendVia);
        via->addPlugin(&pluginA, c.name, false, "", "");
        EXPECT_EQ(texts(via->getList()), c.texts);
        ASSERT_TRUE(vemo_test::picturesShown());
        for (int i = 0; i < via->getList()->count(); ++i) {
            ScmPluginListWidgetItem *service = row(*via, i);
            ASSERT_NE(service, nullptr);
            EXPECT_EQ(service->type(), QListWidgetItem::UserType + 1);
            EXPECT_EQ(service->getDummyState(), i != c.takenOver);
            EXPECT_EQ(service->getPrivatePtr(), i == c.takenOver ? &pluginA : nullptr);
            EXPECT_FALSE(service->icon().isNull()) << "the lower-cased icon file of row " << i;
        }
        EXPECT_EQ(via->getList()->currentRow(), 0);
        EXPECT_TRUE(via->getList()->selectedItems().isEmpty());
    }
}

TEST_F(RecommendationCardTest, ASecondReportUpdatesTheRowAndNotLoggedInForgetsTheUser) {
    auto via = card(CtxRecommendationCard::RecommendVia);
    via->addPlugin(&pluginA, "Mastodon", true, "ann", "https://pics.example/ann.png");
    ASSERT_EQ(via->getList()->count(), 4);
    ScmPluginListWidgetItem *service = row(*via, 3);
    EXPECT_EQ(service->text(), "Mastodon\n ann");
    EXPECT_TRUE(service->getLoggedInState());
    via->addPlugin(&pluginB, "Mastodon", false, "", "");
    ASSERT_EQ(via->getList()->count(), 4) << "updated, not added";
    EXPECT_EQ(service->text(), "Mastodon\n" + kClickToLogIn);
    EXPECT_EQ(service->getPrivatePtr(), &pluginB);
    EXPECT_FALSE(service->getLoggedInState());
    EXPECT_TRUE(service->getUserImageUrl().isEmpty());
    QSignalSpy login(via.get(), &CtxRecommendationCard::signal_socialMediaLoginUser);
    QSignalSpy recommend(via.get(), &CtxRecommendationCard::signal_recommendViaButtonPressed);
    emit via->getList()->itemClicked(service);
    EXPECT_EQ(recommend.size(), 0) << "no recommendation as a user who is gone";
    ASSERT_EQ(login.size(), 1);
    EXPECT_EQ(login.at(0).at(0).value<void *>(), &pluginB);
    EXPECT_TRUE(login.at(0).at(1).toString().isEmpty());
}

TEST_F(RecommendationCardTest, BadServicesAddNothing) {
    struct Case {
        void *plugin;
        QString name;
        CtxRecommendationCard::CardMode mode;
        bool logged;
    } cases[] = {
        {nullptr, "Mastodon", CtxRecommendationCard::RecommendVia, true},
        {&pluginA, "", CtxRecommendationCard::RecommendVia, true},
        {&pluginA, "Mastodon", CtxRecommendationCard::Recommenders, false},
    };
    for (const Case &c : cases) {
        LogCapture log;
        auto via = card(c.mode);
        via->addPlugin(c.plugin, c.name, true, "ann", "");
        EXPECT_EQ(via->getList()->count(), 0);
        EXPECT_FALSE(via->placeholdersAdded());
        EXPECT_EQ(LogCapture::lines().filter("addPlugin() - refused").size(), c.logged ? 1 : 0);
    }
}

TEST_F(RecommendationCardTest, AServiceNameThatLeavesTheIconFolderGetsNoIcon) {
    icon("images/x_icon_32x32.png", Qt::red);
    LogCapture log;
    auto via = card(CtxRecommendationCard::RecommendVia);
    via->addPlugin(&pluginA, "../x", false, "", "");
    ASSERT_EQ(via->getList()->count(), 4);
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_TRUE(row(*via, 3)->icon().isNull());
    EXPECT_EQ(LogCapture::lines().filter("no icon for a service named").size(), 1);
}

TEST_F(RecommendationCardTest, LogInAndOutChangeTheRowOfThatName) {
    auto via = card(CtxRecommendationCard::RecommendVia);
    via->addPlugin(&pluginA, "Mastodon", false, "", "");
    ScmPluginListWidgetItem *service = row(*via, 3);
    via->userLoggedIn(&pluginA, "mastodon", "<b>ann</b>", "https://pics.example/ann.png");
    EXPECT_EQ(service->text(), "mastodon\n <b>ann</b>") << "markup stays text";
    EXPECT_TRUE(service->getLoggedInState());
    via->userLoggedIn(&pluginA, "Pixelfed", "bob", "");
    EXPECT_EQ(texts(via->getList()).filter("bob").size(), 0);
    via->userLoggedOut(&pluginA, "Mastodon", "ann");
    EXPECT_EQ(service->text(), "Mastodon\n" + kClickToLogIn);
    EXPECT_EQ(service->getUserName(), "recommendation.info.notloggedlogin");
    EXPECT_FALSE(service->getLoggedInState());
}

TEST_F(RecommendationCardTest, ClicksRecommendLogInOrDoNothing) {
    auto via = card(CtxRecommendationCard::RecommendVia);
    via->addPlugin(&pluginA, "Mastodon", true, "ann", "");
    via->addPlugin(&pluginB, "Pixelfed", false, "", "");
    QSignalSpy login(via.get(), &CtxRecommendationCard::signal_socialMediaLoginUser);
    QSignalSpy recommend(via.get(), &CtxRecommendationCard::signal_recommendViaButtonPressed);
    emit via->getList()->itemClicked(row(*via, 0));
    EXPECT_EQ(login.size() + recommend.size(), 0) << "a placeholder is inert";
    emit via->getList()->itemClicked(row(*via, 3));
    ASSERT_EQ(recommend.size(), 1);
    EXPECT_EQ(recommend.at(0).at(0).value<void *>(), &pluginA);
    via->getList()->setCurrentRow(4);
    EXPECT_EQ(act(*via, Action::ENTER), Action::NONE);
    ASSERT_EQ(login.size(), 1) << "enter acts on the current row";
    EXPECT_EQ(login.at(0).at(0).value<void *>(), &pluginB);
}

TEST_F(RecommendationCardTest, RecommendersRowsOpenTheirWebAddressesOnly) {
    UrlSink browser;
    LogCapture log;
    auto who = card(CtxRecommendationCard::Recommenders);
    EXPECT_EQ(who->getHeaderArea()->getText(), "recommend.info.recommenders");
    who->addRecommenders({});
    EXPECT_EQ(who->getList()->count(), 0);
    who->addRecommenders({recommendation("Mastodon", "ann", "", "https://example.org/ann"),
                          recommendation("Pixelfed", "bob", "", "file:///etc/passwd"),
                          recommendation("Mastodon", "cy", "", "javascript:alert(1)"),
                          recommendation("Mastodon", "dee", "", "http://")});
    EXPECT_EQ(texts(who->getList()), (QStringList{"Mastodon\nann", "Pixelfed\nbob", "Mastodon\ncy", "Mastodon\ndee"}));
    EXPECT_EQ(who->getList()->currentRow(), 0);
    for (int i = 0; i < 4; ++i) {
        auto *recommender = dynamic_cast<ScmRecommenderListWidgetItem *>(who->getList()->item(i));
        ASSERT_NE(recommender, nullptr);
        EXPECT_EQ(recommender->type(), QListWidgetItem::UserType + 2);
        emit who->getList()->itemClicked(recommender);
    }
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://example.org/ann")});
    EXPECT_EQ(LogCapture::lines().filter("refused to open").size(), 3);
    EXPECT_EQ(LogCapture::lines().filter("passwd").size(), 0) << "the address itself is not logged";

    auto via = card(CtxRecommendationCard::RecommendVia);
    via->addRecommenders({recommendation("Mastodon", "ann")});
    EXPECT_EQ(via->getList()->count(), 0) << "the other mode's operation";
}

TEST_F(RecommendationCardTest, BackMakesRowZeroCurrentThenAsksToClose) {
    auto via = card(CtxRecommendationCard::RecommendVia);
    via->addPlugin(&pluginA, "Mastodon", true, "ann", "");
    via->getList()->setCurrentRow(3);
    int rowAtSignal = -2;
    QObject::connect(via.get(), &CtxListCard::signal_cancelButtonClicked,
                     [&] { rowAtSignal = via->getList()->currentRow(); });
    EXPECT_EQ(act(*via, Action::BACK), Action::NONE);
    EXPECT_EQ(rowAtSignal, 0);
}

// ---- the record

TEST_F(RecommendationCardTest, RecordsAreIndependentCopies) {
    SocialMediaRecommendation empty;
    SocialMediaRecommendation copy = empty;
    EXPECT_EQ(copy, SocialMediaRecommendation());
    SocialMediaRecommendation source = recommendation("Mastodon", "ann", "https://pics.example/a.png");
    source.channelName = "One";
    source.programTitle = "News";
    source.clipUrl = "https://clips.example/1";
    source.pluginIconPath = "/t/images/icons/mastodon_icon_32x32.png";
    SocialMediaRecommendation copied(source);
    SocialMediaRecommendation assigned;
    assigned = source;
    EXPECT_EQ(copied, source);
    EXPECT_EQ(assigned, source);
    copied.userName = "bob";
    assigned.clipUrl.clear();
    EXPECT_EQ(source.userName, "ann");
    EXPECT_EQ(source.clipUrl, "https://clips.example/1");
}

TEST_F(RecommendationCardTest, AListFromAnotherThreadArrivesQueuedUnderItsRegisteredNames) {
    for (const char *name :
         {"SocialMediaRecommendation", "QList<SocialMediaRecommendation>", "vector<SocialMediaRecommendation>"})
        EXPECT_TRUE(QMetaType::fromName(name).isValid()) << name;
    FakeSocialNotifier notifier;
    QList<SocialMediaRecommendation> received;
    QObject receiver;
    QObject::connect(&notifier,
                     qOverload<void *, QList<SocialMediaRecommendation>>(
                         &NtfSocialMediaStatus::signal_notifySocialMediaRecommendations),
                     &receiver, [&](void *, QList<SocialMediaRecommendation> list) {
                         EXPECT_EQ(QThread::currentThread(), qApp->thread());
                         received = list;
                     });
    std::thread engine([&] {
        QList<SocialMediaRecommendation> list{recommendation("Mastodon", "ann"), recommendation("Pixelfed", "bob")};
        emit notifier.signal_notifySocialMediaRecommendations(&pluginA, list);
        list[0].userName = "changed after sending";
    });
    engine.join();
    EXPECT_TRUE(received.isEmpty()) << "queued, not delivered on the engine's thread";
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 5000));
    EXPECT_EQ(received[0].userName, "ann");
}

// ---- the controller

class RecommendationControlTest : public ListCardTest {
protected:
    void SetUp() override {
        ListCardTest::SetUp();
        control = std::make_unique<CtxRecommendationCardCtrl>();
        control->initialize();
        notifier.services = {{&pluginA, "Mastodon", true, "ann", ""}, {&pluginB, "Pixelfed", false, "", ""}};
        control->setNotifier(&notifier);
    }
    // Runs the GUI thread's queued calls.
    static void settle() { QCoreApplication::processEvents(); }
    // Emits from an engine thread and waits for the queued delivery.
    template <class Emit> void fromEngine(Emit emitIt) {
        std::thread engine(emitIt);
        engine.join();
        settle();
    }
    CtxRecommendationCard &via() { return *control->getRecommendViaCard(); }

    void TearDown() override {
        control.reset();
        ListCardTest::TearDown();
    }

    FakeSocialNotifier notifier;
    // Made once the test's theme is in place.
    std::unique_ptr<CtxRecommendationCardCtrl> control;
};

TEST_F(RecommendationControlTest, BindingTheNotifierTwiceDeliversOnceAndNullKeepsIt) {
    control->setNotifier(&notifier);
    {
        LogCapture log;
        control->setNotifier(nullptr);
        EXPECT_EQ(LogCapture::lines().filter("Trying to add NULL socialMediaNotifier!").size(), 1);
    }
    QSignalSpy message(control.get(), &CtxRecommendationCardCtrl::signal_recommendationMessageReceived);
    fromEngine([&] { emit notifier.signal_recommendationMessageReceived("head", "sub", "text"); });
    ASSERT_EQ(message.size(), 1);
    EXPECT_EQ(message.at(0), (QVariantList{"head", "sub", "text"}));
    notifier.forProgram = {recommendation("Mastodon", "ann"), recommendation("Pixelfed", "bob")};
    control->showRecommendersCard();
    EXPECT_EQ(notifier.calls, QStringList{"forProgram"});
    EXPECT_EQ(control->getRecommendersCard()->getList()->count(), 2);
}

TEST_F(RecommendationControlTest, ASecondNotifierReplacesTheFirst) {
    FakeSocialNotifier second;
    control->setNotifier(&second);
    QSignalSpy message(control.get(), &CtxRecommendationCardCtrl::signal_recommendationMessageReceived);
    emit notifier.signal_recommendationMessageReceived("old", "", "");
    emit second.signal_recommendationMessageReceived("new", "", "");
    ASSERT_EQ(message.size(), 1);
    EXPECT_EQ(message.at(0).at(0), "new");
}

TEST_F(RecommendationControlTest, BothSidesAreFilledBeforeTheyShow) {
    bool visibleAtRequest = true;
    QObject::connect(control.get(), &CtxRecommendationCardCtrl::signal_getLoadedSocialMediaPlugins,
                     [&] { visibleAtRequest = control->getVisibilityState(); });
    control->showRecommendCard();
    EXPECT_FALSE(visibleAtRequest);
    EXPECT_TRUE(control->getVisibilityState());
    EXPECT_EQ(control->getAutoHideTimer()->interval(), 120000);
    EXPECT_EQ(texts(via().getList()).mid(3), (QStringList{"Mastodon\n ann", "Pixelfed\n" + kClickToLogIn}));
    control->showRecommendCard();
    EXPECT_EQ(via().getList()->count(), 5) << "rows are kept and updated";

    control->hideCard();
    notifier.forProgram = {recommendation("Mastodon", "cy")};
    control->getRecommendersCard()->addRecommenders({recommendation("Old", "row")});
    control->showRecommendersCard();
    EXPECT_EQ(texts(control->getRecommendersCard()->getList()), QStringList{"Mastodon\ncy"}) << "emptied, then filled";
    notifier.forProgram.clear();
    control->showRecommendersCard();
    EXPECT_EQ(control->getRecommendersCard()->getList()->count(), 0);
}

TEST_F(RecommendationControlTest, ALoggedInClickHidesTheCardBeforeItRecommends) {
    auto list = std::make_unique<SubjectList>();
    auto object = std::make_unique<MediaObject>();
    control->setContent(list.get(), object.get());
    control->showRecommendCard();
    bool visibleAtRecommend = true;
    notifier.onRecommend = [&] { visibleAtRecommend = control->getVisibilityState(); };
    emit via().getList()->itemClicked(via().getList()->item(3));
    ASSERT_EQ(notifier.calls.filter("recommend").size(), 1);
    EXPECT_FALSE(visibleAtRecommend);
    EXPECT_EQ(notifier.lastPlugin, &pluginA);
    EXPECT_EQ(notifier.lastList, list.get());
    EXPECT_EQ(notifier.lastObject, object.get());
}

TEST_F(RecommendationControlTest, ASubjectThatWentAwayIsNotRecommended) {
    auto list = std::make_unique<SubjectList>();
    auto object = std::make_unique<MediaObject>();
    control->setContent(list.get(), object.get());
    control->showRecommendCard();
    object.reset();
    QSignalSpy message(control.get(), &CtxRecommendationCardCtrl::signal_recommendationMessageReceived);
    emit via().getList()->itemClicked(via().getList()->item(3));
    EXPECT_TRUE(notifier.calls.filter("recommend").isEmpty());
    EXPECT_EQ(message.size(), 1);
    EXPECT_FALSE(control->getVisibilityState());
}

TEST_F(RecommendationControlTest, ANotLoggedInClickStartsTheLogInAndReportsUpdateTheRow) {
    control->showRecommendCard();
    emit via().getList()->itemClicked(via().getList()->item(4));
    EXPECT_EQ(notifier.calls.filter("start:"), QStringList{"start:"});
    EXPECT_EQ(notifier.lastPlugin, &pluginB);
    EXPECT_TRUE(control->getVisibilityState());
    fromEngine([&] { emit notifier.signal_userLoggedIn(&pluginB, "Pixelfed", "bob", ""); });
    EXPECT_EQ(via().getList()->item(4)->text(), "Pixelfed\n bob");
    fromEngine([&] { emit notifier.signal_userLoggedOut(&pluginB, "Pixelfed", "bob"); });
    EXPECT_EQ(via().getList()->item(4)->text(), "Pixelfed\n" + kClickToLogIn);
}

// The PIN question answers through its signal: the report returns with it open, and the PIN
// goes to the notifier once the user confirms it.
TEST_F(RecommendationControlTest, TheFirstLogInStepOpensTheBrowserThenAsksForThePin) {
    QWidget window;
    QGraphicsScene scene;
    QGraphicsView view(&scene, &window);
    scene.addItem(control->getCardWidget());
    UrlSink browser;
    struct Case {
        QString uri;
        bool manual;
        QString typed;
        bool confirm;
        int opened;
        QStringList requests;
    } cases[] = {
        {"https://auth.example/a?x=1", false, "", true, 1, {}},
        {"https://auth.example/b", true, "12 34", true, 1, {"finalize:12 34"}},
        {"https://auth.example/c", true, "", true, 1, {}},
        {"https://auth.example/d", true, "5678", false, 1, {}},
        {"file:///home/user/.ssh/id_rsa", true, "5678", true, 0, {}},
        {"javascript:alert(1)", false, "", true, 0, {}},
    };
    control->showRecommendCard();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uri.toStdString());
        browser.opened.clear();
        notifier.calls.clear();
        EXPECT_FALSE(vemo_test::eventLoopRanDuring(
            [&] { control->slot_loginFirstStepCompleted(&pluginB, "Pixelfed", c.uri, c.manual); }));
        EXPECT_EQ(browser.opened.size(), c.opened);
        if (c.opened) {
            EXPECT_EQ(browser.opened.first(), QUrl(c.uri));
        }
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        ASSERT_EQ(dialog != nullptr, c.manual && c.opened) << "a question is open only for a manual PIN";
        if (dialog) {
            EXPECT_EQ(dialog->parentWidget(), &window) << "the dialog belongs to the window that shows the card";
            EXPECT_TRUE(notifier.calls.isEmpty());
            dialog->setTextValue(c.typed);
            if (c.confirm)
                dialog->accept();
            else
                dialog->reject();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(notifier.calls, c.requests);
        if (!c.requests.isEmpty()) {
            EXPECT_EQ(notifier.lastPlugin, &pluginB);
        }
    }
    // A later first step replaces the open question; the controller's end closes it.
    control->slot_loginFirstStepCompleted(&pluginB, "Pixelfed", "https://auth.example/e", true);
    QPointer<QWidget> first = QApplication::activeModalWidget();
    control->slot_loginFirstStepCompleted(&pluginB, "Pixelfed", "https://auth.example/f", true);
    EXPECT_TRUE(first.isNull());
    QPointer<QWidget> second = QApplication::activeModalWidget();
    ASSERT_FALSE(second.isNull());
    scene.removeItem(control->getCardWidget());
    control.reset();
    EXPECT_TRUE(second.isNull());
}

TEST_F(RecommendationControlTest, AFirstStepWhileHiddenDoesNothing) {
    UrlSink browser;
    fromEngine(
        [&] { emit notifier.signal_loginFirstStepCompleted(&pluginB, "Pixelfed", "https://auth.example", true); });
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(RecommendationControlTest, ActionsReachTheShownSideOnly) {
    EXPECT_EQ(act(*control, Action::DOWN), Action::DOWN) << "hidden: left alone";
    control->showRecommendCard();
    EXPECT_EQ(act(*control, Action::DOWN), Action::NONE);
    EXPECT_EQ(via().getList()->currentRow(), 1);
    EXPECT_EQ(act(*control, Action::INFO), Action::INFO) << "the base's hiding keys do not apply";
    EXPECT_TRUE(control->getVisibilityState());
    EXPECT_EQ(act(*control, Action::BACK), Action::NONE);
    EXPECT_FALSE(control->getVisibilityState());
    notifier.forProgram = {recommendation("Mastodon", "ann"), recommendation("Mastodon", "bob")};
    control->showRecommendersCard();
    EXPECT_EQ(act(*control, Action::DOWN), Action::NONE);
    EXPECT_EQ(control->getRecommendersCard()->getList()->currentRow(), 1);
}

} // namespace
} // namespace recommendation_card_test
