// vemo_picture_decoder: decodes pictures and draws SVG elements for the program that started it,
// one request at a time (PictureDecoderWire.h), under the limits the program set on it. Each
// request also gets a processor-time timer of its own: SIGPROF, whose default action ends the
// process, so that a request that costs too much ends the decoder instead of stalling it. The
// program starts it anew for the next request. Once Qt, its picture formats and the program's
// fonts are loaded, and before it reads anything, it gives up every right its work does not need
// (giveUpRights).
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <list>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <utility>

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSemaphore>
#include <QSvgRenderer>
#include <QThreadPool>

#include "pictures/PictureDecoder.h"
#include "pictures/PictureDecoderWire.h"
#include "pictures/SvgCheck.h"
#include "pictures/SvgStill.h"
#include "Utils/ThemeFiles.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <linux/keyctl.h>
#include <linux/landlock.h>
#include <mqueue.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/personality.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using picture_wire::Answer;
using picture_wire::Ask;
using picture_wire::Reply;
using picture_wire::Request;

// The most bytes a request may bring: the largest file a theme may hold.
constexpr qint64 maxRequestBytes = theme_files::maxSvgBytes > theme_files::maxPictureBytes
                                       ? theme_files::maxSvgBytes
                                       : theme_files::maxPictureBytes;
// Sheets kept for the elements asked of them.
constexpr std::size_t keptSheets = 8;

[[noreturn]] void outOfMemory() { ::_exit(picture_wire::kOutOfMemoryExit); }

// Whether Qt refused to make a picture larger than its allocation limit since the last look: it
// says so only in a warning.
bool pastAllocationLimit = false;

int64_t cpuMicros() {
    timespec used{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return int64_t(used.tv_sec) * 1000000 + used.tv_nsec / 1000;
}

// The processor time the request being handled may still take; 0 stops the count.
void allowCpu(int ms) {
    itimerval timer{};
    timer.it_value.tv_sec = ms / 1000;
    timer.it_value.tv_usec = (ms % 1000) * 1000;
    ::setitimer(ITIMER_PROF, &timer, nullptr);
}

// A request's bytes, from the memfd that came with it.
bool readBytes(int fd, QByteArray *bytes) {
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || status.st_size < 0 || status.st_size > maxRequestBytes)
        return false;
    bytes->resize(status.st_size);
    return picture_wire::readWhole(fd, bytes->data(), size_t(status.st_size));
}

bool receive(Request *request, int *fd) {
    bool whole = false;
    return picture_wire::receiveRecord(picture_wire::kSocket, request, sizeof *request, fd, &whole, true) ==
               long(sizeof *request) &&
           whole && request->magic == picture_wire::kMagic;
}

void send(const Reply &reply, int fd = -1) { picture_wire::sendRecord(picture_wire::kSocket, &reply, sizeof reply, fd, true); }

Reply reply(Answer answer, int64_t since, int width = 0, int height = 0) {
    Reply r{};
    r.magic = picture_wire::kMagic;
    r.answer = answer;
    r.width = width;
    r.height = height;
    r.cpuMicros = cpuMicros() - since;
    return r;
}

Reply noPicture(int64_t since, QImageReader::ImageReaderError error) {
    Reply r = reply(Answer::NoPicture, since);
    r.readerError = error;
    return r;
}

// The answer file (picture_wire::answerFile), made before the rights go.
int answers = -1;

// The answer `done` with the image's pixels, premultiplied ARGB32, in the answer file beside it.
void sendPixels(QImage image, const Reply &done) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const qint64 length = qint64(image.width()) * image.height() * 4;
    // Premultiplied ARGB32 rows are whole words: the pixels are one block.
    if (image.isNull() || !picture_wire::writeWhole(answers, image.constBits(), size_t(length)))
        outOfMemory();
    send(done, answers);
}

// Whether Qt reads the bytes as an SVG text, which must pass the check first: a picture's
// format is told by its bytes, so an SVG text may come in any picture's guise.
bool isSvg(const QByteArray &format) { return format.startsWith("svg"); }

