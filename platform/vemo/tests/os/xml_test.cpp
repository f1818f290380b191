/*
 * Checks the XML reader on real files: each text is written to a temporary directory, loaded, and
 * either walked or expected to be refused. The fixture's load() keeps the return code in rc and
 * hands back the document, which the test frees. The tests cover lookup by name, blanks and line
 * ends in texts, and the limits on depth, size and character encoding.
 */
#include "vemo/mibu_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "vemo_test/temp_dir.h"

namespace {

class XmlTest : public vemo_test::TempDirTest {
protected:
    // Writes the same doc.xml each time, so a later load replaces the file of the one before. The
    // caller owns the result and must look at rc for the reason when it is null.
    mibu_xml_document *load(const std::string &text) {
        const auto path = dir.path() / "doc.xml";
        vemo_test::write_file(path, text);
        mibu_xml_document *doc = nullptr;
        rc = mibu_xml_load_file(path.c_str(), &doc);
        return doc;
    }
    // No load has run yet; the tests expect 0, 1 or 2 from the reader.
    int rc = -1;
};

TEST_F(XmlTest, WalksElementsByNameAndReplacesEntities) {
    mibu_xml_document *doc = load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording>\n"
                                  "\t<name>Tom &amp; Jerry &lt;3 &quot;x&quot; &apos;y&apos;</name>\n"
                                  "\t<event/>\n\t<feeds>\n\t\t<feed><stream_id>257</stream_id></feed>\n"
                                  "\t\t<feed><stream_id>258</stream_id></feed>\n\t</feeds>\n</recording>\n");
    ASSERT_EQ(rc, 0);
    mibu_xml_element *root = mibu_xml_root(doc);
    EXPECT_STREQ(mibu_xml_name(root), "recording");
    EXPECT_STREQ(mibu_xml_text(mibu_xml_first_child(root, "name")), "Tom & Jerry <3 \"x\" 'y'");
    // An empty element gives an empty text, not null; only a missing element is null.
    EXPECT_STREQ(mibu_xml_text(mibu_xml_first_child(root, "event")), "");
    EXPECT_EQ(mibu_xml_first_child(root, "missing"), nullptr);

    mibu_xml_element *feed = mibu_xml_first_child(mibu_xml_find(doc, "feeds"), "feed");
    EXPECT_STREQ(mibu_xml_text(mibu_xml_first_child(feed, "stream_id")), "257");
    feed = mibu_xml_next_sibling(feed, "feed");
    // A null name takes the first child element whatever it is called.
    EXPECT_STREQ(mibu_xml_text(mibu_xml_first_child(feed, nullptr)), "258");
    EXPECT_EQ(mibu_xml_next_sibling(feed, "feed"), nullptr);
    // Depth first: the first stream_id lies in the first feed.
    EXPECT_STREQ(mibu_xml_text(mibu_xml_find(doc, "stream_id")), "257");
    mibu_xml_free(doc);
}

TEST_F(XmlTest, RefusesWhatIsNotAWholeDocument) {
    for (const char *text : {"<recording><name>x</recording>", "<recording>", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(load(text), nullptr);
        EXPECT_EQ(rc, 1);
    }
    mibu_xml_document *doc = nullptr;
    EXPECT_EQ(mibu_xml_load_file((dir.path() / "absent.xml").c_str(), &doc), 1);
    // A null path gives 2, apart from the 1 for a file that is absent or malformed.
    EXPECT_EQ(mibu_xml_load_file(nullptr, &doc), 2);
}

TEST_F(XmlTest, TextsKeepTheirBlanksAndLineEnds) {
    struct Case {
        const char *written;
        const char *read;
    };
    // A written CR LF is read as a single LF, as XML prescribes, while the same two characters
    // given as references stay as they are. Blanks survive even when a CDATA section holds nothing
    // else.
    for (const Case &c :
         {Case{"two  spaces", "two  spaces"}, Case{" leading and trailing ", " leading and trailing "},
          Case{"a\tb\nc", "a\tb\nc"}, Case{"crlf\r\nline", "crlf\nline"}, Case{"kept&#13;&#10;cr", "kept\r\ncr"},
          Case{"<![CDATA[   ]]>", "   "}, Case{"\xC3\xA4 &#x263A;", "\xC3\xA4 \xE2\x98\xBA"}}) {
        SCOPED_TRACE(c.written);
        mibu_xml_document *doc = load(std::string("<r><name>") + c.written + "</name></r>");
        ASSERT_EQ(rc, 0);
        EXPECT_STREQ(mibu_xml_text(mibu_xml_find(doc, "name")), c.read);
        mibu_xml_free(doc);
    }
}

// What could make the parser recurse without end, or read past its text, is refused before it
// runs; such files are no recorder metadata.
TEST_F(XmlTest, RefusesDeepSizeableAndMalformedTextsBeforeParsing) {
    const auto repeat = [](int times, const std::string &part) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += part;
        return text;
    };
    // The opening tag may carry attributes; the closing tag is fixed, so open must begin an
    // element called a.
    const auto nested = [&](int levels, const std::string &open) {
        return repeat(levels, open) + repeat(levels, "</a>");
    };
    struct Case {
        const char *name;
        std::string text;
        int rc;
    };
    // 64 levels is the deepest nesting accepted. The quoted row has 100 levels whose attributes
    // hold "/>" and a lone quote: misread as an empty element, they would seem not to nest. The
    // comment row shows the reverse, 100 levels that must not count. The size row is 1048576
    // characters plus 7 for its tags. The last row's CC calls for a continuation byte, which x is
    // not.
    const Case cases[] = {
        {"64 levels", nested(64, "<a>"), 0},
        {"65 levels", nested(65, "<a>"), 1},
        {"200000 levels", nested(200000, "<a>"), 1},
        {"levels behind quoted markup", nested(100, "<a b='/>' c=\"'\">"), 1},
        {"empty elements do not nest", "<r>" + repeat(1000, "<e x='1'/>") + "</r>", 0},
        {"levels hidden in a comment", "<r><!--" + nested(100, "<a>") + "--></r>", 0},
        {"over 1 MiB", "<r>" + std::string(1u << 20, 'x') + "</r>", 1},
        {"a zero byte", std::string("<r>a\0b</r>", 10), 1},
        {"a cut character", "<r>\xE2\x98</r>", 1},
        {"a lead byte before markup", "<r>\xF0<!--></r>", 1},
        {"an overlong form", "<r>\xC0\xBC</r>", 1},
        {"a byte that begins no character, in an attribute", "<r a=\"\xFF\"/>", 1},
        {"a cut character ending an attribute", "<?xml version=\"1.0\"?><r a=\"\xCC", 1},
        {"a cut character the parser would take whole", "<?xml version=\"1.0\"?><r a=\"\xCCx\"/>", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mibu_xml_document *doc = load(c.text);
        EXPECT_EQ(rc, c.rc);
        // A refused text must leave no document behind, so the free below gets null for those
        // rows.
        EXPECT_EQ(doc != nullptr, c.rc == 0);
        mibu_xml_free(doc);
    }
}

} // namespace
