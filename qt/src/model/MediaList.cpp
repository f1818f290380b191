// Keeps the entries in two structures that must change together under mutex_: objects_ for the
// order and index_ for the lookup by id. Entries come in through placeEntry and go out through
// detach or takeAll, which also look after current_. Calls that announce a change finish the
// locked part first and emit afterwards. The per-object setters pass setterApplies and, but for
// setFavorite, applySetter, which picks the signals. Cleared entries run from takeAll through
// discard to disposeLater, which puts off their deletion.
#define VEMO_LOG_SOURCE "src/MediaList"
#include "model/MediaList.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include <QThread>

#include "Utils/ErrorLog.h"
#include "morvane/AvContent.h"

MediaList::MediaList(QObject *parent) : MediaList(parent, CE_LOCK_UI_MEDIA_LIST) {}

MediaList::MediaList(QObject *parent, CeLockRank rank) : MediaObject(parent), mutex_("MediaList::mutex_", rank) {}

// A list without content skips the clearing. The call is qualified because a derived override no
// longer runs in a base destructor, and it comes before disconnect() so that receivers still hear
// of the removals.
MediaList::~MediaList() {
    if (getAvContent())
        MediaList::clearList();
    disconnect();
}

// The depth goes up after the lock is taken and down before it is released, so it changes only
// while the mutex is held. After two lock() calls and one unlock() it is 1.
void MediaList::lock() {
    mutex_.lock();
    ++lockDepth_;
}

void MediaList::unlock() {
    --lockDepth_;
    mutex_.unlock();
}

// Reads the counter without waiting for the mutex. Only holds made through lock() show here; the
// lock_guard sections in this class don't count.
bool MediaList::isLocked() { return lockDepth_ > 0; }

void MediaList::clearList() { discard(takeAll()); }

void MediaList::clearSelected() {
    std::lock_guard guard(mutex_);
    for (MediaObject *object : std::as_const(objects_))
        object->setSelected(false);
}

void MediaList::insertObject(MediaObject *object) {
    if (!object) {
        VEMO_ERR("insertObject trying to insert NULL object");
        return;
    }
    insertEntry(object, append, true, true);
}

bool MediaList::removeObject(MediaObject *object) {
    if (!object) {
        VEMO_ERR("removeObject trying to remove NULL object");
        return false;
    }
    emit signal_objectIsToRemoved(this, object);
    bool removed;
    {
        std::lock_guard guard(mutex_);
        removed = detach(object);
    }
    if (!removed) {
        VEMO_ERR("id %d didn't exist in this list!", object->getId());
        return false;
    }
    emit signal_listUpdated(this);
    return true;
}

MediaObject *MediaList::getObjectAt(int index) {
    std::lock_guard guard(mutex_);
    return index >= 0 && index < objects_.size() ? objects_.at(index) : nullptr;
}

MediaObject *MediaList::at(int index) { return getObjectAt(index); }

int MediaList::indexOf(MediaObject *object) {
    if (!object || !contains(object->getId()))
        return -1;
    std::lock_guard guard(mutex_);
    return int(objects_.indexOf(object));
}

MediaObject *MediaList::getObjectWithId(int id) {
    std::lock_guard guard(mutex_);
    return index_.value(id);
}

bool MediaList::contains(int id) {
    std::lock_guard guard(mutex_);
    return index_.contains(id);
}

int MediaList::getSize() {
    std::lock_guard guard(mutex_);
    return int(objects_.size());
}

int MediaList::count() { return getSize(); }

MediaObject *MediaList::getOwningMediaObject(AvContent *content) {
    return content ? getObjectWithId(content->getObjectId()) : nullptr;
}

// A null or unknown object gives -1, which the range test turns into null. With three entries, the
// last at position 2 asks for 3 < 3 and gives null too.
MediaObject *MediaList::getNextObject(MediaObject *object) {
    std::lock_guard guard(mutex_);
    const qsizetype at = object ? objects_.indexOf(object) : -1;
    return at >= 0 && at + 1 < objects_.size() ? objects_.at(at + 1) : nullptr;
}

MediaObject *MediaList::getPreviousObject(MediaObject *object) {
    std::lock_guard guard(mutex_);
    const qsizetype at = object ? objects_.indexOf(object) : -1;
    return at > 0 ? objects_.at(at - 1) : nullptr;
}

void MediaList::setCurrentObject(MediaObject *object) {
    if (!object) {
        VEMO_ERR("setCurrentObject obj is NULL");
        return;
    }
    if (makeCurrent(object))
        emit signal_currentObjectChanged(this, object);
}

// Checks the id, not the address, and stores the pointer it was given. current_ is a QPointer, so
// it reads as null once the object is deleted.
bool MediaList::makeCurrent(MediaObject *object) {
    if (!contains(object->getId()))
        return false;
    std::lock_guard guard(mutex_);
    current_ = object;
    return true;
}

