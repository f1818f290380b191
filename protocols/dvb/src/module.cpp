// The module's entry, which the core calls after loading it (loading alone does nothing), and
// the operations it exports beside it (module_exports.h).
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "guide/queries.h"
#include "module_exports.h"
#include "module_ids.h"
#include "si/descriptors.h"
#include "task/si_task.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/modules/guide_table.h"
#include "vemo/vemo_export.h"

namespace {

// Sizes count pointer-sized words. fill_header sets the first two or three, and the others stay as
// the allocation left them.
constexpr std::size_t kPlainTableWords = 35;
constexpr std::size_t kNameTableWords = 2;
// The tables store a pointer to this array, so it has to live as long as they do; a local copy
// would not.
constexpr char kName[] = KIRU_PROVIDER_NAME;

// What one mibu_init made. The core forgets registrations and stops the task when it stops,
// so a later mibu_init (the core started again) releases the previous set first.
struct Instance {
    // All four are owned. The tables come from mibu_mem_calloc and the task from new, which is why
    // release() frees them in two ways.
    vemo_guide_table *guide = nullptr;
    void **plain = nullptr;
    void **name = nullptr;
    kiru::dvb_task_state *task = nullptr;

    // Also runs on an empty Instance, at the first mibu_init. Clearing the pointers afterwards
    // keeps a second call from freeing anything twice.
    void release() {
        mibu_mem_free(guide);
        mibu_mem_free(plain);
        mibu_mem_free(name);
        delete task;
        *this = Instance{};
    }
};
Instance g_instance;
// Guards g_instance against a second mibu_init.
std::mutex g_instance_lock;

void **table(std::size_t words) { return static_cast<void **>(mibu_mem_calloc(words * sizeof(void *))); }

// The name table has just two words, so writing the type there would run past its end: pass
// with_type only for a table of three words or more.
void fill_header(void **t, bool with_type) {
    t[0] = const_cast<char *>(kName);
    t[1] = reinterpret_cast<void *>(static_cast<std::uintptr_t>(MIBU_TASK_ID_SI));
    if (with_type)
        t[2] = reinterpret_cast<void *>(static_cast<std::uintptr_t>(KIRU_PROVIDER_TYPE_DVB));
}

// Only the exact text "true" hides; anything else shows. When the property cannot be read the bit
// is left alone, which after reset_service_filter means shown.
void apply_filter_property(std::int32_t property) {
    char *value = nullptr;
    if (mibu_manager_get_property(property, &value) != 0 || !value)
        return;
    kiru::guide::mibu_mpeg2_metadata_update_service_filter(property, std::strcmp(value, "true") == 0);
    mibu_mem_free(value);
}

} // namespace

// 0 done, 1 the task could not be created, 5 out of memory.
extern "C" VEMO_EXPORT int mibu_init(void) {
    {
        // The lock covers just the release here and the assignment at the end, not the calls to
        // the core in between.
        std::lock_guard guard(g_instance_lock);
        g_instance.release();
    }
    // Built up in a local, so g_instance stays empty until the task has been created.
    Instance made;
    if (!(made.guide = static_cast<vemo_guide_table *>(mibu_mem_calloc(sizeof(vemo_guide_table)))))
        return MIBU_NO_MEMORY;
    // Filled before it is registered, so that whoever looks the interface up finds it complete.
    kiru::guide::fill_table(*made.guide);
    mibu_manager_register_interface(VEMO_INTERFACE_GUIDE, made.guide);
    if (!(made.plain = table(kPlainTableWords))) {
        made.release();
        return MIBU_NO_MEMORY;
    }
    fill_header(made.plain, true);
    mibu_manager_register_interface(KIRU_INTERFACE_PLAIN, made.plain);
    if (!(made.name = table(kNameTableWords))) {
        made.release();
        return MIBU_NO_MEMORY;
    }
    fill_header(made.name, false);
    mibu_manager_register_interface(KIRU_INTERFACE_NAME, made.name);

    // The nothrow form turns lack of memory into a null pointer, so no exception leaves this C
    // entry point.
    made.task = new (std::nothrow) kiru::dvb_task_state;
    if (!made.task || kiru::add_states(*made.task) != 0) {
        made.release();
        return 1;
    }
    std::strncpy(made.task->header.name, kName, MIBU_TASK_NAME_SIZE - 1);
    made.task->header.active = 1;
    made.task->header.task_id = MIBU_TASK_ID_SI;
    // All the state is reset before mibu_task_req_create, while no task thread can be using it.
    // Later changes to the store go through the task instead, as in call_task_store below. The
    // null database means that the event versions start empty.
    made.task->store.mibu_mpeg2_events_reset_state(nullptr);
    kiru::guide::reset_service_filter();
    kiru::guide::mibu_mpeg2_metadata_init_state();
    kiru::reset_task_state(*made.task);
    if (mibu_task_req_create(&made.task->header) != 0) {
        made.release();
        return 1;
    }
    {
        std::lock_guard guard(g_instance_lock);
        g_instance = made;
    }
    // Listeners are added before the values are read. In the other order, a change made between
    // the reading and the adding would go unnoticed.
    for (std::int32_t property : {VEMO_PROPERTY_LANGUAGE, VEMO_PROPERTY_GUIDE_UPDATE, VEMO_PROPERTY_HIDE_MPEG2_VIDEO,
                                  VEMO_PROPERTY_HIDE_H264_VIDEO, VEMO_PROPERTY_HIDE_SCRAMBLED, VEMO_PROPERTY_HIDE_RADIO})
        mibu_manager_property_listener_add(property, MIBU_TASK_ID_SI);
    // Only the filter properties are applied here; the language is read when a text is looked up.
    for (std::int32_t property : {VEMO_PROPERTY_HIDE_MPEG2_VIDEO, VEMO_PROPERTY_HIDE_H264_VIDEO, VEMO_PROPERTY_HIDE_SCRAMBLED,
                                  VEMO_PROPERTY_HIDE_RADIO})
        apply_filter_property(property);
    return 0;
}

