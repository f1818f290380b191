// What an SVG text must not hold before Qt reads it: only what would make Qt read something
// besides the text. What it costs to draw is the picture decoder's to find out.
#include <gtest/gtest.h>

#include <string>

#include <QBuffer>
#include <QImage>

#include "pictures/SvgCheck.h"
#include "vemo_test/hostile_pictures.h"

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
        // A document type with no declarations of its own, as exporters write it, names only
        // what Qt never reads; declarations between brackets are refused, empty ones too.
        {"document type of an exporter",
         QByteArray(R"(<?xml version="1.0"?><!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" )"
                    R"("http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">)") +
             svg("<rect/>").c_str(),
         ""},
        {"document type by its system name", QByteArray(R"(<!DOCTYPE svg SYSTEM 'svg[1].dtd' >)") + svg("").c_str(),
         ""},
        {"document type with an entity besides",
         QByteArray(R"(<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "svg11.dtd" [<!ENTITY a "aaaa">]>)") +
             svg("<text>&a;</text>").c_str(),
         "document type"},
        {"document type with empty brackets", QByteArray(R"(<!DOCTYPE svg [ ]>)") + svg("").c_str(), "document type"},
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

} // namespace
