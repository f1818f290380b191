// What the costliest SVG sheets the theme's checks let through cost to draw: for each kind of
// cost (far control points, sharp miters, wide round-joined strokes, fine dashes, gradients of
// many stops, plain fills), the shape repeated through <use> as often as the checks allow, drawn
// as the icon tool draws an element into the largest icon the theme asks for, and as a picture
// drawn at its own size, as large as a picture may be. Text and pictures inside a sheet are
// refused: their rows show the check's answer. Each row runs in a process of its own, so that its
// peak memory is its own.
//
//     svg_cost_bench [icon size, default 256]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QByteArray>

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QSizeF>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Utils/SvgTool.h"
#include "Utils/ThemeFiles.h"

namespace {

constexpr int kCanvas = 100;

// A canvas of kCanvas units; its own size matters to a picture drawn whole alone.
std::string canvas(int ownSize) {
    const std::string own = std::to_string(ownSize);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(kCanvas) + " " +
           std::to_string(kCanvas) + "\" width=\"" + own + "\" height=\"" + own + "\">";
}

// `shape` (whose id is "p") drawn `count` times: rows of a hundred uses of it, used in turn, and
// the uses left over.
std::string repeated(const std::string &shape, int count, int ownSize, const std::string &defs = "") {
    // Only a sheet that uses the row has one: what <defs> holds counts as drawn.
    std::string text = canvas(ownSize) + "<defs>" + defs + shape;
    if (count >= 100) {
        text += "<g id=\"row\">";
        for (int i = 0; i < 100; ++i)
            text += "<use href=\"#p\"/>";
        text += "</g>";
    }
    text += "</defs><g id=\"top\">";
    for (int i = 0; i < count / 100; ++i)
        text += "<use href=\"#row\"/>";
    for (int i = 0; i < count % 100; ++i)
        text += "<use href=\"#p\"/>";
    return text + "</g></svg>";
}

struct Sheet {
    std::string text;
    int count = 0; // how often it draws the shape
};

// Where a sheet is drawn: as the icon "top" into a square of `side`, or whole at its own size.
struct Drawing {
    bool asPicture;
    int side;
};

// Why the checks refuse to draw the sheet so; empty when they let it through.
QString checkFault(const std::string &sheet, Drawing drawing) {
    std::map<QString, theme_files::SvgCost> costs;
    QString fault = theme_files::svgFault(QByteArray::fromStdString(sheet), &costs);
    if (fault.isEmpty() && !theme_files::drawsWithin(costs[drawing.asPicture ? QString() : QStringLiteral("top")],
                                                     QSizeF(drawing.side, drawing.side)))
        fault = QStringLiteral("costs too much to draw at that size, even once");
    return fault;
}

// The sheet with the most repetitions of `shape` that the checks let through, drawn so.
Sheet worst(const std::string &shape, Drawing drawing, const std::string &defs = "") {
    const auto passes = [&](int count) {
        return checkFault(repeated(shape, count, drawing.side, defs), drawing).isEmpty();
    };
    if (!passes(1))
        return {repeated(shape, 1, drawing.side, defs), 1};
    int low = 1, high = 2;
    while (passes(high) && high < (1 << 24))
        low = high, high *= 2;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (passes(middle) ? low : high) = middle;
    }
    return {repeated(shape, low, drawing.side, defs), low};
}

std::string widestStroke() { return std::to_string(kCanvas / theme_files::maxStrokeShare); }

std::string stroked(const std::string &d, const std::string &attributes) {
    return "<path id=\"p\" fill=\"none\" stroke=\"#5FC3E4\" stroke-width=\"" + widestStroke() + "\" " + attributes +
           " d=\"" + d + "\"/>";
}

struct Kind {
    const char *name;
    std::function<Sheet(Drawing)> sheet;
};

