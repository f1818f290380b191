// The controller of the social-media recommendation cards: a recommend-via card (the services,
// with their log-in state) and a recommenders card (who recommended the subject), one shown at a
// time. It is the cards' only link to the social-media notifier: it sends the notifier the
// user's requests and brings its reports to the cards, and it runs the user's side of a log-in
// (the service's page in the browser, then a PIN when the service asks for one, in a dialog that
// answers through its signal: no event loop of its own runs inside the report).
#pragma once

#include <QInputDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include "bridge/NtfSocialMediaStatus.h"
#include "bridge/SocialMediaRecommendation.h"
#include "cards/CtxBaseCardControl.h"
#include "cards/CtxInvisibleCard.h"
#include "cards/CtxRecommendationCard.h"
#include "model/MediaList.h"
#include "model/MediaObject.h"

class CtxRecommendationCardCtrl : public CtxBaseCardControl {
    Q_OBJECT
public:
    CtxRecommendationCardCtrl() = default;
    ~CtxRecommendationCardCtrl() override;

    // Creates the cards once; a second call does nothing.
    void initialize() override;
    // Binds the notifier in both directions, each connection once; a notifier bound before is
    // let go. A null notifier is refused with a log line and the present one kept.
    void setNotifier(NtfSocialMediaStatus *notifier);
    NtfSocialMediaStatus *getNotifier() const { return notifier_; }
    // The subject of the cards; either may be null (a null object stands for the list's current
    // one). Both are followed: one that goes away is not recommended.
    void setContent(MediaList *list, MediaObject *object);
    MediaList *getMediaList() const { return list_; }
    MediaObject *getMediaObject() const { return object_; }
    // Both fill their card from the notifier's answer, then show it with the long time-out.
    void showRecommendCard();
    void showRecommendersCard();
    // Stores the colour and gives it to the recommend-via card.
    void setBackgroundColor(QColor colour);
    // The recommenders card first, else the recommend-via card, while shown; the base's hiding
    // keys do not apply.
    void handleAction(Action *action) override;

    CtxRecommendationCard *getRecommendViaCard() const { return via_; }
    CtxRecommendationCard *getRecommendersCard() const { return recommenders_; }

public slots:
    void slot_closeRecommendationCard();
    void slot_recommendViaButtonPressed(void *ptr);
    void slot_socialMediaLoginUser(void *ptr, QString username);
    void slot_recommendationMessageReceived(QString headline, QString subheadline, QString message);
    void slot_loginFirstStepCompleted(void *ptr, QString plugin_name, QString authorization_uri,
                                      bool manualVerifierEntry);
    void slot_userLoggedIn(void *ptr, QString plugin_name, QString user_name, QString user_img_url);
    void slot_userLoggedOut(void *ptr, QString plugin_name, QString user_name);
    void slot_socialMediaPluginLoaded(void *ptr, QString plugin_name, bool loggedIn, QString username,
                                      QString user_img_url);
    void slot_notifySocialMediaRecommendations(MediaList *list, MediaObject *object,
                                               QList<SocialMediaRecommendation> recommendations);
    void slot_notifySocialMediaRecommendations(void *ptr, QList<SocialMediaRecommendation> recommendations);

signals:
    void signal_recommendSocialMedia(void *ptr, MediaList *list, MediaObject *object);
    void signal_startSocialMediaLogin(void *ptr, QString username);
    void signal_finalizeSocialMediaLogin(void *ptr, QString verifier);
    void signal_getLoadedSocialMediaPlugins();
    void signal_getSocialMediaRecommendationsForProgram(MediaList *service, MediaObject *program);
    void signal_recommendationMessageReceived(QString headline, QString subheadline, QString message);

private:
    void connectNotifier(NtfSocialMediaStatus *notifier, bool connecting);
    // The window the PIN dialog belongs to: that of the view that shows the card.
    QWidget *dialogParent() const;

    QPointer<CtxRecommendationCard> via_;
    QPointer<CtxRecommendationCard> recommenders_;
    QPointer<CtxInvisibleCard> invisible_;
    // The open PIN question; a later first step replaces it.
    QPointer<QInputDialog> pinDialog_;
    QPointer<NtfSocialMediaStatus> notifier_;
    QPointer<MediaList> list_;
    QPointer<MediaObject> object_;
    bool listGiven_ = false;
    bool objectGiven_ = false;
};
