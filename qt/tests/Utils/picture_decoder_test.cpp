// Pictures and SVG drawings from outside are made by the picture decoder, a process of the
// program's own under limits the kernel enforces: whatever a file costs to decode or draw, the
// program goes on, and takes back only what the decoder made within its limits.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <future>
#include <string>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "Utils/PictureDecoder.h"
#include "Utils/SvgTool.h"
#include "Utils/ThemeFiles.h"
#include "ThemeReader/ThemeHandler.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"
#include "vemo_test/hostile_pictures.h"
#include "vemo_test/qt_render.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace vemo_test;

// What a limit of the decoder names in the line that leaves a picture out.
bool namesALimit(const QString &line) {
    for (const char *limit : {"processor time", "memory", "pixels", "no answer within"})
        if (line.contains(QLatin1String(limit)))
            return true;
    return false;
}

QByteArray redPng(QSize size) {
    QImage red(size, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    return png;
}

// Whether the decoder `pid` has spent more than `ms` of processor time: it is at work.
bool atWork(int64_t pid, int64_t ms) {
    clockid_t clock;
    timespec used{};
    return ::clock_getcpuclockid(pid_t(pid), &clock) == 0 && ::clock_gettime(clock, &used) == 0 &&
           used.tv_sec * 1000 + used.tv_nsec / 1000000 > ms;
}

class PictureDecoderTest : public ThemeFolderTest {
protected:
    void TearDown() override {
        picture_decoder::setProgram(QString());
        ThemeFolderTest::TearDown();
    }
    SvgTool *tool = SvgTool::getInstance();
};

// The picture, waited for as the web's and the clips' pictures are: off the interface's thread,
// which goes on meanwhile.
QImage decodedLater(const QString &path) {
    QObject context;
    QImage picture;
    bool delivered = false;
    picture_decoder::decodeFileLater(&context, path, [&](const QImage &image) {
        picture = image;
        delivered = true;
    });
    EXPECT_FALSE(delivered) << "delivered on the caller's thread";
    EXPECT_TRUE(QTest::qWaitFor([&] { return delivered; }, 60000));
    return picture;
}

// Each of these cost seconds to minutes of processor time, or gigabytes, in the program while
// every check of the file passed; taken in where the program takes them, each is left out by one
// of the decoder's limits, with one line naming the file and the limit.
TEST_F(PictureDecoderTest, HostilePicturesAreLeftOutByTheLimits) {
    enum Path { Picture, Icon, Frame, Logo, Later };
    // A chain of smooth curves drawn twenty times over.
    std::string chains = "<defs>" + smoothQuadraticChain("c", 10000) + R"(</defs><g id="top">)";
    for (int i = 0; i < 20; ++i)
        chains += R"(<use xlink:href="#c"/>)";
    chains += "</g>";
    const struct {
        const char *name;
        QByteArray bytes;
        Path path;
        QSize size; // Icon, Frame: the size drawn at
    } cases[] = {
        {"chain.svg", QByteArray::fromStdString(svgText(chains)), Frame, {100, 100}},
        {"polygon.svg", QByteArray::fromStdString(svgText(crossingPolygon("top", 2000, {4096, 4096}), {4096, 4096})),
         Logo, {}},
        {"polygon-icons.svg", QByteArray::fromStdString(svgText(crossingPolygon("top", 24000))), Icon, {256, 256}},
        {"polygon-web.png", QByteArray::fromStdString(svgText(crossingPolygon("top", 2000, {2896, 2896}), {2896, 2896})),
         Later, {}},
        {"strokes.svg", QByteArray::fromStdString(svgText(crossingStrokes("top", 3000, {1920, 1920}), {1920, 1920})),
         Picture, {}},
        {"uses.svg", QByteArray::fromStdString(useChain(4, 1000)), Icon, {10, 10}},
        {"lying.png", lyingPng({64, 64}, qint64(30) << 30), Picture, {}},
        {"lying.ico", icoHolding(emptyPng({5790, 5790})), Logo, {}},
        {"scans.jpg", manyScanJpeg({4096, 4096}, 150000), Picture, {}},
        {"preview.jpg", QByteArray::fromStdString(svgText(crossingPolygon("top", 2000, {4096, 4096}), {4096, 4096})),
         Later, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes.toStdString());
        const QString path = folder() + c.name;
        LogCapture log;
        switch (c.path) {
        case Picture:
            EXPECT_TRUE(theme_files::readPixmap(path).isNull());
            break;
        case Icon:
            EXPECT_EQ(pixelAt(tool->getIconPixmap(path, "top", c.size), c.size.width() / 2, c.size.height() / 2), 0u);
            break;
        case Frame:
            EXPECT_FALSE(tool->mayDraw(path, "top", c.size));
            break;
        case Logo:
            EXPECT_TRUE(tool->getChannelIconWithUrl(path).isNull());
            break;
        case Later:
            EXPECT_TRUE(decodedLater(path).isNull());
            break;
        }
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().front().contains(path)) << log.lines().front().toStdString();
        EXPECT_TRUE(namesALimit(log.lines().front())) << log.lines().front().toStdString();
    }
    // The decoder goes on after them.
    write("fine.png", redPng({8, 8}).toStdString());
    EXPECT_EQ(theme_files::readPixmap(folder() + "fine.png").toImage().pixel(4, 4), qRgb(255, 0, 0));
}

