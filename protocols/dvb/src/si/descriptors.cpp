/*
 * Decodes descriptor bodies, and the fixed-size records inside some of them, into plain fields.
 * The parse methods read straight through a BitReader and report its sticky error at the end, so
 * after a false result some fields may already be overwritten. The entry readers return no status:
 * a caller that hands them a short reader gets zeros and must look at the reader's ok() itself.
 * Name and text fields are spans into the section, not copies.
 */
#include "si/descriptors.h"

namespace kiru::si {

namespace {

// The 32-bit field counts steps of 10 Hz: 47400000 gives 474000000 Hz.
constexpr std::uint32_t kTerrestrialUnitHz = 10;
// The last of the eight BCD digits stands for 100 Hz: digits 03460000 give 346000000 Hz.
constexpr std::uint32_t kCableBcdUnitHz = 100;

bool in_band(std::uint64_t hz) { return hz >= kLowestFrequencyHz && hz <= kHighestFrequencyHz; }

} // namespace

LanguageCode read_language(BitReader &r) {
    LanguageCode code{};
    for (auto &c : code)
        c = static_cast<char>(r.u8());
    return code;
}

bool ServiceDescriptor::parse(Bytes body) {
    BitReader r(body);
    service_type = r.u8();
    // The inner read takes the length byte, the outer one that many bytes. A length past the end
    // yields an empty span and makes the later reads fail too.
    provider_name = r.bytes(r.u8());
    service_name = r.bytes(r.u8());
    return r.ok();
}

bool MultilingualServiceName::parse_next(BitReader &r, bool &error) {
    // A reader that has already failed also counts as at its end, so this return leaves `error` as
    // the caller set it.
    if (r.at_end())
        return false;
    language = read_language(r);
    provider_name = r.bytes(r.u8());
    service_name = r.bytes(r.u8());
    error = !r.ok();
    return r.ok();
}

bool mpeg2_event_text::parse(Bytes body) {
    BitReader r(body);
    language = read_language(r);
    event_name = r.bytes(r.u8());
    text = r.bytes(r.u8());
    return r.ok();
}

bool ExtendedEventDescriptor::parse(Bytes body) {
    BitReader r(body);
    descriptor_number = static_cast<std::uint8_t>(r.bits(4));
    last_descriptor_number = static_cast<std::uint8_t>(r.bits(4));
    language = read_language(r);
    // Steps over the item list by its length byte; the text's own length follows it.
    r.bytes(r.u8());
    text = r.bytes(r.u8());
    return r.ok();
}

bool mpeg2_component_info::parse(Bytes body) {
    BitReader r(body);
    r.skip_bits(4);
    stream_content = static_cast<std::uint8_t>(r.bits(4));
    component_type = r.u8();
    component_tag = r.u8();
    language = read_language(r);
    text = r.bytes(r.remaining());
    return r.ok();
}

bool Iso639LanguageDescriptor::parse(Bytes body) {
    BitReader r(body);
    language = read_language(r);
    audio_type = r.u8();
    return r.ok();
}

mpeg2_subtitling_info read_subtitling_entry(BitReader &r) {
    mpeg2_subtitling_info e;
    e.language = read_language(r);
    e.subtitling_type = r.u8();
    e.composition_page_id = r.u16();
    e.ancillary_page_id = r.u16();
    return e;
}

mpeg2_teletext_info read_teletext_entry(BitReader &r) {
    mpeg2_teletext_info e;
    e.language = read_language(r);
    e.type = static_cast<std::uint8_t>(r.bits(5));
    e.magazine = static_cast<std::uint8_t>(r.bits(3));
    e.page = r.u8();
    return e;
}

ParentalRatingEntry read_parental_rating_entry(BitReader &r) {
    ParentalRatingEntry e;
    e.country = read_language(r);
    e.rating = r.u8();
    return e;
}

mpeg2_lcn_entry read_logical_channel_entry(BitReader &r) {
    mpeg2_lcn_entry e;
    e.service_id = r.u16();
    r.skip_bits(6);
    e.number = static_cast<std::uint16_t>(r.bits(10));
    return e;
}

bool TerrestrialDeliveryDescriptor::parse(Bytes body) {
    BitReader r(body);
    // Widened before multiplying: a large 32-bit count times 10 would wrap and could land inside
    // the band.
    const std::uint64_t hz = static_cast<std::uint64_t>(r.u32()) * kTerrestrialUnitHz;
    frequency_hz = in_band(hz) ? static_cast<std::uint32_t>(hz) : 0;
    return r.ok();
}

bool CableDeliveryDescriptor::parse(Bytes body) {
    BitReader r(body);
    std::uint64_t units = 0;
    for (int digit = 0; digit < 8; ++digit) {
        const std::uint32_t d = r.bits(4);
        // A nibble above 9 is no decimal digit; frequency_hz then keeps its earlier value. A body
        // that is too short reads as zeros here and is caught by ok() below.
        if (d > 9)
            return false;
        units = units * 10 + d;
    }
    const std::uint64_t hz = units * kCableBcdUnitHz;
    frequency_hz = in_band(hz) ? static_cast<std::uint32_t>(hz) : 0;
    return r.ok();
}

bool TsInformationDescriptor::parse(Bytes body) {
    BitReader r(body);
    remote_control_key = r.u8();
    const unsigned name_length = r.bits(6);
    const unsigned types = r.bits(2);
    r.bytes(name_length);
    // Reset because the loops below may store nothing, and a reused object would keep its old
    // service.
    service_id = 0;
    for (unsigned t = 0; t < types && r.ok(); ++t) {
        r.skip_bits(8);
        const unsigned services = r.u8();
        // Each service overwrites the one before, across all types, so the last one listed
        // remains.
        for (unsigned s = 0; s < services && r.ok(); ++s)
            service_id = r.u16();
    }
    return r.ok();
}

} // namespace kiru::si
