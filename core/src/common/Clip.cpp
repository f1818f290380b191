#include "morvane/Clip.h"

#include <algorithm>
#include <mutex>

#include "morvane/ContentEngine.h"
#include "morvane/Playlist.h"
#include "vemo/mibu_os.h"

Clip::Clip(unsigned int id, Plugin *plugin, AvType type) : AvContent(id, plugin, type) { type_ = CONTENT_TYPE_LIST; }

Clip::~Clip() = default;

std::string Clip::getStringId() { return stringId_; }

std::vector<std::string> Clip::getKeywords() {
    std::vector<std::string> keywords;
    size_t start = 0;
    for (size_t comma; (comma = keywords_.find(',', start)) != std::string::npos; start = comma + 1)
        keywords.push_back(keywords_.substr(start, comma - start));
    keywords.push_back(keywords_.substr(start));
    return keywords;
}

double Clip::getRating() { return rating_; }
std::string Clip::getUploader() { return uploader_; }
std::string Clip::getUploaderUri() { return uploaderUri_; }

std::string Clip::getUri(UriType kind) {
    switch (kind) {
    case URI_MAIN:
        return mainUrl_;
    case URI_HTTP:
        return httpUrl_;
    case URI_H263:
        return h263Url_;
    case URI_MPEG4:
        return mpeg4Url_;
    }
    return {};
}

std::string Clip::getStreamingUrlH263() { return h263Url_; }
std::string Clip::getStreamingUrlMpeg4() { return mpeg4Url_; }
std::string Clip::getStreamingUrlHttp() { return httpUrl_; }
unsigned int Clip::getViewCount() { return viewCount_; }
void Clip::setOriginalPlaylist(Playlist *playlist) { originalPlaylist_ = playlist; }
Playlist *Clip::getOriginalPlaylist() { return originalPlaylist_; }

void Clip::referenceAdd() {
    std::lock_guard guard(referenceLock_);
    ++referenceCount_;
}

bool Clip::referenceRemove(std::vector<Playlist *>) {
    std::lock_guard guard(referenceLock_);
    return --referenceCount_ == 0;
}

int Clip::getReferenceCount() {
    std::lock_guard guard(referenceLock_);
    return referenceCount_;
}

std::string Clip::getDate(DateType) { return date_; }

bool Clip::isFavorite() { return favoritedTime_ != 0; }

long Clip::getFavoritedTime() { return favoritedTime_; }

void Clip::setFavorite(bool favorite, long time) {
    if (favorite)
        favoritedTime_ = static_cast<int32_t>(time != 0 ? time : mibu_time_get_system_time());
    else
        favoritedTime_ = 0;
    Playlist *favorites = ContentEngine::getInstance()->getPlaylist("ce_playlist_favorite");
    if (!favorites)
        return;
    if (favorite)
        favorites->addClip(this);
    else
        favorites->removeClip(this);
}

void Clip::setDownloadedTime(long time) { downloadedTime_ = static_cast<int32_t>(time); }

long Clip::getDownloadedTime() { return downloadedTime_; }

void RecorderTarget::addTarget(AvContent *program) {
    std::lock_guard guard(listLock_);
    if (std::find(targetPrograms_.begin(), targetPrograms_.end(), program) == targetPrograms_.end())
        targetPrograms_.push_back(program);
}

void RecorderTarget::removeTarget(AvContent *program) {
    std::lock_guard guard(listLock_);
    const auto found = std::find(targetPrograms_.begin(), targetPrograms_.end(), program);
    if (found != targetPrograms_.end())
        targetPrograms_.erase(found);
}

// Recording and Scheduling share their recorder view; each keeps its own operation order.
#define RECORDER_TARGET_ACCESSORS(Class)                                                                               \
    unsigned int Class::getContentId() { return target_.contentId_; }                                                  \
    bool Class::isActive() { return target_.active_; }                                                                 \
    void Class::setActive(bool active) { target_.active_ = active; }                                                   \
    AvContent *Class::getTargetService() { return target_.targetService_; }                                            \
    void Class::setTargetService(AvContent *service) { target_.targetService_ = service; }                             \
    std::string Class::getTargetServiceName() { return target_.targetServiceName_; }                                   \
    void Class::setTargetServiceName(std::string name) { target_.targetServiceName_ = std::move(name); }               \
    std::vector<AvContent *> *Class::getTargetPrograms() { return &target_.targetPrograms_; }                          \
    void Class::addTargetProgram(AvContent *program) { target_.addTarget(program); }                                   \
    void Class::removeTargetProgram(AvContent *program) { target_.removeTarget(program); }                             \
    long Class::getStartTimeT() { return target_.startTimeT_; }                                                        \
    long Class::getEndTimeT() { return target_.endTimeT_; }                                                            \
    void Class::setStartTimeT(long time) { target_.startTimeT_ = static_cast<int32_t>(time); }                         \
    void Class::setEndTimeT(long time) { target_.endTimeT_ = static_cast<int32_t>(time); }                             \
    std::string Class::getStartTime() { return target_.startTime_; }                                                   \
    std::string Class::getEndTime() { return target_.endTime_; }                                                       \
    void Class::setStartTime(std::string text) { target_.startTime_ = std::move(text); }                               \
    void Class::setEndTime(std::string text) { target_.endTime_ = std::move(text); }                                   \
    std::string Class::getDate(DateType) { return getStartTime(); }

RECORDER_TARGET_ACCESSORS(Recording)
RECORDER_TARGET_ACCESSORS(Scheduling)

Recording::Recording(Plugin *plugin, unsigned int contentId, AvType type) : Clip(contentId, plugin, type) {
    target_.contentId_ = contentId;
}

Scheduling::Scheduling(Plugin *plugin, unsigned int contentId, AvType type) : Clip(contentId, plugin, type) {
    target_.contentId_ = contentId;
}

Recording *Scheduling::getTargetRecording() { return targetRecording_; }

void Scheduling::setTargetRecording(Recording *recording) { targetRecording_ = recording; }
