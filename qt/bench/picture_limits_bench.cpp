// Hostile pictures and SVG sheets, each taken in where the program takes such a file: a theme
// picture (readPixmap), an icon or a wheel's frame (SvgTool), a channel logo, the style sheet's
// picture shown on a full-screen widget, the volume bar's handle, a picture from the web and a
// clip's preview (both decoded off the interface's thread). Each row runs in a process of its
// own and prints how long the interface's thread waited (for the theme's files, which it waits
// for) or the longest it went without taking its events (for the web's and the clips'), the
// processor time and peak memory the decoder spent, the program's own peak memory, and whether
// the picture was left out.
//
//     picture_limits_bench
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Utils/PictureDecoder.h"
#include "Utils/SvgTool.h"
#include "Utils/ThemeFiles.h"
#include "Utils/ThemeStyleSheet.h"
#include "Utils/UiClock.h"
#include "decoder_use.h"
#include "own_process.h"
#include "vemo_test/hostile_pictures.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace vemo_test;

enum class Path { Picture, Icon, Frame, Logo, StyleSheet, Handle, Web, Clip };

struct Row {
    const char *name;
    Path path;
    QByteArray bytes;
    QSize size; // Icon, Frame, Handle: drawn at; StyleSheet: the widget's
};

QByteArray text(const std::string &svg) { return QByteArray::fromStdString(svg); }

// Each costs ten times the limit it meets or more, idle or with every core busy: a minute and
// more of processor time, or far more memory or pixels than the decoder may have.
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
        {"crossing polygon 2896", Path::Web, text(svgText(crossingPolygon("top", 2000, {2896, 2896}), {2896, 2896})),
         {}},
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
    };
}

const char *pathName(Path path) {
    switch (path) {
    case Path::Picture:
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
    double waitedMs = 0, longestGapMs = 0, decoderCpuMs = 0, decoderPeakMb = 0, peakMb = 0;
    bool leftOut = false;
};

// Runs the row, on this process's interface thread.
Result run(const Row &row, const QString &folder) {
    const QString file = folder + QStringLiteral("/hostile");
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(row.bytes);
    out.close();
    // A first picture starts the decoder, which is not what is measured.
    picture_decoder::decode(QStringLiteral("a first picture"), emptyPng({1, 1}));
    const bench::DecoderUse before = bench::decoderUse();
    // A heartbeat on the interface's thread: the longest it went without taking its events.
    QElapsedTimer beat;
    qint64 longest = 0;
    UiTimer heart;
    heart.setInterval(5);
    QObject::connect(&heart, &UiTimer::timeout, [&] {
        longest = std::max(longest, beat.restart());
    });
    Result result;
    QElapsedTimer waited;
    waited.start();
    beat.start();
    heart.start();
    SvgTool *tool = SvgTool::getInstance();
    switch (row.path) {
    case Path::Picture:
        result.leftOut = theme_files::readPixmap(file).isNull();
        break;
    case Path::Icon:
        // Transparent where the element is not drawn.
        result.leftOut =
            tool->getIconPixmap(file, QStringLiteral("top"), row.size).toImage().pixelColor(row.size.width() / 2,
                                                                                          row.size.height() / 2)
                .alpha() == 0;
        break;
    case Path::Frame:
        result.leftOut = tool->elementPixmap(file, QStringLiteral("top"), QSizeF(row.size)).isNull();
        break;
    case Path::Logo:
        result.leftOut = tool->getChannelIconWithUrl(file).isNull();
        break;
    case Path::Handle: {
        // As the volume bar scales it: by the handle's width over the element's.
        const QSizeF own = tool->elementBounds(file, QStringLiteral("slider_handle")).size();
        result.leftOut =
            own.isEmpty() ||
            tool->elementPixmap(file, QStringLiteral("slider_handle"), own * (row.size.width() / own.width())).isNull();
        break;
    }
    case Path::StyleSheet: {
        QLabel label;
        label.resize(row.size);
        applyStyleSheet(&label, QStringLiteral("QLabel { border-image: url(%1); }").arg(file));
        while (theme_files::picturesComing() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::processEvents();
        label.grab();
        result.leftOut = !label.styleSheet().contains(QStringLiteral(":/theme-style-sheet-"));
        break;
    }
    case Path::Web:
    case Path::Clip: {
        QObject context;
        bool delivered = false;
        const auto done = [&](const QImage &image) {
            result.leftOut = image.isNull();
            delivered = true;
        };
        if (row.path == Path::Web)
            picture_decoder::decodeLater(&context, QStringLiteral("https://example.org/picture"), row.bytes, done);
        else
            picture_decoder::decodeFileLater(&context, file, done);
        while (!delivered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        break;
    }
    }
    result.waitedMs = waited.elapsed();
    result.longestGapMs = std::max(longest, beat.elapsed());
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
    std::printf("%-28s %-14s %9s %12s %14s %12s %12s %11s  %s\n", "picture", "taken in as", "bytes", "waited (ms)",
                "longest gap", "decoder CPU", "decoder (MB)", "ours (MB)", "");
    int status = 0;
    for (const Row &row : rows()) {
        const std::optional<Result> result =
            bench::inOwnProcess<Result>(argv, [&row] { QTemporaryDir folder; return run(row, folder.path()); });
        if (!result) {
            std::printf("%-28s %-14s: the run failed\n", row.name, pathName(row.path));
            status = 1;
            continue;
        }
        const bool async = row.path == Path::Web || row.path == Path::Clip;
        std::printf("%-28s %-14s %9lld %12.0f %14.0f %12.0f %12.1f %11.1f  %s\n", row.name, pathName(row.path),
                    static_cast<long long>(row.bytes.size()), async ? 0.0 : result->waitedMs, result->longestGapMs,
                    result->decoderCpuMs, result->decoderPeakMb, result->peakMb,
                    result->leftOut ? "left out" : "drawn");
        if (result->waitedMs > picture_decoder::deadlineMs + 1000)
            status = 1;
    }
    return status;
}
