// The compilation that makes the precompiled standard headers of the engine's libraries
// (vemo_std_headers, CMakeLists.txt above): they come with every file of the library.
