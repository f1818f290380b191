#include "pictures/PictureDecoder.h"

#define VEMO_LOG_SOURCE "src/pictures/PictureDecoder"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>

#include "Utils/ErrorLog.h"
#include "Utils/FileDescriptor.h"
#include "pictures/PictureDecoderAnswer.h"
#include "pictures/PictureDecoderWire.h"
#include "Utils/ThemeFiles.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace picture_decoder {

namespace {

using picture_wire::Answer;
using picture_wire::Ask;
using picture_wire::Reply;
using picture_wire::Request;

// What one request came to: the decoder's answer (with the pixels of a picture), or why it gave
// none (`why`, for the log line): it went past a limit or failed on what it was given, which it
// would do again (LeftOut); it gave no answer in time, or none that could be read, or was killed
// from outside (Lost); the
// file to read was none that may be read (Unread); no
// decoder could be started (asked again from `askAgainAt` on, never when 0); or its asker no
// longer wanted it when its turn came (Dropped).
struct Outcome {
    enum Kind { Answered, LeftOut, Lost, NoDecoder, Dropped, Unread } kind = NoDecoder;
    Answer answer = Answer::NoPicture;
    QImage image;
    QString why;
    QRectF bounds;       // an element's
    int readerError = 0; // NoPicture for a picture: what Qt's reader said of it
    int64_t decoderMs = 0;
    int64_t askAgainAt = 0;
};

Outcome failed(Outcome::Kind kind, const QString &why) {
    Outcome outcome;
    outcome.kind = kind;
    outcome.why = why;
    return outcome;
}

Request request(Ask ask, const Digest &sheet = {}, QSize size = {}) {
    Request r{picture_wire::kMagic, ask, size.width(), size.height(), {}};
    std::memcpy(r.sheet.bytes, sheet.data(), sheet.size());
    return r;
}

// The fonts the program draws with (addApplicationFont), each given to every decoder as a sealed
// memfd that it loads before it reads anything; `generation` counts the changes.
class GivenFonts {
public:
    struct Given {
        std::vector<std::shared_ptr<const FileDescriptor>> memfds;
        int generation = 0;
    };

    // False when the memfd could not be made.
    bool add(const QByteArray &font) {
        const Digest digest = pictures::digestOf(font);
        const std::lock_guard<std::mutex> lock(mutex_);
        if (std::find(digests_.begin(), digests_.end(), digest) != digests_.end())
            return true;
        auto memfd = std::make_shared<const FileDescriptor>(
            picture_wire::sealedCopy("picture-font", font.constData(), std::size_t(font.size())));
        if (!*memfd)
            return false;
        given_.memfds.push_back(std::move(memfd));
        digests_.push_back(digest);
        ++given_.generation;
        return true;
    }
    Given given() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return given_;
    }
    int generation() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return given_.generation;
    }

private:
    std::mutex mutex_;
    Given given_;
    std::vector<Digest> digests_;
};

GivenFonts &givenFonts() {
    static GivenFonts fonts;
    return fonts;
}

// What of the program's environment a decoder gets: the languages, and where fontconfig finds the
// user's fonts and settings; nothing else (a library preloaded into the program, the user's other
// settings). Qt's platform is one that needs no display.
std::vector<QByteArray> decoderEnvironment() {
    std::vector<QByteArray> environment{QByteArrayLiteral("QT_QPA_PLATFORM=offscreen")};
    for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_ADDRESS", "LC_COLLATE", "LC_CTYPE", "LC_IDENTIFICATION",
                             "LC_MEASUREMENT", "LC_MESSAGES", "LC_MONETARY", "LC_NAME", "LC_NUMERIC", "LC_PAPER",
                             "LC_TELEPHONE", "LC_TIME", "HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                             "XDG_DATA_DIRS", "FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        if (qEnvironmentVariableIsSet(name))
            environment.push_back(QByteArray(name) + '=' + qgetenv(name));
    return environment;
}

// waitid's P_PIDFD, which the C library's headers do not name yet.
constexpr idtype_t waitByPidfd = idtype_t(3);

