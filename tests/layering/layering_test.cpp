// The layering of the components. The middleware core (platform/vemo) includes nothing above
// it; the platform libraries include the core; the middleware modules include the core and the
// libraries they link, never one another, and meet only in the core's contracts
// (vemo/modules/); the plug-in and the user interface sit on top.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "layering.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using layering::Table;
using layering::Tree;

const std::string kVemo = "platform/vemo";
const std::string kMpeg2 = "protocols/mpeg2";
const std::string kSmsctrl = "platform/smsctrl";
const std::string kGarvo = "platform/garvo";
const std::string kHaldor = "platform/haldor";
const std::string kDunmere = "ext/siano";
const std::string kKiru = "protocols/dvb";
const std::string kSorvel = "media/recorder";
const std::string kBrelan = "media/player";
const std::string kQuorry = "ext/umc";
const std::string kPaltic = "media/handler";
const std::string kVoska = "ext/umc/voska";
const std::string kMorvane = "core";
const std::string kTessar = "plugins/dvbt";
const std::string kInterface = "qt";
const std::string kSupport = "tests/support";
const std::string kTsKit = "tests/support/ts";
const std::string kEngineSupport = "tests/support/engine";
const std::string kQtSupport = "tests/support/qt";
const std::string kLayering = "tests/layering";

// component, what its code may include, what its tests, benchmarks, fuzz targets and tools may
// include besides (what they link).
const Table kComponents = {
    {kVemo, {}, {kSupport}},
    {kMpeg2, {kVemo}, {kTsKit}},
    {kSmsctrl, {kVemo}, {kMpeg2, kSupport}},
    {kGarvo, {kVemo}, {kSupport, kTsKit, kPaltic}},
    {kHaldor, {}, {kSupport}},
    {kDunmere, {kVemo, kMpeg2, kSmsctrl}, {kSupport}},
    {kKiru, {kVemo, kMpeg2}, {kSmsctrl, kSupport, kTsKit}},
    {kSorvel, {kVemo}, {kSmsctrl, kSupport}},
    {kBrelan, {kVemo}, {kSupport}},
    {kQuorry, {kVemo, kGarvo}, {kBrelan, kSorvel, kSmsctrl, kSupport}},
    {kPaltic, {kVemo}, {kSupport, kTsKit}},
    {kVoska, {kVemo, kGarvo, kPaltic}, {kSupport, kTsKit}},
    {kMorvane, {kVemo}, {kSupport, kEngineSupport}},
    {kTessar, {kVemo, kMorvane, kBrelan, kSorvel, kSmsctrl}, {kKiru, kGarvo, kSupport, kEngineSupport}},
    {kInterface, {kVemo, kMorvane, kHaldor}, {kSupport, kEngineSupport, kQtSupport, kTsKit}},
    {kSupport, {kVemo}, {}},
    {kTsKit, {kVemo, kMpeg2}, {}},
    {kEngineSupport, {kVemo, kMorvane}, {}},
    {kQtSupport, {kVemo, kMorvane, kSupport, kEngineSupport, kInterface}, {}},
    {kLayering, {kSupport}, {}},
};

const Tree &project() {
    static const Tree tree(VEMO_SOURCE_DIR, kComponents);
    return tree;
}

using Findings = std::vector<std::string>;

TEST(ProjectLayering, TheTableHasNoCycle) { EXPECT_EQ(layering::cycles(kComponents), Findings{}); }

TEST(ProjectLayering, EverySourceFileBelongsToAComponent) { EXPECT_EQ(project().unplaced_files(), Findings{}); }

TEST(ProjectLayering, EveryIncludeFollowsTheTable) { EXPECT_EQ(project().include_violations(), Findings{}); }

TEST(ProjectLayering, IncludeFoldersStayInTheirComponent) {
    EXPECT_EQ(project().include_folder_violations(), Findings{});
}

// The check itself, over small trees of a core, two modules and a program on top.
const Table kSmall = {
    {"core", {}, {}},
    {"a", {"core"}, {"b"}},
    {"b", {"core"}, {}},
    {"top", {"core", "a", "b"}, {}},
};

struct TreeCase {
    const char *name;
    std::vector<std::pair<std::string, std::string>> files; // path, text
    Findings includes;                                      // the include findings expected
    Findings folders;                                       // the include-folder findings expected
};

void PrintTo(const TreeCase &c, std::ostream *os) { *os << c.name; }

const std::string kCoreHeader = "core/include/core/api.h";
const std::string kHeaderOfA = "a/include/a/a.h";
const std::string kHeaderOfB = "b/include/b/b.h";

