#include "pictures/PictureDecoderAnswer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "pictures/PictureDecoder.h"
#include "Utils/ThemeFiles.h"

#include <fcntl.h>

namespace picture_decoder {

namespace {

using WireAnswer = picture_wire::Answer;
using picture_wire::Ask;

static_assert(answerFileBytes == theme_files::maxPicturePixels * 4);

// The answers the decoder gives to each request.
bool mayAnswer(Ask ask, WireAnswer answer) {
    switch (ask) {
    case Ask::Picture:
        return answer == WireAnswer::Done || answer == WireAnswer::NoPicture || answer == WireAnswer::TooManyPixels ||
               answer == WireAnswer::TooMuchMemory;
    case Ask::Sheet:
        return answer == WireAnswer::Done || answer == WireAnswer::NoPicture;
    case Ask::Element:
        return answer == WireAnswer::Done || answer == WireAnswer::UnknownSheet || answer == WireAnswer::NoElement ||
               answer == WireAnswer::TooManyPixels;
    }
    return false;
}

// The pixels of a Done answer: width x height, premultiplied ARGB32, no more than a picture may
// have, at the start of the decoder's answer file. A null image otherwise.
QImage pixelsOf(const picture_wire::Reply &reply, int fd) {
    if (reply.width <= 0 || reply.height <= 0 || qint64(reply.width) * reply.height > theme_files::maxPicturePixels)
        return {};
    const qint64 bytes = qint64(reply.width) * reply.height * 4;
    if (!picture_wire::isAnswerFile(fd, std::size_t(answerFileBytes)))
        return {};
    QImage image(reply.width, reply.height, QImage::Format_ARGB32_Premultiplied);
    // Premultiplied ARGB32 rows are whole words: the pixels are one block.
    if (image.isNull() || image.sizeInBytes() != bytes || !picture_wire::readWhole(fd, image.bits(), std::size_t(bytes)))
        return {};
    // Read: the decoder's file need not hold them any more.
    ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, off_t(bytes));
    return image;
}

} // namespace

TakenAnswer takeAnswer(const picture_wire::Request &request, const picture_wire::Reply &reply, int fd) {
    TakenAnswer taken;
    const bool done = reply.answer == WireAnswer::Done;
    const bool drawn =
        request.ask == Ask::Picture || (request.ask == Ask::Element && (request.width > 0 || request.height > 0));
    // Only the pixels come with a descriptor.
    bool sound = mayAnswer(request.ask, reply.answer) && (fd < 0 || (done && drawn));
    if (sound && done && request.ask == Ask::Element) {
        taken.bounds = QRectF(reply.bounds[0], reply.bounds[1], reply.bounds[2], reply.bounds[3]);
        sound = std::all_of(std::begin(reply.bounds), std::end(reply.bounds), [](double v) { return std::isfinite(v); }) &&
                taken.bounds.width() >= 0 && taken.bounds.height() >= 0;
    }
    if (!sound) {
        taken.why = QStringLiteral("the decoder's answer was garbled");
        return taken;
    }
    if (done && drawn) {
        // A drawn element comes at the size asked, or not at all.
        if (request.ask == Ask::Picture || (reply.width == request.width && reply.height == request.height))
            taken.pixels = pixelsOf(reply, fd);
        if (taken.pixels.isNull()) {
            taken.why = QStringLiteral("the decoder's answer was not a picture");
            return taken;
        }
    }
    taken.matches = true;
    return taken;
}

} // namespace picture_decoder
