// Descriptor classes over hand-made bodies: the values they pick out and the bodies they refuse.
#include <gtest/gtest.h>

#include <string>

#include "si/descriptors.h"
#include "si_bytes.h"

namespace {

using namespace kiru::si;
using kiru_test::bytes;
using kiru_test::view;
using Raw = kiru::si::Bytes;

// Takes the length from the view, so the bytes need no terminator and a zero among them would be
// kept.
std::string str(Raw b) { return {reinterpret_cast<const char *>(b.data()), b.size()}; }
std::string lang(const LanguageCode &c) { return {c.begin(), c.end()}; }

TEST(Descriptors, LoopStopsAtADescriptorLongerThanItsLoop) {
    // The second descriptor claims 9 bytes where 4 remain. The walk returns false, but the
    // callback has already run for the first one, so a caller can't take a false result to mean
    // nothing was handed over.
    const ts_kit::Bytes loop = bytes({0x52, 1, 7, 0x0A, 9, 'f', 'i', 'n', 0});
    int seen = 0;
    EXPECT_FALSE(for_each_descriptor(view(loop), [&](DescriptorTag, Raw) { ++seen; }));
    EXPECT_EQ(seen, 1);
    // The same bytes with the true length 4. The counter isn't reset, so the two descriptors here
    // bring it from 1 to 3.
    const ts_kit::Bytes good = bytes({0x52, 1, 7, 0x0A, 4, 'f', 'i', 'n', 0});
    EXPECT_TRUE(for_each_descriptor(view(good), [&](DescriptorTag, Raw) { ++seen; }));
    EXPECT_EQ(seen, 3);
}

TEST(Descriptors, ServiceAndMultilingualNames) {
    ServiceDescriptor s;
    // Type 1, a provider name of 2 bytes, then a service name of 3. The bytes 0x0E and 0x0F around
    // the T count towards the size, since parsing leaves the text undecoded.
    const ts_kit::Bytes body = bytes({0x01, 2, 'P', 'r', 3, 0x0E, 'T', 0x0F});
    ASSERT_TRUE(s.parse(view(body)));
    EXPECT_EQ(s.service_type, 1);
    EXPECT_EQ(str(s.provider_name), "Pr");
    EXPECT_EQ(s.service_name.size(), 3u);
    // Each length byte is held against what is left: a provider name of 5 with 3 bytes remaining,
    // then an empty provider name and a service name of 4 with 1 remaining.
    EXPECT_FALSE(s.parse(view(bytes({0x01, 5, 'P', 'r', 0}))));
    EXPECT_FALSE(s.parse(view(bytes({0x01, 0, 4, 'a'}))));

    // Each entry is a language, a provider name (length 0 here) and a service name. The third,
    // "gxx", claims a 9-byte service name with nothing after it.
    const ts_kit::Bytes ml = bytes({'f', 'i', 'n', 0, 3, 'Y', 'k', 's', 's', 'w', 'e', 0, 2, 'E', 'n', 'g', 'x', 'x', 0, 9});
    BitReader r(view(ml));
    MultilingualServiceName entry;
    bool error = false;
    std::string seen;
    // A false return ends the loop, and the error flag tells that it ended on a broken entry. The
    // two entries before it are still delivered.
    while (entry.parse_next(r, error))
        seen += lang(entry.language) + "=" + str(entry.service_name) + ";";
    EXPECT_EQ(seen, "fin=Yks;swe=En;");
    EXPECT_TRUE(error);
}

TEST(Descriptors, EventTexts) {
    mpeg2_event_text s;
    const ts_kit::Bytes short_body = bytes({'f', 'i', 'n', 2, 'U', 'u', 3, 'a', 'b', 'c'});
    ASSERT_TRUE(s.parse(view(short_body)));
    EXPECT_EQ(lang(s.language), "fin");
    EXPECT_EQ(str(s.event_name), "Uu");
    EXPECT_EQ(str(s.text), "abc");
    EXPECT_FALSE(s.parse(view(bytes({'f', 'i', 'n', 4, 'U', 'u', 0}))));

    ExtendedEventDescriptor e;
    // 0x12 splits into descriptor number 1 and last number 2. After the language, the 3 counts the
    // item bytes, which lie before the text's own length, 2.
    const ts_kit::Bytes extended_body = bytes({0x12, 's', 'w', 'e', 3, 1, 'k', 'v', 2, 'h', 'i'});
    ASSERT_TRUE(e.parse(view(extended_body)));
    EXPECT_EQ(e.descriptor_number, 1);
    EXPECT_EQ(e.last_descriptor_number, 2);
    EXPECT_EQ(str(e.text), "hi");
    EXPECT_FALSE(e.parse(view(bytes({0x00, 's', 'w', 'e', 9, 1}))));
}

TEST(Descriptors, ComponentEntries) {
    mpeg2_component_info c;
    // Only the low four bits of 0xF1 are the stream content, giving 1.
    const ts_kit::Bytes component_body = bytes({0xF1, 0x03, 0x05, 'f', 'i', 'n', 'x'});
    ASSERT_TRUE(c.parse(view(component_body)));
    EXPECT_EQ(c.stream_content, 1);
    EXPECT_EQ(c.component_type, 3);
    EXPECT_EQ(c.component_tag, 5);
    EXPECT_EQ(str(c.text), "x");
    EXPECT_FALSE(c.parse(view(bytes({0xF1, 0x03, 0x05, 'f'}))));

    // One entry takes 8 bytes, so the trailing "swe" is an incomplete second one, and the callback
    // must not run for it.
    const ts_kit::Bytes sub = bytes({'f', 'i', 'n', 0x10, 0x00, 0x02, 0x00, 0x03, 's', 'w', 'e'});
    int count = 0;
    for_each_entry(view(sub), kSubtitlingEntrySize, [&](BitReader &r) {
        const auto e = read_subtitling_entry(r);
        EXPECT_EQ(lang(e.language), "fin");
        EXPECT_EQ(e.subtitling_type, 0x10);
        EXPECT_EQ(e.composition_page_id, 2);
        EXPECT_EQ(e.ancillary_page_id, 3);
        ++count;
    });
    EXPECT_EQ(count, 1);

    // 0x29 is 00101 001 in binary: the upper five bits give type 5, the lower three magazine 1.
    // The page byte is compared as it stands, not converted from its digits.
    const ts_kit::Bytes teletext_body = bytes({'s', 'w', 'e', 0x29, 0x88});
    for_each_entry(view(teletext_body), kTeletextEntrySize, [&](BitReader &r) {
        const auto e = read_teletext_entry(r);
        EXPECT_EQ(e.type, 5);
        EXPECT_EQ(e.magazine, 1);
        EXPECT_EQ(e.page, 0x88);
    });
}

TEST(Descriptors, DeliveryFrequenciesOutsideTheBandReadAsZero) {
    struct Row {
        const char *name;
        ts_kit::Bytes body;
        std::uint32_t hz;
    };
    // Terrestrial: centre frequency in units of 10 Hz.
    const Row terrestrial[] = {
        {"474 MHz", bytes({0x02, 0xD3, 0x44, 0x40, 0x1F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 474000000},
        {"170 MHz", bytes({0x01, 0x03, 0x66, 0x40, 0x1F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 0},
    };
    for (const Row &row : terrestrial) {
        SCOPED_TRACE(row.name);
        TerrestrialDeliveryDescriptor d;
        ASSERT_TRUE(d.parse(view(row.body)));
        EXPECT_EQ(d.frequency_hz, row.hz);
    }
    // Cable: eight BCD digits of MHz with four decimals.
    CableDeliveryDescriptor cable;
    // The digits 0312 0000 read as 312.0000 MHz.
    ASSERT_TRUE(cable.parse(view(bytes({0x03, 0x12, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0}))));
    EXPECT_EQ(cable.frequency_hz, 312000000u);
    // The nibble A is no decimal digit. This body is refused outright, unlike the out-of-band row
    // above.
    EXPECT_FALSE(cable.parse(view(bytes({0x03, 0x1A, 0x00, 0x00}))));
}

TEST(Descriptors, ChannelNumbers) {
    // 0x0401 is service 1025. In 0xFC07 the six set upper bits are not part of the channel number,
    // which leaves 7.
    const ts_kit::Bytes lcn = bytes({0x04, 0x01, 0xFC, 0x07});
    for_each_entry(view(lcn), kLogicalChannelEntrySize, [&](BitReader &r) {
        const auto e = read_logical_channel_entry(r);
        EXPECT_EQ(e.service_id, 1025);
        EXPECT_EQ(e.number, 7);
    });

    // Key 3, a name of 2 bytes and two transmission types: the last service listed wins.
    TsInformationDescriptor ts;
    // The second byte packs the name length (2) above a two-bit count of transmission types (2).
    // Type 0x0F lists 0x0401, type 0xAF lists 0x0402 and 0x0403, so 0x0403 remains.
    ASSERT_TRUE(ts.parse(view(bytes({3, (2 << 2) | 2, 'A', 'B', 0x0F, 1, 0x04, 0x01, 0xAF, 2, 0x04, 0x02, 0x04, 0x03}))));
    EXPECT_EQ(ts.remote_control_key, 3);
    EXPECT_EQ(ts.service_id, 0x0403);
    // The single type claims 4 services, but only one byte follows.
    EXPECT_FALSE(ts.parse(view(bytes({3, (2 << 2) | 1, 'A', 'B', 0x0F, 4, 0x04}))));
}

} // namespace
