#define VEMO_LOG_SOURCE "src/DataFolder"
#include "bridge/DataFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "Utils/ErrorLog.h"

namespace {

// A relative folder would depend on where the program was started. Whether a folder takes
// files is found by making one: permissions alone do not tell (a read-only mount, ACLs).
bool usable(const QString &folder) {
    if (!QDir::isAbsolutePath(folder) || !QDir().mkpath(folder))
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.vemo-probe-XXXXXX"));
    return probe.open();
}

} // namespace

DataFolder::DataFolder(const QString &asked) {
    if (usable(asked)) {
        path_ = asked;
        kept_ = true;
        return;
    }
    private_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vemo-run-XXXXXX"));
    if (private_->isValid()) {
        path_ = private_->path();
        VEMO_ERR("data folder \"%s\" cannot be used: this run keeps its data in \"%s\", removed at exit",
                 qUtf8Printable(asked), qUtf8Printable(path_));
    } else {
        private_.reset();
        VEMO_ERR("data folder \"%s\" cannot be used, nor a private one: running without storage",
                 qUtf8Printable(asked));
    }
}

DataFolder::~DataFolder() = default;