MediaObject *MediaList::getCurrentObject() {
    std::lock_guard guard(mutex_);
    return current_;
}

void MediaList::clearCurrentObject() {
    {
        std::lock_guard guard(mutex_);
        current_ = nullptr;
    }
    emit signal_currentObjectChanged(this, nullptr);
}

// Gate of the per-object setters. Membership goes by address through holds(), so another object
// with a held id is turned away; the list itself passes only with acceptSelf.
bool MediaList::setterApplies(MediaObject *object, const char *setter, bool acceptSelf) {
    if (!object) {
        VEMO_ERR("%s obj is NULL", setter);
        return false;
    }
    return (acceptSelf && object == this) || holds(object);
}

// read must run before write, since it fetches the old state. write returns the value asked for,
// and that is compared, not a fresh read. A recommendation count going from 3 to 5 sends both
// signals, from 5 to 5 only signal_objectUpdated.
template <class Read, class Write> void MediaList::applySetter(MediaObject *object, Read read, Write write) {
    const auto before = read();
    const auto after = write();
    emit signal_objectUpdated(this, object);
    if (after != before)
        emit signal_objectStateChanged(this, object);
}

// Stands apart from applySetter because notify can silence both signals; the state is stored
// either way.
void MediaList::setFavorite(MediaObject *object, bool favorite, bool notify) {
    if (!setterApplies(object, "setFavorite"))
        return;
    const bool before = object->isFavorite();
    object->setFavorite(favorite);
    if (!notify)
        return;
    emit signal_objectUpdated(this, object);
    if (favorite != before)
        emit signal_objectStateChanged(this, object);
}

void MediaList::setRecorded(MediaObject *object, bool recorded) {
    if (setterApplies(object, "setRecorded"))
        applySetter(
            object, [&] { return object->isRecorded(); },
            [&] {
                object->setRecorded(recorded);
                return recorded;
            });
}

void MediaList::setRecommended(MediaObject *object, bool recommended) {
    if (setterApplies(object, "setRecommended"))
        applySetter(
            object, [&] { return object->isRecommended(); },
            [&] {
                object->setRecommended(recommended);
                return recommended;
            });
}

void MediaList::setOftenWatched(MediaObject *object, bool oftenWatched) {
    if (setterApplies(object, "setOftenWatched"))
        applySetter(
            object, [&] { return object->isOftenWatched(); },
            [&] {
                object->setOftenWatched(oftenWatched);
                return oftenWatched;
            });
}

void MediaList::setReminded(MediaObject *object, bool reminded) {
    if (setterApplies(object, "setReminded"))
        applySetter(
            object, [&] { return object->isReminded(); },
            [&] {
                object->setReminded(reminded);
                return reminded;
            });
}

// With the list itself as object, the list's own flag is set; MediaListGroup::clearSelected relies
// on this.
void MediaList::setSelected(MediaObject *object, bool selected) {
    if (setterApplies(object, "setSelected", true))
        applySetter(
            object, [&] { return object->isSelected(); },
            [&] {
                object->setSelected(selected);
                return selected;
            });
}

void MediaList::setRecommendationCount(MediaObject *object, int count) {
    if (setterApplies(object, "setRecommendationCount"))
        applySetter(
            object, [&] { return object->getRecommendationCount(); },
            [&] {
                object->setRecommendationCount(count);
                return count;
            });
}

MediaObject *MediaList::getSelected() {
    std::lock_guard guard(mutex_);
    for (MediaObject *object : std::as_const(objects_))
        if (object->isSelected())
            return object;
    return nullptr;
}

QList<MediaObject *> *MediaList::getList() { return &objects_; }

QPixmap MediaList::scaled(const QPixmap &pixmap, int width, int height) {
    if (pixmap.isNull())
        return pixmap;
    // A logo drawn at the screen's device pixels (the theme's default logos are) keeps as many to
    // each of the interface's.
    const qreal ratio = pixmap.devicePixelRatio();
    // At a ratio of 2, a width of 100 asks for 200 device pixels, which again cover 100 of the
    // interface's.
    const int w = qRound(width * ratio);
    const int h = qRound(height * ratio);
    if (width > 0 && height == 0)
        return pixmap.scaledToWidth(w, Qt::FastTransformation);
    if (width == 0 && height > 0)
        return pixmap.scaledToHeight(h, Qt::FastTransformation);
    if (width > 0 && height > 0)
        return pixmap.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pixmap;
}

QPixmap MediaList::getLogo(MediaObject *object, int width, int height) {
    if (object == this)
        return scaled(logo_, width, height);
    return object && contains(object->getId()) ? scaled(object->getLogo(), width, height) : QPixmap();
}

QPixmap MediaList::getDefaultLogo(MediaObject *object, int width, int height) {
    if (object == this)
        return scaled(defaultLogo_, width, height);
    return object && contains(object->getId()) ? scaled(object->getDefaultLogo(), width, height) : QPixmap();
}

