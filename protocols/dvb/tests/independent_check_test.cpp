// Each fixture multiplex stored by our demultiplexer, parsers and text decoding, against what
// libdvbpsi and the ffprobe program read from the same bytes: services with their names and
// streams, and programme events with their times and names in every language.
#include <gtest/gtest.h>

extern "C" {
#include <dvbpsi/dvbpsi.h>
#include <dvbpsi/demux.h>
#include <dvbpsi/descriptor.h>
#include <dvbpsi/dr_48.h>
#include <dvbpsi/dr_4d.h>
#include <dvbpsi/eit.h>
#include <dvbpsi/pat.h>
#include <dvbpsi/pmt.h>
#include <dvbpsi/psi.h>
#include <dvbpsi/sdt.h>
}

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "mpeg2/mibu_mpeg2.h"
#include "si/tables.h"
#include "store_fixture.h"

namespace {

// Decodes one recorded transport stream along separate paths and demands the same guide from each.
// The callbacks gather what libdvbpsi decodes into Decoded, and libdvbpsi() joins that into a
// Guide once the last packet is pushed. On our side demultiplex() sends sections through the
// global g_on_section into the store's database, and ours() reads a second Guide back with SQL.
// Both write an event as the same line of text, so the maps compare directly. For some fixtures
// ffprobe() gives a third reading, of programme numbers and names.
constexpr std::size_t kPacket = 188;

std::vector<std::uint8_t> read_file(const std::string &path) {
    // A path that cannot be opened gives an empty vector, which the test rejects before decoding.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What both sides read: services by id (name, elementary PIDs) and events by (service, id).
struct Guide {
    std::map<int, std::pair<std::string, std::set<int>>> services;
    std::map<std::pair<int, int>, std::string> events;  // "start end fin=... swe=..."
};

// ---- libdvbpsi

// Seconds since 1970 of the 40-bit field, by the date formula of EN 300 468 Annex C.
std::int64_t annex_c_seconds(std::uint64_t field) {
    // The top 16 bits are the Modified Julian Date, the low 24 bits six BCD digits of time.
    // 0xEEAD180000 has day 61101, giving yp 126, mp 4 and day 2: 2 March 2026, 18:00:00, or
    // 1772474400.
    const double mjd = static_cast<double>(field >> 24);
    const long yp = static_cast<long>((mjd - 15078.2) / 365.25);
    const long mp = static_cast<long>((mjd - 14956.1 - static_cast<long>(yp * 365.25)) / 30.6001);
    const long day = static_cast<long>(mjd) - 14956 - static_cast<long>(yp * 365.25) - static_cast<long>(mp * 30.6001);
    // The formula's year starts in March, so January and February come out as months 14 and 15 of
    // the year before. Day 61041 gives yp 125 and mp 14; k = 1 turns that into January 2026.
    const long k = (mp == 14 || mp == 15) ? 1 : 0;
    const int year = static_cast<int>(yp + k + 1900);
    const unsigned month = static_cast<unsigned>(mp - 1 - k * 12);
    const auto bcd = [&](int shift) { const unsigned v = (field >> shift) & 0xFF; return (v >> 4) * 10 + (v & 0xF); };
    const std::chrono::sys_days date{std::chrono::year{year} / month / static_cast<unsigned>(day)};
    // A sys_days count is in whole days since 1970, hence the factor 86400.
    return date.time_since_epoch().count() * 86400 + bcd(16) * 3600 + bcd(8) * 60 + bcd(0);
}

// Six BCD digits, hhmmss: 0x013000 is 1 hour 30 minutes, so 5400 seconds.
std::int64_t bcd_seconds(std::uint32_t d) {
    const auto pair = [](unsigned v) { return (v >> 4) * 10 + (v & 0xF); };
    return pair((d >> 16) & 0xFF) * 3600 + pair((d >> 8) & 0xFF) * 60 + pair(d & 0xFF);
}

// Texts here carry the UTF-8 selector; what follows it is the text.
std::string text_after_selector(const std::uint8_t *bytes, int length) {
    // The length is tested first, so the first byte of an empty text is not read. A text without
    // the selector is returned whole.
    if (length > 0 && bytes[0] == 0x15)
        return std::string(reinterpret_cast<const char *>(bytes + 1), length - 1);
    return std::string(reinterpret_cast<const char *>(bytes), length);
}

// Raw results of the callbacks. Tables arrive in no fixed order, so each kind is kept under its
// own key and they are joined after the last packet.
struct Decoded {
    std::map<int, int> programs;                     // number -> PMT PID, of the last PAT
    std::map<int, std::set<int>> streams;            // number -> ES PIDs, of the last PMT
    std::map<int, std::string> names;                // of the last SDT
    // Keyed by service id and event id, then by language code.
    std::map<std::pair<int, int>, std::map<std::string, std::string>> event_names;
    std::map<std::pair<int, int>, std::pair<std::int64_t, std::int64_t>> event_times;
};

void on_pat(void *data, dvbpsi_pat_t *pat) {
    auto &d = *static_cast<Decoded *>(data);
    // A newer PAT replaces the list, so a programme it no longer names disappears from the result.
    d.programs.clear();
    // Number 0 points to the network information table, not to a programme.
    for (auto *p = pat->p_first_program; p; p = p->p_next)
        if (p->i_number != 0)
            d.programs[p->i_number] = p->i_pid;
    // The callback owns the table libdvbpsi hands it and must free it; everything kept has been
    // copied out by now.
    dvbpsi_pat_delete(pat);
}

void on_pmt(void *data, dvbpsi_pmt_t *pmt) {
    auto &pids = static_cast<Decoded *>(data)->streams[pmt->i_program_number];
    // A newer PMT replaces the programme's streams instead of adding to them.
    pids.clear();
    for (auto *es = pmt->p_first_es; es; es = es->p_next)
        pids.insert(es->i_pid);
    dvbpsi_pmt_delete(pmt);
}

// Names are written over those already held; libdvbpsi() later picks the ones whose service is in
// the PAT.
void on_sdt(void *data, dvbpsi_sdt_t *sdt) {
    auto &d = *static_cast<Decoded *>(data);
    for (auto *s = sdt->p_first_service; s; s = s->p_next)
        for (auto *desc = s->p_first_descriptor; desc; desc = desc->p_next)
            if (auto *service = desc->i_tag == 0x48 ? dvbpsi_DecodeServiceDr(desc) : nullptr)
                d.names[s->i_service_id] = text_after_selector(service->i_service_name, service->i_service_name_length);
    // The decoded descriptors belong to the table and go with it, so the names had to be copied
    // first.
    dvbpsi_sdt_delete(sdt);
}

// Present/following and schedule tables both end up here. An event found in several of them is
// written again under the same key, so it counts once.
void on_eit(void *data, dvbpsi_eit_t *eit) {
    auto &d = *static_cast<Decoded *>(data);
    for (auto *e = eit->p_first_event; e; e = e->p_next) {
        // The table id extension of an EIT is the service id.
        const std::pair<int, int> key{eit->i_extension, e->i_event_id};
        const std::int64_t start = annex_c_seconds(e->i_start_time);
        d.event_times[key] = {start, start + bcd_seconds(e->i_duration)};
        // An event may carry one short event descriptor per language. The language code is three
        // bytes without a terminator, so its length is given.
        for (auto *desc = e->p_first_descriptor; desc; desc = desc->p_next)
            if (auto *text = desc->i_tag == 0x4D ? dvbpsi_DecodeShortEventDr(desc) : nullptr)
                d.event_names[key][std::string(reinterpret_cast<const char *>(text->i_iso_639_code), 3)] =
                    text_after_selector(text->i_event_name, text->i_event_name_length);
    }
    dvbpsi_eit_delete(eit);
}

// The demux calls this for a subtable it has no decoder for yet. 0x42 is the SDT of this
// multiplex; 0x4E to 0x6F cover present/following and schedule, for this multiplex and others.
// Other tables get no decoder.
void on_new_table(dvbpsi_t *handle, uint8_t table_id, uint16_t extension, void *data) {
    if (table_id == 0x42)
        dvbpsi_sdt_attach(handle, table_id, extension, on_sdt, data);
    else if (table_id >= 0x4E && table_id <= 0x6F)
        dvbpsi_eit_attach(handle, table_id, extension, on_eit, data);
}

// An error reported by the library fails the test even if the guides agree afterwards.
void on_message(dvbpsi_t *, const dvbpsi_msg_level_t level, const char *msg) {
    if (level == DVBPSI_MSG_ERROR)
        ADD_FAILURE() << "libdvbpsi: " << msg;
}

Guide libdvbpsi(const std::vector<std::uint8_t> &stream) {
    Decoded d;
    // One handle per PID, because each handle decodes a single packet sequence.
    std::map<int, dvbpsi_t *> handles;
    auto open = [&](int pid) {
        dvbpsi_t *h = dvbpsi_new(on_message, DVBPSI_MSG_ERROR);
        handles[pid] = h;
        return h;
    };
    dvbpsi_pat_attach(open(0), on_pat, &d);
    // PIDs 0x11 and 0x12 carry many subtables each, so they need a demux in front of the decoders;
    // the PAT is attached directly.
    dvbpsi_AttachDemux(open(0x11), on_new_table, &d);
    dvbpsi_AttachDemux(open(0x12), on_new_table, &d);
    std::set<int> pmt_pids;
    // A cut-off packet at the end is left out.
    for (std::size_t at = 0; at + kPacket <= stream.size(); at += kPacket) {
        // Programmes are looked up again before each packet, so a PMT is decoded from the first
        // packet after the PAT that names it. The set keeps a PID from being opened twice.
        for (const auto &[number, pid] : d.programs)
            if (pmt_pids.insert(pid).second)
                dvbpsi_pmt_attach(open(pid), static_cast<std::uint16_t>(number), on_pmt, &d);
        // The PID is 13 bits; the mask drops the three flag bits above it. Bytes 0x41 0x00 give
        // PID 0x100.
        const int pid = (stream[at + 1] & 0x1F) << 8 | stream[at + 2];
        if (auto h = handles.find(pid); h != handles.end())
            dvbpsi_packet_push(h->second, const_cast<std::uint8_t *>(&stream[at]));
    }
    // Decoders are detached before their handles are deleted, each with the call that matches its
    // attachment.
    dvbpsi_pat_detach(handles[0]);
    dvbpsi_DetachDemux(handles[0x11]);
    dvbpsi_DetachDemux(handles[0x12]);
    for (int pid : pmt_pids)
        dvbpsi_pmt_detach(handles[pid]);
    for (auto &[pid, h] : handles)
        dvbpsi_delete(h);

    Guide g;
    // The last PAT decides which services exist. One without an SDT name gets an empty name, one
    // without a PMT an empty set of streams.
    for (const auto &[number, pid] : d.programs)
        g.services[number] = {d.names.count(number) ? d.names[number] : "", d.streams[number]};
    for (const auto &[key, times] : d.event_times) {
        // EITs also describe services of other multiplexes; ours() joins events to present
        // programmes, so these are dropped here.
        if (!d.programs.count(key.first))
            continue;
        std::string line = std::to_string(times.first) + " " + std::to_string(times.second);
        // The map yields languages in sorted order, matching the ORDER BY language_code in ours().
        for (const auto &[language, name] : d.event_names[key])
            line += " " + language + "=" + name;
        g.events[key] = line;
    }
    return g;
}

// ---- ffprobe: program numbers and service names.
std::map<int, std::string> ffprobe(const std::string &path) {
    // With csv=p=0 each line is just the values, such as "1025,Name".
    const std::string command = std::string(VEMO_FFPROBE) +
                                " -v error -show_entries program=program_id:program_tags=service_name -of csv=p=0 '" + path + "'";
    std::map<int, std::string> out;
    FILE *pipe = popen(command.c_str(), "r");
    // The empty map makes the caller's comparison fail, as at least one service is known by then.
    if (!pipe)
        return out;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == ','))
            text.pop_back();
        const auto comma = text.find(',');
        const std::string id = text.substr(0, comma);
        // Lines that do not start with a number are passed over, which also keeps std::stoi from
        // throwing on them.
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
            continue;
        out[std::stoi(id)] = comma == std::string::npos ? "" : text.substr(comma + 1);
    }
    pclose(pipe);
    return out;
}

