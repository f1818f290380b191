// The user interface's error lines: "<ms> ms - ERROR - <source> : <line> - <message>", written
// as Qt critical messages. Each source file counts its milliseconds from its own start time.
#pragma once

#include <QElapsedTimer>

#include "vemo/vemo_export.h"

// A timer started now; a source file keeps one, made when the program is loaded.
VEMO_EXPORT QElapsedTimer startedTimer();

VEMO_EXPORT void errPrintfStyle(int elapsedMs, const char *sourceFile, int line, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