void decodePicture(const Request &request, const QByteArray &bytes, int64_t since) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // A compressed SVG text cannot be checked.
    if (format == "svgz" || (isSvg(format) && !theme_files::svgFault(bytes).isEmpty()))
        return send(noPicture(since, QImageReader::InvalidDataError));
    QSize size = reader.size();
    // Within a box: an SVG text is drawn as large as fits, rather than scaled as pixels; a larger
    // picture is made as large as fits, so that what it is shown at is all that is kept of it.
    const QSize box(request.width, request.height);
    if (size.isValid() && !box.isEmpty() && (isSvg(format) || size.width() > box.width() || size.height() > box.height())) {
        size = size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        reader.setScaledSize(size);
    }
    if (size.isValid() && qint64(size.width()) * size.height() > theme_files::maxPicturePixels)
        return send(reply(Answer::TooManyPixels, since));
    pastAllocationLimit = false;
    QImage image = reader.read();
    if (image.isNull())
        return send(pastAllocationLimit ? reply(Answer::TooMuchMemory, since) : noPicture(since, reader.error()));
    // Its header may have said less than it holds.
    if (qint64(image.width()) * image.height() > theme_files::maxPicturePixels)
        return send(reply(Answer::TooManyPixels, since));
    const Reply done = reply(Answer::Done, since, image.width(), image.height());
    sendPixels(std::move(image), done);
}

struct Sheet {
    picture_wire::Digest digest;
    std::unique_ptr<QSvgRenderer> renderer;
};

class Sheets {
public:
    QSvgRenderer *find(const picture_wire::Digest &digest) {
        for (auto i = kept_.begin(); i != kept_.end(); ++i)
            if (std::memcmp(i->digest.bytes, digest.bytes, sizeof digest.bytes) == 0) {
                kept_.splice(kept_.begin(), kept_, i);
                return kept_.front().renderer.get();
            }
        return nullptr;
    }
    void keep(const picture_wire::Digest &digest, std::unique_ptr<QSvgRenderer> renderer) {
        kept_.push_front({digest, std::move(renderer)});
        if (kept_.size() > keptSheets)
            kept_.pop_back();
    }

private:
    std::list<Sheet> kept_;
};

void readSheet(Sheets &sheets, const Request &request, const QByteArray &bytes, int64_t since) {
    if (!theme_files::svgFault(bytes).isEmpty())
        return send(reply(Answer::NoPicture, since));
    auto renderer = std::make_unique<QSvgRenderer>(theme_files::withoutAnimation(bytes));
    if (!renderer->isValid())
        return send(reply(Answer::NoPicture, since));
    sheets.keep(request.sheet, std::move(renderer));
    send(reply(Answer::Done, since));
}

void drawElement(Sheets &sheets, const Request &request, const QByteArray &id, int64_t since) {
    QSvgRenderer *renderer = sheets.find(request.sheet);
    if (!renderer)
        return send(reply(Answer::UnknownSheet, since));
    const QString element = QString::fromUtf8(id);
    if (!renderer->elementExists(element))
        return send(reply(Answer::NoElement, since));
    if (request.width == 0 && request.height == 0) {
        // Finding an element's bounds walks all it draws, as drawing it does.
        const QRectF bounds = renderer->boundsOnElement(element);
        Reply done = reply(Answer::Done, since);
        done.bounds[0] = bounds.x();
        done.bounds[1] = bounds.y();
        done.bounds[2] = bounds.width();
        done.bounds[3] = bounds.height();
        return send(done);
    }
    if (request.width <= 0 || request.height <= 0 ||
        qint64(request.width) * request.height > theme_files::maxPicturePixels)
        return send(reply(Answer::TooManyPixels, since));
    // The element stretched over the whole picture: the program shows these pixels.
    QImage image(request.width, request.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        outOfMemory();
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer->render(&painter, element, QRectF(0, 0, request.width, request.height));
    painter.end();
    const Reply done = reply(Answer::Done, since, request.width, request.height);
    sendPixels(std::move(image), done);
}

// The fonts the program draws with, from the memfds it passed: an SVG's text in them is drawn as
// the program draws it.
void loadFonts() {
    for (int fd = picture_wire::kFirstFont; ::fcntl(fd, F_GETFD) >= 0; ++fd) {
        struct stat status {};
        QByteArray font;
        if (::fstat(fd, &status) == 0 && status.st_size > 0 && status.st_size <= picture_wire::kMaxFontBytes) {
            font.resize(status.st_size);
            if (picture_wire::readWhole(fd, font.data(), size_t(status.st_size)))
                QFontDatabase::addApplicationFontFromData(font);
        }
        ::close(fd);
    }
}

// What Qt loads when first asked, loaded before the rights to load it go: the fonts (an SVG's
// text), and every picture format's plugin (no file but a font may be opened later, and no code
// mapped).
void prepare() {
    {
        QImage text(64, 16, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&text);
        painter.setFont(QFont(QStringLiteral("Sans")));
        painter.drawText(0, 12, QStringLiteral("Ag"));
    }
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader(&empty, format).canRead();
    }
}