QString programBeside() {
    const QString own = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString folder = QFileInfo(own).absolutePath();
    for (const QString &candidate : {folder + QStringLiteral("/vemo_picture_decoder"),
                                     folder + QStringLiteral("/../bin/vemo_picture_decoder")})
        if (QFileInfo(candidate).isExecutable())
            return QFileInfo(candidate).canonicalFilePath();
    return folder + QStringLiteral("/vemo_picture_decoder");
}

// Tests hear of each request sent, once its deadline is set (onRequestSent).
struct SentNotice {
    std::mutex mutex;
    std::condition_variable idle;
    std::function<void(int64_t)> listener;
    int calling = 0;
};

SentNotice &sentNotice() {
    static SentNotice notice;
    return notice;
}

void notifySent(int64_t pid) {
    SentNotice &notice = sentNotice();
    std::function<void(int64_t)> listener;
    {
        const std::lock_guard<std::mutex> lock(notice.mutex);
        if (!notice.listener)
            return;
        listener = notice.listener;
        ++notice.calling;
    }
    listener(pid);
    const std::lock_guard<std::mutex> lock(notice.mutex);
    --notice.calling;
    notice.idle.notify_all();
}

// What Qt's reader says of a picture it could not read, by the code the decoder passed on: only
// the code is taken from it.
QString readerErrorText(int code) {
    switch (code) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("File not found");
    case QImageReader::DeviceError:
        return QStringLiteral("Invalid device");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("Unsupported image format");
    case QImageReader::InvalidDataError:
        return QStringLiteral("Unable to read image data");
    default:
        return QStringLiteral("Unknown error");
    }
}

// The decoder process, driven by the service's thread alone.
class Decoder {
public:
    // `stopping`, a descriptor that becomes readable when the program is ending, ends a wait for
    // the decoder early. `published` shows the process id of the decoder that runs (0: none) to
    // other threads. `missingSaid`: whether a decoder has said that the program is missing, which
    // is said once.
    Decoder(int stopping, std::atomic<int64_t> &published, std::atomic<bool> &missingSaid)
        : stopping_(stopping), published_(published), missingSaid_(missingSaid) {}
    ~Decoder() { stop(); }

    // Sends the request with `bytes` and waits for its answer, starting the decoder first when none
    // runs. A decoder that went away between two requests is started anew and asked again.
    Outcome ask(const Request &request, const QByteArray &bytes) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The program has fonts the decoder was not given.
            if (running() && fontsGiven_ != givenFonts().generation())
                stop();
            if (!running() && !start())
                return noDecoder();
            const Prepared prepared = prepare();
            if (prepared == Prepared::Failed) {
                failedStart(QStringLiteral("its processor time could not be limited"));
                return noDecoder();
            }
            if (prepared == Prepared::Ready && send(request, bytes)) {
                asked_ = request.ask;
                const int64_t sent = int64_t(mibu_time_get_tick());
                notifySent(pid());
                Outcome outcome = answer(request, sent + deadlineMs);
                outcome.decoderMs = int64_t(mibu_time_get_tick()) - sent;
                if (outcome.kind == Outcome::Answered)
                    retryMs_ = firstRetryMs;
                if (outcome.kind == Outcome::Lost)
                    outcome.askAgainAt = int64_t(mibu_time_get_tick());
                return outcome;
            }
            stop();
        }
        return failed(Outcome::Lost, QStringLiteral("the decoder took no request"));
    }

    // Ends the decoder: killed, and waited for.
    void stop() {
        if (running())
            end(true);
    }

    pid_t pid() const { return process_ ? process_->pid : 0; }
    void setProgram(const QString &path) {
        stop();
        program_ = path;
        cannotStart_ = false;
        missingSaid_ = false;
        retryAt_ = 0;
        retryMs_ = firstRetryMs;
    }

