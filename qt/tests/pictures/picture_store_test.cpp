// The one way a picture reaches the screen: one store keyed one way and bounded in bytes, one
// hand-over from the decoders' threads, one notice to those who asked. The decoder is scripted
// here: each question waits until the test answers it, from a thread of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "Utils/UiClock.h"
#include "pictures/PictureStore.h"
#include "vemo_test/clock.h"
#include "vemo_test/qt_render.h"

namespace {

using pictures::Key;
using picture_decoder::Verdict;

Key keyOf(int n, QSize size = QSize(8, 8)) {
    pictures::Digest what{};
    what[0] = uint8_t(n);
    what[1] = uint8_t(n >> 8);
    return {what, QString(), size, pictures::Shape::Stretched};
}

picture_decoder::Answer drawn(QSize size, QColor colour = Qt::red) {
    picture_decoder::Answer answer;
    answer.verdict = Verdict::Within;
    answer.pixels = QImage(size, QImage::Format_ARGB32_Premultiplied);
    answer.pixels.fill(colour);
    return answer;
}

// The decoder as the test plays it: the questions sent, by key, each answered when the test says.
class ScriptedDecoder {
public:
    pictures::Send sender(const Key &key) {
        return [this, key](picture_decoder::Answered answered) {
            const std::lock_guard<std::mutex> lock(mutex_);
            waiting_[key].push_back(std::move(answered));
            ++sent_[key];
        };
    }
    int sent(const Key &key) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return sent_[key];
    }
    // Answers the oldest question about `key` from another thread, as a decoder's does.
    void answer(const Key &key, picture_decoder::Answer answer) {
        picture_decoder::Answered answered;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ASSERT_FALSE(waiting_[key].empty());
            answered = std::move(waiting_[key].front());
            waiting_[key].pop_front();
        }
        std::thread([answered = std::move(answered), answer = std::move(answer)]() mutable {
            answered(std::move(answer));
        }).join();
    }

private:
    std::mutex mutex_;
    std::map<Key, std::deque<picture_decoder::Answered>> waiting_;
    std::map<Key, int> sent_;
};

class PictureStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        pictures::clear();
        pictures::newPass();
    }
    void TearDown() override { pictures::clear(); }
    ScriptedDecoder decoder;
};

// Counts the paints a widget gets.
class Painted : public QWidget {
public:
    Painted() {
        resize(20, 20);
        show();
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// Spends what is left of this pass's wait on a question nobody answers, which is then forgotten.
void spendThePass(ScriptedDecoder &decoder) {
    const Key nobody = keyOf(9999);
    pictures::ask(nobody, decoder.sender(nobody));
    pictures::forget(nobody);
}

// A picture that comes late is told to those who asked for it, once each, whatever else comes in
// the same pass; a widget that asked for nothing is not repainted, and one that asked for another
// picture hears nothing.
TEST_F(PictureStoreTest, WhatCameIsToldToThoseWhoAskedForItAlone) {
    Painted bystander;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bystander));
    QCoreApplication::processEvents();
    const int paintsBefore = bystander.paints;

    spendThePass(decoder);
    QObject first, second;
    int firstShows = 0, secondShows = 0;
    std::optional<pictures::Picture> firstSaw;
    pictures::keepShown(&first, QStringLiteral("a"), [&] {
        ++firstShows;
        firstSaw = pictures::ask(keyOf(1), decoder.sender(keyOf(1)));
        pictures::ask(keyOf(2), decoder.sender(keyOf(2)));
    });
    pictures::keepShown(&second, QStringLiteral("b"), [&] {
        ++secondShows;
        pictures::ask(keyOf(3), decoder.sender(keyOf(3)));
    });
    EXPECT_FALSE(firstSaw);
    decoder.answer(keyOf(1), drawn(QSize(8, 8)));
    decoder.answer(keyOf(2), drawn(QSize(8, 8)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstShows > 1; }, 60000));
    EXPECT_EQ(firstShows, 2) << "once for both pictures that came in one pass";
    EXPECT_EQ(secondShows, 1);
    ASSERT_TRUE(firstSaw);
    EXPECT_EQ(firstSaw->pixels.toImage().pixel(4, 4), qRgb(255, 0, 0));
    decoder.answer(keyOf(3), drawn(QSize(8, 8)));
    EXPECT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(secondShows, 2);
    EXPECT_EQ(firstShows, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(bystander.paints, paintsBefore);
    // Asked once each.
    for (int n : {1, 2, 3})
        EXPECT_EQ(decoder.sent(keyOf(n)), 1) << n;
}

// The store keeps at most its bytes, the picture used longest ago dropped first; a dropped one is
// asked again when it is wanted again.
TEST_F(PictureStoreTest, KeepsAtMostItsBytesOldestUsedFirst) {
    const qint64 bound = pictures::maxBytes();
    EXPECT_LE(bound, qint64(256) << 20);
    const QSize size(1024, 1024); // 4 MiB
    const int fits = int(bound / (qint64(size.width()) * size.height() * 4));
    QPixmap pixels(size);
    pixels.fill(Qt::blue);
    for (int n = 0; n <= fits + 4; ++n) {
        pictures::keep(keyOf(n, size), pixels);
        // The first stays in use.
        ASSERT_TRUE(pictures::find(keyOf(0, size))) << n;
        EXPECT_LE(pictures::bytesKept(), bound) << n;
    }
    EXPECT_TRUE(pictures::find(keyOf(fits + 4, size)));
    EXPECT_FALSE(pictures::find(keyOf(1, size)));
    EXPECT_FALSE(pictures::find(keyOf(2, size)));
}

