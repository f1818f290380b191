// The common face of the extras pages and of the information blocks inside them: each shows one
// media object of one media list, may show a picture of it, and can be emptied. The extras
// control and the pages drive all of them through these three operations.
#pragma once

#include <QPixmap>
#include <QWidget>

class MediaList;
class MediaObject;

class ExtrMediaWidget : public QWidget {
    Q_OBJECT
public:
    explicit ExtrMediaWidget(QWidget *parent = nullptr) : QWidget(parent) {}
    ~ExtrMediaWidget() override = default;

    // The list is the object's own, whose logo and removal signals a page follows.
    virtual void setMediaContent(MediaList *list, MediaObject *object) = 0;
    // Shown where the widget has a place for a picture, else ignored.
    virtual void setPreviewImage(const QPixmap &pixmap) = 0;
    virtual void reset() = 0;
};
