// The key-stream service, task 10: modules register with message 775 and hear of key streams
// and their keys on the task's thread, as the injection calls open, feed and close them.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "fixture.h"
#include "vemo/mibu_keystream.h"
#include "vemo/mibu_msg.h"

namespace {

using manager_test::CoreTest;

// What the callbacks heard, in order, with the task they ran as.
struct Heard {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<int32_t> tasks;
    int handles = 0;

    void add(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
        tasks.push_back(mibu_task_current_info());
    }
};

Heard &heard() {
    static Heard h;
    return h;
}

int opened(const char *id, void **handle) {
    if (std::string(id) == "refused")
        return 1;
    *handle = reinterpret_cast<void *>(static_cast<uintptr_t>(++heard().handles));
    heard().add(std::string("open ") + id + " " + std::to_string(heard().handles));
    return 0;
}

int closed(void *handle) {
    heard().add("close " + std::to_string(reinterpret_cast<uintptr_t>(handle)));
    return 0;
}

int key(void *handle, const mibu_key_message *m) {
    heard().add("key " + std::to_string(reinterpret_cast<uintptr_t>(handle)) + " " + std::to_string(m->key[0]) + "/" +
                std::to_string(m->indicator_length));
    return 0;
}

int key_again(void *handle, const mibu_key_message *m) { return key(handle, m); }

class KeyStreams : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        std::lock_guard lock(heard().mutex);
        heard().calls.clear();
        heard().tasks.clear();
        heard().handles = 0;
    }
    static void register_callbacks(mibu_keystream_key_fn on_key = key) {
        ASSERT_EQ(vemo::post(MIBU_TASK_ID_KEY_STREAMS, MIBU_MSG_KEYSTREAM_REGISTER,
                             mibu_keystream_registration{opened, closed, on_key}),
                  0);
    }
    static std::vector<std::string> calls() {
        std::lock_guard lock(heard().mutex);
        return heard().calls;
    }
};

TEST_F(KeyStreams, RegisteredModulesHearOfStreamsAndKeysOnTheTask) {
    register_callbacks();
    register_callbacks(); // the same callbacks: once
    int32_t stream = 0;
    ASSERT_EQ(mibu_keystream_inject_open("programme", &stream), 0);
    mibu_key_message m{};
    m.key_length = 16;
    m.key[0] = 42;
    m.indicator_length = 4;
    ASSERT_EQ(mibu_keystream_inject_key(stream, &m), 0);
    ASSERT_EQ(mibu_keystream_inject_close(stream), 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"open programme 1", "key 1 42/4", "close 1"}));
    std::lock_guard lock(heard().mutex);
    for (const int32_t task : heard().tasks)
        EXPECT_EQ(task, MIBU_TASK_ID_KEY_STREAMS);
}

TEST_F(KeyStreams, ALateRegistrationHearsOfTheOpenStreams) {
    int32_t stream = 0;
    ASSERT_EQ(mibu_keystream_inject_open("programme", &stream), 0);
    register_callbacks();
    mibu_key_message m{};
    m.key_length = 16;
    m.key[0] = 7;
    ASSERT_EQ(mibu_keystream_inject_key(stream, &m), 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"open programme 1", "key 1 7/0"}));
}

TEST_F(KeyStreams, AStreamAModuleRefusesIsNotHeardOfAgain) {
    register_callbacks();
    register_callbacks(key_again); // other callbacks: a second registration
    int32_t refused = 0;
    ASSERT_EQ(mibu_keystream_inject_open("refused", &refused), 0);
    mibu_key_message m{};
    m.key_length = 16;
    ASSERT_EQ(mibu_keystream_inject_key(refused, &m), 0);
    ASSERT_EQ(mibu_keystream_inject_close(refused), 0);
    int32_t taken = 0;
    ASSERT_EQ(mibu_keystream_inject_open("taken", &taken), 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"open taken 1", "open taken 2"}));
}

TEST_F(KeyStreams, UnknownStreamsAndBadKeysAreRefused) {
    register_callbacks();
    mibu_key_message m{};
    m.key_length = 16;
    EXPECT_EQ(mibu_keystream_inject_key(99, &m), 1);
    EXPECT_EQ(mibu_keystream_inject_close(99), 1);
    m.indicator_length = MIBU_KEYSTREAM_INDICATOR_MAX + 1;
    EXPECT_EQ(mibu_keystream_inject_key(1, &m), 2);
    int32_t stream = 0;
    EXPECT_EQ(mibu_keystream_inject_open(std::string(MIBU_KEYSTREAM_ID_MAX, 'x').c_str(), &stream), 2);
    EXPECT_EQ(calls(), std::vector<std::string>{});
}

TEST_F(KeyStreams, TheCoresStopClosesTheOpenStreams) {
    register_callbacks();
    int32_t a = 0, b = 0;
    ASSERT_EQ(mibu_keystream_inject_open("a", &a), 0);
    ASSERT_EQ(mibu_keystream_inject_open("b", &b), 0);
    ASSERT_EQ(mibu_manager_deinit(), 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"open a 1", "open b 2", "close 1", "close 2"}));
    int32_t stream = 0;
    EXPECT_EQ(mibu_keystream_inject_open("c", &stream), 1) << "no service without the core";
    ASSERT_EQ(mibu_manager_init(), 0);
    ASSERT_EQ(mibu_keystream_inject_open("d", &stream), 0);
    EXPECT_EQ(calls().size(), 4u) << "registrations end with the core";
}

} // namespace