private:
    bool running() const { return process_.has_value(); }

    // No decoder now: asked again once the next start may be tried; never without a program.
    Outcome noDecoder() const {
        Outcome outcome;
        outcome.askAgainAt = cannotStart_ ? 0 : std::max<int64_t>(retryAt_, int64_t(mibu_time_get_tick()));
        return outcome;
    }

    // A missing program is not tried again; after a start that failed, the next waits a pause
    // that grows with each failure, so that one failure does not decide the run.
    bool start() {
        if (cannotStart_ || int64_t(mibu_time_get_tick()) < retryAt_)
            return false;
        QString why;
        switch (spawn(&why)) {
        case Spawn::Ready:
            return true;
        case Spawn::Missing:
            cannotStart_ = true;
            if (!missingSaid_.exchange(true))
                VEMO_ERR("the picture decoder %s could not be started (%s): pictures are left out",
                         qUtf8Printable(program()), qUtf8Printable(why));
            return false;
        case Spawn::Failed:
            failedStart(why);
            return false;
        }
        return false;
    }

    void failedStart(const QString &why) {
        stop();
        retryAt_ = int64_t(mibu_time_get_tick()) + retryMs_;
        VEMO_ERR("the picture decoder %s failed to start (%s): pictures are left out until it is started again "
                 "in %d ms",
                 qUtf8Printable(program()), qUtf8Printable(why), retryMs_);
        retryMs_ = std::min(retryMs_ * 2, longestRetryMs);
    }

    QString program() const { return program_.isEmpty() ? programBeside() : program_; }

    enum class Spawn {
        Ready,
        Missing,
        Failed
    };
    Spawn spawn(QString *why) {
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
            *why = QString::fromLocal8Bit(std::strerror(errno));
            return Spawn::Failed;
        }
        FileDescriptor ours(pair[0]);
        const GivenFonts::Given fonts = givenFonts().given();
        // What the decoder gets, moved above the numbers it gets it at, so that no dup2 below
        // overwrites another's source and each clears close-on-exec.
        const int above = picture_wire::kFirstFont + int(fonts.memfds.size());
        std::vector<FileDescriptor> passed;
        passed.emplace_back(::fcntl(pair[1], F_DUPFD_CLOEXEC, above));
        ::close(pair[1]);
        for (const auto &font : fonts.memfds)
            passed.emplace_back(::fcntl(font->get(), F_DUPFD_CLOEXEC, above));
        if (std::any_of(passed.begin(), passed.end(), [](const FileDescriptor &fd) { return !fd; })) {
            *why = QString::fromLocal8Bit(std::strerror(errno));
            return Spawn::Failed;
        }
        const QByteArray path = QFile::encodeName(program());
        const QByteArray parent = QByteArray::number(qint64(::getpid()));
        char *argv[] = {const_cast<char *>(path.constData()), const_cast<char *>(parent.constData()), nullptr};
        std::vector<QByteArray> environment = decoderEnvironment();
        std::vector<char *> env;
        for (QByteArray &entry : environment)
            env.push_back(entry.data());
        env.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        // Nothing of the program's but its wire and its fonts: no terminal to type into, no
        // descriptor of the program's to write to.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        for (std::size_t i = 0; i < passed.size(); ++i)
            posix_spawn_file_actions_adddup2(&actions, passed[i].get(), picture_wire::kSocket + int(i));
        posix_spawn_file_actions_addclosefrom_np(&actions, above);
        // A session of its own, without a controlling terminal, whose process group ends with it;
        // no signal blocked and none ignored: the limits' signals must end the decoder.
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
        pid_t pid = -1;
        const int spawned = ::posix_spawn(&pid, path.constData(), &actions, &attributes, argv, env.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (spawned != 0) {
            *why = QString::fromLocal8Bit(std::strerror(spawned));
            const bool missing = spawned == ENOENT || spawned == EACCES || spawned == ENOEXEC || spawned == ENOTDIR;
            return missing ? Spawn::Missing : Spawn::Failed;
        }
        FileDescriptor pidfd(int(::syscall(SYS_pidfd_open, pid, 0)));
        if (!pidfd) {
            *why = QStringLiteral("it could not be watched: ") + QString::fromLocal8Bit(std::strerror(errno));
            // Not waited for yet, the number is still the decoder's.
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            return Spawn::Failed;
        }
        process_.emplace(pid, std::move(ours), std::move(pidfd));
        published_ = pid;
        fontsGiven_ = fonts.generation;
        // Set from outside before the decoder is given anything to read: it cannot raise a hard
        // limit, and no core is written when the processor-time limit ends it.
        const rlimit space{rlim_t(addressSpaceBytes), rlim_t(addressSpaceBytes)};
        const rlimit cpu{rlim_t(requestCpuSeconds), rlim_t(lifetimeCpuSeconds)};
        const rlimit core{0, 0};
        if (::prlimit(pid, RLIMIT_AS, &space, nullptr) != 0 || ::prlimit(pid, RLIMIT_CPU, &cpu, nullptr) != 0 ||
            ::prlimit(pid, RLIMIT_CORE, &core, nullptr) != 0) {
            *why = QStringLiteral("its limits could not be set: ") + QString::fromLocal8Bit(std::strerror(errno));
            end(true);
            return Spawn::Failed;
        }
        Reply ready{};
        std::optional<FileDescriptor> extra;
        Outcome failure;
        // Otherwise the decoder has ended already.
        if (!receive(&ready, &extra, &failure, int64_t(mibu_time_get_tick()) + deadlineMs)) {
            *why = failure.why;
            return Spawn::Failed;
        }
        if (ready.answer == Answer::Ready && !*extra)
            return Spawn::Ready;
        *why = QStringLiteral("it did not say it was ready");
        end(true);
        return Spawn::Failed;
    }

    // Before a request: the processor time the request may take, over what the decoder used so
    // far. Anew when the decoder has ended, or is near the end of its life; Failed when it runs
    // and cannot be given that. The time used is asked of the kernel itself: a time library
    // preloaded into the program answers clock_gettime for every clock, the processor's too.
    enum class Prepared {
        Ready,
        Anew,
        Failed
    };
    Prepared prepare() {
        clockid_t clock;
        timespec used{};
        if (::clock_getcpuclockid(pid(), &clock) != 0 || ::syscall(SYS_clock_gettime, clock, &used) != 0 ||
            used.tv_sec < 0)
            return ended() ? Prepared::Anew : Prepared::Failed;
        const rlim_t soft = rlim_t(used.tv_sec) + 1 + requestCpuSeconds;
        if (soft > rlim_t(lifetimeCpuSeconds))
            return Prepared::Anew;
        const rlimit cpu{soft, rlim_t(lifetimeCpuSeconds)};
        if (::prlimit(pid(), RLIMIT_CPU, &cpu, nullptr) != 0)
            return ended() ? Prepared::Anew : Prepared::Failed;
        return Prepared::Ready;
    }

    bool ended() const {
        pollfd watched{process_->pidfd.get(), POLLIN, 0};
        return ::poll(&watched, 1, 0) != 0;
    }

    bool send(const Request &request, const QByteArray &bytes) {
        const FileDescriptor memory(picture_wire::sealedCopy("picture-request", bytes.constData(), size_t(bytes.size())));
        return memory && picture_wire::sendRecord(process_->socket.get(), &request, sizeof request, memory.get(), false) ==
                   long(sizeof request);
    }

    // The decoder's answer to `request`. One that does not match what was asked ends the decoder.
    Outcome answer(const Request &request, int64_t deadline) {
        Reply reply{};
        std::optional<FileDescriptor> passed;
        Outcome outcome;
        if (!receive(&reply, &passed, &outcome, deadline))
            return outcome;
        TakenAnswer taken = takeAnswer(request, reply, passed ? passed->get() : -1);
        if (!taken.matches) {
            end(true);
            return failed(Outcome::Lost, taken.why);
        }
        outcome.kind = Outcome::Answered;
        outcome.answer = reply.answer;
        outcome.readerError = reply.readerError;
        outcome.image = std::move(taken.pixels);
        outcome.bounds = taken.bounds;
        return outcome;
    }

    // Waits for the decoder's next record until `deadline` on the core clock: true with the
    // record (and the descriptor passed with it, if any). Otherwise the decoder has ended or been
    // killed and waited for, and `failure` says what ended it: LeftOut when it ended by itself on
    // what it was given, Lost when it gave no answer in time or none that could be read, or was
    // killed from outside (the kernel's memory killer, a user): nothing says what it was given
    // had to do with that.
    bool receive(Reply *reply, std::optional<FileDescriptor> *passed, Outcome *failure, int64_t deadline) {
        const auto lost = [this, failure](const QString &why) {
            end(true);
            *failure = failed(Outcome::Lost, why);
            return false;
        };
        for (;;) {
            const int64_t remaining = deadline - int64_t(mibu_time_get_tick());
            if (remaining <= 0)
                return lost(QStringLiteral("the decoder gave no answer within %1 ms").arg(deadlineMs));
            pollfd watched[3] = {
                {process_->socket.get(), POLLIN, 0}, {process_->pidfd.get(), POLLIN, 0}, {stopping_, POLLIN, 0}};
            const int ready = mibu_poll_until_tick(watched, 3, uint64_t(deadline));
            if (ready < 0)
                return lost(QStringLiteral("the decoder could not be waited for"));
            if (ready == 0)
                continue;
            if (watched[2].revents != 0)
                return lost(QStringLiteral("the program ends"));
            if (watched[0].revents & POLLIN) {
                const Record record = readRecord(reply, passed);
                if (record == Record::Read)
                    return true;
                if (record == Record::Garbled)
                    return lost(QStringLiteral("the decoder's answer could not be read"));
            }
            // Hung up or exited, with nothing more to read.
            bool fromOutside = false;
            const QString why = end(false, &fromOutside);
            *failure = failed(fromOutside ? Outcome::Lost : Outcome::LeftOut, why);
            return false;
        }
    }

    enum class Record {
        Read,
        End,
        Garbled
    };
    Record readRecord(Reply *reply, std::optional<FileDescriptor> *passed) {
        // One byte more than a reply, to tell a longer record from one.
        char buffer[sizeof(Reply) + 1];
        int fd = -1;
        bool whole = false;
        const long got = picture_wire::receiveRecord(process_->socket.get(), buffer, sizeof buffer, &fd, &whole, false);
        passed->emplace(fd);
        // A decoder gone with a request unread resets its end of the socket.
        if (got == 0 || (got < 0 && errno == ECONNRESET))
            return Record::End;
        if (got != long(sizeof(Reply)) || !whole)
            return Record::Garbled;
        std::memcpy(reply, buffer, sizeof(Reply));
        return reply->magic == picture_wire::kMagic ? Record::Read : Record::Garbled;
    }

    // Ends the decoder, once: killed first when `kill` says so or when it has not ended by the
    // deadline, then waited for; says what ended it, and whether it was killed by another than
    // this program (`fromOutside`). What it left in its process group is killed while the
    // group's number is still its own: the decoder, not yet waited for, holds it.
    QString end(bool kill, bool *fromOutside = nullptr) {
        const Process &ending = *process_;
        pollfd ended{ending.pidfd.get(), POLLIN, 0};
        const bool killedHere =
            kill || mibu_poll_until_tick(&ended, 1, mibu_time_get_tick() + uint64_t(deadlineMs)) <= 0;
        if (killedHere)
            ::syscall(SYS_pidfd_send_signal, ending.pidfd.get(), SIGKILL, nullptr, 0);
        if (ending.pid > 1)
            ::kill(-ending.pid, SIGKILL);
        siginfo_t status{};
        while (::waitid(waitByPidfd, id_t(ending.pidfd.get()), &status, WEXITED) < 0 && errno == EINTR) {
        }
        process_.reset();
        published_ = 0;
        const bool exited = status.si_code == CLD_EXITED;
        const int signal = exited ? 0 : status.si_status;
        if (exited && status.si_status == picture_wire::kOutOfMemoryExit)
            return QStringLiteral("it needs more than the decoder's %1 MB of memory").arg(addressSpaceBytes >> 20);
        if (signal == SIGPROF)
            return QStringLiteral("it takes more than the %1 ms of processor time the decoder gives it")
                .arg(asked_ == Ask::Picture ? pictureCpuMs
                     : asked_ == Ask::Sheet ? sheetCpuMs
                                            : elementCpuMs);
        if (signal == SIGXCPU)
            return QStringLiteral("it takes more than %1 s of processor time").arg(requestCpuSeconds);
        if (exited && status.si_status == picture_wire::kNoSandboxExit)
            return QStringLiteral("the kernel would not take the rights it gives up");
        if (signal == SIGSYS)
            return QStringLiteral("the decoder tried what it may not do, and was stopped");
        if (signal == SIGKILL && !killedHere) {
            if (fromOutside)
                *fromOutside = true;
            return QStringLiteral("the decoder was killed from outside");
        }
        if (!exited)
            return QStringLiteral("the decoder ended with signal %1").arg(signal);
        return QStringLiteral("the decoder ended with status %1").arg(status.si_status);
    }

    // A decoder that runs: its process, the socket to it, and a descriptor of the process that
    // tells when it ends.
    struct Process {
        Process(pid_t id, FileDescriptor to, FileDescriptor watched)
            : pid(id),
              socket(std::move(to)),
              pidfd(std::move(watched)) {}
        pid_t pid;
        FileDescriptor socket, pidfd;
    };

    const int stopping_;
    std::atomic<int64_t> &published_;
    std::atomic<bool> &missingSaid_;
    Ask asked_ = Ask::Picture; // the request the decoder works on
    QString program_;
    bool cannotStart_ = false;
    // No start before this tick of the core clock; the pause after the next failed start.
    int64_t retryAt_ = 0;
    int retryMs_ = firstRetryMs;
    // The fonts the decoder that runs was given (GivenFonts::generation).
    int fontsGiven_ = 0;
    std::optional<Process> process_;
};

