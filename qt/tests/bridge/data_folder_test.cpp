// The private data folder a run gets when the asked one cannot be used: it goes with the run
// through what the run holds, whatever another process put at its name or inside it meanwhile;
// one left by a run that died goes at the next start, unless a running instance holds it; and
// where none can be made the run has none.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridge/DataFolder.h"
#include "log_capture.h"
#include "vemo_test/environment.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using vemo_test::write_file;

constexpr fs::perms kReadOnly = fs::perms::owner_read;

// Makes the folder take no new entries (`entries`) or give none up; false when this system
// cannot. Permissions do not stop root: it gets the file system's immutable or append-only mark.
bool pin(const fs::path &folder, bool entries, bool on) {
    if (::geteuid() != 0) {
        fs::permissions(folder, on ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
        return true;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    const int mark = entries ? FS_IMMUTABLE_FL : FS_APPEND_FL;
    const bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                      (flags = on ? flags | mark : flags & ~mark, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (fd >= 0)
        ::close(fd);
    return done;
}

std::vector<std::string> privateFoldersIn(const fs::path &folder) {
    std::vector<std::string> names;
    std::error_code failed;
    for (const auto &entry : fs::directory_iterator(folder, failed))
        if (entry.path().filename().string().rfind("vemo-run-", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

class DataFolderTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        fs::create_directories(temporary());
        write_file(dir.path() / "file", "a file where the data folder belongs");
    }

    fs::path temporary() const { return dir.path() / "tmp"; }
    // A data folder that cannot be made: below a regular file.
    QString unusable() const { return QString::fromStdString((dir.path() / "file" / "data").string()); }
    static fs::path pathOf(const DataFolder &folder) { return folder.path().toStdString(); }

    // A folder of another owner's that must outlive the run: a file, a read-only file, a folder.
    static void fill(const fs::path &folder) {
        fs::create_directories(folder / "sub");
        write_file(folder / "kept", "kept");
        write_file(folder / "sub" / "deep", "deep");
        write_file(folder / "read-only", "read-only");
        fs::permissions(folder / "read-only", kReadOnly);
    }
    static void expectWhole(const fs::path &folder) {
        EXPECT_EQ(vemo_test::read_file(folder / "kept"), "kept") << folder;
        EXPECT_EQ(vemo_test::read_file(folder / "sub" / "deep"), "deep") << folder;
        EXPECT_EQ(vemo_test::read_file(folder / "read-only"), "read-only") << folder;
        EXPECT_EQ(fs::status(folder / "read-only").permissions(), kReadOnly) << folder;
    }

    vemo_test::EnvironmentVariable temporaryFolder{"TMPDIR", temporary().string()};
};

// While the run goes on, another process renames its folder away and puts a link to a folder
// of its choice, or another folder, at its name. The end of the run removes neither what the
// name now leads to nor the folder moved away, and says so once.
TEST_F(DataFolderTest, AFolderSwappedInAtItsNameIsNotRemovedNorWhatALinkThereNames) {
    const struct {
        const char *name;
        bool link;
    } cases[] = {{"a link to another folder", true}, {"another folder", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path other = dir.path() / (std::string("other ") + c.name);
        fill(other);
        std::optional<DataFolder> run(std::in_place, unusable());
        const fs::path own = pathOf(*run);
        ASSERT_EQ(own.parent_path(), temporary());
        write_file(own / "ce_db.dat", "the run's own");
        const fs::path moved = temporary() / (std::string("moved ") + c.name);
        fs::rename(own, moved);
        if (c.link)
            fs::create_directory_symlink(other, own);
        else
            fs::rename(other, own);

        LogCapture log;
        run.reset();
        expectWhole(c.link ? other : own);
        EXPECT_EQ(vemo_test::read_file(moved / "ce_db.dat"), "the run's own");
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().front().contains(QStringLiteral("moved or replaced")));
        fs::remove_all(own);
    }
}

// What the run made goes whole, read-only files and folders included; its links go as links,
// and what they name outside stays as it was. An entry that cannot be unlinked is not forced
// out by a permission change, which would reach through a link to what it names: the rest of
// the folder stays, said in one line.
TEST_F(DataFolderTest, APrivateFolderGoesWithoutFollowingItsLinksOrChangingAPermission) {
    const fs::path outside = dir.path() / "outside";
    fill(outside);
    {
        std::optional<DataFolder> run(std::in_place, unusable());
        const fs::path own = pathOf(*run);
        fill(own / "resources");
        fs::create_directory_symlink(outside, own / "folder link");
        fs::create_symlink(outside / "read-only", own / "file link");
        fs::create_directory_symlink(outside, own / "resources" / "sub-link");
        LogCapture log;
        run.reset();
        EXPECT_FALSE(fs::exists(fs::symlink_status(own)));
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
        expectWhole(outside);
    }
    {
        std::optional<DataFolder> run(std::in_place, unusable());
        const fs::path own = pathOf(*run);
        fs::create_directories(own / "pinned");
        fs::create_symlink(outside / "read-only", own / "pinned" / "link");
        if (!pin(own / "pinned", false, true))
            GTEST_SKIP() << "this file system cannot keep a folder's entries from being unlinked";
        LogCapture log;
        run.reset();
        pin(own / "pinned", false, false);
        expectWhole(outside);
        EXPECT_TRUE(fs::is_symlink(own / "pinned" / "link"));
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().front().contains(QStringLiteral("could not be removed whole")));
    }
}

// A run that died left its private folder; a running instance holds its own. The next run that
// makes one removes the first and leaves the second, and looks only at folders of its own
// making: a link or a file that merely has such a name is not followed or removed.
TEST_F(DataFolderTest, AFolderLeftByARunThatDiedGoesAtTheNextStartUnlessARunningOneHoldsIt) {
    DataFolder running(unusable());
    const fs::path held = pathOf(running);
    write_file(held / "ce_db.dat", "the running instance's");
    const fs::path dead = temporary() / "vemo-run-deadbeef";
    fill(dead / "resources");
    write_file(dead / "ce_db.dat", "the dead run's");
    const fs::path outside = dir.path() / "outside";
    fill(outside);
    fs::create_directory_symlink(outside, temporary() / "vemo-run-linkedto");
    write_file(temporary() / "vemo-run-aregular", "a file");

    const DataFolder next(unusable());
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_EQ(vemo_test::read_file(held / "ce_db.dat"), "the running instance's");
    EXPECT_TRUE(fs::is_directory(pathOf(next)));
    EXPECT_NE(pathOf(next), held);
    expectWhole(outside);
    EXPECT_TRUE(fs::is_symlink(temporary() / "vemo-run-linkedto"));
    EXPECT_EQ(vemo_test::read_file(temporary() / "vemo-run-aregular"), "a file");
}

// Without a temporary folder to make a private one in, the run has no folder at all and says so;
// nothing is made elsewhere in its place, the root of the file system included.
TEST_F(DataFolderTest, WhereNoPrivateFolderCanBeMadeTheRunHasNone) {
    const fs::path pinned = dir.path() / "pinned";
    fs::create_directories(pinned);
    const bool canPin = pin(pinned, true, true);
    const struct {
        const char *name;
        fs::path temporary;
    } cases[] = {
        {"a missing folder", dir.path() / "missing"},
        {"a file", dir.path() / "file"},
        {"a folder that takes nothing new", pinned},
    };
    const std::vector<std::string> atRoot = privateFoldersIn("/");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.temporary == pinned && !canPin)
            continue;
        temporaryFolder.set(c.temporary.string());
        LogCapture log;
        const DataFolder run(unusable());
        EXPECT_TRUE(run.path().isEmpty()) << run.path().toStdString();
        EXPECT_FALSE(run.isKept());
        EXPECT_TRUE(log.lines().join('\n').contains(QStringLiteral("running without storage")))
            << log.lines().join('\n').toStdString();
        EXPECT_EQ(privateFoldersIn("/"), atRoot);
    }
    EXPECT_TRUE(privateFoldersIn(pinned).empty());
    pin(pinned, true, false);
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

} // namespace
