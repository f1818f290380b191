#include "widgets/RichTextDocument.h"

#include <algorithm>
#include <optional>

#include <QDir>
#include <QFileInfo>

#include "Utils/ThemeFiles.h"

namespace {

// Stands in for a picture that is coming or will not: Qt loads a picture by its name itself when
// it gets a null one.
const QPixmap &emptyPicture() {
    static const QPixmap empty = [] {
        QPixmap pixmap(1, 1);
        pixmap.fill(Qt::transparent);
        return pixmap;
    }();
    return empty;
}

} // namespace

RichTextDocument::RichTextDocument(QObject *parent) : QTextDocument(parent) {}

QString RichTextDocument::fileOf(const QUrl &name) const {
    if (!name.scheme().isEmpty() && !name.isLocalFile())
        return {};
    const QString path = name.isLocalFile() ? name.toLocalFile() : name.path();
    if (path.isEmpty())
        return {};
    if (QDir::isAbsolutePath(path))
        return path;
    for (const QString &folder : searchPaths_)
        if (const QString file = QDir(folder).filePath(path); QFileInfo::exists(file))
            return file;
    return {};
}

QVariant RichTextDocument::loadResource(int type, const QUrl &name) {
    if (type == ImageResource)
        return picture(name);
    const QString file = fileOf(name);
    const std::optional<QByteArray> text =
        file.isEmpty() ? std::nullopt : theme_files::readRegularFile(file, theme_files::maxTextBytes);
    return text ? QString::fromUtf8(*text) : QString();
}

QVariant RichTextDocument::picture(const QUrl &name) {
    if (const auto known = pictures_.find(name); known != pictures_.end()) {
        known->second.used = ++uses_;
        return known->second.shown;
    }
    if (pictures_.size() >= maxPictures)
        pictures_.erase(std::min_element(pictures_.begin(), pictures_.end(), [](const auto &a, const auto &b) {
            return a.second.used < b.second.used;
        }));
    pictures_[name] = {emptyPicture(), {}, ++uses_};
    if (const QString file = fileOf(name); !file.isEmpty()) {
        // Asked while the text is laid out: a picture that comes at once is in this layout.
        loading_ = name;
        theme_files::askPixmap(this, file,
                               [this, name](const theme_files::SharedPixmap &picture) { pictureCame(name, picture); });
        loading_.reset();
    }
    return pictures_[name].shown;
}

void RichTextDocument::pictureCame(const QUrl &name, const theme_files::SharedPixmap &picture) {
    Picture &entry = pictures_[name];
    entry.shown = picture->isNull() ? emptyPicture() : *picture;
    entry.held = picture;
    entry.used = ++uses_;
    if (loading_ == name)
        return;
    // Another name for the same file, laid out already, may come while this layout runs.
    if (loading_) {
        QMetaObject::invokeMethod(this, &RichTextDocument::layOutAgain, Qt::QueuedConnection);
        return;
    }
    layOutAgain();
}

void RichTextDocument::layOutAgain() {
    markContentsDirty(0, characterCount());
    emit contentsChanged();
}
