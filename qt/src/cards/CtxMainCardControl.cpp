#define VEMO_LOG_SOURCE "src/CtxMainCardControl"
#include "cards/CtxMainCardControl.h"

#include "Utils/ErrorLog.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/NtfBroadcastStatistics.h"
#include "bridge/NtfRecorder.h"
#include "bridge/NtfReminder.h"
#include "bridge/NtfSocialMediaStatus.h"
#include "bridge/NtfStreaming.h"
#include "cards/CtxMenuInfoCardCtrl.h"
#include "cards/CtxNotificationCard.h"
#include "cards/CtxNotificationCardControl.h"
#include "cards/CtxRecommendationCardCtrl.h"
#include "cards/CtxRelatedContentCardCtrl.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "model/ZRServices.h"
#include "widgets/Action.h"
#include "widgets/ButtonBase.h"

CtxMainCardControl::CtxMainCardControl()
    : related_(new CtxRelatedContentCardCtrl), menuInfo_(new CtxMenuInfoCardCtrl),
      notification_(new CtxNotificationCardControl), recommendation_(new CtxRecommendationCardCtrl) {}

CtxMainCardControl::~CtxMainCardControl() {
    byKind_.clear();
    delete related_;
    delete menuInfo_;
    delete notification_;
    delete recommendation_;
}

void CtxMainCardControl::initialize(bool animations) {
    if (initialized_) {
        VEMO_ERR("initialize() runs once");
        return;
    }
    related_->initialize();
    menuInfo_->initialize();
    notification_->initialize();
    recommendation_->initialize();
    byKind_ = {{int(CardWidgets::Notification), notification_},
               {int(CardWidgets::InfoAndMenu), menuInfo_},
               {int(CardWidgets::RelatedContent), related_},
               {int(CardWidgets::Recommendation), recommendation_}};
    updateZValues();
    if (animations)
        for (CtxBaseCardControl *control : {static_cast<CtxBaseCardControl *>(related_),
                                            static_cast<CtxBaseCardControl *>(menuInfo_),
                                            static_cast<CtxBaseCardControl *>(notification_),
                                            static_cast<CtxBaseCardControl *>(recommendation_)})
            control->enableAnimations(true);
    connect(menuInfo_, &CtxMenuInfoCardCtrl::signal_selectionChanged, this, &CtxMainCardControl::slot_selectionChanged);
    connect(menuInfo_, &CtxBaseCardControl::signal_visibilityChanged, this, &CtxMainCardControl::slot_visibilityChanged);
    connect(notification_, &CtxNotificationCardControl::signal_notificationResponse, this,
            &CtxMainCardControl::slot_notificationResponse);
    for (CtxBaseCardControl *control : {static_cast<CtxBaseCardControl *>(notification_),
                                        static_cast<CtxBaseCardControl *>(related_),
                                        static_cast<CtxBaseCardControl *>(recommendation_)})
        connect(control, &CtxBaseCardControl::signal_visibilityChanged, this,
                &CtxMainCardControl::slot_visibilityChanged);
    connect(recommendation_, &CtxRecommendationCardCtrl::signal_recommendationMessageReceived, this,
            &CtxMainCardControl::slot_notify);
    initialized_ = true;
}

void CtxMainCardControl::updateZValues() {
    const qreal z = menuInfo_->getCardWidget()->zValue();
    related_->getCardWidget()->setZValue(z + 1);
    recommendation_->getCardWidget()->setZValue(z + 2);
    notification_->getCardWidget()->setZValue(z + 3);
}

bool CtxMainCardControl::subscribe(AbstractNotifier *notifier) {
    if (connected_.contains(notifier))
        return false;
    connected_.removeAll(nullptr);
    connected_.append(notifier);
    return true;
}

