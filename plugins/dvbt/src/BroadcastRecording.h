// A stored recording, or the recording of a running time-shift, over its guide object of the
// recorder library (kind 9; kind 8 while it is still a timer).
#pragma once

#include <vector>

#include "morvane/Clip.h"
#include "vemo/vemo_types.h"

namespace tessar {

class BroadcastRecording : public Recording {
public:
    BroadcastRecording(const vemo_esg_object &object, Plugin *plugin);

    bool isScheduled() override { return scheduled_; }
    void setScheduled(bool scheduled) override { scheduled_ = scheduled; }
    // Name, description, times, target service name, rating and address from the recorder.
    void fillMetadata() override;
    // The recorded feeds (audio 7, video 6, subtitles 8); empty when the core lists none.
    virtual std::vector<vemo_esg_object> getFeeds();
    virtual const vemo_esg_object *getHandle() { return &object_; }

private:
    const vemo_esg_object object_;
    bool scheduled_;
};

} // namespace tessar
