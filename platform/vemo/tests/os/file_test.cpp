#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"
#include "vemo_test/temp_dir.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using vemo_test::TempDirTest;

namespace {

// Another process at work while a file is set aside: `act` runs once, just before the next
// rename or link to the name `at`, whichever call makes it. With `no_replace_unsupported` the
// no-replace rename fails as on a file system that does not offer it.
struct MoveIntruder {
    std::string at;
    std::function<void()> act;
    bool no_replace_unsupported = false;
} move_intruder;

void before_move_to(const char *to) {
    if (move_intruder.act && to && move_intruder.at == to)
        std::exchange(move_intruder.act, {})();
}

template <class Function> Function next_definition(const char *name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int rename(const char *from, const char *to) noexcept {
    before_move_to(to);
    static const auto real = next_definition<int (*)(const char *, const char *)>("rename");
    return real(from, to);
}

extern "C" int renameat2(int from_folder, const char *from, int to_folder, const char *to, unsigned flags) noexcept {
    if (move_intruder.no_replace_unsupported && (flags & RENAME_NOREPLACE)) {
        errno = EINVAL;
        return -1;
    }
    before_move_to(to);
    static const auto real = next_definition<int (*)(int, const char *, int, const char *, unsigned)>("renameat2");
    return real(from_folder, from, to_folder, to, flags);
}

extern "C" int linkat(int from_folder, const char *from, int to_folder, const char *to, int flags) noexcept {
    before_move_to(to);
    static const auto real = next_definition<int (*)(int, const char *, int, const char *, int)>("linkat");
    return real(from_folder, from, to_folder, to, flags);
}

namespace {

std::string legalize(const std::string &text, int mode, int *rc = nullptr) {
    std::vector<char> buffer(1024, 'x');
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
    const int r = mibu_file_legalize_filename(buffer.data(), buffer.size(), mode);
    if (rc)
        *rc = r;
    return buffer.data();
}

bool valid_utf8(const std::string &s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size())
            return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
}

std::vector<std::string> split(const std::string &path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
        parts.push_back(path.substr(start, slash - start));
    parts.push_back(path.substr(start));
    return parts;
}

// Three-byte euro signs: 100 of them are 300 bytes, beyond the 255-byte limit of a name.
std::string euros(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += "\xE2\x82\xAC";
    return s;
}

} // namespace

TEST(LegalizeFilename, HostileNamesNeverLeaveTheirFolder) {
    const std::vector<std::string> hostile = {
        "../a/b", "..", ".", "/etc/passwd", "a/../../b", "", "/", "//..//", "a\nb\tc\x01\x7f",
        "con:*?\"<>|\\name", "\xC0\xAF..\xC0\xAF", "\xE2\x82", euros(100), "a/" + euros(100) + "/b",
        "http://example.com/x?y=1&z=../../..", "./.", "...", "a\xC2\x85" "b"};
    for (const int mode : {MIBU_FILE_LEGALIZE_NAME, MIBU_FILE_LEGALIZE_RELATIVE_PATH}) {
        for (const std::string &name : hostile) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " input '" + name + "'");
            int rc = -1;
            const std::string out = legalize(name, mode, &rc);
            ASSERT_EQ(rc, MIBU_OK);
            EXPECT_TRUE(valid_utf8(out));
            if (mode == MIBU_FILE_LEGALIZE_NAME) {
                EXPECT_EQ(out.find('/'), std::string::npos);
            }
            // Only a path that was absolute stays so; everything below its root is legalised.
            const bool absolute = mode == MIBU_FILE_LEGALIZE_RELATIVE_PATH && name.starts_with('/');
            EXPECT_EQ(out.front() == '/', absolute);
            EXPECT_EQ(out.find(".."), std::string::npos);
            for (const std::string &part : split(absolute ? out.substr(1) : out)) {
                EXPECT_FALSE(part.empty());
                EXPECT_NE(part, ".");
                EXPECT_NE(part, "..");
                EXPECT_LE(part.size(), 255u);
                EXPECT_TRUE(std::none_of(part.begin(), part.end(),
                                         [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }));
            }
            EXPECT_EQ(legalize(name, mode), out) << "the same text must give the same name";
        }
    }
}

