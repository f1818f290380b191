// Finds the logo file of a channel or of a named item in a theme's logo folder. Look-up by
// content builds "<folder>/<network id>/<name>.png" and notes logos that are missing; look-up
// by name searches an index of the folder and its subfolders. Names are compared lower-cased
// but opened as the file system spells them. Only regular files are logos. Missing-logo
// markers and the report are written under the report folder (the data folder), never into
// the theme. Used from one thread.
#pragma once

#include <string>
#include <vector>

#include "vemo/vemo_export.h"

class AvContent;

class VEMO_EXPORT LogoDatabase {
public:
    LogoDatabase();
    LogoDatabase(const LogoDatabase &) = delete;
    LogoDatabase &operator=(const LogoDatabase &) = delete;
    // Writes the missing-logo report when reporting is active.
    virtual ~LogoDatabase();

    void setPath(std::string folder);
    // Where the markers and "missing_logos.txt" go; reporting writes nothing without it.
    void setReportPath(std::string folder);
    // Writes "missing_logos.txt" into the folder `name` below the one open as `parent` (the
    // database keeps a descriptor of its own) rather than by the report path, which may lead
    // elsewhere by then: through a link put at its name, or to a folder made anew once the one
    // held was removed. Once the held folder is gone nothing is written.
    void setReportFolder(int parent, std::string name);
    void setReportingActive(bool active);

    // The content's logo address, the path of its logo file, or the empty text.
    std::string getFilename(AvContent *content);
    std::string getFilename(std::string name);

    // Every byte that is not an ASCII letter or digit becomes "_".
    static std::string legalizeFilename(std::string name);
    static std::string toLower(std::string name);
    // The first regular file below `folder` whose lower-cased name contains the legalised
    // `name` and not ".missing"; the empty text when none does. Links to folders are not
    // followed and the search goes at most eight folders deep. Look-up by name answers from an
    // index of the logo folder, read at the first look-up and again once the tree changed,
    // and remembers its answers until then.
    std::string searchFile(std::string folder, std::string name);

    std::vector<std::string> getMissingLogos() const { return missing_; }
    // Forgets every index and answer (they are shared by all databases).
    static void clearCache();

private:
    std::string path_;
    std::string reportPath_;
    int reportParent_ = -1;
    std::string reportName_;
    bool reporting_ = true;
    std::vector<std::string> missing_;
};