struct Job {
    Request request{};
    QByteArray bytes;
    // Element: the sheet's bytes, read into a decoder that does not hold the sheet (yet).
    QByteArray sheet;
    // The file to read on the service's thread.
    QString path;
    // Outside data that nobody waits for.
    bool outside = false;
    // Asked when its turn comes: when false, it is dropped.
    std::function<bool()> wanted;
    // Test control, run in place of a request.
    std::function<void(Decoder &)> control;
    // Called on the service's thread.
    std::function<void(Outcome)> done;
};

Outcome handle(Decoder &decoder, Job &job) {
    if (!job.path.isEmpty()) {
        std::optional<QByteArray> bytes = theme_files::readRegularFile(job.path, theme_files::maxPictureBytes);
        if (!bytes)
            return failed(Outcome::Unread, QStringLiteral("it could not be read"));
        job.bytes = std::move(*bytes);
    }
    const auto sheetUnknown = [&job](const Outcome &outcome) {
        return job.request.ask == Ask::Element && outcome.kind == Outcome::Answered &&
               outcome.answer == Answer::UnknownSheet;
    };
    Outcome outcome = decoder.ask(job.request, job.bytes);
    // The decoder was started anew since it read the sheet: it reads it again first. It may be
    // started anew again between the two (killed from outside as it answered), which says nothing
    // of the element: no answer this time.
    for (int reread = 0; reread < 2 && sheetUnknown(outcome); ++reread) {
        Request sheet = job.request;
        sheet.ask = Ask::Sheet;
        const Outcome read = decoder.ask(sheet, job.sheet);
        if (read.kind != Outcome::Answered || read.answer != Answer::Done)
            return read;
        outcome = decoder.ask(job.request, job.bytes);
    }
    if (!sheetUnknown(outcome))
        return outcome;
    Outcome lost = failed(Outcome::Lost, QStringLiteral("the decoder lost the sheet before it drew"));
    lost.askAgainAt = int64_t(mibu_time_get_tick());
    return lost;
}

