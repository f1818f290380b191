// A receiver device registered with the middleware core, with the engine's device object over
// it: controls opened on it send their requests to the fake, which records them.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "ThemeReader/ThemeHandler.h"
#include "engine_test/fakes.h"
#include "morvane/Device.h"
#include "vemo/mibu_manager.h"

class DeviceBench : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mibu_manager_init(), 0);
        fake = std::make_unique<engine_test::FakeDevice>("Receiver box", engine_test::allRequests);
        ASSERT_EQ(vemo_device_get(&records, &count), 0);
        ASSERT_EQ(count, 1u);
        device = std::make_unique<Device>(&records[0]);
    }
    void TearDown() override {
        device.reset();
        vemo_device_free(records, count);
        fake.reset();
        mibu_manager_deinit();
        ThemeHandler::cleanup();
    }

    // The requests of one type, in order.
    std::vector<std::vector<uint8_t>> requests(int32_t type) {
        std::vector<std::vector<uint8_t>> payloads;
        for (const auto &request : fake->requests()) {
            if (request.type == type)
                payloads.push_back(request.payload);
        }
        return payloads;
    }
    static std::string text(const std::vector<uint8_t> &payload, size_t at, size_t size) {
        if (payload.size() < at + size)
            return "(short)";
        return std::string(reinterpret_cast<const char *>(payload.data() + at),
                           strnlen(reinterpret_cast<const char *>(payload.data() + at), size));
    }
    static int32_t number(const std::vector<uint8_t> &payload, size_t at) {
        int32_t value = -1;
        if (payload.size() >= at + sizeof value)
            std::memcpy(&value, payload.data() + at, sizeof value);
        return value;
    }
    // Calls the engine's listener from a thread of its own, as the core's event thread does,
    // then lets the GUI thread take what it queued.
    template <typename Call> static void fromEngineThread(Call call) {
        std::thread(call).join();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<engine_test::FakeDevice> fake;
    vemo_device *records = nullptr;
    uint32_t count = 0;
    std::unique_ptr<Device> device;
};
