/*
 * Runs the real client against a server on the loopback interface and compares what its listeners
 * heard, which a journal keeps as lines of text. The client works through its queue on a worker of
 * its own, so a test submits, waits until the journal has enough lines, and then compares.
 * Ownership decides how a query is made: one that is reported belongs to its owner again, while
 * one that is cancelled or dropped unheard is deleted by the client. The tests keep the first kind
 * in a fixture or on the stack and allocate the second kind with new.
 */
#include "morvane/CeHttpClient.h"
#include "vemo_test/clock.h"
#include "vemo_test/http_server.h"
#include "vemo_test/temp_dir.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using vemo_test::eventually;
using vemo_test::HttpReply;
using vemo_test::LoopbackHttpServer;
using vemo_test::ManualClock;
using vemo_test::TempDir;

namespace {

HttpReply answer(std::string body, int status = 200) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// The header's name can be given, so that a lower-case "location" can be tried too: header names
// do not depend on case.
HttpReply redirect(int status, const std::string &location, const std::string &name = "Location") {
    HttpReply reply;
    reply.status = status;
    reply.headers = {name + ": " + location};
    return reply;
}

// Sends `after` bytes of the body, then holds the connection.
HttpReply stalling(std::string body, size_t after) {
    HttpReply reply = answer(std::move(body));
    reply.stallAfter = after;
    return reply;
}

// Keeps every call as one line of text, in arrival order.
class Journal : public CeHttpListener {
public:
    // The first word tells the kind of request: "response" and "error" belong to plain requests,
    // "query" and "query-error" to a query object.
    void httpResponse(std::string url, void *, std::string body) override { add("response " + url + " " + body); }
    void httpError(std::string url, void *, std::string, int code) override {
        add("error " + url + " " + std::to_string(code));
    }
    void httpQueryError(CeHttpQuery *query, std::string, int code) override {
        // The query is handed on only by the two calls that finish it, which is what makes
        // reported() a list of queries their owner may delete.
        add("query-error " + query->url + " " + std::to_string(code), query);
    }
    void httpQueryResponse(CeHttpQuery *query, std::string body) override {
        add("query " + query->url + " " + std::to_string(query->responseCode) + " " + body, query);
    }
    void notifyResolveUrl(CeHttpQuery *, std::string url) override { add("resolved " + url); }
    // Only the latest figures are kept, and no line is added: how often progress is reported
    // depends on timing and would upset the line counts the tests wait for.
    void httpProgressMessage(CeHttpQuery *, double received, double total) override {
        std::lock_guard lock(mutex_);
        progress_ = {received, total};
    }
    std::pair<double, double> progress() const {
        std::lock_guard lock(mutex_);
        return progress_;
    }
    // The client still needs the query for its next attempt, so it is not listed as reported. The
    // timeout written here is the one that attempt will have.
    void notifyQueryRetry(CeHttpQuery *query, std::string, int code) override {
        add("retry " + std::to_string(code) + " timeout " + std::to_string(query->timeout));
    }

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Waits for at least this many lines, so a test that allows no more has to compare the whole
    // list afterwards.
    bool has(size_t count) const { return eventually([&] { return lines().size() >= count; }); }
    // The queries reported back, which are their owner's again.
    std::vector<CeHttpQuery *> reported() const {
        std::lock_guard lock(mutex_);
        return reported_;
    }

private:
    // Line and query are added under one lock, so whoever has seen the line of a finished query
    // also finds the query in reported().
    void add(std::string line, CeHttpQuery *query = nullptr) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        if (query)
            reported_.push_back(query);
    }
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<CeHttpQuery *> reported_;
    std::pair<double, double> progress_{0, 0};
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { client.addListener(&journal); }

    // Only for queries that will be reported: the fixture frees them, so cancelling one would have
    // it deleted twice, once by the client and once here.
    CeHttpQuery *query(const std::string &path, uint32_t priority = 0) {
        owned.push_back(std::make_unique<CeHttpQuery>());
        owned.back()->url = server.url(path);
        owned.back()->priority = priority;
        return owned.back().get();
    }

    // The order of the members matters when a test ends: they go in reverse, so the client is gone
    // before the queries, the journal and the server it may still be using.
    LoopbackHttpServer server;
    Journal journal;
    std::vector<std::unique_ptr<CeHttpQuery>> owned; // outlives the client below
    CeHttpClient client;
};