// A question with no answer (no decoder yet, or none in time) is asked again on a timer, later
// after each miss, and its asker hears of the answer though nobody asks again; without a decoder
// program it is left out for the run, and its asker told so.
TEST_F(PictureStoreTest, AQuestionWithNoAnswerIsAskedAgainOnATimer) {
    vemo_test::ManualClock clock;
    QObject holder;
    std::optional<pictures::Picture> got;
    pictures::askLater(keyOf(1), decoder.sender(keyOf(1)), &holder, [&](const pictures::Picture &p) { got = p; });
    picture_decoder::Answer none;
    none.askAgainAt = UiClock::nowMs() + 500; // the decoder may be started again then
    decoder.answer(keyOf(1), none);
    QCoreApplication::processEvents();
    EXPECT_EQ(decoder.sent(keyOf(1)), 1);
    UiClock::advance(picture_decoder::firstRetryMs - 1);
    EXPECT_EQ(decoder.sent(keyOf(1)), 1);
    UiClock::advance(1);
    EXPECT_EQ(decoder.sent(keyOf(1)), 2);
    // Missed again: the pause grows.
    none.askAgainAt = UiClock::nowMs();
    decoder.answer(keyOf(1), none);
    QCoreApplication::processEvents();
    UiClock::advance(2 * picture_decoder::firstRetryMs - 1);
    EXPECT_EQ(decoder.sent(keyOf(1)), 2);
    UiClock::advance(1);
    EXPECT_EQ(decoder.sent(keyOf(1)), 3);
    EXPECT_FALSE(got);
    decoder.answer(keyOf(1), drawn(QSize(8, 8)));
    EXPECT_TRUE(vemo_test::picturesShown());
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->shown);

    std::optional<pictures::Picture> never;
    pictures::askLater(keyOf(2), decoder.sender(keyOf(2)), &holder, [&](const pictures::Picture &p) { never = p; });
    decoder.answer(keyOf(2), picture_decoder::Answer{}); // no decoder program: asked again never
    EXPECT_TRUE(vemo_test::picturesShown());
    ASSERT_TRUE(never);
    EXPECT_FALSE(never->shown);
    UiClock::advance(picture_decoder::longestRetryMs);
    EXPECT_EQ(decoder.sent(keyOf(2)), 1);
}

// What the interface waits in one pass of its event loop is bounded in all, also when dialogs
// and the start's own handling of events run nested loops between the asks: only the outermost
// loop's sleep begins a new pass.
TEST_F(PictureStoreTest, APassWaitsItsWaitInAllThroughNestedLoops) {
    vemo_test::ManualClock clock;
    // The core clock moves on while nothing answers, as time passes.
    std::atomic<bool> running{true};
    std::thread time([&running] {
        while (running) {
            mibu_clock_advance(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    int64_t waited = 0;
    QEventLoop outer;
    QTimer::singleShot(0, &outer, [&] {
        for (int n = 0; n < 5; ++n) {
            const int64_t before = UiClock::nowMs();
            pictures::ask(keyOf(n), decoder.sender(keyOf(n)));
            waited += UiClock::nowMs() - before;
            // A dialog's loop, then the start's handling of events.
            QEventLoop nested;
            QTimer::singleShot(0, &nested, &QEventLoop::quit);
            nested.exec();
            QCoreApplication::processEvents();
        }
        outer.quit();
    });
    outer.exec();
    running = false;
    time.join();
    // The pass's wait, and the steps of the clock that each wait may overrun it by.
    EXPECT_GE(waited, pictures::pictureWaitMs);
    EXPECT_LE(waited, pictures::pictureWaitMs + 5 * 10);
}

// A picture still coming since an earlier pass costs a paint no wait: the interface waited for
// it in the pass that asked, and a still screen repainted while the decoder works on it stays
// fluent. Time stands while the later passes ask; should one wait after all, time moves on after
// a while, so that the test fails rather than hangs.
TEST_F(PictureStoreTest, APictureComingSinceAnEarlierPassCostsAPaintNoWait) {
    vemo_test::ManualClock clock;
    enum Phase { FirstPass, Later, Done };
    std::atomic<int> phase{FirstPass};
    std::atomic<bool> standing{false};
    std::thread time([&] {
        while (phase == FirstPass) {
            mibu_clock_advance(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        standing = true;
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (phase == Later && std::chrono::steady_clock::now() < bound)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        while (phase == Later) {
            mibu_clock_advance(5);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    EXPECT_FALSE(pictures::ask(keyOf(1), decoder.sender(keyOf(1))));
    phase = Later;
    while (!standing)
        std::this_thread::yield();
    const int64_t before = UiClock::nowMs();
    for (int paint = 0; paint < 100; ++paint) {
        pictures::newPass();
        EXPECT_FALSE(pictures::ask(keyOf(1), decoder.sender(keyOf(1))));
    }
    const int64_t waited = UiClock::nowMs() - before;
    phase = Done;
    time.join();
    EXPECT_EQ(waited, 0);
    EXPECT_EQ(decoder.sent(keyOf(1)), 1);
    decoder.answer(keyOf(1), drawn(QSize(8, 8)));
    EXPECT_TRUE(vemo_test::picturesShown());
    const std::optional<pictures::Picture> shown = pictures::find(keyOf(1));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->shown);
}

} // namespace
