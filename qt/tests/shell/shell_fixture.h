// The central controller over the fakes of tests/support: the default theme beside the test
// programs, a settings store in a folder of the test's own, the clock stopped. The bridge is set
// up through `setUpBridge` before init; the log holds every call the fakes saw.
#pragma once

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "pictures/SvgTool.h"
#include "shell/UIControl.h"
#include "vemo_test/temp_dir.h"
#include "shell/UIControlProbe.h"
#include "vemo_test/ui_fakes.h"

class ShellTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.file("config")));
        QCoreApplication::setOrganizationName(QStringLiteral("Vemo Tests"));
        QCoreApplication::setApplicationName(QStringLiteral("ShellTest"));
        VariableHandler::createInstance(
            {QStringLiteral("VemoMTV"), QStringLiteral("-D"), QString::fromStdString(dir.file("data"))});
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }
    void TearDown() override {
        controller.reset();
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }

    // A controller built and initialised over the fakes, its settings restored.
    UIControl &make(std::function<void(vemo_test::FakeCeHandler *)> setUp = {}) {
        auto made = std::make_unique<vemo_test::FakeUIFactory>(&log);
        factory = made.get();
        factory->setUpBridge = std::move(setUp);
        factory->messageCardAnswer = messageCardAnswer;
        controller = std::make_unique<UIControl>(QSettings::UserScope, std::move(made));
        auto dictionary = std::make_unique<DictionaryHandler>();
        dictionary->loadTranslations();
        initialised = controller->init(std::move(dictionary));
        if (initialised)
            controller->restoreSettings(QString(), QString());
        return *controller;
    }
    // make, then the start slot, with the agreement accepted so that no introduction shows.
    UIControl &started(std::function<void(vemo_test::FakeCeHandler *)> setUp = {}) {
        QSettings(QSettings::UserScope, QCoreApplication::organizationName(), QCoreApplication::applicationName())
            .setValue(QStringLiteral("application/general/eula-accepted"), true);
        make(std::move(setUp));
        controller->slot_start();
        return *controller;
    }
    vemo_test::FakeCeHandler &bridge() { return *factory->bridge; }
    void act(Action::Actions code, QVariant param = QVariant(), MediaObject *media = nullptr,
             MediaObject *list = nullptr) {
        auto *action = new Action(nullptr, code, param);
        action->setMediaObject(media);
        action->setMediaList(list);
        controller->handleAction(action);
    }
    // Plays `media` through the play action and lets the start delay pass.
    void playNow(MediaObject *media) {
        act(Action::PLAY, QVariant(), media);
        clock.advance(startDelay);
    }

    static constexpr int startDelay = 500; // "playback_start_delay" of the default theme
    vemo_test::ManualUiClock clock;
    vemo_test::CallLog log;
    int messageCardAnswer = 1;
    vemo_test::FakeUIFactory *factory = nullptr;
    std::unique_ptr<UIControl> controller;
    bool initialised = false;
};

// A broadcast plug-in, ready, with `count` playable channels.
inline std::function<void(vemo_test::FakeCeHandler *)> broadcastWith(int count) {
    return [count](vemo_test::FakeCeHandler *b) {
        b->addBroadcastPlugin();
        for (int i = 0; i < count; ++i)
            b->addChannel();
    };
}