// A thread that owns one decoder, and the jobs waiting for it in the order they came; control
// jobs go first. Outside data that nobody waits for is bounded.
class Lane {
public:
    explicit Lane(std::atomic<bool> &missingSaid) : missingSaid_(missingSaid) {}
    ~Lane() {
        // A forked child has no thread to stop.
        if (owner_ != ::getpid())
            return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            wake_.notify_one();
        }
        const uint64_t one = 1;
        (void)!::write(stopped_.get(), &one, sizeof one);
        if (thread_.joinable())
            thread_.join();
    }

    // False when the job is outside data and too many such wait already.
    bool post(Job job) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!thread_.joinable())
            thread_ = std::thread([this] { loop(); });
        if (job.control) {
            jobs_.push_front(std::move(job));
        } else if (!job.outside) {
            jobs_.push_back(std::move(job));
        } else if (outside_ < maxWaiting) {
            jobs_.push_back(std::move(job));
            ++outside_;
        } else {
            return false;
        }
        wake_.notify_one();
        return true;
    }

    int64_t pid() const { return pid_.load(); }

private:
    void loop() {
        Decoder decoder(stopped_.get(), pid_, missingSaid_);
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (stopping_)
                    break;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                if (job.outside)
                    --outside_;
            }
            Outcome outcome;
            if (job.control)
                job.control(decoder);
            else if (!job.wanted || job.wanted())
                outcome = handle(decoder, job);
            else
                outcome.kind = Outcome::Dropped;
            job.done(std::move(outcome));
        }
        // Requests still waiting are left out.
        std::deque<Job> left;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            left.swap(jobs_);
        }
        for (Job &job : left)
            job.done({});
    }

    std::atomic<bool> &missingSaid_;
    const pid_t owner_ = ::getpid();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    int outside_ = 0;
    std::atomic<bool> stopping_{false};
    // Readable once the lane stops: a decoder's wait ends at once.
    const FileDescriptor stopped_{::eventfd(0, EFD_CLOEXEC)};
    std::atomic<int64_t> pid_{0};
    std::thread thread_;
};

