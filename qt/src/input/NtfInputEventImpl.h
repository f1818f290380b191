// The input host's notifier: one event mapping per started input plug-in, made from the
// plug-in's event file, and the mapping of the plug-ins' events into actions. GUI thread only:
// the host brings the events over from the plug-ins' threads.
#pragma once

#include <vector>

#include "input/NtfInputEvent.h"
#include "morvane/Plugin.h"

class ActionMapper;
class InputPluginHandler;

class NtfInputEventImpl : public NtfInputEvent {
    Q_OBJECT
public:
    explicit NtfInputEventImpl(InputPluginHandler *host);

    // Adds the mapping of a started plug-in, from the event file the host names for it (no
    // bindings without a name). False for a null plug-in.
    bool output_loadEventMappings(void *plugin);
    // Emits one action for each event of one report that the plug-in's mapping binds, in the
    // order of the events. Nothing for a plug-in without a mapping.
    void output_inputEventReceived(void *plugin, const std::vector<InputPluginEvent> &events);

    // Let the host listen to the plug-in again, or stop; false without a host.
    virtual bool enableEvents(void *plugin);
    virtual bool disableEvents(void *plugin);

private:
    InputPluginHandler *host_;
    // Children of the notifier, in start order.
    std::vector<ActionMapper *> mappers_;
};
