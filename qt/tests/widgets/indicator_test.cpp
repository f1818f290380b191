#include "widgets/IndicatorArea.h"
#include "widgets/ProgressBarLogic.h"
#include "widgets/ProgressInfoArea.h"
#include "widgets/TextIconButton.h"

#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "theme_fixture.h"

namespace {

constexpr const char *kSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">
<rect id="icon_battery" x="0" y="0" width="32" height="32" fill="#00ff00"/>
<rect id="icon_nosignal" x="40" y="0" width="32" height="32" fill="#ff0000"/>
</svg>)";

class IndicatorTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("icons/icons.svg", kSheet);
    }
};

// Without a catalogue the ids show, with the count in place of %n.
const QString kHours = QStringLiteral("program.info.starts.hours");
const QString kMinutes = QStringLiteral("program.info.starts.minutes");
const QString kDays = QStringLiteral("program.info.starts.days");

struct TimeCase {
    const char *name;
    int seconds;
    int percent;
    const char *barName;
    int barValue;
    QString label;
};
void PrintTo(const TimeCase &c, std::ostream *os) { *os << c.name; }

class ProgressTime : public IndicatorTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(ProgressTime, NamesTheBarAndShowsTheRemainingTime) {
    const TimeCase &c = GetParam();
    ProgressInfoAreaLogic area(QStringLiteral("progress"));
    area.setValue(12);
    area.setTime(c.seconds, c.percent);
    EXPECT_EQ(area.bar()->objectName(), QString::fromLatin1(c.barName));
    EXPECT_EQ(area.bar()->value(), c.barValue);
    EXPECT_EQ(area.label()->text(), c.label);
    EXPECT_EQ(area.label()->minimumWidth(), area.label()->fontMetrics().horizontalAdvance(c.label));
    EXPECT_EQ(area.label()->maximumWidth(), area.label()->minimumWidth());
    EXPECT_FALSE(area.isStartsInMode());
    EXPECT_EQ(area.boxLayout()->indexOf(area.bar()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ProgressInfoArea, ProgressTime,
    ::testing::Values(
        TimeCase{"HourAndHalf", 5400, 40, "ProgressInfoAreaLogic-Normal", 40, kHours + "1 " + kMinutes + "30"},
        TimeCase{"LastNormal", 600, 90, "ProgressInfoAreaLogic-Normal", 90, kHours + "0 " + kMinutes + "10"},
        TimeCase{"FirstCritical", 540, 91, "ProgressInfoAreaLogic-Critical", 91, kHours + "0 " + kMinutes + "9"},
        TimeCase{"DaySecondDropped", 86400 + 3600 + 60 + 1, 95, "ProgressInfoAreaLogic-Critical", 95,
                 kDays + "1 " + kHours + "1 " + kMinutes + "1"},
        TimeCase{"UnderAMinute", 59, 99, "ProgressInfoAreaLogic-Critical", 99, kHours + "0 " + kMinutes + "0"},
        TimeCase{"NegativeTime", -1, 50, "ProgressInfoAreaLogic-Normal", 50, QString()},
        // The bar ignores a value outside its range but is still named by it.
        TimeCase{"AboveHundred", 60, 120, "ProgressInfoAreaLogic-Critical", 12, kHours + "0 " + kMinutes + "1"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(IndicatorTest, StartsInModeHidesTheBarAndPaintsARoundedBackgroundUntilTheProgrammeRuns) {
    ProgressInfoAreaLogic area(QStringLiteral("progress"));
    area.setDefaultTextColor(Qt::white);
    area.resize(300, 30);
    area.setTime(5400, 40);
    EXPECT_EQ(area.label()->foregroundRole(), QPalette::WindowText);
    EXPECT_EQ(area.label()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(area.grab().toImage().pixelColor(150, 2).alpha(), 0);

    area.setTime(7200, -1);
    EXPECT_TRUE(area.isStartsInMode());
    EXPECT_TRUE(area.bar()->isHidden());
    EXPECT_EQ(area.boxLayout()->indexOf(area.bar()), -1);
    EXPECT_EQ(area.label()->text(), "program.info.startsin" + kHours + "2 " + kMinutes + "0");
    // Black text on the default text colour.
    EXPECT_EQ(area.label()->foregroundRole(), QPalette::Text);
    EXPECT_EQ(area.label()->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(area.grab().toImage().pixelColor(150, 2), QColor(Qt::white));
    area.setValue(70);
    EXPECT_TRUE(area.isStartsInMode());
    EXPECT_EQ(area.bar()->value(), 70);

    area.setTime(3600, 0);
    EXPECT_FALSE(area.isStartsInMode());
    EXPECT_FALSE(area.bar()->isHidden());
    EXPECT_EQ(area.boxLayout()->indexOf(area.bar()), 0);
    EXPECT_EQ(area.bar()->value(), 0);
    EXPECT_EQ(area.label()->text(), kHours + "1 " + kMinutes + "0");
    EXPECT_EQ(area.grab().toImage().pixelColor(150, 2).alpha(), 0);
}

TEST_F(IndicatorTest, ProgressAreaNeverShrinksBelowItsLargestSize) {
    QGraphicsScene scene;
    auto *area = new ProgressInfoArea(QStringLiteral("progress"));
    scene.addItem(area);
    EXPECT_EQ(area->widget(), area->logic());
    EXPECT_EQ(area->logic()->objectName(), QStringLiteral("progress"));
    EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
    area->resize(300, 30);
    EXPECT_EQ(area->logic()->width(), 300);
    area->resize(200, 30);
    EXPECT_EQ(area->logic()->width(), 300);
    EXPECT_EQ(area->logic()->minimumWidth(), 300);

    area->setTime(600, 95);
    EXPECT_EQ(area->logic()->bar()->objectName(), QStringLiteral("ProgressInfoAreaLogic-Critical"));
    QPointer<QWidget> logic = area->logic();
    delete area;
    EXPECT_TRUE(logic.isNull());
}

struct LevelCase {
    const char *name;
    int value;
    int barValue;
    const char *barName;
};
void PrintTo(const LevelCase &c, std::ostream *os) { *os << c.name; }

class IndicatorLevel : public IndicatorTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(IndicatorLevel, NamesTheBarByItsColour) {
    const LevelCase &c = GetParam();
    IndicatorAreaLogic area(QStringLiteral("icon_battery"), QStringLiteral("icons/icons.svg"));
    EXPECT_EQ(area.bar()->objectName(), QStringLiteral("ProgressBarLogic"));
    area.setValue(60);
    area.setValue(c.value);
    EXPECT_EQ(area.bar()->value(), c.barValue);
    EXPECT_EQ(area.bar()->objectName(), QString::fromLatin1(c.barName));
    // Without an error text a negative level keeps the icon and the bar.
    EXPECT_FALSE(area.iconButton()->isHidden());
    EXPECT_FALSE(area.bar()->isHidden());
    EXPECT_EQ(area.boxLayout()->count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Indicator, IndicatorLevel,
                         ::testing::Values(LevelCase{"Zero", 0, 0, "IndicatorAreaLogic-Red"},
                                           LevelCase{"LastRed", 24, 24, "IndicatorAreaLogic-Red"},
                                           LevelCase{"FirstOrange", 25, 25, "IndicatorAreaLogic-Orange"},
                                           LevelCase{"LastOrange", 49, 49, "IndicatorAreaLogic-Orange"},
                                           LevelCase{"FirstGreen", 50, 50, "IndicatorAreaLogic-Green"},
                                           LevelCase{"Full", 100, 100, "IndicatorAreaLogic-Green"},
                                           LevelCase{"AboveHundred", 150, 60, "IndicatorAreaLogic-Green"},
                                           LevelCase{"NegativeWithoutError", -1, 60, "IndicatorAreaLogic-Red"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(IndicatorTest, SizesHoldWhateverTheLayoutOffers) {
    IndicatorAreaLogic area(QStringLiteral("icon_battery"), QStringLiteral("icons/icons.svg"));
    area.setErrorText(QStringLiteral("No signal"));
    EXPECT_EQ(area.objectName(), QStringLiteral("icon_battery"));
    EXPECT_EQ(area.minimumSize(), QSize(86, 32));
    EXPECT_EQ(area.iconButton()->minimumSize(), QSize(32, 32));
    EXPECT_EQ(area.errorButton()->minimumSize(), QSize(32, 32));
    EXPECT_EQ(area.bar()->minimumSize(), QSize(54, 6));
    EXPECT_EQ(area.bar()->maximumSize(), QSize(54, 6));
    area.resize(300, 32);
    area.boxLayout()->activate();
    EXPECT_EQ(area.bar()->size(), QSize(54, 6));
    EXPECT_EQ(area.iconButton()->objectName(), QStringLiteral("ExtrWidgetFactory-ToolButton"));
    EXPECT_EQ(area.iconButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(area.iconButton()->icon().isNull());
}

TEST_F(IndicatorTest, ErrorModeComesWithANegativeLevelAndGoesWithTheNext) {
    IndicatorAreaLogic area(QStringLiteral("icon_battery"), QStringLiteral("icons/icons.svg"));
    area.setErrorText(QStringLiteral("No signal"));
    QToolButton *error = area.errorButton();
    EXPECT_TRUE(error->isHidden());
    EXPECT_EQ(error->text(), QStringLiteral("No signal"));
    EXPECT_EQ(error->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(error->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(error->icon().isNull());
    area.setValue(60);
    EXPECT_TRUE(error->isHidden());

    for (int negative : {-1, -5}) {
        area.setValue(negative);
        ASSERT_EQ(area.boxLayout()->count(), 1);
        EXPECT_EQ(area.boxLayout()->itemAt(0)->widget(), error);
        EXPECT_EQ(error->parentWidget(), &area);
        EXPECT_FALSE(error->isHidden());
        EXPECT_TRUE(area.iconButton()->isHidden());
        EXPECT_TRUE(area.bar()->isHidden());
        EXPECT_EQ(area.bar()->value(), 60);
    }
    // Only the second negative level reaches the hidden bar's name.
    EXPECT_EQ(area.bar()->objectName(), QStringLiteral("IndicatorAreaLogic-Red"));

    area.setValue(80);
    ASSERT_EQ(area.boxLayout()->count(), 2);
    EXPECT_EQ(area.boxLayout()->itemAt(0)->widget(), area.iconButton());
    EXPECT_EQ(area.boxLayout()->itemAt(1)->widget(), area.bar());
    EXPECT_TRUE(error->isHidden());
    EXPECT_FALSE(area.iconButton()->isHidden());
    EXPECT_FALSE(area.bar()->isHidden());
    EXPECT_EQ(area.bar()->value(), 80);
    EXPECT_EQ(area.bar()->objectName(), QStringLiteral("IndicatorAreaLogic-Green"));
}

TEST_F(IndicatorTest, ASecondErrorTextReplacesTheFirstButton) {
    IndicatorAreaLogic area(QStringLiteral("icon_battery"), QStringLiteral("icons/icons.svg"));
    area.setErrorText(QStringLiteral("first"));
    QPointer<QToolButton> first = area.errorButton();
    area.setErrorText(QStringLiteral("second"));
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(area.errorButton()->isHidden());
    area.setValue(-1);
    EXPECT_EQ(area.errorButton()->text(), QStringLiteral("second"));

    // While shown, in place.
    QPointer<QToolButton> second = area.errorButton();
    area.setErrorText(QStringLiteral("third"));
    EXPECT_TRUE(second.isNull());
    ASSERT_EQ(area.boxLayout()->count(), 1);
    EXPECT_EQ(area.boxLayout()->itemAt(0)->widget(), area.errorButton());
    EXPECT_FALSE(area.errorButton()->isHidden());
    EXPECT_EQ(area.errorButton()->text(), QStringLiteral("third"));
    area.setValue(30);
    EXPECT_EQ(area.boxLayout()->count(), 2);
    EXPECT_TRUE(area.errorButton()->isHidden());
}

TEST_F(IndicatorTest, AMissingSheetGivesTheSameSizesAndNoIconPicture) {
    QGraphicsScene scene;
    auto *area = new IndicatorArea(QStringLiteral("icon_atenna"), QStringLiteral("icons/none.svg"));
    scene.addItem(area);
    EXPECT_EQ(area->widget(), area->logic());
    EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
    area->setErrorText(QStringLiteral("No signal"));
    area->setValue(40);
    EXPECT_EQ(area->logic()->minimumSize(), QSize(86, 32));
    EXPECT_EQ(area->logic()->iconButton()->minimumSize(), QSize(32, 32));
    EXPECT_EQ(area->logic()->bar()->objectName(), QStringLiteral("IndicatorAreaLogic-Orange"));
    const QImage icon = area->logic()->iconButton()->icon().pixmap(QSize(32, 32)).toImage();
    EXPECT_TRUE(icon.isNull() || icon.pixelColor(16, 16).alpha() == 0);
    area->setValue(-1);
    EXPECT_FALSE(area->logic()->errorButton()->isHidden());
    QPointer<QWidget> logic = area->logic();
    delete area;
    EXPECT_TRUE(logic.isNull());
}

// The style sheet selects the bars by name; a renamed bar must take its new rule.
constexpr const char *kBarSheet = R"(
QProgressBar { border: none; background-color: #000000; }
QProgressBar::chunk { background-color: #0000ff; }
#IndicatorAreaLogic-Red::chunk { background-color: #ff0000; }
#IndicatorAreaLogic-Orange::chunk { background-color: #ff8000; }
#IndicatorAreaLogic-Green::chunk { background-color: #00ff00; }
#ProgressInfoAreaLogic-Critical::chunk { background-color: #ff00ff; }
)";

struct Step {
    std::function<void()> show;
    QColor chunk;
};

std::string chunkColour(ProgressBarLogic *bar) {
    return bar->grab().toImage().pixelColor(2, bar->height() / 2).name().toStdString();
}

TEST_F(IndicatorTest, RenamedBarsShowTheirStyleSheetColours) {
    IndicatorAreaLogic level(QStringLiteral("icon_battery"), QStringLiteral("icons/icons.svg"));
    level.setStyleSheet(kBarSheet);
    ProgressInfoAreaLogic progress(QStringLiteral("progress"));
    progress.setStyleSheet(kBarSheet);
    progress.bar()->setFixedSize(100, 6);

    const Step steps[] = {
        {[&] { level.setValue(20); }, QColor(0xff, 0, 0)},
        {[&] { level.setValue(30); }, QColor(0xff, 0x80, 0)},
        {[&] { level.setValue(80); }, QColor(0, 0xff, 0)},
        {[&] { level.setValue(10); }, QColor(0xff, 0, 0)},
    };
    for (const Step &step : steps) {
        step.show();
        EXPECT_EQ(chunkColour(level.bar()), step.chunk.name().toStdString()) << level.bar()->objectName().toStdString();
    }
    const Step progressSteps[] = {
        {[&] { progress.setTime(600, 50); }, QColor(0, 0, 0xff)},
        {[&] { progress.setTime(540, 91); }, QColor(0xff, 0, 0xff)},
        {[&] { progress.setTime(3600, 20); }, QColor(0, 0, 0xff)},
    };
    for (const Step &step : progressSteps) {
        step.show();
        EXPECT_EQ(chunkColour(progress.bar()), step.chunk.name().toStdString()) << progress.bar()->objectName().toStdString();
    }
}

TEST_F(IndicatorTest, AButtonMadeTextOnlyShowsItsStyleSheetColour) {
    TextIconButton button(QStringLiteral("icon_battery"), QStringLiteral("icons/icons.svg"));
    button.setStyleSheet(QStringLiteral("#ExtrWidgetFactory-ToolButton { background-color: #ff0000; border: none; }"
                                        "#ExtrWidgetFactory-TextOnlyToolButton { background-color: #0000ff; border: none; }"));
    auto corner = [&] { return button.toolButton()->grab().toImage().pixelColor(2, 2).name().toStdString(); };
    EXPECT_EQ(corner(), "#ff0000");
    button.setButtonStyle(Qt::ToolButtonTextOnly);
    EXPECT_EQ(corner(), "#0000ff");
}

} // namespace