TEST_F(HttpClientTest, WaitingQueriesRunByPriorityKeepingSubmissionOrderWithinOne) {
    for (const char *path : {"/p5", "/p0a", "/p0b", "/p3a", "/p3b", "/p9"})
        server.route(path, answer(path));
    // The queue is filled while the worker stands still, so the order below comes from the
    // priorities alone and not from which query happened to arrive first.
    client.workerStop(true);
    client.httpQuery(query("/p5", 5));
    client.httpQuery(query("/p0a"));
    client.httpQuery(query("/p0b"));
    client.httpQuery(query("/p3a", 3));
    client.httpQuery(query("/p3b", 3));
    client.httpQuery(query("/p9", 9));
    EXPECT_EQ(client.getQueueSize(), 6u);
    client.workerStart();

    ASSERT_TRUE(journal.has(6));
    std::vector<std::string> paths;
    for (const auto &request : server.requests())
        paths.push_back(request.path);
    // The highest number runs first. The two queries with priority 3, and the two with 0, keep the
    // order in which they were submitted.
    EXPECT_THAT(paths, ElementsAre("/p9", "/p5", "/p3a", "/p3b", "/p0a", "/p0b"));
}

TEST_F(HttpClientTest, StoppingTheWorkerDropsWaitingQueriesAndStartsAgainEmpty) {
    // A taken query hangs until the stop aborts it, so a busy machine cannot let the worker
    // finish one and take the next before the stop.
    server.route("/never", stalling("never", 0));
    client.workerStop(true);
    for (int i = 0; i < 3; ++i) {
        auto *dropped = new CeHttpQuery; // the client deletes what it never started; this test, what it reports
        dropped->url = server.url("/never");
        client.httpQuery(dropped);
    }
    // The worker may take one of them before it is stopped again: that one runs or is aborted,
    // and is reported; the others are dropped unheard.
    client.workerStart();
    client.workerStop(true);
    client.workerStart();
    EXPECT_EQ(client.getQueueSize(), 0u);
    // Either 0 or 1, depending on whether the worker got hold of a query in time. The number is
    // kept as an offset, so the checks below hold in both cases.
    const size_t aborted = journal.lines().size();
    EXPECT_LE(aborted, 1u);
    for (const std::string &line : journal.lines())
        EXPECT_THAT(line, HasSubstr(server.url("/never")));
    for (CeHttpQuery *reported : journal.reported()) // the one that ran, reported back to its owner
        delete reported;

    server.route("/after", answer("ok"));
    client.httpQuery(query("/after"));
    ASSERT_TRUE(journal.has(aborted + 1));
    EXPECT_EQ(journal.lines()[aborted], "query " + server.url("/after") + " 200 ok");
}

// HTTP error statuses are answers, not transfer failures: the owner reads the status.
struct StatusCase {
    const char *name;
    int status;
};

class HttpStatusTest : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

// A 404 or 500 arrives through the same call as a 200, with its body; "query-error" is kept for
// transfers that failed.
TEST_P(HttpStatusTest, QueryAnswerCarriesItsStatus) {
    server.route("/s", answer("text", GetParam().status));
    client.httpQuery(query("/s"));
    ASSERT_TRUE(journal.has(1));
    EXPECT_THAT(journal.lines(),
                ElementsAre("query " + server.url("/s") + " " + std::to_string(GetParam().status) + " text"));
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusTest,
                         ::testing::Values(StatusCase{"ok", 200}, StatusCase{"not_found", 404},
                                           StatusCase{"server_error", 500}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, PlainRequestsSendTheirPartsAndReachEachListenerOnce) {
    Journal second;
    client.addListener(&second);
    server.route("/post", answer("posted"));
    server.route("/form", answer("formed"));
    client.httpPost(server.url("/post"), {"X-Test: yes"}, "a=b", nullptr);
    // The form's fields are a flat list in which names and values alternate.
    client.httpFormPost(server.url("/form"), {}, {"name", "value"}, nullptr);
    // A scheme other than HTTP fails as an ordinary error to the listeners, and the server below
    // sees only the two requests before it.
    client.httpGet("file:///etc/hostname", {}, nullptr);

    ASSERT_TRUE(journal.has(3));
    ASSERT_TRUE(second.has(3));
    const std::vector<std::string> expected{"response " + server.url("/post") + " posted",
                                            "response " + server.url("/form") + " formed",
                                            "error file:///etc/hostname " + std::to_string(CURLE_UNSUPPORTED_PROTOCOL)};
    // The lines come in the order of submission, and each listener hears each of the three exactly
    // once.
    EXPECT_EQ(journal.lines(), expected);
    EXPECT_EQ(second.lines(), expected);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "a=b");
    EXPECT_THAT(requests[0].headers, ::testing::Contains("X-Test: yes"));
    // The form is sent as multipart data, where the field's name stands in a header of its part.
    EXPECT_THAT(requests[1].body, HasSubstr("name=\"name\""));
    EXPECT_THAT(requests[1].body, ::testing::HasSubstr("value"));
}