TEST(LegalizeFilename, KnownResults) {
    const struct {
        std::string in;
        int mode;
        std::string out;
    } cases[] = {
        {"Tagesschau 20:00", MIBU_FILE_LEGALIZE_NAME, "Tagesschau 20_00"},
        {"Crème brûlée", MIBU_FILE_LEGALIZE_NAME, "Crème brûlée"},
        {"a/b", MIBU_FILE_LEGALIZE_NAME, "a_b"},
        {"..", MIBU_FILE_LEGALIZE_NAME, "._"},
        {"Episode 1...", MIBU_FILE_LEGALIZE_NAME, "Episode 1._."},
        {"", MIBU_FILE_LEGALIZE_NAME, "_"},
        {"a\x01" "b", MIBU_FILE_LEGALIZE_NAME, "a_b"},
        {"rec/2026/show.ts", MIBU_FILE_LEGALIZE_RELATIVE_PATH, "rec/2026/show.ts"},
        {"a/../../b", MIBU_FILE_LEGALIZE_RELATIVE_PATH, "a/._/._/b"},
        {"a//./b/", MIBU_FILE_LEGALIZE_RELATIVE_PATH, "a/_/b"},
        // A folder of the system joined with an outside name stays where the folder is.
        {"/var/lib/vemo/rec/News: 1/../x.ts", MIBU_FILE_LEGALIZE_RELATIVE_PATH, "/var/lib/vemo/rec/News_ 1/._/x.ts"},
        {"//srv//a", MIBU_FILE_LEGALIZE_RELATIVE_PATH, "/srv/a"},
        {"/", MIBU_FILE_LEGALIZE_RELATIVE_PATH, "/_"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(legalize(c.in, c.mode), c.out);
    }
}

TEST(LegalizeFilename, LongNamesAreCutOnACharacterBoundaryAndStayApart) {
    const std::string a = euros(100) + "a", b = euros(100) + "b";
    const std::string la = legalize(a, MIBU_FILE_LEGALIZE_NAME), lb = legalize(b, MIBU_FILE_LEGALIZE_NAME);
    EXPECT_LE(la.size(), 255u);
    EXPECT_TRUE(valid_utf8(la));
    EXPECT_EQ(la.compare(0, 3, "\xE2\x82\xAC"), 0);
    EXPECT_NE(la, lb) << "names that differ past the cut must not meet in one file";
}

TEST(LegalizeFilename, RefusesWhatItCannotHoldOrRead) {
    char small[4] = "a:b"; // fits exactly
    EXPECT_EQ(mibu_file_legalize_filename(small, sizeof small, 0), MIBU_OK);
    EXPECT_STREQ(small, "a_b");

    char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(mibu_file_legalize_filename(unterminated, sizeof unterminated, 0), MIBU_BAD_ARGUMENT);

    // "" becomes "_", which a one-byte buffer cannot hold: refused, buffer unchanged.
    char one[1] = {'\0'};
    EXPECT_EQ(mibu_file_legalize_filename(one, sizeof one, 0), MIBU_ERROR);
    EXPECT_EQ(one[0], '\0');

    EXPECT_EQ(mibu_file_legalize_filename(nullptr, 10, 0), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_legalize_filename(small, sizeof small, 2), MIBU_BAD_ARGUMENT);
}

TEST(PathJoin, JoinsWithOneSlashAndRefusesWhatDoesNotFit) {
    const struct {
        const char *folder, *name, *out;
    } cases[] = {{"/data", "ce_db.dat", "/data/ce_db.dat"},
                 {"/data/", "ce_db.dat", "/data/ce_db.dat"},
                 {"/data", "/x", "/data/x"},
                 {"", "x", "x"},
                 {"/data", "", "/data"}};
    char out[64];
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
        ASSERT_EQ(mibu_file_path_join(out, sizeof out, c.folder, c.name, 0), MIBU_OK);
        EXPECT_STREQ(out, c.out);
    }

    char exact[8]; // "/ab/cde" and its zero
    EXPECT_EQ(mibu_file_path_join(exact, sizeof exact, "/ab", "cde", 0), MIBU_OK);
    EXPECT_EQ(mibu_file_path_join(exact, sizeof exact, "/ab", "cdef", 0), MIBU_ERROR);
    EXPECT_STREQ(exact, "") << "an overlong path must not be left cut in the buffer";

    char in_place[32] = "/data";
    ASSERT_EQ(mibu_file_path_join(in_place, sizeof in_place, in_place, "x", 0), MIBU_OK);
    EXPECT_STREQ(in_place, "/data/x");

    EXPECT_EQ(mibu_file_path_join(nullptr, 8, "a", "b", 0), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_path_join(out, sizeof out, nullptr, "b", 0), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_path_join(out, 0, "a", "b", 0), MIBU_BAD_ARGUMENT);
}

