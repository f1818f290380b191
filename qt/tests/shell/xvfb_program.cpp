#include "xvfb_program.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include "vemo_test/demo_multiplexes.h"
#include "vemo_test/library_folder.h"
#include "vemo_test/qt_render.h"

namespace vemo_test {

namespace {

namespace fs = std::filesystem;

constexpr QSize kScreen(1920, 1080);
constexpr int kPollMs = 250;
// How long a picture must hold still, with the program idle, to count as the next one.
constexpr int kQuietMs = 1500;
// The program counts as idle below this share of one processor.
constexpr double kIdleShare = 0.5;
// Share of sampled pixels that must differ for another picture; a busy wheel stays below it.
constexpr double kChange = 0.01;
// How long a wait for what must come lasts: it runs out only when something is wrong, also on a
// busy machine under the sanitizers.
constexpr int kFaultMs = 60000;
// The introduction's instruction pages, between the about page and the country page.
constexpr int kInstructionPages = 5;

const QString kAgreementKey = QStringLiteral("application/general/eula-accepted");
// What the program writes, all its runs one after the other, in its home.
const QString kOutputFile = QStringLiteral("output.txt");

const char *const kMultiplexes[] = {"474000000.ts", "482000000.ts", "490000000.ts"};

// Written once for all the tests of a run, as the first one starts.
const fs::path &demoFolder() {
    static const TempDir folder;
    static const bool written = writeDemoMultiplexes(QString::fromStdString(folder.path().string()));
    if (!written)
        ADD_FAILURE() << "the demo multiplexes could not be written";
    return folder.path();
}

QString executable(const char *name) { return QStandardPaths::findExecutable(QLatin1String(name)); }

// Processor time the process has used, in milliseconds; -1 when unknown.
qint64 processorMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command name, which may hold blanks and ends with ')'.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const qint64 ticks = fields[11].toLongLong() + fields[12].toLongLong(); // utime, stime
    return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

void pause(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

} // namespace

double difference(const QImage &a, const QImage &b, const QRect &area) {
    if (a.size() != b.size() || a.isNull())
        return 1;
    const QRect within = area.isEmpty() ? a.rect() : area.intersected(a.rect());
    int differ = 0, total = 0;
    for (int y = within.top(); y <= within.bottom(); y += 4)
        for (int x = within.left(); x <= within.right(); x += 4, ++total)
            differ += a.pixel(x, y) != b.pixel(x, y);
    return total ? double(differ) / total : 0;
}

int brightness(const QImage &picture, const QRect &area) {
    qint64 sum = 0, count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 8)
        for (int x = area.left(); x <= area.right(); x += 8, ++count)
            sum += qGray(picture.pixel(x, y));
    return count ? int(sum / count) : 0;
}

QString XvfbProgram::missingTool() {
    for (const char *tool : {"Xvfb", "xdotool"})
        if (executable(tool).isEmpty())
            return QStringLiteral("%1 is not installed (scripts/install-deps installs it)").arg(QLatin1String(tool));
    return {};
}

// Whether this system lets an unprivileged process have a user and mount namespace; where it
// does not, one line says so (once) and the program sees the computer's own power supplies.
bool ownMountsAllowed() {
    static const bool allowed = [] {
        QByteArray why = "unshare is missing";
        if (!executable("unshare").isEmpty()) {
            QProcess probe;
            probe.setProcessChannelMode(QProcess::MergedChannels);
            probe.start(QStringLiteral("unshare"), {QStringLiteral("-Urm"), QStringLiteral("true")});
            if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return true;
            why = probe.readAll().simplified();
        }
        std::printf("the battery is not pinned: no user and mount namespace of our own here (%s)\n", why.constData());
        std::fflush(stdout);
        return false;
    }();
    return allowed;
}

XvfbProgram::XvfbProgram() {
    for (const char *folder : {"run", "config", "data", "programdata", "stick", "power_supply/BAT0"})
        fs::create_directories(home_.path() / folder);
    write_file(home_.path() / "power_supply" / "BAT0" / "type", "Battery\n");
    write_file(home_.path() / "power_supply" / "BAT0" / "capacity", "100\n");
    fs::permissions(home_.path() / "run", fs::perms::owner_all, fs::perm_options::replace);
    const fs::path lib = home_.path() / "lib";
    layOutLibrary(lib, {{TESSAR_MODULE, "libtessar.so"},
                        {KIRU_MODULE, "libkiru.so"},
                        {DUNMERE_MODULE, "libdunmere.so"},
                        {BRELAN_LIBRARY, "libbrelan.so"},
                        {QUORRY_MODULE, "libquorry.so"}});
    for (const char *location : {"fullscan.txt", "fi.txt"})
        fs::copy_file(fs::path(TESSAR_LIBRARY_DATA) / "locations" / location, lib / "locations" / location);
    write_file(lib / "locations" / "de.txt",
               "COUNTRY Germany\nFLAG de.png\n474000000 8000000\n482000000 8000000\n490000000 8000000\n");
    for (const char *multiplex : kMultiplexes)
        fs::create_symlink(demoFolder() / multiplex, home_.path() / "stick" / multiplex);
}

XvfbProgram::~XvfbProgram() {
    if (program_ && program_->state() != QProcess::NotRunning) {
        program_->kill();
        program_->waitForFinished(10000);
    }
    if (grabber_.state() != QProcess::NotRunning) {
        grabber_.closeWriteChannel();
        if (!grabber_.waitForFinished(5000))
            grabber_.kill();
        grabber_.waitForFinished(5000);
    }
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

bool XvfbProgram::startServer() {
    display_.clear();
    // The server picks a free display and writes its number to its standard output.
    server_.start(executable("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                       QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                                       QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QElapsedTimer waited;
    waited.start();
    while (display_.isEmpty() && waited.elapsed() < 30000 && server_.state() != QProcess::NotRunning) {
        server_.waitForReadyRead(500);
        if (server_.canReadLine())
            display_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine()).trimmed();
    }
    if (display_.isEmpty()) {
        notes_ += QStringLiteral("Xvfb did not come up: ") + QString::fromLocal8Bit(server_.readAllStandardError());
        return false;
    }
    return grab().size() == kScreen;
}

bool XvfbProgram::killServer() {
    server_.kill();
    const bool ended = server_.waitForFinished(kFaultMs);
    // The grabber goes with its server; the next picture starts one on the next server.
    grabber_.kill();
    grabber_.waitForFinished(kFaultMs);
    return ended;
}

bool XvfbProgram::start() {
    program_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    environment.insert(QStringLiteral("VEMO_SIM_STICK_DIR"), path(QStringLiteral("stick")));
    // A library loaded beforehand keeps what its constructor allocates reachable when the engine
    // unloads the libraries that offer no plug-in (VEMO_CHILD_PRELOAD in the tests' build file).
    // The sanitizer then no longer comes first among the libraries, which is harmless here.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    program_->setProcessEnvironment(environment);
    // Into a file, not a pipe: a pipe that nobody reads while the test looks at the screen fills,
    // and the program then stops at its next line of output.
    program_->setStandardOutputFile(path(kOutputFile), QIODevice::Append);
    program_->setProcessChannelMode(QProcess::MergedChannels);
    // A shell replaced by the program, so that its process is the one started here; only the
    // program loads that library beforehand.
    QStringList arguments{
        QStringLiteral("-c"),          QStringLiteral("export LD_PRELOAD=\"$2\"; shift 2; exec \"$@\""),
        QStringLiteral("sh"),          path(QStringLiteral("power_supply")),
        QStringLiteral(VEMO_CHILD_PRELOAD), QStringLiteral(VEMO_PROGRAM),
        QStringLiteral("-t"),          QStringLiteral(VEMO_PROGRAM_THEME),
        QStringLiteral("-d"),          path(QStringLiteral("programdata")),
        QStringLiteral("-l"),          path(QStringLiteral("lib"))};
    batteryPinned_ = ownMountsAllowed();
    if (batteryPinned_) {
        // In a user and mount namespace of its own the mount is the program's alone.
        arguments[1].prepend(QStringLiteral("mount --bind \"$1\" /sys/class/power_supply || exit 97; "));
        program_->start(QStringLiteral("unshare"),
                        QStringList{QStringLiteral("-Urm"), QStringLiteral("sh")} + arguments);
    } else {
        program_->start(QStringLiteral("sh"), arguments);
    }
    return program_->waitForStarted(10000);
}

std::optional<int> XvfbProgram::finish(int ms) {
    if (!program_)
        return std::nullopt;
    if (!program_->waitForFinished(ms)) {
        program_->kill();
        program_->waitForFinished(10000);
        return std::nullopt;
    }
    if (program_->exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return program_->exitCode();
}

bool XvfbProgram::running() const { return program_ && program_->state() == QProcess::Running; }

QString XvfbProgram::output() const {
    QFile written(path(kOutputFile));
    return notes_ + (written.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(written.readAll()) : QString());
}

QImage XvfbProgram::grab() const {
    if (grabber_.state() == QProcess::NotRunning) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
        grabber_.setProcessEnvironment(environment);
        grabber_.start(QStringLiteral(VEMO_SCREEN_GRAB));
        if (!grabber_.waitForStarted(10000))
            return {};
    }
    // Written uncompressed: a picture a tenth of a second.
    const QString file = path(QStringLiteral("grab.bmp"));
    grabber_.write((file + QLatin1Char('\n')).toLocal8Bit());
    QElapsedTimer waited;
    waited.start();
    while (!grabber_.canReadLine() && waited.elapsed() < 30000 && grabber_.state() == QProcess::Running)
        grabber_.waitForReadyRead(1000);
    if (QString::fromLocal8Bit(grabber_.readLine()).trimmed() != file)
        return {};
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

bool XvfbProgram::key(const QString &name) const {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    tool.setProcessEnvironment(environment);
    tool.start(executable("xdotool"), {QStringLiteral("mousemove"), QString::number(kScreen.width() / 2),
                                       QString::number(kScreen.height() / 2), QStringLiteral("key"), name});
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

bool XvfbProgram::drag(QPoint from, QPoint to) const {
    QStringList arguments{QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                          QStringLiteral("mousedown"), QStringLiteral("1")};
    constexpr int kSteps = 5;
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint at = from + (to - from) * step / kSteps;
        arguments << QStringLiteral("sleep") << QStringLiteral("0.03") << QStringLiteral("mousemove")
                  << QString::number(at.x()) << QString::number(at.y());
    }
    arguments << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    tool.setProcessEnvironment(environment);
    tool.start(executable("xdotool"), arguments);
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

QImage XvfbProgram::nextPicture(const QImage &before, int limitMs, const std::function<bool()> &until,
                                const QRect &area) {
    QElapsedTimer waited, quiet, step;
    waited.start();
    quiet.start();
    step.start();
    QImage last = grab();
    qint64 used = running() ? processorMs(program_->processId()) : -1;
    while (waited.elapsed() < limitMs && running() && !(until && until())) {
        pause(kPollMs);
        const QImage now = grab();
        const qint64 usedNow = processorMs(program_->processId());
        const bool idle = used >= 0 && usedNow >= 0 && double(usedNow - used) < kIdleShare * double(step.restart());
        used = usedNow;
        if (!idle || difference(now, last, area) > kChange || difference(now, before, area) <= kChange)
            quiet.restart();
        else if (quiet.elapsed() >= kQuietMs)
            return now;
        last = now;
    }
    return {};
}

bool XvfbProgram::waitFor(const std::function<bool()> &condition, int limitMs) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() >= limitMs || !running())
            return condition();
        pause(100);
    }
    return true;
}

QImage XvfbProgram::videoFrame(const QRect &area) {
    QImage before = grab();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kFaultMs && running()) {
        pause(200);
        QImage now = grab();
        if (difference(before, now, area) > kChange && brightness(now, area) > 20)
            return now;
        before = std::move(now);
    }
    return {};
}

QImage XvfbProgram::introduction(const QImage &before) {
    // Light title text on the frame's dark top, where the bare background has none.
    const auto titled = [this] { return lightPixels(grab(), QRect(20, 10, 600, 70), 150) > 200; };
    if (!waitFor(titled, 180000))
        return {};
    return nextPicture(before);
}

bool XvfbProgram::scanned() {
    FirstRun seen;
    if (!startServer() || !firstRun(seen)) {
        ADD_FAILURE() << output().toStdString();
        return false;
    }
    key(QStringLiteral("Escape"));
    const std::optional<int> status = finish();
    EXPECT_EQ(status, 0) << output().toStdString();
    return status == 0;
}

bool XvfbProgram::firstRun(FirstRun &seen) {
    const QImage empty = grab();
    if (!start()) {
        ADD_FAILURE() << "the program does not start";
        return false;
    }
    const auto step = [&](QImage &picture, const QImage &before, const char *what) {
        picture = nextPicture(before);
        if (picture.isNull())
            ADD_FAILURE() << what << " did not show; " << output().toStdString();
        return !picture.isNull();
    };
    seen.agreement = introduction(empty);
    if (seen.agreement.isNull()) {
        ADD_FAILURE() << "the agreement did not show; " << output().toStdString();
        return false;
    }
    seen.agreedBefore = storedSetting(kAgreementKey);
    // Accept has the focus, then Continue on each page.
    key(QStringLiteral("Return"));
    if (!step(seen.about, seen.agreement, "the about page"))
        return false;
    key(QStringLiteral("Return"));
    // The instruction pages' pictures move below their headings.
    const QRect headings(0, 0, kScreen.width(), 190);
    seen.instructions = nextPicture(seen.about, 90000, {}, headings);
    if (seen.instructions.isNull())
        ADD_FAILURE() << "the first instruction page did not show; " << output().toStdString();
    if (seen.instructions.isNull())
        return false;
    // The other instruction pages, then the country page.
    seen.countries = seen.instructions;
    for (int page = 2; page <= kInstructionPages + 1; ++page) {
        key(QStringLiteral("Return"));
        const QImage next = nextPicture(seen.countries, 90000, {}, headings);
        if (next.isNull()) {
            ADD_FAILURE() << (page <= kInstructionPages ? "instruction page " + std::to_string(page)
                                                        : "the country page")
                          << " did not show; " << output().toStdString();
            return false;
        }
        seen.countries = next;
    }
    // Full Scan, Finland, Germany.
    key(QStringLiteral("Right"));
    key(QStringLiteral("Right"));
    QImage chosen;
    if (!step(chosen, seen.countries, "the chosen country"))
        return false;
    seen.countries = chosen;
    // From the table to Continue.
    key(QStringLiteral("Tab"));
    key(QStringLiteral("Return"));
    const auto playing = [&] { return !lastShownChannel().isEmpty(); };
    const auto noteSearched = [&] {
        for (const QString &multiplex : openMultiplexes())
            if (!seen.searched.contains(multiplex))
                seen.searched << multiplex;
    };
    if (!waitFor(
            [&] {
                noteSearched();
                return !seen.searched.isEmpty();
            },
            kFaultMs)) {
        ADD_FAILURE() << "the search tunes no multiplex (screen in "
                      << savePng(grab(), QStringLiteral("first-run-failure.png")).toStdString() << "); "
                      << output().toStdString();
        return false;
    }
    seen.searching = nextPicture(chosen, kFaultMs, playing);
    noteSearched();
    if (seen.searching.isNull()) {
        ADD_FAILURE() << "the search did not show; " << output().toStdString();
        return false;
    }
    // Its result shows briefly, between the search's picture in the middle and the first
    // channel's: the last picture before the channel that shows the background there. The
    // channel can follow before a grab sees that background, on a busy machine above all; the
    // first picture after the search serves then.
    const QRect middle(700, 400, 520, 280);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 120000 && running()) {
        const QImage now = grab();
        noteSearched();
        const int grey = brightness(now, kVideoArea);
        const bool changed = difference(now, seen.searching, middle) > 0.5;
        // The background's dark gradient, not black nor the channel's bright picture.
        const bool between = changed && grey > 15 && grey < 60;
        if (between || (changed && seen.result.isNull()))
            seen.result = now;
        if (!between && !seen.result.isNull() && !lastShownChannel().isEmpty())
            break;
    }
    if (seen.result.isNull()) {
        ADD_FAILURE() << "the search showed no result; " << output().toStdString();
        return false;
    }
    seen.liveTv = plays(QStringLiteral("Vemo One"), QStringLiteral("474000000.ts"));
    if (seen.liveTv.isNull())
        ADD_FAILURE() << "the first channel does not play after the search; " << output().toStdString();
    return !seen.liveTv.isNull();
}

