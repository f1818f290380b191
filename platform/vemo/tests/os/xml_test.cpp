#include "vemo/mibu_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "vemo_test/temp_dir.h"

namespace {

class XmlTest : public vemo_test::TempDirTest {
protected:
    mibu_xml_document *load(const std::string &text) {
        const auto path = dir.path() / "doc.xml";
        vemo_test::write_file(path, text);
        mibu_xml_document *doc = nullptr;
        rc = mibu_xml_load_file(path.c_str(), &doc);
        return doc;
    }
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
    EXPECT_STREQ(mibu_xml_text(mibu_xml_first_child(root, "event")), "");
    EXPECT_EQ(mibu_xml_first_child(root, "missing"), nullptr);

    mibu_xml_element *feed = mibu_xml_first_child(mibu_xml_find(doc, "feeds"), "feed");
    EXPECT_STREQ(mibu_xml_text(mibu_xml_first_child(feed, "stream_id")), "257");
    feed = mibu_xml_next_sibling(feed, "feed");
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
    EXPECT_EQ(mibu_xml_load_file(nullptr, &doc), 2);
}

} // namespace
