#include "vemo_test/damage.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "vemo_test/temp_dir.h"

namespace vemo_test {

const char *damage_name(Damage damage) {
    switch (damage) {
    case Damage::Empty:
        return "Empty";
    case Damage::CutInHalf:
        return "CutInHalf";
    case Damage::HeaderScribbled:
        return "HeaderScribbled";
    case Damage::InnerPages:
        return "InnerPages";
    }
    return "?";
}

void damage_file(const std::filesystem::path &path, Damage damage) {
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto scribble = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i * 2654435761u >> 11);
    };
    switch (damage) {
    case Damage::Empty:
        bytes.clear();
        break;
    case Damage::CutInHalf:
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::HeaderScribbled:
        scribble(0, 100);
        break;
    case Damage::InnerPages: {
        // The page size is a big-endian number at byte 16 of the header; 1 means 65536.
        std::size_t page = bytes.size() > 18 ? (std::size_t{bytes[16]} << 8 | bytes[17]) : 4096;
        if (page == 1)
            page = 65536;
        scribble(page, bytes.size());
        break;
    }
    }
    write_file(path, std::span<const uint8_t>(bytes.data(), bytes.size()));
}

} // namespace vemo_test
