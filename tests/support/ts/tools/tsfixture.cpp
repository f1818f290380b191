// Writes the transport-stream fixtures (or, with --demo, the demo multiplexes) into a folder.
//   tsfixture --out DIR [--ffmpeg PROGRAM] [--demo [--as-of SECONDS]] [--describe]
// --as-of writes the demo as it would have been written at that time (seconds since the epoch):
// its guide starts then, and its files carry that time as the time they were written.
// A demo's folder also holds "as-of", the time its guide starts in seconds since the epoch, by
// which scripts/run judges its age. Every file is written beside the one it replaces and takes
// its place once all are written, "as-of" last: a failed run leaves the earlier demo whole.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ts_kit/fixtures.h"

namespace {

struct Arguments {
    std::filesystem::path out;
    std::filesystem::path ffmpeg = "ffmpeg";
    bool demo = false;
    bool describe_only = false;
    std::optional<std::chrono::sys_seconds> as_of;
};

// Seconds since the epoch, all digits.
std::optional<std::chrono::sys_seconds> time_of(const std::string &value) {
    if (value.empty() || value.size() > 12 || value.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::chrono::sys_seconds(std::chrono::seconds(std::stoll(value)));
}

bool parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--demo") a.demo = true;
        else if (arg == "--describe") a.describe_only = true;
        else if (arg == "--out" && i + 1 < argc) a.out = argv[++i];
        else if (arg == "--ffmpeg" && i + 1 < argc) a.ffmpeg = argv[++i];
        else if (arg == "--as-of" && i + 1 < argc && (a.as_of = time_of(argv[++i])))
            continue;
        else return false;
    }
    return (a.describe_only || !a.out.empty()) && (a.demo || !a.as_of);
}

// Writes `path` beside the file it replaces, under a name of its own; rename() puts it in place.
std::filesystem::path write_beside(const std::filesystem::path &path, const void *data, std::size_t size,
                                   const std::optional<std::chrono::sys_seconds> &written) {
    const auto partial = std::filesystem::path(path) += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    if (written)
        std::filesystem::last_write_time(partial, std::chrono::file_clock::from_sys(*written));
    return partial;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments a;
    if (!parse(argc, argv, a)) {
        std::fprintf(stderr,
                     "usage: %s --out DIR [--ffmpeg PROGRAM] [--demo [--as-of SECONDS]] | --describe [--demo]\n",
                     argv[0]);
        return 2;
    }
    // Files written but not yet in place; a failed run removes them.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> written;
    try {
        ts_kit::CatalogueOptions options = ts_kit::fixture_options();
        ts_kit::EssenceCache essences;
        essences.options.ffmpeg = a.ffmpeg;
        essences.options.work_dir = a.out / ".essence";
        if (a.demo) {
            // The guide starts at the minute the kit runs, or at that of --as-of; 60 s of essence that a
            // player loops.
            options = ts_kit::demo_options(
                a.as_of.value_or(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())));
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
            written.emplace_back(write_beside(a.out / f.file_name, stream.data(), stream.size(), a.as_of), a.out / f.file_name);
        }
        written.emplace_back(write_beside(a.out / "fixtures.txt", description.data(), description.size(), a.as_of),
                             a.out / "fixtures.txt");
        if (a.demo) {
            const std::string as_of = std::to_string(options.start.time_since_epoch().count()) + "\n";
            written.emplace_back(write_beside(a.out / "as-of", as_of.data(), as_of.size(), a.as_of), a.out / "as-of");
        }
        for (const auto &[partial, path] : written)
            std::filesystem::rename(partial, path);
        std::filesystem::remove_all(essences.options.work_dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tsfixture: %s\n", e.what());
        for (const auto &[partial, path] : written) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
        }
        return 1;
    }
    return 0;
}
