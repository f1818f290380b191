#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "vemo/mibu_db.h"
#include "vemo_test/clock.h"
#include "vemo_test/damage.h"
#include "vemo_test/temp_dir.h"

namespace {

namespace fs = std::filesystem;

mibu_db_value text_value(const char *text) { return {MIBU_DB_TEXT, 0, text, nullptr, 0}; }
mibu_db_value int_value(int64_t v) { return {MIBU_DB_INT64, v, nullptr, nullptr, 0}; }

// Runs a statement whose result is not needed; the result code is what a test checks.
int exec(mibu_database *db, const std::string &sql) {
    mibu_db_result *r = nullptr;
    const int rc = mibu_db_execute(db, sql.c_str(), &r);
    mibu_db_result_free(r);
    return rc;
}

// Rows of a query, every column read as text ("NULL" for SQL NULL).
std::vector<std::vector<std::string>> rows_of(mibu_database *db, const std::string &sql,
                                              const std::vector<std::string> &columns) {
    std::vector<std::vector<std::string>> out;
    mibu_db_result *r = nullptr;
    EXPECT_EQ(mibu_db_execute(db, sql.c_str(), &r), 0) << sql;
    while (r && mibu_db_result_next_row(r) == 0) {
        std::vector<std::string> row;
        for (const std::string &c : columns) {
            const char *text = nullptr;
            row.emplace_back(mibu_db_result_get_text(r, c.c_str(), &text) == 0 ? text : "NULL");
        }
        out.push_back(row);
    }
    mibu_db_result_free(r);
    return out;
}

int64_t count_of(mibu_database *db, const std::string &table) {
    mibu_db_result *r = nullptr;
    int64_t n = -1;
    if (mibu_db_execute(db, ("SELECT count(*) AS n FROM " + table + ";").c_str(), &r) == 0 &&
        mibu_db_result_next_row(r) == 0)
        mibu_db_result_get_int(r, "n", &n);
    mibu_db_result_free(r);
    return n;
}

class DbTest : public vemo_test::TempDirTest {
protected:
    void SetUp() override { ASSERT_EQ(mibu_db_open(path().c_str(), &db, 1), 0); }
    void TearDown() override { mibu_db_close(db); }
    std::string path() const { return dir.file("test.dat"); }

