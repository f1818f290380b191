// vemo_picture_decoder: decodes pictures and draws SVG elements for the program that started it,
// one request at a time (PictureDecoderWire.h), under the limits the program set on it. Each
// request also gets a processor-time timer of its own: SIGPROF, whose default action ends the
// process, so that a request that costs too much ends the decoder instead of stalling it. The
// program starts it anew for the next request. Once Qt and its fonts are loaded, and before it
// reads anything, it gives up every right its work does not need (giveUpRights).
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
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include "Utils/PictureDecoder.h"
#include "Utils/PictureDecoderWire.h"
#include "Utils/SvgCheck.h"
#include "Utils/SvgStill.h"
#include "Utils/ThemeFiles.h"

#include <fcntl.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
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

// The answer `done` with the image's pixels, premultiplied ARGB32, in a memfd beside it.
void sendPixels(QImage image, const Reply &done) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const qint64 length = qint64(image.width()) * image.height() * 4;
    // Premultiplied ARGB32 rows are whole words: the pixels are one block.
    const int memory = image.isNull() ? -1 : picture_wire::sealedCopy("picture", image.constBits(), size_t(length));
    if (memory < 0)
        outOfMemory();
    send(done, memory);
    ::close(memory);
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
    // An SVG text is drawn at the size it is shown at rather than scaled as pixels.
    if (isSvg(format) && size.isValid() && request.width > 0 && request.height > 0) {
        size = size.scaled(request.width, request.height, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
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

// Gives up what the decoder's work does not need, for good, once Qt, its fonts and its
// picture formats are loaded: no file opened for writing and no name in a folder changed, no
// socket or connection made, no program run, no process but its own threads, no signal to
// another process, no limit of its own raised. A call that tries one ends the decoder (SIGSYS).
// False when the kernel would not take the filter.
bool giveUpRights() {
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    const scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter)
        return false;
    const uint32_t stop = SCMP_ACT_KILL_PROCESS;
    const scmp_datum_t self = scmp_datum_t(::getpid());
    // A call of another architecture's table would pass by the rules below.
    bool given = seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_KILL_PROCESS) == 0;
    const auto rule = [&](uint32_t action, int call, std::initializer_list<scmp_arg_cmp> args) {
        given = given && seccomp_rule_add_array(filter, action, call, unsigned(args.size()), args.begin()) == 0;
    };
    // Whatever their arguments. openat2 takes its flags in a structure no rule can read; io_uring
    // opens files where no rule sees it.
    for (const int call : {SCMP_SYS(creat),          SCMP_SYS(openat2),
                           SCMP_SYS(io_uring_setup), SCMP_SYS(truncate),
                           SCMP_SYS(unlink),         SCMP_SYS(unlinkat),
                           SCMP_SYS(rename),         SCMP_SYS(renameat),
                           SCMP_SYS(renameat2),      SCMP_SYS(link),
                           SCMP_SYS(linkat),         SCMP_SYS(symlink),
                           SCMP_SYS(symlinkat),      SCMP_SYS(mkdir),
                           SCMP_SYS(mkdirat),        SCMP_SYS(rmdir),
                           SCMP_SYS(mknod),          SCMP_SYS(mknodat),
                           SCMP_SYS(chmod),          SCMP_SYS(fchmodat),
                           SCMP_SYS(chown),          SCMP_SYS(lchown),
                           SCMP_SYS(fchownat),       SCMP_SYS(socket),
                           SCMP_SYS(socketpair),     SCMP_SYS(connect),
                           SCMP_SYS(bind),           SCMP_SYS(listen),
                           SCMP_SYS(accept),         SCMP_SYS(accept4),
                           SCMP_SYS(execve),         SCMP_SYS(execveat),
                           SCMP_SYS(fork),           SCMP_SYS(vfork),
                           SCMP_SYS(tkill),          SCMP_SYS(pidfd_send_signal),
                           SCMP_SYS(ptrace),         SCMP_SYS(process_vm_writev),
                           SCMP_SYS(setrlimit)})
        rule(stop, call, {});
    for (const scmp_datum_t flag : {O_WRONLY, O_RDWR, O_CREAT, O_TRUNC}) {
        rule(stop, SCMP_SYS(open), {SCMP_A1(SCMP_CMP_MASKED_EQ, flag, flag)});
        rule(stop, SCMP_SYS(openat), {SCMP_A2(SCMP_CMP_MASKED_EQ, flag, flag)});
    }
    // Threads only; clone3 takes its flags in a structure, and the C library falls back to clone.
    rule(stop, SCMP_SYS(clone), {SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, 0)});
    rule(SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), {});
    for (const int call : {SCMP_SYS(kill), SCMP_SYS(tgkill), SCMP_SYS(rt_sigqueueinfo), SCMP_SYS(rt_tgsigqueueinfo)})
        rule(stop, call, {SCMP_A0(SCMP_CMP_NE, self)});
    // Reading a limit stays allowed.
    rule(stop, SCMP_SYS(prlimit64), {SCMP_A2(SCMP_CMP_NE, 0)});
    given = given && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return given;
}

// Check mode, for the tests: on its first request the decoder tries `act`. What its rights should
// not allow it answers as no picture, should it still run; true then. A thread it may start: it
// goes on to the request.
bool tryForbidden(const char *act, const char *path) {
    const std::string what = act;
    if (what == "write") {
        ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    } else if (what == "socket") {
        ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    } else if (what == "exec") {
        char *const argv[] = {const_cast<char *>(path), nullptr};
        ::execve(path, argv, argv + 1);
    } else if (what == "fork") {
        if (::fork() == 0)
            ::_exit(0);
    } else if (what == "signal") {
        ::kill(::getppid(), 0);
    } else if (what == "thread") {
        std::thread([] {}).join();
        return false;
    }
    send(noPicture(cpuMicros(), QImageReader::UnknownError));
    return true;
}

} // namespace

int main(int argc, char **argv) {
    // Ends with the program, and not at all if the program is gone already.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc < 2 || std::strtoll(argv[1], nullptr, 10) != ::getppid())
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
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    QImageReader::setAllocationLimit(picture_decoder::pictureAllocationMb);
    // What Qt loads when first asked, loaded before the rights to load it go: the fonts (an SVG's
    // text), the picture formats' list.
    {
        QImage text(64, 16, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&text);
        painter.setFont(QFont(QStringLiteral("Sans")));
        painter.drawText(0, 12, QStringLiteral("Ag"));
    }
    QImageReader::supportedImageFormats();
    if (!giveUpRights())
        return picture_wire::kNoSandboxExit;
    send(reply(Answer::Ready, cpuMicros()));
    const char *trying = argc > 2 ? argv[2] : nullptr;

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
        const bool answered = trying && tryForbidden(trying, argc > 3 ? argv[3] : "");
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
