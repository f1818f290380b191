// A category logger for plug-ins and diagnostics. Lines read
// "HH:MM:SS.mmm <category> <file>:<line> <label>:<message>" with the UTC time of day of the core
// clock, cut to 511 characters; they go to standard output, or to "ce_debug.log" in the data
// folder once writing to the file is switched on. Every operation may be called from any thread.
#pragma once

#include <cstddef>
#include <string>

#include "vemo/vemo_export.h"

class VEMO_EXPORT Logger {
public:
    // The logger of that category, made on the first request and kept for the process.
    static Logger *loggerFactory(std::string category);
    // The folder of "ce_debug.log".
    static void setDataDir(const char *folder);
    // Opens (and empties) the log file; false, with a message on standard output, on failure.
    static bool openDebugFile();
    static bool writeToFile(const char *text, size_t length);
    // Lines of loggers made from now on go to the log file, which the next new logger opens.
    static void setWriteToFile(bool enable);

    void _log(const char *label, const char *file, unsigned int line, const char *format, ...)
        __attribute__((format(printf, 5, 6)));

private:
    explicit Logger(std::string category);

    std::string category_;
};
