// Pages of rich text and style sheets that name costly pictures, each taken in where the program
// takes it: the channel search's page with a channel's logo (a crossing polygon, a JPEG of many
// scans), a toast whose heading holds a plug-in's icon as a data: URL, a page whose style sheet
// is a pipe, a 4096 x 4096 border-image on 40 buttons and one picture named under 40 spellings.
// Then pages of many pictures, shown in a browser window: 1,000 names of one picture (its path
// spelt with more or fewer slashes), 1,000 small pictures of their own, 40 pictures of 4096 x
// 4096 shown at a height of 20, and 10 pictures on a page laid out while the decoder cannot start,
// counted 10 s after it can again.
// Each row runs in a process of its own and prints the interface's wait for the page (or the
// style sheet), the longest it went without taking its events until every picture came, the
// processor time of the program and of the decoder, the program's private memory then, and how
// many of the page's pictures a paint of the whole page shows.
//
//     rich_text_bench [text]    (only the rows whose name holds the text)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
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

enum class Shown { SearchPage, DataIcon, PipeSheet, Buttons, Spellings, ManySpellings, ManyPictures, LargePictures, Outage };

struct Row {
    const char *name;
    Shown shown;
    QByteArray bytes;
    // Pages of many pictures: how many, and each one's size.
    int pictures;
    QSize size;
};

// A picture of one colour that no other of the row has, which a paint shows red.
QByteArray redPng(QSize size, int index) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(255, index % 32, index / 32 % 32));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Deflate's fastest level: the 4096 x 4096 ones are written in a fraction of a second.
    image.save(&buffer, "PNG", 80);
    return bytes;
}

std::vector<Row> rows() {
    return {
        {"search page, polygon logo", Shown::SearchPage,
         QByteArray::fromStdString(svgText(crossingPolygon("logo", 2000, {4096, 4096}), {4096, 4096})), 1, {}},
        {"search page, JPEG logo", Shown::SearchPage, manyScanJpeg({4096, 4096}, 20000), 1, {}},
        {"toast, data: icon", Shown::DataIcon, manyScanJpeg({4096, 4096}, 20000), 1, {}},
        {"page, pipe style sheet", Shown::PipeSheet, {}, 1, {}},
        {"border-image 4096 x 40", Shown::Buttons, emptyPng({4096, 4096}), 1, {}},
        {"one picture, 40 spellings", Shown::Spellings, emptyPng({1024, 1024}), 1, {}},
        {"one picture, 1000 spellings", Shown::ManySpellings, redPng({1024, 1024}, 0), 1000, {1024, 1024}},
        {"1000 small pictures", Shown::ManyPictures, redPng({16, 16}, 0), 1000, {16, 16}},
        {"40 of 4096 x 4096 at height 20", Shown::LargePictures, redPng({4096, 4096}, 0), 40, {4096, 4096}},
        {"10 pictures, decoder outage", Shown::Outage, redPng({16, 16}, 0), 10, {16, 16}},
    };
}

struct Result {
    double waitedMs = 0, longestGapMs = 0, programCpuMs = 0, decoderCpuMs = 0, privateMb = 0;
    int shown = 0, pictures = 0;
    bool settled = true;
};

// How long a page of many pictures may take until every picture came.
constexpr int kSettleBoundMs = 120000;
// The height the page shows each of its pictures at; they are square.
constexpr int kShownHeight = 20;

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

// The absolute path `file` spelt the `index`th way: each of its second, third and fourth slashes
// repeated as often as one of the index's decimal digits says, plus one (a path that begins with
// two slashes names another machine). A page's names are resolved without dot segments, so that
// "/./" would spell nothing new.
QString spelling(const QString &file, int index) {
    QString spelt;
    int slashes = 0;
    for (const QChar c : file) {
        spelt += c;
        if (c == QLatin1Char('/') && ++slashes >= 2 && slashes <= 4) {
            spelt += QString(index % 10, QLatin1Char('/'));
            index /= 10;
        }
    }
    return spelt;
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
}

// Writes the row's pictures to `folder` and gives the names a page shows them by: the row's own
// picture under as many spellings, or as many pictures of their own.
QStringList pagePictures(const Row &row, const QString &folder) {
    QStringList names;
    for (int i = 0; i < row.pictures; ++i) {
        if (row.shown == Shown::ManySpellings) {
            // Deep enough for three slashes to spell it.
            const QString file = folder + QStringLiteral("/pictures/picture.png");
            if (i == 0) {
                QDir(folder).mkdir(QStringLiteral("pictures"));
                writeFile(file, row.bytes);
            }
            names << QUrl::fromLocalFile(spelling(file, i)).toString();
            continue;
        }
        const QString file = folder + QStringLiteral("/picture%1.png").arg(i);
        writeFile(file, i ? redPng(row.size, i) : row.bytes);
        names << QUrl::fromLocalFile(file).toString();
    }
    return names;
}

