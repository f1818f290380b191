// The process's time zone set for a test case and restored after it.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vemo_test {

// Sets the process's time zone for a case and restores it after.
class TimeZone {
public:
    explicit TimeZone(const char *zone) {
        if (const char *old = std::getenv("TZ"))
            previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

} // namespace vemo_test
