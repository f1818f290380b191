#define VEMO_LOG_SOURCE "src/CtxRecommendationCardCtrl"

#include "cards/CtxRecommendationCardCtrl.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include "Utils/ErrorLog.h"
#include "bridge/NtfSocialMediaStatus.h"
#include "cards/CtxInvisibleCard.h"
#include "cards/CtxRecommendationCard.h"
#include "cards/OutsideWeb.h"

CtxRecommendationCardCtrl::~CtxRecommendationCardCtrl() {
    delete pinDialog_;
    delete via_;
    delete recommenders_;
    delete invisible_;
}

void CtxRecommendationCardCtrl::initialize() {
    if (via_)
        return;
    via_ = new CtxRecommendationCard(getCard(), CtxRecommendationCard::RecommendVia);
    via_->hide();
    via_->View::setBackgroundColor(getBackgroundColor());
    invisible_ = new CtxInvisibleCard(getCard());
    invisible_->initializeLayout();
    setAnimation(CtxContextCard::ANIMATION_CROSSFADE, ANIMATION_DIRECTION_LEFT);
    connect(via_, &CtxRecommendationCard::signal_okButtonClicked, this,
            &CtxRecommendationCardCtrl::slot_closeRecommendationCard);
    connect(via_, &CtxListCard::signal_cancelButtonClicked, this,
            &CtxRecommendationCardCtrl::slot_closeRecommendationCard);
    connect(via_, &CtxRecommendationCard::signal_recommendViaButtonPressed, this,
            &CtxRecommendationCardCtrl::slot_recommendViaButtonPressed);
    connect(via_, &CtxRecommendationCard::signal_socialMediaLoginUser, this,
            &CtxRecommendationCardCtrl::slot_socialMediaLoginUser);
    recommenders_ = new CtxRecommendationCard(getCard(), CtxRecommendationCard::Recommenders);
    recommenders_->hide();
    connect(recommenders_, &CtxRecommendationCard::signal_okButtonClicked, this,
            &CtxRecommendationCardCtrl::slot_closeRecommendationCard);
    connect(recommenders_, &CtxListCard::signal_cancelButtonClicked, this,
            &CtxRecommendationCardCtrl::slot_closeRecommendationCard);
    setCards(via_, invisible_);
    getCard()->hide();
}

void CtxRecommendationCardCtrl::setNotifier(NtfSocialMediaStatus *notifier) {
    if (!notifier) {
        VEMO_ERR("Trying to add NULL socialMediaNotifier!");
        return;
    }
    if (notifier_ && notifier_ != notifier)
        connectNotifier(notifier_, false);
    notifier_ = notifier;
    connectNotifier(notifier, true);
}

void CtxRecommendationCardCtrl::connectNotifier(NtfSocialMediaStatus *n, bool connecting) {
    using Ctrl = CtxRecommendationCardCtrl;
    using Ntf = NtfSocialMediaStatus;
    // Unique connections: binding the same notifier again doubles nothing.
    auto bind = [connecting](const auto *sender, auto signal, const auto *receiver, auto slot) {
        if (connecting)
            connect(sender, signal, receiver, slot, Qt::UniqueConnection);
        else
            disconnect(sender, signal, receiver, slot);
    };
    bind(this, &Ctrl::signal_recommendSocialMedia, n, &Ntf::slot_recommendSocialMedia);
    bind(this, &Ctrl::signal_startSocialMediaLogin, n, &Ntf::slot_startSocialMediaLogin);
    bind(this, &Ctrl::signal_finalizeSocialMediaLogin, n, &Ntf::slot_finalizeSocialMediaLogin);
    bind(this, &Ctrl::signal_getLoadedSocialMediaPlugins, n, &Ntf::slot_getLoadedSocialMediaPlugins);
    bind(this, &Ctrl::signal_getSocialMediaRecommendationsForProgram, n,
         &Ntf::slot_getSocialMediaRecommendationsForProgram);
    bind(n, &Ntf::signal_loginFirstStepCompleted, this, &Ctrl::slot_loginFirstStepCompleted);
    bind(n,
         qOverload<MediaList *, MediaObject *, QList<SocialMediaRecommendation>>(
             &Ntf::signal_notifySocialMediaRecommendations),
         this,
         qOverload<MediaList *, MediaObject *, QList<SocialMediaRecommendation>>(
             &Ctrl::slot_notifySocialMediaRecommendations));
    bind(n, qOverload<void *, QList<SocialMediaRecommendation>>(&Ntf::signal_notifySocialMediaRecommendations), this,
         qOverload<void *, QList<SocialMediaRecommendation>>(&Ctrl::slot_notifySocialMediaRecommendations));
    bind(n, &Ntf::signal_recommendationMessageReceived, this, &Ctrl::slot_recommendationMessageReceived);
    bind(n, &Ntf::signal_socialMediaPluginLoaded, this, &Ctrl::slot_socialMediaPluginLoaded);
    bind(n, &Ntf::signal_userLoggedIn, this, &Ctrl::slot_userLoggedIn);
    bind(n, &Ntf::signal_userLoggedOut, this, &Ctrl::slot_userLoggedOut);
}

