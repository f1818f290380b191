/*
 * Checks how recording rows travel between the recorder database and the XML metadata files kept
 * beside the recordings. Rows are added through the fixture, exported to XML, and read back by an
 * import or by a rebuild that walks the folder after recorder.dat has been deleted. Since a
 * rebuild may hand out new handles, databases are compared through text dumps that leave handles
 * out. Removal of files, character escaping, cut-short writes, symbolic links and a damaged
 * database are covered on the same path. A database must be closed before its file is deleted or
 * damaged, and then opened again into the fixture's pointer.
 */
#include "metadata.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rows.h"
#include "sorvel/recorder_db.h"
#include "vemo_test/damage.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The database lives in the same temporary folder that serves as the recordings folder in most
// tests, so recorder.dat lies beside the recordings. Tests about paths leading outside use a
// subfolder for the recordings instead.
class RecordingMetadata : public vemo_test::TempDirTest {
protected:
    void SetUp() override {
        folder = dir.path().string();
        ASSERT_EQ(mibu_recorder_db_open(folder.c_str(), &db), 0);
    }
    void TearDown() override { mibu_db_close(db); }

    // Returns the handle that insert_recording stores in the row. The check is an EXPECT because
    // gtest's ASSERT macros need a function returning void. The service name holds quotes, an
    // ampersand and angle brackets, so each export of an unchanged row exercises escaping too.
    uint32_t add(const std::string &name, const std::string &file = "rec/rec.ts") {
        sorvel::RecordingRow row;
        row.protocol = 3;
        row.service_name = "TV \"1\" & <2>";
        row.start_time = 1000;
        row.end_time = 2000;
        row.activation_alarm_sec = 60;
        row.name = name;
        row.filename = file;
        row.is_recording = 1;
        EXPECT_EQ(sorvel::insert_recording(db, row), 0);
        return row.handle;
    }

    // A failed ASSERT here leaves only this helper; the calling test is marked failed but runs on.
    void sql(const std::string &statement) { ASSERT_EQ(mibu_db_execute(db, statement.c_str(), nullptr), 0) << statement; }

