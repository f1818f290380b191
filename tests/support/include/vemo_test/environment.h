// A variable of the process's environment set or removed for a test case and restored after it.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace vemo_test {

class EnvironmentVariable {
public:
    // No value removes the variable.
    EnvironmentVariable(const char *name, const std::optional<std::string> &value) : name_(name) {
        if (const char *old = std::getenv(name))
            previous_ = old;
        set(value);
    }
    ~EnvironmentVariable() { set(previous_); }
    EnvironmentVariable(const EnvironmentVariable &) = delete;
    EnvironmentVariable &operator=(const EnvironmentVariable &) = delete;

    void set(const std::optional<std::string> &value) const {
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> previous_;
};

} // namespace vemo_test
