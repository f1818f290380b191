#include "ProgramUpdater.h"

namespace tessar {

ProgramUpdater::~ProgramUpdater() { stopPasses(); }

bool ProgramUpdater::startPass() {
    if (!enabled_)
        return false;
    bool idle = false;
    if (!running_.compare_exchange_strong(idle, true))
        return false;
    // The previous pass has done its work; its thread is reaped before the next one starts.
    join();
    if (!start()) {
        running_ = false;
        return false;
    }
    return true;
}

void ProgramUpdater::stopPasses() {
    enabled_ = false;
    join();
}

void ProgramUpdater::run(void *) {
    if (enabled_)
        pass_();
    running_ = false;
}

} // namespace tessar