class FileTest : public TempDirTest {};

TEST_F(FileTest, WriteAppendReadSeekAndTell) {
    const std::string path = dir.file("a.ts");
    mibu_file_t *f = nullptr;
    ASSERT_EQ(mibu_file_open(&f, path.c_str(), "w"), MIBU_OK);
    EXPECT_EQ(mibu_file_write(f, "hello", 5), MIBU_OK);
    EXPECT_EQ(mibu_file_close(f), MIBU_OK);
    ASSERT_EQ(mibu_file_open(&f, path.c_str(), "ab"), MIBU_OK);
    EXPECT_EQ(mibu_file_write(f, " world", 6), MIBU_OK);
    EXPECT_EQ(mibu_file_close(f), MIBU_OK);

    ASSERT_EQ(mibu_file_open(&f, path.c_str(), "rb"), MIBU_OK);
    char buf[32] = {};
    size_t n = 0;
    EXPECT_EQ(mibu_file_read(f, buf, sizeof buf, &n), MIBU_OK);
    EXPECT_EQ(std::string(buf, n), "hello world");
    EXPECT_EQ(mibu_file_read(f, buf, sizeof buf, &n), MIBU_ERROR) << "end of file";
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(mibu_file_seek(f, -5, MIBU_FILE_SEEK_END), MIBU_OK);
    int64_t at = -1;
    EXPECT_EQ(mibu_file_tell(f, &at), MIBU_OK);
    EXPECT_EQ(at, 6);
    EXPECT_EQ(mibu_file_read(f, buf, 3, &n), MIBU_OK);
    EXPECT_EQ(std::string(buf, n), "wor");
    EXPECT_EQ(mibu_file_seek(f, 0, 7), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_close(f), MIBU_OK);
}

