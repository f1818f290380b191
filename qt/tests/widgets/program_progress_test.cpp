#include "widgets/ProgramProgressWidget.h"
#include "widgets/ProgramTimes.h"

#include <QTranslator>

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ThemeReader/ThemeHandler.h"
#include "Utils/UiClock.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"
#include "widgets/ProgressBarLogic.h"
#include "widgets/ProgressInfoAreaLogic.h"

#include <QApplication>
#include <QLabel>

namespace {

// A programme of fixed times.
class Programme : public ProgramTimes {
public:
    Programme(QDateTime start, QDateTime end) : start_(std::move(start)), end_(std::move(end)) {}
    QDateTime getStartDateTime() const override { return start_; }
    QDateTime getEndDateTime() const override { return end_; }

private:
    QDateTime start_;
    QDateTime end_;
};

// Unit texts of the programme time line, "h" and "min" as the default theme's English has them.
class UnitTexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override {
        if (qstrcmp(context, "ProgramProgressWidget") != 0)
            return QString();
        if (qstrcmp(source, "program.info.progress.hour") == 0)
            return QStringLiteral("h");
        if (qstrcmp(source, "program.info.progress.minute") == 0)
            return QStringLiteral("min");
        return QString();
    }
};

class ProgramProgressTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("extras.properties", "string:progress-area-current-font:Courier, 13, 0, 0;\n"
                                   "string:progress-area-current-font-color:E6E6E6\n"
                                   "string:progress-area-time-until-font:Courier, 17, 1, 0;\n"
                                   "string:progress-area-time-until-font-color:not a colour\n");
        QCoreApplication::installTranslator(&units);
        widget = std::make_unique<ProgramProgressWidget>(
            ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("extras.properties")));
    }
    void TearDown() override {
        widget.reset();
        QCoreApplication::removeTranslator(&units);
        ThemeFolderTest::TearDown();
    }
    static std::unique_ptr<Programme> programme(QTime start, QTime end) {
        const QDate day(2026, 3, 10);
        return std::make_unique<Programme>(QDateTime(day, start), QDateTime(end < start ? day.addDays(1) : day, end));
    }
    QString label() const { return widget->area()->label()->text(); }

    UnitTexts units;
    std::unique_ptr<ProgramProgressWidget> widget;
};

TEST_F(ProgramProgressTest, TimeLineTable) {
    struct Case {
        QTime start, end;
        const char *text;
    };
    for (const Case &c : {
             Case{QTime(20, 15), QTime(21, 45), "20:15 - 21:45 (1h 30min)"},
             Case{QTime(23, 30), QTime(0, 30), "23:30 - 0:30 (1h)"},
             Case{QTime(9, 0), QTime(9, 45), "9:00 - 9:45 (45min)"},
             Case{QTime(9, 0), QTime(9, 0, 59), "9:00 - 9:00 ()"},
             Case{QTime(6, 0), QTime(6, 0), "6:00 - 6:00 ()"},
         }) {
        EXPECT_EQ(widget->getTimeText(programme(c.start, c.end).get()), QString::fromLatin1(c.text)) << c.text;
    }
    // A whole day: equal times of day, so no duration.
    Programme day(QDateTime(QDate(2026, 3, 10), QTime(6, 0)), QDateTime(QDate(2026, 3, 11), QTime(6, 0)));
    EXPECT_EQ(widget->getTimeText(&day), QStringLiteral("6:00 - 6:00 ()"));
}

TEST_F(ProgramProgressTest, NullProgrammeGivesEmptyTextAndAnErrorLine) {
    LogCapture log;
    EXPECT_EQ(widget->getTimeText(nullptr), QString());
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].contains("ERROR - src/ProgramProgressWidget.cpp : "));
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("getTimeText() - invalid program"));
}

