// Pictures and SVG drawings from outside are made by the picture decoder, a process of the
// program's own under limits the kernel enforces: whatever a file costs to decode or draw, the
// program goes on, and takes back only what the decoder made within its limits.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>

#include "pictures/PictureDecoder.h"
#include "pictures/PictureStore.h"
#include "pictures/ThemePictures.h"
#include "pictures/SvgTool.h"
#include "Utils/ThemeFiles.h"
#include "ThemeReader/ThemeHandler.h"
#include "late_answer.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"
#include "vemo_test/environment.h"
#include "vemo_test/hostile_pictures.h"
#include "vemo_test/qt_render.h"

#include <fcntl.h>
#include <linux/landlock.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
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

// A bound on waits that only a fault reaches: two busy cores under a sanitizer take many times
// as long as an idle machine.
constexpr std::chrono::seconds faultBound(60);

// The decoders the requests were sent to, in order, each heard of once the request's deadline is
// set.
class SentRequests {
public:
    SentRequests() {
        picture_decoder::onRequestSent([this](int64_t pid) {
            const std::lock_guard<std::mutex> lock(mutex_);
            pids_.push_back(pid);
            changed_.notify_all();
        });
    }
    ~SentRequests() { picture_decoder::onRequestSent(nullptr); }

    std::size_t count() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return pids_.size();
    }

    // The decoder the `n`th request (from 1) was sent to; 0 when it was not sent within the bound.
    int64_t nth(std::size_t n) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, faultBound, [&] { return pids_.size() >= n; });
        return pids_.size() >= n ? pids_[n - 1] : 0;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int64_t> pids_;
};

// Whether `result` came within the bound; when it did not, the decoder `pid` is killed, so that
// the test ends with a failure rather than waiting for ever.
template <typename T> bool cameInTime(std::future<T> &result, int64_t pid) {
    if (result.wait_for(faultBound) == std::future_status::ready)
        return true;
    ::kill(pid_t(pid), SIGKILL);
    return false;
}

class PictureDecoderTest : public ThemeFolderTest {
protected:
    void TearDown() override {
        picture_decoder::setProgram(QString());
        ThemeFolderTest::TearDown();
    }
    // A shell script in the theme folder, made the decoder program; `@DECODER@` in `body` stands for
    // the decoder program itself.
    void useScript(const std::string &name, std::string body) {
        for (std::size_t at = body.find("@DECODER@"); at != std::string::npos; at = body.find("@DECODER@"))
            body.replace(at, 9, VEMO_PICTURE_DECODER);
        write(name, "#!/bin/sh\n" + body);
        ASSERT_EQ(::chmod((folder() + name.c_str()).toLocal8Bit().constData(), 0700), 0);
        picture_decoder::setProgram(folder() + name.c_str());
    }
    // The stand-in for the decoder whose first answer a test scripts (scripted_picture_decoder),
    // made the decoder program under `name`: it gives the answer written to `name`.answer.
    void useStandIn(const std::string &name) {
        ASSERT_EQ(::symlink(VEMO_SCRIPTED_DECODER, (folder() + name.c_str()).toLocal8Bit().constData()), 0);
        picture_decoder::setProgram(folder() + name.c_str());
    }
    // Kills the decoder of what callers wait for, if one runs, and waits until it is gone with all
    // its threads and its socket closed.
    static void killWaitedDecoder() {
        const int64_t waited = picture_decoder::decoderPid();
        if (waited == 0)
            return;
        const int watched = int(::syscall(SYS_pidfd_open, pid_t(waited), 0));
        ASSERT_GE(watched, 0);
        ASSERT_EQ(::kill(pid_t(waited), SIGKILL), 0);
        pollfd ended{watched, POLLIN, 0};
        EXPECT_EQ(::poll(&ended, 1, int(std::chrono::milliseconds(faultBound).count())), 1);
        ::close(watched);
    }
    SvgTool *tool = SvgTool::getInstance();
};

