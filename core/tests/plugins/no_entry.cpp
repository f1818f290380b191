// A library that is not a content plug-in: it has no entry.
extern "C" __attribute__((visibility("default"))) int test_library_answer() {
    return 42;
}