TEST_F(HttpClientTest, ProgressIsReportedOnRequestAndAnOddFormIsRefused) {
    server.route("/big", answer(std::string(5000, 'b')));
    CeHttpQuery *watched = query("/big");
    watched->reportProgress = true;
    client.httpQuery(watched);
    CeHttpQuery *odd = query("/big");
    odd->method = 1;
    // A name without its value: the query fails before anything is sent, which is why the server
    // counts one request at the end.
    odd->formFields = {"name"};
    client.httpQuery(odd);
    ASSERT_TRUE(journal.has(2));
    EXPECT_EQ(journal.lines()[1], "query-error " + server.url("/big") + " " + std::to_string(CURLE_BAD_FUNCTION_ARGUMENT));
    // The last report has to show the whole body, 5000 of 5000 bytes.
    EXPECT_EQ(journal.progress(), std::make_pair(5000.0, 5000.0));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpClientTest, FollowedRedirectsResolveRelativeAddressesAndStopAtTheHopLimit) {
    // "next" is relative and resolves against /start to /next. The line expected below still names
    // /start, since the query keeps the address it was given.
    server.route("/start", redirect(302, "next"));
    server.route("/next", answer("arrived"));
    // Points to itself, so only the hop limit can end it.
    server.route("/loop", redirect(302, "/loop"));
    // A redirect that leaves HTTP has to fail with an unsupported protocol instead of reading a
    // local file.
    server.route("/elsewhere", redirect(302, "file:///etc/hostname"));
    for (const char *path : {"/start", "/loop", "/elsewhere"}) {
        CeHttpQuery *q = query(path);
        q->followRedirects = true;
        client.httpQuery(q);
    }
    ASSERT_TRUE(journal.has(3));
    EXPECT_THAT(journal.lines(),
                ElementsAre("query " + server.url("/start") + " 200 arrived",
                            "query-error " + server.url("/loop") + " " + std::to_string(CURLE_TOO_MANY_REDIRECTS),
                            "query-error " + server.url("/elsewhere") + " " +
                                std::to_string(CURLE_UNSUPPORTED_PROTOCOL)));
}

// One chain of answers and where it should end. The first character of the expected text decides
// how it is read: a slash means a path that was resolved, anything else the code of a query-error.
struct ResolveCase {
    const char *name;
    std::vector<std::pair<std::string, HttpReply>> routes;
    const char *expected; // a path on the server, or an error line's code
};

class ResolveTest : public HttpClientTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveTest, ResolveEndsWhereTheChainEnds) {
    for (const auto &[path, reply] : GetParam().routes)
        server.route(path, reply);
    // Unlike httpQuery(), this reports the address at the end of the chain and not a body.
    client.resolveUrl(query("/r"));
    ASSERT_TRUE(journal.has(1));
    const std::string expected = GetParam().expected;
    if (expected.front() == '/')
        EXPECT_THAT(journal.lines(), ElementsAre("resolved " + server.url(expected)));
    else
        EXPECT_THAT(journal.lines(), ElementsAre("query-error " + server.url("/r") + " " + expected));
}

