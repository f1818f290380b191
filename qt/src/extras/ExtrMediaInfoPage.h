// The information tab of an extras view: an optional preview picture above the information
// block, and, while a social-media plug-in is loaded, the people who recommended the object in a
// second column. It follows the object's list: a new logo of the shown clip becomes the picture,
// and when the object is about to leave the list the page empties itself and says so.
#pragma once

#include <QList>
#include <QPointer>

#include "bridge/SocialMediaRecommendation.h"
#include "extras/ExtrMediaWidget.h"
#include "model/MediaList.h"
#include "model/MediaObject.h"

class ExtrMediaInfoWidget;
class PreviewImageWidget;
class Properties;
class QHBoxLayout;
class QVBoxLayout;
class ScmRecommenderListWidget;

class ExtrMediaInfoPage : public ExtrMediaWidget {
    Q_OBJECT
public:
    explicit ExtrMediaInfoPage(Properties *properties, QWidget *parent = nullptr);
    ~ExtrMediaInfoPage() override;

    // Both must be non-null.
    void setMediaContent(MediaList *list, MediaObject *object) override;
    // Shown only while the preview row is on, and only a non-null picture.
    void setPreviewImage(const QPixmap &pixmap) override;
    void reset() override;
    MediaObject *getCurrentObject() const { return currentObject_; }
    MediaList *getCurrentList() const { return currentList_; }
    void showPreviewImageWidget(bool show);
    void socialMediaAvailable(bool available);
    void setPreferredPageHeight(int height);
    void setRecommenders(const QList<SocialMediaRecommendation> &recommendations);
    void broadcastServicesAvailable(bool) {}
    void streamingServicesAvailable(bool) {}

    PreviewImageWidget *previewImage() const { return previewImage_; }
    ExtrMediaInfoWidget *infoWidget() const { return infoWidget_; }
    ScmRecommenderListWidget *recommenderList() const { return recommenderList_; }
    bool isPreviewImageShown() const { return previewImageShown_; }
    bool hasRecommenderColumn() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slot_logoUpdated(MediaList *list, MediaObject *object);
    void slot_mediaObjectIsToBeRemoved(MediaList *list, MediaObject *object);
    void slot_infoWidgetHeightChanged(int infoHeight);

private:
    void followList(bool follow);

    Properties *properties_;
    QPointer<MediaObject> currentObject_;
    QPointer<MediaList> currentList_;
    PreviewImageWidget *previewImage_;
    ExtrMediaInfoWidget *infoWidget_;
    ScmRecommenderListWidget *recommenderList_;
    QVBoxLayout *recommenderLayout_;
    QHBoxLayout *pageLayout_;
    QVBoxLayout *infoLayout_;
    QHBoxLayout *previewImageLayout_;
    bool previewImageShown_ = false;
};