// What costs little passes the same way, at every size it is drawn at.
TEST_F(PictureDecoderTest, WhatCostsLittleIsDrawn) {
    write("icons.svg", svgText(R"(<rect id="top" width="100" height="100" fill="#ff0000"/>)"
                               R"(<path id="path" fill="none" stroke="#000" d="M10 10 Q 50 90 90 10 T 90 90"/>)" +
                               crossingPolygon("polygon", 20)));
    write("big.png", emptyPng({4000, 4000}).toStdString());
    write("red.png", redPng({8, 8}).toStdString());
    LogCapture log;
    for (const int side : {16, 256, 1920})
        EXPECT_EQ(pixelAt(tool->getIconPixmap(folder() + "icons.svg", "top", {side, side}), side / 2, side / 2),
                  qRgb(255, 0, 0));
    for (const char *id : {"path", "polygon"})
        EXPECT_TRUE(tool->mayDraw(folder() + "icons.svg", id, QSizeF(1920, 1080))) << id;
    EXPECT_EQ(theme_files::readPixmap(folder() + "big.png").size(), QSize(4000, 4000));
    EXPECT_EQ(decodedLater(folder() + "red.png").pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

// A sheet saved by a common editor: titles, descriptions, metadata, classes, the editor's own
// attributes and elements, radial gradients and lengths with units. Drawn.
TEST_F(PictureDecoderTest, SheetsMadeByEditorsAreDrawn) {
    write("editor.svg",
          R"(<?xml version="1.0" encoding="UTF-8"?>)"
          R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
          R"(xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" )"
          R"(xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" )"
          R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" )"
          R"(width="100px" height="100px" viewBox="0 0 100 100" inkscape:version="1.2">)"
          R"(<title>Icons</title><desc>Icons of a theme</desc><metadata><rdf:RDF><dc:title>Icons</dc:title>)"
          R"(</rdf:RDF></metadata><sodipodi:namedview id="view" inkscape:zoom="2.5" showgrid="false"/>)"
          R"(<defs><radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ff0000"/>)"
          R"(<stop offset="1" stop-color="#ff0000"/></radialGradient></defs>)"
          R"(<g inkscape:label="Layer 1" inkscape:groupmode="layer" class="layer">)"
          R"~(<rect id="top" class="icon" x="0" y="0" width="100%" height="100px" fill="url(#glow)" )~"
          R"(sodipodi:nodetypes="cccc"/></g></svg>)");
    LogCapture log;
    EXPECT_TRUE(tool->isIconValid(folder() + "editor.svg", "top"));
    EXPECT_EQ(pixelAt(tool->getIconPixmap(folder() + "editor.svg", "top", {64, 64}), 32, 32), qRgb(255, 0, 0));
    EXPECT_EQ(theme_files::readPixmap(folder() + "editor.svg").toImage().pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

// A decoder killed from outside in the middle of a picture: the picture is left out, nothing
// waits on, and the next picture is decoded by a decoder started anew.
TEST_F(PictureDecoderTest, ADecoderKilledFromOutsideIsStartedAnew) {
    write("slow.svg", svgText(crossingPolygon("top", 2000, {4096, 4096}), {4096, 4096}));
    write("red.png", redPng({8, 8}).toStdString());
    ASSERT_FALSE(theme_files::readPixmap(folder() + "red.png").isNull());
    const int64_t first = picture_decoder::decoderPid();
    ASSERT_GT(first, 0);
    LogCapture log;
    auto slow = std::async(std::launch::async, [&] { return theme_files::readPixmap(folder() + "slow.svg"); });
    // Killed once it is at work on the picture.
    ASSERT_TRUE(eventually([first] { return atWork(first, 200); }));
    ASSERT_EQ(::kill(pid_t(first), SIGKILL), 0);
    EXPECT_TRUE(slow.get().isNull());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains(folder() + "slow.svg"));
    EXPECT_EQ(theme_files::readPixmap(folder() + "red.png").toImage().pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_NE(picture_decoder::decoderPid(), first);
}

// A decoder that gives no answer (stopped here) is killed at the deadline on the core clock, and
// the picture left out.
TEST_F(PictureDecoderTest, ADecoderThatGivesNoAnswerIsKilledAtTheDeadline) {
    write("slow.svg", svgText(crossingPolygon("top", 2000, {4096, 4096}), {4096, 4096}));
    write("red.png", redPng({8, 8}).toStdString());
    ASSERT_FALSE(theme_files::readPixmap(folder() + "red.png").isNull());
    const int64_t first = picture_decoder::decoderPid();
    ManualClock clock;
    LogCapture log;
    auto slow = std::async(std::launch::async, [&] { return theme_files::readPixmap(folder() + "slow.svg"); });
    ASSERT_TRUE(eventually([first] { return atWork(first, 100); }));
    ASSERT_EQ(::kill(pid_t(first), SIGSTOP), 0);
    clock.advance(std::chrono::milliseconds(picture_decoder::deadlineMs));
    EXPECT_TRUE(slow.get().isNull());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("no answer within %1 ms").arg(picture_decoder::deadlineMs)));
    EXPECT_FALSE(theme_files::readPixmap(folder() + "red.png").isNull());
}

