// The program as a whole, run offscreen through the test driver: quitting by key and by the
// session's signals, a second start, a missing theme, missing translation files, broken
// arguments; and the folders and names the command line gives.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include "ThemeReader/VariableHandler.h"
#include "shell/SingleInstance.h"
#include "shell/vemoMain.h"
#include "vemo_test/temp_dir.h"

namespace {

// Waits until the child process is stopped; false when it ended instead.
bool waitUntilStopped(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, id_t(pid), &info, WSTOPPED | WNOWAIT) == 0 && info.si_code == CLD_STOPPED;
}

// Whether `number` waits in the process's pending set, not yet taken in by a thread of it.
bool pending(pid_t pid, int number) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("ShdPnd:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (number - 1)) & 1;
    return false;
}

// Sends the signals so that each is taken in before the next comes, as separate deliveries
// (sent at once, they would merge into one pending signal).
void sendOneByOne(pid_t pid, const std::vector<int> &numbers) {
    for (const int number : numbers) {
        ::kill(pid, number);
        QElapsedTimer waited;
        waited.start();
        while (pending(pid, number) && waited.elapsed() < 10000)
            std::this_thread::yield();
    }
}

struct Outcome {
    int exitCode = -100; // when it ended by itself
    bool crashed = false;
    QString output; // standard output and error together
};

class ProgramTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        QDir().mkpath(path("run"));
        QFile::setPermissions(path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("run"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
    }
    QString path(const char *name) const { return QString::fromStdString(dir.file(name)); }
    QProcess *start(const QStringList &arguments, const QString &program = QStringLiteral(VEMO_SHELL_DRIVER)) {
        auto *process = new QProcess;
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(program, arguments);
        process->waitForStarted();
        processes.emplace_back(process);
        return process;
    }
    static Outcome finish(QProcess *process, const QByteArray &before = {}) {
        Outcome run;
        // waitForFinished answers false for a process that has ended already.
        const bool ended = process->state() == QProcess::NotRunning || process->waitForFinished(90000);
        if (ended && process->exitStatus() == QProcess::NormalExit)
            run.exitCode = process->exitCode();
        run.crashed = ended && process->exitStatus() == QProcess::CrashExit;
        run.output = QString::fromLocal8Bit(before + process->readAll());
        return run;
    }
    // Waits until the program says it is up; what it wrote until then.
    static QByteArray waitUntilUp(QProcess *process) {
        QByteArray output;
        QElapsedTimer waited;
        waited.start();
        while (!output.contains("up\n") && process->state() == QProcess::Running && waited.elapsed() < 90000) {
            process->waitForReadyRead(200);
            output += process->readAll();
        }
        return output;
    }
    Outcome run(const QStringList &arguments, const QString &program = QStringLiteral(VEMO_SHELL_DRIVER)) {
        return finish(start(arguments, program));
    }
    QString storePath() const { return path("config") + QStringLiteral("/Vemo Technologies/VemoMTV.conf"); }
    // An installation whose agreement was accepted, so that the program is on its screens and
    // not busy building the first-run introduction.
    void acceptAgreement() {
        QDir().mkpath(QFileInfo(storePath()).path());
        QFile store(storePath());
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        store.write("[application]\ngeneral\\eula-accepted=true\n");
    }

    QProcessEnvironment environment;
    std::vector<std::unique_ptr<QProcess>> processes;
};

TEST_F(ProgramTest, EscEndsTheProgramWithZero) {
    const Outcome result = run({QStringLiteral("--keys"), QStringLiteral("Escape"), QStringLiteral("--")});
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
}

TEST_F(ProgramTest, BrokenArgumentsDoNotStopTheProgram) {
    const QStringList cases[] = {
        {QStringLiteral("-t")},
        {QStringLiteral("-d"), QString(), QStringLiteral("-l"), QString()},
        {QStringLiteral("-x"), QStringLiteral("--"), QStringLiteral("-u"), QString(), QStringLiteral("-c")},
        {QStringLiteral("-p"), QString(20000, QLatin1Char('p')), QStringLiteral("-CACHEMODE"), QStringLiteral("what")},
        {QString::fromLatin1("\xff\xfe-\x01"), QStringLiteral("-VIEWPORTUPDATE")},
    };
    for (const QStringList &arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').left(60).toStdString());
        const Outcome result =
            run(QStringList{QStringLiteral("--keys"), QStringLiteral("Escape"), QStringLiteral("--")} + arguments);
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    }
}