void CtxMainCardControl::configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) {
    bool broadcast = false, streaming = false, socialMedia = false, recorder = false;
    for (AbstractPluginCfgObject *configuration : configurations ? *configurations : QList<AbstractPluginCfgObject *>{}) {
        if (!configuration)
            continue;
        switch (configuration->getPluginType()) {
        case AbstractPluginCfgObject::BROADCAST: {
            broadcast = true;
            auto *statistics =
                qobject_cast<NtfBroadcastStatistics *>(configuration->getNotifier(AbstractNotifier::BROADCAST_STATISTICS));
            if (statistics && subscribe(statistics))
                connect(statistics, &NtfBroadcastStatistics::signal_statisticsUpdate, this,
                        &CtxMainCardControl::slot_statisticsUpdate);
            if (auto *notifier = qobject_cast<NtfRecorder *>(configuration->getNotifier(AbstractNotifier::RECORDER))) {
                recorder = true;
                if (subscribe(notifier)) {
                    connect(notifier, &NtfRecorder::signal_error, this, &CtxMainCardControl::slot_recorderError);
                    recorderNotifier_ = notifier;
                }
            }
            break;
        }
        case AbstractPluginCfgObject::STREAMING:
            streaming = true;
            // A notifier of this type that is no streaming one leaves the card without any.
            if (AbstractNotifier *notifier = configuration->getNotifier(AbstractNotifier::STREAMING))
                related_->setNotifier(qobject_cast<NtfStreaming *>(notifier));
            break;
        case AbstractPluginCfgObject::SOCIAL_MEDIA:
            socialMedia = true;
            if (auto *notifier = qobject_cast<NtfSocialMediaStatus *>(
                    configuration->getNotifier(AbstractNotifier::SOCIAL_MEDIA_STATUS)))
                recommendation_->setNotifier(notifier);
            break;
        case AbstractPluginCfgObject::SYSTEM:
            if (auto *reminder = qobject_cast<NtfReminder *>(configuration->getNotifier(AbstractNotifier::REMINDER));
                reminder && subscribe(reminder))
                connect(reminder, &NtfReminder::signal_reminderEvent, this, &CtxMainCardControl::slot_reminderEvent);
            break;
        default:
            break;
        }
    }
    broadcast_ = broadcast;
    streaming_ = streaming;
    socialMedia_ = socialMedia;
    recorder_ = recorder;
}

void CtxMainCardControl::initContent(QList<MediaListGroup *> *groups) {
    if (!groups)
        return;
    for (MediaListGroup *group : std::as_const(*groups)) {
        if (!group)
            continue;
        if (group->getType() == MediaObject::TYPE_GROUP_CHANNELS)
            channels_ = qobject_cast<ZRServices *>(group);
        if (group->getType() == MediaObject::TYPE_GROUP_PLAYLISTS)
            playlists_ = qobject_cast<PlaylistGroup *>(group);
    }
}

ZRServices *CtxMainCardControl::getChannelGroup() const { return channels_; }

PlaylistGroup *CtxMainCardControl::getPlaylistGroup() const { return playlists_; }

void CtxMainCardControl::clearContent() {
    channels_ = nullptr;
    playlists_ = nullptr;
    recommendation_->setContent(nullptr, nullptr);
    menuInfo_->setCurrentMediaObject(nullptr, nullptr);
}

void CtxMainCardControl::setCurrentMediaObject(MediaList *list, MediaObject *object) {
    currentList_ = list;
    currentObject_ = object;
    if (initialized_)
        menuInfo_->setCurrentMediaObject(list, object);
}

void CtxMainCardControl::setCurrentMediaListGroup(MediaListGroup *group) {
    if (initialized_ && group)
        menuInfo_->setMediaListGroup(group);
}

void CtxMainCardControl::setFrontCard(CtxAbstractServiceCard *card, bool swipes) {
    if (initialized_)
        menuInfo_->setFrontCard(card, swipes);
}

void CtxMainCardControl::setBackCard(CtxAbstractServiceCard *card, bool swipes) {
    if (initialized_)
        menuInfo_->setBackCard(card, swipes);
}

void CtxMainCardControl::setVerticalScrollDirection(bool vertical) { menuInfo_->setVerticalScrollDirection(vertical); }

CtxBaseCardControl *CtxMainCardControl::controller(CardWidgets kind) const {
    const auto found = byKind_.find(int(kind));
    return found == byKind_.end() ? nullptr : found->second;
}

QList<CtxBaseCardControl *> CtxMainCardControl::controllers() const {
    QList<CtxBaseCardControl *> all;
    for (const auto &[kind, control] : byKind_)
        all.append(control);
    return all;
}

