// Screenshots of the running program, for a person to look at and for the end-to-end tests.
// Under an X server (Xvfb on a machine without a display) it starts the program, waits until
// the program shows, visits each main view by its keys (through xdotool), saves one PNG per
// view into the output folder and ends the program with Esc.
//   vemo_screens --out <folder> -- <program> [arguments]
// Prints the path of each picture. Exit status 0 when every view was saved and the program
// ended with 0.
#include <cstdio>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTimer>

namespace {

struct View {
    const char *name;
    // The keys that lead to the view from the one before it (xdotool key names).
    QStringList keys;
};

// Each view adds itself here, in the order the keys visit them.
const View kViews[] = {
    {"maintenance", {}},
    {"settings", {QStringLiteral("s")}},
};

constexpr int kPollMs = 250;
constexpr int kWaitMs = 60000;
// How long a picture must hold still to count as the view: longer than the program takes from
// its first window to the end of its start-up.
constexpr int kQuietMs = 2000;
// Share of sampled pixels that must differ for a new picture; an animated busy wheel stays
// well below it.
constexpr double kChange = 0.01;

void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QImage grab() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

double difference(const QImage &a, const QImage &b) {
    if (a.size() != b.size())
        return 1;
    int differ = 0, total = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4, ++total)
            differ += a.pixel(x, y) != b.pixel(x, y);
    return total ? double(differ) / total : 0;
}

// Waits until the screen differs from `before` and then holds still for kQuietMs; the held
// picture, or a null image when that does not happen in time or the program ended.
QImage nextPicture(const QImage &before, QProcess &program) {
    QElapsedTimer waited, quiet;
    waited.start();
    quiet.start();
    QImage last = grab();
    while (waited.elapsed() < kWaitMs && program.state() == QProcess::Running) {
        pause(kPollMs);
        const QImage now = grab();
        if (difference(now, last) > kChange || difference(now, before) <= kChange)
            quiet.restart();
        else if (quiet.elapsed() >= kQuietMs)
            return now;
        last = now;
    }
    return QImage();
}

bool sendKey(const QString &key) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(screen.width() / 2),
                                                  QString::number(screen.height() / 2)});
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), key}) == 0;
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const qsizetype separator = arguments.indexOf(QStringLiteral("--"));
    if (arguments.size() < 4 || arguments[0] != QStringLiteral("--out") || separator != 2) {
        std::fprintf(stderr, "usage: vemo_screens --out <folder> -- <program> [arguments]\n");
        return 2;
    }
    const QString folder = arguments[1];
    const QString programPath = arguments[3];
    const QStringList programArguments = arguments.mid(4);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "vemo_screens: cannot make %s\n", qUtf8Printable(folder));
        return 1;
    }

    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    const QImage empty = grab();
    program.start(programPath, programArguments);
    if (!program.waitForStarted()) {
        std::fprintf(stderr, "vemo_screens: %s does not start\n", qUtf8Printable(programPath));
        return 1;
    }

    QImage before = empty;
    int status = 0;
    for (const View &view : kViews) {
        for (const QString &key : view.keys)
            if (!sendKey(key))
                std::fprintf(stderr, "vemo_screens: xdotool could not send %s\n", qUtf8Printable(key));
        const QImage picture = nextPicture(before, program);
        if (picture.isNull()) {
            std::fprintf(stderr, "vemo_screens: the %s view did not show\n", view.name);
            status = 1;
            break;
        }
        const QString path = QDir(folder).filePath(QLatin1String(view.name) + QStringLiteral(".png"));
        if (!picture.save(path)) {
            std::fprintf(stderr, "vemo_screens: cannot write %s\n", qUtf8Printable(path));
            status = 1;
            break;
        }
        std::printf("%s\n", qUtf8Printable(path));
        std::fflush(stdout);
        before = picture;
    }

    if (program.state() == QProcess::Running) {
        sendKey(QStringLiteral("Escape"));
        if (!program.waitForFinished(kWaitMs)) {
            std::fprintf(stderr, "vemo_screens: the program did not end on Esc\n");
            program.kill();
            program.waitForFinished();
            return 1;
        }
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        std::fprintf(stderr, "vemo_screens: the program ended with status %d\n", program.exitCode());
        return 1;
    }
    return status;
}