const TreeCase kTreeCases[] = {
    {"Downward includes pass",
     {{kCoreHeader, ""},
      {kHeaderOfA, "#include \"core/api.h\"\n"},
      {kHeaderOfB, "#include <core/api.h>\n"},
      {"top/main.cpp", "#include <vector>\n#include \"a/a.h\"\n#include \"b/b.h\"\n#include \"gtest/gtest.h\"\n"},
      {"a/src/a.cpp", "#include \"a/a.h\"\n#include \"own.h\"\n"},
      {"a/src/own.h", ""}},
     {},
     {}},
    {"The core includes nothing above it",
     {{kCoreHeader, "#pragma once\n\n#include \"a/a.h\"\n"}, {kHeaderOfA, ""}},
     {"core/include/core/api.h:3 includes a/a.h of a, which core may not include"},
     {}},
    {"A module includes no other module",
     {{kHeaderOfB, ""}, {"a/src/a.cpp", "  #  include <b/b.h>\n"}},
     {"a/src/a.cpp:1 includes b/b.h of b, which a may not include"},
     {}},
    {"A relative path is followed to the file it names",
     {{"b/src/private.h", ""}, {"a/src/a.cpp", "#include \"../../b/src/private.h\"\n"}},
     {"a/src/a.cpp:1 includes ../../b/src/private.h of b, which a may not include"},
     {}},
    {"Tests and benchmarks may include what the tests' list adds",
     {{kHeaderOfB, ""},
      {"a/tests/a_test.cpp", "#include \"b/b.h\"\n"},
      {"a/bench/a_bench.cpp", "#include \"b/b.h\"\n"}},
     {},
     {}},
    {"Only the tests' list is for tests",
     {{kHeaderOfA, ""}, {"b/tests/b_test.cpp", "#include \"a/a.h\"\n"}},
     {"b/tests/b_test.cpp:1 includes a/a.h of a, which b (tests) may not include"},
     {}},
    {"A component's own folders and linked targets pass",
     {{"a/CMakeLists.txt", "add_library(a a.cpp)\n"
                           "target_include_directories(a PUBLIC include PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src\n"
                           "  ${PROJECT_SOURCE_DIR}/a/tests ${CMAKE_CURRENT_BINARY_DIR}/generated)\n"
                           "target_link_libraries(a PUBLIC b)  # b's headers come with its target\n"}},
     {},
     {}},
    {"Another component's folder is reached through its target only",
     {{"a/tests/CMakeLists.txt",
       "# include_directories(${PROJECT_SOURCE_DIR}/core) in a comment counts for nothing\n"
       "target_include_directories(a_tests PRIVATE\n  ${CMAKE_CURRENT_SOURCE_DIR}/../../b/include)\n"
       "target_include_directories(a PRIVATE $<TARGET_PROPERTY:b,INTERFACE_INCLUDE_DIRECTORIES>)\n"
       "include_directories(${PROJECT_SOURCE_DIR}/core/include)\n"}},
     {},
     {"a/tests/CMakeLists.txt:2 names ${CMAKE_CURRENT_SOURCE_DIR}/../../b/include, a folder of b: link that "
      "component's target instead",
      "a/tests/CMakeLists.txt:4 names $<TARGET_PROPERTY:b,INTERFACE_INCLUDE_DIRECTORIES>, the include folders of "
      "another target: link the target instead",
      "a/tests/CMakeLists.txt:5 names ${PROJECT_SOURCE_DIR}/core/include, a folder of core: link that component's "
      "target instead"}},
};

class LayeringCheck : public vemo_test::TempDirTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(LayeringCheck, FindsWhatCrossesTheTable) {
    for (const auto &[path, text] : GetParam().files) {
        fs::create_directories((dir.path() / path).parent_path());
        vemo_test::write_file(dir.path() / path, text);
    }
    fs::create_directories(dir.path() / "build" / "core");
    vemo_test::write_file(dir.path() / "build" / "core" / "generated.cpp", "#include \"a/a.h\"\n");
    const Tree tree(dir.path(), kSmall);
    EXPECT_EQ(tree.include_violations(), GetParam().includes);
    EXPECT_EQ(tree.include_folder_violations(), GetParam().folders);
    EXPECT_EQ(tree.unplaced_files(), Findings{});
}

INSTANTIATE_TEST_SUITE_P(Trees, LayeringCheck, ::testing::ValuesIn(kTreeCases),
                         [](const ::testing::TestParamInfo<TreeCase> &info) {
                             std::string name;
                             bool start = true;
                             for (const char c : std::string(info.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += start ? static_cast<char>(std::toupper(c)) : c;
                                 start = c == ' ';
                             }
                             return name;
                         });

TEST(LayeringTable, AFileOutsideEveryComponentIsNamed) {
    vemo_test::TempDir dir;
    fs::create_directories(dir.path() / "core");
    fs::create_directories(dir.path() / "stray");
    vemo_test::write_file(dir.path() / "core" / "core.h", "");
    vemo_test::write_file(dir.path() / "stray" / "stray.c", "");
    vemo_test::write_file(dir.path() / "stray" / "notes.txt", "");
    EXPECT_EQ(Tree(dir.path(), kSmall).unplaced_files(), Findings{"stray/stray.c lies in no component of the table"});
}

TEST(LayeringTable, CyclesAreNamed) {
    const Table looped = {{"core", {}, {}}, {"a", {"core", "b"}, {}}, {"b", {"a"}, {"core"}}};
    EXPECT_EQ(layering::cycles(looped), Findings{"a -> b -> a"});
    EXPECT_EQ(layering::cycles(kSmall), Findings{});
}

} // namespace
