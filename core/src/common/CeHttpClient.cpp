#include "morvane/CeHttpClient.h"

#include "vemo/mibu_os.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <unistd.h>

namespace {

// libcurl's global set-up runs inside the first handle creation and must not race.
CeMutex &curlMutex() {
    static CeMutex mutex("curlMutex", CE_LOCK_CURL);
    return mutex;
}

std::string &authorityFile() {
    static std::string path;
    return path;
}

std::atomic<int> longestTransfer{CeHttpClient::defaultLongestTransfer};

constexpr int maxResolveResponses = 21;
constexpr const char *allowedProtocols = "http,https";

CURL *handleOf(void *curl) {
    return static_cast<CURL *>(curl);
}

} // namespace

CeHttpQuery::~CeHttpQuery() = default;

CeHttpListener::~CeHttpListener() = default;
void CeHttpListener::httpResponse(std::string, void *, std::string) {}
void CeHttpListener::httpError(std::string, void *, std::string, int) {}
void CeHttpListener::httpQueryError(CeHttpQuery *, std::string, int) {}
void CeHttpListener::httpQueryResponse(CeHttpQuery *, std::string) {}
void CeHttpListener::httpProgressMessage(CeHttpQuery *, double, double) {}
void CeHttpListener::notifyResolveUrl(CeHttpQuery *, std::string) {}
void CeHttpListener::notifyQueryRetry(CeHttpQuery *, std::string, int) {}

CeHttpClient::CeHttpClient() : errorBuffer_(CURL_ERROR_SIZE + 1, '\0') {
    start();
}

CeHttpClient::~CeHttpClient() {
    // The worker goes first: the transfer it ends may fail and be put on the retry timer.
    state_ = 0;
    stop_ = true;
    work_.signal();
    join();
    CeTimer *timer = nullptr;
    {
        std::lock_guard guard(lock_);
        std::swap(timer, retryTimer_);
    }
    // Without the lock: a retry falling due meanwhile re-submits through it. Once the timer is
    // gone nothing calls this client any more.
    delete timer;
    std::lock_guard guard(lock_);
    for (CeHttpQuery *query : queue_)
        delete query;
    queue_.clear();
}

bool CeHttpClient::addListener(CeHttpListener *listener) {
    if (listener == nullptr)
        return false;
    std::lock_guard guard(lock_);
    listeners_.push_back(listener);
    return true;
}

bool CeHttpClient::setListener(CeHttpListener *listener) {
    if (listener == nullptr)
        return false;
    std::lock_guard guard(lock_);
    listeners_.assign(1, listener);
    return true;
}

std::vector<CeHttpListener *> CeHttpClient::listeners() {
    std::lock_guard guard(lock_);
    return listeners_;
}

bool CeHttpClient::httpGet(std::string url, std::vector<std::string> headers, void *userData) {
    auto *query = new CeHttpQuery;
    query->url = std::move(url);
    query->headers = std::move(headers);
    return submitPlain(query, userData);
}

bool CeHttpClient::httpPost(std::string url, std::vector<std::string> headers, std::string body, void *userData) {
    auto *query = new CeHttpQuery;
    query->method = 1;
    query->url = std::move(url);
    query->headers = std::move(headers);
    query->postData = std::move(body);
    return submitPlain(query, userData);
}

bool CeHttpClient::httpFormPost(std::string url, std::vector<std::string> headers, std::vector<std::string> formFields,
                                void *userData) {
    auto *query = new CeHttpQuery;
    query->method = 1;
    query->url = std::move(url);
    query->headers = std::move(headers);
    query->formFields = std::move(formFields);
    return submitPlain(query, userData);
}

bool CeHttpClient::submitPlain(CeHttpQuery *query, void *userData) {
    if (stop_) {
        delete query;
        return true;
    }
    query->userData = userData;
    query->callerOwned = false;
    enqueue(query, false);
    return true;
}

bool CeHttpClient::httpQuery(CeHttpQuery *query) {
    if (query != nullptr)
        enqueue(query, true);
    return true;
}

void CeHttpClient::resolveUrl(CeHttpQuery *query) {
    query->method = 2;
    query->resolve = true;
    enqueue(query, true);
}

void CeHttpClient::enqueue(CeHttpQuery *query, bool byPriority) {
    {
        std::lock_guard guard(lock_);
        if (!byPriority || query->priority == 0 || queue_.empty()) {
            queue_.push_back(query);
        } else {
            // Behind the last waiting query of at least this priority, so equal priorities
            // keep their order; in front when there is none.
            auto it = queue_.end();
            while (it != queue_.begin() && (*(it - 1))->priority < query->priority)
                --it;
            queue_.insert(it, query);
        }
    }
    work_.signal();
}