TEST_F(ProgramProgressTest, ReportsOfTheShownProgrammeDriveTheArea) {
    auto shown = programme(QTime(20, 0), QTime(21, 0));
    auto other = programme(QTime(21, 0), QTime(22, 0));
    widget->monitorProgram(other.get());
    widget->monitorProgram(shown.get());
    EXPECT_TRUE(widget->monitor()->timer()->isActive());

    widget->slot_programProgress(shown.get(), ProgramProgressMonitor::Running, 300, 95);
    EXPECT_FALSE(widget->area()->isStartsInMode());
    EXPECT_EQ(widget->area()->bar()->value(), 95);
    EXPECT_EQ(widget->area()->bar()->objectName(), QStringLiteral("ProgressInfoAreaLogic-Critical"));
    EXPECT_EQ(widget->area()->label()->font().pixelSize(), 13);
    const QString running = label();

    // An earlier programme still in the monitor's list changes nothing.
    widget->slot_programProgress(other.get(), ProgramProgressMonitor::Upcoming, 3600, -1);
    EXPECT_EQ(label(), running);

    widget->slot_programProgress(shown.get(), ProgramProgressMonitor::Upcoming, 7200, -1);
    EXPECT_TRUE(widget->area()->isStartsInMode());
    EXPECT_EQ(widget->area()->label()->font().pixelSize(), 17);
    const QString upcoming = label();
    EXPECT_NE(upcoming, running);

    widget->slot_programProgress(shown.get(), ProgramProgressMonitor::Ended, 0, -1);
    EXPECT_TRUE(widget->area()->isStartsInMode());
    EXPECT_FALSE(widget->area()->bar()->isVisible());
    EXPECT_EQ(label(), "program.info.ended") << "an ended programme starts in nothing";

    // An unknown state is ignored.
    const QString ended = label();
    widget->slot_programProgress(shown.get(), static_cast<ProgramProgressMonitor::ProgramProgress>(7), 60, 50);
    EXPECT_EQ(label(), ended);
}

TEST_F(ProgramProgressTest, AfterResetNoReportChangesTheArea) {
    auto shown = programme(QTime(20, 0), QTime(21, 0));
    widget->monitorProgram(shown.get());
    widget->slot_programProgress(shown.get(), ProgramProgressMonitor::Running, 600, 50);
    const QString before = label();
    widget->reset();
    EXPECT_FALSE(widget->monitor()->timer()->isActive());
    widget->slot_programProgress(shown.get(), ProgramProgressMonitor::Upcoming, 60, -1);
    widget->slot_programProgress(nullptr, ProgramProgressMonitor::Upcoming, 60, -1);
    EXPECT_EQ(label(), before);
}

TEST_F(ProgramProgressTest, NullProgrammeIsRefusedByTheMonitor) {
    LogCapture log;
    widget->monitorProgram(nullptr);
    EXPECT_FALSE(widget->monitor()->timer()->isActive());
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("monitorProgram() - invalid program"));
}

} // namespace

namespace {

// The monitor's pass at a fixed moment, read off the interface clock.
TEST(ProgramProgressMonitor, PassReportsEveryProgrammeInOrder) {
    const QDate day(2026, 3, 10);
    vemo_test::ManualClock clock(QDateTime(day, QTime(20, 15)).toSecsSinceEpoch());
    Programme running(QDateTime(day, QTime(20, 0)), QDateTime(day, QTime(21, 0)));
    Programme upcoming(QDateTime(day, QTime(21, 0)), QDateTime(day, QTime(22, 0)));
    Programme ended(QDateTime(day, QTime(18, 0)), QDateTime(day, QTime(19, 0)));
    ProgramProgressMonitor monitor;
    struct Report {
        ProgramTimes *program;
        int progress, seconds, percent;
        bool operator==(const Report &) const = default;
    };
    std::vector<Report> reports;
    QObject::connect(&monitor, &ProgramProgressMonitor::signal_programProgress,
                     [&](ProgramTimes *p, ProgramProgressMonitor::ProgramProgress progress, int seconds, int percent) {
                         reports.push_back({p, progress, seconds, percent});
                     });
    for (Programme *p : {&running, &upcoming, &ended})
        monitor.monitorProgram(p);
    QMetaObject::invokeMethod(&monitor, "slot_timeout");
    const std::vector<Report> expected = {{&running, ProgramProgressMonitor::Running, 2700, 25},
                                          {&upcoming, ProgramProgressMonitor::Upcoming, 2700, -1},
                                          {&ended, ProgramProgressMonitor::Ended, 0, -1}};
    ASSERT_EQ(reports.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reports[i].program, expected[i].program) << i;
        EXPECT_EQ(reports[i].progress, expected[i].progress) << i;
        EXPECT_EQ(reports[i].seconds, expected[i].seconds) << i;
        EXPECT_EQ(reports[i].percent, expected[i].percent) << i;
    }
}

// A receiver may reset the monitor from inside the pass: nothing more is reported.
TEST(ProgramProgressMonitor, ResetFromAReceiverEndsThePass) {
    const QDate day(2026, 3, 10);
    vemo_test::ManualClock clock(QDateTime(day, QTime(20, 15)).toSecsSinceEpoch());
    Programme first(QDateTime(day, QTime(20, 0)), QDateTime(day, QTime(21, 0)));
    Programme second(QDateTime(day, QTime(21, 0)), QDateTime(day, QTime(22, 0)));
    ProgramProgressMonitor monitor;
    int calls = 0;
    QObject::connect(&monitor, &ProgramProgressMonitor::signal_programProgress, [&] {
        ++calls;
        monitor.reset();
    });
    monitor.monitorProgram(&first);
    monitor.monitorProgram(&second);
    QMetaObject::invokeMethod(&monitor, "slot_timeout");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(monitor.timer()->isActive());
}

} // namespace

