// Reads the built fixtures with tools of other makers (the ffprobe program and libdvbpsi) and
// compares what they decode with the plans the kit built the fixtures from, so that our builders
// and our own parsers cannot agree on a misreading.
#include <gtest/gtest.h>

extern "C" {
#include <dvbpsi/dvbpsi.h>
#include <dvbpsi/demux.h>
#include <dvbpsi/descriptor.h>
#include <dvbpsi/dr_40.h>
#include <dvbpsi/dr_48.h>
#include <dvbpsi/dr_4d.h>
#include <dvbpsi/dr_5a.h>
#include <dvbpsi/dr_83.h>
#include <dvbpsi/eit.h>
#include <dvbpsi/nit.h>
#include <dvbpsi/pat.h>
#include <dvbpsi/pmt.h>
#include <dvbpsi/psi.h>
#include <dvbpsi/sdt.h>
#include <dvbpsi/tot.h>
}

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "ts_kit/fixtures.h"
#include "ts_kit/process.h"

namespace {

using namespace ts_kit;

const std::filesystem::path kFixtureDir = VEMO_TS_FIXTURE_DIR;

// The plans are built once and live until the program ends, so the returned reference stays valid.
// An unknown name throws, which fails the calling test.
const FixturePlan& fixture(const std::string& name) {
    static const auto plans = test_fixtures();
    for (const auto& f : plans)
        if (f.file_name == name) return f;
    throw std::invalid_argument(name);
}

// A file that cannot be opened gives empty bytes, not an error; decode then returns an empty
// result and the comparisons fail.
Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 40-bit UTC field as EN 300 468 Annex C computes the date, independent of the kit's
// day count.
std::uint64_t annex_c_utc(UtcTime t) {
    using namespace std::chrono;
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const long y = static_cast<int>(ymd.year()) - 1900, m = static_cast<unsigned>(ymd.month()), d = static_cast<unsigned>(ymd.day());
    // The formula counts January and February as months 13 and 14 of the year before, so l moves
    // them there.
    const long l = (m == 1 || m == 2) ? 1 : 0;
    // The casts cut off the fractions, as the formula demands. For 1993-10-13: 14956 + 13 + 33968
    // + 336 = 49273, the same day number that encode_utc must reach by its own way.
    const auto mjd = static_cast<std::uint64_t>(14956 + d + static_cast<long>((y - l) * 365.25) +
                                                static_cast<long>((m + 1 + l * 12) * 30.6001));
    const hh_mm_ss hms{t - day};
    const auto bcd = [](long v) { return static_cast<std::uint64_t>(v / 10 << 4 | v % 10); };
    return mjd << 24 | bcd(hms.hours().count()) << 16 | bcd(hms.minutes().count()) << 8 | bcd(hms.seconds().count());
}

std::string text_of(const std::uint8_t* bytes, int length) { return std::string(reinterpret_cast<const char*>(bytes), length); }

// ---- libdvbpsi ---------------------------------------------------------------------------------

struct DecodedEvent {
    // Start and duration stay in the coded form of the section, 40 and 24 bits with BCD digits, so
    // they are compared with encoded plan values and not with chrono types.
    std::uint16_t id;
    std::uint64_t start;
    std::uint32_t duration;
    std::map<std::string, std::string> names;  // by language
};

// Collects what the callbacks below report over one whole stream. PAT, PMT, SDT and NIT versions
// are appended in order of arrival, so the front entry belongs to the start of the fixture and a
// later one to a version change.
struct Decoded {
    int errors = 0;
    std::vector<std::pair<int, std::vector<std::pair<int, int>>>> pats;      // version, (number, PID)
    std::map<int, std::vector<std::pair<int, std::vector<int>>>> pmts;       // number -> (version, ES PIDs)
    std::map<int, bool> pmt_has_ca;                                          // number -> CA descriptor
    std::vector<std::pair<int, std::map<int, std::pair<std::string, bool>>>> sdts;  // version, id -> name, free CA
    std::vector<int> nit_versions;
    std::string network_name;
    std::map<int, std::uint32_t> frequencies;  // ts id -> Hz
    std::map<int, int> channels;              // service id -> LCN
    std::map<std::pair<int, int>, std::vector<DecodedEvent>> events;  // (table id, service id)
    std::vector<std::uint64_t> tdt;
};

// decode stores the Decoded object in p_sys, which is how an error finds its counter. ADD_FAILURE
// marks the running test as failed but lets decoding go on, so further errors are still reported.
void on_message(dvbpsi_t* handle, const dvbpsi_msg_level_t level, const char* msg) {
    if (level == DVBPSI_MSG_ERROR) {
        ++static_cast<Decoded*>(handle->p_sys)->errors;
        ADD_FAILURE() << "libdvbpsi: " << msg;
    }
}

// Gathers a linked list so that callers can use a range for. The pointers still belong to the
// table, so they must not be used after it is deleted.
template <typename Table>
std::vector<dvbpsi_descriptor_t*> descriptors(Table* first) {
    std::vector<dvbpsi_descriptor_t*> out;
    for (auto* d = first; d != nullptr; d = d->p_next) out.push_back(d);
    return out;
}

void on_nit(void* data, dvbpsi_nit_t* nit) {
    auto& d = *static_cast<Decoded*>(data);
    d.nit_versions.push_back(nit->i_version);
    for (auto* desc : descriptors(nit->p_first_descriptor))
        if (auto* name = desc->i_tag == 0x40 ? dvbpsi_DecodeNetworkNameDr(desc) : nullptr)
            d.network_name = text_of(name->i_name_byte, name->i_name_length);
    for (auto* ts = nit->p_first_ts; ts != nullptr; ts = ts->p_next) {
        for (auto* desc : descriptors(ts->p_first_descriptor)) {
            // The field counts in units of 10 Hz: 47400000 stands for 474000000 Hz, the unit the
            // plan uses.
            if (auto* terrestrial = desc->i_tag == 0x5A ? dvbpsi_DecodeTerrDelivSysDr(desc) : nullptr)
                d.frequencies[ts->i_ts_id] = terrestrial->i_centre_frequency * 10;
            if (auto* lcn = desc->i_tag == 0x83 ? dvbpsi_DecodeLCNDr(desc) : nullptr)
                for (int i = 0; i < lcn->i_number_of_entries; ++i)
                    d.channels[lcn->p_entries[i].i_service_id] = lcn->p_entries[i].i_logical_channel_number;
        }
    }
    // The callback owns the table it is handed. Deleting it also frees its descriptors, so this
    // comes after the names and numbers are copied out. The other table callbacks follow the same
    // rule.
    dvbpsi_nit_delete(nit);
}

void on_sdt(void* data, dvbpsi_sdt_t* sdt) {
    auto& d = *static_cast<Decoded*>(data);
    std::map<int, std::pair<std::string, bool>> services;
    for (auto* s = sdt->p_first_service; s != nullptr; s = s->p_next) {
        std::string name;
        for (auto* desc : descriptors(s->p_first_descriptor))
            if (auto* service = desc->i_tag == 0x48 ? dvbpsi_DecodeServiceDr(desc) : nullptr)
                name = text_of(service->i_service_name, service->i_service_name_length);
        // A service without a service descriptor is still listed, with an empty name, so a lost
        // name shows up as a mismatch and not as a missing service.
        services[s->i_service_id] = {name, s->b_free_ca};
    }
    d.sdts.emplace_back(sdt->i_version, services);
    dvbpsi_sdt_delete(sdt);
}

void on_eit(void* data, dvbpsi_eit_t* eit) {
    auto& d = *static_cast<Decoded*>(data);
    auto& list = d.events[{eit->i_table_id, eit->i_extension}];
    for (auto* e = eit->p_first_event; e != nullptr; e = e->p_next) {
        DecodedEvent event{e->i_event_id, e->i_start_time, e->i_duration, {}};
        for (auto* desc : descriptors(e->p_first_descriptor))
            if (auto* text = desc->i_tag == 0x4D ? dvbpsi_DecodeShortEventDr(desc) : nullptr)
                event.names[text_of(text->i_iso_639_code, 3)] = text_of(text->i_event_name, text->i_event_name_length);
        // An event can be delivered again when its table is sent afresh. Keeping the first copy
        // leaves the list in order of first arrival, which the test relies on when it compares by
        // index.
        if (std::none_of(list.begin(), list.end(), [&](const auto& x) { return x.id == event.id; })) list.push_back(event);
    }
    dvbpsi_eit_delete(eit);
}

void on_tot(void* data, dvbpsi_tot_t* tot) {
    // The TDT, table id 0x70, goes through libdvbpsi's TOT decoder, which handles both tables;
    // hence the TOT type here.
    static_cast<Decoded*>(data)->tdt.push_back(tot->i_utc_time);
    dvbpsi_tot_delete(tot);
}

// The demux calls this when a table id and extension first turn up on its PID, and a decoder is
// attached for that pair. Ids without a case get no decoder, so their sections are dropped.
void on_new_table(dvbpsi_t* handle, uint8_t table_id, uint16_t extension, void* data) {
    switch (table_id) {
    case 0x40: dvbpsi_nit_attach(handle, table_id, extension, on_nit, data); break;
    case 0x42: dvbpsi_sdt_attach(handle, table_id, extension, on_sdt, data); break;
    case 0x4E:
    case 0x50: dvbpsi_eit_attach(handle, table_id, extension, on_eit, data); break;
    case 0x70: dvbpsi_tot_attach(handle, table_id, extension, on_tot, data); break;
    default: break;
    }
}

void on_pmt(void* data, dvbpsi_pmt_t* pmt) {
    auto& d = *static_cast<Decoded*>(data);
    std::vector<int> pids;
    for (auto* es = pmt->p_first_es; es != nullptr; es = es->p_next) pids.push_back(es->i_pid);
    d.pmts[pmt->i_program_number].emplace_back(pmt->i_version, pids);
    for (auto* desc : descriptors(pmt->p_first_descriptor))
        if (desc->i_tag == 0x09) d.pmt_has_ca[pmt->i_program_number] = true;
    dvbpsi_pmt_delete(pmt);
}

void on_pat(void* data, dvbpsi_pat_t* pat) {
    auto& d = *static_cast<Decoded*>(data);
    std::vector<std::pair<int, int>> programs;
    for (auto* p = pat->p_first_program; p != nullptr; p = p->p_next) programs.emplace_back(p->i_number, p->i_pid);
    d.pats.emplace_back(pat->i_version, programs);
    dvbpsi_pat_delete(pat);
}

// Decodes the PAT, the PMTs it names and the SI PIDs of a whole fixture.
Decoded decode(const Bytes& stream) {
    Decoded d;
    std::map<int, dvbpsi_t*> handles;
    const auto open = [&](int pid) {
        // One handle per PID, since each follows the continuity counter of a single packet
        // sequence. p_sys must be set before the first packet is pushed because on_message reads
        // it.
        dvbpsi_t* h = dvbpsi_new(on_message, DVBPSI_MSG_ERROR);
        h->p_sys = &d;
        handles[pid] = h;
        return h;
    };
    // The PAT decoder is attached directly, while the SI PIDs go through a demux because several
    // tables can share one: the EIT PID carries both 0x4E and 0x50.
    dvbpsi_pat_attach(open(pid::pat), on_pat, &d);
    for (const int pid : {pid::nit, pid::sdt, pid::eit, pid::tdt}) dvbpsi_AttachDemux(open(pid), on_new_table, &d);

    std::set<std::pair<int, int>> pmt_pids;  // (PID, program)
    // Walks whole packets only; a shorter rest at the end of the stream is ignored.
    for (std::size_t at = 0; at + kPacketSize <= stream.size(); at += kPacketSize) {
        // Runs before every packet, so a program named by a PAT gets its decoder before the next
        // packet is looked at. PMT packets ahead of the first PAT have no handle and are skipped.
        // The set keeps a program from being attached twice when a later PAT names it again, and
        // number 0 is passed over as it points to the NIT.
        for (const auto& pat : d.pats)
            for (const auto& [number, pmt_pid] : pat.second)
                if (number != 0 && pmt_pids.emplace(pmt_pid, number).second)
                    dvbpsi_pmt_attach(open(pmt_pid), static_cast<std::uint16_t>(number), on_pmt, &d);
        // The PID is the low 5 bits of the second byte and all of the third: 0x41 0x01 gives
        // 0x0101, with the unit start flag masked off.
        const int pid = (stream[at + 1] & 0x1F) << 8 | stream[at + 2];
        if (auto h = handles.find(pid); h != handles.end()) dvbpsi_packet_push(h->second, const_cast<std::uint8_t*>(&stream[at]));
    }
    // Each decoder is detached with the call that matches its attach, and only then are the
    // handles deleted. All of it happens before d is returned, so no handle keeps a pointer to it.
    for (const int pid : {pid::nit, pid::sdt, pid::eit, pid::tdt}) dvbpsi_DetachDemux(handles[pid]);
    dvbpsi_pat_detach(handles[pid::pat]);
    for (const auto& [pid, number] : pmt_pids) dvbpsi_pmt_detach(handles[pid]);
    for (auto& [pid, h] : handles) dvbpsi_delete(h);
    return d;
}

// The parameter is a fixture's file name. Both TEST_P bodies, the libdvbpsi one and the ffprobe
// one, run once for each row of the instantiation below.
class FixtureCheck : public ::testing::TestWithParam<const char*> {};

TEST_P(FixtureCheck, LibdvbpsiDecodesWhatThePlanHolds) {
    const FixturePlan& f = fixture(GetParam());
    const Decoded d = decode(read_file(kFixtureDir / f.file_name));
    EXPECT_EQ(d.errors, 0);

    // Only the first epoch is compared, which is why the checks below take the front entry of each
    // version list. Lookups with at() throw on a missing id and so fail the test.
    const Epoch& first = f.epochs.front();
    const NetworkPlan& n = first.network;
    const MultiplexPlan& m = first.multiplex();

    EXPECT_EQ(d.network_name, n.name);
    for (const auto& mux : n.multiplexes) {
        SCOPED_TRACE(mux.frequency_hz);
        EXPECT_EQ(d.frequencies.at(mux.transport_stream_id), mux.frequency_hz);
    }
    for (const auto& s : m.services) EXPECT_EQ(d.channels.at(s.service_id), s.logical_channel) << s.service_id;

    ASSERT_FALSE(d.tdt.empty());
    // The first TDT must carry the very start time of the fixture, not merely one close to it.
    EXPECT_EQ(d.tdt.front(), annex_c_utc(f.start));

    ASSERT_FALSE(d.pats.empty());
    EXPECT_EQ(d.pats.front().first, m.pat_version);
    for (const auto& s : m.services) {
        SCOPED_TRACE(s.service_id);
        ASSERT_FALSE(d.pmts.at(s.service_id).empty());
        EXPECT_EQ(d.pmts.at(s.service_id).front().first, s.pmt_version);
        EXPECT_EQ(d.pmts.at(s.service_id).front().second.size(), s.components.size());
        // A scrambled service must have a CA descriptor in its PMT, and a clear one must have
        // none.
        EXPECT_EQ(d.pmt_has_ca.contains(s.service_id), s.scrambled);
    }

    // A multiplex planned without an SDT must show none at all; this keeps a stray table from
    // passing unnoticed.
    if (!m.has_sdt) {
        EXPECT_TRUE(d.sdts.empty());
    } else {
        ASSERT_FALSE(d.sdts.empty());
        for (const auto& s : m.services) {
            EXPECT_EQ(d.sdts.front().second.at(s.service_id).first, s.name);
            EXPECT_EQ(d.sdts.front().second.at(s.service_id).second, s.scrambled);
        }
    }

    if (!m.has_eit) {
        EXPECT_TRUE(d.events.empty());
        // The event checks have to stay last, because a multiplex without an EIT leaves the test
        // here.
        return;
    }
    for (const auto& s : m.services) {
        SCOPED_TRACE(s.service_id);
        const auto& present_following = d.events.at({0x4E, s.service_id});
        ASSERT_EQ(present_following.size(), 2u);
        const auto& schedule = d.events.at({0x50, s.service_id});
        // Equal sizes are asserted first because the loop indexes both lists with the same i.
        ASSERT_EQ(schedule.size(), s.events.size());
        for (std::size_t i = 0; i < s.events.size(); ++i) {
            const auto& planned = s.events[i];
            const auto& got = schedule[i];
            EXPECT_EQ(got.id, planned.event_id);
            EXPECT_EQ(got.start, annex_c_utc(planned.start));
            EXPECT_EQ(got.duration, encode_duration(planned.duration));
            for (const auto& text : planned.texts) EXPECT_EQ(got.names.at(text.language), text.name);
            // The present and following events are the first two of the schedule, so entries 0 and
            // 1 are checked in both tables.
            if (i < 2) {
                EXPECT_EQ(present_following[i].id, planned.event_id);
            }
        }
    }
}

// Rows named by file: "474000000.ts" runs as 474000000_ts.
std::string file_row_name(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    // GoogleTest accepts no dots in a parameter name, so every character that is not a letter or
    // digit becomes an underscore.
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureCheck, ::testing::Values("474000000.ts", "482000000.ts", "490000000.ts"), file_row_name);

TEST(FixtureCheckVersionChange, TablesChangeVersionPartWay) {
    const FixturePlan& f = fixture("version-change.ts");
    const Decoded d = decode(read_file(kFixtureDir / f.file_name));
    EXPECT_EQ(d.errors, 0);
    const MultiplexPlan& before = f.epochs.at(0).multiplex();
    const MultiplexPlan& after = f.epochs.at(1).multiplex();

    // Exactly two entries are expected although the PAT repeats all along: libdvbpsi calls back
    // for a new version and not for each repetition.
    ASSERT_EQ(d.pats.size(), 2u);
    EXPECT_EQ(d.pats[0].first, before.pat_version);
    EXPECT_EQ(d.pats[1].first, after.pat_version);
    EXPECT_EQ(d.pats[1].second.size() + 1, d.pats[0].second.size());  // one service dropped

    const auto& first_service = before.services.front();
    const auto& pmts = d.pmts.at(first_service.service_id);
    // The first service lives on across the change, so its PMT is seen once in each version.
    ASSERT_EQ(pmts.size(), 2u);
    EXPECT_EQ(pmts[0].first, first_service.pmt_version);
    EXPECT_EQ(pmts[1].first, after.services.front().pmt_version);
    EXPECT_EQ(pmts[1].second.size(), pmts[0].second.size() + 1);  // one stream added

    ASSERT_EQ(d.sdts.size(), 2u);
    EXPECT_EQ(d.sdts[1].first, after.sdt_version);
    EXPECT_EQ(d.sdts[1].second.size() + 1, d.sdts[0].second.size());
    // Compares the whole list, so an extra NIT version or a wrong order fails as well.
    EXPECT_EQ(d.nit_versions, (std::vector<int>{f.epochs.at(0).network.nit_version, f.epochs.at(1).network.nit_version}));
}

// ---- ffprobe -----------------------------------------------------------------------------------

// ffprobe's "flat" output as key -> value, quotes removed.
std::map<std::string, std::string> probe(const std::filesystem::path& file) {
    const std::string out = run_program({VEMO_FFPROBE, "-v", "error", "-show_programs", "-of", "flat", file.string()});
    std::map<std::string, std::string> values;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first equals sign, so a value may hold further ones. Lines without any are
        // skipped.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string value = line.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        values[line.substr(0, eq)] = value;
    }
    return values;
}

