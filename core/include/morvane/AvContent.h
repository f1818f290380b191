// A playable or listable content: its texts, rating, tags, provider and flags. Subclasses of
// the plug-ins answer the virtual operations from their own sources.
//
// A plug-in fills a content's texts, duration and tags in again on its own threads (a recording
// when it ends) while the interface reads them: they are read and written under the content's
// own lock, and the getters hand out copies. The rating is read and written whole.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "morvane/CeMutex.h"
#include "morvane/Content.h"
#include "morvane/Tag.h"
#include "vemo/vemo_export.h"

class Provider;

// A minimum viewer age in years; -1 means unrated.
class VEMO_EXPORT ParentalRating {
public:
    enum ParentalRatingSystem {
        PARENTAL_RATING_SYSTEM_DEFAULT = 0
    };

    ParentalRating(ParentalRatingSystem system, int value) : system_(system), value_(value) {}
    virtual ~ParentalRating() = default;

    ParentalRatingSystem getSystem() const { return system_; }
    int getValue() const { return value_; }
    void setSystem(ParentalRatingSystem system) { system_ = system; }
    void setValue(int value) { value_ = value; }

private:
    std::atomic<ParentalRatingSystem> system_;
    std::atomic<int> value_;
};

class VEMO_EXPORT AvContent : public Content {
public:
    enum AvType {
        AV_TYPE_NONE = 0,
        AV_TYPE_SERVICE = 1,
        AV_TYPE_PROGRAM = 2,
        AV_TYPE_PLAYLIST = 3,
        AV_TYPE_CLIP = 4,
        AV_TYPE_RECORDING = 5,
        AV_TYPE_SCHEDULING = 6,
    };
    enum StreamType {
        STREAM_TYPE_NONE = 0,
        STREAM_TYPE_TV = 1,
        STREAM_TYPE_RADIO = 2,
    };
    // Accepted by getDate and ignored by every implementation of the engine.
    enum DateType {
        DATE_TYPE_DEFAULT = 0
    };

    AvContent(unsigned int id, Plugin *plugin, AvType type);
    ~AvContent() override;

    virtual std::string getTitle();
    virtual std::string getDescription();
    virtual void setDescription(std::string description);
    virtual std::string getUri();
    virtual void setUri(std::string uri);
    virtual std::string getLogoUri();
    virtual void setLogoUri(std::string logoUri);
    // Never null.
    virtual ParentalRating *getParentalRating();
    // With parental control on, a rating at or above the age limit blocks; unrated never does.
    virtual bool isBlockedByParentalControl();
    virtual bool isProtected();
    virtual bool isPlayable();
    virtual void setPlayable(bool playable);
    virtual bool isPlaying();
    virtual void setPlaying(bool playing);
    virtual std::vector<std::string> getGenres();
    virtual std::string getDate(DateType type);
    virtual StreamType getStreamType();
    virtual std::string getName();
    // Also changes the title.
    virtual void setName(std::string name);
    virtual void setPersistence(bool persistent);
    virtual bool getPersistence();
    virtual int getDuration();
    virtual void setFavorite(bool favorite, long time);
    virtual bool isFavorite();
    virtual long getFavoritedTime();
    virtual void setDownloadedTime(long time);
    virtual long getDownloadedTime();
    virtual void setRecommendationsCount(int count);
    virtual int getRecommendationsCount();
    // Keeps a copy; a stored tag with the same id takes the name and logo instead and stays
    // the same object.
    virtual void addTag(Tag tag);
    virtual void addTags(std::vector<Tag *> tags);
    virtual void removeTag(Tag tag);
    virtual bool hasTag(std::string id);
    virtual bool hasTag(Tag tag);
    // The pointers stay owned by the content and valid until their tag is removed.
    virtual std::vector<TagPtr> getTags();
    virtual void setProvider(Provider *provider);
    virtual Provider *getProvider();

    AvType getAvType() const { return avType_; }
    unsigned int getChannelNumber() const { return channelNumber_; }
    unsigned int getLogicalNumber() const { return logicalNumber_; }
    // For the owners of a content (plug-ins, builders); a playlist's number is its order.
    void setChannelNumber(unsigned int number) { channelNumber_ = number; }
    void setLogicalNumber(unsigned int number) { logicalNumber_ = number; }
    void setStreamType(StreamType type) { streamType_ = type; }
    void setProtected(bool isProtected) { protected_ = isProtected; }
    void setDuration(int seconds);

    bool operator<(const AvContent &other) const { return id_ < other.id_; }
    bool operator==(const AvContent &other) const { return id_ == other.id_; }

protected:
    // Guards the texts, the duration and the tags below, and a clip's texts. A leaf: nothing is
    // called under it.
    CeMutex fieldsLock_{"AvContent::fieldsLock_", CE_LOCK_CONTENT_FIELDS};
    AvType avType_;
    StreamType streamType_ = STREAM_TYPE_NONE;
    std::string uri_;
    std::string logoUri_;
    std::string name_;
    std::string description_;
    ParentalRating *parentalRating_;
    bool protected_ = false;
    unsigned int channelNumber_ = 0;
    unsigned int logicalNumber_ = 0;
    int duration_ = 0;
    std::vector<TagPtr> tags_;
    Provider *provider_ = nullptr;
    int32_t favoritedTime_ = 0;
    int32_t downloadedTime_ = 0;
    bool playable_ = true;
    bool persistence_ = true;
    bool playing_ = false;
    std::atomic<int> recommendationsCount_{0}; // written by the recommendation updater's thread
};