void MediaList::setLogo(MediaObject *object, QPixmap logo) {
    if (!object) {
        VEMO_ERR("setLogo obj is NULL");
        return;
    }
    if (object == this)
        logo_ = logo;
    else if (contains(object->getId()))
        object->setLogo(logo);
    emit signal_logoUpdated(this, object);
}

void MediaList::setDefaultLogo(MediaObject *object, QPixmap logo) {
    if (!object) {
        VEMO_ERR("setDefaultLogo obj is NULL");
        return;
    }
    if (object == this)
        defaultLogo_ = logo;
    else if (contains(object->getId()))
        object->setDefaultLogo(logo);
}

void MediaList::setLogo(QPixmap logo) { logo_ = logo; }

void MediaList::setDefaultLogo(QPixmap logo) { defaultLogo_ = logo; }

QPixmap MediaList::getLogo() { return logo_; }

QPixmap MediaList::getDefaultLogo() { return defaultLogo_; }

void MediaList::setAutoLoad(bool autoLoad) { autoLoad_ = autoLoad; }

bool MediaList::autoLoad() const { return autoLoad_; }

qsizetype MediaList::append(const QList<MediaObject *> &entries, MediaObject *) { return entries.size(); }

// Needs entries already sorted by the same order, as std::lower_bound searches by halving. With
// ClipObject::lessThanAsc and starts 10, 20, 20, 30, a new 20 lands at index 1, before its equals.
MediaList::Placement MediaList::lowerBound(bool (*less)(MediaObject *, MediaObject *)) {
    return [less](const QList<MediaObject *> &entries, MediaObject *object) {
        return qsizetype(std::lower_bound(entries.begin(), entries.end(), object, less) - entries.begin());
    };
}

void MediaList::placeEntry(MediaObject *object, const Placement &placement, bool adopt, bool markUpdated) {
    const int id = object->getId();
    std::lock_guard guard(mutex_);
    index_.insert(id, object);
    if (adopt)
        object->setParent(this);
    // The position is worked out under the same lock as the insertion, so it can't go stale
    // between the two.
    objects_.insert(placement(objects_, object), object);
    if (markUpdated)
        setContentUpdated(true);
}

void MediaList::insertEntry(MediaObject *object, const Placement &placement, bool adopt, bool markUpdated) {
    placeEntry(object, placement, adopt, markUpdated);
    emit signal_objectInserted(this, object);
}

bool MediaList::holds(MediaObject *object) {
    std::lock_guard guard(mutex_);
    return objects_.contains(object);
}

// Removes one occurrence from objects_ and one pair from index_, the counterpart of one
// placeEntry. If A and then B came in under id 7, taking B out makes A the one found by 7 again.
bool MediaList::detach(MediaObject *object) {
    if (!objects_.removeOne(object))
        return false;
    // By address: the object's id may be unreadable by now.
    for (auto entry = index_.begin(); entry != index_.end(); ++entry)
        if (entry.value() == object) {
            index_.erase(entry);
            break;
        }
    if (current_ == object)
        current_ = nullptr;
    // An object that has since moved to another list keeps that list as its media parent.
    if (object->getParent() == this)
        object->setParent(nullptr);
    setContentUpdated(true);
    return true;
}

// Empties order, index and current object under one hold of the lock, so a thread that takes the
// lock finds them in step. Unlike detach, it leaves the entries' media parent and the updated mark
// as they are.
QList<MediaObject *> MediaList::takeAll() {
    std::lock_guard guard(mutex_);
    index_.clear();
    current_ = nullptr;
    return std::exchange(objects_, {});
}

// Collects first and detaches afterwards, because detach changes objects_, which the first loop
// walks. stale runs with the lock held.
QList<MediaObject *> MediaList::takeWhere(const std::function<bool(MediaObject *)> &stale) {
    std::lock_guard guard(mutex_);
    QList<MediaObject *> taken;
    for (MediaObject *object : std::as_const(objects_))
        if (stale(object))
            taken.append(object);
    for (MediaObject *object : std::as_const(taken))
        detach(object);
    return taken;
}

// Works on entries already taken out, and emits, so call it without the lock. Each signal goes out
// before that object's deletion is requested. An empty list still gives one signal_listUpdated.
void MediaList::discard(const QList<MediaObject *> &taken) {
    for (MediaObject *object : taken) {
        emit signal_objectIsToRemoved(this, object);
        disposeLater(object);
    }
    emit signal_listUpdated(this);
}

void MediaList::announceRemoval(MediaObject *object) {
    emit signal_objectIsToRemoved(this, object);
    emit signal_listUpdated(this);
}

// The qualified calls mean the Qt parent, not the media parent that setParent sets elsewhere here.
// QObject::setParent belongs in the object's own thread, hence the thread test; deleteLater may be
// called from any.
void MediaList::disposeLater(MediaObject *object) {
    if (object->QObject::parent() == this && object->thread() == QThread::currentThread())
        object->QObject::setParent(nullptr);
    object->deleteLater();
}