void CeHttpClient::cancel(std::string group) {
    if (stop_)
        return;
    std::lock_guard guard(lock_);
    for (CeHttpQuery *query : queue_)
        if (query->callerOwned && query->group == group)
            query->cancelled = true;
    if (current_ != nullptr && current_->callerOwned && current_->group == group)
        current_->cancelled = true;
}

int CeHttpClient::cancel(unsigned id) {
    if (stop_)
        return 0;
    std::lock_guard guard(lock_);
    for (CeHttpQuery *query : queue_)
        if (query->callerOwned && query->id == id)
            query->cancelled = true;
    if (current_ != nullptr && current_->callerOwned && current_->id == id)
        current_->cancelled = true;
    return 0;
}

void CeHttpClient::cancel(void *userData) {
    if (stop_)
        return;
    std::lock_guard guard(lock_);
    for (CeHttpQuery *query : queue_)
        if (query->userData == userData)
            query->cancelled = true;
}

int CeHttpClient::cancelAll() {
    blockListeners_ = true;
    if (stop_)
        return 0;
    CeTimer *timer;
    {
        std::lock_guard guard(lock_);
        for (CeHttpQuery *query : queue_)
            query->cancelled = true;
        timer = retryTimer_;
    }
    // Without the lock: clearing waits for a retry being re-submitted, which takes it.
    if (timer != nullptr)
        timer->clear();
    return 0;
}

void CeHttpClient::setBlockListeners(bool block) {
    blockListeners_ = block;
}

// The handle belongs to the worker: these only leave a wish that the worker's own callbacks
// carry out.
void CeHttpClient::pause() {
    std::lock_guard guard(lock_);
    if (current_ != nullptr && current_->callerOwned)
        pauseWanted_ = true;
}

void CeHttpClient::resume() {
    pauseWanted_ = false;
}

void CeHttpClient::workerStop(bool wait) {
    int running = 1;
    if (!state_.compare_exchange_strong(running, 2))
        return;
    stop_ = true;
    work_.signal();
    if (wait)
        join();
}

void CeHttpClient::workerStart() {
    int stopped = 2;
    if (!state_.compare_exchange_strong(stopped, 1))
        return;
    join();
    stop_ = false;
    start();
}

int CeHttpClient::shutdown() {
    stop_ = true;
    work_.signal();
    return 0;
}

unsigned CeHttpClient::getQueueSize() {
    std::lock_guard guard(lock_);
    return static_cast<unsigned>(queue_.size());
}

bool CeHttpClient::urlEncode(std::string &text) {
    char *encoded = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (encoded == nullptr)
        return false;
    text = encoded;
    curl_free(encoded);
    return true;
}

bool CeHttpClient::urlDecode(std::string &text) {
    int length = 0;
    char *decoded = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
    if (decoded == nullptr)
        return false;
    text.assign(decoded, static_cast<size_t>(length));
    curl_free(decoded);
    return true;
}

void CeHttpClient::encodeChars(std::string &text, const std::string &set) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        if (set.find(c) == std::string::npos) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += hex[byte >> 4];
        out += hex[byte & 0xF];
    }
    text = std::move(out);
}

void CeHttpClient::setCertificateAuthorityFile(const std::string &path) {
    std::lock_guard guard(curlMutex());
    authorityFile() = path;
}

void CeHttpClient::setLongestTransfer(int seconds) { longestTransfer = seconds > 0 ? seconds : defaultLongestTransfer; }

void CeHttpClient::timerExpired(CeTimer *, void *data) {
    httpQuery(static_cast<CeHttpQuery *>(data));
}

void CeHttpClient::run(void *) {
    std::fill(errorBuffer_.begin(), errorBuffer_.end(), '\0');
    {
        std::lock_guard guard(curlMutex());
        curl_ = curl_easy_init();
    }
    if (curl_ == nullptr)
        return;
    while (!stop_) {
        CeHttpQuery *query = nullptr;
        {
            std::lock_guard guard(lock_);
            if (!queue_.empty()) {
                query = queue_.front();
                queue_.pop_front();
                current_ = query;
            }
        }
        if (query == nullptr) {
            work_.wait(0);
            continue;
        }
        if (query->cancelled) {
            release(query);
            continue;
        }
        std::string body;
        doJob(query, body);
        dispatch(query, body);
    }
    {
        std::lock_guard guard(lock_);
        for (CeHttpQuery *query : queue_)
            delete query;
        queue_.clear();
    }
    curl_easy_cleanup(handleOf(curl_));
    curl_ = nullptr;
}