// The threads of Qt's pool, on which it converts and scales large pictures, started now and kept
// for the decoder's life: a thread Qt starts names itself, a call the filter does not allow.
void keepPoolThreads() {
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const int threads = pool->maxThreadCount();
    QSemaphore started, go, done;
    for (int i = 0; i < threads; ++i)
        pool->start([&] {
            started.release();
            go.acquire();
            done.release();
        });
    started.acquire(threads);
    go.release(threads);
    done.acquire(threads);
}

// Where the kernel offers Landlock, what the decoder and the threads it starts from now on may
// open is only what the font folders hold, for reading. False when the kernel offers it and would
// not take the rule; true where it has none.
bool openOnlyFonts() {
    if (::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) < 1)
        return true;
    landlock_ruleset_attr handled{};
    // Every right on files of the first version, which every kernel that offers Landlock knows.
    handled.handled_access_fs = (LANDLOCK_ACCESS_FS_MAKE_SYM << 1) - 1;
    const int ruleset = int(::syscall(SYS_landlock_create_ruleset, &handled, sizeof handled, 0));
    if (ruleset < 0)
        return false;
    bool given = true;
    // None when fontconfig has no configuration: then only the program's fonts are drawn with.
    FcStrList *folders = FcConfigGetFontDirs(nullptr);
    while (const FcChar8 *folder = folders ? FcStrListNext(folders) : nullptr) {
        const int fd = ::open(reinterpret_cast<const char *>(folder), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            continue;
        landlock_path_beneath_attr rule{};
        rule.allowed_access = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
        rule.parent_fd = fd;
        given = given && ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
        ::close(fd);
    }
    if (folders)
        FcStrListDone(folders);
    given = given && ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    ::close(ruleset);
    return given;
}

// Gives up, for good and for all its threads, every call its work does not need once it is
// prepared: a call not allowed below ends the decoder (SIGSYS), whatever a later kernel adds.
// Each allowed call is argument-checked where its arguments tell harm from work. False when the
// kernel would not take the filter.
bool giveUpRights() {
    const scmp_filter_ctx filter = seccomp_init(SCMP_ACT_KILL_PROCESS);
    if (!filter)
        return false;
    // A call of another architecture's table would pass by the rules below; the filter holds
    // for the threads started before it too.
    bool given = seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS) == 0 &&
                 seccomp_attr_set(filter, SCMP_FLTATR_CTL_TSYNC, 1) == 0;
    const auto allow = [&](int call, std::initializer_list<scmp_arg_cmp> args = {}) {
        given = given && seccomp_rule_add_array(filter, SCMP_ACT_ALLOW, call, unsigned(args.size()), args.begin()) == 0;
    };
    const scmp_datum_t socket = picture_wire::kSocket;
    // Its wire: records and the memfds beside them, on its own socket only.
    allow(SCMP_SYS(recvmsg), {SCMP_A0(SCMP_CMP_EQ, socket)});
    allow(SCMP_SYS(sendmsg), {SCMP_A0(SCMP_CMP_EQ, socket)});
    // A request's bytes read from the program's memfd; the pixels of an answer written into the
    // answer file, the one file it writes, which neither grows nor shrinks: it makes no other file
    // (no memfd_create), so that it holds no memory beyond its limits. A file's size is asked of
    // its descriptor.
    allow(SCMP_SYS(pread64));
    allow(SCMP_SYS(pwrite64), {SCMP_A0(SCMP_CMP_EQ, scmp_datum_t(answers))});
    allow(SCMP_SYS(newfstatat), {SCMP_A3(SCMP_CMP_EQ, AT_EMPTY_PATH)});
    allow(SCMP_SYS(close));
    // Fonts, which Qt opens when a text first needs one: for reading only (and, where Landlock is
    // offered, only in the font folders), kept from programs it would run (close-on-exec), mapped,
    // or read where they cannot be mapped.
    allow(SCMP_SYS(openat), {SCMP_A2(SCMP_CMP_MASKED_EQ, O_ACCMODE | O_CREAT | O_TRUNC | O_APPEND, O_RDONLY)});
    allow(SCMP_SYS(fcntl), {SCMP_A1(SCMP_CMP_EQ, F_SETFD)});
    allow(SCMP_SYS(read));
    // Memory, never executable.
    for (const int call : {SCMP_SYS(mmap), SCMP_SYS(mprotect)})
        allow(call, {SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0)});
    for (const int call : {SCMP_SYS(munmap), SCMP_SYS(mremap), SCMP_SYS(madvise), SCMP_SYS(brk)})
        allow(call);
    // Its threads (Qt's pool's are started before; clone3 takes its flags in a structure no rule
    // can read, so the C library is told it is missing and falls back to clone), their locks,
    // the processors they may run on (the C library counts them for its allocator's arenas) and
    // their ends, and a signal to itself (abort).
    allow(SCMP_SYS(clone), {SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, CLONE_THREAD)});
    given = given && seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0;
    for (const int call : {SCMP_SYS(futex), SCMP_SYS(set_robust_list), SCMP_SYS(rseq), SCMP_SYS(rt_sigprocmask),
                           SCMP_SYS(sched_getaffinity), SCMP_SYS(getpid), SCMP_SYS(gettid), SCMP_SYS(exit),
                           SCMP_SYS(exit_group), SCMP_SYS(restart_syscall)})
        allow(call);
    allow(SCMP_SYS(tgkill), {SCMP_A0(SCMP_CMP_EQ, scmp_datum_t(::getpid()))});
    // The clocks (its processor time is no clock the vDSO reads), and its own processor-time timer.
    allow(SCMP_SYS(clock_gettime));
    allow(SCMP_SYS(setitimer), {SCMP_A0(SCMP_CMP_EQ, ITIMER_PROF)});
    given = given && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return given;
}

