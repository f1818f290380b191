// A stand-in for the picture decoder whose first answer a test scripts. Started through a link
// named <name>, it reads the answer to give from the file <name>.answer and removes it; without
// that file it is the decoder itself. It says it is ready, takes one request, gives the answer and
// waits for the program to end it. Answers, each Done with red pixels, to an element's request:
//   short       at the size asked, its bounds x not a number, its memfd 4 bytes short
//   oversized   at 32 x 2040, whatever was asked, its bounds infinite, in a memfd of as many pixels
//   unsealed    at the size asked, in a memfd that is not sealed
//   longer      at the size asked, in a sealed memfd 4 bytes longer than the pixels
//   file        at the size asked, in a regular file of the pixels' bytes (<name>.pixels)
// or, to every request it takes:
//   forgetful   a sheet is read, but no element's sheet is known
// Built without sanitizers: it runs under the decoder's address-space limit.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "pictures/PictureDecoderWire.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using picture_wire::Answer;
using picture_wire::Reply;
using picture_wire::Request;

// A descriptor holding `count` red pixels and `extra` bytes more (fewer when negative), of the
// kind the answer names.
int pixels(const std::string &answer, const std::string &name, long count, long extra) {
    const std::vector<uint32_t> red(std::size_t(count + 1), 0xffff0000u);
    const std::size_t size = std::size_t(count * 4 + extra);
    if (answer == "unsealed") {
        const int fd = ::memfd_create("unsealed", MFD_CLOEXEC);
        return fd >= 0 && picture_wire::writeWhole(fd, red.data(), size) ? fd : -1;
    }
    if (answer == "file") {
        const int fd = ::open((name + ".pixels").c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        return fd >= 0 && picture_wire::writeWhole(fd, red.data(), size) ? fd : -1;
    }
    return picture_wire::sealedCopy("scripted", red.data(), size);
}

} // namespace

int main(int argc, char **argv) {
    const std::string name = argv[0];
    std::string answer;
    if (!std::getline(std::ifstream(name + ".answer"), answer)) {
        ::execv(VEMO_PICTURE_DECODER, argv);
        return 127;
    }
    ::unlink((name + ".answer").c_str());
    Reply reply{};
    reply.magic = picture_wire::kMagic;
    reply.answer = Answer::Ready;
    picture_wire::sendRecord(picture_wire::kSocket, &reply, sizeof reply, -1, true);
    Request request{};
    int fd = -1;
    bool whole = false;
    if (argc < 2 || picture_wire::receiveRecord(picture_wire::kSocket, &request, sizeof request, &fd, &whole, true) <= 0)
        return 1;
    ::close(fd);
    if (answer == "forgetful") {
        for (;;) {
            reply.answer = request.ask == picture_wire::Ask::Sheet ? Answer::Done : Answer::UnknownSheet;
            picture_wire::sendRecord(picture_wire::kSocket, &reply, sizeof reply, -1, true);
            if (picture_wire::receiveRecord(picture_wire::kSocket, &request, sizeof request, &fd, &whole, true) <= 0)
                return 0;
            ::close(fd);
        }
    }
    reply.answer = Answer::Done;
    reply.width = request.width;
    reply.height = request.height;
    long extra = 0;
    if (answer == "short") {
        reply.bounds[0] = std::numeric_limits<double>::quiet_NaN();
        extra = -4;
    } else if (answer == "oversized") {
        reply.width = 32;
        reply.height = 2040;
        for (double &bound : reply.bounds)
            bound = std::numeric_limits<double>::infinity();
    } else if (answer == "longer") {
        extra = 4;
    }
    const int memory = pixels(answer, name, long(reply.width) * reply.height, extra);
    picture_wire::sendRecord(picture_wire::kSocket, &reply, sizeof reply, memory, true);
    while (picture_wire::receiveRecord(picture_wire::kSocket, &request, sizeof request, &fd, &whole, true) > 0)
        ::close(fd);
    return 0;
}
