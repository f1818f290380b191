#include "vemo/mibu_os.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

// Errors and warnings show unless a caller turns them off.
std::atomic<int> level{MIBU_LOG_ERROR | MIBU_LOG_WARNING};

const char *category_name(int category) {
    switch (category & ~mibu_debug_category) {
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

const int mibu_debug_category = 0x100;

void mibu_debug_set_level(int mask) {
    level = mask;
}

int mibu_debug_get_level(void) {
    return level;
}

void mibu_debug_log(int category, const char *source, int line, const char *format, ...) {
    if (!(level & category) || !format)
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // One write per line, so that lines of several threads never interleave.
    fprintf(stderr, "vemo %s: %s:%d: %s\n", category_name(category), source ? source : "?", line, text);
}

} // extern "C"
