#include "widgets/ProgressBarLogic.h"
#include "widgets/ProgressWheel.h"

#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <csignal>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "pictures/PictureDecoder.h"
#include "pictures/SvgTool.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"
#include "vemo_test/hostile_pictures.h"

namespace {

constexpr int kSheetFrames = 23;
constexpr QSize kFrameSize(8, 8);

// Frame k of the stem "w" is a square of its own colour, so a pixel tells the frame shown.
QColor frameColour(int k) { return QColor(10 * k, 255 - 10 * k, 7); }

std::string sheet() {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="20">)";
    for (int k = 0; k < kSheetFrames; ++k)
        svg += "<rect id=\"w_" + std::to_string(k) + "\" x=\"" + std::to_string(k * 15) +
               "\" y=\"0\" width=\"10\" height=\"10\" fill=\"" + frameColour(k).name().toStdString() + "\"/>";
    return svg + "</svg>";
}

// The interface waits for the decoder only a while on the core clock, which stands here: the
// frames are drawn when a wheel first needs them.
class WheelTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("icons/wheel.svg", sheet());
        write("icons/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect id=\"w_0\"");
    }
    vemo_test::ManualClock clock;
};

// The frame a wheel paints, -1 when it paints nothing.
int shownFrame(QWidget &wheel) {
    const QColor pixel = wheel.grab().toImage().pixelColor(kFrameSize.width() / 2, kFrameSize.height() / 2);
    if (pixel.alpha() == 0)
        return -1;
    for (int k = 0; k < kSheetFrames; ++k)
        if (pixel == frameColour(k))
            return k;
    ADD_FAILURE() << "unknown colour " << pixel.name().toStdString();
    return -2;
}

struct FrameCase {
    const char *name;
    int frames;
    int minimum;
    int maximum;
    int value;
    int frame;
};
void PrintTo(const FrameCase &c, std::ostream *os) { *os << c.name; }

