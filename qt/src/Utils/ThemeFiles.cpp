#include "Utils/ThemeFiles.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <vector>

#include <QFile>
#include <QXmlStreamReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace theme_files {

std::optional<QByteArray> readRegularFile(const QString &path) {
    // A resource compiled into the program (":/...") is the program's own.
    if (path.startsWith(QLatin1Char(':'))) {
        QFile resource(path);
        if (!resource.open(QIODevice::ReadOnly))
            return std::nullopt;
        return resource.readAll();
    }
    // Opened without waiting for a writer, and checked before the first read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    ::close(fd);
    return bytes;
}

QPixmap readPixmap(const QString &path) {
    QPixmap picture;
    if (const auto bytes = readRegularFile(path))
        picture.loadFromData(*bytes);
    return picture;
}

int useDepth(const QByteArray &svg) {
    // For every element with an id, the ids its <use> descendants (and itself, when it is one)
    // refer to; references outside any element with an id are roots of chains.
    std::map<QString, std::vector<QString>> uses;
    std::vector<QString> roots;
    std::vector<QString> open; // ids of the enclosing elements, innermost last; "" for none
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            const QString id = attributes.value(QLatin1String("id")).toString();
            open.push_back(id);
            if (!id.isEmpty())
                uses.try_emplace(id);
            if (reader.name() != QLatin1String("use"))
                continue;
            QString target = attributes.value(QLatin1String("href")).toString();
            if (target.isEmpty())
                target =
                    attributes.value(QLatin1String("http://www.w3.org/1999/xlink"), QLatin1String("href")).toString();
            if (!target.startsWith(QLatin1Char('#')))
                continue;
            target.remove(0, 1);
            bool enclosed = false;
            for (const QString &holder : open)
                if (!holder.isEmpty()) {
                    uses[holder].push_back(target);
                    enclosed = true;
                }
            if (!enclosed)
                roots.push_back(target);
        } else if (reader.isEndElement() && !open.empty()) {
            open.pop_back();
        }
    }
    // Longest chain from each id, memoised. A chain deeper than the limit, or one that meets an
    // id already on it, ends the walk: the text is too deep either way.
    std::map<QString, int> depth;
    std::map<QString, bool> onChain;
    bool tooDeep = false;
    std::function<int(const QString &, int)> chain = [&](const QString &id, int level) -> int {
        const auto known = uses.find(id);
        if (known == uses.end() || known->second.empty() || tooDeep)
            return 0;
        if (level > maxUseDepth || onChain[id]) {
            tooDeep = true;
            return 0;
        }
        if (const auto done = depth.find(id); done != depth.end())
            return done->second;
        onChain[id] = true;
        int deepest = 0;
        for (const QString &target : known->second)
            deepest = std::max(deepest, chain(target, level + 1));
        onChain[id] = false;
        return depth[id] = deepest + 1;
    };
    int deepest = 0;
    for (const auto &[id, targets] : uses)
        deepest = std::max(deepest, chain(id, 0));
    for (const QString &target : roots)
        deepest = std::max(deepest, chain(target, 1) + 1);
    return tooDeep ? maxUseDepth + 1 : std::min(deepest, maxUseDepth + 1);
}

} // namespace theme_files
