// What ordinary pictures cost the picture decoder, beside the limits that bound the damage a
// hostile one does: every element of the default theme's sheets drawn as large as the screen
// shows it (fitted into 1920 x 1080), a red square at 1920 x 1920, a sheet saved by a common
// editor, and a 4000 x 4000 PNG, each taken in where the program takes it. Each row prints the
// decoder's processor time, the limit, the interface's wait and whether it was drawn; the last
// line the costliest row's share of its limit. None is to be left out, idle or with every core
// busy; the theme's elements are to cost a tenth of their limit or less.
//
//     picture_costs_bench [theme folder]
#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "ThemeReader/VariableHandler.h"
#include "pictures/PictureDecoder.h"
#include "pictures/SvgTool.h"
#include "bench_support.h"
#include "vemo_test/hostile_pictures.h"

namespace {

constexpr char kEditorSheet[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" )"
    R"(xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" width="100px" height="100px" )"
    R"(viewBox="0 0 100 100" inkscape:version="1.2"><title>Icons</title><sodipodi:namedview id="view"/>)"
    R"(<defs><radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ff0000"/>)"
    R"(<stop offset="1" stop-color="#800000"/></radialGradient></defs><g inkscape:label="Layer 1">)"
    R"~(<circle id="circle" cx="50" cy="50" r="45" fill="url(#glow)" stroke="#000" stroke-width="2"/>)~"
    R"(<ellipse id="ellipse" cx="50" cy="50" rx="45" ry="25" fill="#00ff00" opacity="0.5"/></g></svg>)";

struct Cost {
    double cpuMs = 0, waitedMs = 0;
    bool drawn = false;
};

// The decoder's processor time and the interface's wait for `take`, which tells whether the
// picture was drawn.
template <typename Take>
Cost measure(Take &&take) {
    const bench::DecoderUse before = bench::decoderUse();
    QElapsedTimer waited;
    waited.start();
    Cost cost;
    cost.drawn = take();
    cost.waitedMs = double(waited.nsecsElapsed()) / 1e6;
    cost.cpuMs = bench::decoderUse().cpuMs - before.cpuMs;
    return cost;
}

double worstShare = 0;
bool leftOut = false;

void print(const QString &name, const Cost &cost, int limitMs) {
    worstShare = std::max(worstShare, cost.cpuMs / limitMs);
    leftOut = leftOut || !cost.drawn;
    std::printf("%-60s %10.1f %8d %10.1f  %s\n", qUtf8Printable(name.right(60)), cost.cpuMs, limitMs, cost.waitedMs,
                cost.drawn ? "drawn" : "LEFT OUT");
}

// Every element with an id, fitted into the screen as an icon is.
void themeElements(const QString &theme) {
    SvgTool *tool = SvgTool::getInstance();
    for (QDirIterator files(theme, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (QXmlStreamReader reader(&file); !reader.atEnd();) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString id = reader.attributes().value(QLatin1String("id")).toString();
            if (id.isEmpty())
                continue;
            const QSizeF own = tool->elementBounds(path, id).size();
            if (own.isEmpty())
                continue;
            const QSizeF size = own.scaled(QSizeF(1920, 1080), Qt::KeepAspectRatio);
            print(path.mid(theme.size()) + QLatin1Char('#') + id,
                  measure([&] { return !tool->elementPixmap(path, id, size).isNull(); }), picture_decoder::elementCpuMs);
        }
    }
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString theme = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(VEMO_THEME_DIR);
    VariableHandler::createInstance(
        {QStringLiteral("VemoMTV"), QStringLiteral("-T"), theme, QStringLiteral("-D"), folder.path()});
    // The decoder's start is not what is measured.
    picture_decoder::decode(QStringLiteral("a first picture"), vemo_test::emptyPng({1, 1}));
    std::printf("%-60s %10s %8s %10s\n", "picture", "CPU (ms)", "limit", "wait (ms)");
    themeElements(theme);
    std::printf("the theme's costliest element: %.3f of its limit\n", worstShare);

    SvgTool *tool = SvgTool::getInstance();
    const auto write = [&folder](const char *name, const QByteArray &bytes) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    const QString red = write("red.svg", QByteArray::fromStdString(vemo_test::svgText(
                                             R"(<rect id="top" width="100" height="100" fill="#ff0000"/>)")));
    print(QStringLiteral("red square at 1920 x 1920"),
          measure([&] { return !tool->elementPixmap(red, QStringLiteral("top"), QSizeF(1920, 1920)).isNull(); }),
          picture_decoder::elementCpuMs);
    const QString editor = write("editor.svg", kEditorSheet);
    for (const char *id : {"circle", "ellipse"})
        print(QStringLiteral("editor's sheet #%1 at 1920 x 1920").arg(QLatin1String(id)),
              measure([&] { return !tool->elementPixmap(editor, QLatin1String(id), QSizeF(1920, 1920)).isNull(); }),
              picture_decoder::elementCpuMs);
    const QString png = write("big.png", vemo_test::emptyPng({4000, 4000}));
    print(QStringLiteral("4000 x 4000 PNG"), measure([&] {
              return !bench::askPixmap(png, picture_decoder::deadlineMs + 5000).pixmap.isNull();
          }),
          picture_decoder::pictureCpuMs);
    std::printf("the costliest: %.3f of its limit\n", worstShare);
    return leftOut ? 1 : 0;
}
