#include "layering.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layering {
namespace {

bool is_source(const fs::path &path) {
    static const std::set<std::string> extensions{".h", ".hpp", ".c", ".cc", ".cpp", ".cxx"};
    return extensions.count(path.extension().string()) != 0;
}

bool is_cmake(const fs::path &path) { return path.filename() == "CMakeLists.txt" || path.extension() == ".cmake"; }

bool inside(const std::string &path, const std::string &folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

std::string read(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every trailing part of `path` ("a/b/c.h", "b/c.h", "c.h").
std::vector<std::string> suffixes(const std::string &path) {
    std::vector<std::string> out{path};
    for (std::size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1))
        out.push_back(path.substr(at + 1));
    return out;
}

// The tree's sources by every trailing part of their paths, as an include names them.
using Index = std::map<std::string, std::vector<std::string>>;

Index index_of(const std::vector<std::string> &sources) {
    Index index;
    for (const std::string &source : sources)
        for (const std::string &suffix : suffixes(source))
            index[suffix].push_back(source);
    return index;
}

// `path` relative to `root`, '/'-separated ("." for the root itself); none when it lies outside.
std::optional<std::string> below(const fs::path &root, const fs::path &path) {
    const fs::path rel = path.lexically_normal().lexically_relative(root.lexically_normal());
    if (rel.empty() || *rel.begin() == "..")
        return std::nullopt;
    return rel.generic_string();
}

// The text of a CMake file without its comments.
std::string without_comments(const std::string &text) {
    std::string out;
    bool quoted = false, comment = false;
    for (char c : text) {
        if (comment) {
            if (c == '\n') {
                comment = false;
                out += c;
            }
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == '#' && !quoted) {
            comment = true;
            continue;
        }
        out += c;
    }
    return out;
}

// The arguments of every include_directories and target_include_directories call, with the
// line the call starts on.
struct Call {
    int line;
    std::vector<std::string> arguments;
    bool of_target;
};

std::vector<Call> include_calls(const std::string &text) {
    static const std::regex start(R"(\b(target_)?include_directories\s*\()", std::regex::icase);
    std::vector<Call> calls;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), start); it != std::sregex_iterator(); ++it) {
        const std::size_t open = static_cast<std::size_t>(it->position() + it->length());
        std::size_t close = open;
        for (int depth = 1; close < text.size() && depth > 0; ++close)
            depth += text[close] == '(' ? 1 : text[close] == ')' ? -1 : 0;
        std::istringstream arguments(text.substr(open, close - open - 1));
        Call call{
            1 + static_cast<int>(std::count(text.begin(), text.begin() + it->position(), '\n')), {}, (*it)[1].matched};
        for (std::string word; arguments >> word;) {
            word.erase(std::remove(word.begin(), word.end(), '"'), word.end());
            call.arguments.push_back(word);
        }
        calls.push_back(call);
    }
    return calls;
}

} // namespace

Tree::Tree(const fs::path &root, Table table) : root_(root), table_(std::move(table)) {
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory()) {
            if (name.starts_with(".") || name == "build")
                it.disable_recursion_pending();
            continue;
        }
        if (is_source(it->path()))
            sources_.push_back(*below(root_, it->path()));
        else if (is_cmake(it->path()))
            cmake_files_.push_back(*below(root_, it->path()));
    }
    std::sort(sources_.begin(), sources_.end());
    std::sort(cmake_files_.begin(), cmake_files_.end());
}

const Component *Tree::owner(const std::string &path) const {
    const Component *best = nullptr;
    for (const Component &c : table_)
        if ((path == c.folder || inside(path, c.folder)) && (!best || c.folder.size() > best->folder.size()))
            best = &c;
    return best;
}

bool Tree::may_include(const Component &from, bool test_code, const std::string &to) const {
    const auto listed = [&](const std::vector<std::string> &list) {
        return std::find(list.begin(), list.end(), to) != list.end();
    };
    return to == from.folder || listed(from.code) || (test_code && listed(from.tests));
}

std::vector<std::string> Tree::unplaced_files() const {
    std::vector<std::string> out;
    for (const std::string &source : sources_)
        if (!owner(source))
            out.push_back(source + " lies in no component of the table");
    return out;
}

