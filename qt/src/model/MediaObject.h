// One content item of the user interface: a channel, programme, clip, playlist, recording,
// scheduling or a group of content. It refers to the engine content it wraps without owning
// it; actions and view controls carry pointers to it without owning it either. GUI thread.
//
// So far the operations the application shell uses; the media model fills them in.
#pragma once

#include <QObject>
#include <QString>

class AvContent;

class MediaObject : public QObject {
    Q_OBJECT
public:
    // Views decide on the bits: BROADCAST for programmes, channels and schedulings, CLIP for
    // clips, recordings and playlists.
    enum MediaObjectType {
        TYPE_NONE = 0,
        TYPE_PROGRAM = 17,
        TYPE_AUDIO_PROGRAM = 18,
        TYPE_CLIP = 33,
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

    // The shared time format of hours and minutes, "H:mm".
    static const QString TIME_FORMAT_RESOLUTION_HOUR;

    explicit MediaObject(QObject *parent = nullptr);
    ~MediaObject() override;

    virtual int getId();
    virtual int getType() const;
    virtual bool isPlayable();
    virtual bool isBlockedByParentalControl();
    // True for the media object that plays a time-shift.
    virtual bool isTimeShift();
    // The engine content it wraps, or null.
    virtual AvContent *getAvContent() const;
    // The containing media object, or null.
    virtual MediaObject *getParent() const;
};