void CeHttpClient::release(CeHttpQuery *query) {
    {
        std::lock_guard guard(lock_);
        if (current_ == query)
            current_ = nullptr;
    }
    delete query;
}

void CeHttpClient::dispatch(CeHttpQuery *query, const std::string &body) {
    const std::vector<CeHttpListener *> targets = listeners();
    // A query cancelled while it ran is dropped whatever its outcome: its owner gave it up.
    if (targets.empty() || blockListeners_ || query->cancelled) {
        release(query);
        return;
    }
    {
        std::lock_guard guard(lock_);
        if (query->callerOwned && current_ == query)
            current_ = nullptr;
    }
    if (query->failed && query->retries > 0) {
        const std::string text = query->errorText;
        const int code = query->errorCode;
        pushToRetryTimer(query);
        for (CeHttpListener *listener : targets)
            listener->notifyQueryRetry(query, text, code);
        return;
    }
    if (!query->callerOwned) {
        for (CeHttpListener *listener : targets) {
            if (query->failed)
                listener->httpError(query->url, query->userData, query->errorText, query->errorCode);
            else
                listener->httpResponse(query->url, query->userData, body);
        }
        release(query);
        return;
    }
    if (query->failed) {
        for (CeHttpListener *listener : targets)
            listener->httpQueryError(query, " ", query->errorCode);
    } else if (query->resolve) {
        query->method = 0;
        query->resolve = false;
        query->done = false;
        for (CeHttpListener *listener : targets)
            listener->notifyResolveUrl(query, body);
    } else {
        for (CeHttpListener *listener : targets)
            listener->httpQueryResponse(query, body);
    }
}

void CeHttpClient::pushToRetryTimer(CeHttpQuery *query) {
    CeTimer *timer;
    {
        std::lock_guard guard(lock_);
        if (retryTimer_ == nullptr) {
            retryTimer_ = new CeTimer;
            retryTimer_->addTimerListener(this);
        }
        timer = retryTimer_;
    }
    --query->retries;
    query->done = false;
    query->failed = false;
    query->errorCode = 0;
    query->errorText.clear();
    query->responseHeaders.clear();
    query->timeout += query->timeoutIncrement;
    timer->addTimeout(mibu_time_get_system_time() + query->retryDelay, query);
}

bool CeHttpClient::aborting() const {
    return stop_ || (active_ != nullptr && active_->cancelled);
}

// Whether the writers take `bytes` more: false (and the transfer is aborted) when the client
// stops, the query is cancelled or the body would pass the query's limit.
bool CeHttpClient::takes(size_t bytes) {
    if (aborting())
        return false;
    if (received_ + static_cast<int64_t>(bytes) > active_->maxBody) {
        tooLarge_ = true;
        return false;
    }
    received_ += static_cast<int64_t>(bytes);
    return true;
}

