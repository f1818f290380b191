// A D-Bus daemon of the test's own, on a socket in a folder of its own. It ends with the object,
// or with the test program however that ends, and its output is kept from the test's.
#pragma once

#include <sys/types.h>

#include <string>

#include "vemo_test/temp_dir.h"

namespace vemo_test {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    // "unix:path=..." once the daemon takes connections; empty when it could not be started or
    // took none within a minute.
    const std::string &address() const { return address_; }

private:
    TempDir folder_;
    pid_t pid_ = -1;
    std::string address_;
};

} // namespace vemo_test
