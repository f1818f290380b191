// stickcheck: tunes the stick to one frequency and tells what it finds there: lock, signal,
// and the services of the multiplex (from its PAT and SDT).
//
//   stickcheck <frequency in MHz or Hz> [bandwidth in MHz: 8 7 6 5]
//   stickcheck --help
//
// The stick is the one the library chooses: the simulated stick when VEMO_SIM_STICK_DIR names
// a folder, else the first DVB-T adapter of /dev/dvb. Exit status: 0 locked (or --help), 1 no
// lock, 2 no stick or bad arguments.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "mpeg2/mibu_mpeg2.h"
#include "smsctrl/smsctrl.h"
#include "vemo/mibu_os.h"

namespace {

constexpr uint32_t kArrivalMs = 5000;
constexpr uint32_t kReplyMs = 5000;
constexpr uint32_t kLockMs = 3000;
constexpr uint32_t kServicesMs = 5000;
constexpr uint16_t kPatPid = 0x0000;
constexpr uint16_t kSdtPid = 0x0011;

struct Service {
    uint16_t pmt_pid = 0;
    std::string name;
};

struct State {
    std::mutex mutex;
    OSW_Event event{};
    std::deque<uint32_t> codes;
    SmsLiteStatistics statistics{};
    bool have_pat = false;
    bool have_sdt = false;
    std::map<uint16_t, Service> services; // by programme number
} state;

void on_control(uint32_t code, uint32_t, uint8_t *data, uint32_t length) {
    {
        std::lock_guard lock(state.mutex);
        state.codes.push_back(code);
        if (code == SMSLITE_MSG_STATISTICS_RES && data && length >= sizeof(SmsLiteStatistics))
            std::memcpy(&state.statistics, data, sizeof state.statistics);
    }
    OSW_EventSet(&state.event);
}

void on_data(uint32_t, uint8_t *buffer, uint32_t length) { mibu_mpeg2_ts_handle_buffer(0, buffer, length); }

// Text of a broadcast string, without its character-table byte and control codes.
std::string printable(const uint8_t *text, size_t length) {
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] >= 0x20 && text[i] != 0x7F && !(text[i] >= 0x80 && text[i] < 0xA0))
            out.push_back(static_cast<char>(text[i]));
    }
    return out;
}

void read_pat(const uint8_t *s, uint32_t length) {
    // Programme loop from byte 8 to the CRC.
    for (uint32_t at = 8; at + 4 + 4 <= length; at += 4) {
        const uint16_t programme = static_cast<uint16_t>(s[at] << 8 | s[at + 1]);
        if (programme != 0)
            state.services[programme].pmt_pid = static_cast<uint16_t>((s[at + 2] & 0x1F) << 8 | s[at + 3]);
    }
    state.have_pat = true;
}

void read_sdt(const uint8_t *s, uint32_t length) {
    uint32_t at = 11;
    while (at + 5 <= length - 4) {
        const uint16_t id = static_cast<uint16_t>(s[at] << 8 | s[at + 1]);
        const uint32_t loop_end = at + 5 + ((s[at + 3] & 0x0Fu) << 8 | s[at + 4]);
        if (loop_end > length - 4)
            return;
        for (uint32_t d = at + 5; d + 2 <= loop_end;) {
            const uint8_t tag = s[d];
            const uint32_t end = d + 2 + s[d + 1];
            if (end > loop_end)
                break;
            // Service descriptor: type, provider name, service name.
            if (tag == 0x48 && d + 4 <= end) {
                const uint32_t provider_end = d + 4 + s[d + 3];
                if (provider_end + 1 <= end && provider_end + 1 + s[provider_end] <= end)
                    state.services[id].name = printable(s + provider_end + 1, s[provider_end]);
            }
            d = end;
        }
        at = loop_end;
    }
    state.have_sdt = true;
}

void on_section(uint32_t, uint16_t pid, const uint8_t *section, uint32_t length, void *) {
    if (length < 12)
        return;
    {
        std::lock_guard lock(state.mutex);
        if (pid == kPatPid && section[0] == 0x00)
            read_pat(section, length);
        else if (pid == kSdtPid && section[0] == 0x42)
            read_sdt(section, length);
    }
    OSW_EventSet(&state.event);
}

// Waits on the core clock, at most `ms`, for the first of `codes` and takes it; 0 when none came.
uint32_t wait_for(std::initializer_list<uint32_t> codes, uint32_t ms) {
    const uint64_t end = mibu_time_get_tick() + ms;
    for (;;) {
        {
            std::lock_guard lock(state.mutex);
            for (auto it = state.codes.begin(); it != state.codes.end(); ++it) {
                if (std::find(codes.begin(), codes.end(), *it) != codes.end()) {
                    const uint32_t code = *it;
                    state.codes.erase(it);
                    return code;
                }
            }
        }
        const uint64_t now = mibu_time_get_tick();
        if (now >= end)
            return 0;
        OSW_EventWait(&state.event, static_cast<uint32_t>(end - now));
    }
}

bool services_complete() {
    std::lock_guard lock(state.mutex);
    if (!state.have_pat || !state.have_sdt)
        return false;
    for (const auto &[programme, service] : state.services) {
        if (service.name.empty())
            return false;
    }
    return true;
}

void add_table(uint16_t pid, uint8_t table_id) {
    uint8_t value[16] = {table_id}, mask[16] = {0xFF}, mode[16] = {};
    mibu_mpeg2_ts_add_section_filter(0, pid, value, mask, mode, -1, &state);
    SmsLiteDvbtAddPidFilter_Req(pid);
}