    mibu_database *db = nullptr;
};

// ---- Every schema the stored databases are created with, exactly as the callers hold them.

struct SchemaCase {
    const char *name;
    friend void PrintTo(const SchemaCase &row, std::ostream *os) { *os << row.name; }
    std::vector<const char *> schema; // executed one text at a time, as the callers do
    const char *insert;
    const char *table;
    const char *id_column; // auto-incremented column, or null
};

const char *const kSiState =
    "CREATE TABLE state (fk_component_id UNSIGNED INTEGER,frequency UNSIGNED INTEGER,handle UNSIGNED INTEGER,psisi_timestamp INTEGER,time_offset INTEGER,file_location TEXT);";
const char *const kSiProgramText =
    "CREATE TABLE program_text (id UNSIGNED INTEGER AUTOINCREMENT,fk_program_id UNSIGNED INTEGER,language_code TEXT,name TEXT,provider_name TEXT);";
const char *const kSiSubtitling =
    "CREATE TABLE component_subtitling (id UNSIGNED INTEGER AUTOINCREMENT,fk_component_id UNSIGNED INTEGER,language_code TEXT,subtitling_type UNSIGNED INTEGER,composition_page_id UNSIGNED INTEGER,ancillary_page_id UNSIGNED INTEGER);";
const char *const kSiComponent =
    "CREATE TABLE component (id UNSIGNED INTEGER AUTOINCREMENT,fk_program_id UNSIGNED INTEGER,component_tag UNSIGNED INTEGER,pid UNSIGNED INTEGER,stream_type UNSIGNED INTEGER,component_type UNSIGNED INTEGER,audio_type UNSIGNED INTEGER,present UNSIGNED INTEGER,language_code TEXT,description TEXT);";
const char *const kSiMultiplexText =
    "CREATE TABLE multiplex_text (id UNSIGNED INTEGER AUTOINCREMENT,fk_multiplex_id UNSIGNED INTEGER,language_code TEXT,network_name TEXT);";
const char *const kSiEvents =
    "CREATE TABLE events (id UNSIGNED INTEGER AUTOINCREMENT,fk_program_id UNSIGNED INTEGER,event_id UNSIGNED INTEGER,start_time INTEGER,end_time INTEGER,parental_rating UNSIGNED INTEGER,running_status UNSIGNED INTEGER,eit_version UNSIGNED INTEGER,section_number UNSIGNED INTEGER,table_id UNSIGNED INTEGER);";

const SchemaCase kSchemas[] = {
    {"engine",
     {"CREATE TABLE avcontent (entry_id UNSIGNED INTEGER AUTOINCREMENT,content_id TEXT,reminder UNSIGNED INTEGER,title TEXT,description TEXT,start_time TEXT,end_time TEXT,plugin_id TEXT);",
      "CREATE TABLE favorite_program (title TEXT,favorited_time INTEGER);",
      "CREATE TABLE last_shown_service (name TEXT);",
      "CREATE TABLE system_string_property (key TEXT,value TEXT);",
      "CREATE TABLE string_property (key TEXT,value TEXT);"},
     "INSERT INTO avcontent ( content_id, reminder, plugin_id ) VALUES ('4711', '1', '3' );",
     "avcontent",
     "entry_id"},
    {"options",
     {"CREATE TABLE options (row INTEGER AUTOINCREMENT,type UNSIGNED INTEGER,category UNSIGNED INTEGER,owner_id TEXT,id TEXT,description TEXT,strvalue TEXT,intvalue INTEGER);"},
     "INSERT INTO options (type, category, owner_id, id, strvalue, intvalue) VALUES ('1', '2', 'engine', 'volume', '', '80');",
     "options",
     "row"},
    {"resource_cache",
     {"CREATE TABLE resource (isLocal INTEGER,path TEXT,url TEXT,isDownloaded INTEGER,cachePolicy INTEGER,resourceType INTEGER);CREATE TABLE resourceLoader (workingDir TEXT);"},
     "INSERT INTO resource ( url, path, resourceType, cachePolicy, isDownloaded, isLocal ) VALUES ('http://a/b.jpg', '/tmp/b.jpg', '1', '2', '1', '0' );",
     "resource",
     nullptr},
    {"clip_pool",
     {"CREATE TABLE plugin_clip (stringid TEXT,urihttp TEXT,urirtsp TEXT,urifriend TEXT,title TEXT,description TEXT,uploader TEXT,viewcount UNSIGNED INTEGER,duration UNSIGNED INTEGER,id UNSIGNED INTEGER,fav INTEGER,loaded INTEGER,thumbnail TEXT,tags TEXT,attributes TEXT);"},
     "INSERT INTO plugin_clip (stringid, urihttp,      urirtsp  ,     urifriend ,    title,      description, thumbnail,  uploader,      viewcount,  duration,      fav,      loaded,      id,      tags,      attributes) VALUES ('c1',     'http://x',         '',           '',          'T',       'D',        '',       'u',          '5',       '60',          '0',     '0',        '7',     '',      '');",
     "plugin_clip",
     nullptr},
    {"list_pool",
     {"CREATE TABLE ce_playlist_clip (list_url TEXT,plugin_id UNSIGNED INTEGER,clip_id TEXT);CREATE TABLE ce_playlist (id UNSIGNED INTEGER,custom UNSIGNED INTEGER,uri TEXT,title TEXT,logourl TEXT,description TEXT,basequery TEXT,queryparams TEXT,tags TEXT,last_refreshed UNSIGNED INTEGER);CREATE TABLE ce_plugin (id UNSIGNED INTEGER AUTOINCREMENT,name TEXT);"},
     "INSERT INTO ce_plugin (name) VALUES ('streaming');",
     "ce_plugin",
     "id"},
    {"oauth",
     {"CREATE TABLE user (id UNSIGNED INTEGER AUTOINCREMENT,user_id TEXT);",
      "CREATE TABLE service (id UNSIGNED INTEGER AUTOINCREMENT,service_id TEXT,request_token_uri TEXT,authorize_token_uri TEXT,access_token_uri TEXT,consumer_key TEXT,consumer_secret TEXT);",
      "CREATE TABLE user_service_ref (user_service_id TEXT,user_id TEXT,service_id TEXT,token_key TEXT,token_secret TEXT,state INTEGER);"},
     "INSERT INTO service ( service_id, access_token_uri, request_token_uri, authorize_token_uri, consumer_key, consumer_secret) VALUES ('svc', 'a', 'r', 'z', 'k', 's');",
     "service",
     "id"},
    {"recorder",
     {"CREATE TABLE recording (id UNSIGNED INTEGER AUTOINCREMENT,handle UNSIGNED INTEGER,protocol INTEGER,char_encoding TEXT,service_name TEXT,activation_alarm_sec INTEGER,start_time INTEGER,end_time INTEGER,name TEXT,filename TEXT,is_timer UNSIGNED INTEGER,is_recording UNSIGNED INTEGER);",
      "CREATE TABLE extra_info (id UNSIGNED INTEGER AUTOINCREMENT,fk_handle UNSIGNED INTEGER,start_time INTEGER,end_time INTEGER,is_free UNSIGNED INTEGER,is_protected UNSIGNED INTEGER,parental_rating TEXT,logical_channel_number UNSIGNED INTEGER);",
      "CREATE TABLE event (id UNSIGNED INTEGER AUTOINCREMENT,fk_handle UNSIGNED INTEGER,language_code TEXT,name TEXT,description TEXT);",
      "CREATE TABLE feed (id UNSIGNED INTEGER AUTOINCREMENT,fk_handle UNSIGNED INTEGER,stream_type UNSIGNED INTEGER,stream_id UNSIGNED INTEGER,language_code TEXT);"},
     "INSERT INTO recording (handle, protocol, char_encoding, service_name, activation_alarm_sec, start_time, end_time, name, filename, is_timer, is_recording) VALUES ('1', '0', 'UTF-8', 'YLE TV1', '60', '100', '200', 'News', 'news.ts', '1', '0');",
     "recording",
     "id"},
    {"service_information_dvb",
     {kSiState,
      "CREATE TABLE program (id UNSIGNED INTEGER AUTOINCREMENT,fk_multiplex_id UNSIGNED INTEGER,program_number UNSIGNED INTEGER,pmt_pid UNSIGNED INTEGER,pcr_pid UNSIGNED INTEGER,service_type UNSIGNED INTEGER,logical_channel_number UNSIGNED INTEGER,channel_id TEXT,pmt_version UNSIGNED INTEGER,present UNSIGNED INTEGER,free_ca_mode UNSIGNED INTEGER,parental_rating UNSIGNED INTEGER);",
      kSiProgramText, kSiSubtitling, kSiComponent,
      "CREATE TABLE multiplex (id UNSIGNED INTEGER AUTOINCREMENT,frequency UNSIGNED INTEGER,bandwidth UNSIGNED INTEGER,modulation INTEGER,symbolrate INTEGER,nw_id UNSIGNED INTEGER,cell_id UNSIGNED INTEGER,ts_id UNSIGNED INTEGER,on_id UNSIGNED INTEGER,eit_timestamp INTEGER,psi_timestamp INTEGER,pat_version UNSIGNED INTEGER,sdt_version UNSIGNED INTEGER,nit_version UNSIGNED INTEGER,quality UNSIGNED INTEGER,is_valid UNSIGNED INTEGER,mgt_version UNSIGNED INTEGER,vct_pid UNSIGNED INTEGER);",
      kSiMultiplexText, kSiEvents,
      "CREATE TABLE events_text (id UNSIGNED INTEGER AUTOINCREMENT,fk_events_id UNSIGNED INTEGER,language_code TEXT,name TEXT,description TEXT);CREATE INDEX events_id_index ON events (id);CREATE INDEX events_text_id_index ON events_text (id);CREATE INDEX events_text_fk_events_id_index ON events_text (fk_events_id);"},
     "INSERT INTO multiplex (frequency, bandwidth, modulation, symbolrate, ts_id, on_id) VALUES ('562000000', '8000000', '0', '0', '-1', '8438');",
     "multiplex",
     "id"},
    {"service_information_mpeg2",
     {kSiState,
      "CREATE TABLE program (id UNSIGNED INTEGER AUTOINCREMENT,fk_multiplex_id UNSIGNED INTEGER,program_number UNSIGNED INTEGER,pmt_pid UNSIGNED INTEGER,pcr_pid UNSIGNED INTEGER,service_type UNSIGNED INTEGER,logical_channel_number UNSIGNED INTEGER,channel_id TEXT,pmt_version UNSIGNED INTEGER,present UNSIGNED INTEGER,free_ca_mode UNSIGNED INTEGER,parental_rating UNSIGNED INTEGER,source_id UNSIGNED INTEGER);",
      kSiProgramText, kSiSubtitling, kSiComponent,
      "CREATE TABLE multiplex (id UNSIGNED INTEGER AUTOINCREMENT,frequency UNSIGNED INTEGER,bandwidth UNSIGNED INTEGER,nw_id UNSIGNED INTEGER,cell_id UNSIGNED INTEGER,ts_id UNSIGNED INTEGER,on_id UNSIGNED INTEGER,eit_timestamp INTEGER,psi_timestamp INTEGER,pat_version UNSIGNED INTEGER,sdt_version UNSIGNED INTEGER,nit_version UNSIGNED INTEGER,quality UNSIGNED INTEGER,is_valid UNSIGNED INTEGER,mgt_version UNSIGNED INTEGER,vct_pid UNSIGNED INTEGER);",
      kSiMultiplexText, kSiEvents,
      "CREATE TABLE events_text (id UNSIGNED INTEGER AUTOINCREMENT,fk_events_id UNSIGNED INTEGER,language_code TEXT,name TEXT,description TEXT);",
      "CREATE TABLE atsc_mgt (id UNSIGNED INTEGER AUTOINCREMENT,fk_multiplex_id UNSIGNED INTEGER,eit_pid UNSIGNED INTEGER,ett_pid  UNSIGNED INTEGER,rtt_pid UNSIGNED INTEGER);"},
     "INSERT INTO atsc_mgt (fk_multiplex_id, eit_pid, ett_pid, rtt_pid) VALUES ('1', '256', '257', '258');",
     "atsc_mgt",
     "id"},
};

class SchemaTest : public DbTest, public ::testing::WithParamInterface<SchemaCase> {};

TEST_P(SchemaTest, CreatesTablesThatAcceptRows) {
    const SchemaCase &c = GetParam();
    for (const char *statement : c.schema)
        ASSERT_EQ(exec(db, statement), 0) << statement;
    ASSERT_EQ(exec(db, c.insert), 0) << c.insert;
    ASSERT_EQ(exec(db, c.insert), 0) << c.insert;
    EXPECT_EQ(count_of(db, c.table), 2);
    if (!c.id_column)
        return;
    const auto ids = rows_of(db, std::string("SELECT * FROM ") + c.table + ";", {c.id_column});
    EXPECT_EQ(ids, (std::vector<std::vector<std::string>>{{"1"}, {"2"}}));
    int64_t last = 0;
    EXPECT_EQ(mibu_db_get_autoincrement_value(db, c.table, &last), 0);
    EXPECT_EQ(last, 2);
}

INSTANTIATE_TEST_SUITE_P(StoredSchemas, SchemaTest, ::testing::ValuesIn(kSchemas),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Texts with quotes, percent signs and SQL look-alikes survive both ways of passing values.

const char *const kAwkwardTexts[] = {
    "O'Brien",
    "100% of '%s' and %d",
    "''",
    "x'); DROP TABLE t; --",
    "id UNSIGNED INTEGER AUTOINCREMENT",
    "DELETE FROM *",
    "na\xc3\xafve /* not a comment */",
    "",
};

TEST_F(DbTest, TextRoundTripsThroughEscapeAndThroughBoundValues) {
    ASSERT_EQ(exec(db, "CREATE TABLE t (way TEXT, v TEXT);"), 0);
    for (const char *text : kAwkwardTexts) {
        SCOPED_TRACE(text);
        std::vector<char> buffer(4 * strlen(text) + 1);
        memcpy(buffer.data(), text, strlen(text) + 1);
        ASSERT_EQ(mibu_db_escape_string(buffer.data(), buffer.size()), 0);
        mibu_db_result *r = nullptr;
        ASSERT_EQ(mibu_db_executef(db, &r, "INSERT INTO t (way, v) VALUES ('escaped', '%s');", buffer.data()), 0);
        mibu_db_result_free(r);
        const mibu_db_value values[] = {text_value("bound"), text_value(text)};
        ASSERT_EQ(mibu_db_executep(db, "INSERT INTO t (way, v) VALUES (?, ?);", &r, 2, values), 0);
        mibu_db_result_free(r);

        // Found again by the same text, through both ways.
        ASSERT_EQ(mibu_db_executef(db, &r, "SELECT * FROM t WHERE t.v = '%s';", buffer.data()), 0);
        EXPECT_EQ(mibu_db_result_get_row_count(r), 2u);
        mibu_db_result_free(r);
        const mibu_db_value key[] = {text_value(text)};
        ASSERT_EQ(mibu_db_executep(db, "SELECT way, v FROM t WHERE v = ?;", &r, 1, key), 0);
        ASSERT_EQ(mibu_db_result_get_row_count(r), 2u);
        while (mibu_db_result_next_row(r) == 0) {
            const char *v = nullptr;
            ASSERT_EQ(mibu_db_result_get_text(r, "v", &v), 0);
            EXPECT_STREQ(v, text);
        }
        mibu_db_result_free(r);
        ASSERT_EQ(exec(db, "DELETE FROM t;"), 0);
    }
}

TEST(DbEscape, DoublesQuotesInPlaceOrRefusesWhenTooSmall) {
    struct Case {
        const char *text;
        size_t capacity;
        int result;
        const char *after;
    } cases[] = {
        {"it's", 6, 0, "it''s"},
        {"it's", 5, 1, "it's"},
        {"''", 5, 0, "''''"},
        {"''", 4, 1, "''"},
        {"plain", 6, 0, "plain"},
        {"", 1, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.capacity));
        std::vector<char> buffer(c.capacity + 8, '#'); // room behind the capacity shows overruns
        memcpy(buffer.data(), c.text, strlen(c.text) + 1);
        EXPECT_EQ(mibu_db_escape_string(buffer.data(), c.capacity), c.result);
        EXPECT_STREQ(buffer.data(), c.after);
        EXPECT_EQ(buffer[c.capacity], '#');
    }
    char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(mibu_db_escape_string(unterminated, sizeof unterminated), 2);
    EXPECT_EQ(mibu_db_escape_string(nullptr, 8), 2);
}

// ---- Opening.

TEST(DbOpen, CreatesOnlyWithTheCreateFlag) {
    vemo_test::TempDir dir;
    const std::string path = dir.file("ce_db.dat");
    mibu_database *db = reinterpret_cast<mibu_database *>(1);
    EXPECT_EQ(mibu_db_open(path.c_str(), &db, 0), 1);
    EXPECT_EQ(db, nullptr);
    EXPECT_FALSE(fs::exists(path));

    ASSERT_EQ(mibu_db_open(path.c_str(), &db, 1), 0);
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(mibu_db_close(db), 0);
    ASSERT_EQ(mibu_db_open(path.c_str(), &db, 0), 0);
    EXPECT_EQ(mibu_db_close(db), 0);
}

TEST(DbOpen, UnopenablePathsGiveOneAndLogOneLine) {
    vemo_test::TempDir dir;
    const std::string not_a_database = dir.file("notes.dat");
    std::ofstream(not_a_database) << "this is a text file, not a database, and it stays one\n";
    const auto size_before = fs::file_size(not_a_database);
    struct Case {
        std::string path;
        int create;
    } cases[] = {
        {dir.file("missing/ce_db.dat"), 1}, // the folder does not exist
        {dir.path().string(), 1},           // a folder
        {not_a_database, 0},
        {not_a_database, 1}, // never overwritten
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path + " create " + std::to_string(c.create));
        mibu_database *db = nullptr;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(mibu_db_open(c.path.c_str(), &db, c.create), 1);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(db, nullptr);
        EXPECT_NE(log.find("error"), std::string::npos) << log;
        EXPECT_NE(log.find(c.path), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
    EXPECT_EQ(fs::file_size(not_a_database), size_before);
}

// A damaged file is set aside whole, and a new one opens in its place; an empty file is an empty
// database, not a damaged one.
class DbDamage : public ::testing::TestWithParam<vemo_test::Damage> {};

TEST_P(DbDamage, OpeningSetsTheFileAsideAndStartsAnew) {
    vemo_test::TempDir dir;
    const std::string path = dir.file("store.dat");
    mibu_database *db = nullptr;
    ASSERT_EQ(mibu_db_open(path.c_str(), &db, 1), 0);
    ASSERT_EQ(exec(db, "CREATE TABLE t (v TEXT);"), 0);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(exec(db, "INSERT INTO t (v) VALUES ('" + std::string(100, 'a' + i % 26) + "');"), 0);
    mibu_db_close(db);
    vemo_test::damage_file(path, GetParam());
    std::ifstream in(path, std::ios::binary);
    const std::string damaged{std::istreambuf_iterator<char>(in), {}};
    const bool empty = GetParam() == vemo_test::Damage::Empty;

    int recreated = -1;
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(mibu_db_open_checked(path.c_str(), &db, &recreated), 0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(recreated, empty ? 0 : 1);
    EXPECT_EQ(fs::exists(path + ".damaged"), !empty);
    if (!empty) {
        std::ifstream aside(path + ".damaged", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
        EXPECT_NE(log.find(path + ".damaged"), std::string::npos) << log;
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), empty ? 0 : 1) << log;
    EXPECT_EQ(exec(db, "CREATE TABLE t (v TEXT);"), 0);
    EXPECT_EQ(mibu_db_is_damaged(db), 0);
    mibu_db_close(db);
}

INSTANTIATE_TEST_SUITE_P(Files, DbDamage,
                         ::testing::Values(vemo_test::Damage::Empty, vemo_test::Damage::CutInHalf,
                                           vemo_test::Damage::HeaderScribbled, vemo_test::Damage::InnerPages),
                         [](const auto &info) { return std::string(vemo_test::damage_name(info.param)); });

// A pipe named like a database would hold the first read for ever: it is no database.
TEST(DbDamage, APipeIsNoDatabaseAndIsSetAside) {
    vemo_test::TempDir dir;
    const std::string path = dir.file("ce_db.dat");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    mibu_database *db = nullptr;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(mibu_db_open(path.c_str(), &db, 0), 1);
    EXPECT_EQ(mibu_db_open(path.c_str(), &db, 1), 1);
    int recreated = 0;
    ASSERT_EQ(mibu_db_open_checked(path.c_str(), &db, &recreated), 0);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(recreated, 1);
    EXPECT_TRUE(fs::is_fifo(path + ".damaged"));
    EXPECT_TRUE(fs::is_regular_file(path));
    mibu_db_close(db);
}

// Found damaged in use: the same handle goes on with a new file, and a second damaged file does
// not take the name of the first.
TEST_F(DbTest, AHandleInUseSetsItsFileAsideAndGoesOn) {
    ASSERT_EQ(exec(db, "CREATE TABLE t (v INTEGER);"), 0);
    ASSERT_EQ(exec(db, "INSERT INTO t (v) VALUES (1);"), 0);
    ASSERT_EQ(mibu_db_set_aside(db), 0);
    EXPECT_EQ(count_of(db, "t"), -1);
    ASSERT_EQ(exec(db, "CREATE TABLE t (v INTEGER);"), 0);
    ASSERT_EQ(mibu_db_set_aside(db), 0);
    EXPECT_TRUE(fs::exists(path() + ".damaged"));
    EXPECT_TRUE(fs::exists(path() + ".damaged.1"));
    mibu_database *old = nullptr;
    ASSERT_EQ(mibu_db_open((path() + ".damaged").c_str(), &old, 0), 0);
    EXPECT_EQ(count_of(old, "t"), 1);
    mibu_db_close(old);
    // Not inside a transaction.
    ASSERT_EQ(mibu_db_begin(db), 0);
    EXPECT_EQ(mibu_db_set_aside(db), 1);
    EXPECT_EQ(mibu_db_commit(db), 0);
}

TEST_F(DbTest, DataSurvivesSaveCloseAndReopen) {
    ASSERT_EQ(exec(db, "CREATE TABLE string_property (key TEXT,value TEXT);"), 0);
    ASSERT_EQ(exec(db, "INSERT INTO string_property (key, value) VALUES ('esg_language', 'fin');"), 0);
    ASSERT_EQ(mibu_db_save(db), 0);
    ASSERT_EQ(exec(db, "INSERT INTO string_property (key, value) VALUES ('unsaved', 'kept');"), 0);
    ASSERT_EQ(mibu_db_close(db), 0);
    db = nullptr;

    ASSERT_EQ(mibu_db_open(path().c_str(), &db, 0), 0);
    EXPECT_EQ(rows_of(db, "SELECT * FROM string_property;", {"key", "value"}),
              (std::vector<std::vector<std::string>>{{"esg_language", "fin"}, {"unsaved", "kept"}}));
}

// ---- Statements and results.

TEST_F(DbTest, MalformedTextFailsAndLeavesNothingHalfWritten) {
    ASSERT_EQ(exec(db, "CREATE TABLE kept (x INTEGER);"), 0);
    const char *cases[] = {
        "SELEC 1;",
        "INSERT INTO kept VALUES (1); INSERT INTO nowhere VALUES (2);",
        "INSERT INTO kept VALUES (1); CREATE TABLE half (x INTEGER); INSERT INTO kept VALUES (;",
        "CREATE TABLE half (x INTEGER); DELETE FROM kept; INSERT INTO half VALUES (1, 2);",
    };
    ASSERT_EQ(exec(db, "INSERT INTO kept VALUES (7);"), 0);
    for (const char *sql : cases) {
        SCOPED_TRACE(sql);
        mibu_db_result *r = reinterpret_cast<mibu_db_result *>(1);
        EXPECT_EQ(mibu_db_execute(db, sql, &r), 1);
        EXPECT_EQ(r, nullptr);
        EXPECT_EQ(rows_of(db, "SELECT x FROM kept;", {"x"}), (std::vector<std::vector<std::string>>{{"7"}}));
        EXPECT_EQ(count_of(db, "sqlite_master WHERE name = 'half'"), 0);
    }
}

TEST_F(DbTest, SeveralStatementsGiveTheRowsOfTheLastQuery) {
    mibu_db_result *r = nullptr;
    ASSERT_EQ(mibu_db_execute(db, "CREATE TABLE a (x INTEGER); INSERT INTO a VALUES (1); INSERT INTO a VALUES (2);"
                                  " SELECT x FROM a ORDER BY x DESC; UPDATE a SET x = x + 10;", &r), 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(mibu_db_result_get_row_count(r), 2u);
    int64_t x = 0;
    ASSERT_EQ(mibu_db_result_next_row(r), 0);
    ASSERT_EQ(mibu_db_result_get_int(r, "x", &x), 0);
    EXPECT_EQ(x, 2);
    mibu_db_result_free(r);
    EXPECT_EQ(rows_of(db, "SELECT x FROM a;", {"x"}), (std::vector<std::vector<std::string>>{{"11"}, {"12"}}));
}

TEST_F(DbTest, ResultsWalkRowsAndReadColumnsByName) {
    ASSERT_EQ(exec(db, "CREATE TABLE ce_playlist (id UNSIGNED INTEGER,custom UNSIGNED INTEGER,uri TEXT,tags TEXT);"), 0);
    ASSERT_EQ(exec(db, "INSERT INTO ce_playlist (id, custom, uri) VALUES ('7', '-1', '123');"), 0);

    mibu_db_result *r = nullptr;
    ASSERT_EQ(mibu_db_execute(db, "UPDATE ce_playlist SET tags = NULL;", &r), 0);
    ASSERT_NE(r, nullptr) << "a statement without rows still gives a result";
    EXPECT_EQ(mibu_db_result_get_row_count(r), 0u);
    EXPECT_EQ(mibu_db_result_next_row(r), 1);
    mibu_db_result_free(r);

    ASSERT_EQ(mibu_db_execute(db, "SELECT * FROM ce_playlist;", &r), 0);
    int64_t i = 0;
    uint64_t u = 0;
    const char *text = nullptr;
    EXPECT_EQ(mibu_db_result_get_int(r, "id", &i), 1) << "no current row before the first next_row";
    ASSERT_EQ(mibu_db_result_next_row(r), 0);
    EXPECT_EQ(mibu_db_result_get_uint(r, "ID", &u), 0);
    EXPECT_EQ(u, 7u);
    EXPECT_EQ(mibu_db_result_get_uint(r, "custom", &u), 0);
    EXPECT_EQ(u, UINT64_MAX);
    EXPECT_EQ(mibu_db_result_get_int(r, "uri", &i), 0) << "numeric text reads as a number";
    EXPECT_EQ(i, 123);
    EXPECT_EQ(mibu_db_result_get_text(r, "id", &text), 0);
    EXPECT_STREQ(text, "7");
    i = 99;
    EXPECT_EQ(mibu_db_result_get_int(r, "tags", &i), 1) << "NULL";
    EXPECT_EQ(mibu_db_result_get_text(r, "tags", &text), 1) << "NULL";
    EXPECT_EQ(mibu_db_result_get_int(r, "missing", &i), 1);
    EXPECT_EQ(i, 99);
    EXPECT_EQ(mibu_db_result_next_row(r), 1);
    EXPECT_EQ(mibu_db_result_get_text(r, "id", &text), 1) << "past the last row";
    mibu_db_result_free(r);

    const mibu_db_value values[] = {text_value("not a number")};
    ASSERT_EQ(mibu_db_executep(db, "SELECT ? AS v;", &r, 1, values), 0);
    ASSERT_EQ(mibu_db_result_next_row(r), 0);
    EXPECT_EQ(mibu_db_result_get_int(r, "v", &i), 1);
    mibu_db_result_free(r);
}

TEST_F(DbTest, BoundValuesOfEveryType) {
    ASSERT_EQ(exec(db, "CREATE TABLE v (i INTEGER, t TEXT, n TEXT, b BLOB);"), 0);
    const unsigned char bytes[] = {0, 1, '\'', 0xff};
    mibu_db_value values[] = {int_value(-5000000000LL), text_value("t"), {MIBU_DB_NULL, 0, nullptr, nullptr, 0},
                              {MIBU_DB_BLOB, 0, nullptr, bytes, sizeof bytes}};
    mibu_db_result *r = nullptr;
    ASSERT_EQ(mibu_db_executep(db, "INSERT INTO v VALUES (?, ?, ?, ?);", &r, 4, values), 0);
    mibu_db_result_free(r);
    ASSERT_EQ(mibu_db_executep(db, "SELECT * FROM v;", &r, 0, nullptr), 0);
    ASSERT_EQ(mibu_db_result_next_row(r), 0);
    int64_t i = 0;
    const void *data = nullptr;
    size_t size = 0;
    const char *text = nullptr;
    EXPECT_EQ(mibu_db_result_get_int(r, "i", &i), 0);
    EXPECT_EQ(i, -5000000000LL);
    EXPECT_EQ(mibu_db_result_get_text(r, "n", &text), 1);
    ASSERT_EQ(mibu_db_result_get_blob(r, "b", &data, &size), 0);
    ASSERT_EQ(size, sizeof bytes);
    EXPECT_EQ(memcmp(data, bytes, size), 0);
    mibu_db_result_free(r);

    // The count must match the statement's placeholders, and a bound call runs one statement.
    EXPECT_EQ(mibu_db_executep(db, "INSERT INTO v (i) VALUES (?);", &r, 2, values), 2);
    EXPECT_EQ(mibu_db_executep(db, "INSERT INTO v (i) VALUES (?); DELETE FROM v;", &r, 1, values), 2);
    EXPECT_EQ(count_of(db, "v"), 1);
}

TEST_F(DbTest, NullArgumentsGiveTwo) {
    mibu_db_result *r = nullptr;
    mibu_database *out = nullptr;
    int64_t value = 0;
    const char *text = nullptr;
    const struct {
        const char *call;
        int result;
    } cases[] = {
        {"open path", mibu_db_open(nullptr, &out, 1)},
        {"open handle", mibu_db_open(path().c_str(), nullptr, 1)},
        {"execute db", mibu_db_execute(nullptr, "SELECT 1;", &r)},
        {"execute sql", mibu_db_execute(db, nullptr, &r)},
        {"executef db", mibu_db_executef(nullptr, &r, "SELECT 1;")},
        {"executep db", mibu_db_executep(nullptr, "SELECT 1;", &r, 0, nullptr)},
        {"executep values", mibu_db_executep(db, "SELECT ?;", &r, 1, nullptr)},
        {"save", mibu_db_save(nullptr)},
        {"begin", mibu_db_begin(nullptr)},
        {"commit", mibu_db_commit(nullptr)},
        {"autoincrement table", mibu_db_get_autoincrement_value(db, nullptr, &value)},
        {"autoincrement out", mibu_db_get_autoincrement_value(db, "t", nullptr)},
        {"next row", mibu_db_result_next_row(nullptr)},
        {"text", mibu_db_result_get_text(nullptr, "x", &text)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, 2) << c.call;
}

// ---- Ids, transactions, emptying a database.

TEST_F(DbTest, AutoincrementValueIsTheLastAssignedId) {
    // The stored schemas' form, in any case, and SQLite's own form; a column may be called "key".
    ASSERT_EQ(exec(db, "CREATE TABLE feed (id UNSIGNED INTEGER AUTOINCREMENT,fk_handle UNSIGNED INTEGER);"
                       "CREATE TABLE lower_case (id unsigned integer autoincrement, fk_handle integer);"
                       "CREATE TABLE standard (id INTEGER PRIMARY KEY AUTOINCREMENT, fk_handle INTEGER);"
                       "CREATE TABLE keyed (key INTEGER AUTOINCREMENT, fk_handle INTEGER);"
                       "CREATE TABLE plain (x INTEGER);"), 0);
    struct Case {
        const char *table;
        const char *id;
    };
    for (const Case c : {Case{"feed", "id"}, Case{"lower_case", "id"}, Case{"standard", "id"}, Case{"keyed", "key"}}) {
        const char *table = c.table;
        SCOPED_TRACE(table);
        int64_t id = -1;
        ASSERT_EQ(mibu_db_get_autoincrement_value(db, table, &id), 0);
        EXPECT_EQ(id, 0) << "nothing assigned yet";
        for (int64_t expected = 1; expected <= 3; ++expected) {
            ASSERT_EQ(mibu_db_executef(db, nullptr, "INSERT INTO %s (fk_handle) VALUES ('%d');", table, 40), 0);
            ASSERT_EQ(exec(db, "INSERT INTO plain VALUES (9);"), 0); // other tables do not disturb it
            ASSERT_EQ(mibu_db_get_autoincrement_value(db, table, &id), 0);
            EXPECT_EQ(id, expected);
        }
        // Ids are never reused, not even after the newest row went.
        ASSERT_EQ(mibu_db_executef(db, nullptr, "DELETE FROM %s WHERE %s = 3;", table, c.id), 0);
        ASSERT_EQ(mibu_db_executef(db, nullptr, "INSERT INTO %s (fk_handle) VALUES ('%d');", table, 41), 0);
        ASSERT_EQ(mibu_db_get_autoincrement_value(db, table, &id), 0);
        EXPECT_EQ(id, 4);
    }
    int64_t id = 0;
    EXPECT_EQ(mibu_db_get_autoincrement_value(db, "plain", &id), 1);
    EXPECT_EQ(mibu_db_get_autoincrement_value(db, "nowhere", &id), 1);
}

TEST_F(DbTest, TransactionsCommitRollBackAndNest) {
    ASSERT_EQ(exec(db, "CREATE TABLE t (x INTEGER);"), 0);
    EXPECT_EQ(mibu_db_commit(db), 1) << "no transaction";

    ASSERT_EQ(mibu_db_begin(db), 0);
    ASSERT_EQ(exec(db, "INSERT INTO t VALUES (1);"), 0);
    EXPECT_EQ(exec(db, "INSERT INTO t VALUES (2); INSERT INTO nowhere VALUES (3);"), 1);
    ASSERT_EQ(mibu_db_commit(db), 0);
    EXPECT_EQ(rows_of(db, "SELECT x FROM t;", {"x"}), (std::vector<std::vector<std::string>>{{"1"}}))
        << "a failing text inside a transaction undoes only itself";

    ASSERT_EQ(mibu_db_begin(db), 0);
    ASSERT_EQ(exec(db, "INSERT INTO t VALUES (4);"), 0);
    ASSERT_EQ(mibu_db_rollback(db), 0);
    EXPECT_EQ(count_of(db, "t"), 1);

    ASSERT_EQ(mibu_db_begin(db), 0);
    ASSERT_EQ(mibu_db_begin(db), 0);
    ASSERT_EQ(exec(db, "INSERT INTO t VALUES (5);"), 0);
    ASSERT_EQ(mibu_db_rollback(db), 0);
    ASSERT_EQ(exec(db, "INSERT INTO t VALUES (6);"), 0);
    EXPECT_EQ(mibu_db_commit(db), 1) << "an inner rollback undoes the whole transaction";
    EXPECT_EQ(count_of(db, "t"), 1);
}

TEST_F(DbTest, DeleteFromStarEmptiesEveryTable) {
    ASSERT_EQ(exec(db, "CREATE TABLE user (id UNSIGNED INTEGER AUTOINCREMENT,user_id TEXT);"), 0);
    ASSERT_EQ(exec(db, "CREATE TABLE \"odd \"\"name\" (x TEXT);"), 0);
    ASSERT_EQ(exec(db, "INSERT INTO user (user_id) VALUES ('u'); INSERT INTO \"odd \"\"name\" VALUES ('DELETE FROM *');"), 0);
    ASSERT_EQ(exec(db, "DELETE FROM *;"), 0);
    EXPECT_EQ(count_of(db, "user"), 0);
    EXPECT_EQ(count_of(db, "\"odd \"\"name\""), 0);
    ASSERT_EQ(exec(db, "INSERT INTO user (user_id) VALUES ('v');"), 0);
    int64_t id = 0;
    ASSERT_EQ(mibu_db_get_autoincrement_value(db, "user", &id), 0);
    EXPECT_EQ(id, 2) << "the tables stay, and so do their id counters";
}

// ---- One handle, several threads.

TEST_F(DbTest, TwoThreadsShareOneHandle) {
    ASSERT_EQ(exec(db, "CREATE TABLE t (writer INTEGER, n INTEGER);"), 0);
    constexpr int kRows = 200;
    std::atomic<int> failures{0};
    auto writer = [&](int id) {
        for (int n = 0; n < kRows; ++n) {
            const mibu_db_value values[] = {int_value(id), int_value(n)};
            mibu_db_result *r = nullptr;
            if (mibu_db_executep(db, "INSERT INTO t VALUES (?, ?);", &r, 2, values) != 0)
                ++failures;
            mibu_db_result_free(r);
            // Several statements in one text run as one unit, which must not interleave.
            if (mibu_db_executef(db, &r, "INSERT INTO t VALUES (%d, -1); SELECT * FROM t WHERE writer = %d;", id, id) != 0 ||
                mibu_db_result_get_row_count(r) != static_cast<uint32_t>(2 * n + 2))
                ++failures;
            mibu_db_result_free(r);
        }
    };
    std::thread a(writer, 1), b(writer, 2);
    a.join();
    b.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(count_of(db, "t"), 4 * kRows);
}

TEST_F(DbTest, OtherThreadsStayOutOfATransaction) {
    ASSERT_EQ(exec(db, "CREATE TABLE t (who TEXT);"), 0);
    ASSERT_EQ(mibu_db_begin(db), 0);
    ASSERT_EQ(exec(db, "INSERT INTO t VALUES ('owner');"), 0);
    std::atomic<bool> started{false}, done{false};
    std::thread other([&] {
        started = true;
        EXPECT_EQ(exec(db, "INSERT INTO t VALUES ('other');"), 0);
        done = true;
    });
    ASSERT_TRUE(vemo_test::eventually([&] { return started.load(); }));
    EXPECT_FALSE(vemo_test::eventually([&] { return done.load(); }, std::chrono::milliseconds(100)))
        << "the other thread's statement waits for the transaction";
    ASSERT_EQ(mibu_db_rollback(db), 0);
    other.join();
    EXPECT_EQ(rows_of(db, "SELECT who FROM t;", {"who"}), (std::vector<std::vector<std::string>>{{"other"}}));
}

} // namespace
