// The broadcast plug-in's programme guide: guide passes that turn the core's programme events
// into programmes of their services, the spaced update notifications, and the guide queries.
#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "BroadcastPluginImpl.h"
#include "ProgramChangedNotifier.h"
#include "ProgramImpl.h"
#include "ProgramUpdateQueue.h"
#include "ProgramUpdater.h"
#include "ServiceImpl.h"
#include "morvane/CeRecommendationUpdater.h"
#include "morvane/ContentEngine.h"
#include "vemo/mibu_os.h"
#include "vemo/mibu_string.h"

namespace tessar {
namespace {

// Longer than any broadcast runs; such an event is taken for damaged data.
constexpr long kLongestProgramme = 24 * 3600;

bool sortProgramsByTime(Program *a, Program *b) { return a->getStartTimeT() < b->getStartTimeT(); }

std::string lowered(std::string text) {
    mibu_utf8_to_lower(text.data());
    return text;
}

} // namespace

void BroadcastPluginImpl::updateProgramList() { updater_->startPass(); }

void BroadcastPluginImpl::updatePrograms() {
    if (isClosing())
        return;
    std::vector<AvContent *> added;
    {
        std::lock_guard guard(serviceLock_);
        for (Service *service : services_) {
            if (!updater_->isEnabled())
                return;
            for (Program *program : updateProgramList(static_cast<ServiceImpl *>(service)))
                added.push_back(program);
        }
    }
    if (!added.empty())
        recommendations_->updateContentRecommendations(added, nullptr);
}

std::vector<Program *> BroadcastPluginImpl::updateProgramList(ServiceImpl *service) {
    std::vector<Program *> added;
    const PluginState state = getState();
    if (state == PLUGIN_STATE_CLOSED || state == PLUGIN_STATE_FAILED)
        return added;
    std::lock_guard guard(serviceLock_);
    vemo_esg_object *events = nullptr;
    uint32_t count = 0;
    const int rc = vemo_program_events_get(service->getDataPtr(), &events, &count);
    if (rc != 0) {
        if (rc != VEMO_RC_EMPTY_LIST)
            mibu_debug_log(mibu_debug_category | MIBU_LOG_DEBUG, MIBU_HERE, "MIBU_ASSERT failed! %s",
                           "vemo_program_events_get Failed in BroadcastPluginImpl");
        mibu_mem_free(events);
        return added;
    }
    const unsigned int serviceId = service->getId();
    for (uint32_t i = 0; i < count && events; ++i) {
        const vemo_esg_object &event = events[i];
        if (programCache_.contains(serviceId, event.id))
            continue;
        auto *program = new ProgramImpl(event, service, this);
        // Everything is read once now, so that the guide shows it without asking the core again.
        program->getTitle();
        program->getDescription();
        program->getStartTime();
        program->getEndTime();
        program->getParentalRating();
        const long start = program->getStartTimeT();
        const long end = program->getEndTimeT();
        if (end < start || end - start > kLongestProgramme) {
            mibu_debug_log(MIBU_LOG_WARNING, MIBU_HERE,
                           "broadcast: event %d of service %u skipped: it runs from %ld to %ld (\"%s\")", event.id,
                           serviceId, start, end, program->getTitle().c_str());
            delete program;
            programCache_.refuse(serviceId, event.id);
        } else {
            service->addProgram(program);
            programCache_.insert(serviceId, event.id, program);
            added.push_back(program);
        }
        // A scan or close is waiting: what was added stays without notification.
        if (!updater_->isEnabled()) {
            mibu_mem_free(events);
            return {};
        }
    }
    mibu_mem_free(events);
    if (!added.empty()) {
        service->update();
        notifyProgramUpdate(this, service, &added);
        notifier_->update(service);
    }
    return added;
}

void BroadcastPluginImpl::notifyProgramUpdate(Plugin *, Service *service, std::vector<Program *> *programs) {
    std::string interval;
    configuration_.getProperty("notification_interval", &interval);
    updateQueue_->push(service, *programs, std::atoi(interval.c_str()));
}

void BroadcastPluginImpl::timerExpired(CeTimer *, void *data) {
    // The update queue arms its timer with itself as the data.
    if (data)
        static_cast<ProgramUpdateQueue *>(data)->release();
}

void BroadcastPluginImpl::queueCurrentPrograms() {
    for (Service *service : getServices()) {
        // A service without programmes yet is left to the guide pass, whose list would be
        // dropped behind an empty one.
        std::vector<Program *> current = service->getPrograms(false);
        if (!current.empty())
            notifyProgramUpdate(this, service, &current);
    }
}

void BroadcastPluginImpl::stopGuide() {
    updater_->stopPasses();
    notifier_->clear();
    updateQueue_->clear();
    // Its counting jobs for programmes name no playlist and read no programme; dropping those
    // that wait is enough. Stopping it would ask the engine for its plug-ins, whose lock must not
    // be taken under the discover lock.
    recommendations_->cancelJobsForPlugin();
}

std::vector<Program *> BroadcastPluginImpl::getPrograms() {
    std::lock_guard guard(serviceLock_);
    const std::vector<ProgramImpl *> all = programCache_.all();
    return {all.begin(), all.end()};
}

Program *BroadcastPluginImpl::getProgram(int id) {
    std::lock_guard guard(serviceLock_);
    return programCache_.findByEvent(id);
}

std::vector<Program *> BroadcastPluginImpl::search(std::vector<std::string> words) {
    std::vector<Program *> found;
    for (std::string &word : words)
        word = lowered(word);
    if (getState() == PLUGIN_STATE_CLOSED)
        return found;
    // Held through the walk: a scan starting meanwhile deletes the programmes.
    std::lock_guard guard(serviceLock_);
    for (ProgramImpl *program : programCache_.all()) {
        if (getState() == PLUGIN_STATE_CLOSED)
            break;
        const std::string title = lowered(program->getTitle());
        const std::string description = lowered(program->getDescription());
        const bool hit = std::any_of(words.begin(), words.end(), [&](const std::string &word) {
            return title.find(word) != std::string::npos || description.find(word) != std::string::npos;
        });
        if (hit)
            found.push_back(program);
    }
    std::sort(found.begin(), found.end(), sortProgramsByTime);
    return found;
}

std::vector<Program *> BroadcastPluginImpl::getProgramsWithTitles(std::vector<std::string> titles) {
    std::vector<Program *> found;
    if (getState() != PLUGIN_STATE_READY)
        return found;
    // Held through the matching: a scan starting meanwhile deletes the programmes.
    std::lock_guard guard(serviceLock_);
    const long now = ContentEngine::getInstance()->getTimeI(true);
    std::vector<Program *> candidates;
    for (ServiceImpl *service : owned_) {
        if (Program *current = service->getCurrentProgram())
            candidates.push_back(current);
        for (Program *program : service->getPrograms(static_cast<int>(now), static_cast<int>(now + 86400)))
            candidates.push_back(program);
    }
    std::stable_sort(candidates.begin(), candidates.end(), sortProgramsByTime);
    for (Program *candidate : candidates) {
        const auto title = std::find(titles.begin(), titles.end(), candidate->getTitle());
        if (title == titles.end())
            continue;
        found.push_back(candidate);
        titles.erase(title);
    }
    return found;
}

} // namespace tessar
