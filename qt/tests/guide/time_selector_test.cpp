// The time selector over a theme folder: the strips by clock and theme, OK and cancel, and the
// keys.
#include "guide/TimeSelectorView.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QListWidget>
#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "guide/guide_fixture.h"
#include "widgets/Action.h"
#include "widgets/ButtonBase.h"

namespace time_selector_test {
namespace {

using guide_test::local;

class TimeSelectorTest : public guide_test::GuideTest {
protected:
    void make(const QDateTime &now, const std::string &theme = {}) {
        write("timeselector.properties",
              "string:selector-day-format:yyyy-MM-dd\nstring:selector-hour-format:hh:mm\n" + theme);
        pinClock(now);
        selector = std::make_unique<TimeSelectorView>();
        scene.addItem(selector.get());
        selector->createLayout();
        selector->initLayout();
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
    }
    void TearDown() override {
        if (selector)
            scene.removeItem(selector.get());
        selector.reset();
        guide_test::GuideTest::TearDown();
    }
    static QStringList texts(QListWidget *list) {
        QStringList found;
        for (int i = 0; i < list->count(); ++i)
            found.append(list->item(i)->text());
        return found;
    }
    static QString selected(QListWidget *list) {
        const auto items = list->selectedItems();
        return items.size() == 1 ? items.first()->text() : QStringLiteral("<%1 selected>").arg(items.size());
    }
    Action::Actions press(Action::Actions code) {
        Action action(nullptr, code);
        selector->handleAction(&action);
        return action.getAction();
    }