TEST_F(FileTest, OpenRefusesBadModesAndMissingFiles) {
    mibu_file_t *f = reinterpret_cast<mibu_file_t *>(1);
    for (const char *mode : {"", "x", "rr", "rbb", "w+x"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(mibu_file_open(&f, dir.file("m").c_str(), mode), MIBU_BAD_ARGUMENT);
        EXPECT_EQ(f, nullptr);
    }
    EXPECT_EQ(mibu_file_open(&f, dir.file("missing").c_str(), "r"), MIBU_ERROR);
    EXPECT_EQ(mibu_file_open(&f, nullptr, "r"), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_open(nullptr, dir.file("m").c_str(), "w"), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_read(nullptr, nullptr, 1, nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_write(nullptr, "a", 1), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_close(nullptr), MIBU_BAD_ARGUMENT);
}

TEST_F(FileTest, ExistsRemoveAndPathCreate) {
    const std::string file = dir.file("rec/2026/show.ts");
    EXPECT_EQ(mibu_file_exists(file.c_str()), MIBU_NOT_FOUND);
    ASSERT_EQ(mibu_file_path_create(file.c_str()), MIBU_OK);
    EXPECT_EQ(mibu_file_exists(dir.file("rec/2026").c_str()), MIBU_OK);
    EXPECT_EQ(mibu_file_exists(file.c_str()), MIBU_NOT_FOUND) << "the last name is the file, not a folder";
    EXPECT_EQ(mibu_file_path_create(file.c_str()), MIBU_OK) << "existing folders are fine";

    ASSERT_EQ(mibu_file_path_create(dir.file("only/folder/").c_str()), MIBU_OK);
    EXPECT_EQ(mibu_file_exists(dir.file("only/folder").c_str()), MIBU_OK);

    std::ofstream(file) << "x";
    EXPECT_EQ(mibu_file_exists(file.c_str()), MIBU_OK);
    EXPECT_EQ(mibu_file_path_create((file + "/below").c_str()), MIBU_ERROR) << "a file stands in the way";
    EXPECT_EQ(mibu_file_remove(file.c_str()), MIBU_OK);
    EXPECT_EQ(mibu_file_remove(file.c_str()), MIBU_NOT_FOUND);
    EXPECT_EQ(mibu_file_remove(dir.file("rec").c_str()), MIBU_ERROR) << "a folder is not a file";

    EXPECT_EQ(mibu_file_exists(nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_remove(nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_path_create(nullptr), MIBU_BAD_ARGUMENT);
}

TEST_F(FileTest, DirectoryListsFilesAndFoldersWithTheirKinds) {
    mibu_file_path_create(dir.file("sub/").c_str());
    std::ofstream(dir.file("a.xml")) << "x";
    std::ofstream(dir.file("b.ts")) << "x";

    mibu_dir_t *d = nullptr;
    ASSERT_EQ(mibu_file_directory_open(&d, dir.path().c_str()), MIBU_OK);
    std::set<std::pair<std::string, int>> seen;
    mibu_dir_entry_t entry;
    while (mibu_file_directory_read(d, &entry) == MIBU_OK)
        seen.insert({entry.name, entry.kind});
    EXPECT_EQ(mibu_file_directory_read(d, &entry), MIBU_NOT_FOUND);
    EXPECT_EQ(mibu_file_directory_close(d), MIBU_OK);
    const std::set<std::pair<std::string, int>> expected = {
        {"sub", MIBU_FILE_KIND_FOLDER}, {"a.xml", MIBU_FILE_KIND_FILE}, {"b.ts", MIBU_FILE_KIND_FILE}};
    EXPECT_EQ(seen, expected);

    EXPECT_EQ(mibu_file_directory_open(&d, dir.file("missing").c_str()), MIBU_NOT_FOUND);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(mibu_file_directory_read(nullptr, &entry), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_directory_close(nullptr), MIBU_BAD_ARGUMENT);
}

TEST_F(FileTest, DirectoryRemoveTakesTheWholeTreeButNotWhatLinksPointTo) {
    const std::string outside = dir.file("keep/precious");
    mibu_file_path_create(outside.c_str());
    std::ofstream(outside) << "x";
    mibu_file_path_create(dir.file("rec/a/b/").c_str());
    std::ofstream(dir.file("rec/a/b/show.ts")) << "x";
    std::filesystem::create_directory_symlink(dir.file("keep"), dir.file("rec/a/link"));

    EXPECT_EQ(mibu_file_directory_remove(dir.file("rec").c_str()), MIBU_OK);
    EXPECT_EQ(mibu_file_exists(dir.file("rec").c_str()), MIBU_NOT_FOUND);
    EXPECT_EQ(mibu_file_exists(outside.c_str()), MIBU_OK);

    EXPECT_EQ(mibu_file_directory_remove(dir.file("rec").c_str()), MIBU_NOT_FOUND);
    EXPECT_EQ(mibu_file_directory_remove(outside.c_str()), MIBU_ERROR);
    EXPECT_EQ(mibu_file_directory_remove("/"), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_directory_remove(nullptr), MIBU_BAD_ARGUMENT);
}

// A damaged file goes aside under the first free name, with its companions; a name held by a
// dangling link or by a companion counts as taken, and a link is moved as the link.
TEST_F(FileTest, SetAsideTakesTheFirstFreeNameWithTheCompanions) {
    namespace fs = std::filesystem;
    const std::string db = dir.file("store.dat");
    const char *const logs[] = {"-wal", "-shm", nullptr};
    std::ofstream(db) << "first";
    std::ofstream(db + "-wal") << "log";
    char aside[256];
    ASSERT_EQ(mibu_file_set_aside(db.c_str(), logs, aside, sizeof aside), MIBU_OK);
    EXPECT_EQ(std::string(aside), db + ".damaged");
    EXPECT_EQ(vemo_test::read_file(db + ".damaged"), "first");
    EXPECT_EQ(vemo_test::read_file(db + ".damaged-wal"), "log");
    EXPECT_FALSE(fs::exists(db + "-wal"));

    fs::create_symlink(dir.file("nowhere"), db + ".damaged.1");
    std::ofstream(db + ".damaged.2-shm") << "x";
    std::ofstream(db) << "second";
    ASSERT_EQ(mibu_file_set_aside(db.c_str(), logs, aside, sizeof aside), MIBU_OK);
    EXPECT_EQ(std::string(aside), db + ".damaged.3");
    EXPECT_EQ(vemo_test::read_file(db + ".damaged.3"), "second");

    const std::string settings = dir.file("settings.conf");
    std::ofstream(dir.file("target")) << "theirs";
    fs::create_symlink(dir.file("target"), settings);
    ASSERT_EQ(mibu_file_set_aside(settings.c_str(), nullptr, nullptr, 0), MIBU_OK);
    EXPECT_TRUE(fs::is_symlink(settings + ".damaged"));
    EXPECT_EQ(vemo_test::read_file(dir.file("target")), "theirs");

    EXPECT_EQ(mibu_file_set_aside(db.c_str(), logs, aside, sizeof aside), MIBU_NOT_FOUND);
    std::ofstream(db) << "third";
    char small[8];
    EXPECT_EQ(mibu_file_set_aside(db.c_str(), logs, small, sizeof small), MIBU_ERROR);
    EXPECT_EQ(vemo_test::read_file(db), "third") << "a name that does not fit moves nothing";
    EXPECT_EQ(mibu_file_set_aside(nullptr, logs, aside, sizeof aside), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(mibu_file_set_aside(db.c_str(), logs, aside, 0), MIBU_BAD_ARGUMENT);
}

// A name that another process makes after the look for a free name and before the move is never
// replaced, whether it is the file's new name or a companion's: the file goes on to the next free
// name with its companions, and no log stays beside the file's old name for a new file to take
// up. The same where the file system has no rename that refuses to replace.
TEST_F(FileTest, SetAsideNeverReplacesANameMadeBeforeTheMove) {
    namespace fs = std::filesystem;
    const char *const logs[] = {"-wal", "-shm", nullptr};
    const struct {
        const char *name;
        const char *appears; // after the file's name
        bool no_replace_unsupported;
    } cases[] = {
        {"the file's new name", ".damaged", false},
        {"a log's new name", ".damaged-wal", false},
        {"the file's new name, no no-replace rename", ".damaged", true},
        {"a log's new name, no no-replace rename", ".damaged-wal", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir.path() / c.name;
        fs::create_directories(folder);
        const std::string db = (folder / "store.dat").string();
        vemo_test::write_file(db, "mine");
        vemo_test::write_file(db + "-wal", "log");
        const std::string theirs = db + c.appears;
        move_intruder.at = theirs;
        move_intruder.act = [&theirs] { vemo_test::write_file(theirs, "theirs"); };
        move_intruder.no_replace_unsupported = c.no_replace_unsupported;
        char aside[512];
        const int rc = mibu_file_set_aside(db.c_str(), logs, aside, sizeof aside);
        move_intruder = {};
        ASSERT_EQ(rc, MIBU_OK);
        EXPECT_EQ(vemo_test::read_file(theirs), "theirs");
        EXPECT_EQ(std::string(aside), db + ".damaged.1");
        EXPECT_EQ(vemo_test::read_file(db + ".damaged.1"), "mine");
        EXPECT_EQ(vemo_test::read_file(db + ".damaged.1-wal"), "log");
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(names, (std::set<std::string>{"store.dat.damaged.1", "store.dat.damaged.1-wal",
                                                fs::path(theirs).filename().string()}));
    }
}
