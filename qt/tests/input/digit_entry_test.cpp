#include "input/DelayedInputHandler.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "Utils/UiClock.h"
#include "vemo_test/clock.h"

namespace {

// A handler with the theme's defaults (200 ms, 3 digits), on the stopped clock; what it
// announced, as texts and as "number/index" pairs.
class DigitEntryTest : public ::testing::Test {
protected:
    DigitEntryTest() {
        QObject::connect(&handler, &DelayedInputHandler::signal_inputtedText, [this](const QString &t) { texts << t; });
        QObject::connect(&handler, &DelayedInputHandler::signal_inputEnded_Number,
                         [this](uint n) { ended << QString::number(n); });
        QObject::connect(&handler, &DelayedInputHandler::signal_inputEnded_Index,
                         [this](uint i) { ended.last() += QStringLiteral("/%1").arg(i); });
    }
    void advance(int ms) { UiClock::advance(ms); }

    vemo_test::ManualClock clock;
    DelayedInputHandler handler{200, 3};
    QStringList texts;
    QStringList ended;
};

TEST_F(DigitEntryTest, DigitsEndAfterTheTimeOutOrAtTheMaximum) {
    struct Case {
        const char *name;
        std::vector<unsigned int> digits;
        int gapMs;         // between the digits; 0: typed at once
        QStringList texts; // announced while typing
        int endsAfterMs;   // after the last digit
        QString ended;     // "number/index"
    };
    const Case cases[] = {
        {"two digits wait for the time-out", {1, 2}, 100, {"1", "12"}, 200, "12/11"},
        {"the maximum ends at once", {1, 2, 3}, 100, {"1", "12", "123"}, 0, "123/122"},
        {"a single zero", {0}, 0, {"0"}, 200, "0/0"},
        {"a value above 9 gives all its digits", {45}, 0, {"45"}, 200, "45/44"},
        {"a leading zero", {0, 7}, 50, {"0", "07"}, 200, "7/6"},
        {"the largest number", {4294967295u}, 0, {"4294967295"}, 0, "4294967295/4294967294"},
        {"too large for 32 bits", {429496729u, 6}, 0, {"429496729", "4294967296"}, 0, "0/0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        texts.clear();
        ended.clear();
        for (size_t i = 0; i < c.digits.size(); ++i) {
            if (i > 0 && c.gapMs > 0)
                advance(c.gapMs);
            handler.numberInput(c.digits[i]);
        }
        EXPECT_EQ(texts, c.texts);
        if (c.endsAfterMs > 0) {
            advance(c.endsAfterMs - 1);
            EXPECT_TRUE(ended.isEmpty());
        }
        advance(1);
        EXPECT_EQ(ended, QStringList{c.ended});
    }
}

TEST_F(DigitEntryTest, AStaleQueuedTimeOutLeavesTheEntryOpen) {
    handler.numberInput(1);
    // The next digit is already queued when the time-out comes: it is handled first, and the
    // time-out that follows it finds the timer running again.
    QMetaObject::invokeMethod(
        &handler, [this] { handler.numberInput(2); }, Qt::QueuedConnection);
    advance(200);
    EXPECT_EQ(texts, (QStringList{"1", "12"}));
    EXPECT_TRUE(ended.isEmpty());
    advance(199);
    EXPECT_TRUE(ended.isEmpty());
    advance(1);
    EXPECT_EQ(ended, QStringList{"12/11"});
}

TEST_F(DigitEntryTest, ANewTimeOutAppliesFromTheNextDigit) {
    handler.numberInput(1);
    handler.setInputTimeout(1000);
    advance(200);
    EXPECT_EQ(ended, QStringList{"1/0"});
    handler.numberInput(5);
    advance(999);
    EXPECT_EQ(ended.size(), 1);
    advance(1);
    EXPECT_EQ(ended, (QStringList{"1/0", "5/4"}));
}

} // namespace
