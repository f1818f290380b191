// The first run of the real program end to end under Xvfb at 1920 x 1080: from the agreement
// over the introduction, the country and the channel search to live TV, driven by keys; the
// agreement as stored; a second start; a refused agreement; a program that writes much.
// Pictures in build/<tree>/screens/.
#include <gtest/gtest.h>

#include "vemo_test/qt_render.h"
#include "xvfb_program.h"

namespace first_run_xvfb_test {
namespace {

using vemo_test::XvfbProgram;

const QString kAgreement = QStringLiteral("application/general/eula-accepted");

class FirstRunXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString missing = XvfbProgram::missingTool(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(program.startServer()) << program.output().toStdString();
    }
    static void save(const QImage &picture, const char *name) {
        EXPECT_FALSE(vemo_test::savePng(picture, QLatin1String(name)).isEmpty()) << name;
    }

    XvfbProgram program;
};

TEST_F(FirstRunXvfb, FromTheAgreementToLiveTvAndASecondStartThatPlays) {
    vemo_test::FirstRun seen;
    const bool done = program.firstRun(seen);
    for (const auto &[picture, name] : {std::pair{&seen.agreement, "first-run-agreement.png"},
                                        {&seen.about, "first-run-about.png"},
                                        {&seen.instructions, "first-run-instructions.png"},
                                        {&seen.countries, "first-run-country-chosen.png"},
                                        {&seen.searching, "first-run-search.png"},
                                        {&seen.result, "first-run-search-result.png"},
                                        {&seen.liveTv, "first-run-live-tv.png"}})
        if (!picture->isNull())
            save(*picture, name);
    ASSERT_TRUE(done);
    EXPECT_EQ(seen.agreedBefore, QString());
    // Only the chosen country lists the first multiplex's frequency.
    EXPECT_TRUE(seen.searched.contains(QStringLiteral("474000000.ts"))) << seen.searched.join(' ').toStdString();
    program.key(QStringLiteral("Escape"));
    EXPECT_EQ(program.finish(), 0) << program.output().toStdString();
    EXPECT_EQ(program.storedSetting(kAgreement), QStringLiteral("true"));

    // Started again, the program skips the introduction and plays the channel shown last.
    ASSERT_TRUE(program.start());
    const QImage again = program.plays(QStringLiteral("Vemo One"), QStringLiteral("474000000.ts"));
    ASSERT_FALSE(again.isNull()) << program.output().toStdString();
    save(again, "second-start-live-tv.png");
    EXPECT_GT(vemo_test::difference(again, seen.agreement, vemo_test::kVideoArea), 0.5);
    EXPECT_EQ(program.storedSetting(kAgreement), QStringLiteral("true"));
    program.key(QStringLiteral("Escape"));
    EXPECT_EQ(program.finish(), 0) << program.output().toStdString();
}

TEST_F(FirstRunXvfb, RefusingTheAgreementEndsTheProgramWithZero) {
    const QImage empty = program.grab();
    ASSERT_TRUE(program.start());
    ASSERT_FALSE(program.introduction(empty).isNull()) << program.output().toStdString();
    // From Accept to Reject.
    program.key(QStringLiteral("Left"));
    program.key(QStringLiteral("Return"));
    EXPECT_EQ(program.finish(), 0) << program.output().toStdString();
    EXPECT_EQ(program.storedSetting(kAgreement), QStringLiteral("false"));
    EXPECT_EQ(program.lastShownChannel(), QString());
}

// A program that writes much, here Qt's debug messages, goes on all the same, and what it wrote
// shows while it runs, for the message of a failure on the way.
TEST_F(FirstRunXvfb, WhatTheProgramWritesShowsWhileItRunsAndNeverHoldsItUp) {
    const QImage empty = program.grab();
    qputenv("QT_LOGGING_RULES", "*.debug=true");
    const bool started = program.start();
    qunsetenv("QT_LOGGING_RULES");
    ASSERT_TRUE(started);
    ASSERT_FALSE(program.introduction(empty).isNull()) << "the agreement did not show";
    EXPECT_TRUE(program.running());
    EXPECT_GT(program.output().size(), 1 << 16); // more than a pipe holds
    EXPECT_TRUE(program.output().contains(QStringLiteral("qt.qpa"))) << program.output().left(2000).toStdString();
    program.key(QStringLiteral("Left"));
    program.key(QStringLiteral("Return"));
    EXPECT_EQ(program.finish(), 0);
}

} // namespace
} // namespace first_run_xvfb_test
