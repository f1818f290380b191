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
// pictures nobody waits for (decodeOutside) each have a decoder, and a thread of this module that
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

#include "pictures/PictureKey.h"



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

using pictures::Digest;

// The picture `bytes` holds, decoded at its own size; a null image when it is none, holds more
// than theme_files::maxPicturePixels pixels, or went past a limit. `name` (a path, an address)
// names it in the one log line that says why it was left out. Waits for the decoder: for tools
// and tests; the user interface asks through its picture store (PictureStore.h).
QImage decode(const QString &name, const QByteArray &bytes);

// What the decoder said of a request:
//   Within: done: the pixels, or an element's bounds (empty for an element the sheet lacks, whose
//     pixels are null), or the sheet may be read.
//   Refused: the decoder answered that it is no picture or sheet that may be read or drawn: that
//     depends on its bytes, the rules of what a sheet may hold, and the limit of pixels alone.
//   OverLimit: the decoder went past its limit of processor time or memory on it. What that costs
//     depends on the machine's load at the time: it holds for the run that met it.
//   Unknown: no decoder could be asked, it gave no answer in time, or none that could be read, or
//     the program ends first; the question may be asked again from `askAgainAt` on (a tick of the
//     core clock), or not in this run when that is 0 (no decoder program).
// A request left out is named in one log line, unless its asker says why itself (`noPicture`).
enum class Verdict { Within, Refused, OverLimit, Unknown };

struct Answer {
    Verdict verdict = Verdict::Unknown;
    QImage pixels;
    QRectF bounds;
    // Refused as no picture: what Qt's reader said (QImageReader::ImageReaderError), and its text.
    int readerError = 0;
    QString readerText;
    // The time the decoder took for it, from the request's sending to its answer, on the core clock:
    // what the request's content cost, without a start of the decoder or a wait for its turn.
    int64_t decoderMs = 0;
    int64_t askAgainAt = 0;
};
using Answered = std::function<void(Answer)>;

// Asked of the decoder of what callers wait for (the interface), queued in the order they come;
// `done` is called once on the decoder's thread, with no lock held. `wanted`, if given, is asked
// on that thread when the request's turn comes: false drops it unasked (OverLimit, with no line).
// A sheet is named by its digest; an element is drawn stretched over `size` device pixels, or
// only measured (its bounds) by measureElementWaited. The picture in the file `path` is read as
// theme_files::readRegularFile reads a picture; an SVG text, or a larger picture, is made as large as
// fits in `box`, its proportions kept, when `box` is not empty.
void readSheetWaited(const QString &name, const QByteArray &sheet, const Digest &digest, Answered done);
void drawElementWaited(const QString &name, const QByteArray &sheet, const Digest &digest, const QString &id,
                       QSize size, Answered done, std::function<bool()> wanted = nullptr);
void measureElementWaited(const QString &name, const QByteArray &sheet, const Digest &digest, const QString &id,
                          Answered done, std::function<bool()> wanted = nullptr);
void decodeFileWaited(const QString &path, QSize box, Answered done);

// A picture from outside that nobody waits for: the bytes, or the file `path` when they are empty,
// queued for the other decoder, which outside data cannot hold up the interface's. `done` as
// above. False, with one log line and nothing called, when too many wait already. When `noPicture`
// is true, the asker says itself that the bytes are no picture (readerError and readerText).
bool decodeOutside(const QString &name, QByteArray bytes, const QString &path, bool noPicture, Answered done);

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
