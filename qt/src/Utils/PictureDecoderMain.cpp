// vemo_picture_decoder: decodes pictures and draws SVG elements for the program that started it,
// one request at a time (PictureDecoderWire.h), under the limits the program set on it. Each
// request also gets a processor-time timer of its own: SIGPROF, whose default action ends the
// process, so that a request that costs too much ends the decoder instead of stalling it. The
// program starts it anew for the next request.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <list>
#include <memory>
#include <new>
#include <utility>

#include <QBuffer>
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

#include <sys/mman.h>
#include <sys/prctl.h>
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
    return {picture_wire::kMagic, answer, width, height, cpuMicros() - since, {}};
}

// The answer `done` with the image's pixels, premultiplied ARGB32, in a memfd beside it.
void sendPixels(QImage image, const Reply &done) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const qint64 length = qint64(image.width()) * image.height() * 4;
    const int memory = ::memfd_create("picture", MFD_CLOEXEC);
    // Premultiplied ARGB32 rows are whole words: the pixels are one block.
    if (image.isNull() || memory < 0 || !picture_wire::writeWhole(memory, image.constBits(), size_t(length)))
        outOfMemory();
    send(done, memory);
    ::close(memory);
}

// Whether Qt reads the bytes as an SVG text, which must pass the check first: a picture's
// format is told by its bytes, so an SVG text may come in any picture's guise.
bool isSvg(const QByteArray &format) { return format.startsWith("svg"); }

void decodePicture(const QByteArray &bytes, int64_t since) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // A compressed SVG text cannot be checked.
    if (format == "svgz" || (isSvg(format) && !theme_files::svgFault(bytes).isEmpty()))
        return send(reply(Answer::NoPicture, since));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > theme_files::maxPicturePixels)
        return send(reply(Answer::TooManyPixels, since));
    pastAllocationLimit = false;
    QImage image = reader.read();
    if (image.isNull())
        return send(reply(pastAllocationLimit ? Answer::TooManyPixels : Answer::NoPicture, since));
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
    QImageReader::setAllocationLimit(int((theme_files::maxPicturePixels * 4 >> 20) + 1));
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
        switch (request.ask) {
        case Ask::Picture:
            allowCpu(picture_decoder::pictureCpuMs);
            decodePicture(bytes, since);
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