// In relative_302, "dir/x" seen from /r is /dir/x, and "../end" seen from there is /end. A 303 is
// not followed, so the address asked for is itself the result. The codes are libcurl's: 47 for too
// many redirects and 1 for an unsupported protocol.
INSTANTIATE_TEST_SUITE_P(
    Chains, ResolveTest,
    ::testing::Values(
        ResolveCase{"first_answer_ok", {{"/r", answer("")}}, "/r"},
        ResolveCase{"relative_302",
                    {{"/r", redirect(302, "dir/x", "location")},
                     {"/dir/x", redirect(307, "../end")},
                     {"/end", answer("")}},
                    "/end"},
        ResolveCase{"see_other_not_followed", {{"/r", redirect(303, "/y")}}, "/r"},
        ResolveCase{"endless_chain", {{"/r", redirect(301, "/r")}}, "47"},
        ResolveCase{"other_protocol",
                    {{"/r", redirect(302, "ftp://127.0.0.1/x")}},
                    "1"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, CancellingTheRunningQueryAbortsItSilently) {
    server.route("/slow", stalling(std::string(1000, 'x'), 10));
    server.route("/next", answer("next"));
    auto *running = new CeHttpQuery; // the client deletes a cancelled query
    running->url = server.url("/slow");
    running->id = 7;
    client.httpQuery(running);
    // The server has sent ten bytes and holds the connection, so the query is surely running and
    // no longer waiting in the queue.
    ASSERT_TRUE(eventually([&] { return server.stalled() == 1; }));

    client.cancel(7u);
    // No stalled connection is left, so the client has really dropped the transfer and not just
    // stopped listening to it.
    EXPECT_TRUE(eventually([&] { return server.stalled() == 0; }));
    client.httpQuery(query("/next"));
    ASSERT_TRUE(journal.has(1));
    // The whole journal is compared: a cancelled query may leave neither an answer nor an error.
    EXPECT_THAT(journal.lines(), ElementsAre("query " + server.url("/next") + " 200 next"));
}

TEST_F(HttpClientTest, CancelledWaitingQueriesAndBlockedListenersHearNothing) {
    server.route("/slow", stalling("0123456789", 2));
    server.route("/a", answer("a"));
    auto *running = new CeHttpQuery; // cancelled queries are the client's to delete
    running->url = server.url("/slow");
    running->id = 1;
    client.httpQuery(running);
    ASSERT_TRUE(eventually([&] { return server.stalled() == 1; }));
    // Waits in the queue behind the stalled query, so it is cancelled without ever having been
    // started.
    auto *byGroup = new CeHttpQuery;
    byGroup->url = server.url("/a");
    byGroup->group = "pictures";
    client.httpQuery(byGroup);
    // The waiting query goes first. Cancelling the running one before it would free the worker to
    // start this one.
    client.cancel(std::string("pictures"));
    client.cancel(1u);
    client.httpQuery(query("/a"));
    ASSERT_TRUE(journal.has(1));
    // The stalled query and the last one; the query cancelled by its group never reached the
    // server.
    EXPECT_EQ(server.requests().size(), 2u);

    // This also blocks the listeners: the next request is answered by the server but heard by
    // nobody, until setBlockListeners(false) below.
    client.cancelAll();
    client.httpGet(server.url("/a"), {}, nullptr);
    ASSERT_TRUE(eventually([&] { return server.requests().size() == 3; }));
    // The server has answered; stopping the worker waits until the client is done with it.
    client.workerStop(true);
    client.workerStart();
    client.setBlockListeners(false);
    client.httpGet(server.url("/a"), {}, nullptr);
    ASSERT_TRUE(journal.has(2));
    EXPECT_THAT(journal.lines(), ElementsAre("query " + server.url("/a") + " 200 a", "response " + server.url("/a") + " a"));
}

TEST_F(HttpClientTest, RetryOnTheCoreClockRewritesTheFileFromItsStart) {
    ManualClock clock;
    TempDir dir;
    // The first attempt gets five bytes, "stale", and then nothing; the second gets the full
    // answer. If the file were not rewound it would end up holding "stalefresh".
    server.route("/file", {stalling("stale-and-long", 5), answer("fresh")});
    FILE *file = std::fopen(dir.file("download").c_str(), "w+b");
    ASSERT_NE(file, nullptr);
    CeHttpQuery *q = query("/file");
    q->file = file;
    // The transfer's time-out runs in real time, so it is kept to one second, while the delay
    // before the retry follows the manual clock.
    q->timeout = 1;
    q->retries = 1;
    q->retryDelay = 20;
    q->timeoutIncrement = 10;
    client.httpQuery(q);

    ASSERT_TRUE(journal.has(1));
    // The next attempt has the first time-out plus the increment, 1 + 10 seconds.
    EXPECT_EQ(journal.lines()[0], "retry " + std::to_string(CURLE_OPERATION_TIMEDOUT) + " timeout 11");
    // One second short of the delay of 20, so there must not be a second request yet.
    clock.advance(19s);
    EXPECT_EQ(server.requests().size(), 1u);
    // The retry may be reported before its timer is set, so the 20 seconds may begin later than
    // the first step of the clock. Moving on one second with each poll reaches the timer in either
    // case.
    ASSERT_TRUE(eventually([&] {
        clock.advance(1s);
        return journal.lines().size() >= 2;
    }));
    EXPECT_EQ(journal.lines()[1], "query " + server.url("/file") + " 200 ");
    // Closing writes out what the C library still buffers, so it must come before the file is read
    // back.
    std::fclose(file);
    std::ifstream in(dir.file("download"));
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "fresh");
}

// Destroying a client ends its running transfer, which then fails and may be put on the retry
// timer: that timer must go with the client and never call it afterwards.
// No answer grows without end: the body is held to the query's limit, in memory and in a
// file, whether the server announced its length or not.
TEST_F(HttpClientTest, BodiesStopAtTheirQuerysLimit) {
    TempDir dir;
    HttpReply endless = answer(std::string(1000, 'e'));
    endless.endless = true;
    server.route("/endless", endless);
    // One byte over the limit of 4096 used below, while the next route fits it exactly; together
    // they pin down the edge.
    server.route("/announced", answer(std::string(4097, 'a')));
    server.route("/fits", answer(std::string(4096, 'f')));
    struct Row {
        const char *path;
        bool toFile;
        std::string line;
    };
    // 63 is libcurl's code for a body that exceeds the size allowed. In the last row nothing
    // follows the status, because the body went to the file.
    const Row rows[] = {
        {"/endless", false, "query-error " + server.url("/endless") + " 63"},
        {"/endless", true, "query-error " + server.url("/endless") + " 63"},
        {"/announced", false, "query-error " + server.url("/announced") + " 63"},
        {"/fits", false, "query " + server.url("/fits") + " 200 " + std::string(4096, 'f')},
        {"/fits", true, "query " + server.url("/fits") + " 200 "},
    };
    // Each row adds exactly one line, so this running count is also the number of lines to wait
    // for.
    size_t heard = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.path) + (row.toFile ? " to a file" : ""));
        // The mode empties the file, so one row's bytes cannot pass for the next row's.
        FILE *file = row.toFile ? std::fopen(dir.file("body").c_str(), "w+b") : nullptr;
        CeHttpQuery *q = query(row.path);
        q->maxBody = 4096;
        q->file = file;
        client.httpQuery(q);
        ASSERT_TRUE(journal.has(++heard));
        EXPECT_EQ(journal.lines().back(), row.line);
        if (file) {
            // The write position shows that nothing beyond the limit was put into the file before
            // the transfer was ended.
            EXPECT_LE(std::ftell(file), 4096);
            std::fclose(file);
        }
    }
    // Plain requests have the default limit.
    client.httpGet(server.url("/endless"), {}, nullptr);
    ASSERT_TRUE(journal.has(++heard));
    EXPECT_EQ(journal.lines().back(), "error " + server.url("/endless") + " 63");
}

