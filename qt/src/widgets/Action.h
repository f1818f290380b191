// One user request: a code, an optional parameter, the producer and, for requests about
// content, a media object and the list it was chosen from. Producers create it on the heap and
// hand it over by a signal; a handler that has dealt with it sets its code to NONE.
#pragma once

#include <QObject>
#include <QVariant>

class MediaObject;

class Action : public QObject {
    Q_OBJECT
public:
    // A signed 32-bit code; values outside the list can be stored and compared.
    enum Actions : int {
        NONE = 0,
        ACTION1 = 1,
        ACTION2 = 2,
        ACTION3 = 3,
        ACTION4 = 4,
        BACK = 5,
        UP = 6,
        DOWN = 7,
        LEFT = 8,
        RIGHT = 9,
        PLAY = 10,
        STOP = 11,
        SET_VOLUME = 12,
        INCREASE_VOLUME = 13,
        DECREASE_VOLUME = 14,
        NEXT_CHANNEL = 15,
        PREV_CHANNEL = 16,
        NEXT_GROUP = 17,
        PREV_GROUP = 18,
        MUTE = 19,
        SHOW_ESG = 20,
        SHOW_MMG = 21,
        SHOW_SETTINGS = 22,
        SHOW_EXTRAS = 23,
        SHOW_SEARCH = 24,
        PREVIOUS_VIEW = 25,
        SHOW_PLAYERCONTROLS = 26,
        SHOW_CHANNELBAR = 27,
        SHOW_VIEWBAR = 28,
        CLOSE_ZORBI = 29,
        START_SCAN = 30,
        CANCEL_SCAN = 31,
        ENTER = 32,
        INFO = 33,
        NUMERIC_INPUT = 34,
        PLAY_LAST_CONTENT = 35,
        PAUSE = 36,
        RESUME = 37,
        REWIND = 38,
        FAST_FORWARD = 39,
        SEEK_DRAG = 40,
        SEEK = 41,
        SET_WINDOWED = 42,
        SET_FULLSCREEN = 43,
        TOGGLE_FULLSCREEN = 44,
        RECORD = 45,
        REMOVE_RECORDING = 46,
        SHOW_RECORDINGS = 47,
        SHOW_SCHEDULINGS = 48,
        FOCUS_NEXT = 49,
        FOCUS_PREVIOUS = 50,
        LAUNCH_APPLICATION = 51,
    };
    // The parameter of PLAY_LAST_CONTENT.
    enum ContentType {
        TV_CONTENT = 0,
        CLIP_CONTENT = 1,
    };

    // The parent is the producer and also becomes the sender.
    explicit Action(QObject *parent = nullptr, Actions code = NONE, QVariant param = QVariant());

    Actions getAction() const { return code_; }
    // A code above the last one is stored as NONE.
    void setAction(Actions code) { code_ = code > LAUNCH_APPLICATION ? NONE : code; }
    QVariant getParam() const { return param_; }
    void setParam(QVariant param) { param_ = std::move(param); }
    QObject *getSender() const { return sender_; }
    void setSender(QObject *sender) { sender_ = sender; }
    MediaObject *getMediaObject() const { return mediaObject_; }
    void setMediaObject(MediaObject *object) { mediaObject_ = object; }
    MediaObject *getMediaList() const { return mediaList_; }
    void setMediaList(MediaObject *list) { mediaList_ = list; }

    // Actions compare by their code alone.
    bool operator==(const Action &other) const { return code_ == other.code_; }
    bool operator!=(const Action &other) const { return !(*this == other); }
    bool operator==(Actions code) const { return code_ == code; }
    bool operator!=(Actions code) const { return !(*this == code); }

private:
    Actions code_ = NONE;
    QVariant param_;
    MediaObject *mediaObject_ = nullptr;
    MediaObject *mediaList_ = nullptr;
    QObject *sender_ = nullptr;
};
