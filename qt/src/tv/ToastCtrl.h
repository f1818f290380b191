// Turns the social-media recommendations the bridge reports into a slide show of toasts: every
// recommendation that arrives while the view is active is queued, and the queue is shown one
// toast per period. A click on the toast hides it and empties the queue.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QString>

#include "bridge/SocialMediaRecommendation.h"

class AbstractPluginCfgObject;
class MediaListGroup;
class Toast;
class UiTimer;

class ToastCtrl : public QObject {
    Q_OBJECT
public:
    // The most recommendations kept waiting; beyond it the oldest go.
    static constexpr int kMaxQueued = 50;

    explicit ToastCtrl(QObject *parent = nullptr);
    ~ToastCtrl() override;

    void initialize(bool animations);
    Toast *getView() const { return toast_; }
    // Subscribes to the recommendations of every social-media plug-in's status notifier, once
    // per notifier however often it is called.
    void configurationUpdated(QList<AbstractPluginCfgObject *> *configurations);
    void setCurrentMediaListGroup(MediaListGroup *group);
    MediaListGroup *currentMediaListGroup() const { return group_; }
    void start();
    void stop();
    bool isVisible() const;
    void showToast(const QString &heading, const QString &text);
    void hideToast();

    int queueSize() const { return queue_.size(); }
    int position() const { return position_; }
    bool isCycling() const;
    int period() const { return period_; }

    // The texts of the toast for the recommendation at `index` of a queue of `count`; the
    // message is empty when the recommendation names neither a channel nor a clip.
    static QString headingFor(const SocialMediaRecommendation &r, int index, int count);
    static QString messageFor(const SocialMediaRecommendation &r);

signals:
    void signal_visibilityChanged();

public slots:
    void slot_notifySocialMediaRecommendations(void *ptr, QList<SocialMediaRecommendation> recommendations);
    void slot_timeout();
    void slot_clicked();
    void slot_hideFinished();
    void slot_visibilityChanged();

private:
    void enqueue(const SocialMediaRecommendation &r);

    // Its view control may hand it to a scene that goes first and takes the toast along.
    QPointer<Toast> toast_;
    MediaListGroup *group_ = nullptr;
    QList<SocialMediaRecommendation> queue_;
    UiTimer *timer_ = nullptr;
    int period_ = 0;
    int position_ = 0;
    QRecursiveMutex lock_;
    bool started_ = false;
    bool enabled_ = true;
};
