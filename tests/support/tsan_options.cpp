// The options every test program of a ThreadSanitizer tree hands the race checker, so that a run
// by hand behaves as one under ctest; options in TSAN_OPTIONS come on top of these. The checker
// looks the hook up among the program's exported symbols, so it must stay visible.
//
// intercept_tls_get_addr=0: the checker guesses the size of a thread-local block that glibc
// allocates for a library loaded at run time (ALSA's, when a thread opens the sound output) from
// the bytes before it, and now and then resets the shadow of a range larger than the address
// space and dies. The block comes from the intercepted malloc, whose shadow is fresh already.
extern "C" __attribute__((visibility("default"))) const char *__tsan_default_options() {
    return "intercept_tls_get_addr=0";
}
