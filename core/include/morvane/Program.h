// One programme event of a service. Favourites are kept by title in the engine; a reminder
// arms the reminder service, which calls remind() shortly before the programme starts.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "morvane/AvContent.h"
#include "vemo/vemo_export.h"

class Reminder;
class Service;

class VEMO_EXPORT Program : public AvContent {
public:
    Program(unsigned int id, Plugin *plugin);
    ~Program() override;

    virtual std::string getStartTime();
    virtual long getStartTimeT();
    virtual std::string getEndTime();
    virtual long getEndTimeT();
    virtual void setScheduledForRecording(bool scheduled);
    virtual bool isScheduledForRecording();

    std::string getTitle() override;
    std::string getDescription() override;
    void setDescription(std::string description) override;
    StreamType getStreamType() override;
    std::vector<std::string> getGenres() override;
    bool isFavorite() override;
    // The time is not used: favourites are kept by title.
    void setFavorite(bool favorite, long time) override;

    void setTitle(std::string title) { AvContent::setName(std::move(title)); }
    void setStartTime(std::string text) { startTime_ = std::move(text); }
    void setEndTime(std::string text) { endTime_ = std::move(text); }
    void setStartTimeT(long time) { startTimeT_ = static_cast<int32_t>(time); }
    void setEndTimeT(long time) { endTimeT_ = static_cast<int32_t>(time); }
    void setService(Service *service) { service_ = service; }
    Service *getService() const { return service_; }
    bool hasReminder() const { return hasReminder_; }
    // On: false when the reminder moment has already come (stored as off) or one is set.
    // Off: false when the reminder service refuses.
    bool setReminder(bool on);
    bool addReminder() { return setReminder(true); }
    // Turns the reminder off and tells the plug-in's listeners.
    void remind();

    bool operator<(const Program &other) const { return id_ < other.id_; }
    bool operator==(const Program &other) const { return id_ == other.id_; }

protected:
    std::string startTime_;
    std::string endTime_;
    int32_t startTimeT_ = 0;
    int32_t endTimeT_ = 0;
    Service *service_ = nullptr;
    std::atomic<Reminder *> reminder_{nullptr}; // set by setReminder on any thread
    std::atomic<bool> hasReminder_{false}; // the reminder thread clears it
    bool scheduledForRecording_ = false;
};