TEST_F(ProgramTest, WithoutAThemeDefinitionTheProgramEndsWithMinusOne) {
    QDir().mkpath(path("theme"));
    const Outcome result = run({QStringLiteral("--"), QStringLiteral("-t"), path("theme")});
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_TRUE(result.output.contains(QStringLiteral("Unknown or missing theme definition! File: ") + path("theme") +
                                       QStringLiteral("/theme.svg")))
        << result.output.toStdString();
}

TEST_F(ProgramTest, WithoutTranslationFilesTheEmbeddedEnglishServes) {
    // A copy of the program in a folder without "translations".
    const std::filesystem::path copy = dir.path() / "bin" / "shell_driver";
    std::filesystem::create_directories(copy.parent_path());
    std::error_code linked;
    std::filesystem::create_hard_link(VEMO_SHELL_DRIVER, copy, linked);
    if (linked)
        std::filesystem::copy_file(VEMO_SHELL_DRIVER, copy);
    const QString theme =
        QFileInfo(QStringLiteral(VEMO_SHELL_DRIVER)).absolutePath() + QStringLiteral("/themes/default/");
    const Outcome result =
        run({QStringLiteral("--keys"), QStringLiteral("Escape"), QStringLiteral("--"), QStringLiteral("-t"), theme},
            QString::fromStdString(copy.string()));
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    EXPECT_FALSE(result.output.contains(QStringLiteral("Could not load any translation files!")));
}

TEST_F(ProgramTest, TheThemesStyleSheetIsCheckedBeforeItIsApplied) {
    // Qt would read a sheet that begins with a file url from that file instead.
    const std::filesystem::path theme = dir.path() / "theme";
    std::filesystem::copy(QFileInfo(QStringLiteral(VEMO_SHELL_DRIVER)).absolutePath().toStdString() + "/themes/default",
                          theme, std::filesystem::copy_options::recursive);
    std::filesystem::remove(theme / "style.qss");
    std::ofstream(theme / "style.qss") << "file:///etc/hostname";
    const Outcome result = run({QStringLiteral("--keys"), QStringLiteral("Escape"), QStringLiteral("--"),
                                QStringLiteral("-t"), QString::fromStdString(theme.string() + "/")});
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    EXPECT_TRUE(result.output.contains(QStringLiteral("style sheet: names a file to read in its place; not applied")))
        << result.output.toStdString();
}

TEST_F(ProgramTest, ASecondStartEndsAtOnceAndBringsTheFirstBack) {
    acceptAgreement();
    QProcess *first = start({QStringLiteral("--quit-on-activation"), QStringLiteral("--")});
    const QByteArray firstOutput = waitUntilUp(first);
    ASSERT_TRUE(firstOutput.contains("up\n")) << firstOutput.toStdString();
    const Outcome second = run({QStringLiteral("--")});
    EXPECT_EQ(second.exitCode, 0) << second.output.toStdString();
    EXPECT_FALSE(second.output.contains(QStringLiteral("up\n"))) << "the second start built a window";
    const Outcome firstResult = finish(first);
    EXPECT_EQ(firstResult.exitCode, 0) << firstResult.output.toStdString();
    EXPECT_TRUE(firstResult.output.contains(QStringLiteral("activated"))) << firstResult.output.toStdString();
}

