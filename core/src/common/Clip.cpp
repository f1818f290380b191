/*
 * Keeps the data of a clip, and of the two recorder entries derived from it, mostly behind locks:
 * getters return copies and setters move a new value in. Marking a favourite reaches beyond the
 * clip: it sets the clip's own time mark, then goes through the engine to change the favourites
 * playlist. A reference count under its own lock tells the caller when the last reference has
 * gone. Recording and Scheduling each hold a RecorderTarget, and one macro writes the same
 * accessors for both around its listLock_.
 */
#include "morvane/Clip.h"

#include <algorithm>
#include <mutex>

#include "morvane/ContentEngine.h"
#include "morvane/Playlist.h"
#include "vemo/mibu_os.h"

// The base constructor receives the caller's AvType; the content type is a separate value and is
// set only after the base has been built.
Clip::Clip(unsigned int id, Plugin *plugin, AvType type) : AvContent(id, plugin, type) { type_ = CONTENT_TYPE_LIST; }

Clip::~Clip() = default;

std::string Clip::getStringId() { return lockedCopy(fieldsLock_, stringId_); }

// Splits the stored text at commas on every call. Pieces are neither trimmed nor dropped when
// empty: "a,,b" gives "a", "" and "b".
std::vector<std::string> Clip::getKeywords() {
    // Splitting works on a private copy, so fieldsLock_ is not held during the loop and a
    // concurrent setKeywords() cannot move the text under it.
    const std::string text = lockedCopy(fieldsLock_, keywords_);
    std::vector<std::string> keywords;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        keywords.push_back(text.substr(start, comma - start));
    // The piece after the last comma has no comma to end it, so the loop leaves it out. Text
    // without a comma arrives here whole, which means empty text yields one empty keyword, not an
    // empty list.
    keywords.push_back(text.substr(start));
    return keywords;
}

double Clip::getRating() { return lockedCopy(fieldsLock_, rating_); }
std::string Clip::getUploader() { return lockedCopy(fieldsLock_, uploader_); }
std::string Clip::getUploaderUri() { return lockedCopy(fieldsLock_, uploaderUri_); }

std::string Clip::getUri(UriType kind) {
    switch (kind) {
    case URI_MAIN:
        return lockedCopy(fieldsLock_, mainUrl_);
    case URI_HTTP:
        return lockedCopy(fieldsLock_, httpUrl_);
    case URI_H263:
        return lockedCopy(fieldsLock_, h263Url_);
    case URI_MPEG4:
        return lockedCopy(fieldsLock_, mpeg4Url_);
    }
    // Reached for a kind outside the four cases; the caller cannot tell this from an address that
    // was never set.
    return {};
}

std::string Clip::getStreamingUrlH263() { return lockedCopy(fieldsLock_, h263Url_); }
std::string Clip::getStreamingUrlMpeg4() { return lockedCopy(fieldsLock_, mpeg4Url_); }
std::string Clip::getStreamingUrlHttp() { return lockedCopy(fieldsLock_, httpUrl_); }
unsigned int Clip::getViewCount() { return lockedCopy(fieldsLock_, viewCount_); }
void Clip::setStringId(std::string id) { lockedStore(fieldsLock_, stringId_, std::move(id)); }
void Clip::setKeywords(std::string keywords) { lockedStore(fieldsLock_, keywords_, std::move(keywords)); }
void Clip::setUploader(std::string uploader) { lockedStore(fieldsLock_, uploader_, std::move(uploader)); }
void Clip::setMainUrl(std::string url) { lockedStore(fieldsLock_, mainUrl_, std::move(url)); }
void Clip::setStreamingUrlHttp(std::string url) { lockedStore(fieldsLock_, httpUrl_, std::move(url)); }
void Clip::setViewCount(unsigned int count) { lockedStore(fieldsLock_, viewCount_, count); }
void Clip::setDate(std::string date) { lockedStore(fieldsLock_, date_, std::move(date)); }
void Clip::setOriginalPlaylist(Playlist *playlist) { originalPlaylist_ = playlist; }
Playlist *Clip::getOriginalPlaylist() { return originalPlaylist_; }

// Every call needs a matching referenceRemove(), or the count never returns to zero.
void Clip::referenceAdd() {
    std::lock_guard guard(referenceLock_);
    ++referenceCount_;
}

// True only for the call that brings the count to exactly 0: from 2 it returns false, from 1 true.
// Decrement and test share one hold of the lock, so of two threads removing at once only one is
// told it was the last. The playlists passed in play no part.
bool Clip::referenceRemove(std::vector<Playlist *>) {
    std::lock_guard guard(referenceLock_);
    return --referenceCount_ == 0;
}

int Clip::getReferenceCount() {
    std::lock_guard guard(referenceLock_);
    return referenceCount_;
}

// There is one stored date, returned for whichever DateType is asked.
std::string Clip::getDate(DateType) { return lockedCopy(fieldsLock_, date_); }

// No separate flag exists: a favourited time of 0 means not a favourite.
bool Clip::isFavorite() { return favoritedTime_ != 0; }

long Clip::getFavoritedTime() { return favoritedTime_; }

