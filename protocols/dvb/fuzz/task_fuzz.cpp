// The service-information task's routing of sections: a scan (or monitoring after it) driven
// by a stream of receiver messages, with sections sent to the filter their PID and table id
// select, or to none. The task runs on this thread, one message at a time as its core thread
// would run it.
//
// Input: a scenario byte (bit 0: hand the database over for monitoring after the first tune),
// then records of an operation byte, a 16-bit length and that many bytes:
//   0 section: PID (2 bytes), then the section (its CRC made right for its declared length)
//   1 tune result: locked, locked again, frequency index (one byte each)
//   2 time-out: tune (even byte) or section (odd), for the front end or, with 0xFF, the first free
//   3 other: statistics request, property change (byte 1: property id), feeds open or close
//     (bytes 1-2: feed id), receiver lost and found again
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "db/schema.h"
#include "fuzz_support.h"
#include "module_ids.h"
#include "task/si_task.h"
#include "vemo/mibu_manager.h"
#include "vemo/mibu_msg.h"
#include "vemo/mibu_os.h"
#include "vemo/modules/receiver.h"
#include "vemo/modules/si_messages.h"

namespace {

constexpr std::uint32_t kFrequencies[] = {474000000, 482000000, 490000000};

// A receiver that takes every request and remembers the section filters it holds.
struct FakeReceiver {
    vemo_frontend_interface iface{};
    std::vector<vemo_section_filter_request *> filters;

    FakeReceiver() {
        iface.name = "fuzz";
        iface.context = this;
        iface.attach = [](void *) { return 0; };
        iface.detach = [](void *) { return 0; };
        iface.tune_to_frequency = [](std::int32_t, void *, const vemo_tune_parameters *) { return 0; };
        iface.add_section_filter = [](std::int32_t, void *c, vemo_section_filter_request *r) {
            static_cast<FakeReceiver *>(c)->filters.push_back(r);
            return 0;
        };
        iface.remove_section_filter = [](std::int32_t, void *c, vemo_section_filter_request *r) {
            auto &f = static_cast<FakeReceiver *>(c)->filters;
            std::erase(f, r);
            return 0;
        };
        iface.add_pes_filter = [](std::int32_t, void *, vemo_feed_node *, std::uintptr_t) { return 0; };
        iface.remove_pes_filter = [](std::int32_t, void *, vemo_feed_node *) { return 0; };
        iface.get_statistics = [](void *) { return 0; };
    }

    // The filter a demultiplexer would hand the section to, as its value, mask and mode say.
    vemo_section_filter_request *route(std::uint16_t pid, const std::vector<std::uint8_t> &section) const {
        for (vemo_section_filter_request *r : filters) {
            if (r->pid != pid)
                continue;
            bool match = true;
            for (std::size_t i = 0; i < 16 && match; ++i) {
                // Byte 0 is the table id, the others section bytes 3 onwards.
                const std::size_t at = i == 0 ? 0 : i + 2;
                if (!r->mask[i])
                    continue;
                const std::uint8_t b = at < section.size() ? section[at] : 0;
                const bool equal = ((b ^ r->value[i]) & r->mask[i]) == 0;
                match = r->mode[i] ? !equal : equal;
            }
            if (match)
                return r;
        }
        return nullptr;
    }
};

struct Harness {
    FakeReceiver receiver;
    kiru::dvb_task_state task;

    Harness() {
        // In memory where there is a memory file system: the run is about routing, not the disk.
        std::string folder =
            access("/dev/shm", W_OK) == 0 ? "/dev/shm/kiru_task_fuzz_XXXXXX" : "/tmp/kiru_task_fuzz_XXXXXX";
        if (!mkdtemp(folder.data()) || mibu_manager_init() != 0)
            std::abort();
        mibu_manager_set_data_dir(folder.c_str());
        // The core stops before the process ends, while its provider list (made by this first
        // look) still exists.
        vemo_provider *providers = nullptr;
        std::uint32_t count = 0;
        mibu_manager_get_providers(&providers, &count);
        mibu_mem_free(providers);
        std::atexit([] { mibu_manager_deinit(); });
        mibu_manager_register_interface(VEMO_INTERFACE_FRONTEND, &receiver.iface);
        std::strncpy(task.header.name, "DVB", sizeof task.header.name - 1);
        task.header.task_id = MIBU_TASK_ID_SI;
        kiru::reset_task_state(task);
        send(VEMO_SI_MSG_ATTACH, std::int32_t{0});
        send(VEMO_MSG_RECEIVER_PRESENCE, vemo_msg_receiver_presence{1, 0, 0, {}});
    }

