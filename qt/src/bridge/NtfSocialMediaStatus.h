// Notifier of the social-media plug-ins (type 5): log-in steps, users, recommendations and
// recommendation messages, and the requests of the views. A plug-in travels as an untyped
// pointer. The signals may come on a plug-in's thread; receivers in the GUI thread get them
// queued.
#pragma once

#include <QList>
#include <QString>

#include "bridge/AbstractNotifier.h"
#include "bridge/SocialMediaRecommendation.h"

class MediaList;
class MediaObject;

class NtfSocialMediaStatus : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfSocialMediaStatus(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfSocialMediaStatus"); }
    NotifierType getType() override { return SOCIAL_MEDIA_STATUS; }

public slots:
    virtual void slot_recommendSocialMedia(void *ptr, MediaList *service, MediaObject *program) = 0;
    virtual void slot_startSocialMediaLogin(void *ptr, QString username) = 0;
    virtual void slot_finalizeSocialMediaLogin(void *ptr, QString verifier) = 0;
    virtual void slot_getLoadedSocialMediaPlugins() = 0;
    virtual void slot_getSocialMediaRecommendationsForProgram(MediaList *service, MediaObject *program) = 0;

signals:
    void signal_recommendationMessageReceived(QString headline, QString subheadline, QString message);
    void signal_loginFirstStepCompleted(void *ptr, QString plugin_name, QString authorization_uri,
                                        bool manualVerifierEntry);
    void signal_userLoggedIn(void *ptr, QString plugin_name, QString user_name, QString user_img_url);
    void signal_userLoggedOut(void *ptr, QString plugin_name, QString user_name);
    void signal_notifySocialMediaRecommendations(void *ptr, QList<SocialMediaRecommendation> recommendations);
    void signal_socialMediaPluginLoaded(void *ptr, QString plugin_name, bool loggedIn, QString username,
                                        QString user_img_url);
    void signal_notifySocialMediaRecommendations(MediaList *service, MediaObject *program,
                                                 QList<SocialMediaRecommendation> recommendations);
};
