// The fixture multiplexes: what they carry, as plans, and how a plan becomes a stream. Tests
// read the plans to know what a fixture holds.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ts_kit/descriptors.h"
#include "ts_kit/essence.h"
#include "ts_kit/muxer.h"
#include "ts_kit/sections.h"

namespace ts_kit {

enum class ComponentKind { video, audio, subtitles, teletext };

struct ComponentPlan {
    ComponentKind kind = ComponentKind::video;
    StreamType type = StreamType::mpeg2_video;
    std::uint16_t pid = 0;
    std::uint8_t component_tag = 0;
    std::string language;                       // empty for video
    std::optional<std::size_t> essence_stream;  // none: signalled only, no packets
};

struct EventPlan {
    std::uint16_t event_id = 0;
    UtcTime start{};
    std::chrono::seconds duration{};
    std::vector<ShortEvent> texts;  // one per language
    ContentNibbles content;
    std::uint8_t rating = 0;  // DVB rating (minimum age - 3); 0: no parental rating descriptor
};

struct ServicePlan {
    std::uint16_t service_id = 0;
    std::uint16_t pmt_pid = 0;
    std::uint8_t pmt_version = 0;
    ServiceType type = ServiceType::digital_television;
    std::string provider;
    std::string name;
    std::uint16_t logical_channel = 0;
    bool scrambled = false;
    std::uint8_t parental_rating = 0;  // 0: none in the PMT
    EssenceKind essence = EssenceKind::mpeg2_video_two_mp2;
    std::uint16_t pcr_pid = 0;
    std::vector<ComponentPlan> components;
    std::vector<EventPlan> events;  // sorted; the first two are present and following
};

struct MultiplexPlan {
    std::uint32_t frequency_hz = 0;
    std::uint16_t transport_stream_id = 0;
    std::uint8_t pat_version = 0;
    std::uint8_t sdt_version = 0;
    std::uint8_t eit_version = 0;
    bool has_sdt = true;
    bool has_eit = true;
    std::vector<ServicePlan> services;
};

struct NetworkPlan {
    std::uint16_t network_id = 0;
    std::uint16_t original_network_id = 0;
    std::string name;
    std::uint8_t nit_version = 0;
    std::vector<MultiplexPlan> multiplexes;  // every multiplex the NIT lists
};

// From `from` on, the stream carries the tables of multiplex `actual` of `network`.
struct Epoch {
    StreamTime from{};
    NetworkPlan network;
    std::size_t actual = 0;

    const MultiplexPlan& multiplex() const { return network.multiplexes.at(actual); }
};

struct FixturePlan {
    std::string file_name;
    UtcTime start{};  // broadcast time at stream time 0
    std::chrono::seconds duration{};
    std::vector<Epoch> epochs;
    std::uint32_t table_bitrate = 400'000; // bits per second for the tables
};

struct CatalogueOptions {
    UtcTime start{};
    std::chrono::seconds duration{6};
    std::chrono::hours guide_span{4};  // programme guide reaches this far past start
};

// The options the test fixtures are built with: a fixed broadcast time, so that their contents
// never change between builds.
CatalogueOptions fixture_options();
// The test fixtures: 474000000.ts, 482000000.ts, 490000000.ts and version-change.ts.
std::vector<FixturePlan> test_fixtures(const CatalogueOptions& options = fixture_options());
// The options of the demo multiplexes written at that moment: their broadcast time and guide
// start at its minute, and the guide reaches more than a day ahead, so that a demo a day old still
// has programmes to come.
CatalogueOptions demo_options(UtcTime written);
// Longer multiplexes with the programme guide of the options, named by frequency. Their
// programmes keep one time and one event id whatever the time a demo is written: two demos give
// the same id only to the same programme. The guide tables take their version from the start
// (demo_eit_version), so that a receiver that stored the guide of an earlier demo takes that of a
// demo written afresh in its place.
std::vector<FixturePlan> demo_multiplexes(const CatalogueOptions& options);
// A receiver keeps the guide sections it stored with their version and passes over a section
// that comes again with it, so a demo written afresh must not repeat the version of an earlier
// one whose programmes a receiver may still hold: its sections cover another stretch of the
// guide. The version moves on every three hours of the start and comes round after 90 hours, when
// a receiver has long dropped an earlier demo's programmes (each is kept for a day past its
// start). Demos written within the same three hours may share a version: a demo is written
// afresh only when hours old.
std::uint8_t demo_eit_version(UtcTime start);

// A multiplex as a broadcast carries its service information: ten services with three days of
// guide whose texts use the character tables real networks send (ISO 8859-9 with its selector,
// the default table with diacritical marks before their letters, UCS-2, ISO 8859-5 and -7),
// over half a minute of carousels, so that most sections arrive many times. No essence: its
// stream (plan_tables) holds the tables alone.
FixturePlan broadcast_like_multiplex(const CatalogueOptions &options = fixture_options());

// Repetition intervals, in stream time.
inline constexpr StreamTime kPsiInterval{100};
inline constexpr StreamTime kSiInterval{2000};
inline constexpr StreamTime kEitScheduleInterval{5000};
inline constexpr StreamTime kTdtInterval{30000};

// The stream plan of a fixture; essences are made once per kind and kept in `essences`.
struct EssenceCache {
    EssenceOptions options;
    std::map<EssenceKind, Essence> made;  // nodes stay put: plans point into them
    const Essence& get(EssenceKind kind);
};
MuxPlan plan_stream(const FixturePlan& fixture, EssenceCache& essences);
// The table carousels of a fixture without its essence, at a bit rate that carries them.
MuxPlan plan_tables(const FixturePlan &fixture);

// The sections of one epoch, as the carousels send them (for tests and the description).
Bytes pat_section(const MultiplexPlan& m);
Bytes pmt_section(const ServicePlan& s);
Bytes sdt_section(const NetworkPlan& n, const MultiplexPlan& m);
Bytes nit_section(const NetworkPlan& n);
std::vector<Bytes> eit_present_following_sections(const NetworkPlan& n, const MultiplexPlan& m, const ServicePlan& s);
std::vector<Bytes> eit_schedule_sections(const NetworkPlan& n, const MultiplexPlan& m, const ServicePlan& s);

// A readable account of a fixture: services, PIDs, names, channel numbers, events.
std::string describe(const FixturePlan& fixture);

}  // namespace ts_kit
