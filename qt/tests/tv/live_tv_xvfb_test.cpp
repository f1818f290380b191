// Live TV in the real program end to end under Xvfb at 1920 x 1080, on a data folder where the
// demo multiplexes were scanned: the first channel plays at the start; PageUp, the digits of a
// position and a left drag over the video change the channel, each checked by the channel
// playing; the strip, the view bar and the volume bar; Esc ends the program with 0. Pictures
// in build/<tree>/screens/.
#include <QColor>
#include <QFile>
#include <QRect>

#include <gtest/gtest.h>

#include "vemo_test/qt_render.h"
#include "xvfb_program.h"

namespace live_tv_xvfb_test {
namespace {

using vemo_test::XvfbProgram;

class LiveTvXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString missing = XvfbProgram::missingTool(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(program.scanned());
    }
    // A picture of the program; a fatal failure when there is none.
    void save(const QImage &picture, const char *name) {
        ASSERT_FALSE(picture.isNull()) << name << ": no picture (the channel does not play?); " << output();
        EXPECT_FALSE(vemo_test::savePng(picture, QLatin1String(name)).isEmpty());
    }
    std::string output() { return program.output().toStdString(); }

    XvfbProgram program;
};

TEST_F(LiveTvXvfb, ChannelsChangeByKeyDigitsAndDrag) {
    ASSERT_TRUE(program.start());
    ASSERT_NO_FATAL_FAILURE(
        save(program.plays(QStringLiteral("Vemo One"), QStringLiteral("474000000.ts")), "live-tv-first-channel.png"));

    // Leftwards over the video: the next channel.
    ASSERT_TRUE(program.drag({1300, 400}, {500, 400}));
    ASSERT_NO_FATAL_FAILURE(
        save(program.plays(QStringLiteral("Vemo Two"), QStringLiteral("474000000.ts")), "live-tv-drag.png"));

    program.key(QStringLiteral("Prior"));
    ASSERT_NO_FATAL_FAILURE(
        save(program.plays(QStringLiteral("Vemo HD"), QStringLiteral("482000000.ts")), "live-tv-page-up.png"));

    // Position 1, taken once the entry has waited in vain for more digits.
    program.key(QStringLiteral("1"));
    ASSERT_NO_FATAL_FAILURE(
        save(program.plays(QStringLiteral("Vemo One"), QStringLiteral("474000000.ts")), "live-tv-digits.png"));

    // Each bar is dark where the picture behind it is bright.
    const struct {
        const char *key;
        const char *name;
        QRect bar;
    } bars[] = {
        {"Up", "live-tv-strip.png", {0, 1010, 1900, 60}},
        {"Down", "live-tv-view-bar.png", {1000, 10, 900, 60}},
        {"plus", "live-tv-volume-bar.png", {935, 420, 50, 250}},
    };
    for (const auto &bar : bars) {
        SCOPED_TRACE(bar.key);
        program.key(QLatin1String(bar.key));
        ASSERT_TRUE(program.waitFor([&] { return vemo_test::brightness(program.grab(), bar.bar) < 80; }, 20000));
        save(program.grab(), bar.name);
        EXPECT_EQ(program.lastShownChannel(), QStringLiteral("Vemo One"));
    }

    // No battery or reception warning: once the channel card has gone, the video shows where
    // the cards are.
    const QRect cards(1400, 560, 420, 340);
    EXPECT_TRUE(program.waitFor([&] { return vemo_test::brightness(program.grab(), cards) > 80; }, 30000))
        << "a card stays over the video"
        << (program.batteryPinned() ? "" : " (the program saw the computer's battery, perhaps a low one)");
    ASSERT_NO_FATAL_FAILURE(save(program.grab(), "live-tv-no-warning.png"));

    program.key(QStringLiteral("Escape"));
    EXPECT_EQ(program.finish(), 0) << output();
}

// The battery the program sees is at 5 % from the start: within 40 s the warning card, with its
// red warning sign, stands where the cards are, also when it came while the channel's card showed.
TEST_F(LiveTvXvfb, ALowBatteryShowsItsWarning) {
    QFile capacity(program.path(QStringLiteral("power_supply/BAT0/capacity")));
    ASSERT_TRUE(capacity.open(QIODevice::WriteOnly | QIODevice::Truncate));
    capacity.write("5\n");
    capacity.close();
    ASSERT_TRUE(program.start());
    if (!program.batteryPinned()) {
        program.key(QStringLiteral("Escape"));
        program.finish();
        GTEST_SKIP() << "the program sees the computer's battery";
    }
    ASSERT_NO_FATAL_FAILURE(
        save(program.plays(QStringLiteral("Vemo One"), QStringLiteral("474000000.ts")), "live-tv-battery-start.png"));
    const QRect sign(1390, 545, 70, 60);
    const auto warningSign = [&] {
        const QImage picture = program.grab();
        int red = 0;
        for (int y = sign.top(); y <= sign.bottom(); ++y)
            for (int x = sign.left(); x <= sign.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 110 && c.blue() < 110;
            }
        return red > 20;
    };
    EXPECT_TRUE(program.waitFor(warningSign, 40000)) << "no battery warning";
    ASSERT_NO_FATAL_FAILURE(save(program.grab(), "live-tv-battery-warning.png"));
    program.key(QStringLiteral("Escape"));
    EXPECT_EQ(program.finish(), 0) << output();
}

} // namespace
} // namespace live_tv_xvfb_test