// Check mode, for the tests: on its first request the decoder tries `act`, as a decoder taken
// over by what it read would, on `held` (a file of the user's it opened while it was prepared, as
// it may hold a font) or `path`, or on the program (`program`, its process id). When the act was
// done, it answers no picture, should it still run: true then. When the act was refused, or is
// its work (starting a thread), it goes on to the request.
bool tryForbidden(const std::string &act, const char *path, int held, pid_t program) {
    bool done = false;
    const std::string programs = "/proc/" + std::to_string(program);
    if (act == "write") {
        done = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) >= 0;
    } else if (act == "socket") {
        done = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0) >= 0;
    } else if (act == "exec") {
        char *const argv[] = {const_cast<char *>(path), nullptr};
        done = ::execve(path, argv, argv + 1) == 0;
    } else if (act == "fork") {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        done = child > 0;
    } else if (act == "signal") {
        done = ::kill(program, 0) == 0;
    } else if (act == "thread") {
        std::thread([] {}).join();
    } else if (act == "terminal") {
        const char typed = 'x';
        done = ::ioctl(STDIN_FILENO, TIOCSTI, &typed) == 0;
    } else if (act == "descriptors") {
        const int watched = int(::syscall(SYS_pidfd_open, program, 0));
        done = watched >= 0 && ::syscall(SYS_pidfd_getfd, watched, picture_wire::kSocket, 0) >= 0;
    } else if (act == "chmod") {
        done = ::fchmod(held, 0600) == 0;
    } else if (act == "chmodat") {
        constexpr long fchmodat2 = 452; // not in every C library's table yet
        done = ::syscall(fchmodat2, AT_FDCWD, path, 0600, 0) == 0;
    } else if (act == "chown") {
        done = ::fchown(held, ::getuid(), ::getgid()) == 0;
    } else if (act == "times") {
        const timespec unchanged[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
        done = ::futimens(held, unchanged) == 0;
    } else if (act == "attribute") {
        done = ::fsetxattr(held, "user.vemo", "x", 1, 0) == 0;
    } else if (act == "handle") {
        struct {
            file_handle header;
            unsigned char bytes[MAX_HANDLE_SZ];
        } handle{};
        handle.header.handle_bytes = MAX_HANDLE_SZ;
        int mount = -1;
        done = ::name_to_handle_at(AT_FDCWD, path, &handle.header, &mount, 0) == 0 &&
               ::open_by_handle_at(held, &handle.header, O_RDWR) >= 0;
    } else if (act == "read-program") {
        // Where the program maps nothing there, the kernel let it at the program all the same.
        char byte = 0;
        iovec local{&byte, 1}, remote{&byte, 1};
        done = ::process_vm_readv(program, &local, 1, &remote, 1, 0) == 1 || errno == EFAULT;
    } else if (act == "program-memory") {
        done = ::open((programs + "/mem").c_str(), O_RDONLY | O_CLOEXEC) >= 0;
    } else if (act == "program-environment") {
        done = ::open((programs + "/environ").c_str(), O_RDONLY | O_CLOEXEC) >= 0;
    } else if (act == "read-file") {
        done = ::open(path, O_RDONLY | O_CLOEXEC) >= 0;
    } else if (act == "lock") {
        done = ::flock(held, LOCK_EX | LOCK_NB) == 0;
    } else if (act == "grow-memory") {
        // Memfds written one after another past its address-space limit, each no larger than an
        // answer may be, so that no limit on one file stops it.
        const std::string block(std::size_t(1) << 20, 'x');
        const long past = (picture_decoder::addressSpaceBytes >> 20) + 100;
        long written = 0;
        for (int memory; written < past && (memory = ::memfd_create("grown", MFD_CLOEXEC)) >= 0;)
            for (long at = 0; at < 32 && ::pwrite(memory, block.data(), block.size(), at << 20) == long(block.size()); ++at)
                ++written;
        done = written >= past;
    } else if (act == "shared-memory") {
        done = ::shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600) >= 0;
    } else if (act == "message-queue") {
        done = ::mq_open("/vemo-decoder", O_RDWR | O_CREAT, 0600, nullptr) >= 0;
    } else if (act == "key") {
        done = ::syscall(SYS_add_key, "user", "vemo-decoder", "x", 1, KEY_SPEC_PROCESS_KEYRING) >= 0;
    } else if (act == "outlive") {
        done = ::prctl(PR_SET_PDEATHSIG, 0) == 0;
    } else if (act == "namespace") {
        done = ::unshare(CLONE_NEWUSER) == 0;
    } else if (act == "exec-memory") {
        const int memory = ::memfd_create("code", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        done = memory >= 0 && ::mmap(nullptr, 4096, PROT_READ | PROT_EXEC, MAP_PRIVATE, memory, 0) != MAP_FAILED;
    } else if (act == "personality") {
        done = ::personality(0xffffffff) >= 0;
    } else if (act == "log") {
        done = ::write(STDERR_FILENO, "forged\n", 7) == 7;
    } else if (act == "unknown-call") {
        constexpr long unknown = 999; // no kernel's yet
        done = ::syscall(unknown) != -1 || errno != ENOSYS;
    }
    if (done)
        send(noPicture(cpuMicros(), QImageReader::UnknownError));
    return done;
}

} // namespace

