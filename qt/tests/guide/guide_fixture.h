// What the guide's tests share: channels of real model objects over a fake broadcast plug-in,
// each with programmes at the local times a test gives, and the interface clock pinned to a
// local moment. The tests run with TZ=Europe/Berlin.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>

#include "engine_test/fakes.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/ContentEngine.h"
#include "theme_fixture.h"
#include "vemo_test/ui_fakes.h"

namespace guide_test {

inline QDateTime local(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

// One programme: local start and length in minutes.
struct Slot {
    QDateTime start;
    int minutes = 60;
};

class GuideTest : public ThemeFolderTest {
protected:
    void TearDown() override {
        if (channels_)
            channels_->waitForUpdaterStop();
        channels_.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clock_.reset();
        ThemeFolderTest::TearDown();
        ContentEngine::freeInstance();
    }

    void pinClock(const QDateTime &moment) {
        clock_.reset();
        clock_ = std::make_unique<vemo_test::ManualUiClock>(moment.toSecsSinceEpoch());
    }

    // Channels "C0", "C1", ... in this order, each with its programmes; `setUp` may change each
    // engine service before the channels are made.
    ZRServices *makeChannels(const std::vector<std::vector<Slot>> &programmes,
                             const std::function<void(size_t, engine_test::FakeService *)> &setUp = {}) {
        channels_ = std::make_unique<ZRServices>();
        std::vector<Service *> services;
        for (size_t c = 0; c < programmes.size(); ++c) {
            const std::string name = "C" + std::to_string(c);
            engine_test::FakeService *service = broadcast_.addService(unsigned(c + 1), name, unsigned(c + 1));
            for (const Slot &p : programmes[c]) {
                const auto start = p.start.toSecsSinceEpoch();
                broadcast_.addProgram(service, ++lastId_, name + " " + p.start.toString("dd.MM hh:mm:ss").toStdString(),
                                      int32_t(start), int32_t(start + p.minutes * 60));
            }
            if (setUp)
                setUp(c, service);
            services.push_back(service);
            engineServices_.push_back(service);
        }
        channels_->updateContent(services, nullptr, 4);
        channels_->waitForUpdaterStop();
        // The logos, which the interface does not wait for, and the channels' taking them.
        EXPECT_TRUE(vemo_test::picturesShown());
        QCoreApplication::sendPostedEvents();
        return channels_.get();
    }

    engine_test::FakeBroadcastPlugin broadcast_;
    std::unique_ptr<ZRServices> channels_;
    std::vector<engine_test::FakeService *> engineServices_;
    std::unique_ptr<vemo_test::ManualUiClock> clock_;
    unsigned int lastId_ = 1000;
};

} // namespace guide_test