// The decoders and the requests waiting for them. What a caller waits for (the interface, as a
// rule) has a decoder of its own: it never waits behind outside data that nobody waits for,
// which the other decoder takes.
class Service {
public:
    static Service &get() {
        static Service service;
        return service;
    }

    Outcome run(Job job) {
        std::promise<Outcome> promise;
        std::future<Outcome> result = promise.get_future();
        job.done = [&promise](Outcome outcome) { promise.set_value(std::move(outcome)); };
        waited_.post(std::move(job));
        return result.get();
    }

    // Queued for the decoder of what callers wait for, without waiting here.
    void post(Job job) { waited_.post(std::move(job)); }

    // False when too many pictures from outside wait already.
    bool outside(Job job) {
        job.outside = true;
        return outside_.post(std::move(job));
    }

    // Runs `change` on each decoder, in turn, once the job each works on is done.
    void control(const std::function<void(Decoder &)> &change) {
        for (Lane *lane : {&waited_, &outside_}) {
            std::promise<void> done;
            Job job;
            job.control = change;
            job.done = [&done](Outcome) { done.set_value(); };
            lane->post(std::move(job));
            done.get_future().wait();
        }
    }

    int64_t pid() const { return waited_.pid(); }

private:
    Service() = default;

    std::atomic<bool> missingSaid_{false};
    Lane waited_{missingSaid_}, outside_{missingSaid_};
};

