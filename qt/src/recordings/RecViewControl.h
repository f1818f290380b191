// The recordings screen's control: the recordings view in a scene of its own with the card hub's
// card views, the menu and information cards of recordings and schedulings, the card placed
// beside the chosen cell, the hub's actions passed on to the shell, and the navigation keys
// taken while the screen is current. GUI thread only.
#pragma once

#include <QGraphicsView>
#include <QPointer>
#include <QRectF>

#include "ThemeReader/AbstractViewControl.h"

class CtxAbstractServiceCard;
class CtxMainCardControl;
class MediaList;
class MediaObject;
class Properties;
class QGraphicsScene;
class RecView;
class SwipeGestureRecognizer;

class RecViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    explicit RecViewControl(QObject *parent = nullptr);
    ~RecViewControl() override;

    void initView() override;
    void initContent(QList<MediaListGroup *> *groups) override;
    void configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) override;
    // Offers the action to the hub and the view, then takes the navigation codes.
    Action *handleAction(Action *action) override;
    void start(QGraphicsView *view, bool playing) override;
    void stop() override;
    void updateContent() override;
    void clearContent() override;
    void setPlaybackWidget(PlaybackWidget *widget) override;
    void handlePlaybackStart(MediaObject *media, int volume) override;
    void resize(QSize size) override;
    void restoreSettings(QSettings *settings) override;
    // False shows the recordings, true the scheduled recordings.
    virtual void setRecordingViewMode(bool schedulings);

    // The faces of the hub's information and menu card for the object's state.
    void setMenuCardButtons(MediaList *list, MediaObject *object);
    void setButtons() {}

    RecView *recView() const { return recView_; }
    CtxMainCardControl *cardControl() const { return cardControl_; }
    QGraphicsScene *scene() const { return scene_; }
    CtxAbstractServiceCard *recordingMenuCard() const { return recordingMenuCard_; }
    CtxAbstractServiceCard *activeRecordingMenuCard() const { return activeRecordingMenuCard_; }
    CtxAbstractServiceCard *schedulingMenuCard() const { return schedulingMenuCard_; }
    CtxAbstractServiceCard *recordingInfoCard() const { return recordingInfoCard_; }
    CtxAbstractServiceCard *schedulingInfoCard() const { return schedulingInfoCard_; }

public slots:
    void slot_backButtonClicked();
    void slot_searchButtonClicked();
    void slot_play(MediaObject *mediaObject);
    void slot_showProgramInfoCard(MediaList *mediaList, MediaObject *mediaObject, QRectF itemWidgetRect);
    void slot_hideProgramInfoCard();
    void slot_actionReceived(Action *action);
    void slot_controlCardVisibilityStateChanged();
    void slot_menucard_extras_btn_pressed(MediaList *list, MediaObject *obj);

private:
    void emitAction(int code, MediaObject *object = nullptr);
    bool blurEnabled() const;

    CtxMainCardControl *cardControl_ = nullptr;
    Properties *properties_ = nullptr;
    RecView *recView_ = nullptr;
    QPointer<QGraphicsView> graphicsView_;
    QGraphicsScene *scene_ = nullptr;
    CtxAbstractServiceCard *recordingMenuCard_ = nullptr;
    CtxAbstractServiceCard *activeRecordingMenuCard_ = nullptr;
    CtxAbstractServiceCard *recordingInfoCard_ = nullptr;
    CtxAbstractServiceCard *schedulingMenuCard_ = nullptr;
    CtxAbstractServiceCard *schedulingInfoCard_ = nullptr;
    bool compositeRendering_ = false;
    SwipeGestureRecognizer *swipeRecognizer_ = nullptr;
};