void CtxRecommendationCardCtrl::setContent(MediaList *list, MediaObject *object) {
    list_ = list;
    object_ = object;
    listGiven_ = list != nullptr;
    objectGiven_ = object != nullptr;
}

void CtxRecommendationCardCtrl::showRecommendCard() {
    if (!via_)
        return;
    recommenders_->hide();
    getCard()->setWidgets(via_, invisible_);
    emit signal_getLoadedSocialMediaPlugins();
    showCard(-1);
}

void CtxRecommendationCardCtrl::showRecommendersCard() {
    if (!recommenders_)
        return;
    via_->hide();
    getCard()->setWidgets(recommenders_, invisible_);
    recommenders_->reset();
    recommenders_->updateContents();
    emit signal_getSocialMediaRecommendationsForProgram(list_, object_);
    showCard(-1);
}

void CtxRecommendationCardCtrl::setBackgroundColor(QColor colour) {
    CtxBaseCardControl::setBackgroundColor(colour);
    if (via_)
        via_->View::setBackgroundColor(colour);
}

void CtxRecommendationCardCtrl::handleAction(Action *action) {
    if (isStopped() || !getVisibilityState())
        return;
    if (recommenders_ && recommenders_->isVisible())
        recommenders_->handleAction(action);
    else if (via_ && via_->isVisible())
        via_->handleAction(action);
}

void CtxRecommendationCardCtrl::slot_closeRecommendationCard() { hideCard(); }

void CtxRecommendationCardCtrl::slot_recommendViaButtonPressed(void *ptr) {
    hideCard();
    if ((listGiven_ && !list_) || (objectGiven_ && !object_)) {
        // The subject went away (a rescan, a refreshed playlist) while the card was up.
        emit signal_recommendationMessageReceived(tr("recommend.info.failed"), QString(), tr("recommend.info.gone"));
        return;
    }
    emit signal_recommendSocialMedia(ptr, list_, object_);
}

void CtxRecommendationCardCtrl::slot_socialMediaLoginUser(void *ptr, QString username) {
    emit signal_startSocialMediaLogin(ptr, username);
}

void CtxRecommendationCardCtrl::slot_recommendationMessageReceived(QString headline, QString subheadline,
                                                                   QString message) {
    emit signal_recommendationMessageReceived(headline, subheadline, message);
}

QWidget *CtxRecommendationCardCtrl::dialogParent() const {
    CtxContextCard *card = const_cast<CtxRecommendationCardCtrl *>(this)->getCard();
    if (card && card->scene()) {
        for (QGraphicsView *view : card->scene()->views())
            return view->window();
    }
    return nullptr;
}

void CtxRecommendationCardCtrl::slot_loginFirstStepCompleted(void *ptr, QString plugin_name, QString authorization_uri,
                                                             bool manualVerifierEntry) {
    if (!getVisibilityState() || !getCard() || !getCard()->isVisible())
        return;
    if (!outside_web::openInBrowser(authorization_uri, "slot_loginFirstStepCompleted()") || !manualVerifierEntry)
        return;
    delete pinDialog_;
    auto *dialog = new QInputDialog(dialogParent());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("recommend.info.needsaccess%1").arg(plugin_name));
    dialog->setLabelText(tr("recommend.info.pinentry"));
    dialog->setTextEchoMode(QLineEdit::Normal);
    // The plug-in is looked up again when the PIN reaches it: it may have gone meanwhile.
    connect(dialog, &QInputDialog::textValueSelected, this, [this, ptr](const QString &verifier) {
        if (!verifier.isEmpty())
            emit signal_finalizeSocialMediaLogin(ptr, verifier);
    });
    pinDialog_ = dialog;
    dialog->open();
}

void CtxRecommendationCardCtrl::slot_userLoggedIn(void *ptr, QString plugin_name, QString user_name,
                                                  QString user_img_url) {
    if (via_)
        via_->userLoggedIn(ptr, plugin_name, user_name, user_img_url);
}

void CtxRecommendationCardCtrl::slot_userLoggedOut(void *ptr, QString plugin_name, QString user_name) {
    if (via_)
        via_->userLoggedOut(ptr, plugin_name, user_name);
}

void CtxRecommendationCardCtrl::slot_socialMediaPluginLoaded(void *ptr, QString plugin_name, bool loggedIn,
                                                             QString username, QString user_img_url) {
    if (via_)
        via_->addPlugin(ptr, plugin_name, loggedIn, username, user_img_url);
}

void CtxRecommendationCardCtrl::slot_notifySocialMediaRecommendations(
    MediaList *, MediaObject *, QList<SocialMediaRecommendation> recommendations) {
    if (recommenders_)
        recommenders_->addRecommenders(recommendations);
}

void CtxRecommendationCardCtrl::slot_notifySocialMediaRecommendations(void *, QList<SocialMediaRecommendation>) {}