std::string codec_of(const ComponentPlan& c) {
    switch (c.kind) {
    case ComponentKind::subtitles: return "dvb_subtitle";
    case ComponentKind::teletext: return "dvb_teletext";
    case ComponentKind::video: return c.type == StreamType::h264_video ? "h264" : "mpeg2video";
    case ComponentKind::audio: return c.type == StreamType::aac_adts ? "aac" : "mp2";
    }
    // Reached only if kind matches none of the cases above; the empty name then equals no codec
    // ffprobe reports.
    return "";
}

TEST_P(FixtureCheck, FfprobeFindsServicesNamesAndCodecs) {
    const FixturePlan& f = fixture(GetParam());
    const MultiplexPlan& m = f.epochs.front().multiplex();
    const auto values = probe(kFixtureDir / f.file_name);

    std::set<std::string> found;
    // ffprobe numbers its programs from 0 without gaps, so the first missing index ends the loop.
    // The streams below are counted the same way.
    for (std::size_t p = 0; values.contains("programs.program." + std::to_string(p) + ".program_id"); ++p) {
        const std::string prefix = "programs.program." + std::to_string(p) + ".";
        const int number = std::stoi(values.at(prefix + "program_id"));
        const auto service = std::find_if(m.services.begin(), m.services.end(), [&](const auto& s) { return s.service_id == number; });
        ASSERT_NE(service, m.services.end()) << number;
        SCOPED_TRACE(number);
        found.insert(std::to_string(number));
        EXPECT_EQ(std::stoi(values.at(prefix + "pmt_pid")), service->pmt_pid);
        EXPECT_EQ(std::stoi(values.at(prefix + "pcr_pid")), service->pcr_pid);
        if (m.has_sdt) EXPECT_EQ(values.at(prefix + "tags.service_name"), service->name);
        else EXPECT_FALSE(values.contains(prefix + "tags.service_name"));

        std::map<int, std::pair<std::string, std::string>> streams;  // PID -> codec, language
        for (std::size_t s = 0; values.contains(prefix + "streams.stream." + std::to_string(s) + ".id"); ++s) {
            const std::string sp = prefix + "streams.stream." + std::to_string(s) + ".";
            const auto language = values.find(sp + "tags.language");
            // ffprobe prints the PID in hexadecimal, such as 0x101, hence base 16. A stream
            // without a language tag counts as an empty language, to match a component planned
            // without one.
            streams[std::stoi(values.at(sp + "id"), nullptr, 16)] = {values.at(sp + "codec_name"),
                                                                     language == values.end() ? "" : language->second};
        }
        ASSERT_EQ(streams.size(), service->components.size());
        for (const auto& c : service->components) {
            EXPECT_EQ(streams.at(c.pid).first, codec_of(c)) << c.pid;
            EXPECT_EQ(streams.at(c.pid).second, c.language) << c.pid;
        }
    }
    // Each program found was matched to a planned service above, so equal counts mean that no
    // service is missing. The set keeps a program listed twice from hiding a gap.
    EXPECT_EQ(found.size(), m.services.size());
}

}  // namespace