// The running instance is busy (here: stopped, as a long draw or a quit that waits stops it)
// when a real second start comes: the second ends failed with one line instead of running
// beside it on the same settings and data, and the first is still reached by a later start.
TEST_F(ProgramTest, ARunningInstanceThatDoesNotAnswerIsNeitherTakenOverNorJoined) {
    acceptAgreement();
    QProcess *first = start({QStringLiteral("--")});
    const QByteArray firstOutput = waitUntilUp(first);
    ASSERT_TRUE(firstOutput.contains("up\n")) << firstOutput.toStdString();
    const pid_t pid = pid_t(first->processId());
    ::kill(pid, SIGSTOP);
    ASSERT_TRUE(waitUntilStopped(pid));
    // Until it ends, or until it shows that it runs as a second instance.
    QProcess *second = start({QStringLiteral("--")});
    const QByteArray secondOutput = waitUntilUp(second);
    const bool secondRan = secondOutput.contains("up\n");
    if (secondRan)
        second->kill();
    const Outcome secondResult = finish(second, secondOutput);
    ::kill(pid, SIGCONT);
    EXPECT_FALSE(secondRan) << "a second instance ran beside the first";
    EXPECT_EQ(secondResult.exitCode, 1) << secondResult.output.toStdString();
    EXPECT_TRUE(secondResult.output.contains(QStringLiteral("runs already but did not answer")))
        << secondResult.output.toStdString();

    QProcess *third = start({QStringLiteral("--")});
    const QByteArray thirdOutput = waitUntilUp(third);
    if (thirdOutput.contains("up\n"))
        third->kill();
    const Outcome thirdResult = finish(third, thirdOutput);
    EXPECT_EQ(thirdResult.exitCode, 0) << "the first was not reached: " << thirdResult.output.toStdString();
    ::kill(pid, SIGTERM);
    const Outcome firstResult = finish(first, firstOutput);
    EXPECT_EQ(firstResult.exitCode, 0) << firstResult.output.toStdString();
}

