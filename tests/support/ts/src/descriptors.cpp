/*
 * Encodes the descriptors that the PSI/SI tables carry, each as a tag byte, a length byte and a
 * body. The public functions differ only in the body they pass to the shared template, which opens
 * a byte loop, runs the body and closes the loop to set the length. Nothing is kept between calls,
 * and each result is a complete descriptor that a section's descriptor loop can take as it is.
 * Text is written byte for byte, so any character-table selector must already stand at its front.
 */
#include "ts_kit/descriptors.h"

#include <stdexcept>

namespace ts_kit {

namespace {

constexpr unsigned kLanguageCodeLength = 3;
constexpr std::uint32_t kDeliveryFrequencyUnitHz = 10;

// Writes tag and length around what `body` writes.
template <typename Body>
Bytes descriptor(DescriptorTag tag, Body&& body) {
    BitWriter w;
    w.put(8, static_cast<std::uint8_t>(tag));
    const auto mark = w.open_byte_loop();
    body(w);
    // Sets the length from what the body wrote; a body over 255 bytes throws std::length_error
    // here.
    w.close_byte_loop(mark);
    return w.take();
}

void language_code(BitWriter& w, const std::string& code) {
    if (code.size() != kLanguageCodeLength) throw std::invalid_argument("language code must have 3 letters");
    w.text(code);
}

}  // namespace

Bytes ca_descriptor(std::uint16_t ca_system_id, std::uint16_t ca_pid) {
    return descriptor(DescriptorTag::ca, [&](BitWriter& w) {
        // The PID takes 13 bits, so three reserved bits in front of it complete two bytes.
        w.put(16, ca_system_id).reserved(3).put(13, ca_pid);
    });
}

Bytes iso639_language_descriptor(const std::vector<Language>& languages) {
    return descriptor(DescriptorTag::iso639_language, [&](BitWriter& w) {
        for (const auto& l : languages) {
            language_code(w, l.code);
            w.put(8, l.audio_type);
        }
    });
}

Bytes network_name_descriptor(const std::string& name) {
    return descriptor(DescriptorTag::network_name, [&](BitWriter& w) { w.text(name); });
}

Bytes service_descriptor(const ServiceDescriptor& service) {
    return descriptor(DescriptorTag::service, [&](BitWriter& w) {
        w.put(8, static_cast<std::uint8_t>(service.type));
        w.sized_text(service.provider);
        w.sized_text(service.name);
    });
}

// The language code and two length bytes take 5 of the 255 bytes, which leaves 250 for name and
// text together, although each alone may pass the check in sized_text.
Bytes short_event_descriptor(const ShortEvent& event) {
    return descriptor(DescriptorTag::short_event, [&](BitWriter& w) {
        language_code(w, event.language);
        w.sized_text(event.name);
        w.sized_text(event.text);
    });
}

Bytes stream_identifier_descriptor(std::uint8_t component_tag) {
    return descriptor(DescriptorTag::stream_identifier, [&](BitWriter& w) { w.put(8, component_tag); });
}

Bytes content_descriptor(const std::vector<ContentNibbles>& entries) {
    return descriptor(DescriptorTag::content, [&](BitWriter& w) {
        for (const auto& e : entries) w.put(4, e.level1).put(4, e.level2).put(8, e.user);
    });
}

Bytes parental_rating_descriptor(const std::vector<ParentalRating>& entries) {
    return descriptor(DescriptorTag::parental_rating, [&](BitWriter& w) {
        for (const auto& e : entries) {
            language_code(w, e.country);
            w.put(8, e.rating);
        }
    });
}

Bytes teletext_descriptor(const std::vector<Teletext>& entries) {
    return descriptor(DescriptorTag::teletext, [&](BitWriter& w) {
        for (const auto& e : entries) {
            language_code(w, e.language);
            w.put(5, e.type).put(3, e.magazine).put(8, e.page_bcd);
        }
    });
}

Bytes subtitling_descriptor(const std::vector<Subtitling>& entries) {
    return descriptor(DescriptorTag::subtitling, [&](BitWriter& w) {
        for (const auto& e : entries) {
            language_code(w, e.language);
            w.put(8, e.type).put(16, e.composition_page).put(16, e.ancillary_page);
        }
    });
}

// The fields add up to 88 bits, a body of 11 bytes; a change of one width shifts all that follow
// it.
Bytes terrestrial_delivery_descriptor(const TerrestrialDelivery& d) {
    return descriptor(DescriptorTag::terrestrial_delivery, [&](BitWriter& w) {
        constexpr unsigned kNonHierarchical = 0;
        // The field counts in steps of 10 Hz: 474,000,000 Hz is written as 47,400,000.
        w.put(32, d.centre_frequency_hz / kDeliveryFrequencyUnitHz);
        w.put(3, static_cast<unsigned>(d.bandwidth));
        w.put(1, 1);  // priority: high
        w.put(1, 1);  // time slicing not used
        w.put(1, 1);  // MPE-FEC not used
        w.reserved(2);
        w.put(2, static_cast<unsigned>(d.constellation));
        w.put(3, kNonHierarchical);
        w.put(3, static_cast<unsigned>(d.code_rate_hp));
        w.put(3, static_cast<unsigned>(d.code_rate_lp));
        w.put(2, static_cast<unsigned>(d.guard_interval));
        w.put(2, static_cast<unsigned>(d.transmission_mode));
        w.put(1, 0);  // no other frequencies
        w.reserved(32);
    });
}

Bytes logical_channel_descriptor(const std::vector<LogicalChannel>& entries) {
    return descriptor(DescriptorTag::logical_channel, [&](BitWriter& w) {
        // Each entry is 16 + 1 + 5 + 10 bits, four bytes. Channel numbers must stay within 1023,
        // since put keeps just the low 10 bits.
        for (const auto& e : entries) w.put(16, e.service_id).put(1, e.visible).reserved(5).put(10, e.number);
    });
}

}  // namespace ts_kit
