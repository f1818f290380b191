#include <thread>

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "bridge/BasePluginCfgObject.h"
#include "bridge/CrossThreadTypes.h"
#include "theme_fixture.h"
#include "tv/Toast.h"
#include "tv/ToastCtrl.h"
#include "vemo_test/qt_animation.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/ZRTextBrowser.h"

namespace toast_test {
namespace {

// Stands in for the social-media status notifier: the controller finds it by type and
// subscribes to its recommendation signal by signature.
class FakeSocialNotifier : public AbstractNotifier {
    Q_OBJECT
public:
    QString getName() override { return QStringLiteral("social"); }
    NotifierType getType() override { return SOCIAL_MEDIA_STATUS; }
    int subscribers() const {
        return receivers(SIGNAL(signal_notifySocialMediaRecommendations(void *, QList<SocialMediaRecommendation>)));
    }
signals:
    void signal_notifySocialMediaRecommendations(void *plugin, QList<SocialMediaRecommendation> recommendations);
};

SocialMediaRecommendation programme(const QString &user, const QString &channel = QStringLiteral("One"),
                                    const QString &title = QStringLiteral("News")) {
    SocialMediaRecommendation r;
    r.userName = user;
    r.channelName = channel;
    r.programTitle = title;
    return r;
}
SocialMediaRecommendation clip(const QString &user, const QString &url) {
    SocialMediaRecommendation r;
    r.userName = user;
    r.clipUrl = url;
    return r;
}
QList<SocialMediaRecommendation> programmes(int count, int first = 0) {
    QList<SocialMediaRecommendation> list;
    for (int i = first; i < first + count; ++i)
        list.append(programme(QStringLiteral("user%1").arg(i)));
    return list;
}

class ToastTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 800));
    }
    void TearDown() override {
        ScreenGeometryUtils::setScreenSize(QSize(0, 0));
        ThemeFolderTest::TearDown();
    }
    static QImage paint(Toast &toast) {
        QImage image(toast.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        toast.paint(&painter, nullptr, nullptr);
        return image;
    }
};

TEST_F(ToastTest, StartsHiddenWithPlaceholderTexts) {
    Toast toast;
    EXPECT_FALSE(toast.isVisible());
    EXPECT_EQ(toast.heading(), QStringLiteral("Heading"));
    EXPECT_EQ(toast.text(), QStringLiteral("text"));
    EXPECT_EQ(toast.headingArea()->objectName(), QStringLiteral("Toast-Header"));
}

TEST_F(ToastTest, DefaultPanelSitsBottomRight) {
    Toast toast;
    toast.setDefaultSizeAndPosition();
    EXPECT_EQ(toast.size(), QSizeF(219, 100));
    EXPECT_EQ(toast.pos(), QPointF(1280 - 24 - 219, 800 - 12 - 100));
    EXPECT_EQ(paint(toast).pixelColor(109, 50), QColor(51, 51, 51, 207));
}

struct CornerCase {
    bool animations;
    int radius;
    bool cornerFilled;
};
class ToastCorners : public ToastTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(ToastCorners, RoundOnlyWithAnimations) {
    const CornerCase c = GetParam();
    Toast toast;
    toast.setDefaultSizeAndPosition();
    toast.enableAnimations(c.animations);
    EXPECT_EQ(toast.cornerRadius(), c.radius);
    EXPECT_EQ(paint(toast).pixelColor(0, 0).alpha() != 0, c.cornerFilled);
}
INSTANTIATE_TEST_SUITE_P(Toast, ToastCorners,
                         ::testing::Values(CornerCase{false, 0, true}, CornerCase{true, 12, false}));

TEST_F(ToastTest, LongerMessageGrowsUpwardAndStaysOnScreen) {
    Toast toast;
    toast.setText(QStringLiteral("Head"), QStringLiteral("short"));
    const qreal shortHeight = toast.size().height();
    toast.setText(QStringLiteral("Head"), QStringLiteral("a long message ").repeated(10));
    const qreal tallHeight = toast.size().height();
    EXPECT_GT(tallHeight, shortHeight);
    EXPECT_EQ(toast.pos().y() + tallHeight, 800 - 12);
    EXPECT_EQ(toast.pos().x() + toast.size().width(), 1280 - 24);

    // A message far taller than the screen is cut at the screen's height.
    toast.setText(QStringLiteral("Head"), QStringLiteral("word ").repeated(3000));
    EXPECT_LE(toast.size().height(), 800 - 2 * 12);
    EXPECT_GE(toast.pos().y(), 0);
    EXPECT_EQ(toast.pos().y() + toast.size().height(), 800 - 12);
}

