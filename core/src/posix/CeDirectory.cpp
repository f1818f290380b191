#include "morvane/CeDirectory.h"

#include <algorithm>

#include <dirent.h>

const char *CeDirectory::pathSeparator = "/";

CeDirectory::CeDirectory(std::string path) : path_(std::move(path)) {
    // The whole folder is read at once so that entries come in a stable order.
    if (DIR *stream = opendir(path_.c_str())) {
        while (const dirent *entry = readdir(stream)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names_.push_back(name);
        }
        closedir(stream);
    }
    std::sort(names_.begin(), names_.end());
    hasEntry_ = true;
    next();
}

CeDirectory::~CeDirectory() = default;

bool CeDirectory::hasEntry() const {
    return hasEntry_;
}

int CeDirectory::next() {
    if (!hasEntry_)
        return -1;
    if (position_ >= names_.size()) {
        hasEntry_ = false;
        return -1;
    }
    name_ = names_[position_++];
    fullPath_ = path_ + pathSeparator + name_;
    const int result = stat(fullPath_.c_str(), &status_);
    statusRead_ = result == 0;
    return result;
}

void CeDirectory::close() {
    names_.clear();
    position_ = 0;
}

std::string CeDirectory::getName() const {
    return name_;
}

std::string CeDirectory::getPath() const {
    return fullPath_;
}

bool CeDirectory::isDirectory() const {
    return statusRead_ && S_ISDIR(status_.st_mode);
}

bool CeDirectory::isRegular() const {
    return statusRead_ && S_ISREG(status_.st_mode);
}

bool CeDirectory::isDll() const {
    const std::string::size_type dot = name_.rfind('.');
    return dot != std::string::npos && name_.compare(dot, std::string::npos, ".so") == 0;
}
