// The reminder service: one thread that waits for the earliest armed programme and calls its
// remind() the offset before it starts. Times come from the core clock.
//
// Once removeAll or forget has returned, no remind() for what they removed runs: when the
// reminder thread is reminding one of those programmes right then, they wait until it is done
// (unless called from that reminder itself). Their caller must therefore not hold a lock that a
// reminder notification takes (the plug-in's listener lock, for one). removeReminder, which
// the programme's own setReminder(false) uses, does not wait.
#pragma once

#include <atomic>
#include <condition_variable>
#include <vector>

#include "morvane/CeCondition.h"
#include "morvane/CeMutex.h"
#include "morvane/CeTimer.h"
#include "vemo/vemo_export.h"

class Plugin;
class Program;

class VEMO_EXPORT Reminder : public CeTimer {
public:
    // Created on the first call, whichever thread makes it; lives until the process ends.
    static Reminder *getInstance();

    // False unless the content is a programme; the same programme may be added twice.
    bool addReminder(Program *program);
    // False unless the content is a programme; removes its first entry, if any.
    bool removeReminder(Program *program);
    // Removes every entry of the plug-in's programmes, before the plug-in deletes them.
    void removeAll(Plugin *plugin);
    // Removes every entry of the programme, waiting like removeAll; a programme that was ever
    // armed calls it when it is destroyed.
    void forget(Program *program);
    void changeOffset(int seconds);
    int getOffset() const { return offset_; }
    bool contains(Program *program);

    void run(void *argument) override;
    bool stop() override;

private:
    Reminder();
    ~Reminder() override;

    // With listLock_ held: waits while the reminder thread reminds a programme that `matches`.
    template <typename Matches> void awaitReminding(std::unique_lock<CeMutex> &guard, Matches matches);

    std::vector<Program *> list_;
    std::atomic<int> offset_{0};
    CeCondition wakeUp_;
    CeMutex listLock_{"Reminder::listLock_", CE_LOCK_REMINDERS}; // guards list_ and reminding_
    Program *reminding_ = nullptr; // the programme whose remind() runs now
    std::condition_variable_any reminded_;
    std::atomic<bool> stopping_{false};
};