TEST_F(ToastTest, HideOfHiddenToastStillCompletes) {
    vemo_test::ManualAnimationClock clock;
    for (bool animations : {false, true}) {
        SCOPED_TRACE(animations);
        Toast toast;
        toast.enableAnimations(animations);
        QStringList order;
        QObject::connect(&toast, &Toast::signal_hideFinished, [&] { order << "hideFinished"; });
        QObject::connect(&toast, &Toast::signal_visibilityChanged, [&] { order << "visibility"; });
        toast.hide();
        if (animations) {
            EXPECT_TRUE(order.isEmpty());
            clock.step(249);
            EXPECT_TRUE(order.isEmpty());
            clock.step(2);
        }
        EXPECT_EQ(order, QStringList({"hideFinished", "visibility"}));
        EXPECT_FALSE(toast.isVisible());
        EXPECT_EQ(toast.opacity(), 1.0);
    }
}

TEST_F(ToastTest, ShowDuringFadeOutRestartsWithoutHideFinished) {
    vemo_test::ManualAnimationClock clock;
    Toast toast;
    toast.enableAnimations(true);
    QSignalSpy finished(&toast, &Toast::signal_hideFinished);
    toast.show();
    clock.step(260);
    ASSERT_TRUE(toast.isVisible());
    toast.hide();
    clock.step(100);
    toast.show();
    EXPECT_EQ(toast.opacity(), 0.0);
    clock.step(260);
    EXPECT_EQ(finished.size(), 0);
    EXPECT_TRUE(toast.isVisible());
    EXPECT_EQ(toast.opacity(), 1.0);
}

TEST_F(ToastTest, ClickHidesBeforeReporting) {
    Toast toast;
    toast.show();
    QStringList order;
    QObject::connect(&toast, &Toast::signal_hideFinished, [&] { order << "hideFinished"; });
    QObject::connect(&toast, &Toast::signal_clicked, [&] { order << "clicked"; });
    emit toast.messageArea()->signal_clicked();
    EXPECT_EQ(order, QStringList({"hideFinished", "clicked"}));
    EXPECT_FALSE(toast.isVisible());
}

class ToastCtrlTest : public ToastTest {
protected:
    void SetUp() override {
        ToastTest::SetUp();
        registerCrossThreadTypes();
        ctrl = std::make_unique<ToastCtrl>();
        ctrl->initialize(false);
        ctrl->start();
    }
    void TearDown() override {
        ctrl.reset();
        ToastTest::TearDown();
    }
    void send(const QList<SocialMediaRecommendation> &list) {
        ctrl->slot_notifySocialMediaRecommendations(nullptr, list);
    }
    // The counter the toast's heading shows, empty while it is hidden.
    QString shown() const {
        if (!ctrl->isVisible())
            return QString();
        const QString plain = ctrl->getView()->headingArea()->toPlainText();
        return plain.mid(plain.indexOf(QStringLiteral("Recommendation ")) + 15).trimmed();
    }
    QString message() const { return ctrl->getView()->messageArea()->toPlainText(); }

    std::unique_ptr<ToastCtrl> ctrl;
};

TEST_F(ToastCtrlTest, ShowsQueueOnePerPeriodThenEmpties) {
    vemo_test::ManualUiClock clock;
    send(programmes(3));
    EXPECT_TRUE(ctrl->isCycling());
    EXPECT_EQ(shown(), QString());
    QStringList seen;
    for (int tick = 0; tick < 4; ++tick) {
        clock.advance(4000);
        seen << shown();
    }
    EXPECT_EQ(seen, QStringList({"1/3", "2/3", "3/3", ""}));
    EXPECT_EQ(ctrl->queueSize(), 0);
    EXPECT_EQ(ctrl->position(), 0);
    EXPECT_FALSE(ctrl->isCycling());
}

TEST_F(ToastCtrlTest, MessageNamesProgrammeOrClip) {
    send({programme("Ann", "One", "News"), clip("Bob", "Cats"), programme("Cy", "", "")});
    ctrl->slot_timeout();
    EXPECT_EQ(message(), QStringLiteral("Ann recommends News from channel One"));
    ctrl->slot_timeout();
    EXPECT_EQ(message(), QStringLiteral("Bob recommends Clip Cats"));
    // Neither channel nor clip: that period passes with no toast.
    ctrl->slot_timeout();
    EXPECT_FALSE(ctrl->isVisible());
    EXPECT_EQ(ctrl->position(), 3);
}

TEST_F(ToastCtrlTest, ArrivalsGrowTheCounter) {
    send(programmes(3));
    ctrl->slot_timeout();
    EXPECT_EQ(shown(), QStringLiteral("1/3"));
    send(programmes(2, 3));
    ctrl->slot_timeout();
    EXPECT_EQ(shown(), QStringLiteral("2/5"));
}

TEST_F(ToastCtrlTest, StoppedDropsArrivalsAndResumesAtKeptPosition) {
    send(programmes(3));
    ctrl->slot_timeout();
    ctrl->stop();
    EXPECT_FALSE(ctrl->isCycling());
    EXPECT_TRUE(ctrl->isVisible()); // stop leaves the toast alone
    send(programmes(2, 3));
    EXPECT_EQ(ctrl->queueSize(), 3);
    ctrl->start();
    EXPECT_TRUE(ctrl->isCycling());
    ctrl->slot_timeout();
    EXPECT_EQ(shown(), QStringLiteral("2/3"));
}

