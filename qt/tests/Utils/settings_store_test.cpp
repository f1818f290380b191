// The user's settings file as every part of the interface opens it: read once, never followed,
// opened or written when it is a link or no regular file, when it is read or when it is saved;
// set aside when it is damaged or too large; saved in Qt's form when what it holds changes, with
// every key given, beside other processes' saves and never waiting on them for long.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <QCoreApplication>
#include <QDate>
#include <QSettings>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Utils/FileDescriptor.h"
#include "Utils/SettingsStore.h"
#include "log_capture.h"
#include "pipe_watch.h"
#include "vemo_test/child_process.h"
#include "vemo_test/clock.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path &folder) {
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

using Keys = std::map<std::string, int>;

// A link to `to` swapped in for the file at `path`, as a hostile process would swap it: made
// beside it and renamed over its name.
void linkTo(const fs::path &path, const fs::path &to) {
    fs::create_symlink(to, path.string() + ".link");
    fs::rename(path.string() + ".link", path);
}

class SettingsStoreTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.file("config")));
        QCoreApplication::setOrganizationName(QStringLiteral("Vemo Tests"));
        use("SettingsStore");
    }
    // A settings file of its own for each name: what the store decided about one stays for the run.
    void use(const std::string &application) {
        QCoreApplication::setApplicationName(QString::fromStdString(application));
        file = dir.path() / "config" / "Vemo Tests" / (application + ".conf");
        fs::create_directories(file.parent_path());
    }
    // The file refused: still what `stillThere` looks for, the file a link named (holding
    // `targetText`, or missing without it) as it was, nothing made beside it, one log line naming
    // it and one notice for the user.
    void expectLeftAlone(const std::function<bool(const fs::path &)> &stillThere, const fs::path &target,
                         const std::optional<std::string> &targetText, const std::set<std::string> &namesBefore,
                         const LogCapture &log) {
        EXPECT_TRUE(stillThere(file));
        EXPECT_EQ(fs::exists(target), targetText.has_value());
        if (targetText) {
            EXPECT_EQ(vemo_test::read_file(target), *targetText);
        }
        EXPECT_EQ(namesIn(file.parent_path()), namesBefore);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().front().contains(QString::fromStdString(file.string())));
        EXPECT_TRUE(settings_store::takeNotice());
        EXPECT_FALSE(settings_store::takeNotice());
    }
    // What Qt reads of `key` in the file now. Qt keeps what it read of a name and reads it again
    // only when the file's size or time changed: a copy under a name of its own is read afresh.
    QVariant qtReads(const char *key) { return QSettings(qtCopy(), QSettings::IniFormat).value(QLatin1String(key)); }
    // Every key Qt reads in the file now, as a number.
    Keys qtReadsAll() { return keysOf(QSettings(qtCopy(), QSettings::IniFormat)); }
    static Keys keysOf(const QSettings &store) {
        Keys keys;
        for (const QString &key : store.allKeys())
            keys[key.toStdString()] = store.value(key).toInt();
        return keys;
    }
    fs::path file;

private:
    QString qtCopy() {
        const fs::path copy = dir.path() / ("qt-read-" + std::to_string(++qtReadings_) + ".conf");
        fs::copy_file(file, copy);
        return QString::fromStdString(copy.string());
    }
    int qtReadings_ = 0;
};

TEST_F(SettingsStoreTest, ThePathIsTheOneQtUsesAndFindingItOpensNothing) {
    {
        QSettings qt(QSettings::UserScope, QCoreApplication::organizationName(), QCoreApplication::applicationName());
        EXPECT_EQ(settings_store::path(), qt.fileName());
    }
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(settings_store::path().toStdString(), file.string()); // a pipe there would have blocked
}

