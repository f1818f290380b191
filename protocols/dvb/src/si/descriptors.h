// The descriptors the service-information module reads (ISO/IEC 13818-1 clause 2.6, EN 300 468
// clause 6, and the logical-channel descriptors of the terrestrial receiver specifications).
//
// DescriptorLoop walks a descriptor loop; a descriptor longer than what is left of the loop
// ends the walk with an error. Each descriptor class parses the body of its tag and returns
// false when the body is too short for what it declares. Texts stay raw spans of the section
// (see text.h for their decoding).
#pragma once

#include <array>
#include <cstdint>

#include "si/bit_reader.h"

namespace kiru::si {

enum class DescriptorTag : std::uint8_t {
    ca = 0x09,
    iso639_language = 0x0A,
    network_name = 0x40,
    satellite_delivery = 0x43,
    cable_delivery = 0x44,
    service = 0x48,
    short_event = 0x4D,
    extended_event = 0x4E,
    component = 0x50,
    stream_identifier = 0x52,
    parental_rating = 0x55,
    teletext = 0x56,
    subtitling = 0x59,
    terrestrial_delivery = 0x5A,
    multilingual_service_name = 0x5D,
    logical_channel = 0x83,
    ts_information = 0xCD,
};

using LanguageCode = std::array<char, 3>;

struct Descriptor {
    std::uint8_t tag;
    Bytes body;
};

class DescriptorLoop {
public:
    explicit DescriptorLoop(Bytes loop) : reader_(loop) {}
    // The next descriptor; false at the end of the loop or on an overrun (then ok() is false).
    bool next(Descriptor &out) {
        if (reader_.at_end() || !reader_.ok())
            return false;
        out.tag = reader_.u8();
        out.body = reader_.bytes(reader_.u8());
        return reader_.ok();
    }
    bool ok() const { return reader_.ok(); }

private:
    BitReader reader_;
};

// Walks the loop; false when a descriptor overran it.
template <class Visit>
bool for_each_descriptor(Bytes loop, Visit &&visit) {
    DescriptorLoop walk(loop);
    Descriptor d{};
    while (walk.next(d))
        visit(static_cast<DescriptorTag>(d.tag), d.body);
    return walk.ok();
}

// Entries of a descriptor made of fixed-size records: calls `visit` with a reader over each.
template <class Visit>
void for_each_entry(Bytes body, std::size_t size, Visit &&visit) {
    for (std::size_t at = 0; at + size <= body.size(); at += size) {
        BitReader r(body.subspan(at, size));
        visit(r);
    }
}

LanguageCode read_language(BitReader &r);

struct ServiceDescriptor {
    std::uint8_t service_type = 0;
    Bytes provider_name;
    Bytes service_name;
    bool parse(Bytes body);
};

// One entry of the multilingual service name descriptor; parse_next steps through the body.
struct MultilingualServiceName {
    LanguageCode language{};
    Bytes provider_name;
    Bytes service_name;
    // False at the end of the body, or when an entry overruns it (then `error` is set).
    bool parse_next(BitReader &r, bool &error);
};

struct mpeg2_event_text {
    LanguageCode language{};
    Bytes event_name;
    Bytes text;
    bool parse(Bytes body);
};

struct ExtendedEventDescriptor {
    std::uint8_t descriptor_number = 0;
    std::uint8_t last_descriptor_number = 0;
    LanguageCode language{};
    Bytes text;  // the item list is skipped
    bool parse(Bytes body);
};

struct mpeg2_component_info {
    std::uint8_t stream_content = 0;
    std::uint8_t component_type = 0;
    std::uint8_t component_tag = 0;
    LanguageCode language{};
    Bytes text;
    bool parse(Bytes body);
};

struct Iso639LanguageDescriptor {
    LanguageCode language{};  // the first entry
    std::uint8_t audio_type = 0;
    bool parse(Bytes body);
};

struct mpeg2_subtitling_info {
    LanguageCode language{};
    std::uint8_t subtitling_type = 0;
    std::uint16_t composition_page_id = 0;
    std::uint16_t ancillary_page_id = 0;
};
inline constexpr std::size_t kSubtitlingEntrySize = 8;
mpeg2_subtitling_info read_subtitling_entry(BitReader &r);

struct mpeg2_teletext_info {
    LanguageCode language{};
    std::uint8_t type = 0;
    std::uint8_t magazine = 0;
    std::uint8_t page = 0;
};
inline constexpr std::size_t kTeletextEntrySize = 5;
mpeg2_teletext_info read_teletext_entry(BitReader &r);

struct ParentalRatingEntry {
    LanguageCode country{};
    std::uint8_t rating = 0;
};
inline constexpr std::size_t kParentalRatingEntrySize = 4;
ParentalRatingEntry read_parental_rating_entry(BitReader &r);

struct mpeg2_lcn_entry {
    std::uint16_t service_id = 0;
    std::uint16_t number = 0;  // 10 bits
};
inline constexpr std::size_t kLogicalChannelEntrySize = 4;
mpeg2_lcn_entry read_logical_channel_entry(BitReader &r);

// Frequencies outside the band a terrestrial or cable receiver tunes read as 0.
inline constexpr std::uint32_t kLowestFrequencyHz = 177500000;
inline constexpr std::uint32_t kHighestFrequencyHz = 862000000;

struct TerrestrialDeliveryDescriptor {
    std::uint32_t frequency_hz = 0;
    bool parse(Bytes body);
};

struct CableDeliveryDescriptor {
    std::uint32_t frequency_hz = 0;
    bool parse(Bytes body);
};

// Transport-stream information descriptor of the Japanese terrestrial specification: one
// channel number (the remote-control key) for the last service listed.
struct TsInformationDescriptor {
    std::uint8_t remote_control_key = 0;
    std::uint16_t service_id = 0;  // 0 when none is listed
    bool parse(Bytes body);
};

} // namespace kiru::si