int mibu_mpeg2_handle_bit(void) { return 0; }
int mibu_mpeg2_handle_cdt(void) { return 0; }

void mibu_mpeg2_events_init_state(mibu_database *db) {
    // The database is read here, on the caller's thread, which may hold a transaction on it.
    auto stored = std::make_shared<const std::vector<kiru::si::SectionVersions::Eit>>(
        kiru::SectionStore::stored_event_versions(db));
    // The wait for the task can end before the lambda has run, so the lambda shares ownership of
    // the list and refers to nothing on this stack.
    kiru::call_task_store(
        [stored](kiru::SectionStore &store) {
            store.reset_event_versions(*stored);
            return 0;
        },
        0);
}

void _init_program_event_state(void) {}

int mibu_mpeg2_events_up_to_date(intptr_t, intptr_t, uint16_t ts_id, uint16_t on_id, uint16_t service_id,
                                 uint8_t table_id, uint8_t section_number, uint8_t version) {
    // Captured by value for the same reason. The fallback 0 reads as "not up to date", so without
    // an answer the caller takes the section instead of dropping it.
    return kiru::call_task_store(
        [=](kiru::SectionStore &store) {
            return store.mibu_mpeg2_events_up_to_date(ts_id, on_id, service_id, table_id, section_number, version);
        },
        0);
}

mibu_mpeg2_program_event mibu_mpeg2_events_update_state(uint16_t ts_id, uint16_t on_id, uint16_t service_id,
                                                        uint16_t event_id, int64_t start_time) {
    // The order is that of the struct, not of the parameters: ts_id and on_id come first as
    // arguments and last here. All the ids are 16-bit, so the compiler would not catch a mix-up.
    return {service_id, event_id, start_time, ts_id, on_id};
}

void mibu_mpeg2_metadata_init_state(void) { kiru::guide::mibu_mpeg2_metadata_init_state(); }

void mibu_mpeg2_debug_init(void) {}

int mibu_mpeg2_remove_multiplex(mibu_database *db, int32_t multiplex_id) {
    return kiru::db::mibu_mpeg2_remove_multiplex(db, multiplex_id);
}

namespace {

// Reads a delivery system descriptor's frequency with the parser the NIT uses.
template <class Descriptor> int delivery_frequency(const uint8_t *body, intptr_t length, uint32_t *frequency) {
    // A null body with length 0 passes this test and ends below as an error for a short body, with
    // the frequency already set to 0.
    if (!frequency || (!body && length > 0))
        return MIBU_BAD_ARGUMENT;
    *frequency = 0;
    // The length is tested before the cast, since a negative one would turn into a huge size.
    Descriptor descriptor;
    if (length <= 0 || !descriptor.parse(kiru::si::as_bytes(body, static_cast<std::size_t>(length))))
        return MIBU_ERROR;
    *frequency = descriptor.frequency_hz;
    return MIBU_OK;
}

} // namespace

int _handle_terrestrial_delivery_system_descriptor(const uint8_t *body, intptr_t length, uint32_t *frequency) {
    return delivery_frequency<kiru::si::TerrestrialDeliveryDescriptor>(body, length, frequency);
}

int _handle_cable_delivery_system_descriptor(const uint8_t *body, intptr_t length, uint32_t *frequency) {
    return delivery_frequency<kiru::si::CableDeliveryDescriptor>(body, length, frequency);
}

int _handle_logo_transmission_descriptor(const uint8_t *descriptor, intptr_t length) {
    constexpr std::uint8_t kLogoId = 2, kLogoIdAndVersion = 1;
    if (!descriptor || length <= 0)
        return 1;
    // With a length of at least 1 the descriptor holds three bytes or more, so index 2 exists.
    const std::uint8_t type = descriptor[2];
    // Type 2 with 2 bytes gives 1 and type 1 with 7 bytes gives 0. Other types pass with any
    // length from 1 up.
    return (type == kLogoId && length < 3) || (type == kLogoIdAndVersion && length < 7) ? 1 : 0;
}

// PIDs have 13 bits, hence the limit, and negative ones are refused as well. The result tells only
// whether the message was posted, not whether a filter was set.
int _run_update_filters(int32_t task_id, int32_t source, int32_t pid, int32_t flag) {
    constexpr int32_t kLastPid = 0x1FFF;
    if (task_id != MIBU_TASK_ID_SI || pid < 0 || pid > kLastPid)
        return MIBU_BAD_ARGUMENT;
    return vemo::post(MIBU_TASK_ID_SI, KIRU_MSG_UPDATE_FILTERS, kiru_msg_update_filters{source, pid, flag}) == 0
               ? MIBU_OK
               : MIBU_ERROR;
}
