// Where the engine and its plug-ins keep what outlasts a run: properties and options, channels
// and the guide, recordings and their bookkeeping, downloads. This is the one place that
// decides it.
//
// The folder asked for (the command line's, else the default below the user's data folder; a
// relative path is below the working folder) is used when the program can write into it, made
// when missing, and no other run uses it. Otherwise the run gets a private folder of its own in
// the temporary folder, which this object removes: television works, and nothing is kept after
// the run. When not even that can be made, the path is empty and the engine and its plug-ins keep
// everything in memory.
//
// Two runs never keep data in one folder: the folder the run uses is held open and locked for the
// whole run, by that run alone. A second start of the program by the same user ends at the
// single-instance lock before it gets here; a run this reaches on a folder another run holds (of
// another user, or of another program file) keeps its data apart, and says so. A private folder is
// removed through that descriptor, never by its name: links inside are unlinked, never followed,
// and no permission is changed. It goes only while its name still is that folder; one moved away or
// replaced is left as it is. Nothing on another mount is entered, nor a folder inside that another
// run holds, and a tree too deep is left in part, said in one line. What is too large for the run's
// end to remove is left to the next runs that make a private folder, said in one line too.
//
// A private folder that a run which died left behind (made as one, and nobody holds its lock) is
// removed by the next runs that make one, each once it has its own and within kSweptAtAStart
// entries of such folders: what one start leaves, the next goes on with. They take the names in
// order, each from where the last stopped (kept in a file of the user's in the temporary folder).
#pragma once

#include <cstddef>
#include <memory>

#include <QString>

#include "Utils/FileDescriptor.h"

class DataFolder {
public:
    explicit DataFolder(const QString &asked);
    ~DataFolder();
    DataFolder(const DataFolder &) = delete;
    DataFolder &operator=(const DataFolder &) = delete;

    // How many entries of the folders runs that died left one start reads at most, each folder
    // looked at counting as one: whatever they hold, a start pays for no more.
    static constexpr size_t kSweptAtAStart = 500;

    // Empty only when not even a private folder could be made.
    QString path() const { return path_; }
    // Whether what is written into the folder is there at the next start.
    bool isKept() const { return kept_; }
    // The folder as the run holds it, -1 without one: what is written there goes through this,
    // not through the path, which may lead elsewhere by then.
    int descriptor() const;

private:
    class Private;
    struct Named;
    static Named holdNamed(const QString &asked);
    DataFolder(const QString &asked, Named named);

    FileDescriptor held_;
    std::unique_ptr<Private> private_;
    QString path_;
    bool kept_ = false;
};