// ---- Ours: the demultiplexer's sections into the section store.

std::function<void(std::uint16_t, const std::uint8_t *, std::uint32_t)> g_on_section;

// The context argument is ignored; the receiver of the section is whatever g_on_section holds at
// that moment.
void on_section(uint32_t, uint16_t pid, const uint8_t *section, uint32_t length, void *) {
    g_on_section(pid, section, length);
}

class IndependentCheck : public kiru_test::StoreTest, public ::testing::WithParamInterface<const char *> {
protected:
    void demultiplex(const std::vector<std::uint8_t> &stream, const std::set<int> &pids) {
        // Set before any data is handled and cleared after the filters are removed, since calling
        // an empty std::function throws. It captures the test, so it must not outlive it.
        g_on_section = [this](std::uint16_t pid, const std::uint8_t *section, std::uint32_t length) {
            store(std::vector<std::uint8_t>(section, section + length), pid);
        };
        mibu_mpeg2_ts_init(on_section, nullptr);
        const std::uint8_t mode[16]{};
        for (int pid : pids) {
            // Value, mask and mode are the same for each filter; they differ by PID alone.
            std::uint8_t value[16]{}, mask[16]{};
            mibu_mpeg2_ts_add_section_filter(0, static_cast<std::uint32_t>(pid), value, mask, mode, -1, this);
        }
        mibu_mpeg2_ts_handle_buffer(0, stream.data(), static_cast<std::uint32_t>(stream.size()));
        mibu_mpeg2_ts_remove_all();
        g_on_section = nullptr;
    }