// The element `id` of `sheet`, drawn by the decoder of what callers wait for at `size`.
picture_decoder::Answer drawnElement(const QByteArray &sheet, const QString &id, QSize size) {
    const auto answer = std::make_shared<std::promise<picture_decoder::Answer>>();
    std::future<picture_decoder::Answer> came = answer->get_future();
    picture_decoder::drawElementWaited(QStringLiteral("sheet.svg"), sheet, pictures::digestOf(sheet), id, size,
                                       [answer](picture_decoder::Answer drawn) { answer->set_value(drawn); });
    if (came.wait_for(faultBound) != std::future_status::ready) {
        ADD_FAILURE() << "no answer came";
        return {};
    }
    return came.get();
}

// The picture, waited for as the web's and the clips' pictures are: off the interface's thread,
// which goes on meanwhile.
QImage decodedLater(const QString &path) {
    QObject context;
    QImage picture;
    bool delivered = false;
    pictures::decodeFileLater(&context, path, [&](const QImage &image) {
        picture = image;
        delivered = true;
    });
    EXPECT_FALSE(delivered) << "delivered on the caller's thread";
    EXPECT_TRUE(QTest::qWaitFor([&] { return delivered; }, int(std::chrono::milliseconds(faultBound).count())));
    return picture;
}

// The interface waits for the icon tool's answers only a while on the core clock, which stands
// while this lives: each call gets its answer.
struct EachCallAnswered {
    EachCallAnswered() { pictures::newPass(); }
    vemo_test::ManualClock clock;
};

// Each of these costs at least ten times its limit (in processor time, memory or pixels) in the
// program while every check of the file passes; taken in where the program takes them, each is
// left out by one of the decoder's limits, with one line naming the file and the limit.
TEST_F(PictureDecoderTest, HostilePicturesAreLeftOutByTheLimits) {
    EachCallAnswered answered;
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
        QSize size;        // Icon, Frame: the size drawn at
        const char *limit = nullptr; // what the line names; any limit when null
    } cases[] = {
        {"chain.svg", QByteArray::fromStdString(svgText(chains)), Frame, {100, 100}},
        {"polygon.svg", QByteArray::fromStdString(svgText(crossingPolygon("top", 2000, {4096, 4096}), {4096, 4096})),
         Logo, {}},
        {"polygon-icons.svg", QByteArray::fromStdString(svgText(crossingPolygon("top", 24000))), Icon, {1024, 1024}},
        {"polygon-web.png", QByteArray::fromStdString(svgText(crossingPolygon("top", 2000, {2896, 2896}), {2896, 2896})),
         Later, {}},
        {"strokes.svg", QByteArray::fromStdString(svgText(crossingStrokes("top", 15000, {1920, 1920}), {1920, 1920})),
         Picture, {}},
        {"uses.svg", QByteArray::fromStdString(useChain(4, 1000)), Icon, {10, 10}},
        {"lying.png", lyingPng({64, 64}, qint64(30) << 30), Picture, {}},
        // More pixels than a picture may have, which Qt's allocation limit meets first.
        {"lying.ico", icoHolding(emptyPng({5790, 5790})), Logo, {}, "more memory than the 65 MB"},
        // Not too many pixels, but twice the bytes a pixel.
        {"deep.png", emptyPng({4096, 4096}, 16), Picture, {}, "more memory than the 65 MB"},
        {"scans.jpg", manyScanJpeg({2048, 2048}, 600000), Picture, {}},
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
            EXPECT_TRUE(pictures::readPixmap(path).isNull());
            break;
        case Icon:
            EXPECT_EQ(pixelAt(tool->getIconPixmap(path, "top", c.size), c.size.width() / 2, c.size.height() / 2), 0u);
            break;
        case Frame:
            EXPECT_FALSE(tool->mayDraw(path, "top", c.size));
            break;
        case Logo:
            EXPECT_TRUE(cameLogo(path).isNull());
            break;
        case Later:
            EXPECT_TRUE(decodedLater(path).isNull());
            break;
        }
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        const QString line = log.lines().front();
        EXPECT_TRUE(line.contains(path)) << line.toStdString();
        EXPECT_TRUE(c.limit ? line.contains(QLatin1String(c.limit)) : namesALimit(line)) << line.toStdString();
    }
    // The decoder goes on after them.
    write("fine.png", redPng({8, 8}).toStdString());
    EXPECT_EQ(pictures::readPixmap(folder() + "fine.png").toImage().pixel(4, 4), qRgb(255, 0, 0));
}

