// What an SVG text may hold to be drawn: the elements and attributes icons use, every number
// bounded against the canvas, and pictures no larger than their header says they may be.
#include <gtest/gtest.h>

#include <string>

#include <QBuffer>
#include <QImage>

#include "Utils/SvgTool.h"
#include "Utils/ThemeFiles.h"
#include "log_capture.h"
#include "theme_fixture.h"

namespace {

std::string svg(const std::string &body, const std::string &canvas = R"(width="100" height="100")") {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )" + canvas + ">" +
           body + "</svg>";
}

std::string stroked(const std::string &d, const std::string &attributes = "", const std::string &width = "2") {
    return R"(<path id="top" fill="none" stroke="#000" stroke-width=")" + width + "\" " + attributes + R"( d=")" + d +
           R"("/>)";
}

std::string gradient(int stops) {
    std::string text = R"(<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)";
    for (int i = 0; i < stops; ++i)
        text += "<stop offset=\"" + std::to_string(double(i) / stops) + "\" stop-color=\"#" +
                (i % 2 ? "ff0000" : "00ff00") + "\"/>";
    return text + R"~(</linearGradient></defs><rect id="top" width="100" height="100" fill="url(#g)"/>)~";
}

// A PNG of `size` that holds a single row: its header says one size, its pixels are few.
QByteArray pngClaiming(QSize size) {
    QImage row(1, 1, QImage::Format_RGB32);
    row.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    row.save(&buffer, "PNG");
    // IHDR follows the 8-byte signature and the chunk's length and type: width, then height.
    const auto put = [&png](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char((value >> (24 - 8 * i)) & 0xff);
    };
    put(16, quint32(size.width()));
    put(20, quint32(size.height()));
    quint32 crc = 0xffffffffu; // of the chunk's type and data, which follow at once
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(png[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    put(29, ~crc);
    return png;
}

// Each shape below cost seconds to minutes, or gigabytes, to draw within the counts of elements
// and segments; what icons draw keeps passing.
TEST(SvgCheck, RefusesWhatIconsDoNotNeedAndBoundsEveryNumberByTheCanvas) {
    const struct {
        const char *name;
        std::string text;
        const char *fault; // empty: drawn
    } cases[] = {
        // Geometry.
        {"curve with far control points", svg(stroked("M10 10 C 1e7 -1e7 -1e7 1e7 90 90")), "off its canvas"},
        {"relative moves walking off", svg(stroked("M0 0 l90 0 l90 0 l90 0 l90 0")), "off its canvas"},
        {"group moved far away", svg(R"~(<g transform="translate(100000 0)">)~" + stroked("M0 0 L10 10") + "</g>"),
         "off its canvas"},
        {"transform that enlarges", svg(R"~(<g transform="scale(1000)">)~" + stroked("M0 0 L0.1 0.1") + "</g>"),
         "enlarges"},
        {"skewed transform", svg(R"~(<g transform="skewX(89)">)~" + stroked("M0 0 L1 1") + "</g>"), "enlarges"},
        {"unreadable transform", svg(R"(<g transform="scale(2">)" + stroked("M0 0 L1 1") + "</g>"), "transform"},
        {"huge circle", svg(R"(<circle id="top" cx="50" cy="50" r="1e6"/>)"), "off its canvas"},
        {"use placed far away", svg(stroked("M0 0 L1 1") + R"(<use href="#top" x="1e6"/>)"), "off its canvas"},
        {"compact arc flags", svg(stroked("M10 10 a5 5 0 01 10 10")), "path data"},
        {"unknown path command", svg(stroked("M10 10 X 20 20")), "path data"},
        {"odd points", svg(R"(<polyline points="1 1 2"/>)"), "points"},
        // Strokes.
        {"very wide round-joined stroke",
         svg(stroked("M10 10 L90 10 L10 90 L90 90", R"(stroke-linejoin="round")", "30000")), "stroke-width"},
        {"miter limit of a billion", svg(stroked("M0 0 L90 1 L0 2 L90 3", R"(stroke-miterlimit="1000000000")")),
         "stroke-miterlimit"},
        {"stroke width in a style", svg(stroked("M0 0 L1 1", R"(style="stroke-width: /* wide */ 30000")")),
         "stroke-width"},
        {"stroke width with a unit", svg(stroked("M0 0 L1 1", "", "2in")), "stroke-width"},
        // What icons do not draw.
        {"text", svg(R"(<text id="top" x="0" y="50">)" + std::string(2000, 'W') + "</text>"), "<text>"},
        {"text area", svg(R"(<textArea id="top" width="1" height="100">)" + std::string(100, 'W') + "</textArea>"),
         "<textArea>"},
        {"embedded picture",
         svg(R"(<image id="top" width="10" height="10" xlink:href="data:image/png;base64,)" +
             pngClaiming(QSize(5700, 5700)).toBase64().toStdString() + R"("/>)"),
         "<image>"},
        {"style sheet", svg(R"(<style>path { stroke-width: 30000 }</style>)" + stroked("M0 0 L1 1")), "<style>"},
        {"inner canvas", svg(R"(<svg width="10" height="10">)" + stroked("M0 0 L1 1") + "</svg>"), "<svg>"},
        {"prefixed element", svg(R"(<x:text xmlns:x="http://www.w3.org/2000/svg">W</x:text>)"), "<x:text>"},
        {"attribute icons do not use", svg(R"~(<rect id="top" width="10" height="10" filter="url(#f)"/>)~"),
         "\"filter\""},
        {"font in a style", svg(R"(<rect id="top" width="10" height="10" style="font-size: 1000"/>)"), "\"font-size\""},
        {"prefixed attribute", svg(R"(<rect id="top" width="10" height="10" xlink:title="x"/>)"), "\"xlink:title\""},
        {"href outside a use", svg(R"(<rect id="top" width="10" height="10" xlink:href="#top"/>)"), "\"xlink:href\""},
        // Gradients.
        {"gradient of many stops", svg(gradient(theme_files::maxGradientStops + 1)), "stops"},
        {"gradient of a few stops", svg(gradient(theme_files::maxGradientStops)), ""},
        // The canvas.
        {"no canvas size", svg(stroked("M0 0 L1 1"), ""), "canvas"},
        {"canvas in inches", svg(stroked("M0 0 L1 1"), R"(width="100in" height="100in")"), "width"},
        {"canvas larger than any screen", svg(stroked("M0 0 L1 1"), R"(viewBox="0 0 1e6 1e6")"), "canvas"},
        // What icons draw.
        {"shrunk, moved and turned icons",
         svg(R"~(<g id="top" transform="translate(50,20)"><g transform="scale(0.6667) rotate(30 10 10)">)~" +
             stroked("M6 16 H38 V32 H6 Z m2 2 h4 v4 z M8 8 Q5 8 9 8 T 20 20 S 30 30 40 40 A14 14 0 1 1 32 12.5") +
             R"(<circle cx="24" cy="24" r="14"/><rect x="1" y="1" width="62" height="62" rx="12"/>)"
             R"(<line x1="0" y1="0" x2="10" y2="10"/><ellipse cx="5" cy="5" rx="3" ry="2"/></g></g>)"),
         ""},
        {"used and styled",
         svg(stroked("M0 0 L10 10", R"(style="stroke-opacity:0.5; stroke-linecap: round")") +
             R"(<use href="#top" x="20" y="20"/>)"),
         ""},
        {"canvas from the view box", svg(stroked("M-20 -20 L10 10"), R"(viewBox="-20 -20 40 40")"), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString fault = theme_files::svgFault(QByteArray::fromStdString(c.text));
        if (*c.fault == 0)
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        else
            EXPECT_TRUE(fault.contains(QLatin1String(c.fault))) << "got: " << fault.toStdString();
    }
}

// An element is drawn once the size it is drawn at keeps what it costs within bounds: what may be
// drawn small may take seconds as large as a screen, its draws each covering the whole of it.
class DrawnSizeTest : public ThemeFolderTest {};

TEST_F(DrawnSizeTest, ElementsAreDrawnOnlyAtSizesTheirCostAllows) {
    std::string uses;
    for (int i = 0; i < 200; ++i)
        uses += R"(<use href="#cell"/>)";
    write("many.svg",
          svg(R"(<defs><rect id="cell" width="10" height="10" fill="#ff0000"/></defs><g id="top">)" + uses + "</g>"));
    const struct {
        int side;
        bool drawn;
    } cases[] = {{64, true}, {2000, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.side);
        LogCapture log;
        const QImage icon =
            SvgTool::getInstance()->getIconPixmap(folder() + "many.svg", "top", QSize(c.side, c.side)).toImage();
        ASSERT_EQ(icon.size(), QSize(c.side, c.side));
        EXPECT_EQ(icon.pixel(c.side / 2, c.side / 2), c.drawn ? qRgb(255, 0, 0) : 0u);
        EXPECT_EQ(log.lines().size(), c.drawn ? 0 : 1);
    }
}

// A picture is decoded only when what it decodes to is within bounds, read before decoding: the
// size a PNG's header gives, and the size of its own that an SVG text in disguise is drawn at.
// Each path that decodes a theme's picture takes the check: the theme's pictures, the logos and
// the style sheet's pictures.
class PictureSizeTest : public ThemeFolderTest {};

TEST_F(PictureSizeTest, PicturesDecodingPastTheirBoundAreRefusedUndecoded) {
    write("huge.svg.png", svg(R"(<rect width="10" height="10"/>)", R"(width="100000" height="100000")"));
    write("huge-view.png",
          svg(R"(<rect width="10" height="10"/>)", R"(viewBox="0 0 10 10" width="5000" height="5000")"));
    write("fine.svg.png", svg(R"(<rect width="100" height="100" fill="#ff0000"/>)"));
    write("claims.png", pngClaiming(QSize(40000, 40000)).toStdString());
    write("plain.png", pngClaiming(QSize(1, 1)).toStdString());
    const struct {
        const char *name;
        bool decoded;
    } cases[] = {{"huge.svg.png", false},
                 {"huge-view.png", false},
                 {"claims.png", false},
                 {"fine.svg.png", true},
                 {"plain.png", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder() + c.name;
        LogCapture log;
        EXPECT_EQ(!theme_files::readPixmap(path).isNull(), c.decoded);
        SvgTool::getInstance()->clearChannelIconsCache();
        EXPECT_EQ(!SvgTool::getInstance()->getChannelIconWithUrl(path).isNull(), c.decoded) << "as a logo";
        if (!c.decoded) {
            ASSERT_EQ(log.lines().size(), 2);
            EXPECT_TRUE(log.lines().front().contains(path));
        }
    }
}

// A logo that is an SVG text is checked as the theme's other pictures are.
TEST_F(PictureSizeTest, LogosInDisguiseAreCheckedLikeSheets) {
    write("text.png", svg(R"(<text x="0" y="50">W</text>)"));
    LogCapture log;
    EXPECT_TRUE(SvgTool::getInstance()->getChannelIconWithUrl(folder() + "text.png").isNull());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("<text>")));
}

} // namespace
