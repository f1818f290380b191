// A view's card hub: it owns the view's four card controllers (notification, recommendation,
// related content, information and menu) and is the view's one entry to them. It shows and hides
// cards by kind, offers actions to the visible ones in ascending kind, keeps a notification above
// every other card, turns presses of the menu cards' buttons into actions for the view or into
// other cards, shows reminders, recorder errors and unavailable features as notifications, and
// passes the receiver's statistics on to the cards' indicators. It subscribes to the engine
// bridge's notifiers itself, once each. GUI thread; the notifiers' signals from engine threads
// arrive queued.
#pragma once

#include <map>

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "cards/CtxHubCardKind.h"

class AbstractNotifier;
class AbstractPluginCfgObject;
class Action;
class ButtonBase;
class CtxAbstractServiceCard;
class CtxBaseCardControl;
class CtxContextCard;
class CtxMenuInfoCardCtrl;
class CtxNotificationCardControl;
class CtxRecommendationCardCtrl;
class CtxRelatedContentCardCtrl;
class MediaList;
class MediaListGroup;
class MediaObject;
class NtfRecorder;
class PlaylistGroup;
class ZRServices;

class CtxMainCardControl : public QObject {
    Q_OBJECT
public:
    using CardWidgets = CtxHubCardKind;
    // How long a reminder shows.
    static constexpr int ReminderTimeout = 60000;

    CtxMainCardControl();
    ~CtxMainCardControl() override;

    // Initialises and registers the controllers and subscribes to them; `animations` switches
    // the cards' transitions on. Runs once.
    void initialize(bool animations);
    // Subscribes to the notifiers of the configuration objects (each once), hands notifiers to
    // the controllers and sets the four availability flags from this list alone.
    void configurationUpdated(QList<AbstractPluginCfgObject *> *configurations);
    void initContent(QList<MediaListGroup *> *groups);
    void clearContent();
    void setCurrentMediaObject(MediaList *list, MediaObject *object);
    void setCurrentMediaListGroup(MediaListGroup *group);
    void setFrontCard(CtxAbstractServiceCard *card, bool swipes);
    void setBackCard(CtxAbstractServiceCard *card, bool swipes);
    void setVerticalScrollDirection(bool vertical);

    // Null for a kind without controller.
    CtxContextCard *getCardView(int kind) const;
    // `timeout` as CtxBaseCardControl::showCard takes it.
    void showCard(CardWidgets kind, int timeout);
    void hideCard(CardWidgets kind);
    void hideCards();
    void hideAllExcept(CardWidgets kind);
    // `timeout` as showCard takes it; `message` is shown as rich text.
    void notify(QString header, QString subheader, QString message, int timeout, bool showCancel, bool showOk,
                bool showIcon, QString cancelText, QString okText);
    Action *handleAction(Action *action);
    bool isAnyCardVisible() const;
    bool getVisibilityState() const;
    void updatePositions();
    void setCardPosition(double x, double y);
    void setBackgroundColor(QColor colour);
    void setCardBackgroundColor(CardWidgets kind, QColor colour);
    void updateContent() {}

    bool broadcastAvailable() const { return broadcast_; }
    bool streamingAvailable() const { return streaming_; }
    bool socialMediaAvailable() const { return socialMedia_; }
    bool recorderAvailable() const { return recorder_; }

    CtxMenuInfoCardCtrl *getMenuInfoControl() const { return menuInfo_; }
    CtxNotificationCardControl *getNotificationControl() const { return notification_; }
    CtxRecommendationCardCtrl *getRecommendationControl() const { return recommendation_; }
    CtxRelatedContentCardCtrl *getRelatedContentControl() const { return related_; }
    ZRServices *getChannelGroup() const;
    PlaylistGroup *getPlaylistGroup() const;

public slots:
    void slot_notify(QString heading, QString subheading, QString text);
    void slot_buttonClicked(ButtonBase *button, MediaList *list, MediaObject *obj);
    void slot_recommendersButtonClicked(MediaList *list, MediaObject *obj);
    void slot_statisticsUpdate(quint32 frequency, quint32 bandwidth, bool isSignalLocked, quint32 signalQuality,
                               quint32 batteryLevel);
    void slot_notificationResponse(bool response);
    void slot_visibilityChanged();
    void slot_reminderEvent(MediaObject *obj);
    void slot_selectionChanged(MediaList *list, MediaObject *obj);
    // Shown whether a card is up or not: a request made with no card on screen fails visibly too.
    void slot_recorderError(QString heading, QString subheading, QString text);

signals:
    void signal_visibilityChanged();
    void signal_cardVisibilityStateChanged();
    void signal_selectionChanged(MediaList *list, MediaObject *obj);
    void signal_extrasButtonPressed(MediaList *list, MediaObject *obj);
    void signal_updateIndicators(int signalQuality, int batteryLevel, bool isSignalLocked);
    void signal_notificationResponse(bool response);
    void signal_handleAction(Action *action);

private:
    void updateZValues();
    void recordButtonPressed(MediaList *list, MediaObject *obj);
    void recommendButtonPressed(MediaList *list, MediaObject *obj);
    void removeSchedulingButtonPressed(MediaList *list, MediaObject *obj);
    void removeRecordingButtonPressed(MediaList *list, MediaObject *obj);
    void playRecordingButtonPressed(MediaList *list, MediaObject *obj);
    // Hides the cards and asks the view for the action on the object.
    void requestAction(int code, MediaList *list, MediaObject *obj);
    // The notifier once connected; false when it was connected before.
    bool subscribe(AbstractNotifier *notifier);
    CtxBaseCardControl *controller(CardWidgets kind) const;
    // The registered controllers in ascending kind.
    QList<CtxBaseCardControl *> controllers() const;

    bool broadcast_ = false;
    bool streaming_ = false;
    bool socialMedia_ = false;
    bool recorder_ = false;
    CtxRelatedContentCardCtrl *related_;
    CtxMenuInfoCardCtrl *menuInfo_;
    CtxNotificationCardControl *notification_;
    CtxRecommendationCardCtrl *recommendation_;
    QPointer<NtfRecorder> recorderNotifier_;
    QPointer<PlaylistGroup> playlists_;
    QPointer<ZRServices> channels_;
    QList<QPointer<AbstractNotifier>> connected_;
    std::map<int, CtxBaseCardControl *> byKind_;
    QPointer<MediaList> currentList_;
    QPointer<MediaObject> currentObject_;
    bool initialized_ = false;
};
