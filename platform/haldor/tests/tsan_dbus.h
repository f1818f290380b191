/* Included once by each test program that talks to the D-Bus library. */
#pragma once

#if defined(__SANITIZE_THREAD__)
/* The D-Bus library's locks keep an order of their own, and its connection is shared by atomics
 * ThreadSanitizer does not see (the distribution's library is not instrumented). */
#ifdef __cplusplus
extern "C"
#endif
    __attribute__((visibility("default"))) const char *
    __tsan_default_suppressions(void) {
    return "race:libdbus-1.so\ndeadlock:libdbus-1.so\n";
}
#endif