// A download without a time limit of its own ends at the longest transfer time, however
// steadily the server trickles.
TEST_F(HttpClientTest, ATricklingServerHoldsADownloadNoLongerThanTheLongestTransfer) {
    // A setting of the class and not of this client, so it holds for other clients too until it is
    // changed again.
    CeHttpClient::setLongestTransfer(1);
    HttpReply slow = answer(std::string(100, 's'));
    // A byte every 200 ms makes 20 seconds for the whole body, so ending within five can only be
    // the work of the limit.
    slow.trickle = 200ms;
    server.route("/slow", slow);
    CeHttpQuery *q = query("/slow");
    q->timeout = 0;
    const auto started = std::chrono::steady_clock::now();
    client.httpQuery(q);
    ASSERT_TRUE(journal.has(1));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_EQ(journal.lines()[0],
              "query-error " + server.url("/slow") + " " + std::to_string(CURLE_OPERATION_TIMEDOUT));
    CeHttpClient::setLongestTransfer(0);
}

// A transfer slower than its query's floor ends with a time-out; one above it finishes.
TEST_F(HttpClientTest, ATransferBelowItsFloorEndsAndOneAboveItFinishes) {
    HttpReply slow = answer(std::string(60, 't'));
    slow.trickle = 50ms; // 20 bytes a second: three seconds in all
    server.route("/trickle", slow);
    // The server's 20 bytes a second lie below the first floor and above the second.
    const struct {
        int minimumSpeed;
        const char *outcome;
    } cases[] = {{100, "error"}, {5, "done"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minimumSpeed);
        CeHttpQuery *q = query("/trickle");
        q->minimumSpeed = c.minimumSpeed;
        q->minimumSpeedWindow = 1;
        // Lines from the earlier case stay in the journal, so this case's line is found by its
        // position.
        const size_t before = journal.lines().size();
        client.httpQuery(q);
        ASSERT_TRUE(journal.has(before + 1));
        EXPECT_EQ(journal.lines()[before],
                  std::string(c.outcome) == "done"
                      ? "query " + server.url("/trickle") + " 200 " + std::string(60, 't')
                      : "query-error " + server.url("/trickle") + " " + std::to_string(CURLE_OPERATION_TIMEDOUT));
    }
}