    // A file that cannot be opened reads as an empty string, so comparing with the expected text
    // also catches a missing file.
    std::string read(const fs::path &path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string folder;
    // Tests that reopen the database store the new pointer here, because TearDown closes whatever
    // this holds at the end.
    mibu_database *db = nullptr;
};

TEST_F(RecordingMetadata, WritesEveryRowWithTextsEscaped) {
    const uint32_t handle = add("Tom & Jerry <live> 'n' \"more\"");
    // The values are positional: start, end, is_free, is_protected, parental rating and channel
    // number, as the expected XML below shows.
    ASSERT_EQ(sorvel::insert_extra_info(db, handle, {1005, 1995, 1, 0, "12", 4}), 0);
    // Written once: a later start keeps the first row.
    ASSERT_EQ(sorvel::insert_extra_info(db, handle, {1500, 1995, 0, 1, "18", 9}), 0);
    ASSERT_EQ(sorvel::write_event(db, handle, {"fin", "Uutiset", "Päivän uutiset"}), 0);
    ASSERT_EQ(sorvel::insert_feed(db, handle, {1, 256, "eng"}), 0);
    ASSERT_EQ(sorvel::insert_feed(db, handle, {2, 257, "swe"}), 0);
    sql("INSERT INTO event (fk_handle, language_code, name, description) VALUES (" + std::to_string(handle) +
        ", 'swe', 'Nyheter', 'Dagens nyheter');");
    // The row now has a Finnish and a Swedish event. Asking for "swe" must pick the one inserted
    // second, and the file carries that single event.
    ASSERT_EQ(sorvel::export_recording_to_xml(db, folder, handle, "swe"), 0);
    // The file name comes from the row's rec/rec.ts with the extension replaced. Comparing the
    // whole text pins element order, tabs and the final newline, so a change of layout has to be
    // made here as well.
    EXPECT_EQ(read(dir.path() / "rec" / "rec.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<recording>\n"
              "\t<protocol>3</protocol>\n"
              "\t<service_name>TV &quot;1&quot; &amp; &lt;2&gt;</service_name>\n"
              "\t<activation_alarm_sec>60</activation_alarm_sec>\n"
              "\t<start_time>1000</start_time>\n"
              "\t<end_time>2000</end_time>\n"
              "\t<name>Tom &amp; Jerry &lt;live&gt; &apos;n&apos; &quot;more&quot;</name>\n"
              "\t<is_timer>0</is_timer>\n"
              "\t<is_recording>1</is_recording>\n"
              "\t<extra_info>\n"
              "\t\t<start_time>1005</start_time>\n"
              "\t\t<end_time>1995</end_time>\n"
              "\t\t<is_free>1</is_free>\n"
              "\t\t<is_protected>0</is_protected>\n"
              "\t\t<parental_rating>12</parental_rating>\n"
              "\t\t<logical_channel_number>4</logical_channel_number>\n"
              "\t</extra_info>\n"
              "\t<event>\n"
              "\t\t<language_code>swe</language_code>\n"
              "\t\t<name>Nyheter</name>\n"
              "\t\t<description>Dagens nyheter</description>\n"
              "\t</event>\n"
              "\t<feeds>\n"
              "\t\t<feed>\n"
              "\t\t\t<stream_type>1</stream_type>\n"
              "\t\t\t<stream_id>256</stream_id>\n"
              "\t\t\t<language_code>eng</language_code>\n"
              "\t\t</feed>\n"
              "\t\t<feed>\n"
              "\t\t\t<stream_type>2</stream_type>\n"
              "\t\t\t<stream_id>257</stream_id>\n"
              "\t\t\t<language_code>swe</language_code>\n"
              "\t\t</feed>\n"
              "\t</feeds>\n"
              "</recording>\n");
}

TEST_F(RecordingMetadata, MissingRowsGiveEmptyBlocksAndAnOtherLanguageTheFirstEvent) {
    const uint32_t handle = add("News");
    // The row exists but has start_time 0 and no other value, which must still give the empty
    // element and not a block of blank fields.
    sql("INSERT INTO extra_info (fk_handle, start_time) VALUES (" + std::to_string(handle) + ", 0);");
    sql("INSERT INTO event (fk_handle, language_code, name, description) VALUES (" + std::to_string(handle) +
        ", 'fin', 'Uutiset', 'N/A');");
    sql("INSERT INTO event (fk_handle, language_code, name, description) VALUES (" + std::to_string(handle) +
        ", 'swe', 'Nyheter', 'N/A');");
    // No event is in German, so the export falls back to the Finnish one, which was inserted
    // first.
    ASSERT_EQ(sorvel::export_recording_to_xml(db, folder, handle, "deu"), 0);
    const std::string xml = read(dir.path() / "rec" / "rec.xml");
    EXPECT_NE(xml.find("\t<extra_info/>\n"), std::string::npos);
    EXPECT_NE(xml.find("\t\t<name>Uutiset</name>\n"), std::string::npos);
    EXPECT_NE(xml.find("\t<feeds/>\n"), std::string::npos);
}

TEST_F(RecordingMetadata, NothingIsWrittenWithoutNameFileOrRow) {
    // The four calls cover an empty name, an empty file name, a file name without extension, and a
    // handle that no row has: only three rows are added here, so 99 is unused.
    EXPECT_EQ(sorvel::export_recording_to_xml(db, folder, add(""), ""), 1);
    EXPECT_EQ(sorvel::export_recording_to_xml(db, folder, add("News", ""), ""), 1);
    EXPECT_EQ(sorvel::export_recording_to_xml(db, folder, add("News", "noextension"), ""), 1);
    EXPECT_EQ(sorvel::export_recording_to_xml(db, folder, 99, ""), 1);
    // The first row has the default rec/rec.ts, so a folder created before the name is checked
    // would show up here.
    EXPECT_FALSE(fs::exists(dir.path() / "rec"));
}

TEST_F(RecordingMetadata, AnUnwritableFolderFails) {
    // A plain file already has the name rec, so the folder for rec/rec.xml cannot be created.
    vemo_test::write_file(dir.path() / "rec", "a file where the folder belongs");
    EXPECT_EQ(sorvel::export_recording_to_xml(db, folder, add("News"), ""), 1);
}

TEST_F(RecordingMetadata, RemovingARecordingTakesItsFileMetadataAndFolderOnly) {
    const uint32_t handle = add("News");
    ASSERT_EQ(sorvel::export_recording_to_xml(db, folder, handle, ""), 0);
    vemo_test::write_file(dir.path() / "rec" / "rec.ts", "packets");
    // This recording has no folder of its own and no exported metadata file; its parent is the
    // recordings folder itself.
    const uint32_t loose = add("Loose", "loose.ts");
    vemo_test::write_file(dir.path() / "loose.ts", "packets");
    vemo_test::write_file(dir.path() / "other.ts", "packets");

    EXPECT_EQ(sorvel::remove_recording_files(db, folder, handle), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "rec"));
    // A file kept directly in the recordings folder goes alone.
    EXPECT_EQ(sorvel::remove_recording_files(db, folder, loose), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "loose.ts"));
    EXPECT_TRUE(fs::exists(dir.path() / "other.ts"));
    // The database lies in that same parent folder, so its survival shows that the removal did not
    // treat the recordings folder as belonging to the loose file.
    EXPECT_TRUE(fs::exists(dir.path() / "recorder.dat"));
    EXPECT_EQ(sorvel::remove_recording_files(db, folder, 99), 1);
}