// Without a decoder nothing from outside is decoded: pictures and drawings are left out, one
// line says why, and the program goes on.
TEST_F(PictureDecoderTest, WithoutADecoderPicturesAreLeftOutWithOneLine) {
    write("red.png", redPng({8, 8}).toStdString());
    write("icons.svg", svgText(R"(<rect id="top" width="100" height="100" fill="#ff0000"/>)"));
    picture_decoder::setProgram(folder() + "no-decoder");
    LogCapture log;
    EXPECT_TRUE(theme_files::readPixmap(folder() + "red.png").isNull());
    EXPECT_TRUE(tool->getChannelIconWithUrl(folder() + "red.png").isNull());
    EXPECT_EQ(pixelAt(tool->getIconPixmap(folder() + "icons.svg", "top", {10, 10}), 5, 5), 0u);
    EXPECT_TRUE(decodedLater(folder() + "red.png").isNull());
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("could not be started")));
}

// What the decoder found of a sheet by its content is kept in the data folder: a later start reads
// the sheet and knows its elements' bounds without asking again, here with no decoder at all.
// What a limit of processor time decided is not kept: a later start asks again.
TEST_F(PictureDecoderTest, MeasuresAreKeptForTheNextStart) {
    write("icons.svg", svgText(R"(<rect id="top" width="100" height="100" fill="#ff0000"/>)" +
                               crossingPolygon("heavy", 24000)));
    const int folder = ::open(dataFolder().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ThemeHandler::setDataFolder(folder);
    ::close(folder);
    const QString icons = this->folder() + "icons.svg";
    {
        LogCapture log;
        EXPECT_EQ(pixelAt(tool->getIconPixmap(icons, "top", {64, 64}), 32, 32), qRgb(255, 0, 0));
        EXPECT_FALSE(tool->mayDraw(icons, "heavy", QSizeF(1024, 1024)));
        EXPECT_EQ(log.lines().size(), 1);
    }
    tool->cleanup();
    picture_decoder::setProgram(this->folder() + "no-decoder");
    LogCapture log;
    EXPECT_TRUE(tool->isIconValid(icons, "top"));
    EXPECT_EQ(tool->elementBounds(icons, "top"), QRectF(0, 0, 100, 100));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_FALSE(tool->mayDraw(icons, "heavy", QSizeF(1024, 1024)));
    EXPECT_EQ(log.lines().filter(QStringLiteral("could not be started")).size(), 1) << "asked again";
    ThemeHandler::setDataFolder(-1);
}

} // namespace
