// Hostile pictures and SVG sheets, each taken in where the program takes such a file: a theme
// picture (askPixmap, shown when it comes), an icon or a wheel's frame (SvgTool), a channel logo,
// the style sheet's picture shown on a full-screen widget, the volume bar's handle, a picture
// from the web and a clip's preview (both decoded off the interface's thread). An ordinary theme
// picture is asked for with the decoders idle and while hostile web pictures decode. Each row
// runs in a process of its own and prints how long a call held the interface's thread (the
// longest, where the interface asks again as answers come), the longest it went without taking
// its events, the time until the picture was shown or left out, the processor time of the
// program and of the decoders, their peak memory and the program's, and whether the picture was
// left out.
//
//     picture_limits_bench
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include "pictures/PictureDecoder.h"
#include "pictures/SvgTool.h"
#include "pictures/ThemePictures.h"
#include "pictures/ThemeStyleSheet.h"
#include "bench_support.h"
#include "vemo_test/hostile_pictures.h"

#include <sys/resource.h>

namespace {

using namespace vemo_test;

enum class Path { Picture, PictureBesideWeb, Icon, Frame, Logo, StyleSheet, Handle, Web, Clip };

struct Row {
    const char *name;
    Path path;
    QByteArray bytes;
    QSize size; // Icon, Frame, Handle: drawn at; StyleSheet: the widget's
};

QByteArray text(const std::string &svg) { return QByteArray::fromStdString(svg); }

QByteArray webPolygon() { return text(svgText(crossingPolygon("top", 2000, {2896, 2896}), {2896, 2896})); }

// Web pictures decoding while a PictureBesideWeb row's theme picture is asked for.
constexpr int kWebPictures = 3;
// What a row may wait for what comes later: the decoder's deadline, with room for its start.
constexpr int kBoundMs = picture_decoder::deadlineMs + 5000;

// Each hostile row costs ten times the limit it meets or more, idle or with every core busy: a
// minute and more of processor time, or far more memory or pixels than the decoder may have. The
// last two are an ordinary theme picture, with the decoders idle and beside hostile web pictures.
std::vector<Row> rows() {
    std::string chains = "<defs>" + smoothQuadraticChain("c", 10000) + "</defs><g id=\"top\">";
    for (int i = 0; i < 20; ++i)
        chains += R"(<use xlink:href="#c"/>)";
    chains += "</g>";
    // A handle as thin as a line: scaled to the handle's width, many screens tall.
    const std::string thinHandle = R"(<rect id="slider_handle" width="0.001" height="100" fill="#fff"/>)";
    return {
        {"smooth quadratic chain x20", Path::Frame, text(svgText(chains)), {100, 100}},
        {"use chain of 2^30", Path::Icon, text(useChain(30, 2)), {10, 10}},
        {"crossing polygon 4096", Path::Picture,
         text(svgText(crossingPolygon("top", 2000, {4096, 4096}), {4096, 4096})), {}},
        {"crossing polygon 24000", Path::Icon, text(svgText(crossingPolygon("top", 24000))), {1024, 1024}},
        {"crossing polygon 2896", Path::Web, webPolygon(), {}},
        {"crossing strokes 4096", Path::Picture,
         text(svgText(crossingStrokes("top", 8000, {4096, 4096}), {4096, 4096})), {}},
        {"style sheet SVG", Path::StyleSheet, text(svgText(crossingPolygon("p", 6000, {64, 64}), {64, 64})),
         {1920, 1080}},
        {"thin volume handle", Path::Handle, text(svgText(thinHandle)), {30, 30}},
        {"lying PNG 64 x 64", Path::Picture, lyingPng({64, 64}, qint64(30) << 30), {}},
        {"lying ICO (5790 x 5790)", Path::Logo, icoHolding(emptyPng({5790, 5790})), {}},
        {"150,000-scan JPEG 4096", Path::Picture, manyScanJpeg({4096, 4096}, 150000), {}},
        {"SVG as a clip preview", Path::Clip,
         text(svgText(crossingPolygon("top", 2000, {4096, 4096}), {4096, 4096})), {}},
        {"PNG 1920 x 1080, idle", Path::Picture, emptyPng({1920, 1080}), {}},
        {"PNG 1920 x 1080, web busy", Path::PictureBesideWeb, emptyPng({1920, 1080}), {}},
    };
}

const char *pathName(Path path) {
    switch (path) {
    case Path::Picture:
    case Path::PictureBesideWeb:
        return "theme picture";
    case Path::Icon:
        return "icon";
    case Path::Frame:
        return "wheel frame";
    case Path::Logo:
        return "channel logo";
    case Path::StyleSheet:
        return "style sheet";
    case Path::Handle:
        return "volume handle";
    case Path::Web:
        return "web picture";
    case Path::Clip:
        return "clip preview";
    }
    return "";
}

struct Result {
    double waitedMs = 0, longestGapMs = 0, shownMs = 0, programCpuMs = 0, decoderCpuMs = 0, decoderPeakMb = 0,
           peakMb = 0;
    bool leftOut = false, came = true;
};

// Runs the row, on this process's interface thread.
Result run(const Row &row, const QString &folder) {
    const QString file = bench::rowFile(folder, QStringLiteral("hostile"), row.bytes);
    const bench::DecoderUse before = bench::decoderUse();
    const double programBefore = bench::programCpuMs();
    Result result;
    QElapsedTimer waited;
    waited.start();
    const bench::Heartbeat heart;
    QObject web;
    SvgTool *tool = SvgTool::getInstance();
    // What a call of the interface's held it; the longest when it asks again as answers come.
    const auto timed = [&result](const auto &ask) {
        return [&result, ask] {
            QElapsedTimer call;
            call.start();
            auto answer = ask();
            result.waitedMs = std::max(result.waitedMs, double(call.nsecsElapsed()) / 1e6);
            return answer;
        };
    };
    switch (row.path) {
    case Path::PictureBesideWeb:
        for (int i = 0; i < kWebPictures; ++i)
            pictures::decodeLater(&web, QStringLiteral("https://example.org/%1").arg(i), webPolygon(),
                                         [](const QImage &) {});
        [[fallthrough]];
    case Path::Picture: {
        const bench::Asked asked = bench::askPixmap(file, kBoundMs);
        result.leftOut = asked.pixmap.isNull();
        result.came = asked.came;
        result.waitedMs = asked.heldMs;
        break;
    }
    case Path::Icon:
        // Transparent where the element is not drawn.
        result.leftOut = bench::untilSettled(timed([&] {
                             return tool->getIconPixmap(file, QStringLiteral("top"), row.size);
                         })).toImage().pixelColor(row.size.width() / 2, row.size.height() / 2).alpha() == 0;
        break;
    case Path::Frame:
        result.leftOut =
            bench::untilSettled(timed([&] { return tool->elementPixmap(file, QStringLiteral("top"), QSizeF(row.size)); }))
                .isNull();
        break;
    case Path::Logo:
        result.leftOut = bench::untilSettled(timed([&] { return tool->getChannelIconWithUrl(file); })).isNull();
        break;
    case Path::Handle: {
        // As the volume bar scales it: by the handle's width over the element's.
        result.leftOut = bench::untilSettled(timed([&] {
                             const QSizeF own = tool->elementBounds(file, QStringLiteral("slider_handle")).size();
                             return own.isEmpty() ? QPixmap()
                                                  : tool->elementPixmap(file, QStringLiteral("slider_handle"),
                                                                        own * (row.size.width() / own.width()));
                         })).isNull();
        break;
    }
    case Path::StyleSheet: {
        QLabel label;
        label.resize(row.size);
        timed([&] {
            applyStyleSheet(&label, QStringLiteral("QLabel { border-image: url(%1); }").arg(file));
            return true;
        })();
        bench::takeEventsWhilePicturesCome();
        QCoreApplication::processEvents();
        timed([&] { return label.grab(); })();
        result.leftOut = !label.styleSheet().contains(QStringLiteral(":/theme-style-sheet-"));
        break;
    }
    case Path::Web:
    case Path::Clip: {
        QObject context;
        bench::Awaited delivered;
        const auto done = [&](const QImage &image) {
            result.leftOut = image.isNull();
            delivered.done();
        };
        if (row.path == Path::Web)
            pictures::decodeLater(&context, QStringLiteral("https://example.org/picture"), row.bytes, done);
        else
            pictures::decodeFileLater(&context, file, done);
        result.waitedMs = double(waited.nsecsElapsed()) / 1e6;
        result.came = delivered.wait(kBoundMs);
        break;
    }
    }
    result.shownMs = double(waited.nsecsElapsed()) / 1e6;
    result.longestGapMs = heart.longestGapMs();
    result.programCpuMs = bench::programCpuMs() - programBefore;
    const bench::DecoderUse after = bench::decoderUse();
    result.decoderCpuMs = after.cpuMs - before.cpuMs;
    result.decoderPeakMb = after.peakMb;
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    result.peakMb = self.ru_maxrss / 1024.0;
    return result;
}

} // namespace

int main(int, char **argv) {
    std::printf("%-28s %-14s %9s %8s %8s %8s %9s %9s %9s %9s  %s\n", "picture", "taken in as", "bytes", "held ms",
                "gap ms", "shown ms", "ours CPU", "dec. CPU", "dec. MB", "ours MB", "");
    int status = 0;
    for (const Row &row : rows()) {
        const std::optional<Result> result =
            bench::inOwnProcess<Result>(argv, [&row] { QTemporaryDir folder; return run(row, folder.path()); });
        if (!result || !result->came) {
            std::printf("%-28s %-14s: %s\n", row.name, pathName(row.path),
                        result ? "the picture never came" : "the run failed");
            status = 1;
            continue;
        }
        std::printf("%-28s %-14s %9lld %8.0f %8.0f %8.0f %9.0f %9.0f %9.1f %9.1f  %s\n", row.name, pathName(row.path),
                    static_cast<long long>(row.bytes.size()), result->waitedMs, result->longestGapMs, result->shownMs,
                    result->programCpuMs, result->decoderCpuMs, result->decoderPeakMb, result->peakMb,
                    result->leftOut ? "left out" : "drawn");
        if (result->shownMs > picture_decoder::deadlineMs + 1000)
            status = 1;
    }
    return status;
}
