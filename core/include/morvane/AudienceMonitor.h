// A hub through which viewing events reach audience-measurement listeners, with named text
// parameters such as the device id. A parameter keeps the first non-empty value it was given.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "morvane/CeMutex.h"
#include "vemo/vemo_export.h"

class AvContent;

class VEMO_EXPORT AmEvent {
public:
    enum AmEventType {
        AM_EVENT_BROWSE = 1,
        AM_EVENT_PLAYING_STARTED = 2,
        AM_EVENT_PLAYING_STOPPED = 3,
        AM_EVENT_SEARCH = 4,
    };
    AmEvent(AmEventType type, std::string name);

    AmEventType getType() const;
    std::string getName() const;

private:
    AmEventType type_;
    std::string name_;
};

class VEMO_EXPORT AudienceMonitorListener {
public:
    virtual ~AudienceMonitorListener();
    virtual void notifyAmEvent(AvContent *content, AmEvent *event) = 0;
    virtual void notifyAmEvent(AmEvent *event) = 0;
};

// Listeners run on the caller's thread under the monitor's lock; once unregisterAmListener has
// returned, no call for that entry runs.
class VEMO_EXPORT AudienceMonitor {
public:
    AudienceMonitor();
    virtual ~AudienceMonitor();
    AudienceMonitor(const AudienceMonitor &) = delete;
    AudienceMonitor &operator=(const AudienceMonitor &) = delete;

    virtual void notifyAmEvent(AvContent *content, AmEvent *event);
    virtual void notifyAmEvent(AmEvent *event);
    // A listener registered twice is called twice.
    virtual void registerAmListener(AudienceMonitorListener *listener);
    // Removes its first entry.
    virtual void unregisterAmListener(AudienceMonitorListener *listener);
    // Stores the value unless a non-empty one is stored under the name already.
    virtual void setParameter(std::string name, std::string value);
    // The non-empty value stored under the name; otherwise the engine property "dev_id", which
    // is then stored as the parameter "dev_id".
    virtual std::string getParameter(std::string name);

    // The four events the monitor owns.
    AmEvent *getEvent(AmEvent::AmEventType type);

private:
    AmEvent browse_{AmEvent::AM_EVENT_BROWSE, "Browse"};
    AmEvent playingStarted_{AmEvent::AM_EVENT_PLAYING_STARTED, "Playing started"};
    AmEvent playingStopped_{AmEvent::AM_EVENT_PLAYING_STOPPED, "Playing stopped"};
    AmEvent search_{AmEvent::AM_EVENT_SEARCH, "Search"};
    std::vector<AudienceMonitorListener *> listeners_; // not owned
    std::map<std::string, std::string> parameters_;
    CeMutex lock_{"AudienceMonitor::lock_", CE_LOCK_AUDIENCE};
};
