// The theme's SVG elements as the program shows them: the pixels the picture decoder drew, kept
// and painted again, never drawn from the sheet by the program. Each row runs in a process of its
// own, through the program's own paths, and prints the interface's longest wait, the processor
// time the program and the decoder spent, and what was shown.
//
//     svg_pixels_bench
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "pictures/SvgTool.h"
#include "Utils/UiClock.h"
#include "bench_support.h"
#include "guide/ESGProgramItemDelegate.h"
#include "guide/ESGRoles.h"
#include "tv/VolumeBarView.h"
#include "vemo_test/hostile_pictures.h"

namespace {

struct Result {
    double longestWaitMs = 0, programCpuMs = 0, decoderCpuMs = 0;
    char shown[96] = {};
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
// time of the program and of the decoder.
class Meter {
public:
    Meter() : program_(bench::programCpuMs()), decoder_(bench::decoderUse().cpuMs) {}
    template <typename Call>
    auto wait(Call &&call) {
        QElapsedTimer timer;
        timer.start();
        auto result = call();
        longest_ = std::max(longest_, double(timer.nsecsElapsed()) / 1e6);
        return result;
    }
    Result result(const QString &shown) const {
        Result r{longest_, bench::programCpuMs() - program_, bench::decoderUse().cpuMs - decoder_, {}};
        std::snprintf(r.shown, sizeof r.shown, "%s", qUtf8Printable(shown));
        return r;
    }

private:
    double program_, decoder_, longest_ = 0;
};

// An element whose animation begins a second after the first drawing: before, a red square;
// after, a polygon whose edges cross every row, over it.
std::string animated(const std::string &id) {
    return vemo_test::svgText(
        R"(<g id=")" + id + R"~("><rect width="100" height="100" fill="#ff0000"/><g transform="scale(0)">)~" +
        R"(<animateTransform attributeName="transform" type="scale" from="1" to="1" begin="1s" dur="1000s"/>)" +
        vemo_test::crossingPolygon("p", 2000) + "</g></g>");
}

// Takes the events that come (repaints, an animation's steps) for `ms`, and nothing else.
void runEventsFor(int ms) {
    QEventLoop loop;
    UiTimer::singleShot(ms, &loop, [&loop] { loop.quit(); });
    loop.exec();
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
    runEventsFor(2000);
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
    runEventsFor(5000);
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

Result guideRows() {
    std::string icons = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="40">)";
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
    repaint();
    Meter meter;
    for (int i = 0; i < 100; ++i)
        meter.wait(repaint);
    Result result = meter.result(QStringLiteral("program CPU per repaint of the 50 rows"));
    result.programCpuMs /= 100;
    return result;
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
        runEventsFor(100);
    return meter.result(QStringLiteral("%1 of 500 drawn; the first pass held the interface %2 ms, the answers "
                                       "came in %3 ms")
                            .arg(drawn)
                            .arg(firstPass)
                            .arg(all.elapsed()));
}

struct Row {
    const char *name;
    std::function<Result()> run;
    bool ratio2 = false;
};

} // namespace

int main(int, char **argv) {
    const Row rows[] = {
        {"animated sheet as an icon, again after 2 s", animatedIcon},
        {"animated sheet as the volume handle, 5 s", animatedHandle},
        {"volume handle at device pixel ratio 2", handleAtRatio2, true},
        {"guide of 50 rows repainted 100 times", guideRows},
        {"theme of 500 costly elements, first start", costlyTheme},
    };
    std::printf("%-44s %12s %12s %12s  %s\n", "row", "longest wait", "program CPU", "decoder CPU", "shown");
    int status = 0;
    for (const Row &row : rows) {
        const std::optional<Result> result = bench::inOwnProcess<Result>(argv, row.run, row.ratio2 ? "2" : nullptr);
        if (!result) {
            std::printf("%-44s: the run failed\n", row.name);
            status = 1;
            continue;
        }
        std::printf("%-44s %12.1f %12.1f %12.1f  %s\n", row.name, result->longestWaitMs, result->programCpuMs,
                    result->decoderCpuMs, result->shown);
    }
    return status;
}
