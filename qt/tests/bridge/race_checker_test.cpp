// Under ThreadSanitizer only: the suppressions built into the interface's test programs leave
// alone what Qt hands over inside itself, and still let the checker report a race between our
// threads where Qt's code runs it or reads the memory. Each race is made on purpose in a process
// of its own, and the test reads the checker's report there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstring>
#include <thread>
#include <vector>

#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QPainter>

namespace {

// Our code on another thread writes what a functor run through invokeMethod writes.
void raceInAFunctorRunThroughInvokeMethod() {
    QObject receiver;
    int shared = 0;
    std::thread other([&] { shared = 1; });
    QMetaObject::invokeMethod(&receiver, [&] { shared = 2; });
    other.join();
}

// A decoder's thread copies into a picture's memory while the GUI thread paints the picture.
void raceBetweenACopyIntoAPictureAndItsPaint() {
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::black);
    uchar *bits = picture.bits();
    const std::vector<uchar> decoded(size_t(picture.sizeInBytes()), 0x55);
    std::thread decoder([&] { std::memcpy(bits, decoded.data(), decoded.size()); });
    QImage screen(64, 32, QImage::Format_RGB32);
    QPainter(&screen).drawImage(QPoint(0, 0), picture);
    decoder.join();
}

// Exits normally either way: halt_on_error (make tsan's) ends the process at the report.
bool exited(int status) { return WIFEXITED(status); }

TEST(RaceChecker, ReportsDeliberateRacesThatQtsCodeRunsOrReads) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Row {
        const char *name;
        void (*race)();
    };
    const Row rows[] = {
        {"a functor run through invokeMethod", raceInAFunctorRunThroughInvokeMethod},
        {"a copy into a picture while it is painted", raceBetweenACopyIntoAPictureAndItsPaint},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The report names this file in the stack of one access at least.
        EXPECT_EXIT(
            {
                row.race();
                std::_Exit(0);
            },
            exited,
            ::testing::AllOf(::testing::HasSubstr("WARNING: ThreadSanitizer: data race"),
                             ::testing::HasSubstr("race_checker_test.cpp")));
    }
}

} // namespace