// Recordings found by a rebuild may share a folder with each other and with the user's files (the
// recordings folder is the data folder by default): removing one takes its own files, and its
// folder only once that is empty.
TEST_F(RecordingMetadata, RemovingARecordingKeepsWhatElseSharesItsFolder) {
    // Two recordings share Archive, and the third has a metadata file but no stray.ts on disk,
    // which is why only its XML is listed as gone below.
    for (const char *file : {"Archive/a.ts", "Archive/b.ts", "resources/stray.ts"})
        ASSERT_EQ(sorvel::export_recording_to_xml(db, folder, add("News", file), ""), 0);
    vemo_test::write_file(dir.path() / "Archive" / "a.ts", "packets");
    vemo_test::write_file(dir.path() / "Archive" / "b.ts", "packets");
    vemo_test::write_file(dir.path() / "Archive" / "notes.txt", "mine");
    vemo_test::write_file(dir.path() / "resources" / "cerl_db.dat", "lists");
    // The database is closed before its file is deleted, so that the next open starts an empty one
    // and the rows can come only from the XML files.
    mibu_db_close(db);
    fs::remove(dir.path() / "recorder.dat");
    ASSERT_EQ(mibu_recorder_db_open(folder.c_str(), &db), 0);
    ASSERT_EQ(sorvel::build_database(db, folder), 0);
    // The rebuild assigns handles anew, so rows are looked up by file name. The result is 0 when
    // the query fails or finds nothing, and the loop below treats 0 as a missing row.
    const auto handle_of = [&](const std::string &file) {
        mibu_db_result *result = nullptr;
        const mibu_db_value key{MIBU_DB_TEXT, 0, file.c_str(), nullptr, 0};
        int64_t handle = 0;
        if (mibu_db_executep(db, "SELECT handle FROM recording WHERE filename = ?;", &result, 1, &key) == 0 &&
            mibu_db_result_next_row(result) == 0)
            mibu_db_result_get_int(result, "handle", &handle);
        mibu_db_result_free(result);
        return static_cast<uint32_t>(handle);
    };
    const struct {
        const char *file;
        std::vector<fs::path> gone, kept;
    } cases[] = {
        {"Archive/a.ts", {"Archive/a.ts", "Archive/a.xml"}, {"Archive/b.ts", "Archive/b.xml", "Archive/notes.txt"}},
        {"Archive/b.ts", {"Archive/b.ts", "Archive/b.xml"}, {"Archive/notes.txt"}},
        {"resources/stray.ts", {"resources/stray.xml"}, {"resources/cerl_db.dat", "recorder.dat"}},
    };
    // The cases depend on their order, since they work on one folder tree: removing a.ts must
    // leave b.ts and its XML, and after b.ts is gone too, notes.txt alone still keeps Archive in
    // place.
    for (const auto &c : cases) {
        const uint32_t handle = handle_of(c.file);
        ASSERT_NE(handle, 0u) << c.file;
        EXPECT_EQ(sorvel::remove_recording_files(db, folder, handle), 0) << c.file;
        for (const fs::path &path : c.gone)
            EXPECT_FALSE(fs::exists(dir.path() / path)) << c.file << ": " << path;
        for (const fs::path &path : c.kept)
            EXPECT_TRUE(fs::exists(dir.path() / path)) << c.file << ": " << path;
    }
}

TEST_F(RecordingMetadata, AStoredNameThatClimbsOutRemovesNothingOutside) {
    const fs::path outside = dir.path() / "outside";
    fs::create_directories(outside / "victim");
    vemo_test::write_file(outside / "victim" / "victim.ts", "keep");
    const fs::path recordings = dir.path() / "recordings";
    fs::create_directories(recordings);
    // Seen from the recordings folder, the stored name climbs one level and enters its sibling,
    // where a real file waits.
    const uint32_t handle = add("News", "../outside/victim/victim.ts");
    // The return value is left unchecked on purpose of scope: the test fixes only that the outside
    // file survives, not how the refusal is reported.
    sorvel::remove_recording_files(db, recordings.string(), handle);
    EXPECT_TRUE(fs::exists(outside / "victim" / "victim.ts"));
}