// Changes the clip first and the favourites playlist second, so the clip already reports its new
// state when the playlist is told.
void Clip::setFavorite(bool favorite, long time) {
    // A time of 0 asks for the current time, because storing 0 would read as not marked. Clearing
    // ignores the time argument.
    if (favorite)
        favoritedTime_ = static_cast<int32_t>(time != 0 ? time : mibu_time_get_system_time());
    else
        favoritedTime_ = 0;
    // This lookup takes the favourites lock and has the broadcast plugins update the list before
    // it comes back, so it costs more than a plain read.
    Playlist *favorites = ContentEngine::getInstance()->getPlaylist("ce_playlist_favorite");
    // Null once the engine is closing or the built-in lists are deleted. The clip keeps the mark
    // set above; only the playlist change is skipped.
    if (!favorites)
        return;
    if (favorite)
        favorites->addClip(this);
    else
        favorites->removeClip(this);
}

void Clip::setDownloadedTime(long time) { downloadedTime_ = static_cast<int32_t>(time); }

long Clip::getDownloadedTime() { return downloadedTime_; }

// Search and insertion share one hold of listLock_, so two threads adding the same program leave a
// single entry.
void RecorderTarget::addTarget(AvContent *program) {
    std::lock_guard guard(listLock_);
    if (std::find(targetPrograms_.begin(), targetPrograms_.end(), program) == targetPrograms_.end())
        targetPrograms_.push_back(program);
}

// addTarget() enters a program at most once, so erasing the first match is enough. An unknown
// program leaves the list as it was.
void RecorderTarget::removeTarget(AvContent *program) {
    std::lock_guard guard(listLock_);
    const auto found = std::find(targetPrograms_.begin(), targetPrograms_.end(), program);
    if (found != targetPrograms_.end())
        targetPrograms_.erase(found);
}

// Recording and Scheduling share their recorder view; each keeps its own operation order.
#define RECORDER_TARGET_ACCESSORS(Class)                                                                               \
    unsigned int Class::getContentId() { return target_.contentId_; }                                                  \
    bool Class::isActive() { return lockedCopy(target_.listLock_, target_.active_); }                                  \
    void Class::setActive(bool active) { lockedStore(target_.listLock_, target_.active_, active); }                    \
    AvContent *Class::getTargetService() { return lockedCopy(target_.listLock_, target_.targetService_); }             \
    void Class::setTargetService(AvContent *service) {                                                                 \
        lockedStore(target_.listLock_, target_.targetService_, service);                                               \
    }                                                                                                                  \
    std::string Class::getTargetServiceName() { return lockedCopy(target_.listLock_, target_.targetServiceName_); }    \
    void Class::setTargetServiceName(std::string name) {                                                               \
        lockedStore(target_.listLock_, target_.targetServiceName_, std::move(name));                                   \
    }                                                                                                                  \
    std::vector<AvContent *> *Class::getTargetPrograms() { return &target_.targetPrograms_; }                          \
    void Class::addTargetProgram(AvContent *program) { target_.addTarget(program); }                                   \
    void Class::removeTargetProgram(AvContent *program) { target_.removeTarget(program); }                             \
    long Class::getStartTimeT() { return lockedCopy(target_.listLock_, target_.startTimeT_); }                         \
    long Class::getEndTimeT() { return lockedCopy(target_.listLock_, target_.endTimeT_); }                             \
    void Class::setStartTimeT(long time) {                                                                             \
        lockedStore(target_.listLock_, target_.startTimeT_, static_cast<int32_t>(time));                               \
    }                                                                                                                  \
    void Class::setEndTimeT(long time) {                                                                               \
        lockedStore(target_.listLock_, target_.endTimeT_, static_cast<int32_t>(time));                                 \
    }                                                                                                                  \
    std::string Class::getStartTime() { return lockedCopy(target_.listLock_, target_.startTime_); }                    \
    std::string Class::getEndTime() { return lockedCopy(target_.listLock_, target_.endTime_); }                        \
    void Class::setStartTime(std::string text) {                                                                       \
        lockedStore(target_.listLock_, target_.startTime_, std::move(text));                                           \
    }                                                                                                                  \
    void Class::setEndTime(std::string text) { lockedStore(target_.listLock_, target_.endTime_, std::move(text)); }    \
    std::string Class::getDate(DateType) { return getStartTime(); }

// Each expansion defines the full set of accessors for one class. Times and their texts are
// independent: setStartTimeT() leaves the text from setStartTime() alone. getDate() returns the
// start text instead of the clip's own date. getTargetPrograms() returns the address of the list
// itself, so later additions and removals show through it.
RECORDER_TARGET_ACCESSORS(Recording)
RECORDER_TARGET_ACCESSORS(Scheduling)

Recording::Recording(Plugin *plugin, unsigned int contentId, AvType type) : Clip(contentId, plugin, type) {
    // The id is kept here as well as in the base, because the macro's getContentId() answers from
    // target_.
    target_.contentId_ = contentId;
}

Scheduling::Scheduling(Plugin *plugin, unsigned int contentId, AvType type) : Clip(contentId, plugin, type) {
    target_.contentId_ = contentId;
}

// targetRecording_ lies outside target_ but is guarded by the same listLock_; any new access must
// take that lock.
Recording *Scheduling::getTargetRecording() { return lockedCopy(target_.listLock_, targetRecording_); }

void Scheduling::setTargetRecording(Recording *recording) {
    lockedStore(target_.listLock_, targetRecording_, recording);
}
