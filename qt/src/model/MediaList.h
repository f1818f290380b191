// A media object that holds an ordered list of media objects, finds them by engine id, marks one
// of them current and announces every change by signal. A channel is a list of programmes, a
// playlist one of clips, a group one of lists.
//
// The list owns what it holds and deletes it when cleared, later on the GUI thread, so that
// queued signals naming an object still find it. Engine threads change some lists (recorder
// reports, playlist refreshes): the entries are guarded by a recursive ranked lock, which
// callers that walk the list or change it in several steps hold with lock() and unlock(). No
// signal is emitted with it held; a receiver in the GUI thread gets what another thread changed
// as a queued call.
#pragma once

#include <atomic>
#include <functional>

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>

#include "model/MediaObject.h"
#include "morvane/CeMutex.h"

class MediaList : public MediaObject {
    Q_OBJECT
public:
    explicit MediaList(QObject *parent = nullptr);
    // Deletes the entries first when the list wraps engine content (a group leaves its lists to
    // whoever made them).
    ~MediaList() override;

    // Holds the list's lock; while it is held isLocked() is true and the group updater passes
    // the list by.
    virtual void lock();
    virtual void unlock();
    virtual bool isLocked();
    // The list's place among its siblings.
    virtual int getOrderNumber() const = 0;
    // Refreshes the list from the engine; true when new entries came in.
    virtual bool updateList() = 0;
    // Announces and deletes every entry, then signal_listUpdated.
    virtual void clearList();
    // Deselects every entry, without signals.
    virtual void clearSelected();
    // Takes the object in (a null object is refused with an error line). An id that is there
    // already is found as the newer object from then on; the older stays until removed.
    virtual void insertObject(MediaObject *object);
    // Takes that very object out without deleting it; false when it is not held.
    virtual bool removeObject(MediaObject *object);
    // Null outside the list.
    virtual MediaObject *getObjectAt(int index);
    virtual MediaObject *at(int index);
    // -1 for null and for objects not held.
    virtual int indexOf(MediaObject *object);
    virtual MediaObject *getObjectWithId(int id);
    virtual bool contains(int id);
    virtual int getSize();
    virtual int count();
    // The entry whose id is the content's object id; null for null content.
    virtual MediaObject *getOwningMediaObject(AvContent *content);
    // The entry after (before) the object; null for the last (first), for null and for objects
    // not held. No wrap-around.
    virtual MediaObject *getNextObject(MediaObject *object);
    virtual MediaObject *getPreviousObject(MediaObject *object);
    // Only an object whose id is held becomes current (signal also when it was current).
    virtual void setCurrentObject(MediaObject *object);
    virtual MediaObject *getCurrentObject();
    // Signals a null current object, whether there was one or not.
    virtual void clearCurrentObject();

    // The per-object setters: for an object held, read its state, set the new one, then
    // signal_objectUpdated and, when the state changed, signal_objectStateChanged. A null object
    // is refused with an error line, objects not held change nothing. setFavorite signals only
    // when `notify`; setSelected also takes the list itself.
    virtual void setFavorite(MediaObject *object, bool favorite, bool notify);
    virtual void setRecorded(MediaObject *object, bool recorded);
    virtual void setRecommended(MediaObject *object, bool recommended);
    virtual void setOftenWatched(MediaObject *object, bool oftenWatched);
    virtual void setReminded(MediaObject *object, bool reminded);
    virtual void setSelected(MediaObject *object, bool selected);
    virtual void setRecommendationCount(MediaObject *object, int count);
    using MediaObject::setFavorite;
    using MediaObject::setOftenWatched;
    using MediaObject::setRecommendationCount;
    using MediaObject::setRecommended;
    using MediaObject::setRecorded;
    using MediaObject::setReminded;
    using MediaObject::setSelected;

    // The first selected entry, or null.
    virtual MediaObject *getSelected();
    // The list itself; walk it holding lock().
    virtual QList<MediaObject *> *getList();

