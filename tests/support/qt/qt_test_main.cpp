// main() of the user-interface tests: an application object on the offscreen platform (also
// while ctest lists the cases), the types crossing threads registered as the program does, and
// a data home of its own so nothing lands in the user's.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "bridge/CrossThreadTypes.h"

#if defined(__SANITIZE_THREAD__)
#include <QImage>
#include <QPainter>

#include "tsan_suppressions.h"

// What Qt hands over between threads of its own is unseen (qt/tests/data/tsan_qt.supp says
// what is left alone, and why). The runtime looks the hook up among the program's exported
// symbols, so it must stay visible.
extern "C" __attribute__((visibility("default"))) const char *__tsan_default_suppressions() {
    return kTsanQtSuppressions;
}

// A paint reads its picture inside Qt's picture library, whose copies the race checker does not
// look at: our paints say what they read, so that a thread of ours writing the picture meanwhile
// is reported. The two functions every QPainter::drawImage ends in are wrapped for our code
// (--wrap, tests/support/qt/CMakeLists.txt); Qt's own calls are not.
extern "C" void __tsan_read_range(void *address, unsigned long size);

void qtDrawImageInRect(QPainter *, const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) __asm__(
    "__real__ZN8QPainter9drawImageERK6QRectFRK6QImageS2_6QFlagsIN2Qt19ImageConversionFlagEE");
void qtDrawImageAt(QPainter *, const QPointF &,
                   const QImage &) __asm__("__real__ZN8QPainter9drawImageERK7QPointFRK6QImage");
void drawImageInRect(QPainter *, const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) __asm__(
    "__wrap__ZN8QPainter9drawImageERK6QRectFRK6QImageS2_6QFlagsIN2Qt19ImageConversionFlagEE");
void drawImageAt(QPainter *, const QPointF &,
                 const QImage &) __asm__("__wrap__ZN8QPainter9drawImageERK7QPointFRK6QImage");

namespace {
void readPicture(const QImage &image) {
    if (!image.isNull())
        __tsan_read_range(const_cast<uchar *>(image.constBits()), static_cast<unsigned long>(image.sizeInBytes()));
}
} // namespace

void drawImageInRect(QPainter *painter, const QRectF &target, const QImage &image, const QRectF &source,
                     Qt::ImageConversionFlags flags) {
    readPicture(image);
    qtDrawImageInRect(painter, target, image, source, flags);
}

void drawImageAt(QPainter *painter, const QPointF &at, const QImage &image) {
    readPicture(image);
    qtDrawImageAt(painter, at, image);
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
