#include "morvane/LogoDatabase.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "morvane/AvContent.h"
#include "morvane/Service.h"
#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"

namespace {

// Normalised name to found path, shared by every database until the library is unloaded.
std::map<std::string, std::string> &logoMap() {
    static std::map<std::string, std::string> map;
    return map;
}

// The entry of `folder` whose lower-cased name is `lowered`, as the file system spells it.
std::string entrySpelledAs(const std::string &folder, const std::string &lowered) {
    mibu_dir_t *dir = nullptr;
    if (mibu_file_directory_open(&dir, folder.c_str()) != MIBU_OK)
        return {};
    std::string found;
    mibu_dir_entry_t entry;
    while (found.empty() && mibu_file_directory_read(dir, &entry) == MIBU_OK)
        if (LogoDatabase::toLower(entry.name) == lowered)
            found = entry.name;
    mibu_file_directory_close(dir);
    return found;
}

} // namespace

LogoDatabase::LogoDatabase() = default;

LogoDatabase::~LogoDatabase() {
    if (!reporting_ || reportPath_.empty())
        return;
    const std::string report = reportPath_ + "/missing_logos.txt";
    mibu_file_path_create(report.c_str());
    mibu_file_remove(report.c_str());
    FILE *file = std::fopen(report.c_str(), "w+");
    if (!file)
        return;
    for (const std::string &line : missing_)
        std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
}

void LogoDatabase::setPath(std::string folder) { path_ = std::move(folder); }

void LogoDatabase::setReportPath(std::string folder) { reportPath_ = std::move(folder); }

void LogoDatabase::setReportingActive(bool active) { reporting_ = active; }

std::string LogoDatabase::getFilename(AvContent *content) {
    if (!content)
        return {};
    std::string logoUri = content->getLogoUri();
    if (!logoUri.empty())
        return logoUri;
    if (content->getAvType() != AvContent::AV_TYPE_SERVICE)
        return {};
    auto *service = static_cast<Service *>(content);
    const std::string name = service->getName();
    const std::string fileName = toLower(legalizeFilename(name) + ".png");
    const std::string network = std::to_string(service->getOriginalNetwork());
    const std::string folder = path_ + "/" + network;
    const std::string path = folder + "/" + fileName;
    if (mibu_file_exists(path.c_str()) == MIBU_OK)
        return path;
    const std::string spelled = entrySpelledAs(folder, fileName);
    if (!spelled.empty())
        return folder + "/" + spelled;
    if (reporting_ && !reportPath_.empty()) {
        const std::string marker = reportPath_ + "/" + network + "/" + fileName + ".missing";
        mibu_file_path_create(marker.c_str());
        if (FILE *file = std::fopen(marker.c_str(), "w"))
            std::fclose(file);
    }
    const std::string key = network + "/" + fileName;
    const std::string line = key + " // for service: " + name;
    if (std::none_of(missing_.begin(), missing_.end(),
                     [&](const std::string &known) { return known.compare(0, key.size() + 4, key + " // ") == 0; }))
        missing_.push_back(line);
    return {};
}

std::string LogoDatabase::getFilename(std::string name) {
    if (path_.empty())
        return {};
    const std::string normalised = toLower(legalizeFilename(name));
    const auto known = logoMap().find(normalised);
    if (known != logoMap().end() && !known->second.empty())
        return known->second;
    std::string found = searchFile(path_, normalised);
    if (!found.empty())
        logoMap()[normalised] = found;
    return found;
}

std::string LogoDatabase::legalizeFilename(std::string name) {
    for (char &c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool alnum = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
        if (!alnum)
            c = '_';
    }
    return name;
}

std::string LogoDatabase::toLower(std::string name) {
    for (char &c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

std::string LogoDatabase::searchFile(std::string folder, std::string name) {
    name = legalizeFilename(name);
    mibu_dir_t *dir = nullptr;
    if (mibu_file_directory_open(&dir, folder.c_str()) != MIBU_OK)
        return {};
    std::string found;
    mibu_dir_entry_t entry;
    while (found.empty() && mibu_file_directory_read(dir, &entry) == MIBU_OK) {
        const std::string lowered = toLower(entry.name);
        // Paths keep the spelling on disk: the file system tells case apart.
        const std::string path = folder + "/" + entry.name;
        if (entry.kind == MIBU_FILE_KIND_FOLDER)
            found = searchFile(path, name);
        else if (entry.kind == MIBU_FILE_KIND_FILE && lowered.find(name) != std::string::npos &&
                 lowered.find(".missing") == std::string::npos)
            found = path;
    }
    mibu_file_directory_close(dir);
    return found;
}

void LogoDatabase::clearCache() { logoMap().clear(); }
