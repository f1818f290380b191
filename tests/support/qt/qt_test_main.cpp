// main() of the user-interface tests: an application object on the offscreen platform (also
// while ctest lists the cases), the types crossing threads registered as the program does, and
// a data home of its own so nothing lands in the user's.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "bridge/CrossThreadTypes.h"

#if defined(__SANITIZE_THREAD__)
#include "tsan_suppressions.h"

// What Qt hands over between threads of its own is unseen (qt/tests/data/tsan_qt.supp says
// what is left alone, and why). The runtime looks the hook up among the program's exported
// symbols, so it must stay visible.
extern "C" __attribute__((visibility("default"))) const char *__tsan_default_suppressions() {
    return kTsanQtSuppressions;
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
