// The newcomer's tour as `make run` takes it without a display (scripts/run), on the build's
// library folder with the demo multiplexes, under Xvfb at 1920 x 1080: the whole tour on a fresh
// home, then a second run in the same home that starts on live TV and zaps. The tour checks each step
// itself; this test checks that it passed, saved the picture of every step and reported them.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include "vemo_test/qt_render.h"
#include "vemo_test/temp_dir.h"

namespace {

const QString kLibrary = QStringLiteral(VEMO_LIBRARY_DIR);

struct TourRun {
    int status = -1;
    QString output;
    QStringList pictures;
};

TourRun tour(const QString &out, const QString &home, const QStringList &extra = {}) {
    QProcess screens;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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

TEST(ProgramTour, AFreshHomeTakesTheWholeTourAndASecondRunStartsOnLiveTv) {
    vemo_test::TempDir home;
    const QString out = vemo_test::screensFolder() + QStringLiteral("/tour");
    QDir(out).removeRecursively();
    const QString homePath = QString::fromStdString(home.file("home"));

    const TourRun first = tour(out, homePath);
    ASSERT_EQ(first.status, 0) << first.output.toStdString();
    const QStringList steps{
        "agreement", "about",       "instructions",        "country",    "search",  "search-result", "live-tv",
        "strip",     "view-bar",    "volume-bar",          "zap",        "guide",   "guide-find",    "guide-card",
        "extras",    "guide-again", "recording-scheduled", "recordings", "settings"};
    ASSERT_GE(first.pictures.size(), steps.size()) << first.output.toStdString();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString expected = QStringLiteral("%1-%2.png").arg(i + 1, 2, 10, QLatin1Char('0')).arg(steps[i]);
        EXPECT_EQ(first.pictures[i], expected);
        EXPECT_EQ(QImage(out + QLatin1Char('/') + first.pictures[i]).size(), QSize(1920, 1080)) << expected.toStdString();
    }
    // One picture for each settings tab after the first.
    EXPECT_TRUE(first.pictures.last().contains(QLatin1String("-settings-"))) << first.pictures.join(' ').toStdString();
    EXPECT_TRUE(first.output.contains(QLatin1String("the channel search took"))) << first.output.toStdString();

    const QString again = out + QStringLiteral("/second-run");
    // It resumes the channel the first run's zap left, and its own zap must still find a neighbour.
    const TourRun second = tour(again, homePath, {QStringLiteral("--until"), QStringLiteral("zap")});
    ASSERT_EQ(second.status, 0) << second.output.toStdString();
    EXPECT_EQ(second.pictures, (QStringList{QStringLiteral("01-live-tv.png"), QStringLiteral("02-strip.png"),
                                            QStringLiteral("03-view-bar.png"), QStringLiteral("04-volume-bar.png"),
                                            QStringLiteral("05-zap.png")}))
        << second.output.toStdString();
}

} // namespace