int main(int argc, char **argv) {
    // Ends with the program, and not at all if the program is gone already.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const pid_t program = pid_t(argc < 2 ? 0 : std::strtoll(argv[1], nullptr, 10));
    if (program != ::getppid())
        return 2;
    // An allocation that fails ends the decoder with the status that tells the program so, whether
    // it failed in an operator new or in Qt's own checks, which throw.
    std::set_new_handler(outOfMemory);
    std::set_terminate([] {
        try {
            if (const std::exception_ptr thrown = std::current_exception())
                std::rethrow_exception(thrown);
        } catch (const std::bad_alloc &) {
            outOfMemory();
        } catch (...) {
        }
        std::abort();
    });
    // What Qt says of the files it is given is the program's to say, once.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
        if (message.contains(QLatin1String("allocation limit")))
            pastAllocationLimit = true;
    });
    // Qt reads no setting of its own from the environment the program passed; a regular
    // expression (the check of a sheet's document type) is compiled to code, which may not be
    // mapped once the rights are given up, unless told not to.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    QImageReader::setAllocationLimit(picture_decoder::pictureAllocationMb);
    loadFonts();
    // Check mode: the act to try, and the file it is tried on, held from now on.
    const char *trying = argc > 2 ? argv[2] : nullptr;
    const char *path = argc > 3 ? argv[3] : "";
    const int held = trying ? ::open(path, O_RDONLY | O_CLOEXEC) : -1;
    prepare();
    answers = picture_wire::answerFile(std::size_t(picture_decoder::answerFileBytes));
    if (answers < 0)
        return 1;
    // The threads start under the rule of what may be opened, and the filter holds for them all.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || !openOnlyFonts())
        return picture_wire::kNoSandboxExit;
    keepPoolThreads();
    if (!giveUpRights())
        return picture_wire::kNoSandboxExit;
    send(reply(Answer::Ready, cpuMicros()));

    Sheets sheets;
    for (;;) {
        Request request{};
        int fd = -1;
        if (!receive(&request, &fd))
            return 0;
        const int64_t since = cpuMicros();
        QByteArray bytes;
        const bool read = readBytes(fd, &bytes);
        if (fd >= 0)
            ::close(fd);
        if (!read)
            return 1;
        const bool answered = trying && tryForbidden(trying, path, held, program);
        trying = nullptr;
        if (answered)
            continue;
        switch (request.ask) {
        case Ask::Picture:
            allowCpu(picture_decoder::pictureCpuMs);
            decodePicture(request, bytes, since);
            break;
        case Ask::Sheet:
            allowCpu(picture_decoder::sheetCpuMs);
            readSheet(sheets, request, bytes, since);
            break;
        case Ask::Element:
            allowCpu(picture_decoder::elementCpuMs);
            drawElement(sheets, request, bytes, since);
            break;
        default:
            return 1;
        }
        allowCpu(0);
    }
}
