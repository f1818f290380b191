// The device registry: the list handed out, support by request type, and what a request
// reaches (or not) once sent.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "vemo/mibu_os.h"
#include "vemo/vemo_device.h"

namespace {

struct Seen {
    int32_t type;
    size_t size;
};

// The user pointer must be the vector given at registration. Only type and size are kept, so the
// payload pointer is never read here.
int record(void *user, int32_t, int32_t type, const void *, size_t size) {
    static_cast<std::vector<Seen> *>(user)->push_back({type, size});
    return 0;
}

} // namespace

TEST(Devices, RequestsReachOnlyRegisteredSupportingDevicesWithTheirPayloadSize) {
    std::vector<Seen> seen;
    int32_t id = 0;
    // The mask is 0b1010: bits 1 and 3 are set, so type 2 is a known gap between two supported
    // types.
    ASSERT_EQ(vemo_device_register("Box", (1u << 1) | (1u << 3), record, &seen, &id), MIBU_OK);
    vemo_device *devices = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(vemo_device_get(&devices, &count), MIBU_OK);
    ASSERT_EQ(count, 1u);
    EXPECT_STREQ(devices[0].name, "Box");
    EXPECT_EQ(vemo_device_supports_request_type(&devices[0], 1), 1);
    EXPECT_EQ(vemo_device_supports_request_type(&devices[0], 2), 0);
    // 99 lies past the 32 bits of the mask, so it must yield 0 rather than be used as a shift
    // count.
    EXPECT_EQ(vemo_device_supports_request_type(&devices[0], 99), 0);

    EXPECT_EQ(vemo_device_execute_request(&devices[0], 1, mibu_mem_calloc(vemo_device_request_size(1))), MIBU_OK);
    EXPECT_EQ(vemo_device_execute_request(&devices[0], 3, nullptr), MIBU_OK);
    // Refused or wrong requests still take their payload (no leak under the sanitizer).
    EXPECT_EQ(vemo_device_execute_request(&devices[0], 2, nullptr), MIBU_ERROR);
    // Type 1 is supported but carries 50 bytes, so null is a bad argument, whereas type 3 has size
    // 0 and accepts it.
    EXPECT_EQ(vemo_device_execute_request(&devices[0], 1, nullptr), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(vemo_device_execute_request(&devices[0], 14, mibu_mem_calloc(4)), MIBU_BAD_ARGUMENT);
    EXPECT_EQ(vemo_device_execute_request(nullptr, 3, nullptr), MIBU_BAD_ARGUMENT);
    // Six requests were sent but only two reached the callback; the assert also guards the
    // indexing below.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, 1);
    EXPECT_EQ(seen[0].size, 50u);
    EXPECT_EQ(seen[1].size, 0u);

    ASSERT_EQ(vemo_device_unregister(id), MIBU_OK);
    // The list is still held after unregistering, yet its stale entry must no longer reach the
    // callback.
    EXPECT_EQ(vemo_device_execute_request(&devices[0], 3, nullptr), MIBU_ERROR);
    EXPECT_EQ(vemo_device_supports_request_type(&devices[0], 1), 0);
    EXPECT_EQ(seen.size(), 2u);
    vemo_device_free(devices, count);
    ASSERT_EQ(vemo_device_get(&devices, &count), MIBU_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(devices, nullptr);
}
