// Walks the entries of one folder in ascending byte order of their names ("." and ".." are
// left out). A folder that cannot be read has no entries.
#pragma once

#include <string>
#include <vector>

#include <sys/stat.h>

#include "vemo/vemo_export.h"

class VEMO_EXPORT CeDirectory {
public:
    static const char *pathSeparator;

    // Reads the folder and moves to its first entry.
    explicit CeDirectory(std::string path);
    virtual ~CeDirectory();
    CeDirectory(const CeDirectory &) = delete;
    CeDirectory &operator=(const CeDirectory &) = delete;

    bool hasEntry() const;
    // Moves to the next entry; the result of reading its status (0 when read), -1 past the end.
    int next();
    void close();
    std::string getName() const;
    std::string getPath() const;
    // Of the entry's status, symbolic links followed.
    bool isDirectory() const;
    bool isRegular() const;
    // The name holds a dot and the text after its last dot is "so": libx.so, not libx.so.1.
    bool isDll() const;

private:
    std::string path_;
    std::vector<std::string> names_;
    size_t position_ = 0;
    std::string name_;
    std::string fullPath_;
    struct stat status_ {};
    bool statusRead_ = false;
    bool hasEntry_ = false;
};
