// Runs guide passes, each on a thread of its own, one at a time. Disabling it makes a running
// pass stop after the event it is reading; join() waits for every pass started.
#pragma once

#include <atomic>
#include <functional>

#include "morvane/CeThread.h"

namespace tessar {

class ProgramUpdater : public CeThread {
public:
    explicit ProgramUpdater(std::function<void()> pass) : pass_(std::move(pass)) {}
    ~ProgramUpdater() override;

    // Starts a pass unless one runs or the updater is disabled; true when one was started.
    bool startPass();
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isRunning() const { return running_; }
    // Disables the updater and waits for the passes started.
    void stopPasses();

    void run(void *) override;

private:
    std::function<void()> pass_;
    std::atomic<bool> enabled_{true};
    std::atomic<bool> running_{false};
};

} // namespace tessar
