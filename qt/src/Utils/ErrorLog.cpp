#include "Utils/ErrorLog.h"

#include <cstdarg>

#include <QString>
#include <QtGlobal>

QElapsedTimer startedTimer() {
    QElapsedTimer timer;
    timer.start();
    return timer;
}

void errPrintfStyle(int elapsedMs, const char *sourceFile, int line, const char *format, ...) {
    va_list args;
    va_start(args, format);
    const QString message = QString::vasprintf(format, args);
    va_end(args);
    qCritical("%i ms - ERROR - %s : %i - %s", elapsedMs, sourceFile, line, qUtf8Printable(message));
}