    template <class Payload> void send(std::int32_t id, const Payload &p) {
        if (vemo::Msg msg = vemo::msg_of(id, p))
            kiru::handle_message(task, msg.release());
    }
};

Harness &harness() {
    static Harness h;
    return h;
}

struct Reader {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;
    bool more() const { return at < size; }
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::vector<std::uint8_t> bytes(std::size_t n) {
        n = std::min(n, size - at);
        std::vector<std::uint8_t> out(data + at, data + at + n);
        at += n;
        return out;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Harness &h = harness();
    Reader in{data, size};
    const std::uint8_t scenario = in.byte();
    vemo_scan_configuration plan{};
    plan.count = static_cast<std::int32_t>(std::size(kFrequencies));
    for (std::size_t i = 0; i < std::size(kFrequencies); ++i)
        plan.entries[i] = {static_cast<std::int32_t>(kFrequencies[i]), 8000000, 0, 0};
    h.send(VEMO_SI_MSG_SCAN, plan);
    bool handed_over = false;
    while (in.more()) {
        const std::uint8_t op = in.byte() % 4;
        const std::size_t length = static_cast<std::size_t>(in.byte()) << 8 | in.byte();
        Reader record{nullptr, 0};
        const std::vector<std::uint8_t> body = in.bytes(length);
        record.data = body.data();
        record.size = body.size();
        switch (op) {
        case 0: {
            const auto pid = static_cast<std::uint16_t>((record.byte() << 8 | record.byte()) & 0x1FFF);
            const auto raw = record.bytes(VEMO_SECTION_MAX);
            const auto section = with_valid_crc(raw.data(), raw.size());
            vemo_msg_section message{};
            message.length = static_cast<std::uint32_t>(section.size());
            if (!section.empty())
                std::memcpy(message.section, section.data(), section.size());
            message.request = h.receiver.route(pid, section);
            message.pid = pid;
            h.send(VEMO_MSG_SECTION, message);
            break;
        }
        case 1: {
            const std::int32_t locked = record.byte() & 1, again = record.byte() & 1;
            const std::uint32_t frequency = kFrequencies[record.byte() % std::size(kFrequencies)];
            h.send(VEMO_MSG_TUNE_RESULT, vemo_msg_tune_result{locked, again, 0, frequency});
            if (locked && (scenario & 1) && !handed_over) {
                // Monitoring: the database of the scan's provider, handed over once the scan
                // ends; the messages after it reach RUN.
                handed_over = true;
                h.send(VEMO_SI_MSG_SCAN_CANCEL, std::int32_t{0});
                mibu_database *db = nullptr;
                if (mibu_manager_get_provider(h.task.provider, &db) == 0)
                    h.send(VEMO_SI_MSG_DATABASE, vemo_si_msg_database{h.task.provider, 0, db});
            }
            break;
        }
        case 2: {
            const std::uint8_t which = record.byte();
            h.send(which & 1 ? KIRU_MSG_SECTION_TIMEOUT : KIRU_MSG_TUNE_TIMEOUT,
                   kiru_msg_source{record.byte() == 0xFF ? -1 : 0});
            break;
        }
        default: {
            const std::uint8_t kind = record.byte() % 5;
            const std::uint16_t feed = static_cast<std::uint16_t>(record.byte() << 8 | record.byte());
            if (kind == 0) {
                h.send(VEMO_SI_MSG_STATISTICS_REQUEST, std::int32_t{0});
            } else if (kind == 1) {
                h.send(MIBU_MSG_PROPERTY_CHANGED, std::int32_t{feed % 20});
            } else if (kind == 4) {
                // A receiver that leaves takes its filters with it.
                h.receiver.filters.clear();
                h.send(VEMO_MSG_RECEIVER_PRESENCE, vemo_msg_receiver_presence{0, 0, 0, {}});
                h.send(VEMO_MSG_RECEIVER_PRESENCE, vemo_msg_receiver_presence{1, 0, 0, {}});
            } else {
                vemo_si_msg_feeds feeds{};
                feeds.feeds[0] = feed;
                feeds.count = 1;
                h.send(kind == 2 ? VEMO_SI_MSG_FEEDS_OPEN : VEMO_SI_MSG_FEEDS_CLOSE, feeds);
            }
            break;
        }
        }
    }
    // Back to IDLE for the next input: the scan cancelled, the database given back.
    h.send(VEMO_SI_MSG_SCAN_CANCEL, std::int32_t{0});
    h.send(VEMO_SI_MSG_DATABASE_RETURN, std::int32_t{0});
    h.send(VEMO_SI_MSG_GUIDE_DETACH, std::int32_t{0});
    return 0;
}
