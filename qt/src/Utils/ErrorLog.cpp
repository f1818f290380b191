#include "Utils/ErrorLog.h"

#include <cstdarg>
#include <cstdio>

#include <QtGlobal>

namespace {
constexpr int kBufferSize = 1024;
WarningSink warningSink = nullptr;

// Longer texts are cut to 1023 characters; the buffer always ends with a zero byte.
void format(char (&buffer)[kBufferSize], const char *format, va_list args) {
    std::vsnprintf(buffer, kBufferSize, format, args);
}
} // namespace

QElapsedTimer startedTimer() {
    QElapsedTimer timer;
    timer.start();
    return timer;
}

void errPrintfStyle(int elapsedMs, const char *sourceFile, int line, const char *format, ...) {
    char buffer[kBufferSize];
    va_list args;
    va_start(args, format);
    ::format(buffer, format, args);
    va_end(args);
    qCritical("%i ms - ERROR - %s : %i - %s", elapsedMs, sourceFile, line, buffer);
}

void errDashed(int elapsedMs, const char *sourceFile, int line, const char *text) {
    qCritical("%i ms - ERROR - %s : %i %s", elapsedMs, sourceFile, line, text);
}

WarningSink setWarningSink(WarningSink sink) {
    const WarningSink previous = warningSink;
    warningSink = sink;
    return previous;
}

void warnPrintfStyle(int, const char *, int, const char *format, ...) {
    char buffer[kBufferSize];
    va_list args;
    va_start(args, format);
    ::format(buffer, format, args);
    va_end(args);
    if (warningSink)
        warningSink(buffer);
}

void debugPrintfStyle(int, const char *, int, const char *format, ...) {
    char buffer[kBufferSize];
    va_list args;
    va_start(args, format);
    ::format(buffer, format, args);
    va_end(args);
}
