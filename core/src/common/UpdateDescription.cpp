#include "UpdateDescription.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "vemo/mibu_file.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"

namespace update {

namespace {

int parseVersionCode(const char *text) {
    if (text == nullptr || *text == '\0')
        return 0;
    errno = 0;
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

std::string attribute(const TiXmlElement *element, const char *name) {
    const char *value = element->Attribute(name);
    return value != nullptr ? value : "";
}

bool isSha256Text(const std::string &text) {
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string lowered(std::string text) {
    for (char &c : text)
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool startsWith(const std::string &text, const std::string &prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

std::vector<VersionInfo> parseDescription(const std::string &xml) {
    std::vector<VersionInfo> packages;
    // The parser steps over a character by the length its first byte announces: a character cut
    // off by the end of the text would take it past the end.
    if (!mibu_utf8_valid(xml.data(), xml.size())) {
        mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE, "update: the description is not UTF-8 text; ignored");
        return packages;
    }
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement *root = document.RootElement();
    if (document.Error() || root == nullptr)
        return packages;
    for (const TiXmlElement *child = root->FirstChildElement("package"); child != nullptr;
         child = child->NextSiblingElement("package")) {
        VersionInfo info;
        info.id = attribute(child, "id");
        info.versionName = attribute(child, "versionName");
        info.versionCode = parseVersionCode(child->Attribute("versionCode"));
        info.date = attribute(child, "date");
        info.link = attribute(child, "link");
        info.sha256 = lowered(attribute(child, "sha256"));
        packages.push_back(std::move(info));
    }
    return packages;
}

VersionInfo firstPackage(const std::string &xml, const std::string &id) {
    for (VersionInfo &info : parseDescription(xml))
        if ((id.empty() || info.id == id) && info.versionCode > 0)
            return info;
    return {};
}

VersionInfo offeredPackage(const std::string &xml) {
    VersionInfo info = firstPackage(xml, "");
    // A package is offered only over https and with the hash that proves it.
    if (info.versionCode <= 0 || !startsWith(info.link, "https://") || !isSha256Text(info.sha256) ||
        packageName(info.link).empty())
        return {};
    return info;
}

std::string packageName(const std::string &link) {
    std::string path = link.substr(0, link.find_first_of("?#"));
    std::string name = path.substr(path.rfind('/') + 1);
    if (name.empty() || name == "." || name == ".." || name.size() > 255)
        return "";
    std::vector<char> buffer(4 * name.size() + 64, '\0');
    std::copy(name.begin(), name.end(), buffer.begin());
    if (mibu_file_legalize_filename(buffer.data(), buffer.size(), MIBU_FILE_LEGALIZE_NAME) != 0)
        return "";
    return buffer.data();
}

} // namespace update
