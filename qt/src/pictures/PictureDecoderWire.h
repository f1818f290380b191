// What the program and its picture decoder (vemo_picture_decoder) say to each other over the
// datagram socket the decoder is started with. Each request and each answer is one record; the
// bytes that go with it (a file's bytes, an element's id, the decoded pixels) travel in a memfd
// passed beside the record, so that neither side ever blocks on a long write. The program trusts
// nothing the decoder sends: it has read outside data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include <fcntl.h>

namespace picture_wire {

inline constexpr uint32_t kMagic = 0x56504431; // "VPD1"
// The descriptor the decoder finds its socket on, and the first of the fonts the program draws
// with, one sealed memfd each, up to the first number that is not open.
inline constexpr int kSocket = 3;
inline constexpr int kFirstFont = 4;
// The most bytes a font given to the decoder may hold: a font of a whole script takes a few MB.
inline constexpr long kMaxFontBytes = 32 << 20;

enum class Ask : uint32_t {
    Picture = 1, // bytes: a picture file; answered with its pixels at its own size, or, when width
                 // and height are not 0, an SVG text or a larger picture made as large as fits in
                 // them, its proportions kept
    Sheet = 2,   // bytes: an SVG sheet, kept under `sheet` for the elements asked later
    Element = 3, // bytes: the id of an element of the sheet `sheet`, drawn stretched over width x
                 // height and answered with its pixels as a picture is; only measured when both are 0
};

enum class Answer : int32_t {
    Ready = 0,         // the decoder is up (its first record, unasked)
    Done = 1,          // a picture: pixels width x height, premultiplied ARGB32, in the memfd
    NoPicture = 2,     // the bytes are no picture or sheet Qt reads, or hold what must not be read
    TooManyPixels = 3, // the picture would decode to more than the pixels a picture may have
    UnknownSheet = 4,  // no sheet is kept under that digest (the decoder was started anew)
    NoElement = 5,     // the sheet has no such element
    TooMuchMemory = 6, // the picture would take more than Qt may allocate for it in the decoder
};

// The digest of a sheet's bytes (SHA-256), by which both sides name it.
struct Digest {
    uint8_t bytes[32];
};

struct Request {
    uint32_t magic;
    Ask ask;
    int32_t width, height; // Element, and an SVG Picture's box
    Digest sheet;          // Sheet and Element
};

struct Reply {
    uint32_t magic;
    Answer answer;
    int32_t width, height; // Done for a picture or a drawn element
    int32_t readerError;   // NoPicture for a picture: QImageReader::ImageReaderError
    uint32_t zero;         // keeps cpuMicros on its boundary with no padding of the compiler's
    int64_t cpuMicros;     // processor time the decoder spent on the request
    double bounds[4];      // Done for an element: its bounds, x, y, width and height
};

// A record travels as its bytes, copied whole: no padding whose bytes would go unset, and one
// layout on both sides.
static_assert(std::is_trivially_copyable_v<Request> && std::is_standard_layout_v<Request>);
static_assert(std::is_trivially_copyable_v<Reply> && std::is_standard_layout_v<Reply>);
static_assert(sizeof(Ask) == 4 && sizeof(Answer) == 4);
static_assert(offsetof(Request, width) == 8 && offsetof(Request, height) == 12 && offsetof(Request, sheet) == 16);
static_assert(sizeof(Request) == 48);
static_assert(offsetof(Reply, width) == 8 && offsetof(Reply, readerError) == 16 && offsetof(Reply, cpuMicros) == 24 &&
              offsetof(Reply, bounds) == 32);
static_assert(sizeof(Reply) == 64);

// The decoder's exit status when an allocation failed: it needed more memory than its limit.
inline constexpr int kOutOfMemoryExit = 86;
// Its exit status when the kernel would not take the rights it gives up.
inline constexpr int kNoSandboxExit = 87;

// Sends the record of `size` bytes as one datagram, with the descriptor `fd` beside it unless it
// is -1; never raises SIGPIPE, and does not wait when `wait` is false. What sendmsg returns.
long sendRecord(int socket, const void *record, std::size_t size, int fd, bool wait);
// Receives one datagram into `record` of `size` bytes: what recvmsg returns (0 at the end),
// `*fd` the first descriptor passed beside it (close-on-exec; -1 when none), the others closed,
// and `*whole` false when more came than fits.
long receiveRecord(int socket, void *record, std::size_t size, int *fd, bool *whole, bool wait);

// Writes, or reads, `size` bytes at the start of the file `fd` (a memfd that travels beside a
// record); false when not all of them could be.
bool writeWhole(int fd, const void *data, std::size_t size);
bool readWhole(int fd, void *data, std::size_t size);

// What the program passes beside a record is a memfd sealed by the program: it can neither shrink
// nor grow nor be written to again, so that the decoder reads it whole, never waits on it, and
// reads what the program checked and nothing the program changes later.
inline constexpr int kSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
// A new memfd holding `size` bytes of `data`, sealed (close-on-exec); -1 when it cannot be made.
int sealedCopy(const char *name, const void *data, std::size_t size);

// The decoder writes every answer's pixels at the start of one memfd, its answer file, made before
// it gives up its rights and passed beside each answer with pixels: a memfd of `size` bytes (the
// largest picture's pixels) sealed so that it neither grows nor shrinks. It may make no other file
// and write no other, so that what it holds beyond its address space is that file alone. -1 when
// it cannot be made.
inline constexpr int kAnswerSeals = F_SEAL_SHRINK | F_SEAL_GROW;
int answerFile(std::size_t size);
// Whether `fd` is such a file of `size` bytes: a memfd that can neither grow nor shrink, which its
// reader reads in place, never waiting on it.
bool isAnswerFile(int fd, std::size_t size);

} // namespace picture_wire