// Markup becomes entities and a carriage return a reference; what XML 1.0 cannot hold even as a
// reference becomes U+FFFD, and every other character stays as it is.
TEST(XmlEscape, EscapesMarkupAndReplacesWhatXmlCannotHold) {
    using namespace std::string_literals;
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    // A well-formed but forbidden character becomes one U+FFFD, while malformed input gives one
    // for each byte. The noncharacters row has two three-byte characters and expects two. The last
    // row has a cut lead byte, three surrogate bytes and two overlong bytes, so it expects 1 + 3 +
    // 2 = 6. In the control row, "\0"s adds a NUL that an ordinary literal would end at.
    const struct {
        const char *name;
        std::string text, escaped;
    } cases[] = {
        {"markup", "a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&apos;f"},
        {"blanks and line ends", "\t\n\r ", "\t\n&#13; "},
        {"other control characters", "\v\f\x01\x1F\x1B"s + "\0"s, r + r + r + r + r + r},
        {"delete and C1 controls", "\x7F\xC2\x85", "\x7F\xC2\x85"},
        {"letters of every length", "äö€\xF0\x9D\x84\x9E", "äö€\xF0\x9D\x84\x9E"},
        {"byte order mark", "\xEF\xBB\xBF", "\xEF\xBB\xBF"},
        {"noncharacters", "\xEF\xBF\xBE\xEF\xBF\xBF", r + r},
        {"another character set", "Caf\xE9!", "Caf" + r + "!"},
        {"cut, overlong and surrogate forms", "\xC3\xED\xA0\x80\xC0\xAF", r + r + r + r + r + r},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sorvel::xml_escape(c.text), c.escaped) << c.name;
}

} // namespace

