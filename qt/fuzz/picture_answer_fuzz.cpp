// Reads arbitrary bytes as a picture decoder's answer to a request, as the program takes it
// (takeAnswer): the request asked, the answer's record and the descriptor passed beside it, none,
// a sealed memfd, a memfd that is not sealed, a pipe, or an answer file (picture_wire::answerFile)
// that holds the pixels the answer names. Whatever they hold, no read goes past what was passed,
// nothing waits, and only pixels of the size the answer names, from an answer file, are taken.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "pictures/PictureDecoder.h"
#include "pictures/PictureDecoderAnswer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using picture_wire::Reply;
using picture_wire::Request;

// The most bytes a memfd of the answer's pixels takes here, so that each input stays quick.
constexpr long maxPixelBytes = 4 << 20;

int passed(uint8_t kind, const Reply &reply, const uint8_t *bytes, std::size_t size) {
    switch (kind % 5) {
    case 1:
        return picture_wire::sealedCopy("fuzz", bytes, size);
    case 2: {
        const int fd = ::memfd_create("fuzz", MFD_CLOEXEC);
        return fd >= 0 && picture_wire::writeWhole(fd, bytes, size) ? fd : -1;
    }
    case 3: {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return -1;
        [[maybe_unused]] const ssize_t written = ::write(pipe[1], bytes, std::min<std::size_t>(size, 4096));
        ::close(pipe[1]);
        return pipe[0];
    }
    case 4: {
        const long pixels = long(reply.width) * reply.height;
        if (reply.width <= 0 || reply.height <= 0 || pixels > maxPixelBytes / 4 || size == 0)
            return -1;
        std::vector<uint8_t> filled(std::size_t(pixels * 4));
        for (std::size_t i = 0; i < filled.size(); ++i)
            filled[i] = bytes[i % size];
        const int fd = picture_wire::answerFile(std::size_t(picture_decoder::answerFileBytes));
        return fd >= 0 && picture_wire::writeWhole(fd, filled.data(), filled.size()) ? fd : -1;
    }
    default:
        return -1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Request request;
    Reply reply;
    if (size < sizeof request + sizeof reply + 1)
        return 0;
    std::memcpy(&request, data, sizeof request);
    std::memcpy(&reply, data + sizeof request, sizeof reply);
    const std::size_t rest = sizeof request + sizeof reply + 1;
    const int fd = passed(data[sizeof request + sizeof reply], reply, data + rest, size - rest);
    const picture_decoder::TakenAnswer taken = picture_decoder::takeAnswer(request, reply, fd);
    if (!taken.pixels.isNull() &&
        (taken.pixels.width() != reply.width || taken.pixels.height() != reply.height || !taken.matches))
        __builtin_trap();
    if (fd >= 0)
        ::close(fd);
    return 0;
}
