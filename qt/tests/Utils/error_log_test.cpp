#define VEMO_LOG_SOURCE "src/ErrorLogTest"
#include "Utils/ErrorLog.h"

#include <string>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "log_capture.h"

TEST(ErrorLog, ErrorLineHasTheUsualShape) {
    LogCapture log;
    errPrintfStyle(1500, "src/Unit", 42, "value %d of %s", 7, "list");
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_EQ(log.lines()[0], QStringLiteral("1500 ms - ERROR - src/Unit : 42 - value 7 of list"));
}

TEST(ErrorLog, MacroUsesTheFilesOwnClockSourceAndLine) {
    LogCapture log;
    const int line = __LINE__ + 1;
    VEMO_ERR("slot_%s()", "updated");
    ASSERT_EQ(log.lines().size(), 1);
    const auto match = QRegularExpression(QStringLiteral("^(\\d+) ms - ERROR - src/ErrorLogTest : (\\d+) - slot_updated\\(\\)$"))
                           .match(log.lines()[0]);
    ASSERT_TRUE(match.hasMatch()) << log.lines()[0].toStdString();
    EXPECT_GE(match.captured(1).toInt(), 0);
    EXPECT_EQ(match.captured(2).toInt(), line);
}

TEST(ErrorLog, LongTextIsCutTo1023Characters) {
    LogCapture log;
    const std::string text(3000, 'x');
    errPrintfStyle(0, "src/Unit", 1, "%s", text.c_str());
    ASSERT_EQ(log.lines().size(), 1);
    const QString prefix = QStringLiteral("0 ms - ERROR - src/Unit : 1 - ");
    ASSERT_TRUE(log.lines()[0].startsWith(prefix));
    EXPECT_EQ(log.lines()[0].size() - prefix.size(), 1023);
}

TEST(ErrorLog, WarningsAndDebugTracesPrintNothing) {
    LogCapture log;
    const std::string text(3000, 'y');
    warnPrintfStyle(5, "src/Unit", 2, "%s %d", text.c_str(), 3);
    debugPrintfStyle(5, "src/Unit", 3, "plain step");
    VEMO_WARN("%s", "w");
    VEMO_DEBUG("%s", "d");
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(ErrorLog, OutsideTextWithConversionsIsPrintedAsItStands) {
    LogCapture log;
    errPrintfStyle(0, "src/Unit", 1, "%s", "name %s %n %d");
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines()[0].endsWith(QStringLiteral(" - name %s %n %d")));
}