namespace {

// Every stored value of the recordings, by handle order, for comparing two databases.
std::vector<std::string> dump(mibu_database *db) {
    std::vector<std::string> out;
    // Handles order the rows but are not selected, so two databases with equal content and
    // different handles give the same strings.
    for (const char *sql : {"SELECT service_name, name, start_time, end_time, activation_alarm_sec, protocol, "
                            "is_timer, is_recording, filename FROM recording ORDER BY handle;",
                            "SELECT start_time, end_time, is_free, is_protected, parental_rating, "
                            "logical_channel_number FROM extra_info ORDER BY fk_handle;",
                            "SELECT language_code, name, description FROM event ORDER BY fk_handle;",
                            "SELECT stream_type, stream_id, language_code FROM feed ORDER BY fk_handle, id;"}) {
        mibu_db_result *result = nullptr;
        EXPECT_EQ(mibu_db_execute(db, sql, &result), 0);
        while (mibu_db_result_next_row(result) == 0) {
            std::string row;
            // This is the union of the columns of all four queries; a column the current query
            // lacks fails the lookup and is skipped. Fields follow this list and not the SELECT,
            // so an event reads "name=News;language_code=eng;description=N/A;".
            for (const char *column : {"service_name", "name", "start_time", "end_time", "activation_alarm_sec",
                                       "protocol", "is_timer", "is_recording", "filename", "is_free", "is_protected",
                                       "parental_rating", "logical_channel_number", "language_code", "description",
                                       "stream_type", "stream_id"}) {
                const char *text = nullptr;
                if (mibu_db_result_get_text(result, column, &text) == 0)
                    row += std::string(column) + "=" + text + ";";
            }
            out.push_back(row);
        }
        mibu_db_result_free(result);
    }
    return out;
}

TEST_F(RecordingMetadata, ALostDatabaseIsRebuiltFromTheFilesOnce) {
    // Markup in the texts, and two services of which one name begins the other.
    const uint32_t first = add("Tom & Jerry <live> 'n' \"more\"", "a/a.ts");
    ASSERT_EQ(sorvel::insert_extra_info(db, first, {1005, 1995, 1, 0, "12", 4}), 0);
    ASSERT_EQ(sorvel::write_event(db, first, {"fin", "Uutiset & <sää>", "\"Päivän\" uutiset"}), 0);
    ASSERT_EQ(sorvel::insert_feed(db, first, {1, 256, "eng"}), 0);
    ASSERT_EQ(sorvel::insert_feed(db, first, {2, 257, "swe"}), 0);
    const uint32_t second = add("News", "b/b.ts");
    // TV1 and TV10 carry the same recording name and the same start time, so a rebuild that
    // matched service names by prefix would take one recording for the other.
    sql("UPDATE recording SET service_name = 'TV1' WHERE handle = " + std::to_string(second) + ";");
    const uint32_t third = add("News", "c/c.ts");
    sql("UPDATE recording SET service_name = 'TV10' WHERE handle = " + std::to_string(third) + ";");
    // Exported files carry is_timer 0, so the rows must hold 0 as well or the dumps before and
    // after would differ.
    sql("UPDATE recording SET is_timer = 0;");
    for (const uint32_t handle : {first, second, third})
        ASSERT_EQ(sorvel::export_recording_to_xml(db, folder, handle, ""), 0);
    // Neither a hidden folder nor a damaged file adds anything.
    fs::create_directories(dir.path() / ".hidden");
    fs::create_directories(dir.path() / "d");
    // This is a copy of a valid file, so only skipping the hidden folder keeps it out; the file in
    // d is kept out because it does not parse.
    vemo_test::write_file(dir.path() / ".hidden" / "x.xml", read(dir.path() / "a" / "a.xml"));
    vemo_test::write_file(dir.path() / "d" / "d.xml", "<recording><name>cut off");
    const auto before = dump(db);

    mibu_db_close(db);
    fs::remove(dir.path() / "recorder.dat");
    ASSERT_EQ(mibu_recorder_db_open(folder.c_str(), &db), 0);
    EXPECT_EQ(sorvel::build_database(db, folder), 0);
    // The second run finds the rows of the first one and must add nothing.
    EXPECT_EQ(sorvel::build_database(db, folder), 0);
    const auto after = dump(db);
    // Three recordings, one extra_info row, one event and two feeds make seven rows, which shows
    // that the dump being compared really holds them.
    ASSERT_EQ(before.size(), 3u + 1 + 1 + 2);
    // Sets are compared because the order in which folders are walked decides the new handles. A
    // set hides duplicates, so the size check after it is what catches a row added twice.
    EXPECT_EQ(std::set<std::string>(after.begin(), after.end()), std::set<std::string>(before.begin(), before.end()));
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(RecordingMetadata, AFileWithoutANamedRecordingAddsNothing) {
    // The file is well formed and has a service name but no name element, so the import must
    // refuse it and leave no partial row behind.
    vemo_test::write_file(dir.path() / "a" / "a.xml",
                          "<?xml version=\"1.0\"?>\n<recording>\n\t<service_name>TV1</service_name>\n</recording>\n");
    EXPECT_EQ(sorvel::import_recording_from_xml(db, folder, (dir.path() / "a" / "a.xml").string()), 1);
    EXPECT_TRUE(dump(db).empty());
}

} // namespace

namespace {

// A failed query also counts as 0, so this suits checks that expect a number above zero.
uint32_t row_count(mibu_database *db) {
    mibu_db_result *result = nullptr;
    uint32_t n = 0;
    if (mibu_db_execute(db, "SELECT * FROM recording;", &result) == 0)
        n = mibu_db_result_get_row_count(result);
    mibu_db_result_free(result);
    return n;
}

// Where `xml` breaks XML 1.0's rules for a document's characters: a byte that is not UTF-8, a
// character outside its Char production, or a character reference to one. Empty when it keeps
// them.
std::string xml10_fault(const std::string &xml) {
    // The gaps between the ranges are the remaining control characters, the surrogates D800 to
    // DFFF, and FFFE and FFFF.
    const auto allowed = [](uint32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
               (c >= 0x10000 && c <= 0x10FFFF);
    };
    const auto hex = [](uint32_t value) {
        char text[16];
        std::snprintf(text, sizeof text, "%X", value);
        return std::string(text);
    };
    for (std::size_t i = 0; i < xml.size();) {
        const auto lead = static_cast<unsigned char>(xml[i]);
        // The lead byte gives the length of the sequence. A continuation byte in this place, or a
        // byte from F8 up, gives 0 and is reported as a fault.
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        // The length is checked against the end of the text before the loop below reads the
        // continuation bytes.
        if (length == 0 || i + length > xml.size())
            return "byte 0x" + hex(lead) + " at " + std::to_string(i);
        // The shift leaves the payload bits of the lead byte: 1F for two bytes, 0F for three, 07
        // for four. EF BF BD thus starts as F, grows to 3FF and ends as FFFD.
        uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(xml[i + k]);
            if ((next & 0xC0) != 0x80)
                return "byte 0x" + hex(next) + " at " + std::to_string(i + k);
            c = c << 6 | (next & 0x3F);
        }
        // Indexed by sequence length, this is the smallest character that needs that many bytes.
        // C0 AF decodes to 2F, which is below 80, so it is an overlong form.
        const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[length])
            return "overlong form at " + std::to_string(i);
        if (!allowed(c))
            return "U+" + hex(c) + " at " + std::to_string(i);
        i += length;
    }
    // Character references are plain ASCII and pass the byte check above, so the characters they
    // name have to be tested separately.
    static const std::regex reference("&#(x[0-9A-Fa-f]+|[0-9]+);");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), reference); it != std::sregex_iterator(); ++it) {
        const std::string digits = (*it)[1];
        // The capture keeps the x of a hexadecimal reference: &#x1F; gives "x1F", which is cut to
        // "1F" and read in base 16 as 31.
        const unsigned long value = digits[0] == 'x' ? std::stoul(digits.substr(1), nullptr, 16) : std::stoul(digits);
        // The upper bound is tested before the cast to 32 bits, so a larger value cannot wrap
        // round into an allowed character.
        if (value > 0x10FFFF || !allowed(static_cast<uint32_t>(value)))
            return "reference " + it->str();
    }
    return {};
}

