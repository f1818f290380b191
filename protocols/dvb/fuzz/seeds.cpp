// Writes the sections of the fixture multiplexes, one file each, as a fuzz corpus seed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ts_kit/fixtures.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    int n = 0;
    auto write = [&](const ts_kit::Bytes &section) {
        std::ofstream(folder / ("seed-" + std::to_string(n++)), std::ios::binary)
            .write(reinterpret_cast<const char *>(section.data()), static_cast<std::streamsize>(section.size()));
    };
    for (const auto &fixture : ts_kit::test_fixtures())
        for (const auto &epoch : fixture.epochs) {
            const auto &m = epoch.multiplex();
            write(ts_kit::pat_section(m));
            write(ts_kit::nit_section(epoch.network));
            if (m.has_sdt)
                write(ts_kit::sdt_section(epoch.network, m));
            for (const auto &s : m.services) {
                write(ts_kit::pmt_section(s));
                if (!m.has_eit)
                    continue;
                for (const auto &e : ts_kit::eit_present_following_sections(epoch.network, m, s))
                    write(e);
                for (const auto &e : ts_kit::eit_schedule_sections(epoch.network, m, s))
                    write(e);
            }
        }
    write(ts_kit::build_tdt(ts_kit::fixture_options().start));
    return 0;
}
