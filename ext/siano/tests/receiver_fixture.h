// The receiver module loaded by the core from a library folder of its own, with a test task
// as the service-information task (id 8) that attaches it.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "smsctrl/smsctrl.h"
#include "test_task.h"
#include "vemo/mibu_manager.h"
#include "vemo/modules/receiver.h"
#include "vemo_test/temp_dir.h"

namespace dunmere_test {

namespace fs = std::filesystem;

constexpr uint32_t k474 = 474000000;

// A push listener that counts its packets; `wrong` counts those that are not whole packets
// of `pid`.
struct Listener {
    std::atomic<uint32_t> pid{0};
    std::atomic<int> packets{0};
    std::atomic<int> wrong{0};

    static void callback(const uint8_t *packet, uint32_t length, void *context) {
        auto *listener = static_cast<Listener *>(context);
        if (length != 188 || packet[0] != 0x47 || ((packet[1] & 0x1Fu) << 8 | packet[2]) != listener->pid.load())
            ++listener->wrong;
        ++listener->packets;
    }
};

class ReceiverModuleTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        ASSERT_EQ(mibu_manager_init(), 0);
        const fs::path lib = dir.path() / "lib";
        fs::create_directories(lib);
        fs::create_symlink(DUNMERE_MODULE, lib / "libdunmere.so");
        mibu_manager_set_lib_dir(lib.c_str());

        prepare_stick();

        uint32_t loaded = 0;
        ASSERT_EQ(mibu_manager_load_modules(&loaded), 0);
        ASSERT_EQ(loaded, 1u);
        frontend = static_cast<vemo_frontend_interface *>(first_table(VEMO_INTERFACE_FRONTEND));
        push = static_cast<vemo_push_source_interface *>(first_table(VEMO_INTERFACE_TS_PUSH_SOURCE));
        ASSERT_TRUE(frontend && push);
        si = std::make_unique<TestTask>(MIBU_TASK_ID_SI);
        ASSERT_TRUE(si->started());
    }

    void TearDown() override {
        if (si && frontend)
            si->run([this] { frontend->detach(frontend->context); });
        si.reset();
        mibu_manager_deinit();
        SmsLiteSim_SetFolder(nullptr);
    }

    static void *first_table(int32_t interface_class) {
        void **tables = nullptr;
        uint32_t count = 0;
        if (mibu_manager_get_interfaces(interface_class, &tables, &count) != 0 || count != 1)
            return nullptr;
        void *table = tables[0];
        mibu_mem_free(tables);
        return table;
    }

    // On the service-information task: attach and wait for the stick.
    void attach() {
        ASSERT_EQ(frontend->attach(frontend->context), 0);
        const auto presence = receive(VEMO_MSG_RECEIVER_PRESENCE);
        ASSERT_TRUE(presence);
        EXPECT_EQ(payload<vemo_msg_receiver_presence>(presence).present, 1);
    }

    void tune(uint32_t frequency, int32_t expect_locked) {
        const vemo_tune_parameters params{frequency, 8000000};
        ASSERT_EQ(frontend->tune_to_frequency(0, frontend->context, &params), 0);
        const auto result = receive(VEMO_MSG_TUNE_RESULT);
        ASSERT_TRUE(result);
        const auto &r = payload<vemo_msg_tune_result>(result);
        EXPECT_EQ(r.locked, expect_locked);
        EXPECT_EQ(r.locked_again, expect_locked);
        EXPECT_EQ(r.source, 0);
        EXPECT_EQ(r.frequency, frequency);
    }

    // Sets the simulated stick's folder up and selects it.
    virtual void prepare_stick() = 0;

    vemo_frontend_interface *frontend = nullptr;
    vemo_push_source_interface *push = nullptr;
    std::unique_ptr<TestTask> si;
};

} // namespace dunmere_test
