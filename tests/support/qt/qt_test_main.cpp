// main() of the user-interface tests: an application object on the offscreen platform (also
// while ctest lists the cases), the types crossing threads registered as the program does, and
// a data home of its own so nothing lands in the user's.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "bridge/CrossThreadTypes.h"

#if defined(__SANITIZE_THREAD__)
// Qt paints and scales pictures on thread pools of its own, handing work over through futexes
// that ThreadSanitizer cannot see (the distribution's Qt is not instrumented): races it reports
// inside Qt are not ours. Likewise GLib's event loops, which wake a thread through an eventfd the
// thread made, on a file descriptor ThreadSanitizer sees written without the handover, and the
// D-Bus library, whose connection Qt's bus thread shares with the threads that send through it
// by atomics of its own, and whose locks keep an order of their own. Qt's network access manager
// makes a request's objects on the caller's thread and frees them on a thread of its own, handing
// them over the same unseen way. The user interface itself is single-threaded. Qt paints large
// pictures in stripes on its own threads too: the copies the painting library makes are not
// looked at at all, since each of them would raise a race to be suppressed, and a video painted
// for minutes raises millions. An event posted from another thread reaches its receiver
// through Qt's queue and lock, unseen too: the receiver's first look at the event, its type,
// would be reported whenever the sender's stack is lost. The runtime looks the hook up among
// the program's exported symbols, so it must stay visible.
extern "C" __attribute__((visibility("default"))) const char *__tsan_default_suppressions() {
    return "race:libQt6Gui.so\nrace:libQt6Core.so\nrace:libQt6Network.so\nrace:libglib-2.0.so\nrace:libdbus-1.so\n"
           "deadlock:libdbus-1.so\ncalled_from_lib:libQt6Gui.so\nrace:QEvent::type\n";
}
#endif

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    registerCrossThreadTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