QString pageOf(const QStringList &names) {
    QString html = QStringLiteral("<p>");
    for (const QString &name : names)
        html += QStringLiteral("<img src=\"%1\" height=\"%2\"/> ").arg(name).arg(kShownHeight);
    return html + QStringLiteral("</p>");
}

// How many of the page's pictures a paint of the whole page shows: their red pixels, in pictures.
int picturesShown(QTextDocument *document) {
    QImage page(document->size().toSize(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    document->drawContents(&painter);
    painter.end();
    qint64 red = 0;
    for (int y = 0; y < page.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            red += qRed(line[x]) >= 224 && qGreen(line[x]) < 48 && qBlue(line[x]) < 48;
    }
    const int each = kShownHeight * kShownHeight;
    return int((red + each / 2) / each);
}

// A decoder program that cannot start: it ends at once.
QString failingDecoder(const QString &folder) {
    const QString path = folder + QStringLiteral("/failing");
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\nexit 1\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

Result run(const Row &row, const QString &folder) {
    const bool many = row.pictures > 1;
    const QString file = many ? QString() : bench::rowFile(folder, QStringLiteral("picture"), row.bytes);
    const QStringList names = many ? pagePictures(row, folder) : QStringList();
    if (row.shown == Shown::Outage) {
        picture_decoder::setProgram(failingDecoder(folder));
        picture_decoder::restart();
    } else if (many) {
        bench::startDecoder();
    }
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
    case Shown::ManySpellings:
    case Shown::ManyPictures:
    case Shown::LargePictures:
    case Shown::Outage:
        page.resize(1280, 720);
        page.show();
        page.setHtml(pageOf(names));
        break;
    }
    page.document()->size();
    result.waitedMs = waited.elapsed();
    if (row.shown == Shown::Outage) {
        // The decoder cannot start for a while, then can.
        bench::takeEventsFor(2000);
        picture_decoder::setProgram(QString());
        bench::takeEventsFor(10000);
    }
    // The heartbeat wakes the loop every few milliseconds.
    while (pictures::coming() > 0 && waited.elapsed() < kSettleBoundMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    result.settled = pictures::coming() == 0;
    QCoreApplication::processEvents();
    if (many) {
        result.pictures = row.pictures;
        result.shown = picturesShown(page.document());
    } else if (!name.isEmpty()) {
        result.shown = page.document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>().width() > 1;
    } else if (row.shown == Shown::Buttons || row.shown == Shown::Spellings) {
        // The sheet applied again with the picture: the buttons are polished with its copy.
        window.grab();
        result.shown = window.styleSheet().contains(QStringLiteral(":/theme-style-sheet-"));
    }
    result.longestGapMs = heart.longestGapMs();
    result.programCpuMs = bench::programCpuMs() - programBefore;
    result.decoderCpuMs = bench::decoderUse().cpuMs - decoderBefore;
    if (const std::optional<bench::Memory> memory = bench::memoryOf())
        result.privateMb = memory->privateMb;
    return result;
}

} // namespace

int main(int argc, char **argv) {
    std::printf("%-32s %9s %12s %12s %12s %12s %11s  %s\n", "page", "bytes", "waited (ms)", "longest gap", "program CPU",
                "decoder CPU", "private MB", "shown");
    int status = 0;
    for (const Row &row : rows()) {
        if (argc > 1 && !std::strstr(row.name, argv[1]))
            continue;
        const std::optional<Result> result =
            bench::inOwnProcess<Result>(argv, [&row] { QTemporaryDir folder; return run(row, folder.path()); });
        if (!result) {
            std::printf("%-32s: the run failed\n", row.name);
            status = 1;
            continue;
        }
        const std::string shown = row.pictures > 1 ? std::to_string(result->shown) + " of " + std::to_string(result->pictures)
                                  : result->shown ? "shown"
                                                  : "left out";
        std::printf("%-32s %9lld %12.0f %12.0f %12.0f %12.0f %11.0f  %s%s\n", row.name,
                    static_cast<long long>(row.bytes.size()), result->waitedMs, result->longestGapMs,
                    result->programCpuMs, result->decoderCpuMs, result->privateMb, shown.c_str(),
                    result->settled ? "" : ", pictures still coming at the bound");
    }
    return status;
}
