// The social-media notifier over its handler, which owns it.
#pragma once

#include "bridge/NtfSocialMediaStatus.h"

class SocialMediaPluginHandler;

class NtfSocialMediaStatusImpl : public NtfSocialMediaStatus {
    Q_OBJECT
public:
    explicit NtfSocialMediaStatusImpl(SocialMediaPluginHandler *handler, QObject *parent = nullptr)
        : NtfSocialMediaStatus(parent), handler_(handler) {}

    void output_recommendationMessageReceived(QString headline, QString subheadline, QString message) {
        emit signal_recommendationMessageReceived(headline, subheadline, message);
    }
    void output_loginFirstStepCompleted(void *ptr, QString pluginName, QString authorizationUri,
                                        bool manualVerifierEntry) {
        emit signal_loginFirstStepCompleted(ptr, pluginName, authorizationUri, manualVerifierEntry);
    }
    void output_userLoggedIn(void *ptr, QString pluginName, QString userName, QString userImageUrl) {
        emit signal_userLoggedIn(ptr, pluginName, userName, userImageUrl);
    }
    void output_userLoggedOut(void *ptr, QString pluginName, QString userName) {
        emit signal_userLoggedOut(ptr, pluginName, userName);
    }
    void output_notifySocialMediaRecommendations(void *ptr, QList<SocialMediaRecommendation> recommendations) {
        emit signal_notifySocialMediaRecommendations(ptr, recommendations);
    }

public slots:
    void slot_recommendSocialMedia(void *ptr, MediaList *service, MediaObject *program) override;
    void slot_startSocialMediaLogin(void *ptr, QString username) override;
    void slot_finalizeSocialMediaLogin(void *ptr, QString verifier) override;
    void slot_getLoadedSocialMediaPlugins() override;
    void slot_getSocialMediaRecommendationsForProgram(MediaList *service, MediaObject *program) override;

private:
    SocialMediaPluginHandler *handler_;
};