// Whatever data folder each start names, relative or not, a second start of the program by the
// user is handed to the first, which comes to the front; a relative folder is one below the
// working folder, and the run keeps its data there.
TEST_F(ProgramTest, ASecondStartJoinsTheFirstWhateverDataFolderEitherNames) {
    acceptAgreement();
    const std::filesystem::path working = dir.path() / "working";
    std::filesystem::create_directories(working);
    const struct {
        const char *name;
        QString first, second;
    } cases[] = {
        {"two data folders", path("one"), path("two")},
        {"a relative data folder, then another", QStringLiteral("relative"), path("two")},
        {"a data folder, then a relative one", path("one"), QStringLiteral("relative")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto launch = [&](const QStringList &arguments) {
            auto *process = new QProcess;
            process->setProcessEnvironment(environment);
            process->setProcessChannelMode(QProcess::MergedChannels);
            process->setWorkingDirectory(QString::fromStdString(working.string()));
            process->start(QStringLiteral(VEMO_SHELL_DRIVER), arguments);
            process->waitForStarted();
            processes.emplace_back(process);
            return process;
        };
        QProcess *first =
            launch({QStringLiteral("--quit-on-activation"), QStringLiteral("--"), QStringLiteral("-d"), c.first});
        const QByteArray firstOutput = waitUntilUp(first);
        ASSERT_TRUE(firstOutput.contains("up\n")) << firstOutput.toStdString();
        QProcess *second = launch({QStringLiteral("--"), QStringLiteral("-d"), c.second});
        const QByteArray secondOutput = waitUntilUp(second);
        const bool secondRan = secondOutput.contains("up\n");
        if (secondRan)
            ::kill(pid_t(second->processId()), SIGTERM);
        const Outcome secondResult = finish(second, secondOutput);
        EXPECT_FALSE(secondRan) << "a second instance ran beside the first";
        EXPECT_EQ(secondResult.exitCode, 0) << secondResult.output.toStdString();
        const Outcome firstResult = finish(first, firstOutput);
        EXPECT_EQ(firstResult.exitCode, 0) << firstResult.output.toStdString();
        EXPECT_TRUE(firstResult.output.contains(QStringLiteral("activated"))) << firstResult.output.toStdString();
        EXPECT_FALSE(firstResult.output.contains(QStringLiteral("cannot be used"))) << firstResult.output.toStdString();
    }
    EXPECT_TRUE(std::filesystem::is_directory(working / "relative" / "resources"))
        << "the relative data folder was not kept below the working folder";
}

// Wherever the session's runtime folder is, or is not, whoever made it, and whatever sits at
// the lock's name in the configuration folder: one instance runs, and the second start is handed
// to it, or, where another user's lock is there, none runs and each start says why. Run as
// another user where the test may, so that owners and modes matter.
TEST_F(ProgramTest, OneInstanceRunsWhateverTheRuntimeFolderOrTheLocksName) {
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? 65534 : ::geteuid(); // "nobody"
    const QString userName = root ? QStringLiteral("nobody") : QString::fromLocal8Bit(qgetenv("USER"));
    const auto giveTo = [](const std::filesystem::path &tree, uid_t owner) {
        ::lchown(tree.c_str(), owner, owner);
        for (const auto &entry : std::filesystem::recursive_directory_iterator(tree))
            ::lchown(entry.path().c_str(), owner, owner);
    };
    struct Folders {
        std::filesystem::path run, tmp, data, lock;
    };
    const struct {
        const char *name;
        bool runtimeSet;
        std::function<void(const Folders &)> put; // as root when the test is root
        bool needsRoot;
        int instances;
    } cases[] = {
        {"runtime folder set", true, [](const Folders &) {}, false, 1},
        {"runtime folder not set", false, [](const Folders &) {}, false, 1},
        {"runtime folder not set, its fallback taken by another user", false,
         [&](const Folders &f) { std::filesystem::create_directory(f.tmp / ("runtime-" + userName.toStdString())); },
         true, 1},
        {"runtime folder read-only", true,
         [](const Folders &f) {
             std::filesystem::permissions(f.run,
                                          std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         },
         false, 1},
        {"a folder at the lock's name", true,
         [](const Folders &f) {
             std::filesystem::create_directory(f.lock);
             vemo_test::write_file(f.lock / "inside", "x");
         },
         false, 1},
        {"a FIFO at the lock's name", true, [](const Folders &f) { ::mkfifo(f.lock.c_str(), 0600); }, false, 1},
        {"a link at the lock's name", true, [](const Folders &f) { std::filesystem::create_symlink(f.tmp, f.lock); },
         false, 1},
        // Never taken, held or not: no start runs, each says why.
        {"another user's lock left at the lock's name", true,
         [](const Folders &f) { vemo_test::write_file(f.lock, ""); }, true, 0},
        {"another user's lock that cannot be read", true,
         [](const Folders &f) {
             vemo_test::write_file(f.lock, "");
             std::filesystem::permissions(f.lock, std::filesystem::perms::owner_read);
         },
         true, 0},
    };
    // The other user reaches the cases' folders.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::others_exec, std::filesystem::perm_options::add);
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root) {
            std::printf("%s: skipped, needs root\n", c.name);
            continue;
        }
        const std::filesystem::path top = dir.path() / ("case" + std::to_string(++number));
        const QString configuration = QString::fromStdString((top / "config").string());
        const Folders f{top / "run", top / "tmp", top / "data/Vemo/shell_driver",
                        QFile::encodeName(SingleInstance(configuration, QStringLiteral(VEMO_SHELL_DRIVER)).lockPath())
                            .toStdString()};
        for (const auto &folder : {f.run, f.tmp, f.data, top / "config/Vemo Technologies"})
            std::filesystem::create_directories(folder);
        std::filesystem::permissions(f.run, std::filesystem::perms::owner_all);
        vemo_test::write_file(top / "config/Vemo Technologies/VemoMTV.conf",
                              "[application]\ngeneral\\eula-accepted=true\n");
        giveTo(top, user);
        c.put(f);
        QProcessEnvironment caseEnvironment = environment;
        caseEnvironment.insert(QStringLiteral("HOME"), QString::fromStdString(top.string()));
        caseEnvironment.insert(QStringLiteral("TMPDIR"), QString::fromStdString(f.tmp.string()));
        caseEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((top / "config").string()));
        caseEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((top / "data").string()));
        caseEnvironment.insert(QStringLiteral("USER"), userName);
        if (c.runtimeSet)
            caseEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(f.run.string()));
        else
            caseEnvironment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        const auto launch = [&] {
            auto *process = new QProcess;
            process->setProcessEnvironment(caseEnvironment);
            process->setProcessChannelMode(QProcess::MergedChannels);
            if (root)
                process->start(QStringLiteral("setpriv"),
                               {QStringLiteral("--reuid=%1").arg(user), QStringLiteral("--regid=%1").arg(user),
                                QStringLiteral("--clear-groups"), QStringLiteral(VEMO_SHELL_DRIVER),
                                QStringLiteral("--")});
            else
                process->start(QStringLiteral(VEMO_SHELL_DRIVER), {QStringLiteral("--")});
            process->waitForStarted();
            processes.emplace_back(process);
            return process;
        };
        QProcess *first = launch();
        const QByteArray firstOutput = waitUntilUp(first);
        const bool firstRan = firstOutput.contains("up\n");
        QProcess *second = launch();
        const QByteArray secondOutput = waitUntilUp(second);
        const bool secondRan = secondOutput.contains("up\n");
        if (secondRan)
            ::kill(pid_t(second->processId()), SIGTERM);
        const Outcome secondResult = finish(second, secondOutput);
        if (firstRan)
            ::kill(pid_t(first->processId()), SIGTERM);
        const Outcome firstResult = finish(first, firstOutput);
        const int instances = int(firstRan) + int(secondRan);
        std::printf("%s: %d instance(s); first start status %d, second start status %d\n", c.name, instances,
                    firstResult.exitCode, secondResult.exitCode);
        EXPECT_EQ(instances, c.instances) << firstResult.output.toStdString() << "\n----\n"
                                          << secondResult.output.toStdString();
        EXPECT_EQ(secondResult.exitCode, c.instances ? 0 : 1) << secondResult.output.toStdString();
        if (!c.instances) {
            EXPECT_EQ(firstResult.exitCode, 1);
            EXPECT_TRUE(secondResult.output.contains(QStringLiteral("single instance lock")))
                << secondResult.output.toStdString();
        }
        EXPECT_FALSE(firstResult.output.contains(QStringLiteral("Sanitizer"))) << firstResult.output.toStdString();
    }
}

