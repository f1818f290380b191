// The user's settings file as every part of the interface opens it: looked at before it is opened,
// never followed or written when it is a link or no regular file, set aside when it is damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <QCoreApplication>
#include <QSettings>

#include <sys/stat.h>

#include "Utils/SettingsStore.h"
#include "log_capture.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path &folder) {
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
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
    fs::path file;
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
        const bool hadTarget = fs::exists(to);
        const std::string targetBefore = hadTarget ? vemo_test::read_file(to) : std::string();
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
        EXPECT_TRUE(c.stillThere(file));
        EXPECT_EQ(fs::exists(to), hadTarget);
        if (hadTarget) {
            EXPECT_EQ(vemo_test::read_file(to), targetBefore);
        }
        EXPECT_EQ(namesIn(file.parent_path()), namesBefore);
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().front().contains(QString::fromStdString(file.string())));
        EXPECT_TRUE(settings_store::takeNotice());
        EXPECT_FALSE(settings_store::takeNotice());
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

} // namespace