// Texts come back from the metadata files as they were stored, but for what XML 1.0 cannot
// hold, which comes back as U+FFFD: every file is one a strict reader takes. A rebuild over rows
// that are still there adds nothing, whatever the names hold.
TEST_F(RecordingMetadata, NamesComeBackAsTheyWereStored) {
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    // Broadcast texts may carry control characters: a vertical tab, alone too, where a reader
    // takes it for layout; byte order marks, which a reader skips as blanks between elements;
    // and bytes of another character set.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Two  spaces", "Two  spaces"},
        {" Leading", " Leading"},
        {"Trailing ", "Trailing "},
        {"\tTabs\tinside", "\tTabs\tinside"},
        {"Line\nend", "Line\nend"},
        {"Cr\r\nlf", "Cr\r\nlf"},
        {"   ", "   "},
        {"Tom & Jerry <3 'n' \"x\"", "Tom & Jerry <3 'n' \"x\""},
        {"Vertical\vtab", "Vertical" + r + "tab"},
        {"\v", r},
        {" \f\v\t", " " + r + r + "\t"},
        {"Bell\a, escape\x1B[1m and unit\x1F", "Bell" + r + ", escape" + r + "[1m and unit" + r},
        {"\xEF\xBB\xBF", "\xEF\xBB\xBF"},
        {"\xEF\xBB\xBF \xEF\xBF\xBF", "\xEF\xBB\xBF " + r},
        {"Caf\xE9 \xEF\xBF\xBE", "Caf" + r + " " + r},
    };
    // Each name gets a folder of its own, such as r0/r.ts with r0/r.xml, so a failure can be
    // traced to its entry in the table.
    const auto file = [](std::size_t i) { return "r" + std::to_string(i) + "/r.ts"; };
    for (std::size_t i = 0; i < names.size(); ++i) {
        const uint32_t handle = add(names[i].first, file(i));
        ASSERT_EQ(sorvel::write_event(db, handle, {"eng", names[i].first, names[i].first}), 0);
        ASSERT_EQ(sorvel::export_recording_to_xml(db, folder, handle, ""), 0);
        const std::string written = read(dir.path() / ("r" + std::to_string(i)) / "r.xml");
        EXPECT_EQ(xml10_fault(written), "") << written;
    }
    sql("UPDATE recording SET is_timer = 0;");
    // The rows still hold the original characters while the files hold U+FFFD in their place. The
    // rebuild must recognise them as the same recordings, or the row count would grow.
    EXPECT_EQ(sorvel::build_database(db, folder), 0);
    EXPECT_EQ(row_count(db), names.size());

    // Leaves an empty database and keeps the XML files. It is used twice: before the expected rows
    // are entered, and before the rebuild that must reproduce them.
    const auto fresh = [&] {
        mibu_db_close(db);
        fs::remove(dir.path() / "recorder.dat");
        ASSERT_EQ(mibu_recorder_db_open(folder.c_str(), &db), 0);
    };
    fresh();
    // The reference rows are entered by hand from the second column with the same file names, so
    // the rebuild is measured against the database's own storage and not against its XML.
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(sorvel::write_event(db, add(names[i].second, file(i)), {"eng", names[i].second, names[i].second}), 0);
    sql("UPDATE recording SET is_timer = 0;");
    const auto expected = dump(db);
    fresh();
    ASSERT_EQ(sorvel::build_database(db, folder), 0);
    const auto after = dump(db);
    // A multiset ignores the order of the walk but still counts duplicates, so no separate size
    // check is needed.
    EXPECT_EQ(std::multiset<std::string>(after.begin(), after.end()),
              std::multiset<std::string>(expected.begin(), expected.end()));
}

