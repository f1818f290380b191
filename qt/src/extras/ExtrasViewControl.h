// The extras of a programme, scheduling, clip or playlist: a programme view and a clip view, each
// with an information tab and a related-videos tab (one page, shared by both views), the strip of
// related clips along the bottom while that tab shows, and the recommendations of the shown item.
// It reaches the engine through the streaming notifier (related clips) and the social-media
// notifiers (recommendations), and the shell only through actions: 10 plays a clip, 25 closes.
//
// GUI thread only. No lock is held anywhere: a notifier may answer from inside a request.
#pragma once

#include <QList>
#include <QPointer>

#include "ThemeReader/AbstractViewControl.h"
#include "bridge/AbstractNotifier.h"
#include "bridge/NtfStreaming.h"
#include "bridge/SocialMediaRecommendation.h"
#include "model/PlaylistObject.h"

class AbstractNotifier;
class ExtrMediaInfoPage;
class ExtrRelatedVideosPage;
class ExtrasView;
class MediaList;
class MediaObject;
class MediaObjectBar;
class Properties;
class QGraphicsScene;
class QGraphicsView;
class UiTimer;
class View;

class ExtrasViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    explicit ExtrasViewControl(QObject *parent = nullptr);
    ~ExtrasViewControl() override;

    void initView() override;
    void initContent(QList<MediaListGroup *> *groups) override;
    void configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) override;
    // While started every code but power off is consumed; the control's own actions pass.
    Action *handleAction(Action *action) override;
    void start(QGraphicsView *view, bool playing) override;
    void stop() override;
    void updateContent() override;
    void clearContent() override;
    void setPlaybackWidget(PlaybackWidget *widget) override;
    void handlePlaybackStart(MediaObject *media, int volume) override;
    void resize(QSize size) override;
    void restoreSettings(QSettings *settings) override;
    // Chooses the view for the object and fills its pages; the view shows at the next start.
    virtual void setMediaObject(MediaObject *object);

    ExtrasView *programView() const { return programView_; }
    ExtrasView *clipView() const { return clipView_; }
    ExtrasView *currentView() const { return currentView_; }
    ExtrMediaInfoPage *programInfoPage() const { return programInfoPage_; }
    ExtrMediaInfoPage *clipInfoPage() const { return clipInfoPage_; }
    ExtrMediaInfoPage *currentInfoPage() const { return currentInfoPage_; }
    ExtrRelatedVideosPage *relatedVideosPage() const { return relatedVideosPage_; }
    MediaObjectBar *mediaBar() const { return mediaBar_; }
    QGraphicsScene *scene() const { return scene_; }
    bool isStarted() const { return started_; }
    bool isSocialMediaAvailable() const { return socialMediaAvailable_; }
    UiTimer *visibilityTimer() const { return visibilityTimer_; }

signals:
    void signal_getSocialMediaRecommendationsForProgram(MediaList *service, MediaObject *program);

public slots:
    void slot_visibilityChanged();
    void slot_closeButtonClicked();
    void slot_pageChanged(QWidget *page);
    void slot_itemSelected(MediaList *list, MediaObject *object);
    void slot_selectedItemClicked(MediaList *list, MediaObject *object);
    void slot_selectNext();
    void slot_selectPrevious();
    void slot_relatedContentUpdated();
    void slot_notifySocialMediaRecommendations(MediaList *list, MediaObject *object,
                                               QList<SocialMediaRecommendation> recommendations);
    void slot_recommendationMessageReceived(QString headline, QString subheadline, QString message);
    void slot_loginFirstStepCompleted(void *ptr, QString pluginName, QString authorizationUri,
                                      bool manualVerifierEntry);
    void slot_userLoggedIn(void *ptr, QString pluginName, QString userName, QString userImageUrl);
    void slot_userLoggedOut(void *ptr, QString pluginName, QString userName);
    void slot_socialMediaPluginLoaded(void *ptr, QString pluginName, bool loggedIn, QString userName,
                                      QString userImageUrl);

private:
    void showWindow(View *view, bool show);
    void handleMask();
    // The strip over the related-videos page.
    void raiseStrip();
    // Asks the social-media notifiers for the recommendations of the object.
    void requestRecommendations(MediaList *list, MediaObject *object);
    void connectSocialMedia(AbstractNotifier *notifier);
    void emitAction(int code, MediaObject *object);

    Properties *properties_ = nullptr;
    bool compositeRendering_ = false;
    bool started_ = false;
    UiTimer *visibilityTimer_;
    ExtrasView *programView_;
    ExtrasView *clipView_;
    ExtrasView *currentView_ = nullptr;
    ExtrMediaInfoPage *programInfoPage_;
    ExtrMediaInfoPage *clipInfoPage_;
    ExtrMediaInfoPage *currentInfoPage_ = nullptr;
    ExtrRelatedVideosPage *relatedVideosPage_;
    QPointer<QGraphicsView> graphicsView_;
    QGraphicsScene *scene_;
    QPointer<NtfStreaming> streamingNotifier_;
    QList<QPointer<AbstractNotifier>> socialMediaNotifiers_;
    bool broadcastAvailable_ = false;
    MediaObjectBar *mediaBar_;
    bool socialMediaAvailable_ = false;
    // The playlist of the last related-clips search: the strip shows it in preference to other
    // playlists of the same role.
    QPointer<PlaylistObject> relatedSearch_;
};
