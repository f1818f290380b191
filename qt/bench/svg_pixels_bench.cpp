// The theme's SVG elements as the program shows them: the pixels the picture decoder drew, kept
// and painted again, never drawn from the sheet by the program. Each row runs in a process of its
// own, through the program's own paths, and prints the interface's longest wait, the processor
// time the program, the interface's thread and the decoder spent, and what was shown. The last
// row takes the newcomer's tour (vemo_screens) under an X server of its own and prints the most
// private memory the program held on it, and what it held at its end.
//
//     svg_pixels_bench [text]    (only the rows whose name holds the text)
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "pictures/PictureDecoder.h"
#include "pictures/SvgTool.h"
#include "Utils/UiClock.h"
#include "bench_support.h"
#include "guide/ESGProgramItemDelegate.h"
#include "guide/ESGRoles.h"
#include "tv/VolumeBarView.h"
#include "vemo_test/hostile_pictures.h"

namespace {

struct Result {
    double longestWaitMs = 0, programCpuMs = 0, interfaceCpuMs = 0, decoderCpuMs = 0;
    char shown[128] = {};
};

// A theme folder holding icons/icons.svg, and the program's variables pointing at it.
struct Theme {
    explicit Theme(const std::string &icons) {
        QFile sheet(folder.filePath(QStringLiteral("icons/icons.svg")));
        QDir(folder.path()).mkpath(QStringLiteral("icons"));
        sheet.open(QIODevice::WriteOnly);
        sheet.write(QByteArray::fromStdString(icons));
        sheet.close();
        VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-T"), path(),
                                         QStringLiteral("-D"), data.path()});
    }
    QString path() const { return folder.path() + QLatin1Char('/'); }
    QString sheet() const { return path() + QStringLiteral("icons/icons.svg"); }
    QTemporaryDir folder, data;
};

// What a row costs from the meter's making on: the longest call it waited for, and the processor
// time of the program, of the interface's thread (the one that makes the meter) and of the
// decoder.
class Meter {
public:
    Meter()
        : program_(bench::programCpuMs()), interface_(bench::threadCpuMs()), decoder_(bench::decoderUse().cpuMs) {}
    template <typename Call>
    auto wait(Call &&call) {
        QElapsedTimer timer;
        timer.start();
        auto result = call();
        const double waited = double(timer.nsecsElapsed()) / 1e6;
        longest_ = std::max(longest_, waited);
        waited_ += waited;
        return result;
    }
    // What the calls waited for in all.
    double waitedMs() const { return waited_; }
    Result result(const QString &shown) const {
        Result r{longest_, bench::programCpuMs() - program_, bench::threadCpuMs() - interface_,
                 bench::decoderUse().cpuMs - decoder_, {}};
        std::snprintf(r.shown, sizeof r.shown, "%s", qUtf8Printable(shown));
        return r;
    }

private:
    double program_, interface_, decoder_, longest_ = 0, waited_ = 0;
};

// An element whose animation begins a second after the first drawing: before, a red square;
// after, a polygon whose edges cross every row, over it.
std::string animated(const std::string &id) {
    return vemo_test::svgText(
        R"(<g id=")" + id + R"~("><rect width="100" height="100" fill="#ff0000"/><g transform="scale(0)">)~" +
        R"(<animateTransform attributeName="transform" type="scale" from="1" to="1" begin="1s" dur="1000s"/>)" +
        vemo_test::crossingPolygon("p", 2000) + "</g></g>");
}

QString redOrNot(const QPixmap &pixmap) {
    const QImage image = pixmap.toImage();
    return image.isNull() ? QStringLiteral("nothing")
           : image.pixelColor(image.width() / 2, image.height() / 2) == QColor(Qt::red)
               ? QStringLiteral("red, %1 x %2 pixels").arg(image.width()).arg(image.height())
               : QStringLiteral("not red");
}

Result animatedIcon() {
    Theme theme(animated("top"));
    Meter meter;
    const auto ask = [&] {
        return meter.wait([&] { return SvgTool::getInstance()->getIconPixmap(theme.sheet(), "top", {1920, 1920}); });
    };
    const QPixmap first = bench::untilSettled(ask);
    bench::takeEventsFor(2000);
    const QPixmap again = bench::untilSettled(ask);
    return meter.result(redOrNot(again) + (again.cacheKey() == first.cacheKey() ? ", the same pixels" : ", drawn again"));
}

// The volume bar shown in a view, its handle the element `handle` of the sheet.
struct ShownBar {
    explicit ShownBar(Meter &meter) {
        meter.wait([&] {
            bar.initLayout();
            return 0;
        });
        scene.addItem(&bar);
        bar.setVisible(true);
        view.resize(400, 500);
        view.show();
    }
    QGraphicsScene scene;
    QGraphicsView view{&scene};
    VolumeBarView bar;
};

Result animatedHandle() {
    Theme theme(animated("slider_handle"));
    Meter meter;
    ShownBar shown(meter);
    bench::takeEventsFor(5000);
    return meter.result(QStringLiteral("shown 5 s"));
}

