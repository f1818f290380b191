// Where the engine and its plug-ins keep what outlasts a run: properties and options, channels
// and the guide, recordings and their bookkeeping, downloads. This is the one place that
// decides it.
//
// The folder asked for (the command line's, else the default below the user's data folder) is
// used when it is an absolute path to a folder the program can write into, made when missing.
// Otherwise the run gets a private folder of its own, removed with this object: television
// works, and nothing is kept after the run.
#pragma once

#include <memory>

#include <QString>

class QTemporaryDir;

class DataFolder {
public:
    explicit DataFolder(const QString &asked);
    ~DataFolder();
    DataFolder(const DataFolder &) = delete;
    DataFolder &operator=(const DataFolder &) = delete;

    // Empty only when not even a private folder could be made.
    QString path() const { return path_; }
    // Whether what is written into the folder is there at the next start.
    bool isKept() const { return kept_; }

private:
    std::unique_ptr<QTemporaryDir> private_;
    QString path_;
    bool kept_ = false;
};