std::vector<std::string> Tree::include_violations() const {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    const Index index = index_of(sources_);
    std::vector<std::string> out;
    for (const std::string &source : sources_) {
        const Component *from = owner(source);
        if (!from)
            continue;
        const std::string inner = source.substr(from->folder.size() + 1);
        const std::string first = inner.substr(0, inner.find('/'));
        const bool test_code = first == "tests" || first == "bench" || first == "fuzz" || first == "tools";
        std::istringstream lines(read(root_ / source));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            std::smatch match;
            if (line.find("include") == std::string::npos || !std::regex_search(line, match, directive))
                continue;
            const std::string name = match[2];
            std::vector<std::string> targets;
            if (match[1] == "\"") {
                const auto beside = below(root_, root_ / fs::path(source).parent_path() / name);
                if (beside && std::binary_search(sources_.begin(), sources_.end(), *beside))
                    targets = {*beside};
            } else if (name.find('/') == std::string::npos) {
                continue; // <vector>, <signal.h>: the system's
            }
            if (targets.empty())
                if (const auto found = index.find(fs::path(name).lexically_normal().generic_string());
                    found != index.end())
                    targets = found->second;
            std::set<std::string> owners;
            bool allowed = false;
            for (const std::string &target : targets) {
                const Component *to = owner(target);
                const std::string folder = to ? to->folder : std::string("no component");
                owners.insert(folder);
                allowed = allowed || (to && may_include(*from, test_code, to->folder));
            }
            if (targets.empty() || allowed)
                continue;
            std::string names;
            for (const std::string &o : owners)
                names += (names.empty() ? "" : ", ") + o;
            out.push_back(source + ":" + std::to_string(number) + " includes " + name + " of " + names + ", which " +
                          from->folder + (test_code ? " (tests)" : "") + " may not include");
        }
    }
    return out;
}

std::vector<std::string> Tree::include_folder_violations() const {
    static const std::set<std::string> keywords{"PUBLIC", "PRIVATE", "INTERFACE", "SYSTEM", "BEFORE", "AFTER"};
    std::vector<std::string> out;
    for (const std::string &file : cmake_files_) {
        const Component *component = owner(file);
        const fs::path folder = root_ / fs::path(file).parent_path();
        for (const Call &call : include_calls(without_comments(read(root_ / file)))) {
            const auto report = [&](const std::string &argument, const std::string &what) {
                out.push_back(file + ":" + std::to_string(call.line) + " names " + argument + ", " + what);
            };
            for (std::size_t i = call.of_target ? 1 : 0; i < call.arguments.size(); ++i) {
                std::string path = call.arguments[i];
                if (keywords.count(path))
                    continue;
                if (path.find("$<TARGET_PROPERTY:") != std::string::npos) {
                    report(path, "the include folders of another target: link the target instead");
                    continue;
                }
                if (path.starts_with("$<BUILD_INTERFACE:") && path.ends_with(">"))
                    path = path.substr(18, path.size() - 19);
                fs::path resolved;
                for (const char *base : {"${PROJECT_SOURCE_DIR}", "${CMAKE_SOURCE_DIR}"})
                    if (path.starts_with(base))
                        resolved = root_ / fs::path(path.substr(std::string(base).size())).relative_path();
                for (const char *here : {"${CMAKE_CURRENT_SOURCE_DIR}", "${CMAKE_CURRENT_LIST_DIR}"})
                    if (path.starts_with(here))
                        resolved = folder / fs::path(path.substr(std::string(here).size())).relative_path();
                if (resolved.empty()) {
                    if (path.find("${") != std::string::npos || path.find("$<") != std::string::npos)
                        continue; // the build tree, a found package
                    resolved = fs::path(path).is_absolute() ? fs::path(path) : folder / path;
                }
                const auto target = below(root_, resolved);
                if (!target)
                    continue; // outside the source tree
                const Component *to = owner(*target);
                if (!to || to != component)
                    report(path, "a folder of " + (to ? to->folder : std::string("no component")) +
                                     ": link that component's target instead");
            }
        }
    }
    return out;
}

std::vector<std::string> cycles(const Table &table) {
    std::map<std::string, std::vector<std::string>> edges;
    for (const Component &c : table)
        edges[c.folder] = c.code;
    std::vector<std::string> out, path;
    std::set<std::string> done;
    const std::function<void(const std::string &)> visit = [&](const std::string &node) {
        if (const auto at = std::find(path.begin(), path.end(), node); at != path.end()) {
            std::string cycle;
            for (auto it = at; it != path.end(); ++it)
                cycle += *it + " -> ";
            out.push_back(cycle + node);
            return;
        }
        if (done.count(node))
            return;
        path.push_back(node);
        for (const std::string &next : edges[node])
            visit(next);
        path.pop_back();
        done.insert(node);
    };
    for (const Component &c : table)
        visit(c.folder);
    return out;
}

} // namespace layering