std::vector<Kind> kinds() {
    const int far = int(theme_files::maxSvgReach * kCanvas);
    const std::string lo = std::to_string(-far), hi = std::to_string(kCanvas + far);
    // Turns just wide enough that each miter is drawn at the longest the limit allows, rather than
    // cut off, from the top of the reach to its bottom.
    const double rise = kCanvas * std::tan(std::asin(1 / theme_files::maxMiterLimit)) * 1.01;
    std::string zigzag = "M0 " + lo;
    for (int i = 1; - far + i * rise <= kCanvas + far; ++i)
        zigzag += " L" + std::to_string(i % 2 ? kCanvas : 0) + " " + std::to_string(-far + i * rise);
    std::string stops;
    for (int i = 0; i < theme_files::maxGradientStops; ++i)
        stops += "<stop offset=\"" + std::to_string(double(i) / theme_files::maxGradientStops) + "\" stop-color=\"#" +
                 (i % 2 ? "E5484D" : "5FC3E4") + "\"/>";
    const std::string png = "iVBORw0KGgo=";
    return {
        {"far control points",
         [=](Drawing drawing) {
             return worst(stroked("M0 0 C" + hi + " " + lo + " " + lo + " " + hi + " 100 100", ""), drawing);
         }},
        {"miter zigzag",
         [=](Drawing drawing) {
             const std::string limit = std::to_string(int(theme_files::maxMiterLimit));
             return worst(stroked(zigzag, "stroke-linejoin=\"miter\" stroke-miterlimit=\"" + limit + "\""), drawing);
         }},
        {"wide round joins",
         [](Drawing drawing) {
             return worst(stroked("M10 10 L90 10 L10 90 L90 90", "stroke-linejoin=\"round\""), drawing);
         }},
        {"fine dashes",
         [](Drawing drawing) { return worst(stroked("M0 0 L100 100", "stroke-dasharray=\"0.5 0.5\""), drawing); }},
        {"gradient stops",
         [=](Drawing drawing) {
             return worst("<rect id=\"p\" width=\"100\" height=\"100\" fill=\"url(#g)\"/>", drawing,
                          "<linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">" + stops +
                              "</linearGradient>");
         }},
        {"plain fills",
         [](Drawing drawing) { return worst("<rect id=\"p\" width=\"100\" height=\"100\" fill=\"#222\"/>", drawing); }},
        {"text",
         [](Drawing drawing) {
             return worst("<text id=\"p\" y=\"50\">" + std::string(2000, 'W') + "</text>", drawing);
         }},
        {"text area",
         [](Drawing drawing) {
             return worst("<textArea id=\"p\" width=\"1\" height=\"100\">" + std::string(36000, 'W') + "</textArea>",
                          drawing);
         }},
        {"embedded picture",
         [=](Drawing drawing) {
             return worst("<image id=\"p\" width=\"100\" height=\"100\" href=\"data:image/png;base64," + png + "\"/>",
                          drawing);
         }},
    };
}

// Draws the sheet as the icon tool draws "top" at `size`, or as a theme picture at its own size,
// and gives the milliseconds it took.
double draw(const std::string &sheet, bool asPicture, int size) {
    QTemporaryDir dir;
    const QString file = dir.filePath(asPicture ? QStringLiteral("picture.png") : QStringLiteral("sheet.svg"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(sheet.data(), qint64(sheet.size())) != qint64(sheet.size()))
        return -1;
    out.close();
    const auto begin = std::chrono::steady_clock::now();
    const bool drawn =
        asPicture ? !theme_files::readPixmap(file).isNull()
                  : SvgTool::getInstance()->isIconValid(file, QStringLiteral("top")) &&
                        !SvgTool::getInstance()->getIconPixmap(file, QStringLiteral("top"), QSize(size, size)).isNull();
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    return drawn ? milliseconds : -1;
}

} // namespace

int main(int argc, char **argv) {
    const int iconSize = argc > 1 ? std::atoi(argv[1]) : 256;
    const int pictureSide = 4096; // the largest square a theme's picture may be
    static_assert(qint64(4096) * 4096 <= theme_files::maxPicturePixels);
    std::printf("%-20s %-22s %8s %10s %14s  %s\n", "kind", "drawn as", "draws", "time (ms)", "peak RSS (MB)", "check");
    for (const Kind &kind : kinds()) {
        for (const bool asPicture : {false, true}) {
            const Drawing drawing{asPicture, asPicture ? pictureSide : iconSize};
            const Sheet sheet = kind.sheet(drawing);
            const QString fault = checkFault(sheet.text, drawing);
            const QString drawnAs = asPicture ? QStringLiteral("picture at %1 x %1").arg(pictureSide)
                                              : QStringLiteral("icon at %1 x %1").arg(iconSize);
            std::fflush(stdout);
            int pipeEnds[2];
            if (pipe(pipeEnds) != 0)
                return 1;
            const pid_t child = fork();
            if (child == 0) {
                setenv("QT_QPA_PLATFORM", "offscreen", 1);
                int oneArgument = 1;
                QGuiApplication app(oneArgument, argv);
                const double milliseconds = draw(sheet.text, asPicture, iconSize);
                (void)!write(pipeEnds[1], &milliseconds, sizeof milliseconds);
                std::_Exit(0);
            }
            close(pipeEnds[1]);
            double milliseconds = -1;
            (void)!read(pipeEnds[0], &milliseconds, sizeof milliseconds);
            close(pipeEnds[0]);
            int status = 0;
            rusage usage{};
            wait4(child, &status, 0, &usage);
            std::printf("%-20s %-22s %8d %10.1f %14.1f  %s\n", kind.name, qUtf8Printable(drawnAs),
                        fault.isEmpty() ? sheet.count : 0, milliseconds, double(usage.ru_maxrss) / 1024,
                        fault.isEmpty() ? "drawn" : qUtf8Printable(QStringLiteral("refused: ") + fault));
        }
    }
    return 0;
}