// Does without the fixture, because the client has to be destroyed in the middle of the test while
// query, journal and server live on.
TEST(HttpClientLife, AFailureWhileTheClientGoesLeavesNoRetryBehind) {
    ManualClock clock;
    LoopbackHttpServer server;
    server.route("/slow", stalling(std::string(1000, 'x'), 10));
    Journal journal;
    CeHttpQuery query;
    query.url = server.url("/slow");
    query.retries = 1;
    query.retryDelay = 1;
    auto client = std::make_unique<CeHttpClient>();
    client->addListener(&journal);
    client->httpQuery(&query);
    ASSERT_TRUE(eventually([&] { return server.stalled() == 1; }));

    // Ends the stalled transfer, which counts as a failure with one retry still allowed.
    client.reset();
    // Well past the retry delay of one second, so a timer left behind would be due now and would
    // send a second request.
    clock.advance(5s);
    EXPECT_FALSE(eventually([&] { return server.requests().size() > 1; }, 500ms));
}

TEST(HttpClientTls, CertificatesAreCheckedAgainstTheAuthoritiesGiven) {
    LoopbackHttpServer server(true);
    server.route("/secure", answer("secret"));
    Journal journal;
    std::vector<std::string> expected;
    {
        CeHttpClient client;
        client.addListener(&journal);
        // Nothing vouches for the test server's certificate yet, so the transfer has to fail
        // before any answer is accepted.
        client.httpGet(server.url("/secure"), {}, nullptr);
        ASSERT_TRUE(journal.has(1));
        // The setting is static yet reaches a client that already exists: the same request now
        // succeeds.
        CeHttpClient::setCertificateAuthorityFile(server.certificateFile());
        client.httpGet(server.url("/secure"), {}, nullptr);
        ASSERT_TRUE(journal.has(2));
        CeHttpClient::setCertificateAuthorityFile("");
    }
    EXPECT_THAT(journal.lines(), ElementsAre("error " + server.url("/secure") + " " +
                                                 std::to_string(CURLE_PEER_FAILED_VERIFICATION),
                                             "response " + server.url("/secure") + " secret"));
}

TEST(HttpClientText, EncodingHelpers) {
    CeHttpClient client;
    std::string text = "a b&c/é";
    ASSERT_TRUE(client.urlEncode(text));
    // The slash is encoded too, so the helper suits one part of an address and not a whole one.
    // The accented letter is two bytes in UTF-8 and becomes two escapes.
    EXPECT_EQ(text, "a%20b%26c%2F%C3%A9");
    ASSERT_TRUE(client.urlDecode(text));
    EXPECT_EQ(text, "a b&c/é");

    std::string chosen = "a b:c";
    // Only the characters listed are replaced, a space by %20 and a colon by %3A; the letters stay
    // as they are.
    CeHttpClient::encodeChars(chosen, " :");
    EXPECT_EQ(chosen, "a%20b%3Ac");
}

} // namespace