size_t CeHttpClient::writeMemory(char *data, size_t size, size_t count, void *self) {
    auto *client = static_cast<CeHttpClient *>(self);
    if (client->pauseWanted_ && !client->paused_ && !client->aborting()) {
        client->paused_ = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    if (!client->takes(size * count))
        return 0;
    client->buffer_.append(data, size * count);
    return size * count;
}

size_t CeHttpClient::writeFile(char *data, size_t size, size_t count, void *self) {
    auto *client = static_cast<CeHttpClient *>(self);
    if (client->active_->file == nullptr)
        return 0;
    if (client->pauseWanted_ && !client->paused_ && !client->aborting()) {
        client->paused_ = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    if (!client->takes(size * count))
        return 0;
    return std::fwrite(data, size, count, client->active_->file) * size;
}

size_t CeHttpClient::collectHeader(char *data, size_t size, size_t count, void *self) {
    auto *client = static_cast<CeHttpClient *>(self);
    if (client->aborting())
        return 0;
    client->headerLines_.emplace_back(data, size * count);
    return size * count;
}

int CeHttpClient::progress(void *self, int64_t total, int64_t now, int64_t, int64_t) {
    auto *client = static_cast<CeHttpClient *>(self);
    if (client->aborting())
        return 1;
    if (client->paused_ && !client->pauseWanted_) {
        client->paused_ = false;
        curl_easy_pause(handleOf(client->curl_), CURLPAUSE_CONT);
    }
    CeHttpQuery *query = client->active_;
    if (!query->reportProgress || query->done || client->blockListeners_)
        return 0;
    for (CeHttpListener *listener : client->listeners())
        listener->httpProgressMessage(query, static_cast<double>(now), static_cast<double>(total));
    return 0;
}

void CeHttpClient::doJob(CeHttpQuery *query, std::string &body) {
    CURL *curl = handleOf(curl_);
    curl_easy_reset(curl);
    active_ = query;
    paused_ = false;
    received_ = 0;
    tooLarge_ = false;
    errorBuffer_[0] = '\0';
    buffer_.clear();
    headerLines_.clear();
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer_.data());
    // Progress calls also carry cancellation and pausing, so they run for every transfer.
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CeHttpClient::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    CURLcode result = CURLE_OK;
    curl_slist *headerList = nullptr;
    curl_mime *form = nullptr;
    if (!query->url.empty()) {
        bool fileReady = true;
        if (query->file != nullptr) {
            // Every attempt writes the whole body afresh: a retry must not add to a failed one.
            std::fflush(query->file);
            fileReady = ftruncate(fileno(query->file), 0) == 0;
            std::rewind(query->file);
        }
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, allowedProtocols);
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, allowedProtocols);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        {
            std::lock_guard guard(curlMutex());
            if (!authorityFile().empty())
                curl_easy_setopt(curl, CURLOPT_CAINFO, authorityFile().c_str());
        }
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION,
                         query->file != nullptr ? &CeHttpClient::writeFile : &CeHttpClient::writeMemory);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        if (query->wantHeaders) {
            curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &CeHttpClient::collectHeader);
            curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        }
        curl_easy_setopt(curl, CURLOPT_TIMEOUT,
                         static_cast<long>(query->timeout > 0 ? query->timeout : longestTransfer.load()));
        // An announced length above the limit fails before any body arrives; the writers hold
        // the limit for answers that announce none. Header-only requests bring no body.
        if (!query->resolve && query->method != 2)
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(std::max<int64_t>(query->maxBody, 0)));
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(std::max(query->minimumSpeed, 1)));
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(query->minimumSpeedWindow, 1)));
        if (query->followRedirects) {
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 20L);
        }
        if (query->method == 0) {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        } else if (query->method == 1) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, query->postData.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(query->postData.size()));
            if (!query->formFields.empty()) {
                form = curl_mime_init(curl);
                for (size_t i = 0; i + 1 < query->formFields.size(); i += 2) {
                    curl_mimepart *part = curl_mime_addpart(form);
                    curl_mime_name(part, query->formFields[i].c_str());
                    curl_mime_data(part, query->formFields[i + 1].data(), query->formFields[i + 1].size());
                }
                curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
            }
        } else if (query->method == 2) {
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        }
        curl_easy_setopt(curl, CURLOPT_URL, query->url.c_str());
        for (const std::string &line : query->headers)
            headerList = curl_slist_append(headerList, line.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);

        if (!fileReady)
            result = CURLE_WRITE_ERROR;
        else if (query->formFields.size() % 2 != 0)
            result = CURLE_BAD_FUNCTION_ARGUMENT;
        else if (query->resolve)
            result = static_cast<CURLcode>(performResolve(query, body));
        else
            result = curl_easy_perform(curl);

        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        query->responseCode = code;
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        query->contentLength = static_cast<double>(length);
    }
    if (tooLarge_)
        result = CURLE_FILESIZE_EXCEEDED;
    if (result == CURLE_OK) {
        query->failed = false;
        if (!query->resolve)
            body += buffer_;
    } else {
        query->failed = true;
        query->errorCode = result;
        query->errorText = tooLarge_                 ? "answer longer than " + std::to_string(query->maxBody) + " bytes"
                           : errorBuffer_[0] != '\0' ? std::string(errorBuffer_.data())
                                                     : curl_easy_strerror(result);
    }
    if (query->file != nullptr)
        std::fflush(query->file);
    if (query->wantHeaders)
        query->responseHeaders = headerLines_;
    buffer_.clear();
    headerLines_.clear();
    curl_slist_free_all(headerList);
    curl_mime_free(form);
    active_ = nullptr;
    std::lock_guard guard(lock_);
    query->done = true;
}

// Follows redirects by hand with header-only requests; the answer is the last address asked.
int CeHttpClient::performResolve(CeHttpQuery *query, std::string &body) {
    CURL *curl = handleOf(curl_);
    std::string current = query->url;
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    for (int responses = 1;; ++responses) {
        buffer_.clear();
        headerLines_.clear();
        curl_easy_setopt(curl, CURLOPT_URL, current.c_str());
        const CURLcode result = curl_easy_perform(curl);
        if (result != CURLE_OK)
            return result;
        if (responses == maxResolveResponses)
            return CURLE_TOO_MANY_REDIRECTS;
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        char *next = nullptr;
        // libcurl reads the Location of the answer in any case and resolves it against the
        // address asked.
        if ((code == 301 || code == 302 || code == 307) &&
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next != nullptr) {
            current = next;
            continue;
        }
        body = current;
        return CURLE_OK;
    }
}
