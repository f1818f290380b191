// The controller of the social-media recommendation card. So far it keeps its subject and shows
// blank sides: the list cards fill them with the services to recommend through and with who
// recommended the subject.
#pragma once

#include <QPointer>
#include <QString>

#include "cards/CtxBaseCardControl.h"
#include "model/MediaList.h"
#include "model/MediaObject.h"

class CtxInvisibleCard;
class NtfSocialMediaStatus;

class CtxRecommendationCardCtrl : public CtxBaseCardControl {
    Q_OBJECT
public:
    CtxRecommendationCardCtrl() = default;

    // Creates the two sides once; a second call does nothing.
    void initialize() override;
    // A null notifier keeps the present one.
    void setNotifier(NtfSocialMediaStatus *notifier);
    NtfSocialMediaStatus *getNotifier() const { return notifier_; }
    // The subject of the cards; either may be null.
    void setContent(MediaList *list, MediaObject *object);
    MediaList *getMediaList() const { return list_; }
    MediaObject *getMediaObject() const { return object_; }
    // Both show the card with the long time-out.
    void showRecommendCard();
    void showRecommendersCard();

signals:
    void signal_recommendationMessageReceived(QString header, QString subheader, QString message);

private:
    CtxInvisibleCard *front_ = nullptr;
    NtfSocialMediaStatus *notifier_ = nullptr;
    QPointer<MediaList> list_;
    QPointer<MediaObject> object_;
};
