// The recorder's registration: its operation table and database, through which the API
// answers reads on the recorder's objects. Removal waits for the reads in flight.
#include <condition_variable>
#include <mutex>

#include "manager/core.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_os.h"

namespace vemo::core {
namespace {

struct Registration {
    std::mutex mutex;
    std::condition_variable idle;
    RecorderTable table;
    int readers = 0;
};

Registration &registration() {
    static Registration r;
    return r;
}

// Takes the table away (new reads find none) and waits until no read uses it.
void withdraw(std::unique_lock<std::mutex> &lock, Registration &r) {
    r.table = {};
    r.idle.wait(lock, [&] { return r.readers == 0; });
}

} // namespace

bool recorder_read(const std::function<void(const RecorderTable &)> &read) {
    auto &r = registration();
    RecorderTable table;
    {
        std::lock_guard lock(r.mutex);
        if (!r.table.operations)
            return false;
        table = r.table;
        ++r.readers;
    }
    read(table);
    std::lock_guard lock(r.mutex);
    if (--r.readers == 0)
        r.idle.notify_all();
    return true;
}

void recorder_forget() {
    auto &r = registration();
    std::unique_lock lock(r.mutex);
    withdraw(lock, r);
}

} // namespace vemo::core

extern "C" {

int mibu_manager_register_recorder(const vemo_recorder_operations *operations, mibu_database *db) {
    if (!operations || !db)
        return MIBU_BAD_ARGUMENT;
    auto &r = vemo::core::registration();
    std::lock_guard lock(r.mutex);
    if (r.table.operations && r.table.operations != operations)
        return MIBU_ERROR;
    r.table = {operations, db};
    return MIBU_OK;
}

int mibu_manager_unregister_recorder(const vemo_recorder_operations *operations) {
    if (!operations)
        return MIBU_BAD_ARGUMENT;
    auto &r = vemo::core::registration();
    std::unique_lock lock(r.mutex);
    if (r.table.operations != operations)
        return MIBU_ERROR;
    vemo::core::withdraw(lock, r);
    return MIBU_OK;
}

} // extern "C"
