#define VEMO_LOG_SOURCE "src/ClipObject"
#include "model/ClipObject.h"

#include <QImage>

#include "Utils/ErrorLog.h"
#include "pictures/ThemePictures.h"
#include "model/MediaList.h"
#include "morvane/Clip.h"
#include "morvane/Resource.h"

namespace {
const int kPreview = 1;
const int kLogo = 0;
} // namespace

// Registered with the resource in the clip object's place. Called on the loader's worker thread
// with the cache's lock held, and hands the file on at once to the clip object's thread, where
// pictures are asked for; the clip object cannot go meanwhile, since withdrawing the listener
// waits for that lock, and a clip object gone before its turn takes nothing.
class ClipObject::Listener : public ResourceListener {
public:
    explicit Listener(ClipObject *clip) : clip_(clip) {}

    void notifyResourceLoaded(int, Resource *resource, bool ok) override {
        if (!ok || !resource)
            return;
        QMetaObject::invokeMethod(
            clip_, [clip = clip_, path = QString::fromStdString(resource->getPath())] { clip->readPreview(path); },
            Qt::QueuedConnection);
    }

private:
    ClipObject *clip_;
};

ClipObject::ClipObject(QObject *parent) : MediaObject(parent), listener_(std::make_unique<Listener>(this)) {}

ClipObject::~ClipObject() { cancelDownload(); }

bool ClipObject::init(AvContent *content, int pluginId) {
    cancelDownload();
    if (!content) {
        MediaObject::init(nullptr, pluginId);
        return false;
    }
    const AvContent::AvType type = content->getAvType();
    if (type != AvContent::AV_TYPE_CLIP && type != AvContent::AV_TYPE_RECORDING &&
        type != AvContent::AV_TYPE_SCHEDULING) {
        VEMO_ERR("ERROR: the clip initialization type isn't clip, recording or scheduling. The type is : %d", type);
        return false;
    }
    MediaObject::init(content, pluginId);
    if (auto *clip = dynamic_cast<Clip *>(content)) {
        rating_ = clip->getRating();
        uploader_ = QString::fromStdString(clip->getUploader());
        viewCount_ = int(clip->getViewCount());
    }
    return true;
}

void ClipObject::downloadLogo() {
    auto *clip = dynamic_cast<Clip *>(getAvContent());
    if (!clip)
        return;
    const int kind = clip->hasResource(kPreview) ? kPreview : clip->hasResource(kLogo) ? kLogo : -1;
    Resource *resource = kind < 0 ? nullptr : clip->getResource(kind);
    if (!resource)
        return;
    if (resource->isLoaded()) {
        readPreview(QString::fromStdString(resource->getPath()));
        return;
    }
    if (loading_ && loading_ != resource)
        cancelDownload();
    loading_ = resource;
    resource->load(getId(), listener_.get(), Resource::POLICY_PERSISTENT, clip->getTitle());
}

void ClipObject::readPreview(const QString &path) {
    // A picture left out is as a failed download: the default logo stays, and nothing is told.
    pictures::decodeFileLater(this, path, [this](const QImage &image) {
        if (!image.isNull())
            deliverPreview(image);
    });
}

void ClipObject::deliverPreview(const QImage &image) {
    const QPixmap pixmap = QPixmap::fromImage(image);
    // A clip object is asked for its picture only while a list holds it; one that a list let go
    // meanwhile keeps the picture to itself.
    if (auto *list = qobject_cast<MediaList *>(getParent()))
        list->setLogo(this, pixmap);
    else
        setLogo(pixmap);
}

void ClipObject::cancelDownload() {
    if (loading_)
        loading_->cancel(listener_.get());
    loading_ = nullptr;
}

void ClipObject::setLogo(QPixmap logo) { logo_ = logo; }

void ClipObject::setDefaultLogo(QPixmap logo) { defaultLogo_ = logo; }

QPixmap ClipObject::getLogo() { return logo_; }

QPixmap ClipObject::getDefaultLogo() { return defaultLogo_; }

double ClipObject::getRating() const { return rating_; }

QString ClipObject::getUploader() const { return uploader_; }

int ClipObject::getViewCount() const { return viewCount_; }

bool ClipObject::lessThanAsc(MediaObject *a, MediaObject *b) { return a->getStartDateTime() < b->getStartDateTime(); }

bool ClipObject::lessThanDesc(MediaObject *a, MediaObject *b) { return a->getStartDateTime() > b->getStartDateTime(); }
