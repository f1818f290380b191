// Screenshots of the running program, for a person to look at and for the end-to-end tests.
// Under an X server (Xvfb on a machine without a display) it starts the program, waits until
// the program shows, visits each main view by its keys (through xdotool), saves one PNG per
// view into the output folder and ends the program with Esc.
//   vemo_screens --out <folder> -- <program> [arguments]
// Prints the path of each picture. Exit status 0 when every view was saved and the program
// ended with 0.
#include <cstdio>

#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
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
    // A stand-in that may look as the view before it: its picture is the screen once the
    // program has been idle and still after the keys.
    bool mayLookAlike = false;
};

// Each view adds itself here, in the order the keys visit them.
const View kViews[] = {
    {"maintenance", {}},
    {"settings", {QStringLiteral("s")}},
};

constexpr int kPollMs = 250;
constexpr int kWaitMs = 120000;
// How long a picture must hold still, with the program idle, to count as the view.
constexpr int kQuietMs = 1500;
// The program counts as idle below this share of one processor: an animated busy wheel stays
// well below it, building a view (or starting up) well above.
constexpr double kIdleShare = 0.5;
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

// Processor time the process has used, in milliseconds (Linux), -1 when unknown.
qint64 processorMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command name, which may hold blanks and ends with ')'.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const qint64 ticks = fields[11].toLongLong() + fields[12].toLongLong(); // utime, stime
    return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

// Waits until the screen differs from `before` (unless the view may look alike) and then holds still for kQuietMs while the
// program is idle (a start-up shows the window before it is done); the held picture, or a null
// image when that does not happen in time or the program ended.
QImage nextPicture(const QImage &before, QProcess &program, bool mayLookAlike) {
    QElapsedTimer waited, quiet, step;
    waited.start();
    quiet.start();
    step.start();
    QImage last = grab();
    qint64 used = processorMs(program.processId());
    while (waited.elapsed() < kWaitMs && program.state() == QProcess::Running) {
        pause(kPollMs);
        const QImage now = grab();
        const qint64 usedNow = processorMs(program.processId());
        const bool idle = used >= 0 && usedNow >= 0 && double(usedNow - used) < kIdleShare * double(step.restart());
        used = usedNow;
        if (!idle || difference(now, last) > kChange || (!mayLookAlike && difference(now, before) <= kChange))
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
        const QImage picture = nextPicture(before, program, view.mayLookAlike);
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
