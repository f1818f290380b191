// The settings screen through the whole program over the live engine: the settings action shows
// the tabs in order, a boolean confirmed with OK is still set when the engine starts again,
// cancel discards, and the scan button searches the country chosen beside it.
#include <QCheckBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QToolButton>

#include <gmock/gmock.h>

#include "bridge/NtfBroadcastStatistics.h"
#include "bridge/NtfScan.h"
#include "bridge/NtfSettings.h"
#include "bridge/UIOption.h"
#include "bridge/UIOptionGroupHandler.h"
#include "bridge/UIOptionList.h"
#include "settings/SettingsCheckBoxWidget.h"
#include "settings/SettingsScanConfigurationWidget.h"
#include "settings/SettingsView.h"
#include "settings/SettingsViewControl.h"
#include "vemo_test/live_engine.h"
#include "widgets/ButtonBase.h"
#include "widgets/TabGraphicsWidget.h"

namespace settings_end_to_end_test {
namespace {

using ::testing::ElementsAre;

const QString kSubtitles = QStringLiteral("settings.option.id.enable.subtitles");

class SettingsEndToEndTest : public vemo_test::LiveEngineTest {
protected:
    // Starts the program on the scanned folder and opens the settings screen.
    SettingsViewControl *openSettings() {
        if (!startShell() || !ticking([&] { return shellPlays(QStringLiteral("Vemo One")); }))
            return nullptr;
        act(Action::SHOW_SETTINGS);
        return qobject_cast<SettingsViewControl *>(UIControlProbe::current(*shell));
    }
    static QStringList tabTitles(SettingsViewControl *control) {
        QStringList titles;
        QListWidget *list = control->view()->tabs()->titleList();
        for (int i = 0; i < list->count(); ++i)
            titles << list->item(i)->data(TabGraphicsWidget::TitleRole).toString();
        return titles;
    }
    template <class Editor> static Editor *editor(SettingsViewControl *control, const QString &id) {
        for (SettingsWidget *widget : control->view()->widgets())
            if (auto *found = qobject_cast<Editor *>(widget); found && found->getOption()->getId() == id)
                return found;
        return nullptr;
    }
    // Back on television, the program plays the channel again before it is stopped: a quit while
    // a player is being made is not what these cases are about.
    void playsAgain() {
        EXPECT_TRUE(ticking([&] { return shellPlays(QStringLiteral("Vemo One")); })) << "no playback after settings";
    }
    static bool subtitlesOn(SettingsCheckBoxWidget *box) {
        bool on = false;
        box->getOption()->getValue(&on);
        return on;
    }
};

TEST_F(SettingsEndToEndTest, OkKeepsABooleanOverAnEngineRestartAndCancelDiscards) {
    ASSERT_TRUE(scanned());
    SettingsViewControl *control = openSettings();
    ASSERT_NE(control, nullptr) << "the settings screen is not shown";
    const QStringList titles = tabTitles(control);
    ASSERT_GE(titles.size(), 5);
    EXPECT_THAT(titles.mid(0, 5), ElementsAre("General", "Language", "Television", "About", "Software update"));
    EXPECT_TRUE(titles.size() == 5 || titles.mid(5) == QStringList{"Receiver"}) << titles.join(", ").toStdString();
    EXPECT_FALSE(shellPicture(QStringLiteral("settings-end-to-end-tabs.png")).isEmpty());

    auto *box = editor<SettingsCheckBoxWidget>(control, kSubtitles);
    ASSERT_NE(box, nullptr);
    const bool before = subtitlesOn(box);
    box->checkBox()->setChecked(!before);
    control->view()->cancelButton()->click();
    EXPECT_EQ(subtitlesOn(box), before);
    EXPECT_EQ(box->checkBox()->isChecked(), before);
    EXPECT_NE(UIControlProbe::current(*shell), control); // back to the previous view

    act(Action::SHOW_SETTINGS);
    ASSERT_EQ(UIControlProbe::current(*shell), control);
    box->checkBox()->setChecked(!before);
    control->view()->okButton()->click();
    EXPECT_EQ(subtitlesOn(box), !before);
    EXPECT_NE(UIControlProbe::current(*shell), control);

    playsAgain();
    stopShell();

    // The engine started again, as the next run of the program starts it, reads it back.
    ASSERT_TRUE(openBridge());
    auto *settings = notifier<NtfSettings>(AbstractPluginCfgObject::SYSTEM, AbstractNotifier::SETTINGS);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->getOptionGroupHandler(), nullptr);
    UIOption *subtitles = nullptr;
    for (UIOptionList *list : settings->getOptionGroupHandler()->getCategoryOptions())
        for (UIOption *option : list->getOptions())
            if (option->getId() == kSubtitles)
                subtitles = option;
    ASSERT_NE(subtitles, nullptr);
    bool on = before;
    subtitles->getValue(&on);
    EXPECT_EQ(on, !before);
}

// On a receiver without channels yet: the program's own search at start-up has no country and
// finds nothing; the one the settings start finds the chosen country's channels.
TEST_F(SettingsEndToEndTest, TheScanButtonSearchesTheChosenCountry) {
    ASSERT_NE(startShell(), nullptr);
    auto *scanNotifier = notifier<NtfScan>(AbstractPluginCfgObject::BROADCAST, AbstractNotifier::SCAN);
    auto *statistics =
        notifier<NtfBroadcastStatistics>(AbstractPluginCfgObject::BROADCAST, AbstractNotifier::BROADCAST_STATISTICS);
    ASSERT_NE(scanNotifier, nullptr);
    ASSERT_NE(statistics, nullptr);
    ASSERT_TRUE(ticking([&] {
        const int state = statistics->getPluginStatus();
        return state != 0 && state != Plugin::PLUGIN_STATE_DISCOVERING;
    }));
    EXPECT_TRUE(channelTitles().isEmpty());
    act(Action::SHOW_SETTINGS);
    auto *control = qobject_cast<SettingsViewControl *>(UIControlProbe::current(*shell));
    ASSERT_NE(control, nullptr) << "the settings screen is not shown";
    auto *countries = editor<SettingsScanConfigurationWidget>(control, QStringLiteral("settings.option.id.location"));
    ASSERT_NE(countries, nullptr);
    const QList<QListWidgetItem *> rows =
        countries->listWidget()->findItems(QStringLiteral("Twoland"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    QSignalSpy started(scanNotifier, &NtfScan::signal_scanningStarted);
    QSignalSpy reports(scanNotifier, &NtfScan::signal_scanStatusUpdate);

    countries->listWidget()->setCurrentItem(rows.first());
    countries->scanButton()->pressed();
    EXPECT_EQ(countries->getOption()->getValue(), "Twoland");
    EXPECT_TRUE(ticking([&] { return !started.isEmpty(); })) << "no search started";
    EXPECT_TRUE(ticking([&] { return !reports.isEmpty() && reports.last().at(0).toBool(); }))
        << "the search did not end";
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_TRUE(reports.last().at(1).toBool());
    EXPECT_TRUE(ticking([&] { return channelTitles() == vemo_test::kLiveChannels; }))
        << channelTitles().join(", ").toStdString();
    playsAgain();
}

} // namespace
} // namespace settings_end_to_end_test
