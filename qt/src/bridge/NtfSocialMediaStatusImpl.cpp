#include "bridge/NtfSocialMediaStatusImpl.h"

#include "bridge/SocialMediaPluginHandler.h"
#include "model/MediaList.h"
#include "morvane/SocialMediaPlugin.h"

namespace {

// The programme asked for, else the list's current object.
MediaObject *programOrCurrent(MediaList *service, MediaObject *program) {
    return program ? program : service ? service->getCurrentObject() : nullptr;
}

AvContent *contentOf(MediaList *service, MediaObject *program) {
    if (program)
        return program->getAvContent();
    return service ? service->getAvContent() : nullptr;
}

} // namespace

void NtfSocialMediaStatusImpl::slot_recommendSocialMedia(void *ptr, MediaList *service, MediaObject *program) {
    handler_->sendRecommendation(ptr, contentOf(service, programOrCurrent(service, program)));
}

void NtfSocialMediaStatusImpl::slot_startSocialMediaLogin(void *ptr, QString username) {
    handler_->startLogin(ptr, username.toStdString());
}

void NtfSocialMediaStatusImpl::slot_finalizeSocialMediaLogin(void *ptr, QString verifier) {
    handler_->finalizeLogin(ptr, verifier.toStdString());
}

void NtfSocialMediaStatusImpl::slot_getLoadedSocialMediaPlugins() {
    for (SocialMediaPlugin *plugin : handler_->getPlugins()) {
        const QString user = QString::fromStdString(plugin->getUserName());
        const QString image = QString::fromStdString(plugin->getUserImage());
        const QString name = QString::fromStdString(plugin->getName());
        emit signal_socialMediaPluginLoaded(plugin, name, plugin->isLoggedIn(), user, image);
    }
}

void NtfSocialMediaStatusImpl::slot_getSocialMediaRecommendationsForProgram(MediaList *service,
                                                                            MediaObject *program) {
    MediaObject *used = programOrCurrent(service, program);
    if (!used && !service)
        return;
    AvContent *content = contentOf(service, used);
    if (!content)
        return;
    const QList<SocialMediaRecommendation> found = handler_->getRecommendationsForProgram(content);
    if (!found.isEmpty())
        emit signal_notifySocialMediaRecommendations(service, program, found);
}
