// A media list of media lists: a content group (channels, streaming playlists, recordings,
// scheduled recordings). Whoever learns that a contained list has new content only marks it;
// the group's updater, every 100 s on the GUI thread, asks each marked list that nobody holds to
// refresh itself and announces those that got something new. Whoever knows that the user waits
// for the new content asks for a pass soon (updateSoon).
#pragma once

#include "Utils/UiClock.h"
#include "model/MediaList.h"

class MediaListGroup : public MediaList {
    Q_OBJECT
public:
    static constexpr int kUpdatePeriodMs = 100000;

    explicit MediaListGroup(QObject *parent = nullptr);
    ~MediaListGroup() override;

    // A group wraps no engine content: false, nothing bound.
    bool init(AvContent *content, int pluginId) override;
    QString getTitle() override;
    int getType() const override = 0;
    int getOrderNumber() const override;
    // Deselects every contained list and what it holds.
    void clearSelected() override;
    // As a list does, then marks the object updated.
    void insertObject(MediaObject *object) override;
    bool removeObject(MediaObject *object) override;

    virtual void setTitle(QString title);
    // Marks the contained list over a service or playlist as updated; other content is ignored.
    virtual void setContentUpdated(AvContent *content);
    using MediaObject::setContentUpdated;
    virtual void setOrderNumber(int orderNumber);
    // Starts the updater, running a pass at once, unless it runs already.
    virtual void startListUpdates();
    // While the updater runs, one more pass after the update interval, however often it is asked
    // for meanwhile.
    void updateSoon();
    // The delay of the pass updateSoon asks for; the updater keeps its period.
    virtual void setUpdateInterval(int ms);
    virtual void setUpdateCheckInterval(int seconds);
    // Every object over the content: the group's own entry, else those of its lists, each once.
    virtual QList<MediaObject *> findOwningMediaObject(AvContent *content);
    virtual void emitupdatedSignal();
    virtual void emitcontainedListUpdatedSignal(MediaList *list);

    // The contained list with that engine id, or at that position; null when it is none.
    MediaList *getMediaList(int id);
    MediaList *getMediaListAt(int index);
    virtual void clearCurrentObjectsExcept(MediaList *keep);
    // Contained lists marked selected themselves.
    int getSelectedCount();
    void setAllContentUpdated();
    // Stops the updater without waiting: a pass in progress ends at its next check.
    void waitForUpdaterStop();

signals:
    void signal_containedListUpdated(MediaListGroup *group, MediaList *list);

public slots:
    // One update pass; the updater's time-out runs it, and tests call it.
    virtual void slot_updateTask();

private:
    UiTimer *updater_; // a child, so that it moves with the group
    UiTimer *soon_;
    int orderNumber_ = 0;
    bool stop_ = false;
    int updateInterval_ = 1000;
    int updateCheckInterval_ = kUpdatePeriodMs;
    QString title_ = QStringLiteral("MediaListGroup");
    bool busy_ = false;
    bool started_ = false;
};