    // An entry's (or, for the list itself, the list's own) logo scaled: to the width for (w, 0),
    // to the height for (0, h), into w x h keeping the aspect for both, unscaled otherwise. Sizes
    // are the interface's pixels; the logo keeps its device pixel ratio.
    virtual QPixmap getLogo(MediaObject *object, int width, int height);
    virtual QPixmap getDefaultLogo(MediaObject *object, int width, int height);
    // Stores the logo in the entry (or the list) and signals it, also for objects not held.
    virtual void setLogo(MediaObject *object, QPixmap logo);
    // The same for the default logo, without a signal.
    virtual void setDefaultLogo(MediaObject *object, QPixmap logo);
    // The list's own logos.
    void setLogo(QPixmap logo) override;
    void setDefaultLogo(QPixmap logo) override;
    QPixmap getLogo() override;
    QPixmap getDefaultLogo() override;

    // Whether views may ask for more of the list by themselves.
    void setAutoLoad(bool autoLoad);
    bool autoLoad() const;

signals:
    void signal_objectUpdated(MediaList *list, MediaObject *object);
    void signal_objectStateChanged(MediaList *list, MediaObject *object);
    void signal_objectInserted(MediaList *list, MediaObject *object);
    void signal_objectIsToRemoved(MediaList *list, MediaObject *object);
    void signal_listUpdated(MediaList *list);
    void signal_logoUpdated(MediaList *list, MediaObject *object);
    void signal_currentObjectChanged(MediaList *list, MediaObject *obj);

protected:
    // Scaled as getLogo scales.
    static QPixmap scaled(const QPixmap &pixmap, int width, int height);
    // Groups of lists take a lock of their own rank, since they hold it while each list takes
    // its own.
    MediaList(QObject *parent, CeLockRank rank);

    // Where insertObject puts an object: its position, computed under the lock.
    using Placement = std::function<qsizetype(const QList<MediaObject *> &entries, MediaObject *object)>;
    static qsizetype append(const QList<MediaObject *> &entries, MediaObject *);
    // Lower bound under the order `less`: an object goes before equal ones.
    static Placement lowerBound(bool (*less)(MediaObject *, MediaObject *));
    // The insertion every list shares: indexes the object, places it, optionally becomes its
    // media parent and marks the list updated, all under the lock. No check for null.
    void placeEntry(MediaObject *object, const Placement &placement, bool adopt, bool markUpdated);
    // placeEntry, then signal_objectInserted.
    void insertEntry(MediaObject *object, const Placement &placement, bool adopt, bool markUpdated);
    // Makes a held id's object current, without a signal; false when the id is not held.
    bool makeCurrent(MediaObject *object);
    // Whether this very object is held; compares addresses only, so a pointer that may be gone
    // can be asked about.
    bool holds(MediaObject *object);
    // Takes every entry out under the lock and hands them back.
    QList<MediaObject *> takeAll();
    // Takes out what `stale` picks, under the lock.
    QList<MediaObject *> takeWhere(const std::function<bool(MediaObject *)> &stale);
    // Announces taken entries one by one and deletes them later; then one signal_listUpdated.
    void discard(const QList<MediaObject *> &taken);
    // Announces one taken entry with signal_objectIsToRemoved and signal_listUpdated.
    void announceRemoval(MediaObject *object);
    // Deletes an object later on the GUI thread. An object whose Qt parent is this list is
    // freed from it first (on the GUI thread) so that it outlives the list until then.
    void disposeLater(MediaObject *object);

private:
    bool setterApplies(MediaObject *object, const char *setter, bool acceptSelf = false);
    template <class Read, class Write> void applySetter(MediaObject *object, Read read, Write write);
    // With the lock held: takes the object out of the entries and the index.
    bool detach(MediaObject *object);

    mutable CeMutex mutex_;
    std::atomic<int> lockDepth_{0};
    QPointer<MediaObject> current_;
    QList<MediaObject *> objects_;
    // Newest first under each id.
    QMultiHash<int, MediaObject *> index_;
    bool autoLoad_ = true;
    QPixmap logo_;
    QPixmap defaultLogo_;
};