    Guide ours() {
        Guide g;
        // Programmes no longer present are left out, as the last PAT does on the other side. Of
        // several names, the one stored first counts.
        kiru::db::Rows services = kiru::db::query(db,
            "SELECT p.id AS id, p.program_number AS n, (SELECT name FROM program_text t WHERE t.fk_program_id = p.id "
            "ORDER BY t.id LIMIT 1) AS name FROM program p WHERE p.present = 1;");
        while (services.next()) {
            auto &s = g.services[static_cast<int>(services.integer("n"))];
            s.first = services.text("name");
            kiru::db::Rows pids = kiru::db::query(db, "SELECT pid FROM component WHERE fk_program_id = ? AND present = 1;",
                                                  {services.integer("id")});
            while (pids.next())
                s.second.insert(static_cast<int>(pids.integer("pid")));
        }
        kiru::db::Rows events = kiru::db::query(db,
            "SELECT e.id AS id, p.program_number AS n, e.event_id AS eid, e.start_time AS s, e.end_time AS e FROM events e "
            "JOIN program p ON e.fk_program_id = p.id WHERE p.present = 1;");
        while (events.next()) {
            std::string line = std::to_string(events.integer("s")) + " " + std::to_string(events.integer("e"));
            kiru::db::Rows texts = kiru::db::query(db, "SELECT language_code, name FROM events_text WHERE fk_events_id = ? ORDER BY language_code;",
                                                   {events.integer("id")});
            while (texts.next())
                line += " " + texts.text("language_code") + "=" + texts.text("name");
            g.events[{static_cast<int>(events.integer("n")), static_cast<int>(events.integer("eid"))}] = line;
        }
        return g;
    }
};

