// A clip, recording or scheduled recording of a list: the media object with the clip's rating,
// uploader and view count, read once, and a preview picture of its own that it downloads
// through the engine's resource cache and hands to its list (MediaList::setLogo), which keeps
// it in the object and announces it.
//
// The engine reports a download on its loader's worker thread. The clip object registers a
// small listener of its own with the resource, not itself: the listener reads the file into a
// QImage there and queues it to the clip object, which makes the pixmap on the GUI thread. The
// clip object withdraws the listener before it goes, so no report reaches a deleted object.
#pragma once

#include <memory>

#include "model/MediaObject.h"

class MediaObject;
class Resource;

class ClipObject : public MediaObject {
    Q_OBJECT
public:
    explicit ClipObject(QObject *parent = nullptr);
    ~ClipObject() override;

    // Content of kind clip, recording or scheduling: bound, and rating, uploader and view count
    // read. Null: unbound (the plug-in id kept), false. Any other kind: refused with an error
    // line, false.
    bool init(AvContent *content, int pluginId) override;
    // The preview (resource kind 1, else the logo, kind 0): at once when it is in the cache,
    // else when the download ends. Nothing without either; a failed download leaves the logo
    // as it was.
    void downloadLogo() override;
    void setLogo(QPixmap logo) override;
    void setDefaultLogo(QPixmap logo) override;
    QPixmap getLogo() override;
    QPixmap getDefaultLogo() override;

    double getRating() const;
    QString getUploader() const;
    int getViewCount() const;

    // By start: earlier (later) first.
    static bool lessThanAsc(MediaObject *a, MediaObject *b);
    static bool lessThanDesc(MediaObject *a, MediaObject *b);

private:
    class Listener;

    // The picture in the file `path`, decoded by the picture decoder off the caller's thread, for
    // deliverPreview unless this object is gone by then. GUI thread.
    void readPreview(const QString &path);
    // GUI thread: the decoded picture.
    void deliverPreview(const QImage &image);
    // Withdraws the listener from a download still running.
    void cancelDownload();

    QPixmap logo_;
    QPixmap defaultLogo_;
    double rating_ = 0.0;
    QString uploader_;
    int viewCount_ = 0;
    std::unique_ptr<Listener> listener_;
    Resource *loading_ = nullptr;
};
