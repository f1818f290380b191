// A scheduled recording: one timer of the recorder library (guide object of kind 8).
#pragma once

#include "morvane/Clip.h"
#include "vemo/vemo_types.h"

namespace tessar {

class BroadcastScheduling : public Scheduling {
public:
    BroadcastScheduling(const vemo_esg_object &object, Plugin *plugin);

    // Name, description, times, target service name and address from the recorder.
    void fillMetadata() override;
    virtual const vemo_esg_object *getHandle() { return &object_; }

private:
    const vemo_esg_object object_;
};

} // namespace tessar
