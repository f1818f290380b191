// The size limits of the files a theme folder and the translations hold: a file past the limit of
// its kind is refused before it is read, and one that grows while it is read stops at the limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <QFile>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pictures/ThemePictures.h"
#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/Properties.h"
#include "Utils/FileDescriptor.h"
#include "pictures/SvgTool.h"
#include "Utils/ThemeFiles.h"
#include "log_capture.h"
#include "theme_fixture.h"

namespace {

// What this process has read from files so far, as the kernel counts it.
qint64 bytesReadByProcess() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

class ThemeFileLimitTest : public ThemeFolderTest {
protected:
    // A file of `size` bytes that is one hole: it takes no disk, but reading it costs as much as
    // reading a full one.
    QString sparse(const std::string &name, qint64 size) {
        const std::filesystem::path path = dir.path() / name;
        vemo_test::write_file(path, "");
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
        return QString::fromStdString(path.string());
    }
};

// A gigabyte named like each kind of file is refused by its size, with one log line naming it,
// and without being read: reading took 12 s and 2 GB for one catalogue before.
TEST_F(ThemeFileLimitTest, AFileLargerThanItsKindAllowsIsRefusedUnread) {
    constexpr qint64 gigabyte = qint64(1) << 30;
    const struct {
        const char *name;
        std::function<void(const QString &)> read;
    } cases[] = {
        {"background.png", [](const QString &path) { EXPECT_TRUE(pictures::readPixmap(path).isNull()); }},
        {"logo.png", [](const QString &path) { EXPECT_TRUE(ThemeFolderTest::cameLogo(path).isNull()); }},
        {"icons.svg", [](const QString &path) { EXPECT_FALSE(SvgTool::getInstance()->isIconValid(path, "a")); }},
        {"general.properties",
         [](const QString &path) { EXPECT_EQ(Properties(path).getString("key", "none"), "none"); }},
        {"zorbi_it.qm",
         [](const QString &path) {
             DictionaryHandler dictionary;
             EXPECT_FALSE(dictionary.loadTranslation(path, QStringLiteral("it_IT")));
         }},
    };
    write("zorbi_it.qm.sha256", "0000");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = sparse(c.name, gigabyte);
        LogCapture log;
        const qint64 before = bytesReadByProcess();
        c.read(path);
        EXPECT_LT(bytesReadByProcess() - before, qint64(1) << 20);
        // A logo is read on the decoder's service thread, which names the file it could not read too.
        ASSERT_EQ(log.lines().size(), c.name == std::string("logo.png") ? 2 : 1)
            << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().front().contains(path + QStringLiteral(" is larger than")));
    }
}

// The limit is the size a file may have; one that reads longer than it said (a file growing while
// it is read does) is refused once the limit is passed.
TEST_F(ThemeFileLimitTest, ReadingStopsAtTheLimit) {
    write("ten.txt", "0123456789");
    const QString ten = folder() + QStringLiteral("ten.txt");
    for (const auto &[limit, read] : {std::pair{10, true}, std::pair{9, false}}) {
        SCOPED_TRACE(limit);
        LogCapture log;
        const std::optional<QByteArray> bytes = theme_files::readRegularFile(ten, limit);
        EXPECT_EQ(bytes.has_value(), read);
        EXPECT_EQ(log.lines().size(), read ? 0 : 1);
    }
    // A file of the kernel's says 0 bytes and reads hundreds; no theme's file is read there, but a
    // file that grows while it is read does the same.
    for (const auto &[limit, read] : {std::pair{64, false}, std::pair{1 << 20, true}}) {
        SCOPED_TRACE(limit);
        const FileDescriptor growing(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(growing);
        const LimitedRead bytes = readLimited(growing.get(), 0, limit);
        EXPECT_EQ(bytes.outcome, read ? LimitedRead::Read : LimitedRead::TooLarge);
        EXPECT_LE(bytes.bytes.size(), limit);
    }
}

// What lies on a file system of the kernel's is no theme's file, named or linked to: the program's
// environment or memory (/proc/self) never reaches a picture, nor the decoder. One line names it.
TEST_F(ThemeFileLimitTest, TheKernelsFilesAreNotRead) {
    std::filesystem::create_symlink("/proc/self/environ", dir.path() / "environ-link.png");
    for (const QString &path : {QStringLiteral("/proc/self/environ"), QStringLiteral("/proc/self/mem"),
                                QStringLiteral("/sys/devices/system/cpu/online"), folder() + "environ-link.png"}) {
        SCOPED_TRACE(path.toStdString());
        LogCapture log;
        EXPECT_FALSE(theme_files::readRegularFile(path, theme_files::maxPictureBytes).has_value());
        EXPECT_TRUE(pictures::readPixmap(path).isNull());
        ASSERT_EQ(log.lines().size(), 2) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().front().contains(path + QStringLiteral(" is a file of the kernel's")))
            << log.lines().front().toStdString();
    }
}

// Points readRegularFile at another /proc while it lives.
class ProcRootAt {
public:
    explicit ProcRootAt(const char *root) : previous_(theme_files::setProcRoot(root)) {}
    ~ProcRootAt() { theme_files::setProcRoot(previous_); }
    ProcRootAt(const ProcRootAt &) = delete;
    ProcRootAt &operator=(const ProcRootAt &) = delete;

private:
    const char *previous_;
};

// What is no regular file is refused without being opened, named or linked to: opening a device
// may act on it. Each file's opening is watched as the kernel reports it; the regular files, which
// are read, show that the watch sees an opening. Where /proc is missing (a chroot, a small
// container) the same holds, and the log says once why files are opened by path: nothing could be
// read there before, and nothing said why.
TEST_F(ThemeFileLimitTest, WhatIsNoRegularFileIsRefusedUnopened) {
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.png").c_str(), 0600), 0);
    write("ten.txt", "0123456789");
    std::filesystem::create_symlink(dir.path() / "pipe.png", dir.path() / "pipe-link.png");
    std::filesystem::create_symlink("/dev/full", dir.path() / "device-link.png");
    std::filesystem::create_symlink(dir.path() / "ten.txt", dir.path() / "file-link.txt");
    const struct {
        const char *name;
        std::string target; // whose opening is watched
        bool read;
    } cases[] = {
        {"pipe.png", (dir.path() / "pipe.png").string(), false},
        {"pipe-link.png", (dir.path() / "pipe.png").string(), false},
        {"device-link.png", "/dev/full", false},
        {"ten.txt", (dir.path() / "ten.txt").string(), true},
        {"file-link.txt", (dir.path() / "ten.txt").string(), true},
    };
    const std::string missing = (dir.path() / "no-proc").string();
    for (const char *root : {"/proc", missing.c_str()}) {
        SCOPED_TRACE(root);
        const ProcRootAt procRoot(root);
        LogCapture log;
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            ASSERT_GE(watch, 0);
            ASSERT_GE(::inotify_add_watch(watch, c.target.c_str(), IN_OPEN), 0);
            const std::optional<QByteArray> bytes = theme_files::readRegularFile(folder() + c.name, 1 << 20);
            char event[sizeof(inotify_event) + 256];
            const bool opened = ::read(watch, event, sizeof event) > 0;
            ::close(watch);
            EXPECT_EQ(bytes, c.read ? std::optional<QByteArray>("0123456789") : std::nullopt);
            EXPECT_EQ(opened, c.read);
        }
        if (root == missing.c_str()) {
            ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
            EXPECT_TRUE(log.lines().front().contains(QString::fromStdString(missing + "/self/fd is missing")));
        } else {
            EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
        }
    }
}

} // namespace
