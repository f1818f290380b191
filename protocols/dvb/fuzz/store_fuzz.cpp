// Section storage into a service-information database, as the service-information task does
// it for every section a front end delivers.
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "db/schema.h"
#include "db/store.h"
#include "fuzz_support.h"
#include "vemo/mibu_db.h"

namespace {

mibu_database *database() {
    static mibu_database *db = [] {
        char folder[] = "/tmp/kiru_store_fuzz_XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        mibu_database *opened = nullptr;
        if (mibu_db_open((std::string(folder) + "/si.db").c_str(), &opened, 1) != 0)
            std::abort();
        kiru::db::mibu_dvb_create_db(opened);
        return opened;
    }();
    return db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static kiru::SectionStore store;
    const auto section = with_valid_crc(data, size);
    kiru::mpeg2_tuning_context ctx;
    ctx.frequency = 474000000;
    ctx.bandwidth = 8000000;
    ctx.owner_task = 0;
    kiru::SectionRequest request;
    request.filter.pid = 0x100;
    store.mibu_dvb_store_section(database(), ctx, section.data(), section.size(), 0, &request);
    return 0;
}
