#include "tv/ToastCtrl.h"

#include <QMutexLocker>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/UiClock.h"
#include "bridge/AbstractNotifier.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "tv/Toast.h"

ToastCtrl::ToastCtrl(QObject *parent) : QObject(parent), toast_(new Toast), timer_(new UiTimer(this)) {
    connect(toast_, &Toast::signal_clicked, this, &ToastCtrl::slot_clicked);
    connect(toast_, &Toast::signal_hideFinished, this, &ToastCtrl::slot_hideFinished);
    connect(toast_, &Toast::signal_visibilityChanged, this, &ToastCtrl::slot_visibilityChanged);
    Properties *properties = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("toast.properties"));
    period_ = properties->getInt("toast_timeout", 4, theme_range::seconds) * 1000;
    enabled_ = properties->getBoolean("toast-enabled", true);
    timer_->setInterval(period_);
    connect(timer_, &UiTimer::timeout, this, &ToastCtrl::slot_timeout);
}

ToastCtrl::~ToastCtrl() { delete toast_; }

void ToastCtrl::initialize(bool animations) {
    toast_->setDefaultSizeAndPosition();
    toast_->enableAnimations(animations);
}

void ToastCtrl::configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) {
    if (!configurations)
        return;
    for (AbstractPluginCfgObject *configuration : *configurations) {
        if (!configuration || configuration->getPluginType() != AbstractPluginCfgObject::SOCIAL_MEDIA)
            continue;
        AbstractNotifier *notifier = configuration->getNotifier(AbstractNotifier::SOCIAL_MEDIA_STATUS);
        if (!notifier)
            continue;
        // By signature: the social-media status notifier's interface class is not needed here.
        disconnect(notifier, SIGNAL(signal_notifySocialMediaRecommendations(void *, QList<SocialMediaRecommendation>)),
                   this, SLOT(slot_notifySocialMediaRecommendations(void *, QList<SocialMediaRecommendation>)));
        connect(notifier, SIGNAL(signal_notifySocialMediaRecommendations(void *, QList<SocialMediaRecommendation>)),
                this, SLOT(slot_notifySocialMediaRecommendations(void *, QList<SocialMediaRecommendation>)));
    }
}

void ToastCtrl::setCurrentMediaListGroup(MediaListGroup *group) {
    if (group)
        group_ = group;
}

void ToastCtrl::start() {
    started_ = true;
    if (!queue_.isEmpty() && enabled_)
        timer_->start(period_);
}

void ToastCtrl::stop() {
    started_ = false;
    timer_->stop();
}

bool ToastCtrl::isVisible() const { return toast_->isVisible(); }
bool ToastCtrl::isCycling() const { return timer_->isActive(); }

void ToastCtrl::showToast(const QString &heading, const QString &text) {
    toast_->setText(heading, text);
    toast_->show();
}

void ToastCtrl::hideToast() { toast_->hide(); }

void ToastCtrl::enqueue(const SocialMediaRecommendation &r) {
    // A plug-in that reports the same recommendation again, or floods us, must not grow the
    // queue without end.
    if (queue_.contains(r))
        return;
    if (queue_.size() >= kMaxQueued) {
        queue_.removeFirst();
        if (position_ > 0)
            --position_;
    }
    queue_.append(r);
}

void ToastCtrl::slot_notifySocialMediaRecommendations(void *, QList<SocialMediaRecommendation> recommendations) {
    if (!enabled_ || !started_)
        return;
    {
        QMutexLocker locker(&lock_);
        for (const SocialMediaRecommendation &r : recommendations)
            enqueue(r);
    }
    if (!timer_->isActive() && !queue_.isEmpty())
        timer_->start(period_);
}

void ToastCtrl::slot_timeout() { toast_->hide(); }

QString ToastCtrl::headingFor(const SocialMediaRecommendation &r, int index, int count) {
    QString heading = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                     "charset=UTF-8\"/></head> <p><body style=\"color:white\">");
    if (!r.pluginIconPath.isEmpty()) {
        const QString path = r.pluginIconPath.toHtmlEscaped();
        heading += QStringLiteral("<img src=\"") + path + QStringLiteral("\" alt=\"") + path +
                   QStringLiteral("\" height=\"20\"/>");
    }
    heading += QStringLiteral("Recommendation %1/%2").arg(index + 1).arg(count);
    heading += QStringLiteral("</p></body></html>");
    return heading;
}

QString ToastCtrl::messageFor(const SocialMediaRecommendation &r) {
    QString subject;
    if (!r.channelName.isEmpty())
        subject =
            r.programTitle.toHtmlEscaped() + QStringLiteral(" from channel %1").arg(r.channelName.toHtmlEscaped());
    else if (!r.clipUrl.isEmpty())
        subject = QStringLiteral("Clip %1").arg(r.clipUrl.toHtmlEscaped());
    else
        return QString();
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>"
                          "</head><body style=\"color:white\"><p>") +
           r.userName.toHtmlEscaped() + QStringLiteral(" recommends ") + subject + QStringLiteral("</p></body></html>");
}

void ToastCtrl::slot_hideFinished() {
    // The hide a click causes ends the slide show (slot_clicked), it does not advance it.
    if (!started_ || !enabled_ || toast_->isHidingForClick())
        return;
    QMutexLocker locker(&lock_);
    if (position_ < queue_.size()) {
        const SocialMediaRecommendation r = queue_.at(position_);
        const QString message = messageFor(r);
        if (!message.isEmpty()) {
            toast_->setText(headingFor(r, position_, queue_.size()), message);
            toast_->show();
        }
        ++position_;
    } else {
        queue_.clear();
        position_ = 0;
        timer_->stop();
    }
}

void ToastCtrl::slot_clicked() {
    QMutexLocker locker(&lock_);
    queue_.clear();
    position_ = 0;
    timer_->stop();
}

void ToastCtrl::slot_visibilityChanged() { emit signal_visibilityChanged(); }
