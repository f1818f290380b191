find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # ccache takes compilations with a precompiled header only when told to overlook what such a
  # header cannot show it: the macros defined at its making and the time of the files.
  set(ccache ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ccache})
endif()

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Debug)
endif()

add_compile_options(-Wall -Wextra -Werror=format-security)

# The test trees link over a hundred sanitized programs, each with the whole interface in it: their
# debug information is kept compressed, and the sanitizers' many relative relocations packed, so that
# a test tree fits on a modest disk. Debuggers and the sanitizers' symbolizer read both.
add_compile_options(-gz)
include(CheckLinkerFlag)
foreach(flag -Wl,--compress-debug-sections=zlib -Wl,-z,pack-relative-relocs)
  string(MAKE_C_IDENTIFIER "linker_takes${flag}" takes)
  check_linker_flag(CXX ${flag} ${takes})
  if(${takes})
    add_link_options(${flag})
  endif()
endforeach()
# Sources name themselves (__FILE__: log lines, assertions) as the project names them, not by
# the folder a machine built them in. The compiler meets a source by its absolute path, or by
# one relative to the build folder where ccache's base_dir shortens it.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
file(RELATIVE_PATH source_from_build ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
string(REGEX REPLACE "/$" "" source_from_build "${source_from_build}")
if(source_from_build)
  add_compile_options(-fmacro-prefix-map=${source_from_build}/=)
endif()

if(VEMO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VEMO_TSAN)
  if(VEMO_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=thread)
endif()

# vemo_add_test(name SOURCES ... LIBS ... [run options of vemo_test_runs]): a GoogleTest binary
# with the shared test code, run as vemo_test_runs says.
function(vemo_add_test name)
  cmake_parse_arguments(T "" "${VEMO_TEST_RUN_VALUES}" "SOURCES;LIBS;${VEMO_TEST_RUN_LISTS}" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} vemo_test_support)
  target_precompile_headers(${name} REUSE_FROM vemo_test_support)
  # The sources of a test program compile as one unit: they share most of their headers and
  # templates, which are then compiled once. Names at file scope must differ across them.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  set(runs)
  foreach(option IN LISTS VEMO_TEST_RUN_VALUES VEMO_TEST_RUN_LISTS)
    if(DEFINED T_${option})
      list(APPEND runs ${option} ${T_${option}})
    endif()
  endforeach()
  vemo_test_runs(${name} ${runs} ${T_UNPARSED_ARGUMENTS})
endfunction()

# vemo_test_runs(target [PER_CASE <why>] [TIMEOUT <s>] [COST <s>]
#                [STRESS <case>... [STRESS_TIMEOUT <s>]] [ENVIRONMENT <var=value>...])
# How ctest runs a GoogleTest binary. By default the whole binary is one test: its cases share
# one process, so they must pass in any order and leave nothing behind (check with
# `<binary> --gtest_shuffle --gtest_repeat=2`); the output of a failed run names the failed
# cases. PER_CASE <why> runs each case in a process of its own instead, and says why the cases
# need that. TIMEOUT (seconds, default 120) bounds each run: the whole binary, or one case; it
# stays above the longest wait of the tests. COST (seconds a run takes) lets ctest start long
# runs first. STRESS names cases (Suite.Case) that run alone, each as its own test labelled
# `stress`, started before the others and bounded by STRESS_TIMEOUT.
set(VEMO_TEST_RUN_VALUES PER_CASE TIMEOUT COST STRESS_TIMEOUT)
set(VEMO_TEST_RUN_LISTS STRESS ENVIRONMENT)
function(vemo_test_runs target)
  cmake_parse_arguments(R "" "${VEMO_TEST_RUN_VALUES}" "${VEMO_TEST_RUN_LISTS}" ${ARGN})
  if(R_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vemo_test_runs(${target}): unknown arguments ${R_UNPARSED_ARGUMENTS}")
  endif()
  if(DEFINED R_PER_CASE AND R_PER_CASE STREQUAL "")
    message(FATAL_ERROR "vemo_test_runs(${target}): PER_CASE needs the reason")
  endif()
  if(NOT R_TIMEOUT)
    set(R_TIMEOUT 120)
  endif()
  if(NOT R_COST)
    set(R_COST 1)
  endif()
  if(R_STRESS AND NOT R_STRESS_TIMEOUT)
    message(FATAL_ERROR "vemo_test_runs(${target}): STRESS needs STRESS_TIMEOUT")
  endif()
  list(JOIN R_STRESS ":" stress)
  set(tests)
  if(R_PER_CASE)
    set(discovery DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
    if(stress)
      list(APPEND discovery TEST_FILTER -${stress})
    endif()
    gtest_discover_tests(${target} ${discovery}
      PROPERTIES TIMEOUT ${R_TIMEOUT} COST ${R_COST} ENVIRONMENT "${R_ENVIRONMENT}")
  else()
    set(filter)
    if(stress)
      set(filter --gtest_filter=-${stress})
    endif()
    add_test(NAME ${target} COMMAND ${target} ${filter})
    set_tests_properties(${target} PROPERTIES TIMEOUT ${R_TIMEOUT} COST ${R_COST})
    list(APPEND tests ${target})
  endif()
  foreach(case IN LISTS R_STRESS)
    add_test(NAME ${case} COMMAND ${target} --gtest_filter=${case})
    # Started first: run last, the longest test would stretch the whole run.
    set_tests_properties(${case} PROPERTIES TIMEOUT ${R_STRESS_TIMEOUT} LABELS stress COST 1000)
    list(APPEND tests ${case})
  endforeach()
  if(tests AND R_ENVIRONMENT)
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT "${R_ENVIRONMENT}")
  endif()
endfunction()

# vemo_add_fuzz(name SOURCES ... LIBS ...): a libFuzzer binary (clang), written to
# ${CMAKE_BINARY_DIR}/fuzz where scripts/run-fuzzers runs it. The target fuzz_targets builds
# every one of them with their seeds, and nothing else of the tree.
function(vemo_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzz_targets ${name})
endfunction()

# vemo_add_bench(name SOURCES ... LIBS ...): a Google Benchmark binary run by `make bench`.
function(vemo_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
