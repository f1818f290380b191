// Refreshes the group and the lists in it from two timers that share one pass, slot_updateTask. A
// content-updated mark on a list is the request for a refresh; the pass clears it, calls
// updateList and announces the list if new entries came in. startListUpdates must have run before
// updateSoon has any effect. stop_ cuts a running pass short, and busy_ keeps a second one from
// starting inside it.
#define VEMO_LOG_SOURCE "src/MediaListGroup"
#include "model/MediaListGroup.h"

#include "Utils/ErrorLog.h"
#include "morvane/AvContent.h"

MediaListGroup::MediaListGroup(QObject *parent)
    : MediaList(parent, CE_LOCK_UI_MEDIA_GROUP),
      updater_(new UiTimer(this)), soon_(new UiTimer(this)) {
    updater_->setInterval(kUpdatePeriodMs);
    connect(updater_, &UiTimer::timeout, this, &MediaListGroup::slot_updateTask);
    soon_->setSingleShot(true);
    connect(soon_, &UiTimer::timeout, this, &MediaListGroup::slot_updateTask);
}

MediaListGroup::~MediaListGroup() {
    stop_ = true;
    disconnect();
    updater_->stop();
    soon_->stop();
}

bool MediaListGroup::init(AvContent *, int) { return false; }

QString MediaListGroup::getTitle() { return title_; }

int MediaListGroup::getOrderNumber() const { return orderNumber_; }

// The entries are lists, so each is deselected through its own setSelected, which signals, and
// then has its entries deselected silently.
void MediaListGroup::clearSelected() {
    for (int i = 0; i < getSize(); ++i)
        if (MediaList *list = getMediaListAt(i)) {
            list->setSelected(list, false);
            list->clearSelected();
        }
}

void MediaListGroup::insertObject(MediaObject *object) {
    if (!object) {
        VEMO_ERR("insertObject trying to insert NULL object");
        return;
    }
    MediaList::insertObject(object);
    // Marks the newcomer so that the next pass refreshes it.
    object->setContentUpdated(true);
}

bool MediaListGroup::removeObject(MediaObject *object) { return MediaList::removeObject(object); }

void MediaListGroup::setTitle(QString title) { title_ = std::move(title); }

void MediaListGroup::setContentUpdated(AvContent *content) {
    if (!content ||
        (content->getAvType() != AvContent::AV_TYPE_SERVICE && content->getAvType() != AvContent::AV_TYPE_PLAYLIST))
        return;
    if (auto *list = qobject_cast<MediaList *>(getOwningMediaObject(content)))
        list->setContentUpdated(true);
}

void MediaListGroup::setOrderNumber(int orderNumber) { orderNumber_ = orderNumber; }

// stop_ is cleared even when the timer already runs. A fresh start makes one pass at once instead
// of waiting out the first period.
void MediaListGroup::startListUpdates() {
    stop_ = false;
    if (updater_->isActive())
        return;
    started_ = true;
    updater_->start();
    slot_updateTask();
}

// Requests made while soon_ is pending fold into it: three calls within one interval give one
// pass, and the later ones don't push it back.
void MediaListGroup::updateSoon() {
    if (updater_->isActive() && !soon_->isActive())
        soon_->start(updateInterval_);
}

void MediaListGroup::setUpdateInterval(int ms) { updateInterval_ = ms; }

void MediaListGroup::setUpdateCheckInterval(int seconds) { updateCheckInterval_ = seconds * 1000; }

// An entry of the group itself wins and is returned alone. Otherwise each list is asked, and an
// object found through several lists is reported once. Null content gives an empty result.
QList<MediaObject *> MediaListGroup::findOwningMediaObject(AvContent *content) {
    if (MediaObject *own = getOwningMediaObject(content))
        return {own};
    QList<MediaObject *> found;
    if (!content)
        return found;
    lock();
    for (MediaObject *entry : std::as_const(*getList()))
        if (auto *list = qobject_cast<MediaList *>(entry))
            if (MediaObject *object = list->getOwningMediaObject(content); object && !found.contains(object))
                found.append(object);
    unlock();
    return found;
}

void MediaListGroup::emitupdatedSignal() { emit signal_listUpdated(this); }

void MediaListGroup::emitcontainedListUpdatedSignal(MediaList *list) { emit signal_containedListUpdated(this, list); }

MediaList *MediaListGroup::getMediaList(int id) { return qobject_cast<MediaList *>(getObjectWithId(id)); }

MediaList *MediaListGroup::getMediaListAt(int index) { return qobject_cast<MediaList *>(getObjectAt(index)); }

void MediaListGroup::clearCurrentObjectsExcept(MediaList *keep) {
    for (int i = 0; i < getSize(); ++i)
        if (MediaList *list = getMediaListAt(i); list && list != keep)
            list->clearCurrentObject();
}

int MediaListGroup::getSelectedCount() {
    int selected = 0;
    for (int i = 0; i < getSize(); ++i)
        if (MediaList *list = getMediaListAt(i); list && list->isSelected())
            ++selected;
    return selected;
}

void MediaListGroup::setAllContentUpdated() {
    lock();
    setContentUpdated(true);
    for (MediaObject *entry : std::as_const(*getList()))
        entry->setContentUpdated(true);
    unlock();
}

// Returns at once: a pass under way sees stop_ and ends before its next entry. startListUpdates
// clears the flag again.
void MediaListGroup::waitForUpdaterStop() {
    updater_->stop();
    soon_->stop();
    started_ = false;
    stop_ = true;
}

// A call that arrives while a pass is running, say from a signal receiver, is dropped, not queued.
void MediaListGroup::slot_updateTask() {
    if (busy_)
        return;
    busy_ = true;
    if (updateList())
        emitupdatedSignal();
    // The size is read again for every position: the lists may change while the pass runs.
    for (int i = 0; i < getSize() && !stop_; ++i) {
        MediaObject *entry = getObjectAt(i);
        if (stop_)
            break;
        if (!entry)
            continue;
        const int type = entry->getType();
        if (type != TYPE_SERVICE && type != TYPE_PLAYLIST)
            continue;
        auto *list = qobject_cast<MediaList *>(entry);
        // A list passed by because it is locked keeps its mark, so a later pass picks it up.
        if (list && list->isContentUpdated() && !list->isLocked()) {
            // Cleared before the refresh, so a mark set while updateList runs survives for the
            // next pass; clearing it afterwards would lose that change.
            list->setContentUpdated(false);
            if (list->updateList())
                emitcontainedListUpdatedSignal(list);
        }
    }
    busy_ = false;
}