TEST_F(ToastCtrlTest, DisabledByThemeNeverQueues) {
    write("toast.properties", "boolean:toast-enabled:false\nint:toast_timeout:2\n");
    ThemeHandler::cleanup();
    ctrl = std::make_unique<ToastCtrl>();
    ctrl->start();
    EXPECT_EQ(ctrl->period(), 2000);
    send(programmes(2));
    EXPECT_EQ(ctrl->queueSize(), 0);
    EXPECT_FALSE(ctrl->isCycling());
    ctrl->slot_timeout();
    EXPECT_FALSE(ctrl->isVisible());
}

TEST_F(ToastCtrlTest, ClickEndsTheShowAndLeavesNoToast) {
    QSignalSpy visibility(ctrl.get(), &ToastCtrl::signal_visibilityChanged);
    send(programmes(3));
    ctrl->slot_timeout();
    ASSERT_TRUE(ctrl->isVisible());
    emit ctrl->getView()->messageArea()->signal_clicked();
    EXPECT_FALSE(ctrl->isVisible());
    EXPECT_EQ(ctrl->queueSize(), 0);
    EXPECT_FALSE(ctrl->isCycling());
    // Hidden for the first period, shown, hidden by the click.
    EXPECT_EQ(visibility.size(), 3);
}

TEST_F(ToastCtrlTest, ClickDuringFadeEndsTheShow) {
    vemo_test::ManualAnimationClock clock;
    ctrl->initialize(true);
    send(programmes(3));
    ctrl->slot_timeout();
    clock.step(600);
    ASSERT_TRUE(ctrl->isVisible());
    emit ctrl->getView()->messageArea()->signal_clicked();
    clock.step(600);
    EXPECT_FALSE(ctrl->isVisible());
    EXPECT_EQ(ctrl->queueSize(), 0);
}

TEST_F(ToastCtrlTest, QueueIsBoundedAndSkipsRepeats) {
    send(programmes(ToastCtrl::kMaxQueued + 10));
    EXPECT_EQ(ctrl->queueSize(), ToastCtrl::kMaxQueued);
    ctrl->slot_timeout();
    EXPECT_EQ(message(), QStringLiteral("user10 recommends News from channel One"));

    ctrl->slot_clicked();
    send({programme("a"), programme("a"), programme("b")});
    send({programme("b")});
    EXPECT_EQ(ctrl->queueSize(), 2);
}

TEST_F(ToastCtrlTest, OutsideTextsShowAsText) {
    SocialMediaRecommendation r = programme("<b>Eve</b>", "A&B", "<img src=\"/etc/x.png\">");
    r.pluginIconPath = QStringLiteral("/theme/x\" onload=\"y.png");
    send({r});
    ctrl->slot_timeout();
    EXPECT_EQ(message(), QStringLiteral("<b>Eve</b> recommends <img src=\"/etc/x.png\"> from channel A&B"));
    const QString heading = ToastCtrl::headingFor(r, 0, 1);
    EXPECT_TRUE(heading.contains(QStringLiteral("src=\"/theme/x&quot; onload=&quot;y.png\""))) << heading.toStdString();
    EXPECT_EQ(ToastCtrl::messageFor(clip("<u>", "<a href=x>")).count(QLatin1Char('<')),
              ToastCtrl::messageFor(clip("u", "a")).count(QLatin1Char('<')));
}

TEST_F(ToastCtrlTest, SceneMayTakeTheToastAlong) {
    {
        QGraphicsScene scene;
        scene.addItem(ctrl->getView());
    }
    ctrl.reset();
}

TEST_F(ToastCtrlTest, SubscribesOncePerNotifier) {
    FakeSocialNotifier social;
    BasePluginCfgObject socialCfg(QStringLiteral("social"), QStringLiteral("s"), AbstractPluginCfgObject::SOCIAL_MEDIA);
    socialCfg.addNotifier(&social);
    FakeSocialNotifier other;
    BasePluginCfgObject broadcastCfg(QStringLiteral("dvb"), QStringLiteral("b"), AbstractPluginCfgObject::BROADCAST);
    broadcastCfg.addNotifier(&other);
    QList<AbstractPluginCfgObject *> configurations{&broadcastCfg, nullptr, &socialCfg};
    ctrl->configurationUpdated(&configurations);
    ctrl->configurationUpdated(&configurations);
    ctrl->configurationUpdated(nullptr);
    EXPECT_EQ(social.subscribers(), 1);
    EXPECT_EQ(other.subscribers(), 0);

    // A plug-in reports on an engine thread: the batch arrives queued on the GUI thread.
    std::thread engine([&] { emit social.signal_notifySocialMediaRecommendations(nullptr, programmes(2)); });
    engine.join();
    EXPECT_EQ(ctrl->queueSize(), 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ctrl->queueSize(), 2);
}

} // namespace
} // namespace toast_test

#include "toast_test.moc"
