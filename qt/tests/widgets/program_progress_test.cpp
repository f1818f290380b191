#include "widgets/ProgramProgressWidget.h"
#include "widgets/ZRProgram.h"

#include <QTimer>
#include <QTranslator>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ThemeReader/ThemeHandler.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "vemo_test/clock.h"
#include "widgets/ProgressBarLogic.h"
#include "widgets/ProgressInfoAreaLogic.h"

#include <QApplication>
#include <QLabel>

namespace {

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
    static std::unique_ptr<ZRProgram> programme(QTime start, QTime end) {
        const QDate day(2026, 3, 10);
        return std::make_unique<ZRProgram>(QDateTime(day, start), QDateTime(end < start ? day.addDays(1) : day, end));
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
             Case{QTime(23, 30), QTime(0, 30), "23:30 - 0:30 (1h )"},
             Case{QTime(9, 0), QTime(9, 45), "9:00 - 9:45 (45min)"},
             Case{QTime(9, 0), QTime(9, 0, 59), "9:00 - 9:00 ()"},
             Case{QTime(6, 0), QTime(6, 0), "6:00 - 6:00 ()"},
         }) {
        EXPECT_EQ(widget->getTimeText(programme(c.start, c.end).get()), QString::fromLatin1(c.text)) << c.text;
    }
    // A whole day: equal times of day, so no duration.
    ZRProgram day(QDateTime(QDate(2026, 3, 10), QTime(6, 0)), QDateTime(QDate(2026, 3, 11), QTime(6, 0)));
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
    EXPECT_NE(label(), upcoming);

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
    ZRProgram running(QDateTime(day, QTime(20, 0)), QDateTime(day, QTime(21, 0)));
    ZRProgram upcoming(QDateTime(day, QTime(21, 0)), QDateTime(day, QTime(22, 0)));
    ZRProgram ended(QDateTime(day, QTime(18, 0)), QDateTime(day, QTime(19, 0)));
    ProgramProgressMonitor monitor;
    struct Report {
        ZRProgram *program;
        int progress, seconds, percent;
        bool operator==(const Report &) const = default;
    };
    std::vector<Report> reports;
    QObject::connect(&monitor, &ProgramProgressMonitor::signal_programProgress,
                     [&](ZRProgram *p, ProgramProgressMonitor::ProgramProgress progress, int seconds, int percent) {
                         reports.push_back({p, progress, seconds, percent});
                     });
    for (ZRProgram *p : {&running, &upcoming, &ended})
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
    ZRProgram first(QDateTime(day, QTime(20, 0)), QDateTime(day, QTime(21, 0)));
    ZRProgram second(QDateTime(day, QTime(21, 0)), QDateTime(day, QTime(22, 0)));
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