TEST_P(IndependentCheck, SameServicesEventsAndTexts) {
    const std::string path = std::string(VEMO_TS_FIXTURE_DIR) + "/" + GetParam();
    const auto stream = read_file(path);
    ASSERT_FALSE(stream.empty());
    const Guide theirs = libdvbpsi(stream);

    // Our PAT first gives the PMT PIDs; then everything in one pass.
    std::set<int> pmt_pids;
    for (std::size_t at = 0; at + kPacket <= stream.size(); at += kPacket)
        if (stream[at + 1] == 0x40 && stream[at + 2] == 0x00) {
            // The payload is taken to follow the 4-byte header directly. Its first byte is the
            // pointer field, the number of bytes before the section: with 0, the section starts at
            // byte 5 of the packet.
            const std::uint8_t *payload = &stream[at + 4];
            const std::uint8_t *section = payload + 1 + payload[0];
            kiru::si::Pat pat;
            // A pointer field can lead past the packet, so the start is checked before the
            // remaining length is computed. PIDs of each PAT in the stream are collected,
            // including those of later versions.
            if (section < &stream[at] + kPacket && pat.parse(kiru::si::as_bytes(section, &stream[at] + kPacket - section)))
                for (const auto &p : pat.programs)
                    pmt_pids.insert(p.pid);
        }
    ASSERT_FALSE(pmt_pids.empty());
    std::set<int> pids = pmt_pids;
    // PAT, NIT, SDT and EIT.
    pids.insert({0x00, 0x10, 0x11, 0x12});
    demultiplex(stream, pids);
    const Guide mine = ours();

    // Without this, two empty results would agree and the loop below would check nothing.
    ASSERT_FALSE(theirs.services.empty());
    for (const auto &[number, service] : theirs.services) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(mine.services.count(number));
        EXPECT_EQ(mine.services.at(number).first, service.first);
        // Teletext-only streams are no feeds of ours.
        std::set<int> expected = service.second;
        // A stream is excused if we lack it and its PID ends in 0x04, such as 0x104. If another is
        // missing, or we have one too many, the comparison fails.
        for (int pid : service.second)
            if (!mine.services.at(number).second.count(pid) && (pid & 0xFF) == 0x04)
                expected.erase(pid);
        EXPECT_EQ(mine.services.at(number).second, expected);
    }
    // The loop has found each of their services in ours, so equal counts rule out extra ones.
    EXPECT_EQ(mine.services.size(), theirs.services.size());
    EXPECT_EQ(mine.events, theirs.events);
    // Just this one fixture has no events; for the others, two empty guides must not pass as
    // equal.
    EXPECT_EQ(theirs.events.empty(), std::string(GetParam()) == "490000000.ts");

    if (std::string(GetParam()) != "version-change.ts") {
        std::map<int, std::string> named;
        for (const auto &[number, service] : mine.services)
            named[number] = service.first;
        EXPECT_EQ(ffprobe(path), named);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, IndependentCheck,
                         ::testing::Values("474000000.ts", "482000000.ts", "490000000.ts", "version-change.ts"),
                         [](const auto &info) {
                             // Test names may hold letters, digits and underscores, so the
                             // extension is cut off and the hyphen replaced: "474000000.ts"
                             // becomes "474000000".
                             std::string name = info.param;
                             return name.substr(0, name.find('.')) == "version-change" ? std::string("version_change")
                                                                                      : name.substr(0, name.find('.'));
                         });

} // namespace
