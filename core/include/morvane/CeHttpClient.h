// The engine's queued HTTP client: one worker thread performs the submitted requests one at a
// time, highest priority first, and reports to the listeners on that thread.
#pragma once

#include "morvane/CeCondition.h"
#include "morvane/CeMutex.h"
#include "morvane/CeThread.h"
#include "morvane/CeTimer.h"
#include "vemo/vemo_export.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

class VEMO_EXPORT CeHttpQuery {
public:
    // The body an answer may bring unless the query says otherwise.
    static constexpr int64_t defaultMaxBody = int64_t{16} << 20;
    // The slowest a transfer may go unless the query says otherwise: a server that trickles
    // (pictures, resources, answers) lets go of the worker within a minute.
    static constexpr int defaultMinimumSpeed = 256;      // bytes a second
    static constexpr int defaultMinimumSpeedWindow = 30; // seconds

    virtual ~CeHttpQuery();

    int method = 0; // 0 GET, 1 POST, 2 resolve
    std::string url;
    std::string postData;
    std::vector<std::string> headers;
    std::vector<std::string> formFields; // name, value, name, value ...
    std::vector<std::string> responseHeaders;
    long responseCode = 0;
    FILE *file = nullptr; // owned by the caller; rewritten from its start at every attempt
    std::string filePath;
    bool wantHeaders = false;
    bool reportProgress = false;
    bool failed = false;
    int errorCode = 0;
    std::string errorText;
    bool followRedirects = false;
    uint32_t id = 0;
    std::string group;
    void *userData = nullptr;
    int timeout = 30; // seconds; 0 for the longest a transfer may take (setLongestTransfer)
    // The most body bytes an attempt takes, in memory or in the file: an answer that announces
    // or brings more fails with CURLE_FILESIZE_EXCEEDED as soon as it passes the mark.
    int64_t maxBody = defaultMaxBody;
    // A transfer that brings fewer than minimumSpeed bytes a second, averaged over
    // minimumSpeedWindow seconds, fails with CURLE_OPERATION_TIMEDOUT. A long download on a
    // slow line asks for a lower floor.
    int minimumSpeed = defaultMinimumSpeed;
    int minimumSpeedWindow = defaultMinimumSpeedWindow;
    uint32_t priority = 0;
    int retries = 0;
    int retryDelay = 20; // seconds
    int timeoutIncrement = 0;
    double contentLength = 0;
    std::atomic<bool> cancelled{false};
    bool callerOwned = true;
    std::atomic<bool> done{false};
    bool resolve = false;
};

class VEMO_EXPORT CeHttpListener {
public:
    virtual ~CeHttpListener();
    virtual void httpResponse(std::string url, void *userData, std::string body);
    virtual void httpError(std::string url, void *userData, std::string errorText, int errorCode);
    virtual void httpQueryError(CeHttpQuery *query, std::string text, int errorCode);
    virtual void httpQueryResponse(CeHttpQuery *query, std::string body);
    virtual void httpProgressMessage(CeHttpQuery *query, double received, double total);
    virtual void notifyResolveUrl(CeHttpQuery *query, std::string url);
    virtual void notifyQueryRetry(CeHttpQuery *query, std::string errorText, int errorCode);
};

class VEMO_EXPORT CeHttpClient final : public CeThread, public TimerListener {
public:
    CeHttpClient();
    ~CeHttpClient() override;

    void run(void *argument) override;
    void timerExpired(CeTimer *timer, void *data) override;

    bool addListener(CeHttpListener *listener);
    bool setListener(CeHttpListener *listener);

    bool httpGet(std::string url, std::vector<std::string> headers, void *userData);
    bool httpPost(std::string url, std::vector<std::string> headers, std::string body, void *userData);
    bool httpFormPost(std::string url, std::vector<std::string> headers, std::vector<std::string> formFields,
                      void *userData);
    bool httpQuery(CeHttpQuery *query);
    void resolveUrl(CeHttpQuery *query);

    void cancel(std::string group);
    int cancel(unsigned id);
    void cancel(void *userData);
    int cancelAll();
    void setBlockListeners(bool block);

    void pause();
    void resume();

    void workerStop(bool wait);
    void workerStart();
    int shutdown();

    unsigned getQueueSize();

    bool urlEncode(std::string &text);
    bool urlDecode(std::string &text);
    static void encodeChars(std::string &text, const std::string &set);

    // Servers are checked against the system's certificate authorities; only tests name an
    // authority of their own here (an empty path returns to the system's).
    static void setCertificateAuthorityFile(const std::string &path);
    // The time limit of queries whose own is 0 (downloads): no server holds a worker longer.
    static constexpr int defaultLongestTransfer = 3600;
    static void setLongestTransfer(int seconds);

private:
    bool submitPlain(CeHttpQuery *query, void *userData);
    void enqueue(CeHttpQuery *query, bool byPriority);
    // Performs one attempt of the query into `body`.
    void doJob(CeHttpQuery *query, std::string &body);
    int performResolve(CeHttpQuery *query, std::string &body);
    void dispatch(CeHttpQuery *query, const std::string &body);
    void release(CeHttpQuery *query);
    void pushToRetryTimer(CeHttpQuery *query);
    std::vector<CeHttpListener *> listeners();
    bool aborting() const;
    bool takes(size_t bytes);

    static size_t writeMemory(char *data, size_t size, size_t count, void *self);
    static size_t writeFile(char *data, size_t size, size_t count, void *self);
    static size_t collectHeader(char *data, size_t size, size_t count, void *self);
    static int progress(void *self, int64_t total, int64_t now, int64_t, int64_t);

    CeMutex lock_{"CeHttpClient::lock_", CE_LOCK_HTTP_CLIENT}; // queue, listeners, current query
    std::deque<CeHttpQuery *> queue_;
    std::vector<CeHttpListener *> listeners_;
    CeHttpQuery *current_ = nullptr; // cleared before the worker lets go of it
    CeHttpQuery *active_ = nullptr;  // the query being transferred; worker only
    std::atomic<bool> stop_{false};
    std::atomic<int> state_{1}; // 1 running, 2 stopped, 0 closed
    CeCondition work_;
    void *curl_ = nullptr;
    std::string buffer_;
    std::vector<std::string> headerLines_;
    std::vector<char> errorBuffer_;
    int64_t received_ = 0;  // body bytes of the current attempt; worker only
    bool tooLarge_ = false; // the current attempt passed its query's maxBody; worker only
    CeTimer *retryTimer_ = nullptr;
    std::atomic<bool> blockListeners_{false};
    std::atomic<bool> pauseWanted_{false};
    bool paused_ = false; // worker only
};
