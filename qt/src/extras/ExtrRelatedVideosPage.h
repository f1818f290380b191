// The related-videos tab of the extras views: one clip of the clips found for the shown item,
// with its picture above the information block and, while a social-media plug-in is loaded, the
// people who recommended it. The clips themselves stand in the extras control's strip; a swipe
// on the page asks for the next or previous one, a click on the picture plays the clip. Without
// a streaming plug-in the page shows a notice that the feature is missing.
#pragma once

#include <QList>
#include <QPointer>

#include "bridge/SocialMediaRecommendation.h"
#include "extras/ExtrMediaWidget.h"
#include "model/MediaList.h"
#include "model/MediaObject.h"

class ClipObject;
class ExtrMediaInfoWidget;
class PlaylistObject;
class PreviewImageWidget;
class Properties;
class QHBoxLayout;
class QVBoxLayout;
class ScmRecommenderListWidget;
class SwipeGesture;
class SwipeGestureRecognizer;

class ExtrRelatedVideosPage : public ExtrMediaWidget {
    Q_OBJECT
public:
    explicit ExtrRelatedVideosPage(Properties *properties, QWidget *parent = nullptr);
    ~ExtrRelatedVideosPage() override;

    void setMediaContent(MediaList *list, MediaObject *object) override;
    // The picture comes from the playlist's logos only; this reaches the information block,
    // whose own picture is off.
    void setPreviewImage(const QPixmap &pixmap) override;
    void reset() override;
    void updateView(PlaylistObject *playlist, ClipObject *clip);
    void resetRecommenders();
    bool hasMediaContent() const { return !currentObject_.isNull(); }
    MediaObject *getCurrentObject() const { return currentObject_; }
    MediaList *getCurrentList() const { return currentList_; }
    void streamingServicesAvailable(bool available);
    void socialMediaAvailable(bool available);
    void broadcastServicesAvailable(bool) {}
    void setPreferredPageHeight(int height);
    void setRecommenders(const QList<SocialMediaRecommendation> &recommendations);
    void swipeTriggered(SwipeGesture *swipe);

    PreviewImageWidget *previewImage() const { return previewImage_; }
    ExtrMediaInfoWidget *infoWidget() const { return infoWidget_; }
    ScmRecommenderListWidget *recommenderList() const { return recommenderList_; }
    QWidget *notice() const { return notice_; }
    bool hasInfoColumn() const;
    bool hasRecommenderColumn() const;

signals:
    void signal_previewImageClicked(MediaList *list, MediaObject *object);
    void signal_selectPrevious();
    void signal_selectNext();

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slot_logoUpdated(MediaList *list, MediaObject *object);
    void slot_previewImageClicked();
    void slot_swipeEvent(SwipeGesture *swipe, QObject *target);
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
    SwipeGestureRecognizer *swipeRecognizer_;
    QHBoxLayout *pageLayout_;
    QVBoxLayout *infoLayout_;
    QWidget *notice_ = nullptr;
};
