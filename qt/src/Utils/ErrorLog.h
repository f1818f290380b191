// The user interface's log lines: "<ms> ms - ERROR - <source> : <line> - <message>", written as
// Qt critical messages. Warnings and debug traces are formatted and dropped. Each source file
// counts its milliseconds on a monotonic clock of its own, started when the program is loaded.
// Outside text goes through "%s", never as the format.
#pragma once

#include <QElapsedTimer>

#include "vemo/vemo_export.h"

// A timer started now; a source file keeps one, made when the program is loaded.
VEMO_EXPORT QElapsedTimer startedTimer();

VEMO_EXPORT void errPrintfStyle(int elapsedMs, const char *sourceFile, int line, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
// A line whose text carries its own dash, written right after the line number in place of " - "
// ("... : 612 -Recording not found!").
VEMO_EXPORT void errDashed(int elapsedMs, const char *sourceFile, int line, const char *text);
VEMO_EXPORT void warnPrintfStyle(int elapsedMs, const char *sourceFile, int line, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
// Warnings print nothing; a sink installed here (tests) receives each formatted warning text.
// Returns the previous sink; null removes it.
using WarningSink = void (*)(const char *text);
VEMO_EXPORT WarningSink setWarningSink(WarningSink sink);
VEMO_EXPORT void debugPrintfStyle(int elapsedMs, const char *sourceFile, int line, const char *format, ...)
    __attribute__((format(printf, 4, 5)));

// Call sites: a source file defines VEMO_LOG_SOURCE ("src/Name") before including this header
// and logs with VEMO_ERR("fmt", ...); the clock is the file's own.
#ifdef VEMO_LOG_SOURCE
namespace {
const QElapsedTimer vemoLogStart = startedTimer();
inline int vemoLogElapsed() { return static_cast<int>(vemoLogStart.elapsed()); }
} // namespace
#define VEMO_ERR(...) errPrintfStyle(vemoLogElapsed(), VEMO_LOG_SOURCE, __LINE__, __VA_ARGS__)
#define VEMO_ERR_DASHED(text) errDashed(vemoLogElapsed(), VEMO_LOG_SOURCE, __LINE__, text)
#define VEMO_WARN(...) warnPrintfStyle(vemoLogElapsed(), VEMO_LOG_SOURCE, __LINE__, __VA_ARGS__)
#define VEMO_DEBUG(...) debugPrintfStyle(vemoLogElapsed(), VEMO_LOG_SOURCE, __LINE__, __VA_ARGS__)
#endif
