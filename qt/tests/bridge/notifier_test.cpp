// The notifiers' codes and names, as their readers look for them, and the settings notifier and
// option group registry the settings screen reads.
#include <gtest/gtest.h>

#include <memory>

#include <QSignalSpy>

#include "bridge/BasePluginCfgObject.h"
#include "bridge/NtfBroadcastStatistics.h"
#include "bridge/NtfPlayerStatus.h"
#include "bridge/NtfReminder.h"
#include "bridge/NtfSettingsImpl.h"
#include "bridge/UIOptionGroup.h"
#include "bridge/UIOptionGroupHandler.h"

namespace {

TEST(NotifierTest, CodesAndNamesAreThoseTheViewsLookFor) {
    NtfBroadcastStatistics statistics;
    NtfReminder reminder;
    NtfSettingsImpl settings;
    NtfPlayerStatus player;
    const std::vector<std::tuple<AbstractNotifier *, int, QString>> cases = {
        {&statistics, 1, QStringLiteral("NtfBroadCastStatistics")},
        {&reminder, 4, QStringLiteral("NtfReminder")},
        {&settings, 6, QStringLiteral("NtfSettings")},
        {&player, 7, QStringLiteral("NtfPlayerStatus")},
    };
    for (const auto &[notifier, type, name] : cases) {
        EXPECT_EQ(notifier->getType(), type);
        EXPECT_EQ(notifier->getName(), name);
    }
}

TEST(NotifierTest, TheStatusIsStoredOnlyWhenReported) {
    NtfBroadcastStatistics statistics;
    QSignalSpy changed(&statistics, &NtfBroadcastStatistics::signal_pluginStatusChange);
    EXPECT_EQ(statistics.getPluginStatus(), 0);
    statistics.outputStatistics(474000000, 8, true, 90, 100);
    EXPECT_EQ(statistics.getPluginStatus(), 0);
    statistics.outputPluginStatusChange(5);
    EXPECT_EQ(statistics.getPluginStatus(), 5);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().toInt(), 5);
}

TEST(NotifierTest, TheSettingsNotifierAsksOnceForEachSave) {
    NtfSettingsImpl settings;
    EXPECT_TRUE(settings.getVersionString().isEmpty());
    EXPECT_EQ(settings.getOptionGroupHandler(), nullptr);
    QSignalSpy save(&settings, &NtfSettings::signal_saveSettings);
    settings.saveSettings();
    settings.saveSettings();
    EXPECT_EQ(save.count(), 2);
    UIOptionGroupHandler handler;
    settings.setOptionGroupHandler(&handler);
    settings.setVersionString(QStringLiteral("1.2"));
    EXPECT_EQ(settings.getOptionGroupHandler(), &handler);
    EXPECT_EQ(settings.getVersionString(), QStringLiteral("1.2"));
}

TEST(ConfigurationObjectTest, NotifiersAreFoundByCodeInTheOrderTheyCame) {
    BasePluginCfgObject fresh;
    EXPECT_EQ(fresh.getName(), QStringLiteral("NONAME"));
    EXPECT_EQ(int(fresh.getPluginType()), 0);
    for (int code : {1, 3, 4, 6, 7, 18})
        EXPECT_EQ(fresh.getNotifier(AbstractNotifier::NotifierType(code)), nullptr) << code;

    NtfPlayerStatus first, second;
    NtfReminder reminder;
    BasePluginCfgObject object(QStringLiteral("Broadcast Plugin"), QStringLiteral("BC_PLUGIN"),
                               AbstractPluginCfgObject::BROADCAST);
    EXPECT_EQ(object.getName(), QStringLiteral("Broadcast Plugin"));
    EXPECT_EQ(object.getPluginId(), QStringLiteral("BC_PLUGIN"));
    EXPECT_EQ(object.getPluginType(), AbstractPluginCfgObject::BROADCAST);
    object.addNotifier(&first);
    object.addNotifier(&reminder);
    object.addNotifier(&second);
    object.addNotifier(&first);
    EXPECT_EQ(object.getNotifier(AbstractNotifier::PLAYER_STATUS), &first);
    EXPECT_EQ(object.getNotifier(AbstractNotifier::REMINDER), &reminder);
    EXPECT_EQ(object.getNotifier(AbstractNotifier::SETTINGS), nullptr);

    NtfSettingsImpl stranger;
    EXPECT_FALSE(object.removeNotifier(&stranger));
    EXPECT_TRUE(object.removeNotifier(&first));
    EXPECT_EQ(*object.getNotifiers(), (QList<AbstractNotifier *>{&reminder, &second, &first}));
    EXPECT_EQ(object.getNotifier(AbstractNotifier::PLAYER_STATUS), &second);
}

// The interface's own group stands in the engine's list of groups too: its second wrapper is
// refused.
TEST(OptionGroupHandlerTest, EachGroupIsRegisteredOnce) {
    std::unique_ptr<UIOptionGroup> own(UIOptionGroup::createUIOptionGroup(QStringLiteral("UI_options"), QString()));
    OptionGroup engineGroup;
    engineGroup.init("engine", "engine.options", "");
    UIOptionGroup again, engine, unbound;
    again.init(own->getOptionGroup());
    engine.init(&engineGroup);
    engine.init(static_cast<OptionGroup *>(nullptr));

    UIOptionGroupHandler handler;
    EXPECT_TRUE(handler.addUIOptionGroup(own.get()));
    EXPECT_FALSE(handler.addUIOptionGroup(own.get()));
    EXPECT_FALSE(handler.addUIOptionGroup(&again));
    EXPECT_TRUE(handler.addUIOptionGroup(&engine));
    EXPECT_FALSE(handler.addUIOptionGroup(nullptr));
    EXPECT_EQ(handler.getGroups(), (QList<UIOptionGroup *>{own.get(), &engine}));
    EXPECT_EQ(engine.getOptionGroup(), &engineGroup);
    EXPECT_EQ(unbound.getId(), QString());
}

} // namespace
