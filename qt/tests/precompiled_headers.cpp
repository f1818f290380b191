// The compilation that makes the precompiled headers of the interface's test programs
// (CMakeLists.txt, vemo_qt_test_headers): they come with every file of the library.
