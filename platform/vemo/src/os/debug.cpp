#include "vemo/mibu_os.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

// Errors and warnings show unless a caller turns them off.
std::atomic<int> level{MIBU_LOG_ERROR | MIBU_LOG_WARNING};

const char *category_name(int category) {
    switch (category) {
    case MIBU_LOG_ERROR:
        return "error";
    case MIBU_LOG_WARNING:
        return "warning";
    case MIBU_LOG_INFO:
        return "info";
    case MIBU_LOG_DEBUG:
        return "debug";
    default:
        return "trace";
    }
}

} // namespace

extern "C" {

void mibu_debug_set_level(int mask) {
    level = mask;
}

int mibu_debug_get_level(void) {
    return level;
}

void mibu_debug_log(int category, const char *format, ...) {
    if (!(level & category) || !format)
        return;
    char line[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // One write per line, so that lines of several threads never interleave.
    fprintf(stderr, "vemo %s: %s\n", category_name(category), line);
}

} // extern "C"