CtxContextCard *CtxMainCardControl::getCardView(int kind) const {
    CtxBaseCardControl *control = controller(CardWidgets(kind));
    return control ? control->getCardWidget() : nullptr;
}

void CtxMainCardControl::showCard(CardWidgets kind, int timeout) {
    if (CtxBaseCardControl *control = controller(kind))
        control->showCard(timeout);
    emit signal_cardVisibilityStateChanged();
}

void CtxMainCardControl::hideCard(CardWidgets kind) {
    if (CtxBaseCardControl *control = controller(kind))
        control->hideCard();
}

void CtxMainCardControl::hideCards() {
    for (CtxBaseCardControl *control : controllers())
        control->hideCard();
    emit signal_cardVisibilityStateChanged();
}

void CtxMainCardControl::hideAllExcept(CardWidgets kind) {
    for (const auto &[k, control] : byKind_)
        if (k != int(kind))
            control->hideCard();
}

Action *CtxMainCardControl::handleAction(Action *action) {
    if (!action)
        return action;
    for (CtxBaseCardControl *control : controllers())
        if (control->getCardWidget() && control->getCardWidget()->isVisible())
            control->handleAction(action);
    return action;
}

bool CtxMainCardControl::isAnyCardVisible() const {
    for (const auto &[kind, control] : byKind_)
        if (control->getCardWidget() && control->getCardWidget()->isVisible())
            return true;
    return false;
}

bool CtxMainCardControl::getVisibilityState() const {
    for (const auto &[kind, control] : byKind_)
        if (control->getVisibilityState())
            return true;
    return false;
}

void CtxMainCardControl::updatePositions() {
    for (CtxBaseCardControl *control : controllers())
        control->setDefaultSizeAndPosition();
}

void CtxMainCardControl::setCardPosition(double x, double y) {
    for (CtxBaseCardControl *control : controllers())
        control->setCardPosition(x, y);
}

void CtxMainCardControl::setBackgroundColor(QColor colour) {
    for (CtxBaseCardControl *control : controllers())
        control->CtxBaseCardControl::setBackgroundColor(colour);
}

void CtxMainCardControl::setCardBackgroundColor(CardWidgets kind, QColor colour) {
    if (CtxBaseCardControl *control = controller(kind))
        control->CtxBaseCardControl::setBackgroundColor(colour);
}

void CtxMainCardControl::notify(QString header, QString subheader, QString message, int timeout, bool showCancel,
                                bool showOk, bool showIcon, QString cancelText, QString okText) {
    if (!initialized_) {
        VEMO_ERR("notify before initialize()");
        return;
    }
    notification_->showCard(timeout);
    notification_->notify(header, subheader, message, timeout, showCancel, showOk, showIcon, cancelText, okText);
}

void CtxMainCardControl::slot_notify(QString heading, QString subheading, QString text) {
    notify(heading, subheading, text, 0, false, false, false, QString(), QString());
}

void CtxMainCardControl::slot_buttonClicked(ButtonBase *button, MediaList *list, MediaObject *obj) {
    menuInfo_->restartTimer();
    if (!button)
        return;
    switch (button->getType()) {
    case ButtonBase::BUTTON_EXTRAS:
        if (list && obj)
            emit signal_extrasButtonPressed(list, obj);
        break;
    case ButtonBase::BUTTON_FAVORITE_ADD: {
        auto *playlist = qobject_cast<PlaylistObject *>(list);
        if (playlist && playlist->getType() == MediaObject::TYPE_PLAYLIST &&
            playlist->getPlaylistRole() == PlaylistObject::ROLE_FAVORITES)
            hideCards();
        break;
    }
    case ButtonBase::BUTTON_RECOMMEND:
        recommendButtonPressed(list, obj);
        break;
    case ButtonBase::BUTTON_RECORD_START:
        recordButtonPressed(list, obj);
        break;
    case ButtonBase::BUTTON_RECORD_STOP:
    case ButtonBase::BUTTON_SCHEDULING_REMOVE:
        removeSchedulingButtonPressed(list, obj);
        break;
    case ButtonBase::BUTTON_RECORD_REMOVE:
        removeRecordingButtonPressed(list, obj);
        break;
    case ButtonBase::BUTTON_RECORD_PLAY:
        playRecordingButtonPressed(list, obj);
        break;
    default:
        break;
    }
}