class WheelFrame : public WheelTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(WheelFrame, ValueChoosesTheFrame) {
    const FrameCase &c = GetParam();
    ProgressWheelLogic wheel(QStringLiteral("w"), c.frames, QStringLiteral("icons/wheel.svg"), kFrameSize);
    wheel.setRange(c.minimum, c.maximum);
    wheel.setProgress(c.value);
    EXPECT_EQ(wheel.frameIndex(), c.frame);
    EXPECT_EQ(shownFrame(wheel), c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    ProgressWheel, WheelFrame,
    ::testing::Values(FrameCase{"BelowTheRange", 13, 0, 100, -5, 0}, FrameCase{"Start", 13, 0, 100, 0, 0},
                      FrameCase{"Half", 13, 0, 100, 50, 6}, FrameCase{"JustBelowTheEnd", 13, 0, 100, 99, 11},
                      FrameCase{"End", 13, 0, 100, 100, 12}, FrameCase{"AboveTheRange", 13, 0, 100, 150, 12},
                      // 22 × (15 / 22) falls just below 15.
                      FrameCase{"QuotientFirst", 23, 0, 22, 15, 14}, FrameCase{"OffsetRange", 13, 100, 200, 150, 6},
                      FrameCase{"EqualEnds", 13, 50, 50, 50, 0}, FrameCase{"EndsReversed", 13, 100, 0, 50, 0},
                      FrameCase{"OneFrame", 1, 0, 100, 100, 0}, FrameCase{"OneFrameEqualEnds", 1, 0, 0, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct MissingCase {
    const char *name;
    const char *stem;
    const char *file;
    int frames;
    int listed;
};
void PrintTo(const MissingCase &c, std::ostream *os) { *os << c.name; }

class WheelWithoutFrames : public WheelTest, public ::testing::WithParamInterface<MissingCase> {};

// Nothing shows, the size stays and clicks pass through.
TEST_P(WheelWithoutFrames, IsInvisibleAtItsSize) {
    const MissingCase &c = GetParam();
    BusyWheelLogic wheel(QString::fromLatin1(c.stem), c.frames, QString::fromLatin1(c.file), kFrameSize);
    EXPECT_EQ(wheel.frames().size(), c.listed);
    for (const QPixmap &frame : wheel.frames()) {
        EXPECT_EQ(frame.size(), kFrameSize);
        EXPECT_EQ(frame.toImage().pixelColor(4, 4).alpha(), 0);
    }
    EXPECT_EQ(wheel.size(), kFrameSize);
    EXPECT_TRUE(wheel.testAttribute(Qt::WA_TransparentForMouseEvents));
    wheel.start();
    wheel.setProgress(5);
    EXPECT_EQ(shownFrame(wheel), -1);
}

INSTANTIATE_TEST_SUITE_P(ProgressWheel, WheelWithoutFrames,
                         ::testing::Values(MissingCase{"MissingSheet", "w", "icons/none.svg", 13, 13},
                                           MissingCase{"MissingElements", "icon_none", "icons/wheel.svg", 13, 13},
                                           MissingCase{"BrokenSheet", "w", "icons/broken.svg", 13, 13},
                                           MissingCase{"NoFrames", "w", "icons/wheel.svg", 0, 0},
                                           MissingCase{"NegativeCount", "w", "icons/wheel.svg", -3, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// A wheel shown before the decoder drew its frames (it is stopped here) shows them once they come.
class WheelShownTest : public ThemeFolderTest {};

TEST_F(WheelShownTest, AWheelShownBeforeItsFramesCameShowsThemWhenTheyCome) {
    write("icons/wheel.svg", sheet());
    const QString file = folder() + "icons/wheel.svg";
    SvgTool *tool = SvgTool::getInstance();
    ASSERT_TRUE(vemo_test::eventually([&] {
        QCoreApplication::processEvents();
        return tool->isIconValid(file, "w_0");
    }));
    const int64_t decoder = picture_decoder::decoderPid();
    ASSERT_GT(decoder, 0);
    ASSERT_EQ(::kill(pid_t(decoder), SIGSTOP), 0);
    QCoreApplication::processEvents();
    ProgressWheelLogic wheel(QStringLiteral("w"), 3, QStringLiteral("icons/wheel.svg"), kFrameSize);
    const int before = shownFrame(wheel);
    ::kill(pid_t(decoder), SIGCONT);
    EXPECT_EQ(before, -1);
    EXPECT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(shownFrame(wheel), 0);
}

TEST_F(WheelTest, AnEmptyPathGivesNoFrames) {
    EXPECT_TRUE(ProgressWheelLogic::getFrames(QString(), "w", 13, kFrameSize).isEmpty());
}

// A frame whose element the decoder cannot draw within its limits at the frame's size stays
// empty, with one line naming it; the frames around it are drawn.
TEST_F(WheelTest, AFrameTooCostlyToDrawStaysEmpty) {
    // A chain of smooth curves drawn twenty times over: a minute and more of drawing.
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                      R"(width="100" height="100"><rect id="w_0" width="10" height="10" fill="#ff0000"/><defs>)" +
                      vemo_test::smoothQuadraticChain("chain", 10000) + R"(</defs><g id="w_1">)";
    for (int i = 0; i < 20; ++i)
        svg += R"(<use xlink:href="#chain"/>)";
    svg += R"(</g><rect id="w_2" width="10" height="10" fill="#ff0000"/></svg>)";
    write("icons/costly.svg", svg);
    LogCapture log;
    const QList<QPixmap> frames = ProgressWheelLogic::getFrames(folder() + "icons/costly.svg", "w", 3, QSize(100, 100));
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames[0].toImage().pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(frames[1].toImage().pixelColor(50, 50).alpha(), 0);
    EXPECT_EQ(frames[1].toImage(), QPixmap(frames[1]).toImage()) << "a frame still";
    EXPECT_EQ(frames[2].toImage().pixelColor(50, 50), QColor(Qt::red));
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("\"w_1\"")));
}

// Wheels of one look share their frames; a wheel of another size or count has its own. One made
// after the last wheel of its look is gone shows the same pixels again: the icon tool keeps what
// the decoder drew.
TEST_F(WheelTest, WheelsOfOneLookShareTheirFrames) {
    const QString sheet = QStringLiteral("icons/wheel.svg");
    auto first = std::make_unique<ProgressWheelLogic>(QStringLiteral("w"), 13, sheet, kFrameSize);
    BusyWheelLogic same(QStringLiteral("w"), 13, sheet, kFrameSize);
    ProgressWheelLogic larger(QStringLiteral("w"), 13, sheet, QSize(16, 16));
    ProgressWheelLogic fewer(QStringLiteral("w"), 5, sheet, kFrameSize);
    const qint64 firstKey = first->frames().at(3).cacheKey();
    EXPECT_EQ(same.frames().at(3).cacheKey(), firstKey);
    EXPECT_NE(larger.frames().at(3).cacheKey(), firstKey);
    EXPECT_EQ(larger.frames().at(3).size(), QSize(16, 16));
    EXPECT_EQ(larger.frames().at(3).toImage().pixelColor(8, 8), frameColour(3));
    EXPECT_EQ(fewer.frames().size(), 5);

    first.reset();
    EXPECT_EQ(same.frames().at(3).cacheKey(), firstKey) << "the frames live while a wheel holds them";
    qint64 goneKey = 0;
    {
        BusyWheelLogic only(QStringLiteral("w"), 23, sheet, kFrameSize);
        goneKey = only.frames().at(22).cacheKey();
    }
    BusyWheelLogic again(QStringLiteral("w"), 23, sheet, kFrameSize);
    EXPECT_EQ(again.frames().at(22).cacheKey(), goneKey);
    EXPECT_EQ(shownFrame(again), 0);
    again.setProgress(22);
    EXPECT_EQ(shownFrame(again), 22);
}

TEST_F(WheelTest, BusyWheelStepsThroughFramesOneToTheLastAndRestsOnFrameZero) {
    BusyWheelLogic wheel(QStringLiteral("w"), 13, QStringLiteral("icons/wheel.svg"), kFrameSize);
    QVariantAnimation *animation = wheel.animation();
    EXPECT_EQ(animation->duration(), 1200);
    EXPECT_EQ(animation->loopCount(), -1);
    EXPECT_EQ(shownFrame(wheel), 0);

    wheel.start();
    EXPECT_EQ(shownFrame(wheel), 1);
    for (int k = 1; k <= 12; ++k) {
        animation->setCurrentTime((k - 1) * 100 + 10);
        EXPECT_EQ(shownFrame(wheel), k) << "step " << k;
    }
    animation->setCurrentTime(1200 + 10);
    EXPECT_EQ(shownFrame(wheel), 1) << "second turn";
    animation->setCurrentTime(1200 + 450);
    wheel.start();
    EXPECT_EQ(animation->currentTime(), 1650) << "a second start changes nothing";

    wheel.stop();
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(shownFrame(wheel), 0);
    wheel.stop();
    EXPECT_EQ(shownFrame(wheel), 0);

    // Stopped on a later step, it shows frame 1 at once when started again.
    wheel.start();
    EXPECT_EQ(shownFrame(wheel), 1);
    wheel.stop();
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// The animation reports its value on every tick; the wheel repaints only when the step changes.
TEST_F(WheelTest, BusyWheelRepaintsOncePerStep) {
    BusyWheelLogic wheel(QStringLiteral("w"), 13, QStringLiteral("icons/wheel.svg"), kFrameSize);
    wheel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wheel));
    PaintCounter counter(&wheel);
    QVariantAnimation *animation = wheel.animation();
    // The frame is read from the value: grabbing a picture would paint too.

    wheel.start();
    EXPECT_EQ(counter.paints, 1) << "frame 1 at once";
    for (int ms = 10; ms < 100; ms += 10)
        animation->setCurrentTime(ms);
    EXPECT_EQ(counter.paints, 1) << "ticks within a step";
    for (int ms = 100; ms < 300; ms += 10)
        animation->setCurrentTime(ms);
    EXPECT_EQ(counter.paints, 3) << "steps 2 and 3";
    EXPECT_EQ(wheel.frameIndex(), 3);

    // A value that is no number, or the step shown, changes nothing.
    for (const QVariant &value : {QVariant(QStringLiteral("x")), QVariant(), QVariant(3)})
        wheel.updateCurrentValue(value);
    EXPECT_EQ(counter.paints, 3);
    wheel.updateCurrentValue(QVariant(7));
    EXPECT_EQ(counter.paints, 4);
    EXPECT_EQ(wheel.frameIndex(), 7);

    // Stopped on step 1, the wheel remembers it: started again it rests on frame 0 for that step.
    animation->setCurrentTime(10);
    wheel.stop();
    EXPECT_EQ(wheel.frameIndex(), 0);
    const int paintsBefore = counter.paints;
    wheel.start();
    EXPECT_EQ(counter.paints, paintsBefore);
    EXPECT_EQ(wheel.frameIndex(), 0);
    animation->setCurrentTime(110);
    EXPECT_EQ(wheel.frameIndex(), 2);
    wheel.stop();
}

TEST_F(WheelTest, BusyWheelOfOneFrameDoesNotStart) {
    BusyWheelLogic wheel(QStringLiteral("w"), 1, QStringLiteral("icons/wheel.svg"), kFrameSize);
    wheel.start();
    EXPECT_EQ(wheel.animation()->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(shownFrame(wheel), 0);
}

TEST_F(WheelTest, BusyWheelHasTheProgressWheelsClassAndNoFocus) {
    BusyWheelLogic wheel(QStringLiteral("w"), 13, QStringLiteral("icons/wheel.svg"), kFrameSize);
    EXPECT_STREQ(wheel.metaObject()->className(), "ProgressWheelLogic");
    EXPECT_EQ(wheel.objectName(), QStringLiteral("w"));
    EXPECT_EQ(wheel.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(wheel.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(wheel.animation()->parent(), &wheel);
}

TEST_F(WheelTest, ProxiesEmbedOwnAndDriveTheirWheels) {
    QGraphicsScene scene;
    auto *parent = new QGraphicsWidget;
    scene.addItem(parent);
    auto *progress = new ProgressWheel(QStringLiteral("w"), 13, QStringLiteral("icons/wheel.svg"), kFrameSize, parent);
    auto *busy = new BusyWheel(QStringLiteral("w"), 13, QStringLiteral("icons/wheel.svg"), kFrameSize, parent);
    EXPECT_EQ(progress->parentItem(), parent);
    EXPECT_EQ(progress->widget(), progress->logic());
    EXPECT_EQ(busy->widget(), busy->logic());
    EXPECT_EQ(progress->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(busy->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(progress->size().toSize(), kFrameSize);

    progress->setRange(0, 12);
    progress->setProgress(7);
    EXPECT_EQ(shownFrame(*progress->logic()), 7);
    busy->start();
    EXPECT_EQ(busy->logic()->animation()->state(), QAbstractAnimation::Running);
    busy->stop();
    EXPECT_EQ(shownFrame(*busy->logic()), 0);

    QPointer<QWidget> progressLogic = progress->logic(), busyLogic = busy->logic();
    delete parent;
    EXPECT_TRUE(progressLogic.isNull());
    EXPECT_TRUE(busyLogic.isNull());
}

TEST(ProgressBarLogic, IsATextlessFixedBarWhateverItsLayoutOffers) {
    QWidget holder;
    auto *layout = new QHBoxLayout(&holder);
    auto *bar = new ProgressBarLogic;
    layout->addWidget(bar, 1);
    holder.resize(400, 60);
    layout->activate();
    EXPECT_EQ(bar->size(), QSize(153, 3));
    EXPECT_EQ(bar->objectName(), QStringLiteral("ProgressBarLogic"));
    EXPECT_FALSE(bar->isTextVisible());
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
}

} // namespace