// A file of an earlier release may refer to characters XML 1.0 forbids: they read as U+FFFD, as
// the recorder writes them now, so the recording's own file reads back as the same rows.
TEST_F(RecordingMetadata, ForbiddenCharacterReferencesReadAsTheyAreWrittenNow) {
    fs::create_directories(dir.path() / "a");
    vemo_test::write_file(dir.path() / "a" / "a.xml",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<recording>\n"
                          "\t<service_name>TV&#1;1</service_name>\n\t<name>Vertical&#11;tab&#x1F;</name>\n"
                          "</recording>\n");
    ASSERT_EQ(sorvel::import_recording_from_xml(db, folder, (dir.path() / "a" / "a.xml").string()), 0);
    const auto imported = dump(db);
    // A single row in the dump also means that the import made no extra_info, event or feed row
    // from a file that has none of these elements.
    ASSERT_EQ(imported.size(), 1u);
    const std::string r = "\xEF\xBF\xBD"; // U+FFFD
    EXPECT_NE(imported[0].find("service_name=TV" + r + "1;"), std::string::npos) << imported[0];
    EXPECT_NE(imported[0].find(";name=Vertical" + r + "tab" + r + ";"), std::string::npos) << imported[0];

    int64_t handle = 0;
    // Fetches the handle given to the row just imported, which the export needs.
    ASSERT_EQ(mibu_db_get_autoincrement_value(db, "recording", &handle), 0);
    ASSERT_EQ(sorvel::export_recording_to_xml(db, folder, static_cast<uint32_t>(handle), ""), 0);
    // The hand-written file held forbidden references, so this passes only if the export replaced
    // that very file, its place having been taken from where the XML was found.
    EXPECT_EQ(xml10_fault(read(dir.path() / "a" / "a.xml")), "");
    // With the row gone, the second import has to create it from the file again and cannot succeed
    // by finding it already there.
    sql("DELETE FROM recording;");
    ASSERT_EQ(sorvel::import_recording_from_xml(db, folder, (dir.path() / "a" / "a.xml").string()), 0);
    EXPECT_EQ(dump(db), imported);
}

// Recordings started at once have start time 0: two of one name on one service are two
// recordings, told apart by their files.
TEST_F(RecordingMetadata, RecordingsOfOneStartServiceAndNameAreKeptApartByTheirFiles) {
    for (const char *file : {"a/a.ts", "b/b.ts"}) {
        const uint32_t handle = add("News", file);
        sql("UPDATE recording SET start_time = 0 WHERE handle = " + std::to_string(handle) + ";");
        ASSERT_EQ(sorvel::export_recording_to_xml(db, folder, handle, ""), 0);
    }
    mibu_db_close(db);
    fs::remove(dir.path() / "recorder.dat");
    ASSERT_EQ(mibu_recorder_db_open(folder.c_str(), &db), 0);
    ASSERT_EQ(sorvel::build_database(db, folder), 0);
    ASSERT_EQ(sorvel::build_database(db, folder), 0);
    // Only recording rows contain "filename="; each is cut at the next semicolon, giving for
    // example "filename=a/a.ts".
    std::set<std::string> files;
    for (const std::string &row : dump(db))
        if (const auto at = row.find("filename="); at != std::string::npos)
            files.insert(row.substr(at, row.find(';', at) - at));
    EXPECT_EQ(files, (std::set<std::string>{"filename=a/a.ts", "filename=b/b.ts"}));
}

