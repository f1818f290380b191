// Builders of the DVB and MPEG-2 descriptors the fixtures carry. Each returns the whole
// descriptor (tag, length, body).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ts_kit/bit_writer.h"

namespace ts_kit {

enum class DescriptorTag : std::uint8_t {
    ca = 0x09,
    iso639_language = 0x0A,
    network_name = 0x40,
    service = 0x48,
    short_event = 0x4D,
    stream_identifier = 0x52,
    content = 0x54,
    parental_rating = 0x55,
    teletext = 0x56,
    subtitling = 0x59,
    terrestrial_delivery = 0x5A,
    logical_channel = 0x83,
};

enum class ServiceType : std::uint8_t {
    digital_television = 0x01,
    digital_radio = 0x02,
    avc_sd_television = 0x16,
};

struct ServiceDescriptor {
    ServiceType type = ServiceType::digital_television;
    std::string provider;
    std::string name;
};

enum class Constellation : std::uint8_t { qpsk = 0, qam16 = 1, qam64 = 2 };
enum class Bandwidth : std::uint8_t { mhz8 = 0, mhz7 = 1, mhz6 = 2, mhz5 = 3 };
enum class CodeRate : std::uint8_t { r1_2 = 0, r2_3 = 1, r3_4 = 2, r5_6 = 3, r7_8 = 4 };
enum class GuardInterval : std::uint8_t { g1_32 = 0, g1_16 = 1, g1_8 = 2, g1_4 = 3 };
enum class TransmissionMode : std::uint8_t { k2 = 0, k8 = 1, k4 = 2 };

struct TerrestrialDelivery {
    std::uint32_t centre_frequency_hz = 0;
    Bandwidth bandwidth = Bandwidth::mhz8;
    Constellation constellation = Constellation::qam64;
    CodeRate code_rate_hp = CodeRate::r2_3;
    CodeRate code_rate_lp = CodeRate::r1_2;
    GuardInterval guard_interval = GuardInterval::g1_8;
    TransmissionMode transmission_mode = TransmissionMode::k8;
};

struct LogicalChannel {
    std::uint16_t service_id = 0;
    std::uint16_t number = 0;  // 10 bits
    bool visible = true;
};

struct ShortEvent {
    std::string language;  // ISO 639-2, 3 letters
    std::string name;
    std::string text;
};

struct ContentNibbles {
    std::uint8_t level1 = 0;
    std::uint8_t level2 = 0;
    std::uint8_t user = 0;
};

struct ParentalRating {
    std::string country;  // ISO 3166, 3 letters
    std::uint8_t rating = 0;  // minimum age - 3
};

struct Language {
    std::string code;
    std::uint8_t audio_type = 0;
};

struct Teletext {
    std::string language;
    std::uint8_t type = 0;      // 5 bits: 1 initial page, 2 subtitle page
    std::uint8_t magazine = 0;  // 3 bits
    std::uint8_t page_bcd = 0;
};

struct Subtitling {
    std::string language;
    std::uint8_t type = 0x10;  // DVB subtitles, normal
    std::uint16_t composition_page = 0;
    std::uint16_t ancillary_page = 0;
};

Bytes ca_descriptor(std::uint16_t ca_system_id, std::uint16_t ca_pid);
Bytes iso639_language_descriptor(const std::vector<Language>& languages);
Bytes network_name_descriptor(const std::string& name);
Bytes service_descriptor(const ServiceDescriptor& service);
Bytes short_event_descriptor(const ShortEvent& event);
Bytes stream_identifier_descriptor(std::uint8_t component_tag);
Bytes content_descriptor(const std::vector<ContentNibbles>& entries);
Bytes parental_rating_descriptor(const std::vector<ParentalRating>& entries);
Bytes teletext_descriptor(const std::vector<Teletext>& entries);
Bytes subtitling_descriptor(const std::vector<Subtitling>& entries);
Bytes terrestrial_delivery_descriptor(const TerrestrialDelivery& delivery);
Bytes logical_channel_descriptor(const std::vector<LogicalChannel>& entries);

}  // namespace ts_kit
