// Pictures from files and from the network are turned into pixels by a process of the program's
// own, vemo_picture_decoder, under limits the kernel enforces: what a picture or an SVG drawing
// costs lies inside Qt's decoders and renderer, and no reading of the file beforehand can tell
// it. The decoder runs under an address-space limit and a processor-time limit, stops itself
// when one request has used its share of processor time, and is killed when it has not answered
// by the deadline; the program takes back only the pixels, or the verdict on a sheet's element,
// and checks them: an answer that does not match what was asked ends that decoder, and touches
// nothing else. The decoder starts in a session of its own, with /dev/null for its standard
// descriptors, the program's fonts and languages and nothing else of the program's but its
// wire; once prepared it may make only the calls its work needs (a filter that kills it on any
// other), and open only fonts, for reading. Its process group ends with it, and it with the
// program. It lives for the run; when it dies or is killed it is started again for the next request, and
// after a start that failed, again after a pause. Requests a caller waits for and outside
// pictures nobody waits for (decodeLater) each have a decoder, and a thread of this module that
// the calls below hand their requests to; every call may come from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QObject;

namespace picture_decoder {

// Processor time one request may take in the decoder, which stops itself past it: decoding a
// picture, reading a sheet, drawing one element of a sheet at one size. They bound damage, far
// above what an ordinary picture costs on a machine busy on every core: the default theme's
// costliest element drawn at full-screen size takes a few milliseconds, a 4096 x 4096 JPEG
// about 200, a red square drawn at 1920 x 1920 up to 265 under load.
inline constexpr int pictureCpuMs = 5000;
inline constexpr int sheetCpuMs = 3000;
inline constexpr int elementCpuMs = 3000;
// The kernel's processor-time limit (RLIMIT_CPU), set over what the decoder has used before
// each request: it ends the decoder should the decoder's own stop not.
inline constexpr int requestCpuSeconds = 10;
// The processor time a decoder may use in its whole life (the hard RLIMIT_CPU, which cannot be
// raised again); it is started anew before a request could reach it.
inline constexpr int lifetimeCpuSeconds = 600;
// The decoder's address space (RLIMIT_AS): its own mappings (about 80 MB) and the largest
// picture, four times over.
inline constexpr qint64 addressSpaceBytes = qint64(1) << 30;
// How long the decoder may take to start or to answer, on the core clock; it is killed then.
inline constexpr int deadlineMs = 20000;
// After a decoder failed to start, or to be prepared for a request, the next start waits this
// long on the core clock, twice as long after each further failure, up to the most. A missing
// program is not tried again.
inline constexpr int firstRetryMs = 1000;
inline constexpr int longestRetryMs = 5 * 60 * 1000;
// What Qt may allocate for one picture in the decoder, in MB: a picture of the most pixels, at
// four bytes a pixel. A picture whose format takes more bytes a pixel may have fewer.
inline constexpr int pictureAllocationMb = int((qint64(4096) * 4096 * 4 >> 20) + 1);
// The size of the decoder's answer file (picture_wire::answerFile): the largest picture's pixels.
inline constexpr qint64 answerFileBytes = qint64(4096) * 4096 * 4;
// Pictures from outside that may wait for the decoder; one more is left out at once.
inline constexpr int maxWaiting = 64;

using Digest = std::array<uint8_t, 32>;
Digest digestOf(const QByteArray &bytes);

// The picture `bytes` holds, decoded at its own size; a null image when it is none, holds more
// than theme_files::maxPicturePixels pixels, or went past a limit. `name` (a path, an address)
// names it in the one log line that says why it was left out. Waits for the decoder: do not call
// it for outside data on the user interface's thread.
QImage decode(const QString &name, const QByteArray &bytes);

// The same without waiting: `done` is called on `context`'s thread with the image (null when
// left out), unless `context` is gone by then. `context` must live in the application's thread.
// When the decoder finds that the bytes are no picture, `noPicture`, if given, is called before
// `done` in place of the decoder's own line, with the code and the text of Qt's reader
// (QImageReader::ImageReaderError, errorString()).
void decodeLater(QObject *context, const QString &name, QByteArray bytes, std::function<void(QImage)> done,
                 std::function<void(int, const QString &)> noPicture = nullptr);
// The picture in the file `path`, read as theme_files::readRegularFile reads a picture, off the
// caller's thread.
void decodeFileLater(QObject *context, const QString &path, std::function<void(QImage)> done);
// The picture in the file `path`, read as decodeFileLater reads it, for a caller that waits for it
// only a while (the user interface, for the program's own pictures): queued as decode's requests
// are, and never left out for the outside data that waits. `done` is called once on the
// decoder's thread, with no lock held: with the image (null when left out), or with no value when
// no decoder could be started or the program ends first. An SVG text is drawn as large as fits in
// `box`, its proportions kept, when `box` is not empty.
void decodeFileWaited(const QString &path, std::function<void(std::optional<QImage>)> done, QSize box = {});

// The verdicts on a sheet. Whether the decoder read `sheet` (named by its digest) within its
// limits: only then may the program read it; and the element `id` drawn by the decoder, stretched
// over `size` pixels: the program shows those pixels (an element the sheet lacks gives a null
// image, within the limits). A sheet or element left out is named in one log line.
//   Within: read, or drawn.
//   Refused: the decoder answered that it may not be read or drawn: that depends on its bytes,
//     the rules of what a sheet may hold, and the limit of pixels, and nothing else.
//   OverLimit: the decoder went past its limit of processor time or memory on it. What that costs
//     depends on the machine's load at the time: it holds for the run that met it.
//   Unknown: no decoder could be asked, it gave no answer in time, the request was dropped or the
//     program ends first; nothing is drawn this time, and the question may be asked again.
enum class Verdict { Within, Refused, OverLimit, Unknown };

// What the decoder said of a sheet or one of its elements: the verdict, the element's pixels
// (drawElementWaited) or its bounds, empty for an element the sheet lacks (measureElementWaited:
// finding them walks all the element draws), and the time the request took from its turn on, on
// the core clock.
struct SheetAnswer {
    Verdict verdict = Verdict::Unknown;
    QImage pixels;
    QRectF bounds;
    int64_t decoderMs = 0;
};
using SheetAnswered = std::function<void(SheetAnswer)>;

// Asked of the decoder of what callers wait for, queued as decodeFileWaited's requests are, for
// a caller that waits only a while: `done` is called once on the decoder's thread, with no lock
// held. `wanted`, if given, is asked on that thread when the request's turn comes: false drops it
// (Unknown).
void readSheetWaited(const QString &name, const QByteArray &sheet, const Digest &digest, SheetAnswered done);
void drawElementWaited(const QString &name, const QByteArray &sheet, const Digest &digest, const QString &id,
                       QSize size, SheetAnswered done, std::function<bool()> wanted = nullptr);
void measureElementWaited(const QString &name, const QByteArray &sheet, const Digest &digest, const QString &id,
                          SheetAnswered done, std::function<bool()> wanted = nullptr);

// Registers the font in `path` (a resource of the program's, or a regular file) with Qt's font
// database, as QFontDatabase::addApplicationFont does, and gives it to the decoders, so that an SVG
// text in it is drawn as the program draws it: a decoder started before is started anew for its
// next request. What addApplicationFont returns: the font's id, -1 when it could not be read.
int addApplicationFont(const QString &path);

// Test control: the decoder program to start (empty: vemo_picture_decoder beside the running
// program, or in the build's bin folder beside the folder it runs from), the process id of the
// decoder that requests a caller waits for go to (0 when none runs), and stopping the decoders
// so that the next request starts them again.
void setProgram(const QString &path);
int64_t decoderPid();
void restart();
// Test control: `listener` is called on a service's thread each time a request has been sent to
// a decoder and its deadline set on the core clock, with the decoder's process id; an empty one
// removes it, after the calls under way. Called with no lock held; it must not call this.
void onRequestSent(std::function<void(int64_t pid)> listener);

} // namespace picture_decoder