// A metadata file that would take the parser down is skipped with one line, and the rest of the
// folder is read.
TEST_F(RecordingMetadata, AFileNestedTooDeepIsSkippedWithOneLogLine) {
    ASSERT_EQ(sorvel::export_recording_to_xml(db, folder, add("Kept", "kept/kept.ts"), ""), 0);
    // The tags are opened 200000 times and never closed, about 2.2 MB of pure nesting.
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<recording>";
    fs::create_directories(dir.path() / "deep");
    vemo_test::write_file(dir.path() / "deep" / "deep.xml", deep);
    mibu_db_close(db);
    fs::remove(dir.path() / "recorder.dat");
    ASSERT_EQ(mibu_recorder_db_open(folder.c_str(), &db), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sorvel::build_database(db, folder), 0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(row_count(db), 1u);
    EXPECT_NE(log.find("deep.xml"), std::string::npos) << log;
    // The capture surrounds the rebuild alone, so one newline means the skipped file is reported
    // once and nothing else is logged. Another message added to the rebuild would break this
    // count.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

// Links to folders are not walked: three links to the folder itself would make the walk
// branch three ways at every level, and a link to a folder outside would bring in recordings
// whose removal reaches out there. A path that leads outside is never removed.
TEST_F(RecordingMetadata, LinksToFoldersAreNotWalkedAndNothingOutsideIsRemoved) {
    const fs::path recordings = dir.path() / "recordings";
    const fs::path outside = dir.path() / "outside";
    fs::create_directories(recordings);
    ASSERT_EQ(sorvel::export_recording_to_xml(db, recordings.string(), add("Inside", "in/in.ts"), ""), 0);
    // The export uses the outside folder as its root, so a real victim.xml lies there for a walk
    // to find if it followed the link.
    ASSERT_EQ(sorvel::export_recording_to_xml(db, outside.string(), add("Outside", "victim/victim.ts"), ""), 0);
    vemo_test::write_file(outside / "victim" / "victim.ts", "keep");
    // A relative link target is resolved from the folder holding the link, so each of these leads
    // back to the recordings folder.
    for (const char *name : {"loop1", "loop2", "loop3"})
        fs::create_directory_symlink(".", recordings / name);
    fs::create_directory_symlink(outside, recordings / "elsewhere");
    mibu_db_close(db);
    fs::remove(dir.path() / "recorder.dat");
    ASSERT_EQ(mibu_recorder_db_open(folder.c_str(), &db), 0);

    const auto begin = std::chrono::steady_clock::now();
    ASSERT_EQ(sorvel::build_database(db, recordings.string()), 0);
    // The time limit catches a walk that follows the loops, which would multiply its work by three
    // at each level.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
    EXPECT_EQ(row_count(db), 1u);

    // A row that names the file through the link, as an earlier walk stored it.
    const uint32_t through_link = add("Outside", "elsewhere/victim/victim.ts");
    // The call reports success although the files behind the link stay; the checks below also
    // require the link itself to remain.
    EXPECT_EQ(sorvel::remove_recording_files(db, recordings.string(), through_link), 0);
    EXPECT_TRUE(fs::exists(outside / "victim" / "victim.ts"));
    EXPECT_TRUE(fs::exists(outside / "victim" / "victim.xml"));
    EXPECT_TRUE(fs::is_symlink(recordings / "elsewhere"));
}

// The metadata file is replaced whole or not at all: a write cut short (here by a file size
// limit, as by a kill or a full disk) leaves the earlier file as it was.
TEST_F(RecordingMetadata, AnExportCutShortLeavesTheEarlierFileWhole) {
    const uint32_t handle = add("News");
    ASSERT_EQ(sorvel::export_recording_to_xml(db, folder, handle, ""), 0);
    const std::string whole = read(dir.path() / "rec" / "rec.xml");
    sql("UPDATE recording SET name = 'Renamed' WHERE handle = " + std::to_string(handle) + ";");

    // The limit and the signal handler belong to the whole process, so both are saved here and put
    // back before anything is checked.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that the export can report.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, because an unprivileged process could not raise the hard one
    // again. The XML of this row is longer than 200 bytes, so the write stops partway.
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit is restored, since a failing ASSERT here
    // would return with the limit still in force.
    const int rc = sorvel::export_recording_to_xml(db, folder, handle, "");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(rc, 1);
    EXPECT_EQ(read(dir.path() / "rec" / "rec.xml"), whole);
    ASSERT_EQ(sorvel::export_recording_to_xml(db, folder, handle, ""), 0);
    EXPECT_NE(read(dir.path() / "rec" / "rec.xml").find("<name>Renamed</name>"), std::string::npos);
    // After one failed and one successful export, no working file with another extension may be
    // left in the folder.
    for (const auto &entry : fs::directory_iterator(dir.path() / "rec"))
        EXPECT_EQ(entry.path().extension(), ".xml") << entry.path();
}

// Rows that cannot be read although the file opened: it is damaged all the same, and what the
// metadata files hold comes back in a new file.
TEST_F(RecordingMetadata, TimersThatCannotBeReadBringTheRecordingsBackFromTheirFiles) {
    const uint32_t handle = add("News", "a/a.ts");
    sql("UPDATE recording SET is_timer = 0;");
    ASSERT_EQ(sorvel::write_event(db, handle, {"eng", "News", "N/A"}), 0);
    ASSERT_EQ(sorvel::export_recording_to_xml(db, folder, handle, ""), 0);
    // The filler rows make the database large enough to have pages to damage. They are never
    // exported, so no metadata file holds them.
    for (int i = 0; i < 100; ++i)
        add("Filler " + std::to_string(i), "f/" + std::to_string(i) + ".ts");
    mibu_db_close(db);
    vemo_test::damage_file(dir.path() / "recorder.dat", vemo_test::Damage::InnerPages);
    // Opened as a file that passed its check.
    ASSERT_EQ(mibu_db_open((dir.path() / "recorder.dat").c_str(), &db, 0), 0);

    std::vector<sorvel::LoadedTimer> timers;
    ASSERT_EQ(sorvel::load_or_rebuild(db, 3, folder, 5000, timers), 0);
    EXPECT_TRUE(timers.empty());
    // The damaged file is set aside under a new name and not deleted.
    EXPECT_TRUE(fs::exists(dir.path() / "recorder.dat.damaged"));
    const auto rows = dump(db);
    // This ASSERT guards the calls to front() below. The dump lists recordings first, by handle,
    // so the front row is a recording.
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows.front().find("name=News;"), std::string::npos);
    EXPECT_NE(rows.front().find("filename=a/a.ts;"), std::string::npos);
}

} // namespace