// Why the decoder refused a picture, for its line.
QString refusal(const Outcome &outcome, bool sheet) {
    if (sheet)
        return QStringLiteral("it is no SVG text that may be read");
    switch (outcome.answer) {
    case Answer::TooManyPixels:
        return QStringLiteral("it decodes to more than %1 pixels").arg(theme_files::maxPicturePixels);
    case Answer::TooMuchMemory:
        return QStringLiteral("it needs more memory than the %1 MB a picture may take in the decoder")
            .arg(pictureAllocationMb);
    default:
        return QStringLiteral("it is no picture that may be read");
    }
}

// What a request's outcome tells its asker, with one line for what is left out: a picture is
// "left out", a sheet or one of its elements "not drawn". No line where no decoder could be
// started (said once already), where the asker dropped it, or where the asker says itself that
// the bytes are no picture (`noPicture`).
picture_decoder::Answer answerOf(const QString &what, Outcome outcome, bool sheet, bool noPicture = false) {
    picture_decoder::Answer answer;
    answer.decoderMs = outcome.decoderMs;
    answer.askAgainAt = outcome.askAgainAt;
    const char *leftOut = sheet ? "not drawn" : "left out";
    switch (outcome.kind) {
    case Outcome::NoDecoder:
        return answer;
    case Outcome::Dropped:
        answer.verdict = Verdict::OverLimit;
        return answer;
    case Outcome::Lost:
        VEMO_ERR("%s: %s this time, %s", qUtf8Printable(what), leftOut, qUtf8Printable(outcome.why));
        return answer;
    case Outcome::LeftOut:
        VEMO_ERR("%s: %s, %s", qUtf8Printable(what), leftOut, qUtf8Printable(outcome.why));
        answer.verdict = Verdict::OverLimit;
        return answer;
    case Outcome::Unread:
        VEMO_ERR("%s: %s, %s", qUtf8Printable(what), leftOut, qUtf8Printable(outcome.why));
        answer.verdict = Verdict::Refused;
        return answer;
    case Outcome::Answered:
        break;
    }
    if (outcome.answer == Answer::Done || outcome.answer == Answer::NoElement) {
        answer.verdict = Verdict::Within;
        answer.pixels = std::move(outcome.image);
        answer.bounds = outcome.bounds;
        return answer;
    }
    answer.verdict = Verdict::Refused;
    if (outcome.answer == Answer::NoPicture && !sheet) {
        answer.readerError = outcome.readerError;
        answer.readerText = readerErrorText(outcome.readerError);
    }
    if (!(noPicture && outcome.answer == Answer::NoPicture))
        VEMO_ERR("%s: %s, %s", qUtf8Printable(what), leftOut, qUtf8Printable(refusal(outcome, sheet)));
    return answer;
}