QImage XvfbProgram::plays(const QString &channel, const QString &multiplex) {
    const auto tuned = [&] { return lastShownChannel() == channel && openMultiplexes() == QStringList{multiplex}; };
    if (!waitFor(tuned, kFaultMs)) {
        ADD_FAILURE() << channel.toStdString() << " is not tuned: the data folder names \""
                      << lastShownChannel().toStdString() << "\", the stick has open \""
                      << openMultiplexes().join(' ').toStdString() << "\""
                      << (running() ? "" : ", the program has ended") << " (screen in "
                      << savePng(grab(), QStringLiteral("plays-failure.png")).toStdString() << ")";
        return {};
    }
    const QImage frame = videoFrame();
    if (frame.isNull())
        ADD_FAILURE() << channel.toStdString() << " is tuned, but no frame reaches the video (screen in "
                      << savePng(grab(), QStringLiteral("plays-failure.png")).toStdString() << ")";
    return frame;
}

QStringList XvfbProgram::openMultiplexes() const {
    QStringList open;
    if (!running())
        return open;
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(program_->processId()));
    for (const QString &entry : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QFileInfo target(QFileInfo(descriptors.filePath(entry)).symLinkTarget());
        for (const char *multiplex : kMultiplexes)
            if (target.fileName() == QLatin1String(multiplex) && !open.contains(target.fileName()))
                open << target.fileName();
    }
    open.sort();
    return open;
}

QString XvfbProgram::lastShownChannel() const {
    const std::string database = (home_.path() / "programdata" / "ce_db.dat").string();
    sqlite3 *db = nullptr;
    QString name;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt *query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM system_string_property WHERE key = 'system.last_shown_service'",
                               -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(query, 0)));
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return name;
}

QString XvfbProgram::storedSetting(const QString &key) const {
    const QSettings store(path(QStringLiteral("config/Vemo Technologies/VemoMTV.conf")), QSettings::IniFormat);
    return store.value(key).toString();
}

QString XvfbProgram::path(const QString &name) const {
    return QString::fromStdString((home_.path() / name.toStdString()).string());
}

} // namespace vemo_test
