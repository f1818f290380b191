// An auto-reset event: one thread waits, another signals. A signal given while nobody waits is
// kept and ends the next wait at once; one signal wakes one waiter.
#pragma once

#include <cstdint>

#include "vemo/vemo_export.h"

struct mibu_cond;

class VEMO_EXPORT CeCondition {
public:
    CeCondition();
    // Waits once for `ms` milliseconds before returning.
    explicit CeCondition(unsigned ms);
    virtual ~CeCondition();
    CeCondition(const CeCondition &) = delete;
    CeCondition &operator=(const CeCondition &) = delete;

    // Blocks until signalled or until `ms` milliseconds of the core clock have passed; 0 waits
    // without limit. True only when the wait ran out; a signal (or a core error) gives false.
    bool wait(unsigned ms);
    // The same up to a calendar moment of the core clock, in milliseconds since 1970.
    bool waitUntil(int64_t epochMs);
    bool signal();

private:
    mibu_cond *cond_;
};