void CtxMainCardControl::removeSchedulingButtonPressed(MediaList *list, MediaObject *obj) {
    if (recorderNotifier_ && list && obj)
        requestAction(Action::REMOVE_RECORDING, list, obj);
}

void CtxMainCardControl::removeRecordingButtonPressed(MediaList *list, MediaObject *obj) {
    // Never the recording that plays: its file would go from under the player.
    if (recorderNotifier_ && list && obj && obj->isRecording() && !obj->isPlaying())
        requestAction(Action::REMOVE_RECORDING, list, obj);
}

void CtxMainCardControl::playRecordingButtonPressed(MediaList *list, MediaObject *obj) {
    if (list && obj && obj->isRecording())
        requestAction(Action::PLAY, list, obj);
}

void CtxMainCardControl::requestAction(int code, MediaList *list, MediaObject *obj) {
    auto *action = new Action(this, Action::Actions(code));
    action->setSender(this);
    action->setMediaObject(obj);
    action->setMediaList(list);
    hideCards();
    emit signal_handleAction(action);
}

void CtxMainCardControl::recordButtonPressed(MediaList *list, MediaObject *obj) {
    if (!broadcast_) {
        VEMO_ERR("bcast not available!");
        return;
    }
    if (!recorderNotifier_) {
        VEMO_ERR("btfRecorder not available!");
    } else if (list && obj) {
        auto *action = new Action(this, obj->isRecorded() ? Action::REMOVE_RECORDING : Action::RECORD);
        action->setSender(this);
        action->setMediaObject(obj);
        action->setMediaList(list);
        emit signal_handleAction(action);
    } else {
        notify(tr("recording.timer.setting.failed.heading"), QString(), tr("recording.timer.setting.failed.no.program"),
               0, false, false, false, QString(), QString());
    }
    menuInfo_->updateCardContents();
}

void CtxMainCardControl::recommendButtonPressed(MediaList *list, MediaObject *obj) {
    if (!socialMedia_) {
        notify(tr("feature.info.title.notavailable"), tr("feature.info.heading.notavailable"),
               tr("feature.info.text.notavailable"), 0, false, false, false, QString(), QString());
        return;
    }
    if (!initialized_)
        return;
    updateZValues();
    recommendation_->setContent(list, obj);
    recommendation_->showRecommendCard();
    menuInfo_->stopTimer();
}

void CtxMainCardControl::slot_recommendersButtonClicked(MediaList *list, MediaObject *obj) {
    if (!initialized_)
        return;
    menuInfo_->restartTimer();
    updateZValues();
    recommendation_->setContent(list, obj);
    recommendation_->showRecommendersCard();
    menuInfo_->stopTimer();
}

void CtxMainCardControl::slot_statisticsUpdate(quint32, quint32, bool isSignalLocked, quint32 signalQuality,
                                               quint32 batteryLevel) {
    emit signal_updateIndicators(int(signalQuality), int(batteryLevel), isSignalLocked);
}

void CtxMainCardControl::slot_notificationResponse(bool response) { emit signal_notificationResponse(response); }

void CtxMainCardControl::slot_visibilityChanged() {
    emit signal_visibilityChanged();
    emit signal_cardVisibilityStateChanged();
}

void CtxMainCardControl::slot_reminderEvent(MediaObject *obj) {
    if (!obj)
        return;
    const QString title = obj->getTitle();
    notification_->notify(tr("reminder.title"), title,
                          CtxNotificationCard::messageFromOutsideText(tr("reminder.starts%1").arg(title)),
                          ReminderTimeout, false, false, false, QString(), QString());
}

void CtxMainCardControl::slot_selectionChanged(MediaList *list, MediaObject *obj) {
    emit signal_selectionChanged(list, obj);
}

void CtxMainCardControl::slot_recorderError(QString heading, QString subheading, QString text) {
    menuInfo_->updateCardContents();
    notify(heading, subheading, CtxNotificationCard::messageFromOutsideText(text), 0, false, false, true, QString(),
           QString());
}
