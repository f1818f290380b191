// The newcomer's tour as `make run` takes it without a display (scripts/run), on the build's
// library folder with demo multiplexes made for the test, under Xvfb at 1920 x 1080: three runs in
// one home whose demo was written a day earlier. The whole tour on a fresh home over the day-old
// demo, whose guide still reaches hours ahead; then, with the demo written afresh (as scripts/run
// does with one hours old), a second run that starts on live TV, zaps and comes to a programme to
// record, and a third whole one. The tour checks each step itself; this test checks that it
// passed, saved the picture of every step and reported them, and that what it recorded is a
// programme of the demo the stick played: by the third run the home has taken the fresh demo's
// guide in place of the day-old one it stored.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "ts_kit/fixtures.h"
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
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // As in the program's Xvfb tests: see VEMO_CHILD_PRELOAD in the tests' build file.
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VEMO_CHILD_PRELOAD));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    screens.setProcessEnvironment(environment);
    screens.setProcessChannelMode(QProcess::SeparateChannels);
    screens.start(
        QStringLiteral(VEMO_SCREENS_TOOL),
        QStringList{QStringLiteral("--out"), out, QStringLiteral("--home"), home, QStringLiteral("--stick"), stick} +
            extra + QStringList{QStringLiteral("--"), QStringLiteral("-l"), kLibrary});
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

// The programme a run says it records: "recording "<title>" on <channel> from <UTC time>", the
// last it names.
struct Recorded {
    QString title;
    QString channel;
    QDateTime start;
};

std::optional<Recorded> recorded(const QString &output) {
    static const QRegularExpression said(QStringLiteral("recording \"(.+)\" on (.+) from (\\S+)"));
    std::optional<Recorded> last;
    for (auto match = said.globalMatch(output); match.hasNext();) {
        const QRegularExpressionMatch line = match.next();
        last = Recorded{line.captured(1), line.captured(2), QDateTime::fromString(line.captured(3), Qt::ISODate)};
    }
    return last;
}

// Whether the demo written at that time has the programme on the channel.
bool demoHas(const QDateTime &written, const Recorded &programme) {
    const std::chrono::sys_seconds at{std::chrono::seconds(written.toSecsSinceEpoch())};
    for (const ts_kit::FixturePlan &plan : ts_kit::demo_multiplexes(ts_kit::demo_options(at)))
        for (const ts_kit::ServicePlan &service : plan.epochs.front().multiplex().services)
            if (QString::fromStdString(service.name) == programme.channel)
                for (const ts_kit::EventPlan &event : service.events)
                    // The names start with their character table's selector.
                    if (event.start.time_since_epoch().count() == programme.start.toSecsSinceEpoch() &&
                        QString::fromStdString(event.texts.front().name).mid(1) == programme.title)
                        return true;
    return false;
}

TEST(ProgramTour, ThreeRunsInAHomeWhoseDemoWasWrittenADayEarlier) {
    vemo_test::TempDir home;
    const QString out = vemo_test::screensFolder() + QStringLiteral("/tour");
    QDir(out).removeRecursively();
    const QString homePath = QString::fromStdString(home.file("home"));
    const QString stick = QString::fromStdString(home.file("demo"));
    const QDateTime dayOld = QDateTime::currentDateTimeUtc().addDays(-1);
    ASSERT_TRUE(vemo_test::writeDemoMultiplexes(stick, dayOld));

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
    const std::optional<Recorded> firstRecorded = recorded(first.output);
    ASSERT_TRUE(firstRecorded) << first.output.toStdString();
    EXPECT_TRUE(demoHas(dayOld, *firstRecorded)) << first.output.toStdString();

    // Written afresh, as scripts/run does with a demo hours old; the home keeps the day-old guide.
    const QDateTime renewed = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(vemo_test::writeDemoMultiplexes(stick, renewed));
    // It resumes the channel the first run's zap left, and its own zap must still find a neighbour.
    const TourRun second = tour(out + QStringLiteral("/second-run"), homePath, stick,
                                {QStringLiteral("--until"), QStringLiteral("recordings")});
    ASSERT_EQ(second.status, 0) << second.output.toStdString();
    const qsizetype onLiveTv = steps.indexOf(QStringLiteral("live-tv"));
    const QStringList fromLiveTv = steps.mid(onLiveTv);
    EXPECT_EQ(second.pictures, pictureNames(fromLiveTv.mid(0, fromLiveTv.indexOf(QStringLiteral("recordings")) + 1)))
        << second.output.toStdString();

    const TourRun third = tour(out + QStringLiteral("/third-run"), homePath, stick);
    ASSERT_EQ(third.status, 0) << third.output.toStdString();
    ASSERT_GE(third.pictures.size(), fromLiveTv.size()) << third.output.toStdString();
    EXPECT_EQ(third.pictures.mid(0, fromLiveTv.size()), pictureNames(fromLiveTv)) << third.output.toStdString();
    const std::optional<Recorded> thirdRecorded = recorded(third.output);
    ASSERT_TRUE(thirdRecorded) << third.output.toStdString();
    EXPECT_TRUE(demoHas(renewed, *thirdRecorded)) << third.output.toStdString();
}

} // namespace
