// The newcomer's tour as `make run` takes it without a display (scripts/run), on the build's
// library folder with demo multiplexes made for the test, under Xvfb at 1920 x 1080: the whole
// tour on a fresh home, then a second run in the same home that starts on live TV, zaps and comes
// to the programme the first run scheduled. The tour checks each step itself; this test checks
// that it passed, saved the picture of every step and reported them.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include "vemo_test/demo_multiplexes.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/temp_dir.h"

namespace {

const QString kLibrary = QStringLiteral(VEMO_LIBRARY_DIR);

struct TourRun {
    int status = -1;
    QString output;
    QStringList pictures;
};

TourRun tour(const QString &out, const QString &home, const QString &stick, const QStringList &extra = {}) {
    QProcess screens;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VEMO_SIM_STICK_DIR"), stick);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // As in the program's Xvfb tests: see VEMO_CHILD_PRELOAD in the tests' build file.
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VEMO_CHILD_PRELOAD));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    screens.setProcessEnvironment(environment);
    screens.setProcessChannelMode(QProcess::SeparateChannels);
    screens.start(QStringLiteral(VEMO_SCREENS_TOOL), QStringList{QStringLiteral("--out"), out, QStringLiteral("--home"),
                                                                 home} +
                                                         extra + QStringList{QStringLiteral("--"), QStringLiteral("-l"),
                                                                             kLibrary});
    TourRun run;
    if (!screens.waitForStarted() || !screens.waitForFinished(-1))
        return run;
    run.status = screens.exitStatus() == QProcess::NormalExit ? screens.exitCode() : -1;
    const QString printed = QString::fromLocal8Bit(screens.readAllStandardOutput());
    run.output = printed + QString::fromLocal8Bit(screens.readAllStandardError());
    for (const QString &line : printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.endsWith(QLatin1String(".png")))
            run.pictures << QFileInfo(line).fileName();
    return run;
}

// The pictures' names of the steps, numbered from one.
QStringList pictureNames(const QStringList &steps) {
    QStringList names;
    for (qsizetype i = 0; i < steps.size(); ++i)
        names << QStringLiteral("%1-%2.png").arg(i + 1, 2, 10, QLatin1Char('0')).arg(steps[i]);
    return names;
}

TEST(ProgramTour, AFreshHomeTakesTheWholeTourAndASecondRunKeepsWhatTheFirstScheduled) {
    vemo_test::TempDir home;
    const QString out = vemo_test::screensFolder() + QStringLiteral("/tour");
    QDir(out).removeRecursively();
    const QString homePath = QString::fromStdString(home.file("home"));
    const QString stick = QString::fromStdString(home.file("demo"));
    ASSERT_TRUE(vemo_test::writeDemoMultiplexes(stick));

    const TourRun first = tour(out, homePath, stick);
    ASSERT_EQ(first.status, 0) << first.output.toStdString();
    const QStringList steps{
        "agreement", "about",       "instructions",        "country",    "search",  "search-result", "live-tv",
        "strip",     "view-bar",    "volume-bar",          "zap",        "guide",   "guide-find",    "guide-card",
        "extras",    "guide-again", "recording-scheduled", "recordings", "settings"};
    ASSERT_GE(first.pictures.size(), steps.size()) << first.output.toStdString();
    const QStringList expected = pictureNames(steps);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(first.pictures[i], expected[i]);
        EXPECT_EQ(QImage(out + QLatin1Char('/') + first.pictures[i]).size(), QSize(1920, 1080))
            << expected[i].toStdString();
    }
    // One picture for each settings tab after the first.
    EXPECT_TRUE(first.pictures.last().contains(QLatin1String("-settings-"))) << first.pictures.join(' ').toStdString();
    EXPECT_TRUE(first.output.contains(QLatin1String("the channel search took"))) << first.output.toStdString();

    const QString again = out + QStringLiteral("/second-run");
    // It resumes the channel the first run's zap left, and its own zap must still find a neighbour.
    // Its guide card is, as a rule, that of the programme the first run scheduled, which stays scheduled.
    const TourRun second = tour(again, homePath, stick, {QStringLiteral("--until"), QStringLiteral("recordings")});
    ASSERT_EQ(second.status, 0) << second.output.toStdString();
    const qsizetype onLiveTv = steps.indexOf(QStringLiteral("live-tv"));
    EXPECT_EQ(second.pictures,
              pictureNames(steps.mid(onLiveTv, steps.indexOf(QStringLiteral("recordings")) - onLiveTv + 1)))
        << second.output.toStdString();
}

} // namespace
