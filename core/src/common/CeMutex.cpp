#include "morvane/CeMutex.h"

#include "vemo/mibu_os.h"

CeMutex::CeMutex() : mutex_(new mibu_mutex_t{}) {
    mibu_mutex_init(mutex_);
}

CeMutex::CeMutex(const char *name, CeLockRank rank) : mutex_(new mibu_mutex_t{}) {
    mibu_mutex_init_ranked(mutex_, name, rank);
}

CeMutex::~CeMutex() {
    mibu_mutex_destroy(mutex_);
    delete mutex_;
}

bool CeMutex::acquire() {
    return mibu_mutex_lock(mutex_) == MIBU_OK;
}

bool CeMutex::release() {
    return mibu_mutex_unlock(mutex_) == MIBU_OK;
}
