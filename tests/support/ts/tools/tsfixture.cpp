// Writes the transport-stream fixtures (or, with --demo, the demo multiplexes) into a folder.
//   tsfixture --out DIR [--ffmpeg PROGRAM] [--demo] [--describe]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "ts_kit/fixtures.h"

namespace {

using namespace std::chrono_literals;

struct Arguments {
    std::filesystem::path out;
    std::filesystem::path ffmpeg = "ffmpeg";
    bool demo = false;
    bool describe_only = false;
};

bool parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--demo") a.demo = true;
        else if (arg == "--describe") a.describe_only = true;
        else if (arg == "--out" && i + 1 < argc) a.out = argv[++i];
        else if (arg == "--ffmpeg" && i + 1 < argc) a.ffmpeg = argv[++i];
        else return false;
    }
    return a.describe_only || !a.out.empty();
}

void write_file(const std::filesystem::path& path, const void* data, std::size_t size) {
    const auto partial = std::filesystem::path(path) += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments a;
    if (!parse(argc, argv, a)) {
        std::fprintf(stderr, "usage: %s --out DIR [--ffmpeg PROGRAM] [--demo] | --describe [--demo]\n", argv[0]);
        return 2;
    }
    try {
        ts_kit::CatalogueOptions options = ts_kit::fixture_options();
        ts_kit::EssenceCache essences;
        essences.options.ffmpeg = a.ffmpeg;
        essences.options.work_dir = a.out / ".essence";
        if (a.demo) {
            // The guide starts at the minute the kit runs; 60 s of essence that a player loops.
            options.start = std::chrono::floor<std::chrono::minutes>(std::chrono::system_clock::now());
            options.duration = 60s;
            options.guide_span = 24h;
            essences.options.duration = options.duration;
            essences.options.width = 640;
            essences.options.height = 360;
        }
        const auto fixtures = a.demo ? ts_kit::demo_multiplexes(options) : ts_kit::test_fixtures(options);

        std::string description;
        for (const auto& f : fixtures) description += ts_kit::describe(f);
        if (a.describe_only) {
            std::fputs(description.c_str(), stdout);
            return 0;
        }
        std::filesystem::create_directories(a.out);
        for (const auto& f : fixtures) {
            const auto stream = ts_kit::mux(ts_kit::plan_stream(f, essences));
            write_file(a.out / f.file_name, stream.data(), stream.size());
        }
        write_file(a.out / "fixtures.txt", description.data(), description.size());
        std::filesystem::remove_all(essences.options.work_dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tsfixture: %s\n", e.what());
        return 1;
    }
    return 0;
}