// Posts the job for the decoder of what callers wait for; `done` gets what it came to.
void ask(Job job, QString what, bool sheet, Answered done) {
    job.done = [what = std::move(what), sheet, done = std::move(done)](Outcome outcome) {
        done(answerOf(what, std::move(outcome), sheet));
    };
    Service::get().post(std::move(job));
}

} // namespace

QImage decode(const QString &name, const QByteArray &bytes) {
    Job job;
    job.request = request(Ask::Picture);
    job.bytes = bytes;
    return answerOf(name, Service::get().run(std::move(job)), false).pixels;
}

bool decodeOutside(const QString &name, QByteArray bytes, const QString &path, bool noPicture, Answered done) {
    Job job;
    job.request = request(Ask::Picture);
    job.bytes = std::move(bytes);
    job.path = path;
    job.done = [name, noPicture, done = std::move(done)](Outcome outcome) {
        done(answerOf(name, std::move(outcome), false, noPicture));
    };
    if (Service::get().outside(std::move(job)))
        return true;
    VEMO_ERR("%s: left out, %d pictures wait for the decoder already", qUtf8Printable(name), maxWaiting);
    return false;
}

void decodeFileWaited(const QString &path, QSize box, Answered done) {
    Job job;
    job.request = request(Ask::Picture, {}, box.isEmpty() ? QSize() : box);
    job.path = path;
    ask(std::move(job), path, false, std::move(done));
}

void readSheetWaited(const QString &name, const QByteArray &sheet, const Digest &digest, Answered done) {
    Job job;
    job.request = request(Ask::Sheet, digest);
    job.bytes = sheet;
    ask(std::move(job), name, true, std::move(done));
}

void drawElementWaited(const QString &name, const QByteArray &sheet, const Digest &digest, const QString &id,
                       QSize size, Answered done, std::function<bool()> wanted) {
    Job job;
    job.request = request(Ask::Element, digest, size);
    job.bytes = id.toUtf8();
    job.sheet = sheet;
    job.wanted = std::move(wanted);
    ask(std::move(job),
        QStringLiteral("%1: the element \"%2\" at %3 x %4").arg(name, id).arg(size.width()).arg(size.height()), true,
        std::move(done));
}

void measureElementWaited(const QString &name, const QByteArray &sheet, const Digest &digest, const QString &id,
                          Answered done, std::function<bool()> wanted) {
    Job job;
    job.request = request(Ask::Element, digest, QSize(0, 0));
    job.bytes = id.toUtf8();
    job.sheet = sheet;
    job.wanted = std::move(wanted);
    ask(std::move(job), QStringLiteral("%1: the element \"%2\"").arg(name, id), true, std::move(done));
}

void setProgram(const QString &path) {
    Service::get().control([path](Decoder &decoder) { decoder.setProgram(path); });
}

int64_t decoderPid() { return Service::get().pid(); }

int addApplicationFont(const QString &path) {
    const std::optional<QByteArray> font = theme_files::readRegularFile(path, picture_wire::kMaxFontBytes);
    if (!font)
        return -1;
    const int id = QFontDatabase::addApplicationFontFromData(*font);
    if (id >= 0 && !givenFonts().add(*font))
        VEMO_ERR("%s: the picture decoder could not be given the font, and draws text in it in another",
                 qUtf8Printable(path));
    return id;
}

void restart() {
    Service::get().control([](Decoder &decoder) { decoder.stop(); });
}

void onRequestSent(std::function<void(int64_t)> listener) {
    SentNotice &notice = sentNotice();
    std::unique_lock<std::mutex> lock(notice.mutex);
    notice.idle.wait(lock, [&notice] { return notice.calling == 0; });
    notice.listener = std::move(listener);
}

} // namespace picture_decoder
