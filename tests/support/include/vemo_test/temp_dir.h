// A fresh folder per test, removed with everything in it when the test ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace vemo_test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return path_; }
    std::string file(const std::string &name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Writes `bytes` (or `text`) to `path`, replacing what was there.
void write_file(const std::filesystem::path &path, std::span<const uint8_t> bytes);
void write_file(const std::filesystem::path &path, std::string_view text);
// The whole of the file at `path`; empty when it cannot be read.
std::string read_file(const std::filesystem::path &path);

// Fixture form: each test of a suite derived from it gets its own folder in `dir`.
class TempDirTest : public ::testing::Test {
protected:
    TempDir dir;
};

} // namespace vemo_test
