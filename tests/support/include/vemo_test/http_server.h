// A scripted HTTP server for tests, listening on 127.0.0.1 only. Each path answers with the
// reply routed to it; every other path answers 404.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vemo_test {

struct HttpReply {
    int status = 200;
    std::vector<std::string> headers{}; // whole lines without their line end, e.g. "Location: /b"
    std::string body{};
    std::chrono::milliseconds delay{0}; // before anything is sent
    // When set, only this much of the body is sent and the connection is then held open
    // until the client leaves or the server ends.
    std::size_t stallAfter = static_cast<std::size_t>(-1);
    // When set, only this much of the body is sent and the connection is then closed: an
    // answer cut short of its announced length.
    std::size_t closeAfter = static_cast<std::size_t>(-1);
    // When set, the body is sent in chunked coding, over and over, until the client leaves or
    // the server ends: an answer without end.
    bool endless = false;
    // When set, the body is sent one byte per this much time: a server that never quite stops.
    std::chrono::milliseconds trickle{0};
};

struct HttpRequest {
    std::string method;
    std::string path;
    std::vector<std::string> headers;
    std::string body;
};

class LoopbackHttpServer {
public:
    // With `tls`, the server answers https with a certificate for 127.0.0.1 made now and
    // signed by itself; certificateFile() names it for clients that should trust it.
    explicit LoopbackHttpServer(bool tls = false);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    // Replies are used in order; the last one stays.
    void route(const std::string &path, std::vector<HttpReply> replies);
    void route(const std::string &path, HttpReply reply) { route(path, std::vector<HttpReply>{std::move(reply)}); }
    std::string url(const std::string &path) const;
    const std::string &certificateFile() const { return certificateFile_; }
    uint16_t port() const { return port_; }
    std::vector<HttpRequest> requests() const;
    // Requests that found the server in a stalled reply and are still connected.
    int stalled() const { return stalled_; }
    // Bytes of endless answers that the clients took so far.
    std::size_t endlessBytesSent() const { return endlessSent_; }

private:
    void acceptLoop();
    struct Tls;
    void serve(int fd);
    HttpReply replyFor(const std::string &path);

    std::unique_ptr<Tls> tls_;
    std::string certificateFile_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> stalled_{0};
    std::atomic<std::size_t> endlessSent_{0};
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<HttpReply>> routes_;
    std::vector<HttpRequest> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

} // namespace vemo_test
