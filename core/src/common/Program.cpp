#include "morvane/Program.h"

#include <cstdlib>

#include "morvane/ContentEngine.h"
#include "morvane/Plugin.h"
#include "morvane/Reminder.h"

Program::Program(unsigned int id, Plugin *plugin) : AvContent(id, plugin, AV_TYPE_PROGRAM) {
    type_ = CONTENT_TYPE_BROADCAST;
}

Program::~Program() {
    // A programme deleted without its plug-in's removeReminders must not stay armed.
    if (Reminder *reminder = reminder_.load())
        reminder->forget(this);
}

std::string Program::getStartTime() { return startTime_; }
long Program::getStartTimeT() { return startTimeT_; }
std::string Program::getEndTime() { return endTime_; }
long Program::getEndTimeT() { return endTimeT_; }
void Program::setScheduledForRecording(bool scheduled) { scheduledForRecording_ = scheduled; }
bool Program::isScheduledForRecording() { return scheduledForRecording_; }
std::string Program::getTitle() { return AvContent::getName(); }
std::string Program::getDescription() { return AvContent::getDescription(); }
void Program::setDescription(std::string description) { AvContent::setDescription(std::move(description)); }
AvContent::StreamType Program::getStreamType() { return streamType_; }
std::vector<std::string> Program::getGenres() { return {}; }

bool Program::isFavorite() { return ContentEngine::getInstance()->isFavoriteProgram(this); }

void Program::setFavorite(bool favorite, long) { ContentEngine::getInstance()->setFavoriteProgram(this, favorite); }

bool Program::setReminder(bool on) {
    ContentEngine *engine = ContentEngine::getInstance();
    Reminder *reminder = Reminder::getInstance();
    reminder_ = reminder;
    if (on) {
        const int32_t minutes = std::atoi(engine->getProperty("system.reminder_notification_time").c_str());
        const int32_t now = static_cast<int32_t>(engine->getTimeI(true));
        // Through the virtual: a plug-in's programme may answer from its own source.
        if (static_cast<int64_t>(getStartTimeT()) - (static_cast<int64_t>(now) + int64_t{minutes} * 60) <= 0) {
            hasReminder_ = false;
            engine->dbInsertReminder(this, false);
            return false;
        }
        if (hasReminder_ || !reminder->addReminder(this))
            return false;
        engine->dbInsertReminder(this, true);
        hasReminder_ = true;
        return true;
    }
    if (!reminder->removeReminder(this))
        return false;
    engine->dbInsertReminder(this, false);
    hasReminder_ = false;
    return true;
}

void Program::remind() {
    setReminder(false);
    if (plugin_)
        plugin_->notifyReminder(this);
}
