// The private data folder a run gets when the asked one cannot be used: it goes with the run
// through what the run holds, whatever another process put at its name or inside it meanwhile;
// one left by a run that died goes at the next start, unless a running instance holds it; and
// where none can be made the run has none.
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Utils/FileDescriptor.h"
#include "bridge/DataFolder.h"
#include "log_capture.h"
#include "vemo_test/child_process.h"
#include "vemo_test/environment.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What happens in the window between a run's open of a folder and its lock on it, as another
// process would do it then: set by a test, run once.
std::function<void()> beforeLock;

} // namespace

extern "C" int flock(int fd, int operation) noexcept {
    if ((operation & LOCK_EX) && beforeLock)
        std::exchange(beforeLock, {})();
    static const auto real = reinterpret_cast<int (*)(int, int)>(dlsym(RTLD_NEXT, "flock"));
    return real(fd, operation);
}

namespace {
using vemo_test::inChild;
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

// How a child says that this system does not let it do what the test needs.
constexpr int kCannot = 77;

// Gives the calling process a mount namespace of its own, in a user namespace of its own when it
// is not root (the process must have one thread). False when this system does not allow it.
bool ownMountNamespace() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return false;
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool bindMount(const fs::path &from, const fs::path &at, bool readOnly) {
    fs::create_directories(at);
    return ::mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           (!readOnly || ::mount(nullptr, at.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0);
}

// A chain of `depth` folders named "d" below `top`, made without long paths.
void makeChain(const fs::path &top, int depth) {
    fs::create_directories(top);
    int at = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < depth && at >= 0; ++level) {
        const int next = ::mkdirat(at, "d", 0700) == 0 ? ::openat(at, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        ::close(at);
        at = next;
    }
    if (at >= 0)
        ::close(at);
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
    // The private folders of runs that died, each holding a database and a filled resources
    // folder. They die together: a run that makes its folder sweeps those of the dead.
    std::vector<fs::path> leftByDeadRuns(int count) const {
        const std::optional<std::string> left = inChild([this, count] {
            std::string paths;
            for (int run = 0; run < count; ++run) {
                // Never deleted: the child ends with them, as a killed run ends.
                const auto *folder = new DataFolder(unusable());
                fill(pathOf(*folder) / "resources");
                write_file(pathOf(*folder) / "ce_db.dat", "the dead run's");
                paths += folder->path().toStdString() + '\n';
            }
            return paths;
        });
        std::vector<fs::path> folders;
        std::istringstream lines(left.value_or(std::string()));
        for (std::string line; std::getline(lines, line);)
            folders.emplace_back(line);
        EXPECT_EQ(folders.size(), size_t(count));
        folders.resize(size_t(count));
        return folders;
    }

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
// makes one removes the first and nothing else with such a name: not a folder a run was told to
// keep its data in, whether a run uses it now or not (one that was a dead run's private folder
// included: it is kept from then on), not a link or a file, and not what a link names.
TEST_F(DataFolderTest, OnlyAPrivateFolderOfARunThatDiedGoesAtTheNextStart) {
    DataFolder running(unusable());
    const fs::path held = pathOf(running);
    write_file(held / "ce_db.dat", "the running instance's");
    const std::vector<fs::path> dead = leftByDeadRuns(2);
    const fs::path &adopted = dead[1];
    ASSERT_EQ(vemo_test::read_file(dead[0] / "ce_db.dat"), "the dead run's");
    const fs::path keptUnused = temporary() / "vemo-run-keep";
    fill(keptUnused);
    const fs::path keptInUse = temporary() / "vemo-run-keep-in-use";
    fill(keptInUse);
    const DataFolder keeping(QString::fromStdString(keptInUse.string()));
    EXPECT_TRUE(keeping.isKept());
    std::optional<DataFolder> adopting(std::in_place, QString::fromStdString(adopted.string()));
    EXPECT_TRUE(adopting->isKept());
    EXPECT_EQ(pathOf(*adopting), adopted);
    const fs::path outside = dir.path() / "outside";
    fill(outside);
    fs::create_directory_symlink(outside, temporary() / "vemo-run-linkedto");
    write_file(temporary() / "vemo-run-aregular", "a file");

    std::optional<DataFolder> next(std::in_place, unusable());
    EXPECT_FALSE(fs::exists(dead[0]));
    EXPECT_EQ(vemo_test::read_file(held / "ce_db.dat"), "the running instance's");
    EXPECT_TRUE(fs::is_directory(pathOf(*next)));
    EXPECT_NE(pathOf(*next), held);
    expectWhole(keptUnused);
    expectWhole(keptInUse);
    expectWhole(outside);
    EXPECT_TRUE(fs::is_symlink(temporary() / "vemo-run-linkedto"));
    EXPECT_EQ(vemo_test::read_file(temporary() / "vemo-run-aregular"), "a file");

    adopting.reset();
    next.emplace(unusable());
    expectWhole(adopted / "resources");
    EXPECT_EQ(vemo_test::read_file(adopted / "ce_db.dat"), "the dead run's");
}

// A run keeps its data in a folder inside a private one, as a command line may name it: neither
// the sweep of a dead run's folder nor the end of the run that made one removes it. The rest goes;
// what stays is said in one line that names it, and it stays from then on, after the run that
// held it has ended too.
TEST_F(DataFolderTest, AFolderARunHoldsInsideAPrivateOneStays) {
    const struct {
        const char *name;
        bool dead; // the private folder is a dead run's; else that of a run which then ends
        const char *inner;
    } cases[] = {
        {"in a dead run's folder, at the next start", true, "inner"},
        {"deep in a run's own folder, at its end", false, "resources/deeper/inner"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<DataFolder> owner;
        if (!c.dead)
            owner.emplace(unusable());
        const fs::path host = c.dead ? leftByDeadRuns(1).front() : pathOf(*owner);
        write_file(host / "ce_db.dat", "the private run's");
        const fs::path inner = host / c.inner;
        std::optional<DataFolder> holder(std::in_place, QString::fromStdString(inner.string()));
        ASSERT_TRUE(holder->isKept());
        fill(inner);

        std::optional<LogCapture> log(std::in_place);
        if (c.dead)
            owner.emplace(unusable());
        owner.reset();
        expectWhole(inner);
        EXPECT_FALSE(fs::exists(host / "ce_db.dat"));
        const QStringList said = log->lines().filter(QStringLiteral("could not be removed whole"));
        EXPECT_EQ(said.size(), 1) << log->lines().join('\n').toStdString();
        for (const QString &line : said)
            EXPECT_TRUE(line.contains(QString::fromStdString(host.string())) && line.contains(QLatin1String(c.inner)))
                << line.toStdString();

        holder.reset();
        log.emplace();
        owner.emplace(unusable());
        owner.reset();
        expectWhole(inner);
        EXPECT_TRUE(log->lines().filter(QStringLiteral("could not be removed whole")).isEmpty())
            << log->lines().join('\n').toStdString();
    }
}

// However much the runs that died left, a start reads no more than its share of it and has its
// own folder all the same; the next starts go on where it stopped, without a word, until all of
// it is gone.
TEST_F(DataFolderTest, WhatDeadRunsLeftCostsEachStartABoundedShare) {
    const std::vector<fs::path> dead = leftByDeadRuns(3);
    for (const fs::path &folder : dead)
        for (size_t file = 0; file < DataFolder::kSweptAtAStart; ++file)
            write_file(folder / "resources" / std::to_string(file), "");
    // Each folder with all it holds.
    const auto entries = [&] {
        size_t count = 0;
        for (const fs::path &folder : dead)
            if (fs::exists(fs::symlink_status(folder)))
                count += 1 + size_t(std::distance(fs::recursive_directory_iterator(folder), {}));
        return count;
    };
    LogCapture log;
    for (size_t left = entries(), start = 1; left > 0; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ASSERT_LE(start, 3 * dead.size()) << left << " entries are left";
        const DataFolder next(unusable());
        EXPECT_TRUE(fs::is_directory(pathOf(next)));
        const size_t now = entries();
        EXPECT_LT(now, left);
        EXPECT_LE(left - now, DataFolder::kSweptAtAStart);
        left = now;
    }
    EXPECT_TRUE(log.lines().filter(QStringLiteral("could not be removed whole")).isEmpty())
        << log.lines().join('\n').toStdString();
}

// More folders that the sweep keeps than a start looks at come before the dead runs' ones,
// however the temporary folder lists them: each start takes up where the last one stopped, and
// within a few starts every dead run's folder is gone.
TEST_F(DataFolderTest, TheSweepGoesOnWhereTheLastStartStopped) {
    constexpr size_t kKept = 3 * DataFolder::kSweptAtAStart;
    for (size_t kept = 0; kept < kKept; ++kept)
        fs::create_directory(temporary() / ("vemo-run-kept-" + std::to_string(kept)));
    const std::vector<fs::path> dead = leftByDeadRuns(5);
    const auto left = [&] {
        return std::count_if(dead.begin(), dead.end(), [](const fs::path &folder) { return fs::exists(folder); });
    };
    // The first start's own folder comes on top of what was left.
    const size_t starts = (kKept + dead.size() + 1) / DataFolder::kSweptAtAStart + 1;
    for (size_t start = 1; start <= starts && left() > 0; ++start) {
        const DataFolder next(unusable());
    }
    EXPECT_EQ(left(), 0) << "after " << starts << " starts";
    EXPECT_EQ(privateFoldersIn(temporary()).size(), kKept);
}

// Where a start's share of the sweep ran out is kept in a new file put in place whole: what holds
// the mark's name, a hard link to a file of the user's elsewhere or a link, is replaced, and the
// file it leads to keeps what it held.
TEST_F(DataFolderTest, TheSweepsMarkReplacesWhatIsAtItsNameAndWritesNothingThrough) {
    for (size_t kept = 0; kept <= DataFolder::kSweptAtAStart; ++kept)
        fs::create_directory(temporary() / ("vemo-run-kept-" + std::to_string(kept)));
    const fs::path mark = temporary() / (".vemo-sweep-" + std::to_string(::geteuid()));
    const fs::path outside = dir.path() / "outside";
    const struct {
        const char *name;
        std::function<void()> put;
    } cases[] = {
        {"a hard link to a file elsewhere", [&] { fs::create_hard_link(outside, mark); }},
        {"a link to a file elsewhere", [&] { fs::create_symlink(outside, mark); }},
        {"the mark a start that ended while writing it left",
         [&] { write_file(mark.string() + ".new", "vemo-run-kept-1"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(mark);
        write_file(outside, "not the sweep's");
        c.put();
        { const DataFolder run(unusable()); }
        EXPECT_EQ(vemo_test::read_file(outside), "not the sweep's");
        struct stat status {};
        ASSERT_EQ(::lstat(mark.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_nlink, 1u);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        EXPECT_EQ(vemo_test::read_file(mark).rfind("vemo-run-", 0), 0u) << vemo_test::read_file(mark);
        EXPECT_FALSE(fs::exists(fs::symlink_status(mark.string() + ".new")));
    }
}

// A sweep removes a dead run's folder between the open and the lock of a run told to keep its
// data there. The run finds that the name no longer leads to what it locked, and holds the
// folder made again at the name: what it writes is there.
TEST_F(DataFolderTest, ANamedFolderRemovedBeforeItsLockIsTakenAgain) {
    const fs::path named = leftByDeadRuns(1).front();
    std::optional<DataFolder> sweeping;
    beforeLock = [&] { sweeping.emplace(unusable()); };
    const DataFolder run(QString::fromStdString(named.string()));
    ASSERT_FALSE(beforeLock) << "no lock was taken";
    EXPECT_FALSE(fs::exists(named / "ce_db.dat")) << "the sweep did not remove the dead run's folder";
    ASSERT_TRUE(run.isKept());
    EXPECT_EQ(pathOf(run), named);
    const FileDescriptor written(
        ::openat(run.descriptor(), "ce_db.dat", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    EXPECT_TRUE(written) << std::strerror(errno);
    EXPECT_TRUE(fs::exists(named / "ce_db.dat"));
}

// Two runs never keep data in one folder: one asked to use a folder that another run holds, as
// its private one or as the one it was named to (a run of another user, or of another program
// file, which the single-instance lock does not join), gets a private folder of its own and says
// so; the other run's files stay.
TEST_F(DataFolderTest, AFolderAnotherRunHoldsIsNotUsedByASecond) {
    const QString named = QString::fromStdString((dir.path() / "named").string());
    const struct {
        const char *name;
        QString asked;
    } cases[] = {
        {"its private folder", unusable()},
        {"the folder it was named to", named},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolder running(c.asked);
        write_file(pathOf(running) / "ce_db.dat", "the running instance's");
        LogCapture log;
        std::optional<DataFolder> second(std::in_place, running.path());
        EXPECT_FALSE(second->isKept());
        EXPECT_NE(pathOf(*second), pathOf(running));
        EXPECT_TRUE(log.lines().join('\n').contains(QStringLiteral("is used by another run of the program")))
            << log.lines().join('\n').toStdString();
        second.reset();
        EXPECT_EQ(vemo_test::read_file(pathOf(running) / "ce_db.dat"), "the running instance's");
    }
}

// A relative folder is one below the working folder, as a file call reads it: the run keeps its
// data there, under the path it had when the run began.
TEST_F(DataFolderTest, ARelativeFolderIsKeptBelowTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    const DataFolder run(QStringLiteral("relative/data"));
    fs::current_path(before);
    EXPECT_TRUE(run.isKept());
    EXPECT_EQ(pathOf(run), dir.path() / "relative" / "data");
    EXPECT_TRUE(fs::is_directory(dir.path() / "relative" / "data"));
}

// A dead run's folder too deep to walk costs every later start a bounded walk, no crash: what
// is out of reach stays and is said once, at the start that found it. A tree within reach goes
// whole, however its folders nest.
TEST_F(DataFolderTest, ATreeTooDeepIsLeftAndSaidOnceAndOneWithinReachGoes) {
    int status = 0;
    const std::optional<std::string> said = inChild([&]() -> std::string {
        // On a file system that goes with the child: removing a chain this deep takes minutes on
        // some disks.
        if (!ownMountNamespace() || ::mount("none", temporary().c_str(), "tmpfs", 0, nullptr) != 0)
            ::_exit(kCannot);
        const std::vector<fs::path> dead = leftByDeadRuns(2);
        const fs::path &deep = dead[0], &nested = dead[1];
        makeChain(deep / "chain", 100000);
        makeChain(nested / "chain", 60);
        fill(nested / "chain" / "d" / "d");
        std::string failures;
        std::optional<LogCapture> log(std::in_place);
        std::optional<DataFolder> next(std::in_place, unusable());
        if (fs::exists(nested))
            failures += "a tree within reach stayed\n";
        if (!fs::is_directory(deep / "chain" / "d") || !fs::is_directory(pathOf(*next)))
            failures += "the deep tree went, or the run has no folder\n";
        if (log->lines().filter(QStringLiteral("could not be removed whole")).size() != 1 ||
            log->lines().filter(QString::fromStdString(deep.string())).size() != 1)
            failures += "first start: " + log->lines().join('\n').toStdString() + '\n';
        next.reset();
        log.emplace();
        next.emplace(unusable());
        if (!log->lines().filter(QString::fromStdString(deep.string())).isEmpty())
            failures += "second start: " + log->lines().join('\n').toStdString() + '\n';
        return failures;
    }, &status);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannot)
        GTEST_SKIP() << "this system lets the test mount no file system of its own";
    ASSERT_TRUE(said) << "the child ended with status " << status;
    EXPECT_EQ(*said, "");
}

// What another mount holds is not the folder's, even on the same file system: a file system
// mounted at a private folder's name, and folders bound inside a dead run's folder (one of them
// read-only) or inside the run's own, keep all they hold, at the next start's sweep and at the
// run's end; the rest of such a folder goes, and what stays is said once.
TEST_F(DataFolderTest, NoMountIsEnteredBySweepOrAtTheEnd) {
    const std::vector<fs::path> dead = leftByDeadRuns(2);
    const fs::path bound = dir.path() / "bound", boundReadOnly = dir.path() / "bound read-only",
                   boundAtEnd = dir.path() / "bound at the end";
    for (const fs::path &folder : {bound, boundReadOnly, boundAtEnd})
        fill(folder);
    int status = 0;
    const std::optional<std::string> said = inChild([&]() -> std::string {
        // On a file system of its own, a dead run's folder as it was left.
        const fs::path mounted = temporary() / "vemo-run-mounted";
        fs::create_directories(mounted);
        if (!ownMountNamespace() || ::mount("none", mounted.c_str(), "tmpfs", 0, nullptr) != 0 ||
            !bindMount(bound, dead[1] / "bound", false) || !bindMount(boundReadOnly, dead[1] / "read-only", true))
            ::_exit(kCannot);
        fs::copy(dead[0], mounted, fs::copy_options::recursive);
        std::string failures;
        LogCapture log;
        std::optional<DataFolder> run(std::in_place, unusable());
        if (!bindMount(boundAtEnd, pathOf(*run) / "bound", false))
            ::_exit(kCannot);
        if (vemo_test::read_file(mounted / "ce_db.dat") != "the dead run's")
            failures += "the file system mounted at a private folder's name was emptied\n";
        if (fs::exists(dead[1] / "ce_db.dat") || fs::exists(dead[1] / "resources"))
            failures += "the dead run's own files stayed\n";
        run.reset();
        if (log.lines().filter(QStringLiteral("could not be removed whole")).size() != 2)
            failures += log.lines().join('\n').toStdString() + '\n';
        return failures;
    }, &status);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannot)
        GTEST_SKIP() << "this system lets the test make no mount namespace or mount";
    ASSERT_TRUE(said) << "the child ended with status " << status;
    EXPECT_EQ(*said, "");
    for (const fs::path &folder : {bound, boundReadOnly, boundAtEnd})
        expectWhole(folder);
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