Result handleAtRatio2() {
    Theme theme(vemo_test::svgText(R"(<circle id="slider_handle" cx="50" cy="50" r="50" fill="#ff0000"/>)"));
    Meter meter;
    ShownBar shown(meter);
    bench::takeEventsWhilePicturesCome();
    QPixmap handle;
    for (QGraphicsItem *item : shown.bar.handleArea()->childItems())
        if (auto *pixels = dynamic_cast<QGraphicsPixmapItem *>(item))
            handle = pixels->pixmap();
    for (int i = 0; i < 100; ++i)
        meter.wait([&] { return shown.view.grab(); });
    return meter.result(QStringLiteral("ratio %1, handle %2 x %3 pixels, 100 repaints")
                            .arg(qApp->devicePixelRatio())
                            .arg(handle.width())
                            .arg(handle.height()));
}

// Holds the decoder's answers back while it lives: the thread that reads them waits at each
// request sent until release().
class HeldAnswers {
public:
    HeldAnswers() {
        picture_decoder::onRequestSent([this](int64_t) {
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait_for(lock, std::chrono::minutes(10), [this] { return free_; });
        });
    }
    ~HeldAnswers() {
        release();
        picture_decoder::onRequestSent(nullptr);
    }
    HeldAnswers(const HeldAnswers &) = delete;
    HeldAnswers &operator=(const HeldAnswers &) = delete;
    void release() {
        const std::lock_guard<std::mutex> lock(mutex_);
        free_ = true;
        released_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool free_ = false;
};

// The guide's 50 rows painted with their indication icons, 100 times over, each time in a pass of
// the event loop of its own as a view paints, once the decoder read their sheet: while the
// answers for the icons are held back (`pending`), or once they came.
Result guideRows(bool pending) {
    std::string icons = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="40">)"
                        R"(<rect id="read_first" width="8" height="8" fill="#ff0000"/>)";
    for (const char *id : {"icon_watch", "icon_recommend", "icon_record", "icon_remind", "icon_favorite", "icon_lock"})
        icons += std::string(R"(<circle id=")") + id + R"(" cx="20" cy="20" r="18" fill="#ff0000"/>)";
    Theme theme(icons + "</svg>");
    QFile(theme.path() + QStringLiteral("esg.properties")).open(QIODevice::WriteOnly);
    Properties properties(theme.path() + QStringLiteral("esg.properties"));
    ESGProgramItemDelegate delegate(nullptr, &properties);
    QStandardItemModel model;
    for (int row = 0; row < 50; ++row) {
        auto *item = new QStandardItem;
        item->setData(row + 1, ESGRoles::ProgramIdRole);
        item->setData(QStringLiteral("20:15"), ESGRoles::StartTimeTextRole);
        item->setData(QStringLiteral("Programme %1").arg(row), ESGRoles::ProgramTitleRole);
        item->setData(1 << (row % 5), ESGRoles::IndicationStateRole);
        item->setData(row % 7 == 0, ESGRoles::ParentalBlockedRole);
        model.appendRow(item);
    }
    QImage screen(1920, 50 * 112, QImage::Format_ARGB32_Premultiplied);
    const auto repaint = [&] {
        QPainter painter(&screen);
        for (int row = 0; row < 50; ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, row * 112, 240, 112);
            delegate.paint(&painter, option, model.index(row, 0));
        }
        return 0;
    };
    bench::untilSettled([&] { return SvgTool::getInstance()->getIconPixmap(theme.sheet(), "read_first", {8, 8}); });
    std::optional<HeldAnswers> held;
    if (pending)
        held.emplace();
    repaint();
    if (!pending)
        bench::untilSettled(repaint);
    Meter meter;
    for (int i = 0; i < 100; ++i) {
        bench::takeEventsFor(1);
        meter.wait(repaint);
    }
    Result result = meter.result(QStringLiteral("CPU per repaint of the 50 rows; %1 ms a repaint; %2 answers coming after")
                                     .arg(meter.waitedMs() / 100, 0, 'f', 1)
                                     .arg(pictures::coming()));
    result.programCpuMs /= 100;
    result.interfaceCpuMs /= 100;
    return result;
}

// One element taken at 1920 x 1920 device pixels, once the decoder read its sheet: what asking
// for it and taking the decoder's pixels cost the interface's thread.
Result takenIcon() {
    Theme theme(vemo_test::svgText(R"(<rect id="icon" width="100" height="100" fill="#ff0000"/>)"));
    const auto ask = [&](QSize size) { return SvgTool::getInstance()->getIconPixmap(theme.sheet(), "icon", size); };
    bench::untilSettled([&] { return ask({16, 16}); });
    Meter meter;
    const QPixmap icon = bench::untilSettled([&] { return meter.wait([&] { return ask({1920, 1920}); }); });
    return meter.result(redOrNot(icon));
}

Result costlyTheme() {
    // 500 elements each drawing a square 2^30 times.
    std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                       R"(width="10" height="10"><defs><rect id="l0" width="10" height="10" fill="#ff0000"/>)";
    for (int level = 1; level <= 30; ++level)
        text += "<g id=\"l" + std::to_string(level) + "\"><use xlink:href=\"#l" + std::to_string(level - 1) +
                "\"/><use xlink:href=\"#l" + std::to_string(level - 1) + "\"/></g>";
    text += "</defs>";
    for (int k = 0; k < 500; ++k)
        text += "<use id=\"icon_" + std::to_string(k) + "\" xlink:href=\"#l30\"/>";
    Theme theme(text + "</svg>");
    Meter meter;
    QElapsedTimer all;
    all.start();
    // The start asks for every icon in one pass of the event loop, and again each time pictures
    // came, as its widgets do, until no answer is coming.
    const auto askAll = [&] {
        int drawn = 0;
        for (int k = 0; k < 500; ++k)
            drawn += !meter.wait([&] {
                             return SvgTool::getInstance()->loadIconFromSvg(theme.sheet(), QStringLiteral("icon_%1").arg(k));
                         }).isNull();
        return drawn;
    };
    QObject asker;
    int drawn = 0;
    pictures::keepShown(&asker, QStringLiteral("icons"), [&] { drawn = askAll(); });
    const qint64 firstPass = all.elapsed();
    while (pictures::coming() > 0 && all.elapsed() < 300000)
        bench::takeEventsFor(100);
    return meter.result(QStringLiteral("%1 of 500 drawn; the first pass held the interface %2 ms, the answers "
                                       "came in %3 ms")
                            .arg(drawn)
                            .arg(firstPass)
                            .arg(all.elapsed()));
}

#ifdef VEMO_SCREENS_TOOL
// The newcomer's tour of every view (vemo_screens, the program in its process) on a home of its
// own over the library folder's demo multiplexes: the most private memory the program held on
// the way, looked at every 100 ms, and what it held at the last look before it ended.
Result tourOfEveryView() {
    Result result;
    const bench::XServer display;
    QTemporaryDir out;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display.name()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess tour;
    tour.setProcessEnvironment(environment);
    tour.setProcessChannelMode(QProcess::MergedChannels);
    tour.setStandardOutputFile(out.filePath(QStringLiteral("tour.log")));
    QElapsedTimer took;
    took.start();
    tour.start(QStringLiteral(VEMO_SCREENS_TOOL), {QStringLiteral("--out"), out.path(), QStringLiteral("--"),
                                                   QStringLiteral("-l"), QStringLiteral(VEMO_LIBRARY_DIR)});
    double most = 0, last = 0;
    const qint64 pid = tour.waitForStarted() ? tour.processId() : 0;
    while (pid && !tour.waitForFinished(100)) {
        if (const std::optional<bench::Memory> memory = bench::memoryOf(pid)) {
            last = memory->privateMb;
            most = std::max(most, last);
        }
        if (took.elapsed() > 15 * 60 * 1000)
            tour.kill();
    }
    const int status = tour.exitStatus() == QProcess::NormalExit ? tour.exitCode() : -1;
    std::snprintf(result.shown, sizeof result.shown, "private %.0f MB at most, %.0f MB at the end; status %d in %lld s",
                  most, last, status, took.elapsed() / 1000);
    return result;
}
#endif

struct Row {
    const char *name;
    std::function<Result()> run;
    bool ratio2 = false;
};

} // namespace

int main(int argc, char **argv) {
    const Row rows[] = {
        {"animated sheet as an icon, again after 2 s", animatedIcon},
        {"animated sheet as the volume handle, 5 s", animatedHandle},
        {"volume handle at device pixel ratio 2", handleAtRatio2, true},
        {"guide of 50 rows, 100 repaints, answers held", [] { return guideRows(true); }},
        {"guide of 50 rows, 100 repaints, answers came", [] { return guideRows(false); }},
        {"one icon taken at 1920 x 1920", takenIcon},
        {"theme of 500 costly elements, first start", costlyTheme},
#ifdef VEMO_SCREENS_TOOL
        {"the newcomer's tour of every view", tourOfEveryView},
#endif
    };
    std::printf("%-46s %12s %12s %12s %12s  %s\n", "row", "longest wait", "program CPU", "UI thread CPU",
                "decoder CPU", "shown");
    int status = 0;
    for (const Row &row : rows) {
        if (argc > 1 && !std::strstr(row.name, argv[1]))
            continue;
        const std::optional<Result> result = bench::inOwnProcess<Result>(argv, row.run, row.ratio2 ? "2" : nullptr);
        if (!result) {
            std::printf("%-46s: the run failed\n", row.name);
            status = 1;
            continue;
        }
        std::printf("%-46s %12.1f %12.1f %12.1f %12.1f  %s\n", row.name, result->longestWaitMs, result->programCpuMs,
                    result->interfaceCpuMs, result->decoderCpuMs, result->shown);
    }
    return status;
}