    QGraphicsScene scene;
    std::unique_ptr<TimeSelectorView> selector;
};

TEST_F(TimeSelectorTest, StripsHoldThirteenDaysAndEightHoursAroundNow) {
    make(local(2026, 6, 10, 14, 30));
    EXPECT_EQ(selector->dayList()->count(), 13);
    EXPECT_EQ(selector->dayList()->item(0)->text(), QStringLiteral("2026-06-04"));
    EXPECT_EQ(selector->dayList()->item(12)->text(), QStringLiteral("2026-06-16"));
    EXPECT_EQ(selected(selector->dayList()), QStringLiteral("2026-06-10"));
    EXPECT_EQ(selector->dayList()->currentRow(), 6);
    EXPECT_EQ(texts(selector->timeList()),
              QStringList({"00:00", "03:00", "06:00", "09:00", "12:00", "15:00", "18:00", "21:00"}));
    EXPECT_EQ(selector->dayList()->objectName(), QStringLiteral("TimeSelectorView-ListWidget"));
}

TEST_F(TimeSelectorTest, PreselectsTheSlotOfTheCurrentHour) {
    make(local(2026, 6, 10, 12));
    const std::vector<std::pair<QTime, QString>> cases = {
        {QTime(0, 10), "00:00"},  {QTime(2, 59), "00:00"},  {QTime(3, 0), "03:00"},
        {QTime(14, 30), "12:00"}, {QTime(23, 59), "21:00"},
    };
    for (const auto &[time, expected] : cases) {
        pinClock(QDateTime(QDate(2026, 6, 10), time));
        selector->reset();
        EXPECT_EQ(selected(selector->timeList()), expected) << time.toString().toStdString();
    }
}

struct ThemeCase {
    std::string theme;
    QStringList hours;
    int days;
    QString firstDay, lastDay;
};

TEST_F(TimeSelectorTest, IntervalAndDaysFromTheTheme) {
    const std::vector<ThemeCase> cases = {
        {"int:timeselector-default-time-interval:5\n",
         {"00:00", "05:00", "10:00", "15:00", "20:00"},
         13,
         "2026-06-04",
         "2026-06-16"},
        {"int:timeselector-default-time-interval:24\nint:days-forward:1\n", {"00:00"}, 7, "2026-06-04", "2026-06-10"},
        {"int:timeselector-default-time-interval:0\nint:days-forward:0\nint:days-backward:0\n",
         {"00:00", "03:00", "06:00", "09:00", "12:00", "15:00", "18:00", "21:00"},
         1,
         "2026-06-10",
         "2026-06-10"},
    };
    for (const ThemeCase &c : cases) {
        SCOPED_TRACE(c.theme);
        ThemeHandler::cleanup();
        make(local(2026, 6, 10, 14, 30), c.theme);
        EXPECT_EQ(texts(selector->timeList()), c.hours);
        ASSERT_EQ(selector->dayList()->count(), c.days);
        EXPECT_EQ(selector->dayList()->item(0)->text(), c.firstDay);
        EXPECT_EQ(selector->dayList()->item(c.days - 1)->text(), c.lastDay);
        EXPECT_EQ(selected(selector->dayList()), QStringLiteral("2026-06-10"));
        scene.removeItem(selector.get());
        selector.reset();
    }
}

TEST_F(TimeSelectorTest, OkGivesTheChosenDayAndHourAndBackKeepsTheChoice) {
    make(local(2026, 6, 10, 14, 30, 12));
    QSignalSpy chosen(selector.get(), &TimeSelectorView::signal_timeSelected);
    selector->click_okButton();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_TRUE(chosen.takeFirst().at(0).toBool());
    EXPECT_EQ(selector->getSelectedTime(), local(2026, 6, 10, 12));
    EXPECT_EQ(selector->getSelectedTime().timeSpec(), Qt::LocalTime);

    // A day before today, by keys on the day strip, and the next hour.
    selector->show();
    selector->previousList();
    EXPECT_EQ(press(Action::LEFT), Action::NONE);
    selector->nextList();
    EXPECT_EQ(press(Action::RIGHT), Action::NONE);
    selector->click_okButton();
    EXPECT_EQ(selector->getSelectedTime(), local(2026, 6, 9, 15));

    // Back: signal false, strips and value stay.
    chosen.clear();
    EXPECT_EQ(press(Action::BACK), Action::NONE);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_FALSE(chosen.takeFirst().at(0).toBool());
    EXPECT_EQ(selected(selector->dayList()), QStringLiteral("2026-06-09"));
    EXPECT_EQ(selector->getSelectedTime(), local(2026, 6, 9, 15));

    // Action 1 is the current-time button: back on now, panel open, nothing emitted.
    EXPECT_EQ(press(Action::ACTION1), Action::NONE);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(selected(selector->dayList()), QStringLiteral("2026-06-10"));
    EXPECT_EQ(selector->getSelectedTime(), local(2026, 6, 10, 14, 30, 12));
}

TEST_F(TimeSelectorTest, KeysStopAtTheStripEndsAndLeaveOthersUntouched) {
    make(local(2026, 6, 10, 23, 0));
    selector->show();
    // Right on the last hour, left on the first day: nothing moves, the key is used.
    selector->nextList();
    EXPECT_EQ(press(Action::RIGHT), Action::NONE);
    EXPECT_EQ(selected(selector->timeList()), QStringLiteral("21:00"));
    selector->previousList();
    for (int i = 0; i < 6; ++i)
        press(Action::LEFT);
    EXPECT_EQ(selected(selector->dayList()), QStringLiteral("2026-06-04"));
    EXPECT_EQ(press(Action::LEFT), Action::NONE);
    EXPECT_EQ(selected(selector->dayList()), QStringLiteral("2026-06-04"));
    EXPECT_TRUE(selector->dayListProxy()->hasFocus());
    // Enter on a strip is not the selector's; on a button it presses it.
    EXPECT_EQ(press(Action::ENTER), Action::ENTER);
    EXPECT_EQ(press(Action::NEXT_GROUP), Action::NEXT_GROUP);
    QSignalSpy chosen(selector.get(), &TimeSelectorView::signal_timeSelected);
    selector->cancelButton()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(press(Action::ENTER), Action::NONE);
    EXPECT_EQ(chosen.count(), 1);
    // Down from the cancel button wraps to the day strip; up goes back.
    EXPECT_EQ(press(Action::DOWN), Action::NONE);
    EXPECT_TRUE(selector->dayListProxy()->hasFocus());
    EXPECT_EQ(press(Action::UP), Action::NONE);
    EXPECT_TRUE(selector->cancelButton()->hasFocus());
    // Focus next and previous only while shown.
    EXPECT_EQ(press(Action::FOCUS_NEXT), Action::NONE);
    selector->hide();
    EXPECT_EQ(press(Action::FOCUS_NEXT), Action::FOCUS_NEXT);
    EXPECT_EQ(press(Action::FOCUS_PREVIOUS), Action::FOCUS_PREVIOUS);
}

TEST(TimeSelectorFormats, SystemAnywhereInAFormatMeansTheLocalesOwn) {
    EXPECT_EQ(TimeSelectorView::dateFormat(QStringLiteral("SYSTEM")),
              QLocale::system().dateFormat(QLocale::LongFormat));
    EXPECT_EQ(TimeSelectorView::dateFormat(QStringLiteral("dd SYSTEM")),
              QLocale::system().dateFormat(QLocale::LongFormat));
    EXPECT_EQ(TimeSelectorView::hourFormat(QStringLiteral("xSYSTEM")),
              QLocale::system().timeFormat(QLocale::NarrowFormat));
    EXPECT_EQ(TimeSelectorView::dateFormat(QStringLiteral("system")), QStringLiteral("system"));
}

} // namespace
} // namespace time_selector_test
