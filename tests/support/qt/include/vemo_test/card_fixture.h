// What the tests of cards and of the views that show them share: media content made of the real
// model objects over fake engine content, a card area that logs its calls and paints its object's
// title, and the plug-in configuration objects with real notifiers. GUI thread.
#pragma once

#include <memory>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "bridge/BasePluginCfgObject.h"
#include "bridge/NtfBroadcastStatistics.h"
#include "bridge/NtfReminder.h"
#include "cards/CtxCardMediaWidget.h"

class ClipObject;
class MediaList;
class MediaObject;
class NtfRecorder;
class NtfSocialMediaStatus;
class PlaylistObject;
class RecorderHandler;
class SocialMediaPluginHandler;
class ZRProgram;
class ZRService;
class ZRServices;

namespace vemo_test {

// Three television channels, "Kanal Eins", "Kanal Zwei" and "Kanal Drei" (the middle one not
// playable), each with three programmes of an hour: on air since half an hour, next, and the one
// after ("<channel> 0", "<channel> 1", "<channel> 2"); the programme on air is each channel's
// current object. Besides: a clip ("Clip") in the favourites playlist, a recording ("Recording")
// and an active recording ("Active recording") in the recordings playlist, and a scheduling
// ("Scheduling") in the schedulings playlist. Times are relative to the interface clock when
// made: pin the clock first (ManualUiClock). The channels load their logos through the theme, so
// the test resets the theme caches (ThemeFolderTest). The destructor frees the content engine's
// instance, which the model reaches.
class CardContent {
public:
    CardContent();
    ~CardContent();
    CardContent(const CardContent &) = delete;
    CardContent &operator=(const CardContent &) = delete;

    ZRServices *channels() const;
    // Null outside 0 to 2.
    ZRService *channel(int index) const;
    // Of channel 0 to 2: 0 on air, 1 next, 2 the one after; null outside.
    ZRProgram *programme(int channel, int index) const;
    // Marks a programme as scheduled for recording (or not) in the engine.
    static void setScheduled(ZRProgram *programme, bool scheduled);

    PlaylistObject *favourites() const;  // role 4
    PlaylistObject *recordings() const;  // role 7
    PlaylistObject *schedulings() const; // role 6
    ClipObject *clip() const;
    ClipObject *recording() const;
    ClipObject *activeRecording() const;
    ClipObject *scheduling() const;

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

// A card area that logs what is asked of it, as "<name>.layout", "<name>.content:<title>" (empty
// without object), "<name>.reset" and "<name>.action:<code>", and paints its object's title in
// black on white. With `consume` it takes every action it is offered.
class LoggingArea : public CtxCardMediaWidget {
public:
    LoggingArea(QStringList *log, QString name, bool consume = false, QGraphicsObject *parent = nullptr);

    void initializeLayout() override;
    void setMediaContent(MediaList *list, MediaObject *object) override;
    void reset() override;
    void handleAction(Action *action) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // As the user's click or swipe on the area.
    void click() { emit signal_clicked(); }
    void swipe(SwipeGesture *gesture) { emit signal_triggerSwipe(gesture); }

    MediaList *list() const { return list_; }
    MediaObject *object() const { return object_; }

private:
    QStringList *log_;
    QString name_;
    bool consume_;
    QPointer<MediaList> list_;
    QPointer<MediaObject> object_;
};

// The configuration objects of started plug-ins as the engine bridge publishes them, with the
// bridge's own notifiers: broadcast (statistics 1 and recorder 17), streaming (no notifier yet),
// social media (5) and system (reminder 4). `all()` lists them in that order.
class CardConfiguration {
public:
    CardConfiguration();
    ~CardConfiguration();
    CardConfiguration(const CardConfiguration &) = delete;
    CardConfiguration &operator=(const CardConfiguration &) = delete;

    QList<AbstractPluginCfgObject *> all();
    NtfRecorder *recorder() const;
    NtfSocialMediaStatus *socialMediaStatus() const;

    NtfBroadcastStatistics statistics;
    NtfReminder reminder;
    BasePluginCfgObject broadcast{QStringLiteral("Broadcast"), QStringLiteral("fake.broadcast"),
                                  AbstractPluginCfgObject::BROADCAST};
    BasePluginCfgObject streaming{QStringLiteral("Streaming"), QStringLiteral("fake.streaming"),
                                  AbstractPluginCfgObject::STREAMING};
    BasePluginCfgObject socialMedia{QStringLiteral("Social media"), QStringLiteral("fake.social"),
                                    AbstractPluginCfgObject::SOCIAL_MEDIA};
    BasePluginCfgObject system{QStringLiteral("System"), QStringLiteral("system"), AbstractPluginCfgObject::SYSTEM};

private:
    std::unique_ptr<RecorderHandler> recorderHandler_;
    std::unique_ptr<SocialMediaPluginHandler> socialHandler_;
};

} // namespace vemo_test
