#include "vemo_test/damaged_file.h"

#include <algorithm>
#include <fstream>

namespace vemo_test {

namespace {

constexpr std::uintmax_t pageSize = 4096;

void scribble(const std::filesystem::path &path, std::uintmax_t from, std::uintmax_t count) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(from));
    for (std::uintmax_t i = 0; i < count; ++i)
        file.put(static_cast<char>(0xA5 ^ (i * 7)));
}

const FileDamage damages[] = {
    {"empty", [](const std::filesystem::path &path) { std::filesystem::resize_file(path, 0); }},
    {"cut_in_half",
     [](const std::filesystem::path &path) {
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
     }},
    {"header_scribbled", [](const std::filesystem::path &path) { scribble(path, 0, 100); }},
    {"inner_pages_scribbled",
     [](const std::filesystem::path &path) {
         const std::uintmax_t pages = std::filesystem::file_size(path) / pageSize;
         scribble(path, std::max<std::uintmax_t>(1, pages / 2) * pageSize, pageSize);
     }},
};

} // namespace

std::span<const FileDamage> database_damages() { return damages; }

} // namespace vemo_test