// A quit signal that comes while the start is still making the application object, before a
// handler can be installed, waits for it: the run ends as a quit, not killed.
TEST_F(ProgramTest, ASignalWhileTheProgramStartsEndsTheRunAsAQuit) {
    acceptAgreement();
    const Outcome result = run({QStringLiteral("--signal-while-starting"), QStringLiteral("--")});
    EXPECT_FALSE(result.crashed) << result.output.toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    EXPECT_TRUE(QSettings(storePath(), QSettings::IniFormat).contains(QStringLiteral("application/general/uuid")))
        << "the quit saved the settings";
}

// The session ends the program with a signal (SIGTERM at logout, SIGINT, SIGHUP): the run ends
// as the user's quit ends it, with status 0, its settings saved and its private data folder (the
// asked one lies below a file) gone. Signals that come together are one request: systemd follows
// SIGTERM with SIGHUP when it stops a session, a terminal closing after Ctrl+C sends SIGHUP.
TEST_F(ProgramTest, TheSessionsSignalsEndTheRunAsAQuitDoes) {
    const QString temporary = path("tmp");
    QDir().mkpath(temporary);
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    vemo_test::write_file(dir.path() / "file", "a file where the data folder belongs");
    const QStringList arguments{QStringLiteral("--"), QStringLiteral("-d"), path("file") + QStringLiteral("/data")};
    const auto privateFolders = [&] {
        return QDir(temporary).entryList({QStringLiteral("vemo-run-*")}, QDir::AllEntries | QDir::Hidden);
    };
    const struct {
        const char *name;
        std::vector<int> sent;
        // Stopped while they come, so that all are there before the first is taken in; else
        // they come one by one while the quit runs.
        bool together;
    } cases[] = {
        {"SIGTERM", {SIGTERM}, false},
        {"SIGINT", {SIGINT}, false},
        {"SIGHUP", {SIGHUP}, false},
        {"SIGTERM then SIGHUP", {SIGTERM, SIGHUP}, true},
        {"SIGINT then SIGHUP", {SIGINT, SIGHUP}, true},
        {"a burst of SIGTERM", std::vector<int>(100, SIGTERM), false},
        {"SIGINT then SIGHUP taken in one by one", {SIGINT, SIGHUP}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(storePath());
        QProcess *program = start(arguments);
        const QByteArray output = waitUntilUp(program);
        ASSERT_TRUE(output.contains("up\n")) << output.toStdString();
        ASSERT_EQ(privateFolders().size(), 1) << output.toStdString();
        const pid_t pid = pid_t(program->processId());
        if (c.together) {
            ::kill(pid, SIGSTOP);
            ASSERT_TRUE(waitUntilStopped(pid));
            for (const int number : c.sent)
                ::kill(pid, number);
            ::kill(pid, SIGCONT);
        } else {
            sendOneByOne(pid, c.sent);
        }
        const Outcome result = finish(program, output);
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        EXPECT_TRUE(privateFolders().isEmpty()) << privateFolders().join(' ').toStdString();
        // The first start's identifier.
        EXPECT_TRUE(QSettings(storePath(), QSettings::IniFormat).contains(QStringLiteral("application/general/uuid")));
    }
}

// Another process of the user floods the single-instance socket with second starts' messages,
// and the session ends the program among them: each message brings the window back with nested
// event loops, and the quit must wait for the one in progress, not free what it works on.
TEST_F(ProgramTest, AQuitAmongAFloodOfSecondStartsEndsTheRunAsAQuit) {
    acceptAgreement();
    // The program's socket, in the user's configuration folder.
    SingleInstance peer(path("config"), QStringLiteral(VEMO_SHELL_DRIVER));
    for (const int quitAfter : {50, 100}) {
        SCOPED_TRACE(quitAfter);
        QProcess *program = start({QStringLiteral("--")});
        const QByteArray output = waitUntilUp(program);
        ASSERT_TRUE(output.contains("up\n")) << output.toStdString();
        int accepted = 0;
        for (int sent = 0; sent < 200; ++sent) {
            if (sent == quitAfter) {
                EXPECT_EQ(accepted, quitAfter);
                ::kill(pid_t(program->processId()), SIGTERM);
            }
            // Refused once the program has gone.
            accepted += int(peer.sendMessage(QStringLiteral("Wake up!"), 5000));
        }
        const Outcome result = finish(program, output);
        EXPECT_TRUE(result.exitCode == 0 && !result.output.contains(QStringLiteral("Sanitizer")))
            << "status " << result.exitCode << "\n"
            << result.output.toStdString();
    }
}

// ---- the command line, read once by the variable store

TEST(StartupArguments, FoldersAndNamesFromTheCommandLine) {
    const QString program = QCoreApplication::applicationDirPath();
    struct Case {
        const char *name;
        QStringList arguments;
        QString theme, library, organisation, application, message;
    };
    const QString defaultTheme = program + QStringLiteral("/themes/default/");
    const Case cases[] = {
        {"defaults", {}, defaultTheme, program, "Vemo Technologies", "VemoMTV", "Wake up!"},
        {"theme without a separator gets /",
         {"-t", "themes/dark"},
         "themes/dark/",
         program,
         "Vemo Technologies",
         "VemoMTV",
         "Wake up!"},
        {"a name alone gets / too", {"-t", "dark"}, "dark/", program, "Vemo Technologies", "VemoMTV", "Wake up!"},
        {"./ is the program's folder",
         {"-t", "./mytheme/", "-l", "./plugins"},
         program + "/mytheme/",
         program + "/plugins",
         "Vemo Technologies",
         "VemoMTV",
         "Wake up!"},
        {"an option without value is ignored",
         {"-l", "/opt/vemo", "-t"},
         defaultTheme,
         "/opt/vemo",
         "Vemo Technologies",
         "VemoMTV",
         "Wake up!"},
        {"the later value wins",
         {"-t", "/a/", "-T", "/b/"},
         "/b/",
         program,
         "Vemo Technologies",
         "VemoMTV",
         "Wake up!"},
        {"names and message",
         {"-c", "Acme", "-p", "Box", "-u", "hello"},
         defaultTheme,
         program,
         "Acme",
         "Box",
         "hello"},
        {"empty names and message keep the defaults",
         {"-c", "", "-p", "", "-u", ""},
         defaultTheme,
         program,
         "Vemo Technologies",
         "VemoMTV",
         "Wake up!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VariableHandler *store = VariableHandler::createInstance(QStringList{QStringLiteral("VemoMTV")} + c.arguments);
        EXPECT_EQ(store->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString(), c.theme);
        EXPECT_EQ(store->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_LIB_PATH"), false).toString(), c.library);
        const VariableHandler::LaunchOptions &options = store->getLaunchOptions();
        EXPECT_EQ(options.organisation, c.organisation);
        EXPECT_EQ(options.application, c.application);
        EXPECT_EQ(options.message, c.message);
    }
    VariableHandler *store =
        VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-d"), QStringLiteral("./data")});
    EXPECT_EQ(store->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_DATA_PATH"), false).toString(),
              program + QStringLiteral("/data"));
}

TEST(StartupArguments, FullPathResolvesOnlyDotSlash) {
    const QString program = QCoreApplication::applicationDirPath();
    const std::pair<QString, QString> cases[] = {
        {"./", program}, {"./a/b", program + "/a/b"}, {".\\a", program + "/a"}, {".", "."},
        {"", ""},        {"/abs/./x", "/abs/./x"},    {"a/./b", "a/./b"},       {".x", ".x"},
    };
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(fullPath(path), expected) << path.toStdString();
}

} // namespace
