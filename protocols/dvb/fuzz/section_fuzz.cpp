// Every table class and every descriptor class over arbitrary sections.
#include <string>

#include "fuzz_support.h"
#include "si/descriptors.h"
#include "si/tables.h"
#include "si/text.h"

using namespace kiru::si;

namespace {

// The decoded string is thrown away; the point is to run the decoder over arbitrary bytes.
void text(Bytes raw) {
    std::string out;
    decode_text(raw, out);
}

// Sends each descriptor body to the parser for its tag. Texts are decoded only after a successful
// parse, since the fields are not meaningful otherwise.
void descriptors(Bytes loop) {
    for_each_descriptor(loop, [](DescriptorTag tag, Bytes body) {
        switch (tag) {
        case DescriptorTag::service: {
            ServiceDescriptor d;
            if (d.parse(body))
                text(d.provider_name), text(d.service_name);
            break;
        }
        case DescriptorTag::multilingual_service_name: {
            BitReader r(body);
            MultilingualServiceName e;
            bool error = false;
            // Reads entries until parse_next returns false, whether at the end of the body or on
            // bad data; error is not looked at, as both simply end the loop.
            while (e.parse_next(r, error))
                text(e.service_name);
            break;
        }
        case DescriptorTag::short_event: {
            mpeg2_event_text d;
            if (d.parse(body))
                text(d.event_name), text(d.text);
            break;
        }
        case DescriptorTag::extended_event: {
            ExtendedEventDescriptor d;
            if (d.parse(body))
                text(d.text);
            break;
        }
        case DescriptorTag::component: {
            mpeg2_component_info d;
            if (d.parse(body))
                text(d.text);
            break;
        }
        case DescriptorTag::network_name:
            text(body);
            break;
        case DescriptorTag::iso639_language:
            Iso639LanguageDescriptor().parse(body);
            break;
        // Lists of fixed-size entries go through for_each_entry; the values read are dropped.
        case DescriptorTag::subtitling:
            for_each_entry(body, kSubtitlingEntrySize, [](BitReader &r) { read_subtitling_entry(r); });
            break;
        case DescriptorTag::teletext:
            for_each_entry(body, kTeletextEntrySize, [](BitReader &r) { read_teletext_entry(r); });
            break;
        case DescriptorTag::parental_rating:
            for_each_entry(body, kParentalRatingEntrySize, [](BitReader &r) { read_parental_rating_entry(r); });
            break;
        case DescriptorTag::logical_channel:
            for_each_entry(body, kLogicalChannelEntrySize, [](BitReader &r) { read_logical_channel_entry(r); });
            break;
        case DescriptorTag::terrestrial_delivery:
            TerrestrialDeliveryDescriptor().parse(body);
            break;
        case DescriptorTag::cable_delivery:
            CableDeliveryDescriptor().parse(body);
            break;
        case DescriptorTag::ts_information:
            TsInformationDescriptor().parse(body);
            break;
        default:
            break;
        }
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // For inputs of at least 12 bytes with a declared length that fits, the checksum is put right.
    // Length bytes 0xF0 0x0D mean 13, so 16 bytes in total: the CRC covers the first 12 and fills
    // the last 4. Other inputs pass unchanged.
    const auto section = with_valid_crc(data, size);
    // b refers to the bytes of section, which therefore has to live until the last parse.
    const Bytes b = as_bytes(section.data(), section.size());
    // Static, so a table object still holds what an earlier input left in it. A finding may thus
    // depend on the inputs that came before.
    static Pat pat;
    static Pmt pmt;
    static Sdt sdt;
    static Nit nit;
    static Eit eit;
    static Tdt tdt;
    // The same section goes to every table class whatever its table_id, so each parser also has to
    // cope with sections meant for another.
    pat.parse(b);
    // Descriptor loops are walked only if the parse succeeded; after a failure the fields could be
    // left over from an earlier input.
    if (pmt.parse(b)) {
        descriptors(pmt.program_descriptors);
        for (const auto &s : pmt.streams)
            descriptors(s.descriptors);
    }
    if (sdt.parse(b))
        for (const auto &s : sdt.services)
            descriptors(s.descriptors);
    if (nit.parse(b)) {
        descriptors(nit.network_descriptors);
        for (const auto &t : nit.transport_streams)
            descriptors(t.descriptors);
    }
    if (eit.parse(b))
        for (const auto &e : eit.events)
            descriptors(e.descriptors);
    tdt.parse(b);
    return 0;
}