// Whatever the path names, the run goes on with a store of its own that starts empty and is
// shared by every store opened in the run; nothing is read, followed, made or written there, and
// one log line and one notice say so.
TEST_F(SettingsStoreTest, ALinkOrAnythingButARegularFileIsNeverOpenedOrWritten) {
    const fs::path target = dir.path() / "target";
    const struct {
        const char *name;
        std::function<void(const fs::path &, const fs::path &)> make;
        std::function<bool(const fs::path &)> stillThere;
    } cases[] = {
        {"link to a read-only file",
         [](const fs::path &path, const fs::path &to) {
             vemo_test::write_file(to, "[General]\nkey=theirs\n");
             fs::permissions(to, fs::perms::owner_read);
             fs::create_symlink(to, path);
         },
         [](const fs::path &path) { return fs::is_symlink(path); }},
        {"link to a writable file",
         [](const fs::path &path, const fs::path &to) {
             vemo_test::write_file(to, "[General]\nkey=theirs\n");
             fs::create_symlink(to, path);
         },
         [](const fs::path &path) { return fs::is_symlink(path); }},
        {"link to nothing", [](const fs::path &path, const fs::path &to) { fs::create_symlink(to, path); },
         [](const fs::path &path) { return fs::is_symlink(path); }},
        {"pipe", [](const fs::path &path, const fs::path &) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         [](const fs::path &path) { return fs::is_fifo(path); }},
        {"folder", [](const fs::path &path, const fs::path &) { fs::create_directory(path); },
         [](const fs::path &path) { return fs::is_directory(path); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        use(c.name);
        const fs::path to = target.string() + "-" + c.name;
        c.make(file, to);
        const std::optional<std::string> targetBefore =
            fs::exists(to) ? std::optional(vemo_test::read_file(to)) : std::nullopt;
        const std::set<std::string> namesBefore = namesIn(file.parent_path());
        LogCapture log;
        {
            const std::unique_ptr<QSettings> store = settings_store::open();
            EXPECT_FALSE(store->contains(QStringLiteral("key")));
            store->setValue(QStringLiteral("written"), 1);
            store->sync();
            EXPECT_EQ(settings_store::open()->value(QStringLiteral("written")).toInt(), 1);
            settings_store::open()->setValue(QStringLiteral("at/destruction"), 2);
        }
        QCoreApplication::processEvents(); // a deferred write would run now
        expectLeftAlone(c.stillThere, to, targetBefore, namesBefore, log);
    }
}

// A file that does not read as settings is set aside whole, under the next free name, and a new
// one takes its place; a sound one is used as it is. Either way the settings are kept.
TEST_F(SettingsStoreTest, ADamagedFileIsSetAsideAndANewOneMade) {
    const struct {
        const char *aside;
        std::string damaged;
    } cases[] = {
        {".damaged", "[unclosed\nkey=1\n"},             // found as the file is read
        {".damaged.1", "key=1\n\x01\x02 no setting\n"}, // found as its keys are first asked for
    };
    for (const auto &[aside, damaged] : cases) {
        SCOPED_TRACE(aside);
        vemo_test::write_file(file, damaged);
        LogCapture log;
        {
            const std::unique_ptr<QSettings> store = settings_store::open();
            EXPECT_TRUE(store->allKeys().isEmpty());
            store->setValue(QStringLiteral("key"), QStringLiteral("fresh"));
        }
        EXPECT_EQ(vemo_test::read_file(file.string() + aside), damaged);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().front().contains(QString::fromStdString(file.string() + aside)));
        EXPECT_EQ(QSettings(QString::fromStdString(file.string()), QSettings::IniFormat).value("key"), "fresh");
    }
    LogCapture log;
    EXPECT_EQ(settings_store::open()->value(QStringLiteral("key")), "fresh");
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_FALSE(fs::exists(file.string() + ".damaged.2"));
    EXPECT_FALSE(settings_store::takeNotice());
}

// What a hostile process swaps in for the file while the run holds its stores: a link, a pipe or
// a folder. The saves that follow neither follow, open nor replace it, and make nothing beside
// it; the run keeps its settings in memory from then on, with one log line and one notice.
TEST_F(SettingsStoreTest, ALinkOrPipeSwappedInDuringTheRunIsNeitherFollowedNorWaitedOn) {
    const std::string theirs = "[General]\nkey=theirs\n";
    // Each makes its thing beside the file and renames it over the name; a folder cannot be
    // renamed over a file, so the file goes first.
    const struct {
        const char *name;
        std::function<std::unique_ptr<PipeWatch>(const fs::path &, const fs::path &)> swap;
        std::function<bool(const fs::path &)> stillThere;
    } cases[] = {
        {"link to a writable file",
         [&](const fs::path &path, const fs::path &to) {
             vemo_test::write_file(to, theirs);
             linkTo(path, to);
             return nullptr;
         },
         [](const fs::path &path) { return fs::is_symlink(path); }},
        {"link to nothing",
         [&](const fs::path &path, const fs::path &to) {
             linkTo(path, to);
             return nullptr;
         },
         [](const fs::path &path) { return fs::is_symlink(path); }},
        {"pipe", [](const fs::path &path, const fs::path &) { return std::make_unique<PipeWatch>(path); },
         [](const fs::path &path) { return fs::is_fifo(fs::symlink_status(path)); }},
        {"folder",
         [](const fs::path &path, const fs::path &) {
             fs::remove(path);
             fs::create_directory(path);
             return nullptr;
         },
         [](const fs::path &path) { return fs::is_directory(fs::symlink_status(path)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        use(std::string("swapped ") + c.name);
        const fs::path to = dir.path() / (std::string("theirs-") + c.name);
        vemo_test::write_file(file, "[General]\nkey=1\n");
        std::unique_ptr<PipeWatch> pipe; // outlives the stores, whose closing saves
        {
            const std::unique_ptr<QSettings> shell = settings_store::open();
            ASSERT_EQ(shell->value(QStringLiteral("key")).toInt(), 1);
            shell->setValue(QStringLiteral("key"), 2);
            pipe = c.swap(file, to);
            const std::optional<std::string> targetBefore = fs::exists(to) ? std::optional(theirs) : std::nullopt;
            const std::set<std::string> namesBefore = namesIn(file.parent_path());
            LogCapture log;
            settings_store::open()->setValue(QStringLiteral("other"), 3); // saved as it closes
            QCoreApplication::processEvents();                            // and the shell's store now
            shell->setValue(QStringLiteral("key"), 4);
            QCoreApplication::processEvents();
            EXPECT_EQ(settings_store::open()->value(QStringLiteral("key")).toInt(), 4);
            EXPECT_EQ(settings_store::open()->value(QStringLiteral("other")).toInt(), 3);
            expectLeftAlone(c.stillThere, to, targetBefore, namesBefore, log);
        }
        if (pipe) {
            EXPECT_EQ(pipe->opened(), 0);
        }
    }
}

// The name is something else for a while (a sync tool or a dotfile manager swapping the file):
// the saves meanwhile leave it alone and say so once. Once it is a regular file of the user's
// again, the next save writes it, with everything the run was given meanwhile and what another
// process saved there; the stores show what the file holds.
TEST_F(SettingsStoreTest, AFileRefusedAtASaveIsWrittenOnceItIsARegularFileAgain) {
    const struct {
        const char *name;
        std::function<std::unique_ptr<PipeWatch>(const fs::path &, const fs::path &)> swap;
    } cases[] = {
        {"a link",
         [&](const fs::path &path, const fs::path &to) {
             vemo_test::write_file(to, "[General]\nkey=theirs\n");
             linkTo(path, to);
             return nullptr;
         }},
        {"a pipe", [](const fs::path &path, const fs::path &) { return std::make_unique<PipeWatch>(path); }},
        {"a folder",
         [](const fs::path &path, const fs::path &) {
             fs::remove(path);
             fs::create_directory(path);
             return nullptr;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        use(std::string("back from ") + c.name);
        const fs::path to = dir.path() / (std::string("elsewhere-") + c.name);
        vemo_test::write_file(file, "[General]\nkey=1\n");
        LogCapture log;
        {
            const std::unique_ptr<QSettings> shell = settings_store::open();
            ASSERT_EQ(shell->value(QStringLiteral("key")).toInt(), 1);
            std::unique_ptr<PipeWatch> pipe = c.swap(file, to);
            shell->setValue(QStringLiteral("key"), 2);
            QCoreApplication::processEvents();
            shell->setValue(QStringLiteral("during"), 2);
            QCoreApplication::processEvents();
            EXPECT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
            pipe.reset();
            fs::remove_all(file);
            // Put back by the tool, with a key another process saved meanwhile.
            vemo_test::write_file(file, "[General]\nkey=1\ntheirs=5\n");
            shell->setValue(QStringLiteral("after"), 3);
            QCoreApplication::processEvents();
            EXPECT_EQ(qtReadsAll(), (Keys{{"after", 3}, {"during", 2}, {"key", 2}, {"theirs", 5}}))
                << vemo_test::read_file(file);
            EXPECT_EQ(shell->value(QStringLiteral("theirs")).toInt(), 5);
            shell->setValue(QStringLiteral("key"), 4);
        }
        EXPECT_EQ(qtReads("key").toInt(), 4);
        EXPECT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        if (fs::exists(to)) {
            EXPECT_EQ(vemo_test::read_file(to), "[General]\nkey=theirs\n");
        }
    }
}

// A file larger than the limit is set aside by its size, unread, as a damaged one is; one at the
// limit is read. Each holds sound settings.
TEST_F(SettingsStoreTest, AFileLargerThanTheLimitIsSetAsideUnread) {
    const struct {
        const char *name;
        qint64 size;
        bool read;
    } cases[] = {
        {"at the limit", settings_store::maxFileBytes, true},
        {"past the limit", settings_store::maxFileBytes + 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        use(std::string("size ") + c.name);
        const std::string head = "[General]\nkey=";
        const std::string text = head + std::string(c.size - head.size() - 1, 'x') + "\n";
        vemo_test::write_file(file, text);
        LogCapture log;
        {
            const std::unique_ptr<QSettings> store = settings_store::open();
            EXPECT_EQ(store->value(QStringLiteral("key")).toString().size(), c.read ? c.size - 15 : 0);
            // A file at the limit has no room for more.
            store->setValue(QStringLiteral("key"), QStringLiteral("short"));
            store->setValue(QStringLiteral("fresh"), 1);
        }
        EXPECT_EQ(fs::exists(file.string() + ".damaged"), !c.read);
        if (c.read) {
            EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
        } else {
            EXPECT_EQ(vemo_test::read_file(file.string() + ".damaged"), text);
            ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
            EXPECT_TRUE(log.lines().front().contains(QStringLiteral("larger")));
        }
        const QSettings saved(QString::fromStdString(file.string()), QSettings::IniFormat);
        EXPECT_EQ(saved.value(QStringLiteral("fresh")).toInt(), 1);
        EXPECT_FALSE(settings_store::takeNotice());
    }
}

// The file is written only when what it holds changes, so that a hand's comments stay until
// then; a save keeps its permissions, reads in Qt as the stores had it, and leaves nothing else.
TEST_F(SettingsStoreTest, SettingsAreSavedInQtsFormWhenTheyChange) {
    const std::string own = "; the user's own\n[General]\nkey=1\n";
    vemo_test::write_file(file, own);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const std::unique_ptr<QSettings> shell = settings_store::open();
    EXPECT_EQ(settings_store::open()->value(QStringLiteral("key")).toInt(), 1);
    settings_store::save();
    QCoreApplication::processEvents();
    EXPECT_EQ(vemo_test::read_file(file), own);

    const QString name = QString::fromUtf8("Küche, oben");
    settings_store::open()->setValue(QStringLiteral("receiver/name"), name);
    EXPECT_EQ(shell->value(QStringLiteral("receiver/name")).toString(), name);
    EXPECT_EQ(qtReads("receiver/name").toString(), name);
    EXPECT_EQ(qtReads("key").toInt(), 1);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    shell->setValue(QStringLiteral("key"), 2);
    settings_store::save();
    EXPECT_EQ(qtReads("key").toInt(), 2);
    EXPECT_EQ(namesIn(file.parent_path()), std::set<std::string>{file.filename().string()});
}

// Values of kinds the program does not store are kept as the file wrote them, undecoded: a date
// as Qt wrote it, and a list whose serialised form claims four thousand million items, which
// would have Qt's reader ask for a hundred gigabytes.
TEST_F(SettingsStoreTest, AValueOfAnotherKindIsKeptAsTheFileWroteIt) {
    {
        QSettings qt(QString::fromStdString(file.string()), QSettings::IniFormat);
        qt.setValue(QStringLiteral("when"), QDate(2024, 2, 29));
    }
    const std::string claimed = "[other]\nclaimed=@Variant(\\0\\0\\0\\v\\xff\\xff\\xff\\xff)\n";
    vemo_test::write_file(file, vemo_test::read_file(file) + "\n" + claimed);
    {
        const std::unique_ptr<QSettings> store = settings_store::open();
        EXPECT_TRUE(store->contains(QStringLiteral("other/claimed")));
        store->setValue(QStringLiteral("key"), 1);
    }
    EXPECT_NE(vemo_test::read_file(file).find(claimed), std::string::npos) << vemo_test::read_file(file);
    const QSettings qt(QString::fromStdString(file.string()), QSettings::IniFormat);
    EXPECT_EQ(qt.value(QStringLiteral("when")).toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(qt.value(QStringLiteral("key")).toInt(), 1);
}

// What another process saving the file does: a new file renamed over the name.
void savedElsewhere(const fs::path &file, const std::string &text) {
    const fs::path made = file.string() + ".elsewhere";
    vemo_test::write_file(made, text);
    fs::rename(made, file);
}

// Another process saves the file while this run holds its stores: what each changed is kept. The
// run's own saves wait for the other's lock, the store's as it goes on leaving the changes to the
// next; what the other saved under keys this run left alone is taken into the stores.
TEST_F(SettingsStoreTest, TwoProcessesSavingOneFileKeepEachOthersChanges) {
    vemo_test::write_file(file, "[General]\nmine=0\ntheirs=0\ngone=1\nkept=1\n");
    const std::string before = vemo_test::read_file(file);
    const std::unique_ptr<QSettings> store = settings_store::open();
    ASSERT_EQ(store->value(QStringLiteral("theirs")).toInt(), 0);
    {
        const FileDescriptor lock(::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        ASSERT_EQ(::flock(lock.get(), LOCK_EX), 0);
        store->setValue(QStringLiteral("mine"), 1);
        QCoreApplication::processEvents(); // the store's save, which must not wait
        EXPECT_EQ(vemo_test::read_file(file), before);
        savedElsewhere(file, "[General]\nmine=0\ntheirs=1\nkept=1\nadded=1\n");
        fs::remove(file.string() + ".lock");
    }
    store->remove(QStringLiteral("kept"));
    settings_store::save();

    const fs::path copy = dir.path() / "qt-read.conf";
    fs::copy_file(file, copy);
    const QSettings qt(QString::fromStdString(copy.string()), QSettings::IniFormat);
    const QStringList expected{QStringLiteral("added"), QStringLiteral("mine"), QStringLiteral("theirs")};
    EXPECT_EQ(qt.allKeys(), expected);
    EXPECT_EQ(qt.value(QStringLiteral("mine")).toInt(), 1);
    EXPECT_EQ(qt.value(QStringLiteral("theirs")).toInt(), 1);
    EXPECT_EQ(store->allKeys(), expected);
    EXPECT_EQ(settings_store::open()->value(QStringLiteral("theirs")).toInt(), 1);
    EXPECT_EQ(namesIn(file.parent_path()), std::set<std::string>{file.filename().string()});
}

// Another process removes a key that has keys below it, which Qt's stores remove with it: the
// run's stores lose that key alone, and its next saves keep the others.
TEST_F(SettingsStoreTest, AKeyAnotherProcessRemovedGoesAloneFromTheStores) {
    vemo_test::write_file(file, "[General]\na=1\nmine=0\n\n[a]\nb=2\n");
    const std::unique_ptr<QSettings> store = settings_store::open();
    savedElsewhere(file, "[General]\nmine=0\n\n[a]\nb=2\n");
    store->setValue(QStringLiteral("mine"), 1);
    settings_store::save();
    EXPECT_FALSE(store->contains(QStringLiteral("a")));
    EXPECT_EQ(store->value(QStringLiteral("a/b")).toInt(), 2);
    store->setValue(QStringLiteral("mine"), 2);
    settings_store::save();
    EXPECT_EQ(qtReads("a/b").toInt(), 2);
    EXPECT_EQ(qtReads("mine").toInt(), 2);
}

// Another process saving the file: from its start it holds the save lock as a save does, until
// it is told to save its text and let go; one still there when the test ends is killed.
class OtherSave {
public:
    explicit OtherSave(const fs::path &file) {
        int ready[2];
        int told[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        if (::pipe2(told, O_CLOEXEC) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(told[1]);
            const std::string lockName = file.string() + ".lock";
            const int lock = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (lock < 0 || ::flock(lock, LOCK_EX) != 0 || ::write(ready[1], "", 1) != 1)
                ::_exit(1);
            std::string text;
            char buffer[4096];
            for (ssize_t got; (got = ::read(told[0], buffer, sizeof buffer)) > 0;)
                text.append(buffer, size_t(got));
            savedElsewhere(file, text);
            ::unlink(lockName.c_str());
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(told[0]);
        told_ = told[1];
        char byte = 0;
        holds_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~OtherSave() {
        ::close(told_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    OtherSave(const OtherSave &) = delete;
    OtherSave &operator=(const OtherSave &) = delete;

    bool holds() const { return holds_; }
    // Stopped as it holds the lock, as a debugger or a suspended session stops it.
    void stop() {
        ::kill(pid_, SIGSTOP);
        siginfo_t info{};
        ::waitid(P_PID, id_t(pid_), &info, WSTOPPED | WNOWAIT);
    }
    // Saves `text` as the file, lets go of the lock and ends.
    void finish(const std::string &text) {
        ::kill(pid_, SIGCONT);
        for (size_t written = 0; written < text.size();) {
            const ssize_t now = ::write(told_, text.data() + written, text.size() - written);
            if (now <= 0)
                break;
            written += size_t(now);
        }
        ::close(std::exchange(told_, -1));
        ::waitpid(std::exchange(pid_, -1), nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int told_ = -1;
    bool holds_ = false;
};

// Two runs start on the same settings. One sets a key and saves; the other then sets it to what
// both started on, or had done so before, and saves: the file keeps what was set last, as the run
// that set it shows. A key that run left alone takes the other's value.
TEST_F(SettingsStoreTest, AKeySetBackToWhatTheFileHeldIsSavedOverAnotherRunsChange) {
    const auto nothing = [](QSettings &) {};
    const auto zero = [](QSettings &store) { store.setValue(QStringLiteral("k"), 0); };
    const struct {
        const char *name;
        std::function<void(QSettings &)> before; // before the other run saves
        std::function<void(QSettings &)> after;  // and after
        int saved;
    } cases[] = {
        {"set back as a number", nothing, zero, 0},
        {"set back as the file's text", nothing,
         [](QSettings &store) { store.setValue(QStringLiteral("k"), QStringLiteral("0")); }, 0},
        {"set before the other's save", zero, nothing, 0},
        {"set and saved, then set again",
         [&](QSettings &store) {
             zero(store);
             settings_store::save();
         },
         zero, 0},
        {"left alone", nothing, [](QSettings &store) { store.setValue(QStringLiteral("other"), 1); }, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        use(std::string("set back ") + c.name);
        vemo_test::write_file(file, "[General]\nk=0\n");
        const std::unique_ptr<QSettings> store = settings_store::open();
        c.before(*store);
        const std::optional<std::string> other = vemo_test::inChild([] {
            settings_store::open()->setValue(QStringLiteral("k"), 1);
            settings_store::save();
            return std::string();
        });
        ASSERT_TRUE(other.has_value());
        ASSERT_EQ(qtReads("k").toInt(), 1);
        c.after(*store);
        settings_store::save();
        EXPECT_EQ(qtReads("k").toInt(), c.saved);
        EXPECT_EQ(store->value(QStringLiteral("k")).toInt(), c.saved);
    }
}

// The quit's save finds the lock held by a process that was stopped as it saved. It waits no
// longer than the bound, and the run's other stores go on meanwhile; the settings then stay in
// memory, with one line for as many saves as fail so, until a save succeeds.
TEST_F(SettingsStoreTest, TheQuitWaitsForAStoppedLockHolderOnlyUntilTheBound) {
    vemo_test::ManualClock clock;
    vemo_test::write_file(file, "[General]\nk=0\n");
    const std::string before = vemo_test::read_file(file);
    const std::unique_ptr<QSettings> store = settings_store::open();
    store->setValue(QStringLiteral("k"), 1);
    LogCapture log;
    std::atomic<int> saves{0};
    std::atomic<int> seen{-1};
    const auto waitedSave = [&] {
        return std::jthread([&] {
            settings_store::save();
            ++saves;
        });
    };
    // Joined after the holder is gone, which a save that waits for ever would need.
    std::jthread quit;
    std::jthread other;
    std::jthread again;
    OtherSave holder(file);
    ASSERT_TRUE(holder.holds());
    holder.stop();

    quit = waitedSave();
    ASSERT_TRUE(clock.settle(1)) << "the save does not wait on the clock";
    other = std::jthread([&] { seen = settings_store::open()->value(QStringLiteral("k")).toInt(); });
    EXPECT_TRUE(vemo_test::eventually([&] { return seen == 1; })) << "another store waited for the save";
    EXPECT_EQ(saves, 0);
    ASSERT_TRUE(clock.creep([&] { return saves == 1; }));
    EXPECT_EQ(vemo_test::read_file(file), before);
    EXPECT_EQ(store->value(QStringLiteral("k")).toInt(), 1);
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().front().contains(QString::fromStdString(file.string())));

    again = waitedSave();
    ASSERT_TRUE(clock.creep([&] { return saves == 2; }));
    EXPECT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_FALSE(settings_store::takeNotice());

    holder.finish("[General]\nk=0\nother=1\n"); // it goes on, and its save comes first
    settings_store::save();
    EXPECT_EQ(qtReads("k").toInt(), 1);
    EXPECT_EQ(qtReads("other").toInt(), 1);
}

// The last store closes while another process saves. What it was given would go with the copy
// in memory: it waits for that save as the quit's save does, and saves after it; past the bound,
// one line says the settings were not saved.
TEST_F(SettingsStoreTest, TheLastStoreWaitsForAnotherProcesssSave) {
    const struct {
        const char *name;
        bool stopped;
    } cases[] = {{"the other's save ends", false}, {"the other was stopped", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        use(std::string("last store ") + c.name);
        vemo_test::write_file(file, "[General]\nmine=0\ntheirs=0\n");
        const std::string before = vemo_test::read_file(file);
        vemo_test::ManualClock clock;
        LogCapture log;
        std::atomic<bool> closed{false};
        std::jthread closing;
        OtherSave other(file);
        ASSERT_TRUE(other.holds());
        if (c.stopped)
            other.stop();
        closing = std::jthread([&] {
            settings_store::open()->setValue(QStringLiteral("mine"), 1);
            closed = true;
        });
        ASSERT_TRUE(clock.settle(1)) << "the store closed without waiting";
        if (!c.stopped)
            other.finish("[General]\nmine=0\ntheirs=1\n");
        ASSERT_TRUE(clock.creep([&] { return closed.load(); }));
        if (c.stopped) {
            EXPECT_EQ(vemo_test::read_file(file), before);
            ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
            EXPECT_TRUE(log.lines().front().contains(QString::fromStdString(file.string())));
        } else {
            EXPECT_EQ(qtReads("mine").toInt(), 1);
            EXPECT_EQ(qtReads("theirs").toInt(), 1);
            EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
        }
    }
}

// Another process rewrote the file into a form the reader refuses. The save sets it aside as the
// load does, with one line, and writes the run's settings in its place.
TEST_F(SettingsStoreTest, AFileRewrittenIntoARefusedFormIsSetAsideByTheSave) {
    const std::string head = "[General]\nk=";
    const struct {
        const char *name;
        std::string rewritten;
    } cases[] = {
        {"unreadable", "[unclosed\nk=1\n"},
        {"larger than the limit", head + std::string(settings_store::maxFileBytes - head.size(), 'x') + "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        use(std::string("rewritten ") + c.name);
        vemo_test::write_file(file, "[General]\nk=0\nkept=1\n");
        const std::unique_ptr<QSettings> store = settings_store::open();
        store->setValue(QStringLiteral("k"), 2);
        savedElsewhere(file, c.rewritten);
        LogCapture log;
        settings_store::save();
        EXPECT_EQ(vemo_test::read_file(file.string() + ".damaged"), c.rewritten);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().front().contains(QString::fromStdString(file.string() + ".damaged")));
        EXPECT_EQ(qtReads("k").toInt(), 2);
        EXPECT_EQ(qtReads("kept").toInt(), 1);
        EXPECT_FALSE(settings_store::takeNotice());
    }
}

// Another process keeps rewriting the file into a refused form, and each save sets it aside:
// the first few are kept, and past them the run's settings replace it without a copy, with one
// line each time.
TEST_F(SettingsStoreTest, OnlyAFewDamagedFilesAreKept) {
    vemo_test::write_file(file, "[General]\nk=0\n");
    const std::unique_ptr<QSettings> store = settings_store::open();
    std::set<std::string> names{file.filename().string()};
    for (int save = 1; save <= settings_store::damagedKept + 2; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        const std::string damaged = "[unclosed " + std::to_string(save) + "\n";
        savedElsewhere(file, damaged);
        store->setValue(QStringLiteral("k"), save);
        LogCapture log;
        settings_store::save();
        EXPECT_EQ(qtReads("k").toInt(), save);
        EXPECT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        if (save <= settings_store::damagedKept) {
            const std::string aside = file.filename().string() + ".damaged" +
                                      (save == 1 ? std::string() : "." + std::to_string(save - 1));
            EXPECT_EQ(vemo_test::read_file(file.parent_path() / aside), damaged);
            names.insert(aside);
        }
        EXPECT_EQ(namesIn(file.parent_path()), names);
    }
    EXPECT_FALSE(settings_store::takeNotice());
}

// A save with nothing to write reads the file as Qt's own store reads it at a sync: what another
// process saved or removed meanwhile is what the run's stores show, and a key they no longer show
// is not theirs to remove. Each row ends with the file and the keys Qt's store gives for its steps.
TEST_F(SettingsStoreTest, ASaveWithNothingToWriteReadsTheFile) {
    const struct {
        const char *name;
        std::string before;
        std::function<void(QSettings &)> steps; // between the store's open and a last save
        std::optional<Keys> saved;              // none: no file
        Keys shown;
    } cases[] = {
        {"a value another process saved", "[General]\nk=1\n",
         [&](QSettings &) { savedElsewhere(file, "[General]\nk=2\n"); }, Keys{{"k", 2}}, {{"k", 2}}},
        {"a key another process added, removed here", "[General]\nother=0\n",
         [&](QSettings &store) {
             savedElsewhere(file, "[General]\nk=1\nother=0\n");
             settings_store::save();
             store.remove(QStringLiteral("k"));
         },
         Keys{{"other", 0}}, {{"other", 0}}},
        {"a key another process removed and then saved again", "[General]\nk=1\n",
         [&](QSettings &store) {
             savedElsewhere(file, "[General]\nother=0\n");
             settings_store::save();
             savedElsewhere(file, "[General]\nk=2\nother=0\n");
             store.remove(QStringLiteral("k"));
         },
         Keys{{"k", 2}, {"other", 0}}, {{"k", 2}, {"other", 0}}},
        {"the file removed", "[General]\nk=1\n", [&](QSettings &) { fs::remove(file); }, std::nullopt, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        use(std::string("nothing to write ") + c.name);
        vemo_test::write_file(file, c.before);
        const std::unique_ptr<QSettings> store = settings_store::open();
        c.steps(*store);
        settings_store::save();
        EXPECT_EQ(fs::exists(file) ? std::optional(qtReadsAll()) : std::nullopt, c.saved);
        EXPECT_EQ(keysOf(*store), c.shown);
    }

    // One that no longer reads as settings is left to the next save that writes.
    use("nothing to write, damaged");
    vemo_test::write_file(file, "[General]\nk=1\n");
    const std::unique_ptr<QSettings> store = settings_store::open();
    savedElsewhere(file, "[unclosed\n");
    LogCapture log;
    settings_store::save();
    EXPECT_EQ(vemo_test::read_file(file), "[unclosed\n");
    EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
    EXPECT_EQ(keysOf(*store), (Keys{{"k", 1}}));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

// A first file has what the process's mask leaves of 0666, as the files of the user's other
// programs have: it holds the parental control's key.
TEST_F(SettingsStoreTest, AFirstFileTakesItsModeFromTheMask) {
    const auto octal = [](unsigned value) { return QString::number(value, 8).toStdString(); };
    const struct {
        mode_t mask;
        unsigned mode;
    } cases[] = {
        {022, 0644},
        {077, 0600},
        {002, 0664},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("mask " + octal(c.mask));
        use("mask " + octal(c.mask));
        const mode_t previous = ::umask(c.mask);
        settings_store::open()->setValue(QStringLiteral("k"), 1);
        ::umask(previous);
        EXPECT_EQ(octal(unsigned(fs::status(file).permissions())), octal(c.mode));
    }
}

// A file that must not be written, and what makes it writable again: until then each save leaves
// the file as it was and keeps the settings in memory, with one log line in all.
TEST_F(SettingsStoreTest, AFileThatMustNotBeWrittenIsLeftAndItsSettingsKept) {
    // Read at 400 kB, its text would be written at 1.2 MB, each control character escaped.
    const std::string controls(400'000, '\x01');
    const struct {
        const char *name;
        std::string text;
        fs::perms perms;
        std::function<void(const fs::path &, QSettings &)> allow;
    } cases[] = {
        {"read-only", "[General]\nkey=1\n", fs::perms::owner_read | fs::perms::group_read,
         [](const fs::path &path, QSettings &) { fs::permissions(path, fs::perms::owner_write, fs::perm_options::add); }},
        {"written larger than the limit", "[General]\nlong=" + controls + "\n",
         fs::perms::owner_read | fs::perms::owner_write,
         [](const fs::path &, QSettings &store) { store.remove(QStringLiteral("long")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        use(c.name);
        vemo_test::write_file(file, c.text);
        fs::permissions(file, c.perms);
        const std::set<std::string> namesBefore = namesIn(file.parent_path());
        LogCapture log;
        const std::unique_ptr<QSettings> store = settings_store::open();
        store->setValue(QStringLiteral("fresh"), 1);
        settings_store::save();
        store->setValue(QStringLiteral("fresher"), 2);
        QCoreApplication::processEvents();
        settings_store::save();
        EXPECT_EQ(vemo_test::read_file(file), c.text);
        EXPECT_EQ(fs::status(file).permissions(), c.perms);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().front().contains(QString::fromStdString(file.string())));
        EXPECT_EQ(settings_store::open()->value(QStringLiteral("fresh")).toInt(), 1);
        EXPECT_FALSE(settings_store::takeNotice());

        c.allow(file, *store);
        settings_store::save();
        const QSettings saved(QString::fromStdString(file.string()), QSettings::IniFormat);
        EXPECT_EQ(saved.value(QStringLiteral("fresher")).toInt(), 2);
        EXPECT_EQ(namesIn(file.parent_path()), namesBefore);
    }
}

// A save cut short leaves its new file beside the settings; the next save removes it, and nothing
// else of a like name.
TEST_F(SettingsStoreTest, ANewFileASaveLeftIsRemovedByTheNext) {
    const std::string name = file.filename().string();
    const std::string left = name + ".saving-0a1b2c3d";
    const std::set<std::string> others = {name + ".saving-0a1b2c3", name + ".saving-0a1b2c3dx",
                                          name + ".saving-0a1b2c3g", name + ".bak", "other.conf.saving-0a1b2c3d"};
    vemo_test::write_file(file, "[General]\nkey=1\n");
    for (const std::string &made : others)
        vemo_test::write_file(file.parent_path() / made, "[General]\nkey=0\n");
    vemo_test::write_file(file.parent_path() / left, "[General]\nkey=0\n");
    const std::string linked = name + ".saving-89abcdef"; // a link is no file of ours
    fs::create_symlink(file, file.parent_path() / linked);

    settings_store::open()->setValue(QStringLiteral("key"), 2);
    std::set<std::string> expected = others;
    expected.insert({name, linked});
    EXPECT_EQ(namesIn(file.parent_path()), expected);
    EXPECT_EQ(QSettings(QString::fromStdString(file.string()), QSettings::IniFormat).value("key").toInt(), 2);
}

// Qt finds a key by its name with empty parts dropped, so that it never finds one with an empty
// part: an empty key in a section would name the section itself.
TEST_F(SettingsStoreTest, AKeyQtNeverFindsTakesNoOtherKeysPlace) {
    const struct {
        const char *name;
        std::string text;
        QString key;
    } cases[] = {
        {"empty key", "[General]\na=real\n[a]\n=shadow\n", QStringLiteral("a")},
        {"form feed", "[General]\na=real\n[a]\n\f=shadow\n", QStringLiteral("a")},
        {"key ending in a separator", "[a]\nb=real\nb%2F=shadow\n", QStringLiteral("a/b")},
        {"empty section part", "[General]\nb=real\n\\b=shadow\n", QStringLiteral("b")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        use(std::string("unreachable ") + c.name);
        vemo_test::write_file(file, c.text);
        const std::unique_ptr<QSettings> store = settings_store::open();
        EXPECT_EQ(store->value(c.key).toString(), "real");
        EXPECT_EQ(store->allKeys(), QStringList{c.key});
    }
}

} // namespace
