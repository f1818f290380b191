// The maintenance view control over fake notifiers of the broadcast plug-in and a recording
// notification card, in a theme folder of the test's own, with the interface's clock stopped.
// Every action the control asks for is kept by its code and freed.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include <QGraphicsScene>
#include <QImage>
#include <QList>
#include <QVariant>

#include "bridge/BasePluginCfgObject.h"
#include "intro_fixture.h"
#include "maintenance/MaintenanceViewControl.h"
#include "vemo_test/notifier_fakes.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"
#include "widgets/BackGroundGraphicsWidget.h"

// Failures show the texts, not their code units.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

class MaintenanceTest : public IntroTest {
protected:
    void SetUp() override {
        IntroTest::SetUp();
        clock.emplace();
        writePicture("default.png", Qt::darkBlue);
        writePicture("scanning.png", Qt::darkGreen);
        writeGeneral("");
    }
    void TearDown() override {
        control.reset();
        clock.reset();
        IntroTest::TearDown();
    }
    // general.properties with the two pictures and `extra` statements.
    void writeGeneral(const std::string &extra) {
        write("general.properties", "string:background:default.png\nstring:background_scanning:scanning.png\n"
                                    "string:channel_icons_path:channelicons\n" +
                                        extra);
        ThemeHandler::cleanup();
    }
    void writePicture(const std::string &name, Qt::GlobalColor colour) {
        QImage image(64, 36, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString((dir.path() / name).string())));
    }
    // Builds the control as the shell does, with the broadcast plug-in's notifiers unless told.
    void build(bool configure = true) {
        card = new vemo_test::RecordingNotificationCard();
        control = std::make_unique<MaintenanceViewControl>(card);
        QObject::connect(control.get(), &AbstractViewControl::signal_handleAction, [this](Action *action) {
            actions.push_back(action->getAction());
            EXPECT_EQ(action->getSender(), control.get());
            delete action;
        });
        QObject::connect(control.get(), &AbstractViewControl::signal_saveSettings,
                         [this](const QString &key, const QVariant &value) {
                             saved.append({key, value});
                         });
        control->initView();
        if (configure)
            this->configure();
    }
    void configure() {
        broadcast.addNotifier(&scan);
        broadcast.addNotifier(&statistics);
        broadcast.addNotifier(&receiver);
        system.addNotifier(&settings);
        QList<AbstractPluginCfgObject *> configurations{&broadcast, &system};
        control->configurationUpdated(&configurations);
    }
    const vemo_test::NotifyCall *lastCard() const { return card->calls.empty() ? nullptr : &card->calls.back(); }
    bool scanningPicture() const { return control->background()->currentPicturePath().endsWith("scanning.png"); }

public: // reached from the cases' lambdas
    std::optional<vemo_test::ManualUiClock> clock;
    vemo_test::FakeNtfScan scan;
    vemo_test::FakeNtfBroadcastStatistics statistics;
    vemo_test::FakeNtfReceiver receiver;
    vemo_test::FakeNtfSettings settings;
    BasePluginCfgObject broadcast{QStringLiteral("broadcast"), QStringLiteral("dvbt"),
                                  AbstractPluginCfgObject::BROADCAST};
    BasePluginCfgObject system{QStringLiteral("system"), QStringLiteral("system"), AbstractPluginCfgObject::SYSTEM};
    vemo_test::RecordingNotificationCard *card = nullptr;
    std::unique_ptr<MaintenanceViewControl> control;
    std::vector<int> actions;
    QList<QPair<QString, QVariant>> saved;
};