constexpr const char *kUsage = "usage: %s <frequency in MHz or Hz> [bandwidth in MHz: 8 7 6 5]\n";

// The folder of the simulated stick, null for the real one.
const char *sim_folder() {
    const char *folder = std::getenv(SMSLITE_SIM_FOLDER_ENV);
    return folder && *folder ? folder : nullptr;
}

// How to check without a stick; the paths are those of `make run` in the source folder.
void print_demo_hint() {
    std::printf("The build's demo multiplexes (474, 482 and 490 MHz) make a simulated stick:\n"
                "  " SMSLITE_SIM_FOLDER_ENV "=build/release/lib/demo build/release/bin/stickcheck 474\n");
}

int help(const char *program) {
    std::printf(kUsage, program);
    std::printf("\nTunes the stick to the frequency and prints whether it locked, the signal (strength, SNR,\n"
                "errors) and the services of the multiplex. Exit status: 0 locked, 1 no lock, 2 no stick\n"
                "or bad arguments.\n\n"
                "The stick is the first DVB-T adapter of /dev/dvb, or the simulated stick when\n"
                "%s names a folder of <Hz>.ts files.\n",
                SMSLITE_SIM_FOLDER_ENV);
    print_demo_hint();
    return 0;
}

int usage(const char *program) {
    std::fprintf(stderr, kUsage, program);
    std::fprintf(stderr, "%s --help tells more.\n", program);
    return 2;
}

int run(uint32_t frequency, uint32_t bandwidth_code) {
    SmsLiteInitParams params{sizeof params, on_control, on_data, 0, 12000000};
    if (SmsLiteMsLibInit(&params) != 0) {
        std::fprintf(stderr, "The stick library did not start.\n");
        return 2;
    }
    if (!wait_for({SMSLITE_MSG_DEVICE_ARRIVED}, kArrivalMs)) {
        if (const char *folder = sim_folder())
            std::printf("No stick found: the simulated stick in %s is not plugged in (`present` in its "
                        "stick.conf).\n",
                        folder);
        else
            std::printf("No stick found. Is it plugged in, does `ls /dev/dvb` show an adapter, and may you use "
                        "it?\n");
        print_demo_hint();
        return 2;
    }
    std::printf("Stick found. Tuning to %u Hz...\n", frequency);
    mibu_mpeg2_ts_init(on_section, nullptr);
    SmsLiteDvbtTune_Req(frequency, bandwidth_code);
    if (!wait_for({SMSLITE_MSG_TUNE_RES}, kReplyMs)) {
        std::printf("The stick did not answer the tune.\n");
        return 2;
    }
    const bool locked =
        wait_for({SMSLITE_MSG_SIGNAL_LOCKED, SMSLITE_MSG_SIGNAL_LOST}, kLockMs) == SMSLITE_MSG_SIGNAL_LOCKED;
    std::printf("Lock: %s\n", locked ? "yes" : "no");
    if (!locked) {
        // Without lock the stick's figures describe no signal.
        if (const char *folder = sim_folder())
            std::printf("The simulated stick locks where its folder holds the frequency's file: %s/%u.ts.\n", folder,
                        frequency);
        else
            std::printf("No multiplex on %u Hz here, or too weak a signal: check the aerial and its cable.\n",
                        frequency);
        return 1;
    }

    SmsLiteMsGetStatistics_Req();
    if (wait_for({SMSLITE_MSG_STATISTICS_RES}, kReplyMs)) {
        std::lock_guard lock(state.mutex);
        const SmsLiteStatistics &s = state.statistics;
        const int strength = s.locked ? std::min(100, std::max(0, -2 * s.signal_level)) : 0;
        std::printf("Signal: strength %d %%, SNR %d dB, errors %u\n", strength, s.snr, s.errors);
    }

    add_table(kPatPid, 0x00);
    add_table(kSdtPid, 0x42);
    const uint64_t end = mibu_time_get_tick() + kServicesMs;
    while (!services_complete()) {
        const uint64_t now = mibu_time_get_tick();
        if (now >= end)
            break;
        OSW_EventWait(&state.event, static_cast<uint32_t>(end - now));
    }
    std::lock_guard lock(state.mutex);
    if (state.services.empty())
        std::printf("Services: none found\n");
    for (const auto &[programme, service] : state.services) {
        std::printf("Service %u: \"%s\" (PMT PID 0x%04X)\n", programme, service.name.c_str(), service.pmt_pid);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        return help(argv[0]);
    if (argc < 2 || argc > 3)
        return usage(argv[0]);
    char *end = nullptr;
    const unsigned long long number = std::strtoull(argv[1], &end, 10);
    // Up to 4000 it is MHz.
    if (*end != '\0' || number == 0 || number > 4000000000ull || (number > 4000 && number < 1000000))
        return usage(argv[0]);
    const uint32_t frequency = static_cast<uint32_t>(number <= 4000 ? number * 1000000 : number);
    uint32_t bandwidth_code = 0;
    if (argc == 3) {
        const std::string mhz = argv[2];
        const std::map<std::string, uint32_t> codes = {{"8", 0}, {"7", 1}, {"6", 2}, {"5", 3}};
        const auto it = codes.find(mhz);
        if (it == codes.end())
            return usage(argv[0]);
        bandwidth_code = it->second;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    mibu_debug_set_level(MIBU_LOG_ERROR | MIBU_LOG_WARNING | MIBU_LOG_INFO);
    if (OSW_EventCreate(&state.event) != 0)
        return 2;
    const int result = run(frequency, bandwidth_code);
    SmsLiteMsLibTerminate();
    OSW_EventDelete(&state.event);
    return result;
}
