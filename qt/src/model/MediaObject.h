// One content item of the user interface: a channel, programme, clip, recording, scheduled
// recording or playlist, or a group of them. It wraps the engine content without owning it and
// answers what every view asks about it: id and type, texts, times in local time, the engine's
// states and a few marks of the interface's own. Lives in the user interface's thread; lists
// change it from engine threads only through their setters (MediaList).
#pragma once

#include <atomic>
#include <string>

#include <QDateTime>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

class AvContent;

class MediaObject : public QObject {
    Q_OBJECT
public:
    // Views decide on the bits, not the values.
    enum MediaObjectType {
        TYPE_NONE = 0,
        TYPE_PROGRAM = 17,       // of a television service
        TYPE_AUDIO_PROGRAM = 18, // of a radio service
        TYPE_CLIP = 33,          // a clip or a recording
        TYPE_SERVICE = 275,
        TYPE_SCHEDULING = 276,
        TYPE_PLAYLIST = 290,
        TYPE_GROUP_CHANNELS = 513,
        TYPE_GROUP_PLAYLISTS = 514,
        TYPE_GROUP_RECORDINGS = 515,
        TYPE_GROUP_SCHEDULINGS = 516,
    };
    static constexpr int BROADCAST = 0x10;
    static constexpr int CLIP = 0x20;
    static constexpr int LIST = 0x100;
    static constexpr int GROUP = 0x200;

    static const QString TIME_FORMAT_RESOLUTION_HOURS_MINUTES_SECONDS; // "H:mm:ss"
    static const QString TIME_FORMAT_RESOLUTION_MINUTE;                // "m:ss"
    static const QString TIME_FORMAT_RESOLUTION_HOUR;                  // "H:mm"

    explicit MediaObject(QObject *parent = nullptr);
    ~MediaObject() override;

    // Equal when both wrap the same engine content; ordered by id.
    virtual bool operator==(MediaObject &other);
    virtual bool operator<(MediaObject &other);

    // Binds the content (not checked here; the kinds of content check theirs) and the id of the
    // plug-in that supplied it. True.
    virtual bool init(AvContent *content, int pluginId);
    virtual int getPluginId();
    virtual void setPluginId(int pluginId);
    // The content's object id; -1 without content.
    virtual int getId();
    virtual int getType() const;
    virtual QString getTitle();
    // "m:ss" below an hour, else "H:mm:ss" with the hours counted on past a day; empty for 0.
    virtual QString getDurationTimeString();
    virtual int getDuration();
    // The content's date in local time, formatted; empty when it has none.
    virtual QString getDateString(QString format);
    virtual QString getStartTimeString(QString format);
    // A recording's or scheduling's start (end) in local time; invalid for other content.
    virtual QDateTime getStartDateTime();
    virtual QString getEndTimeString(QString format);
    virtual QDateTime getEndDateTime();
    virtual QString getDescription();
    virtual QString getLogoUri();
    // Only clips keep a logo of their own; for the others these do nothing or give a null pixmap.
    virtual void downloadLogo();
    virtual AvContent *getAvContent() const;
    // The list that holds the object, or null.
    virtual MediaObject *getParent() const;
    virtual int getRecommendationCount();
    virtual int getParentalRating();
    virtual bool isFavorite();
    // Sticky: once the content carried the "Recorded" tag, true until setRecorded(false).
    virtual bool isRecorded();
    virtual bool isActiveRecording();
    virtual bool isPlayable();
    virtual bool isBlockedByParentalControl();
    // The engine's recommendation count is above 0.
    virtual bool isRecommended();
    virtual bool isOftenWatched();
    // Programmes only.
    virtual bool isReminded();
    virtual bool isSelected();
    virtual bool isFocused();
    virtual bool isProtected();
    // Set from any thread when the content changed and the object's list must be refreshed.
    virtual bool isContentUpdated();
    virtual void setContentUpdated(bool updated);
    // The media parent, not the Qt parent: set and cleared by the list that takes the object.
    virtual void setParent(MediaObject *parent);
    virtual bool isPlaying();
    virtual void setSelected(bool selected);
    virtual void setFocused(bool focused);
    virtual void setFavorite(bool favorite);
    virtual void setRecorded(bool recorded);
    virtual void setRecommended(bool recommended);
    virtual void setOftenWatched(bool oftenWatched);
    virtual void setReminded(bool reminded);
    virtual void setRecommendationCount(int count);
    virtual void setLogo(QPixmap logo);
    virtual void setDefaultLogo(QPixmap logo);
    virtual QPixmap getLogo();
    virtual QPixmap getDefaultLogo();

    // The object that stands for the running time-shift recording.
    void setTimeShift(bool timeShift);
    virtual bool isTimeShift();
    // The content is an engine recording.
    bool isRecording();

    // An ISO 8601 date-time of the engine (UTC with "Z" as a rule) in local time; invalid for an
    // empty or malformed text.
    static QDateTime localDateTime(const std::string &iso);

protected:
    // The content is gone: the object reads it no more. Any thread.
    void dropContent();

private:
    QPointer<MediaObject> parent_;
    // Atomic: a list whose engine content is deleted drops it on the engine's thread.
    std::atomic<AvContent *> content_{nullptr};
    int id_ = -1;
    bool selected_ = false;
    bool focused_ = false;
    bool recorded_ = false;
    bool recommended_ = false;
    bool oftenWatched_ = false;
    std::atomic<bool> contentUpdated_{false};
    bool timeShift_ = false;
    int recommendationCount_ = 0;
    int parentalRating_ = -1;
    int pluginId_ = -1;
};