// What costs little passes the same way, at every size it is drawn at: each at most a tenth of its
// limit on two busy cores.
TEST_F(PictureDecoderTest, WhatCostsLittleIsDrawn) {
    EachCallAnswered answered;
    write("icons.svg", svgText(R"(<rect id="top" width="100" height="100" fill="#ff0000"/>)"
                               R"(<path id="path" fill="none" stroke="#000" d="M10 10 Q 50 90 90 10 T 90 90"/>)" +
                               crossingPolygon("polygon", 20)));
    write("big.png", emptyPng({2000, 2000}).toStdString());
    write("red.png", redPng({8, 8}).toStdString());
    LogCapture log;
    for (const int side : {16, 256, 1024})
        EXPECT_EQ(pixelAt(tool->getIconPixmap(folder() + "icons.svg", "top", {side, side}), side / 2, side / 2),
                  qRgb(255, 0, 0));
    for (const char *id : {"path", "polygon"})
        EXPECT_TRUE(tool->mayDraw(folder() + "icons.svg", id, QSizeF(960, 540))) << id;
    EXPECT_EQ(pictures::readPixmap(folder() + "big.png").size(), QSize(2000, 2000));
    EXPECT_EQ(decodedLater(folder() + "red.png").pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

// A sheet saved by a common editor: titles, descriptions, metadata, classes, the editor's own
// attributes and elements, radial gradients and lengths with units. Drawn.
TEST_F(PictureDecoderTest, SheetsMadeByEditorsAreDrawn) {
    EachCallAnswered answered;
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
    EXPECT_EQ(pictures::readPixmap(folder() + "editor.svg").toImage().pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

// A decoder killed from outside in the middle of a picture: the picture is not decoded this
// time, with a line saying so (it may be asked again: nothing says the picture caused it),
// nothing waits on, and the next picture is decoded by a decoder started anew.
TEST_F(PictureDecoderTest, ADecoderKilledFromOutsideIsStartedAnew) {
    write("slow.svg", svgText(crossingPolygon("top", 2000, {4096, 4096}), {4096, 4096}));
    write("red.png", redPng({8, 8}).toStdString());
    LogCapture log;
    SentRequests sent;
    auto slow = std::async(std::launch::async, [&] { return pictures::readPixmap(folder() + "slow.svg"); });
    const int64_t first = sent.nth(1);
    ASSERT_GT(first, 0);
    ASSERT_EQ(::kill(pid_t(first), SIGKILL), 0);
    ASSERT_TRUE(cameInTime(slow, first));
    EXPECT_TRUE(slow.get().isNull());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains(folder() + "slow.svg"));
    EXPECT_TRUE(log.lines().front().contains(QLatin1String("left out this time, the decoder was killed from outside")))
        << log.lines().front().toStdString();
    EXPECT_EQ(pictures::readPixmap(folder() + "red.png").toImage().pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_NE(picture_decoder::decoderPid(), first);
}

// A decoder that gives no answer (stopped here) is killed at the deadline on the core clock, and
// the picture left out.
TEST_F(PictureDecoderTest, ADecoderThatGivesNoAnswerIsKilledAtTheDeadline) {
    write("slow.svg", svgText(crossingPolygon("top", 2000, {4096, 4096}), {4096, 4096}));
    write("red.png", redPng({8, 8}).toStdString());
    ManualClock clock;
    LogCapture log;
    SentRequests sent;
    auto slow = std::async(std::launch::async, [&] { return pictures::readPixmap(folder() + "slow.svg"); });
    const int64_t decoder = sent.nth(1);
    ASSERT_GT(decoder, 0);
    ASSERT_EQ(::kill(pid_t(decoder), SIGSTOP), 0);
    clock.advance(std::chrono::milliseconds(picture_decoder::deadlineMs));
    ASSERT_TRUE(cameInTime(slow, decoder));
    EXPECT_TRUE(slow.get().isNull());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("no answer within %1 ms").arg(picture_decoder::deadlineMs)));
    EXPECT_FALSE(pictures::readPixmap(folder() + "red.png").isNull());
}

// A picture a caller waits for is decoded while a picture from outside, which nobody waits for,
// holds its decoder (stopped here): it never waits behind it.
TEST_F(PictureDecoderTest, WhatACallerWaitsForNeverWaitsBehindAnOutsidePicture) {
    write("slow.svg", svgText(crossingPolygon("top", 2000, {4096, 4096}), {4096, 4096}));
    write("red.png", redPng({8, 8}).toStdString());
    ManualClock clock;
    SentRequests sent;
    QObject context;
    bool delivered = false;
    pictures::decodeFileLater(&context, folder() + "slow.svg", [&](const QImage &) { delivered = true; });
    const int64_t outside = sent.nth(1);
    ASSERT_GT(outside, 0);
    ASSERT_EQ(::kill(pid_t(outside), SIGSTOP), 0);
    auto red = std::async(std::launch::async, [&] { return pictures::readPixmap(folder() + "red.png"); });
    const bool inTime = cameInTime(red, outside);
    EXPECT_TRUE(inTime) << "it waited behind the outside picture";
    if (inTime) {
        EXPECT_EQ(red.get().toImage().pixel(4, 4), qRgb(255, 0, 0));
    }
    EXPECT_NE(sent.nth(2), outside);
    ::kill(pid_t(outside), SIGCONT);
    EXPECT_TRUE(QTest::qWaitFor([&] { return delivered; }, int(std::chrono::milliseconds(faultBound).count())));
}

// A decoder that fails to start (here a program that ends before it says it is ready) leaves
// pictures out for a pause on the core clock, twice as long after each failure; one failure never
// turns pictures off for the run.
TEST_F(PictureDecoderTest, AFailedStartIsTriedAgainAfterAGrowingPause) {
    write("red.png", redPng({8, 8}).toStdString());
    // Ends at its first two runs, and is the decoder from the third on.
    useScript("failing", R"(echo run >> "$0.runs"
runs=0
while read -r line; do runs=$((runs + 1)); done < "$0.runs"
[ "$runs" -gt 2 ] && exec '@DECODER@' "$1"
exit 1
)");
    const auto runs = [&] {
        std::ifstream file((folder() + "failing.runs").toStdString());
        int lines = 0;
        for (std::string line; std::getline(file, line);)
            ++lines;
        return lines;
    };
    ManualClock clock;
    LogCapture log;
    constexpr int pause = picture_decoder::firstRetryMs;
    const struct {
        int advanceMs;
        bool drawn;
        int runs;
    } steps[] = {
        {0, false, 1}, {pause - 1, false, 1}, {1, false, 2}, {2 * pause - 1, false, 2}, {1, true, 3},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(testing::Message() << "after " << step.advanceMs << " ms more");
        clock.advance(std::chrono::milliseconds(step.advanceMs));
        EXPECT_EQ(pictures::readPixmap(folder() + "red.png").isNull(), !step.drawn);
        EXPECT_EQ(runs(), step.runs);
    }
    EXPECT_EQ(log.lines().filter(QStringLiteral("failed to start")).size(), 2) << log.lines().join('\n').toStdString();
}

// A decoder taken over by what it reads can do no more than its work: each act it may not do
// stops it, and the next picture is decoded by a decoder started anew. What the kernel lets it
// open is only the fonts, where it offers Landlock: opening anything else is refused, and the
// same decoder goes on. Its own threads it may start.
TEST_F(PictureDecoderTest, ADecoderThatTriesWhatItMayNotIsStoppedAndReplaced) {
    write("red.png", redPng({8, 8}).toStdString());
    // The user's file the decoder holds (as it may hold a font) or names.
    write("user", "the user's");
    const QString user = folder() + "user";
    ASSERT_EQ(::chmod(user.toLocal8Bit().constData(), 0600), 0);
    const std::string written = (folder() + "written").toStdString();
    const bool landlock = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) >= 1;
    enum Outcome { Stopped, Refused, Done };
    const struct {
        const char *act;
        std::string argument;
        Outcome outcome;
    } cases[] = {
        {"write", written, Stopped},
        {"socket", "", Stopped},
        {"exec", "/bin/true", Stopped},
        {"fork", "", Stopped},
        {"signal", "", Stopped},
        {"terminal", "", Stopped},
        {"descriptors", "", Stopped},
        {"chmod", user.toStdString(), Stopped},
        {"chmodat", user.toStdString(), Stopped},
        {"chown", user.toStdString(), Stopped},
        {"times", user.toStdString(), Stopped},
        {"attribute", user.toStdString(), Stopped},
        {"handle", user.toStdString(), Stopped},
        {"read-program", "", Stopped},
        {"program-memory", "", Refused},
        {"program-environment", "", Refused},
        {"read-file", user.toStdString(), Refused},
        {"lock", user.toStdString(), Stopped},
        {"grow-memory", "", Stopped},
        {"shared-memory", "", Stopped},
        {"message-queue", "", Stopped},
        {"key", "", Stopped},
        {"outlive", "", Stopped},
        {"namespace", "", Stopped},
        {"exec-memory", "", Stopped},
        {"personality", "", Stopped},
        {"log", "", Stopped},
        {"unknown-call", "", Stopped},
        {"thread", "", Done},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.act);
        // Without Landlock the kernel does not tell a font from another file.
        if (c.outcome == Refused && !landlock)
            continue;
        // Tries the act in the first decoder it starts; the later ones are the decoder as it is.
        useScript(std::string("trying-") + c.act, std::string(R"([ -e "$0.tried" ] && exec '@DECODER@' "$1"
: > "$0.tried"
exec '@DECODER@' "$1" )") + c.act + " '" + c.argument + "'\n");
        LogCapture log;
        SentRequests sent;
        const QImage first = pictures::readPixmap(folder() + "red.png").toImage();
        if (c.outcome == Stopped) {
            EXPECT_TRUE(first.isNull());
            ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
            EXPECT_TRUE(log.lines().front().contains(QLatin1String("tried what it may not do")))
                << log.lines().front().toStdString();
            EXPECT_EQ(pictures::readPixmap(folder() + "red.png").toImage().pixel(4, 4), qRgb(255, 0, 0));
            EXPECT_NE(sent.nth(2), sent.nth(1));
        } else {
            EXPECT_EQ(first.pixel(4, 4), qRgb(255, 0, 0));
            EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(written)));
        struct stat status {};
        ASSERT_EQ(::stat(user.toLocal8Bit().constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        EXPECT_LT(::getxattr(user.toLocal8Bit().constData(), "user.vemo", nullptr, 0), 0);
    }
}

// An answer that does not match what was asked (here a stand-in's, scripted) ends that decoder,
// with one line: the program and the decoder of outside pictures go on, and the element asked
// next is drawn by a decoder started anew. Pixels come only in the decoder's answer file.
TEST_F(PictureDecoderTest, AnAnswerThatDoesNotMatchTheRequestEndsThatDecoderAlone) {
    write("red.png", redPng({8, 8}).toStdString());
    const QByteArray sheet = QByteArray::fromStdString(svgText(R"(<rect id="top" width="100" height="100" fill="#00ff00"/>)"));
    useStandIn("stand-in");
    SentRequests sent;
    // Started before any answer is scripted: the decoder itself.
    ASSERT_EQ(decodedLater(folder() + "red.png").pixel(4, 4), qRgb(255, 0, 0));
    const int64_t outside = sent.nth(1);
    ASSERT_GT(outside, 0);
    const struct {
        const char *answer;
        QSize asked;
    } cases[] = {
        {"short", {16, 16}}, {"oversized", {4, 4}}, {"unsealed", {16, 16}}, {"longer", {16, 16}}, {"file", {16, 16}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // The decoder of what callers wait for is started anew, and gives the answer.
        killWaitedDecoder();
        write("stand-in.answer", c.answer);
        LogCapture log;
        const picture_decoder::Answer scripted = drawnElement(sheet, QStringLiteral("top"), c.asked);
        EXPECT_EQ(scripted.verdict, picture_decoder::Verdict::Unknown);
        EXPECT_TRUE(scripted.pixels.isNull());
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(log.lines().front().contains(QLatin1String("the decoder's answer"))) << log.lines().front().toStdString();
        const picture_decoder::Answer next = drawnElement(sheet, QStringLiteral("top"), c.asked);
        EXPECT_EQ(next.verdict, picture_decoder::Verdict::Within);
        EXPECT_EQ(next.pixels.pixel(c.asked.width() / 2, c.asked.height() / 2), qRgb(0, 255, 0));
        EXPECT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
        // The decoder of outside pictures is the one it was (a file of its own, which the picture
        // store has not kept).
        write(std::string("red-") + c.answer + ".png", redPng({8, 8}).toStdString());
        EXPECT_EQ(decodedLater(folder() + "red-" + c.answer + ".png").pixel(4, 4), qRgb(255, 0, 0));
        EXPECT_EQ(sent.nth(sent.count()), outside);
    }
}

// A decoder that does not know an element's sheet right after it read it (started anew between
// the two, as when killed from outside as it answered) says nothing of the element: it is not
// drawn this time, not refused for the run.
TEST_F(PictureDecoderTest, AnElementWhoseSheetTheDecoderLosesIsNotDrawnThisTime) {
    const QByteArray sheet = QByteArray::fromStdString(svgText(R"(<rect id="top" width="100" height="100" fill="#00ff00"/>)"));
    useStandIn("stand-in");
    write("stand-in.answer", "forgetful");
    LogCapture log;
    const picture_decoder::Answer lost = drawnElement(sheet, QStringLiteral("top"), {16, 16});
    EXPECT_EQ(lost.verdict, picture_decoder::Verdict::Unknown);
    EXPECT_GT(lost.askAgainAt, 0);
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().front().contains(QLatin1String("not drawn this time, the decoder lost the sheet")))
        << log.lines().front().toStdString();
    killWaitedDecoder();
    const picture_decoder::Answer next = drawnElement(sheet, QStringLiteral("top"), {16, 16});
    EXPECT_EQ(next.verdict, picture_decoder::Verdict::Within);
    EXPECT_EQ(next.pixels.pixel(8, 8), qRgb(0, 255, 0));
}

// What the decoder left in its process group (here a child of the script that starts it) ends
// with it.
TEST_F(PictureDecoderTest, WhatADecoderLeavesInItsGroupEndsWithIt) {
    write("red.png", redPng({8, 8}).toStdString());
    useScript("parent", R"(/bin/sleep 600 &
echo $! > "$0.child"
exec '@DECODER@' "$1"
)");
    ASSERT_EQ(pictures::readPixmap(folder() + "red.png").toImage().pixel(4, 4), qRgb(255, 0, 0));
    int child = 0;
    std::ifstream((folder() + "parent.child").toStdString()) >> child;
    ASSERT_GT(child, 0);
    // Running, or gone: a child that is waited for by nobody stays a zombie in some containers.
    const auto running = [child] {
        std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
        std::string pid, name, state;
        return bool(stat >> pid >> name >> state) && state != "Z";
    };
    ASSERT_TRUE(running());
    picture_decoder::restart();
    EXPECT_TRUE(eventually([&] { return !running(); }, faultBound)) << "the child lives on";
    if (running())
        ::kill(child, SIGKILL);
}

// The decoder gets nothing of the program's but its wire, its fonts and its languages: neither
// a library preloaded into the program nor the user's other settings, nor the program's
// descriptors and terminal (/dev/null for its standard ones, in a session of its own).
TEST_F(PictureDecoderTest, ADecoderGetsNothingOfTheProgramsButItsWireFontsAndLanguages) {
    write("red.png", redPng({8, 8}).toStdString());
    EnvironmentVariable preload("LD_PRELOAD", "");
    EnvironmentVariable secret("VEMO_TEST_SECRET", "1");
    EnvironmentVariable language("LANG", "it_IT.UTF-8");
    picture_decoder::restart();
    ASSERT_FALSE(pictures::readPixmap(folder() + "red.png").isNull());
    const std::string process = "/proc/" + std::to_string(picture_decoder::decoderPid());
    std::ifstream file(process + "/environ");
    std::vector<std::string> environment;
    for (std::string entry; std::getline(file, entry, '\0');)
        environment.push_back(entry);
    EXPECT_THAT(environment, testing::Contains("QT_QPA_PLATFORM=offscreen"));
    EXPECT_THAT(environment, testing::Contains("LANG=it_IT.UTF-8"));
    for (const std::string &entry : environment) {
        const std::string name = entry.substr(0, entry.find('='));
        EXPECT_TRUE(name == "QT_QPA_PLATFORM" || name == "LANG" || name == "LANGUAGE" || name.rfind("LC_", 0) == 0 ||
                    name == "HOME" || name.rfind("XDG_", 0) == 0 || name.rfind("FONTCONFIG_", 0) == 0)
            << entry;
    }
    for (const int fd : {0, 1, 2})
        EXPECT_EQ(std::filesystem::read_symlink(process + "/fd/" + std::to_string(fd)), "/dev/null") << fd;
    std::ifstream stat(process + "/stat");
    std::string pid, name, state, parent, group, session;
    ASSERT_TRUE(stat >> pid >> name >> state >> parent >> group >> session);
    EXPECT_EQ(session, pid);
}

// A sheet's text is drawn by the decoder with the glyphs Qt draws in the program: in a font the
// program draws with (here the theme's, under a family name of its own, so that no font of the
// system's stands in for it), and in the system's fonts, which the decoder opens when a text
// first needs one, a Japanese one and the one that stands in for a family nobody has among them.
TEST_F(PictureDecoderTest, TextIsDrawnWithTheGlyphsTheProgramDrawsItWith) {
    QFile theme(QStringLiteral(":/DISTRO__.ttf"));
    ASSERT_TRUE(theme.open(QIODevice::ReadOnly));
    QByteArray font = theme.readAll();
    // Its name in each platform's names, as bytes and as UTF-16 (big-endian), for one as long.
    const QString from = QStringLiteral("Liberation"), to = QStringLiteral("Vemotestaa");
    font.replace(from.toLatin1(), to.toLatin1());
    QByteArray wideFrom, wideTo;
    for (int i = 0; i < from.size(); ++i) {
        wideFrom.append('\0').append(from.at(i).toLatin1());
        wideTo.append('\0').append(to.at(i).toLatin1());
    }
    font.replace(wideFrom, wideTo);
    write("own.ttf", font.toStdString());
    const int id = picture_decoder::addApplicationFont(folder() + "own.ttf");
    ASSERT_GE(id, 0);
    ASSERT_EQ(QFontDatabase::applicationFontFamilies(id).value(0), QStringLiteral("Vemotestaa Sans"));
    ASSERT_EQ(QFontInfo(QFont(QStringLiteral("Vemotestaa Sans"))).family(), QStringLiteral("Vemotestaa Sans"));
    const struct {
        const char *family;
        const char *text;
    } cases[] = {
        {"Vemotestaa Sans", "Ag Wy 19"}, {"DejaVu Serif", "Ag Wy 19"},    {"monospace", "Ag Wy 19"},
        {"IPAGothic", "日本語 Ag"},      {"No Such Family", "Ag Wy Ωé"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.family);
        const QByteArray sheet = QByteArray::fromStdString(
            svgText(std::string(R"(<text id="top" x="4" y="40" font-family=")") + c.family +
                        R"(" font-size="36" fill="#000000">)" + c.text + "</text>",
                    {240, 50}));
        QImage expected(240, 50, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            QSvgRenderer(sheet).render(&painter, QStringLiteral("top"), QRectF(0, 0, 240, 50));
        }
        const picture_decoder::Answer drawn = drawnElement(sheet, QStringLiteral("top"), {240, 50});
        ASSERT_EQ(drawn.verdict, picture_decoder::Verdict::Within);
        EXPECT_EQ(drawn.pixels, expected);
    }
    QFontDatabase::removeApplicationFont(id);
}

// Every picture format Qt reads here is decoded by the decoder as Qt decodes it in the program.
TEST_F(PictureDecoderTest, EveryPictureFormatIsDecodedAsQtDecodesIt) {
    QImage sample(37, 23, QImage::Format_ARGB32);
    sample.fill(Qt::transparent);
    {
        QPainter painter(&sample);
        QLinearGradient shade(0, 0, 37, 23);
        shade.setColorAt(0, QColor(255, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 255, 128));
        painter.fillRect(3, 3, 30, 17, shade);
    }
    // Qt writes no GIF: a red and a transparent pixel.
    const QByteArray gif = QByteArray::fromHex("47494638396102000100800000000000ff000021f90401000000002c000000000200010000"
                                               "02020c0a003b");
    LogCapture log;
    int formats = 0;
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        // A compressed SVG text cannot be checked, and is left out (SvgToolTest).
        if (format == "svgz")
            continue;
        SCOPED_TRACE(format.toStdString());
        const QString path = folder() + QStringLiteral("sample.") + QString::fromLatin1(format);
        if (format == "gif") {
            write("sample.gif", gif.toStdString());
        } else if (format == "svg") {
            write("sample.svg", svgText(R"(<rect width="60" height="40" fill="#ff0000" opacity="0.5"/>)"));
        } else {
            QImageWriter writer(path, format);
            ASSERT_TRUE(writer.write(sample)) << writer.errorString().toStdString();
        }
        const QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(pictures::readPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
        ++formats;
    }
    EXPECT_GE(formats, 10);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

// Without a decoder nothing from outside is decoded: pictures and drawings are left out, one
// line says why, and the program goes on.
TEST_F(PictureDecoderTest, WithoutADecoderPicturesAreLeftOutWithOneLine) {
    write("red.png", redPng({8, 8}).toStdString());
    write("icons.svg", svgText(R"(<rect id="top" width="100" height="100" fill="#ff0000"/>)"));
    picture_decoder::setProgram(folder() + "no-decoder");
    ManualClock clock;
    LogCapture log;
    EXPECT_TRUE(pictures::readPixmap(folder() + "red.png").isNull());
    EXPECT_TRUE(tool->getChannelIconWithUrl(folder() + "red.png").isNull());
    EXPECT_EQ(pixelAt(tool->getIconPixmap(folder() + "icons.svg", "top", {10, 10}), 5, 5), 0u);
    EXPECT_TRUE(decodedLater(folder() + "red.png").isNull());
    // A missing program is not a failed start: no pause ends its absence.
    clock.advance(std::chrono::milliseconds(2 * picture_decoder::longestRetryMs));
    EXPECT_TRUE(pictures::readPixmap(folder() + "red.png").isNull());
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().front().contains(QStringLiteral("could not be started")));
}

// Logos the decoder is slow on (its answer held back here) hold the interface no longer than its
// wait for pictures in a pass of the event loop, however many it asks for in the pass: each is
// null until it comes, and the program is told when they came.
TEST_F(PictureDecoderTest, SlowLogosHoldTheInterfaceOnlyItsWaitInAPass) {
    constexpr int logos = 7;
    const auto logo = [this](int i) { return folder() + QStringLiteral("logo%1.png").arg(i); };
    for (int i = 0; i < logos; ++i)
        write("logo" + std::to_string(i) + ".png", redPng({8, 8}).toStdString());
    ManualClock clock;
    QObject holder;
    int shows = 0;
    {
        LateAnswer late(clock);
        pictures::keepShown(&holder, QStringLiteral("logos"), [&] {
            if (++shows > 1)
                return;
            const int64_t start = int64_t(mibu_time_get_tick());
            for (int i = 0; i < logos; ++i)
                EXPECT_TRUE(tool->getChannelIconWithUrl(logo(i)).isNull()) << i;
            const int64_t waited = int64_t(mibu_time_get_tick()) - start;
            // The wait begins before the answer is held back or after: the clock's next move ends it.
            EXPECT_LE(waited, 2 * pictures::pictureWaitMs);
        });
        ASSERT_TRUE(late.held());
        EXPECT_FALSE(late.timedOut()) << "the interface waited for the decoder's answer";
        EXPECT_EQ(shows, 1);
    }
    ASSERT_TRUE(picturesShown());
    EXPECT_GE(shows, 2) << "told when they came";
    for (int i = 0; i < logos; ++i)
        EXPECT_EQ(tool->getChannelIconWithUrl(logo(i)).pixel(4, 4), qRgb(255, 0, 0)) << i;
}

// A logo the decoder left out is not decoded again in the run while its file is the same, not
// even once the logo cache is cleared.
TEST_F(PictureDecoderTest, ALogoLeftOutIsNotDecodedAgainInTheRun) {
    write("broken.png", "not a picture");
    const QString path = folder() + "broken.png";
    SentRequests sent;
    LogCapture log;
    EXPECT_TRUE(cameLogo(path).isNull());
    ASSERT_GT(sent.nth(1), 0);
    tool->clearChannelIconsCache();
    EXPECT_TRUE(cameLogo(path).isNull());
    EXPECT_EQ(sent.count(), 1u);
    EXPECT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
}

// What the decoder found of a sheet by its content is kept in the data folder: a later start reads
// the sheet and knows its elements' bounds without asking again, here with no decoder at all.
// What a limit of processor time decided is not kept: a later start asks again.
TEST_F(PictureDecoderTest, MeasuresAreKeptForTheNextStart) {
    EachCallAnswered answered;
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
