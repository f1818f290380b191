// A playable item of a list: an online clip, and through its subclasses a recording and a
// scheduled recording of the broadcast plug-in. A clip counts the lists that hold it; its owner
// decides when to delete it. Its texts are guarded like its content's (AvContent::fieldsLock_),
// and a recording's or scheduled recording's recorder fields by their list lock: the broadcast
// plug-in fills them in again on its threads while the interface reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "morvane/AvContent.h"
#include "morvane/CeMutex.h"
#include "vemo/vemo_export.h"

class Playlist;

class VEMO_EXPORT Clip : public AvContent {
public:
    enum UriType {
        URI_MAIN = 0,
        URI_HTTP = 1,
        URI_H263 = 2,
        URI_MPEG4 = 3
    };

    Clip(unsigned int id, Plugin *plugin, AvType type);
    ~Clip() override;

    virtual std::string getStringId();
    // The keyword text split at every comma, untrimmed; an empty text gives one empty keyword.
    virtual std::vector<std::string> getKeywords();
    virtual double getRating();
    virtual std::string getUploader();
    virtual std::string getUploaderUri();
    // Kinds 0 to 3; any other gives the empty text.
    virtual std::string getUri(UriType kind);
    virtual std::string getStreamingUrlH263();
    virtual std::string getStreamingUrlMpeg4();
    virtual std::string getStreamingUrlHttp();
    virtual unsigned int getViewCount();
    virtual void setOriginalPlaylist(Playlist *playlist);
    virtual Playlist *getOriginalPlaylist();
    virtual void referenceAdd();
    // True when the count has become 0.
    virtual bool referenceRemove(std::vector<Playlist *> playlists);
    virtual int getReferenceCount();

    using AvContent::getUri;
    std::string getDate(DateType type) override;
    bool isFavorite() override;
    long getFavoritedTime() override;
    // Stores the time (the core clock's when 0) and joins the built-in favourite list, or
    // stores 0 and leaves it.
    void setFavorite(bool favorite, long time) override;
    void setDownloadedTime(long time) override;
    long getDownloadedTime() override;

    bool isEmptyClip() const { return plugin_ == nullptr; }
    bool isDownloadable() const { return false; }
    bool download() { return false; }

    // For the clip's owner.
    void setStringId(std::string id);
    void setKeywords(std::string keywords);
    void setUploader(std::string uploader);
    void setMainUrl(std::string url);
    void setStreamingUrlHttp(std::string url);
    void setViewCount(unsigned int count);
    void setDate(std::string date);

    bool operator<(const Clip &other) const { return id_ < other.id_; }
    bool operator==(const Clip &other) const { return id_ == other.id_; }

protected:
    Playlist *originalPlaylist_ = nullptr;
    std::string stringId_;
    std::string keywords_;
    double rating_ = 0.0;
    std::string uploader_;
    std::string uploaderUri_;
    std::string mainUrl_;
    std::string h263Url_;
    std::string mpeg4Url_;
    std::string httpUrl_;
    unsigned int viewCount_ = 0;
    int referenceCount_ = 0;
    std::string date_;
    CeMutex referenceLock_{"Clip::referenceLock_", CE_LOCK_CLIP_REFERENCES};
};

// The recorder's view shared by recordings and scheduled recordings.
class VEMO_EXPORT RecorderTarget {
public:
    RecorderTarget() = default;
    ~RecorderTarget() = default;

    // Appends the programme unless it is there already.
    void addTarget(AvContent *program);
    void removeTarget(AvContent *program);

    // The fields below are read and written under the lock.
    bool active_ = false;
    unsigned int contentId_ = 0;
    int32_t startTimeT_ = 0;
    int32_t endTimeT_ = 0;
    std::string startTime_;
    std::string endTime_;
    std::string targetServiceName_;
    // Changed under the lock, but handed out without it: a reader must not rely on it staying
    // unchanged.
    std::vector<AvContent *> targetPrograms_;
    AvContent *targetService_ = nullptr;
    CeMutex listLock_{"RecorderTarget::listLock_", CE_LOCK_RECORDER_TARGET};
};

class VEMO_EXPORT Recording : public Clip {
public:
    Recording(Plugin *plugin, unsigned int contentId, AvType type);

    virtual unsigned int getContentId();
    virtual bool isScheduled() = 0;
    virtual void setScheduled(bool scheduled) = 0;
    virtual bool isActive();
    virtual void setActive(bool active);
    virtual void fillMetadata() = 0;
    virtual AvContent *getTargetService();
    virtual void setTargetService(AvContent *service);
    virtual std::string getTargetServiceName();
    virtual void setTargetServiceName(std::string name);
    virtual std::vector<AvContent *> *getTargetPrograms();
    virtual void addTargetProgram(AvContent *program);
    virtual void removeTargetProgram(AvContent *program);
    virtual long getStartTimeT();
    virtual long getEndTimeT();
    virtual void setStartTimeT(long time);
    virtual void setEndTimeT(long time);
    virtual std::string getStartTime();
    virtual std::string getEndTime();
    virtual void setStartTime(std::string text);
    virtual void setEndTime(std::string text);

    // The start time text, whatever the date type.
    std::string getDate(DateType type) override;

private:
    RecorderTarget target_;
};

class VEMO_EXPORT Scheduling : public Clip {
public:
    Scheduling(Plugin *plugin, unsigned int contentId, AvType type);

    virtual unsigned int getContentId();
    virtual bool isActive();
    virtual void setActive(bool active);
    virtual void fillMetadata() = 0;
    virtual AvContent *getTargetService();
    virtual void setTargetService(AvContent *service);
    virtual std::string getTargetServiceName();
    virtual void setTargetServiceName(std::string name);
    virtual std::vector<AvContent *> *getTargetPrograms();
    virtual void addTargetProgram(AvContent *program);
    virtual void removeTargetProgram(AvContent *program);
    virtual long getStartTimeT();
    virtual long getEndTimeT();
    virtual void setStartTimeT(long time);
    virtual void setEndTimeT(long time);
    virtual std::string getStartTime();
    virtual std::string getEndTime();
    virtual void setStartTime(std::string text);
    virtual void setEndTime(std::string text);
    virtual Recording *getTargetRecording();
    virtual void setTargetRecording(Recording *recording);

    std::string getDate(DateType type) override;

private:
    RecorderTarget target_;
    Recording *targetRecording_ = nullptr;
};
