#include "morvane/CeCondition.h"

#include "vemo/mibu_os.h"

CeCondition::CeCondition() : cond_(new mibu_cond_t{}) {
    mibu_cond_init(cond_);
}

CeCondition::CeCondition(unsigned ms) : CeCondition() {
    wait(ms);
}

CeCondition::~CeCondition() {
    mibu_cond_destroy(cond_);
    delete cond_;
}

bool CeCondition::wait(unsigned ms) {
    return mibu_cond_wait(cond_, ms) == MIBU_WAIT_TIMEOUT;
}

bool CeCondition::waitUntil(int64_t epochMs) {
    return mibu_cond_wait_until(cond_, epochMs) == MIBU_WAIT_TIMEOUT;
}

bool CeCondition::signal() {
    mibu_cond_signal(cond_);
    return true;
}
