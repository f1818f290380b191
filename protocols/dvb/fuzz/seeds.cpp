// Writes a fuzz corpus seed from the fixture multiplexes into a folder:
//   sections  one file per section
//   messages  per multiplex, the receiver messages of its scan (task_fuzz.cpp's records): lock,
//             then each section on its PID
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ts_kit/fixtures.h"

namespace {

struct Seeds {
    std::filesystem::path folder;
    int n = 0;
    void write(const ts_kit::Bytes &bytes) {
        std::ofstream(folder / ("seed-" + std::to_string(n++)), std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

void record(ts_kit::Bytes &out, std::uint8_t op, const ts_kit::Bytes &body) {
    out.push_back(op);
    out.push_back(static_cast<std::uint8_t>(body.size() >> 8));
    out.push_back(static_cast<std::uint8_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

void section_record(ts_kit::Bytes &out, std::uint16_t pid, const ts_kit::Bytes &section) {
    ts_kit::Bytes body{static_cast<std::uint8_t>(pid >> 8), static_cast<std::uint8_t>(pid)};
    body.insert(body.end(), section.begin(), section.end());
    record(out, 0, body);
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "sections") && std::strcmp(argv[2], "messages"))) {
        std::fprintf(stderr, "usage: %s <folder> [sections|messages]\n", argv[0]);
        return 2;
    }
    const bool messages = argc == 3 && std::strcmp(argv[2], "messages") == 0;
    Seeds seeds{argv[1]};
    std::filesystem::create_directories(seeds.folder);
    std::uint8_t scenario = 0;
    for (const auto &fixture : ts_kit::test_fixtures())
        for (const auto &epoch : fixture.epochs) {
            const auto &m = epoch.multiplex();
            ts_kit::Bytes scan{static_cast<std::uint8_t>(scenario++ % 2)};
            record(scan, 1, {1, 1, 0});
            auto add = [&](std::uint16_t pid, const ts_kit::Bytes &section) {
                if (messages)
                    section_record(scan, pid, section);
                else
                    seeds.write(section);
            };
            add(0x00, ts_kit::pat_section(m));
            for (const auto &s : m.services)
                add(s.pmt_pid, ts_kit::pmt_section(s));
            if (m.has_sdt)
                add(0x11, ts_kit::sdt_section(epoch.network, m));
            add(0x10, ts_kit::nit_section(epoch.network));
            for (const auto &s : m.services) {
                if (!m.has_eit)
                    continue;
                for (const auto &e : ts_kit::eit_present_following_sections(epoch.network, m, s))
                    add(0x12, e);
                for (const auto &e : ts_kit::eit_schedule_sections(epoch.network, m, s))
                    add(0x12, e);
            }
            if (messages) {
                record(scan, 2, {1, 0});
                seeds.write(scan);
            }
        }
    if (!messages)
        seeds.write(ts_kit::build_tdt(ts_kit::fixture_options().start));
    return 0;
}
