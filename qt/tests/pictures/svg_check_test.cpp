// What an SVG text must not hold before Qt reads it: only what would make Qt read something
// besides the text. What it costs to draw is the picture decoder's to find out.
#include <gtest/gtest.h>

#include <string>

#include <QBuffer>
#include <QImage>

#include "pictures/SvgCheck.h"
#include "pictures/SvgTool.h"
#include "pictures/ThemePictures.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"
#include "vemo_test/hostile_pictures.h"
#include "vemo_test/qt_render.h"

namespace {

std::string svg(const std::string &body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="100" )"
           R"(height="100">)" +
           body + "</svg>";
}

std::string redPngBase64() {
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    return png.toBase64().toStdString();
}

// Refused: whatever Qt would read from elsewhere (a file, an embedded picture it would decode in
// the program, a style sheet) or expand (entities), and what the check cannot read as Qt does.
// Let through: what draws nothing, or what Qt draws, as editors write it.
TEST(SvgCheck, RefusesOnlyWhatWouldMakeQtReadBeyondTheText) {
    const struct {
        const char *name;
        QByteArray text;
        const char *fault; // empty: let through
    } cases[] = {
        {"entities", QByteArray(R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY a "aaaaaaaaaa">]>)") +
                         svg(R"(<text>&a;&a;</text>)").c_str(),
         "document type"},
        {"external entity",
         QByteArray(R"(<!DOCTYPE svg [<!ENTITY x SYSTEM "/etc/hostname">]>)") + svg("<text>&x;</text>").c_str(),
         "document type"},
        {"style sheet file", ("<?xml-stylesheet type=\"text/css\" href=\"dashes.css\"?>" + svg("")).c_str(),
         "names a style sheet"},
        {"picture file", svg(R"(<image id="top" width="10" height="10" xlink:href="/etc/hostname"/>)").c_str(),
         "outside the text"},
        {"embedded picture",
         svg(R"(<image id="top" width="10" height="10" href="data:image/png;base64,)" + redPngBase64() + R"("/>)")
             .c_str(),
         "outside the text"},
        {"use of another file", svg(R"(<use xlink:href="icons.svg#a"/>)").c_str(), "outside the text"},
        {"reference without its #", svg(R"(<rect id="a"/><use xlink:href="xa"/>)").c_str(), "outside the text"},
        {"paint from a file", svg(R"~(<rect width="9" height="9" fill="url(paint.svg#g)"/>)~").c_str(), "url()"},
        {"import in a style element", svg(R"(<style>@import url("more.css");</style>)").c_str(), "imports"},
        {"url in a style element", svg(R"(<style>rect { fill: url( 'x.svg#g') }</style>)").c_str(), "url()"},
        {"import parted by a comment", svg(R"(<style>@imp<!-- -->ort "more.css";</style>)").c_str(), "imports"},
        {"escape in a style", svg(R"(<rect style="stroke-d\61sharray: 1 1"/>)").c_str(), "escape"},
        {"compressed text", vemo_test::gzipStored(svg("<rect/>").c_str()), "well-formed"},
        {"not well-formed", svg("<rect>").c_str(), "well-formed"},
        // What editors write, and what Qt draws.
        {"editor's sheet",
         QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>)") +
             R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
             R"(xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" )"
             R"(xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" )"
             R"(xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" width="100px" height="100px" )"
             R"(inkscape:version="1.2"><title>Icons</title><desc>Drawn by hand</desc>)"
             R"(<metadata><rdf:RDF/></metadata><sodipodi:namedview inkscape:zoom="2"/>)"
             R"(<defs><radialGradient id="g" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#f00"/>)"
             R"(<stop offset="1" stop-color="#00f"/></radialGradient></defs>)"
             R"(<g inkscape:label="Layer 1" inkscape:groupmode="layer" class="layer">)"
             R"~(<rect id="a" class="icon" width="50%" height="40px" fill="url(#g)" style="fill: url( #g )"/>)~"
             R"(<use xlink:href="#a" x="10"/><text x="5" y="90">A</text></g></svg>)",
         ""},
        {"style element of our own", svg(R"~(<style><![CDATA[rect { fill: url(#g) }]]></style><rect/>)~").c_str(), ""},
        {"entity its outside definition would give",
         QByteArray(R"(<!DOCTYPE svg SYSTEM "svg11.dtd">)") + svg("<text>&x;</text>").c_str(), "entity"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString fault = theme_files::svgFault(c.text);
        if (*c.fault == 0)
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        else
            EXPECT_TRUE(fault.contains(QLatin1String(c.fault))) << "got: " << fault.toStdString();
    }
}

// What stands before a sheet's root element: document type declarations as editors and
// exporters write them, wherever white space, line ends and comments fall, name only the type and
// its outside definition, which Qt never reads; declarations of their own, between brackets, are
// refused, empty brackets too.
const struct DocumentType {
    const char *name;
    const char *prolog;
    bool letThrough;
} kDocumentTypes[] = {
    {"right after the XML declaration",
     R"(<?xml version="1.0"?><!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" )"
     R"("http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">)",
     true},
    {"on its own line after the XML declaration",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
     "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n",
     true},
    {"with CR LF line ends",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\r\n "
     "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\r\n",
     true},
    {"after a comment",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Exported by hand -->\n<!DOCTYPE svg PUBLIC "
     "\"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n",
     true},
    {"with white space before its >",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"svg11.dtd\" \n\t>\n", true},
    {"by its system name", R"(<!DOCTYPE svg SYSTEM 'svg[1].dtd' >)", true},
    {"by its name alone", "\n<!DOCTYPE svg>\n", true},
    {"with an entity besides", R"(<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "svg11.dtd" [<!ENTITY a "aaaa">]>)",
     false},
    {"with an entity on a line of its own",
     "<?xml version=\"1.0\"?>\r\n<!DOCTYPE svg [\r\n<!ENTITY a \"aaaa\">\r\n]>\r\n", false},
    {"with an attribute's default", R"~(<!DOCTYPE svg [<!ATTLIST rect fill CDATA "url(paint.svg#g)">]>)~", false},
    {"with empty brackets", R"(<!DOCTYPE svg [ ]>)", false},
    {"with empty brackets on lines of their own",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"svg11.dtd\"\n[\n]\n>\n", false},
    {"with a comment between brackets", R"(<!DOCTYPE svg [<!-- nothing -->]>)", false},
};

// A sheet of three elements, one colour each, the last drawn through a use of another.
std::string sheetAfter(const char *prolog) {
    return std::string(prolog) +
           R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="30" )"
           R"(height="10"><defs><rect id="square" width="10" height="10" fill="#0000ff"/></defs>)"
           R"(<rect id="red" width="10" height="10" fill="#ff0000"/>)"
           R"(<rect id="green" x="10" width="10" height="10" fill="#00ff00"/>)"
           R"(<use id="blue" x="20" xlink:href="#square"/></svg>)";
}

TEST(SvgCheck, JudgesADocumentTypeByWhatItDeclares) {
    for (const DocumentType &type : kDocumentTypes) {
        SCOPED_TRACE(type.name);
        const QString fault = theme_files::svgFault(QByteArray::fromStdString(sheetAfter(type.prolog)));
        if (type.letThrough)
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        else
            EXPECT_TRUE(fault.contains(QLatin1String("document type"))) << "got: " << fault.toStdString();
    }
}

using SvgCheckDrawTest = ThemeFolderTest;

// What the check lets through the decoder draws, every element and the whole sheet.
TEST_F(SvgCheckDrawTest, DocumentTypesLetThroughAreDrawnWithEveryElement) {
    vemo_test::ManualClock clock; // the interface's wait never runs out: each call gets its answer
    const struct {
        const char *id;
        QRgb colour;
    } elements[] = {{"red", qRgb(255, 0, 0)}, {"green", qRgb(0, 255, 0)}, {"blue", qRgb(0, 0, 255)}};
    int file = 0;
    for (const DocumentType &type : kDocumentTypes) {
        if (!type.letThrough)
            continue;
        SCOPED_TRACE(type.name);
        const std::string name = "sheet" + std::to_string(++file) + ".svg";
        write(name, sheetAfter(type.prolog));
        const QString path = folder() + QString::fromStdString(name);
        LogCapture log;
        const QImage whole = pictures::readPixmap(path).toImage();
        for (int i = 0; i < int(std::size(elements)); ++i) {
            SCOPED_TRACE(elements[i].id);
            EXPECT_EQ(vemo_test::pixelAt(SvgTool::getInstance()->getIconPixmap(path, elements[i].id, {16, 16}), 8, 8),
                      elements[i].colour);
            EXPECT_EQ(whole.isNull() ? 0u : whole.pixel(10 * i + 5, 5), elements[i].colour);
        }
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    }
}

} // namespace