namespace {

// What the monitor reports of a programme from 20:00 to 21:00 at a few moments.
TEST(ProgramProgressMonitor, ReportTable) {
    const QDate day(2026, 3, 10);
    Programme evening(QDateTime(day, QTime(20, 0)), QDateTime(day, QTime(21, 0)));
    struct Case {
        QTime now;
        ProgramProgressMonitor::ProgramProgress progress;
        int seconds, percent;
    };
    for (const Case &c : {
             Case{QTime(20, 0), ProgramProgressMonitor::Running, 3600, 0},
             Case{QTime(20, 15), ProgramProgressMonitor::Running, 2700, 25},
             Case{QTime(20, 59, 59), ProgramProgressMonitor::Running, 1, 99},
             Case{QTime(19, 15), ProgramProgressMonitor::Upcoming, 2700, -1},
             Case{QTime(21, 0), ProgramProgressMonitor::Ended, 0, -1},
             Case{QTime(22, 0), ProgramProgressMonitor::Ended, 0, -1},
         }) {
        SCOPED_TRACE(c.now.toString().toStdString());
        // The report comes a second after the programme was handed in.
        vemo_test::ManualClock clock(QDateTime(day, c.now).toSecsSinceEpoch() - 1);
        ProgramProgressMonitor monitor;
        QList<QList<int>> reports;
        QObject::connect(
            &monitor, &ProgramProgressMonitor::signal_programProgress,
            [&](ProgramTimes *, ProgramProgressMonitor::ProgramProgress progress, int seconds, int percent) {
                reports.append({progress, seconds, percent});
            });
        monitor.monitorProgram(&evening);
        UiClock::advance(999);
        EXPECT_TRUE(reports.isEmpty());
        UiClock::advance(1);
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[0], (QList<int>{c.progress, c.seconds, c.percent}));
        // The same report for the same moment asked for directly.
        monitor.calculateProgress(&evening, QDateTime(day, c.now));
        ASSERT_EQ(reports.size(), 2);
        EXPECT_EQ(reports[1], reports[0]);
    }
}

// Reports come every second after the last hand-in; a programme handed in twice is reported
// twice, removing it drops one of the two, and after a reset nothing comes until the next one.
TEST(ProgramProgressMonitor, TicksFollowTheInterfaceClock) {
    const QDate day(2026, 3, 10);
    vemo_test::ManualClock clock(QDateTime(day, QTime(20, 15)).toSecsSinceEpoch());
    Programme first(QDateTime(day, QTime(20, 0)), QDateTime(day, QTime(21, 0)));
    Programme second(QDateTime(day, QTime(21, 0)), QDateTime(day, QTime(22, 0)));
    ProgramProgressMonitor monitor;
    QList<ProgramTimes *> reports;
    QObject::connect(&monitor, &ProgramProgressMonitor::signal_programProgress,
                     [&](ProgramTimes *p) { reports.append(p); });

    monitor.monitorProgram(&first);
    UiClock::advance(700);
    monitor.monitorProgram(&second);
    UiClock::advance(999);
    EXPECT_TRUE(reports.isEmpty()) << "the second hand-in restarted the timer";
    UiClock::advance(1);
    EXPECT_EQ(reports, (QList<ProgramTimes *>{&first, &second}));

    reports.clear();
    monitor.monitorProgram(&first);
    UiClock::advance(1000);
    EXPECT_EQ(reports, (QList<ProgramTimes *>{&first, &second, &first}));

    reports.clear();
    monitor.removeProgram(&first);
    UiClock::advance(1000);
    EXPECT_EQ(reports, (QList<ProgramTimes *>{&second, &first}));

    reports.clear();
    monitor.removeProgram(&second);
    monitor.removeProgram(&first);
    UiClock::advance(1000);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(monitor.timer()->isActive()) << "removing the last programme leaves the timer running";

    monitor.monitorProgram(&second);
    monitor.reset();
    UiClock::advance(5000);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(monitor.timer()->isActive());
}

TEST(ProgramProgressMonitor, NullProgrammeIsRefusedByRemove) {
    LogCapture log;
    ProgramProgressMonitor monitor;
    monitor.removeProgram(nullptr);
    ASSERT_EQ(LogCapture::lines().size(), 1);
    EXPECT_TRUE(LogCapture::lines()[0].contains("ERROR - src/ProgramProgressMonitor : "));
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("removeProgram() - invalid program"));
}

} // namespace
