#include "Utils/ChannelLogoLookup.h"

#include <QDir>
#include <QFileInfo>

std::string normalisedLogoName(const std::string &name) {
    std::string result = name;
    for (char &c : result) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z'))
            continue;
        c = (u >= 'A' && u <= 'Z') ? static_cast<char>(u - 'A' + 'a') : '_';
    }
    return result;
}

namespace {

QString search(const QString &folder, const QString &needle, int depth) {
    // Deeper than any theme lays out its logos; stops a folder that links back to itself.
    if (depth > 16)
        return {};
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            const QString found = search(entry.filePath(), needle, depth + 1);
            if (!found.isEmpty())
                return found;
            continue;
        }
        const QString lowered = entry.fileName().toLower();
        if (lowered.contains(needle) && !lowered.contains(QLatin1String(".missing")))
            return entry.filePath();
    }
    return {};
}

} // namespace

QString findChannelLogo(const QString &logoFolder, const std::string &channelName) {
    const std::string needle = normalisedLogoName(channelName);
    if (logoFolder.isEmpty() || needle.empty())
        return {};
    return search(logoFolder, QString::fromStdString(needle), 0);
}
