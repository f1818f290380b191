#include "morvane/AudienceMonitor.h"

#include <algorithm>
#include <mutex>

#include "morvane/ContentEngine.h"

AmEvent::AmEvent(AmEventType type, std::string name) : type_(type), name_(std::move(name)) {}

AmEvent::AmEventType AmEvent::getType() const {
    return type_;
}

std::string AmEvent::getName() const {
    return name_;
}

AudienceMonitorListener::~AudienceMonitorListener() = default;

AudienceMonitor::AudienceMonitor() = default;

AudienceMonitor::~AudienceMonitor() = default;

void AudienceMonitor::notifyAmEvent(AvContent *content, AmEvent *event) {
    std::lock_guard guard(lock_);
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i])
            listeners_[i]->notifyAmEvent(content, event);
}

void AudienceMonitor::notifyAmEvent(AmEvent *event) {
    std::lock_guard guard(lock_);
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i])
            listeners_[i]->notifyAmEvent(event);
}

void AudienceMonitor::registerAmListener(AudienceMonitorListener *listener) {
    std::lock_guard guard(lock_);
    listeners_.push_back(listener);
}

void AudienceMonitor::unregisterAmListener(AudienceMonitorListener *listener) {
    std::lock_guard guard(lock_);
    const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found != listeners_.end())
        listeners_.erase(found);
}

void AudienceMonitor::setParameter(std::string name, std::string value) {
    std::lock_guard guard(lock_);
    std::string &stored = parameters_[name];
    if (stored.empty())
        stored = std::move(value);
}

std::string AudienceMonitor::getParameter(std::string name) {
    {
        std::lock_guard guard(lock_);
        const std::string &stored = parameters_[name];
        if (!stored.empty())
            return stored;
    }
    // Read outside the lock: the engine takes locks of its own.
    const std::string deviceId = ContentEngine::getInstance()->getProperty("dev_id");
    setParameter("dev_id", deviceId);
    return deviceId;
}

AmEvent *AudienceMonitor::getEvent(AmEvent::AmEventType type) {
    for (AmEvent *event : {&browse_, &playingStarted_, &playingStopped_, &search_})
        if (event->getType() == type)
            return event;
    return nullptr;
}
