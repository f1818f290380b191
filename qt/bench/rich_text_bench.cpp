// Pages of rich text and style sheets that name costly pictures, each taken in where the program
// takes it: the channel search's page with a channel's logo (a crossing polygon, a JPEG of many
// scans), a toast whose heading holds a plug-in's icon as a data: URL, a page whose style sheet
// is a pipe, a 4096 x 4096 border-image on 40 buttons and one picture named under 40 spellings.
// Each row runs in a process of its own and prints the interface's wait for the page (or the
// style sheet), the longest it went without taking its events until every picture came, the
// processor time of the program and of the decoder, and whether the picture was shown.
//
//     rich_text_bench
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include "pictures/PictureStore.h"
#include "pictures/PictureDecoder.h"
#include "Utils/ThemeFiles.h"
#include "pictures/ThemeStyleSheet.h"
#include "bench_support.h"
#include "vemo_test/hostile_pictures.h"
#include "widgets/ZRTextBrowser.h"

#include <sys/stat.h>

namespace {

using namespace vemo_test;

enum class Shown { SearchPage, DataIcon, PipeSheet, Buttons, Spellings };

struct Row {
    const char *name;
    Shown shown;
    QByteArray bytes;
};

std::vector<Row> rows() {
    return {
        {"search page, polygon logo", Shown::SearchPage,
         QByteArray::fromStdString(svgText(crossingPolygon("logo", 2000, {4096, 4096}), {4096, 4096}))},
        {"search page, JPEG logo", Shown::SearchPage, manyScanJpeg({4096, 4096}, 20000)},
        {"toast, data: icon", Shown::DataIcon, manyScanJpeg({4096, 4096}, 20000)},
        {"page, pipe style sheet", Shown::PipeSheet, {}},
        {"border-image 4096 x 40", Shown::Buttons, emptyPng({4096, 4096})},
        {"one picture, 40 spellings", Shown::Spellings, emptyPng({1024, 1024})},
    };
}

struct Result {
    double waitedMs = 0, longestGapMs = 0, programCpuMs = 0, decoderCpuMs = 0;
    bool shown = false;
};

QString buttonSheet(const Row &row, const QString &file) {
    if (row.shown == Shown::Buttons)
        return QStringLiteral("QPushButton { border-image: url(%1); }").arg(file);
    QString sheet;
    for (int i = 0; i < 40; ++i) {
        const int slash = file.lastIndexOf(QLatin1Char('/'));
        sheet += QStringLiteral("QPushButton#b%1 { border-image: url(%2%3); }\n")
                     .arg(i)
                     .arg(file.left(slash), QStringLiteral("/.").repeated(i) + file.mid(slash));
    }
    return sheet;
}

Result run(const Row &row, const QString &folder) {
    const QString file = bench::rowFile(folder, QStringLiteral("picture"), row.bytes);
    const double programBefore = bench::programCpuMs(), decoderBefore = bench::decoderUse().cpuMs;
    Result result;
    QElapsedTimer waited;
    waited.start();
    const bench::Heartbeat heart;
    ZRTextBrowser page;
    QWidget window;
    QString name;
    switch (row.shown) {
    case Shown::SearchPage:
        name = QUrl::fromLocalFile(file).toString();
        page.setHtml(QStringLiteral("<table><tr><td><img src=\"%1\" height=\"20\"/></td><td>Channel</td></tr></table>")
                         .arg(name));
        break;
    case Shown::DataIcon:
        name = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(row.bytes.toBase64());
        page.setHtml(QStringLiteral("<p><img src=\"%1\" height=\"20\"/>Recommendation 1/1</p>").arg(name));
        break;
    case Shown::PipeSheet:
        ::mkfifo(QFile::encodeName(folder + QStringLiteral("/page.css")).constData(), 0600);
        page.setSearchPaths({folder});
        page.setHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"page.css\"></head><body><p>text"
                                    "</p></body></html>"));
        break;
    case Shown::Buttons:
    case Shown::Spellings: {
        auto *grid = new QGridLayout(&window);
        for (int i = 0; i < 40; ++i) {
            auto *button = new QPushButton(QStringLiteral("button"));
            button->setObjectName(QStringLiteral("b%1").arg(i));
            grid->addWidget(button, i / 8, i % 8);
        }
        window.resize(1920, 1080);
        applyStyleSheet(&window, buttonSheet(row, file));
        window.grab();
        break;
    }
    }
    page.document()->size();
    result.waitedMs = waited.elapsed();
    // The heartbeat wakes the loop every few milliseconds.
    while (pictures::coming() > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    if (!name.isEmpty()) {
        result.shown = page.document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>().width() > 1;
    } else if (row.shown == Shown::Buttons || row.shown == Shown::Spellings) {
        // The sheet applied again with the picture: the buttons are polished with its copy.
        window.grab();
        result.shown = window.styleSheet().contains(QStringLiteral(":/theme-style-sheet-"));
    }
    result.longestGapMs = heart.longestGapMs();
    result.programCpuMs = bench::programCpuMs() - programBefore;
    result.decoderCpuMs = bench::decoderUse().cpuMs - decoderBefore;
    return result;
}

} // namespace

int main(int, char **argv) {
    std::printf("%-28s %9s %12s %14s %13s %13s  %s\n", "page", "bytes", "waited (ms)", "longest gap", "program CPU",
                "decoder CPU", "");
    int status = 0;
    for (const Row &row : rows()) {
        const std::optional<Result> result =
            bench::inOwnProcess<Result>(argv, [&row] { QTemporaryDir folder; return run(row, folder.path()); });
        if (!result) {
            std::printf("%-28s: the run failed\n", row.name);
            status = 1;
            continue;
        }
        std::printf("%-28s %9lld %12.0f %14.0f %13.0f %13.0f  %s\n", row.name, static_cast<long long>(row.bytes.size()),
                    result->waitedMs, result->longestGapMs, result->programCpuMs, result->decoderCpuMs,
                    result->shown ? "shown" : "left out");
    }
    return status;
}
