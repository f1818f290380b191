/*
 * Names pictures by SHA-256: raw bytes by their content, a file by its stat fields without reading
 * it, a resource by its path, the last two under different prefixes.
 */
#include "pictures/PictureKey.h"

#include <cstring>

#include <QCryptographicHash>
#include <QFile>

#include <sys/stat.h>

namespace pictures {

Digest digestOf(const QByteArray &bytes) {
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    Digest digest{};
    std::memcpy(digest.data(), hash.constData(), digest.size());
    return digest;
}

QByteArray hexOf(const Digest &digest) {
    return QByteArray(reinterpret_cast<const char *>(digest.data()), qsizetype(digest.size())).toHex();
}

std::optional<Digest> fileIdentity(const QString &path) {
    if (path.startsWith(QLatin1Char(':')))
        return digestOf("resource\x1f" + path.toUtf8());
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // The separator keeps neighbouring numbers apart: device 1 with inode 23 and device 12 with
    // inode 3 would otherwise both read 123 and share a digest.
    QByteArray identity("file");
    for (const qint64 part : {qint64(status.st_dev), qint64(status.st_ino), qint64(status.st_mtim.tv_sec),
                              qint64(status.st_mtim.tv_nsec), qint64(status.st_size)})
        identity += '\x1f' + QByteArray::number(part);
    return digestOf(identity);
}

} // namespace pictures
