/*
 * Answers a text document's requests for images and style sheets from local files. A request
 * enters at loadResource(): a text is read at once, while an image goes through picture(), which
 * notes the file and box of its name at the first request and keeps both until clear(). The box
 * comes from shownIn(), which scans the page once for all its images and again after the contents
 * change. When pictures arrive later, layOutAgain() has the page laid out with them.
 */
#include "pictures/RichTextDocument.h"

#include <climits>
#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QtMath>

#include "Utils/ThemeFiles.h"
#include "pictures/PictureStore.h"
#include "pictures/ThemePictures.h"

namespace {

// Stands in for a picture that is coming or will not: Qt loads a picture by its name itself when
// it gets a null one.
const QPixmap &emptyPicture() {
    static const QPixmap empty = [] {
        // One pixel is enough for a pixmap that is not null; its contents are undefined until it
        // is filled.
        QPixmap pixmap(1, 1);
        pixmap.fill(Qt::transparent);
        return pixmap;
    }();
    return empty;
}

} // namespace

RichTextDocument::RichTextDocument(QObject *parent) : QTextDocument(parent) {
    // Forgets the boxes when the contents change, whatever revision() says, so the next shownIn()
    // scans the page again.
    connect(this, &QTextDocument::contentsChange, this, [this] { boxesRevision_.reset(); });
}

QString RichTextDocument::fileOf(const QUrl &name) const {
    if (!name.scheme().isEmpty() && !name.isLocalFile())
        return {};
    const QString path = name.isLocalFile() ? name.toLocalFile() : name.path();
    if (path.isEmpty())
        return {};
    if (QDir::isAbsolutePath(path))
        return path;
    // The first folder that has the file wins, so the order of the search paths decides between
    // equal names.
    for (const QString &folder : searchPaths_)
        if (const QString file = QDir(folder).filePath(path); QFileInfo::exists(file))
            return file;
    // As a relative theme folder names them.
    return QFileInfo::exists(path) ? path : QString();
}

QVariant RichTextDocument::loadResource(int type, const QUrl &name) {
    if (type == ImageResource)
        return picture(name);
    const QString file = fileOf(name);
    const std::optional<QByteArray> text =
        file.isEmpty() ? std::nullopt : theme_files::readRegularFile(file, theme_files::maxTextBytes);
    return text ? QString::fromUtf8(*text) : QString();
}

void RichTextDocument::clear() {
    names_.clear();
    boxes_.clear();
    boxesRevision_.reset();
    QTextDocument::clear();
}

QSize RichTextDocument::shownIn(const QUrl &name) {
    if (!boxesRevision_ || *boxesRevision_ != revision()) {
        // Read once for all the page's pictures.
        boxes_.clear();
        boxesRevision_ = revision();
        const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
        // Rounds up to whole device pixels: a width of 33 at a ratio of 1.5 gives 49.5, so 50.
        const auto side = [ratio](const QTextImageFormat &image, int property) {
            return image.hasProperty(property) && image.doubleProperty(property) > 0
                       ? qMax(1, qCeil(image.doubleProperty(property) * ratio))
                       : INT_MAX;
        };
        for (QTextBlock block = begin(); block.isValid(); block = block.next())
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextImageFormat image = fragment.fragment().charFormat().toImageFormat();
                if (!image.isValid())
                    continue;
                const QSize box(side(image, QTextFormat::ImageWidth), side(image, QTextFormat::ImageHeight));
                // The key is resolved against the base URL because the lookup below uses a
                // resolved name. An image shown at 100 x 50 and at 200 x 30 gets the box 200 x 50.
                QSize &shown = boxes_[baseUrl().resolved(QUrl(image.name()))];
                // The largest it is shown at; a side given nowhere stays the picture's own.
                shown = shown.isEmpty() ? box : shown.expandedTo(box);
            }
    }
    const auto found = boxes_.find(name);
    // INT_MAX wins in expandedTo(), so a picture given only a width in one place and only a height
    // in another ends here too, without a box.
    if (found == boxes_.end() || found->second == QSize(INT_MAX, INT_MAX))
        return {};
    return found->second;
}

QVariant RichTextDocument::picture(const QUrl &name) {
    auto [found, fresh] = names_.try_emplace(name);
    if (fresh)
        found->second = {fileOf(name), shownIn(name)};
    const Named named = found->second;
    if (named.file.isEmpty())
        return emptyPicture();
    // What comes later is laid out once for all that came in a pass.
    const pictures::Asking asking(this, QStringLiteral("pictures"), [this] { layOutAgain(); });
    const std::optional<QPixmap> shown = pictures::filePicture(
        named.file, named.box.isEmpty() ? pictures::Shape::Own : pictures::Shape::Within, named.box);
    return shown && !shown->isNull() ? *shown : emptyPicture();
}

void RichTextDocument::layOutAgain() {
    // The whole page is marked, since the callback does not tell which pictures came.
    markContentsDirty(0, characterCount());
    emit contentsChanged();
}
