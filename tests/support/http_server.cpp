#include "vemo_test/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <strings.h>

namespace vemo_test {

namespace {

const char *reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// send may accept only part of the data: if it takes 4 of 10 bytes, the pointer moves on 4 and the
// loop offers the other 6. MSG_NOSIGNAL turns a departed peer into a false result instead of a
// SIGPIPE.
bool sendAll(int fd, const char *data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Waits up to `ms` for the peer to send or leave; true when it did either.
bool peerStirred(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    // A timeout (0) and a failed poll (-1) both count as no stir. Hang-ups and errors are reported
    // even though only POLLIN is requested, which is how a departure is noticed.
    return ::poll(&p, 1, ms) > 0;
}

// Reads and writes one connection, in clear or through TLS.
struct Stream {
    int fd;
    SSL *ssl = nullptr;
    ssize_t read(char *data, std::size_t size) {
        return ssl != nullptr ? SSL_read(ssl, data, static_cast<int>(size)) : ::recv(fd, data, size, 0);
    }
    bool write(const char *data, std::size_t size) {
        if (ssl == nullptr)
            return sendAll(fd, data, size);
        // SSL_write must not be called with zero bytes, so an empty write succeeds without
        // reaching it.
        return size == 0 || SSL_write(ssl, data, static_cast<int>(size)) == static_cast<int>(size);
    }
};

} // namespace

struct LoopbackHttpServer::Tls {
    SSL_CTX *context = nullptr;
    ~Tls() { SSL_CTX_free(context); }
};

LoopbackHttpServer::LoopbackHttpServer(bool tls) {
    if (tls) {
        // A client that leaves in the middle of an answer must not end the test process;
        // TLS writes go through write(), which cannot be told MSG_NOSIGNAL.
        ::signal(SIGPIPE, SIG_IGN);
        tls_ = std::make_unique<Tls>();
        EVP_PKEY *key = EVP_EC_gen("P-256");
        X509 *certificate = X509_new();
        // The field counts from zero, so 2 means X.509 version 3, the one that allows the
        // extensions added below.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Validity starts an hour in the past, so a certificate made this moment is already valid.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600L * 24 * 365 * 20);
        X509_NAME *name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"),
                                   -1, -1, 0);
        // Issuer equals subject and the certificate is signed with its own key, so a client can
        // load the one PEM file as its authority.
        X509_set_issuer_name(certificate, name);
        X509_set_pubkey(certificate, key);
        X509V3_CTX extensions;
        X509V3_set_ctx_nodb(&extensions);
        X509V3_set_ctx(&extensions, certificate, certificate, nullptr, nullptr, 0);
        // Clients match the address in the URL against the alternative name, and CA:TRUE lets the
        // certificate act as its own issuer.
        for (const auto &[nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &extensions, nid, value);
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // Signing comes last because the signature covers every field and extension set above.
        X509_sign(certificate, key, EVP_sha256());
        tls_->context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(tls_->context, certificate);
        SSL_CTX_use_PrivateKey(tls_->context, key);
        // Process id and object address keep the files of servers alive at the same time apart.
        certificateFile_ = (std::filesystem::temp_directory_path() /
                            ("vemo-test-ca-" + std::to_string(::getpid()) + "-" +
                             std::to_string(reinterpret_cast<uintptr_t>(this)) + ".pem"))
                               .string();
        FILE *out = std::fopen(certificateFile_.c_str(), "w");
        if (out != nullptr) {
            PEM_write_X509(out, certificate);
            std::fclose(out);
        }
        // The context holds its own references to certificate and key, so these can go.
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still zero here, so the system picks a free one and getsockname reads it back.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("loopback server: no socket");
    port_ = ntohs(address.sin_port);
    // Started last: the thread uses the listening socket and the TLS context as soon as it runs.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop_ = true;
    // Once the acceptor has ended, nothing appends to connections_, so the loop below needs no
    // lock. Holding mutex_ while joining would deadlock with a connection that is waiting for it.
    acceptor_.join();
    ::close(listener_);
    for (std::thread &connection : connections_)
        connection.join();
    if (!certificateFile_.empty())
        std::filesystem::remove(certificateFile_);
}

void LoopbackHttpServer::route(const std::string &path, std::vector<HttpReply> replies) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(replies);
}

std::string LoopbackHttpServer::url(const std::string &path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpRequest> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Replies are used up in order and the last one repeats: with a 500 and then a 200, the first
// request gets 500 and all later ones 200. An unknown path or an empty list gives 404.
HttpReply LoopbackHttpServer::replyFor(const std::string &path) {
    std::lock_guard lock(mutex_);
    auto it = routes_.find(path);
    if (it == routes_.end() || it->second.empty()) {
        HttpReply missing;
        missing.status = 404;
        missing.body = "missing";
        return missing;
    }
    HttpReply reply = it->second.front();
    if (it->second.size() > 1)
        it->second.erase(it->second.begin());
    return reply;
}

void LoopbackHttpServer::acceptLoop() {
    while (!stop_) {
        if (!peerStirred(listener_, 20))
            continue;
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard lock(mutex_);
        // The thread closes fd whichever way serve returns. Finished threads stay in the list
        // until the destructor joins them.
        connections_.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

void LoopbackHttpServer::serve(int fd) {
    Stream stream{fd};
    // Frees the session on every return, before the caller closes the socket under it.
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl(nullptr, &SSL_free);
    if (tls_) {
        ssl.reset(SSL_new(tls_->context));
        SSL_set_fd(ssl.get(), fd);
        if (SSL_accept(ssl.get()) != 1)
            return;
        stream.ssl = ssl.get();
    }
    std::string input;
    char chunk[4096];
    {
        // One request per connection: read its head, then the body its length announces.
        // Reads until `enough` holds; false when the server stops or the peer leaves first.
        const auto readUntil = [&](const auto &enough) {
            // The condition is tested before reading, so a body that arrived together with the
            // head causes no further wait.
            while (!enough()) {
                if (stop_)
                    return false;
                if (!peerStirred(fd, 20))
                    continue;
                const ssize_t got = stream.read(chunk, sizeof chunk);
                if (got <= 0)
                    return false;
                input.append(chunk, static_cast<std::size_t>(got));
            }
            return true;
        };
        if (!readUntil([&] { return input.find("\r\n\r\n") != std::string::npos; }))
            return;
        const std::size_t headEnd = input.find("\r\n\r\n");
        HttpRequest request;
        std::size_t contentLength = 0;
        std::size_t lineStart = 0;
        for (bool first = true; lineStart < headEnd; first = false) {
            const std::size_t lineEnd = input.find("\r\n", lineStart);
            const std::string line = input.substr(lineStart, lineEnd - lineStart);
            lineStart = lineEnd + 2;
            if (first) {
                const std::size_t space = line.find(' ');
                request.method = line.substr(0, space);
                // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from
                // position 4: "/a".
                request.path = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
                continue;
            }
            request.headers.push_back(line);
            // Header names ignore case; 15 is the length of the prefix compared. Without this
            // header the body counts as empty.
            if (strncasecmp(line.c_str(), "Content-Length:", 15) == 0)
                contentLength = std::stoul(line.substr(15));
        }
        if (!readUntil([&] { return input.size() >= headEnd + 4 + contentLength; }))
            return;
        request.body = input.substr(headEnd + 4, contentLength);
        input.clear();
        {
            // Recorded before any delay, so a test can see a request whose answer is still
            // pending. The scope ends here because replyFor locks mutex_ too.
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }

        const HttpReply reply = replyFor(request.path);
        // Sleeping in slices of 10 ms lets a stop cut the delay short; a delay of 25 ms rounds up
        // to 30.
        for (auto waited = std::chrono::milliseconds(0); waited < reply.delay && !stop_;
             waited += std::chrono::milliseconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
        // The length announced is that of the whole body, even when the reply will stall or close
        // before sending it all.
        head += reply.endless ? std::string("Transfer-Encoding: chunked\r\n")
                              : "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        head += "Connection: close\r\n";
        for (const std::string &line : reply.headers)
            head += line + "\r\n";
        head += "\r\n";
        if (!stream.write(head.data(), head.size()) || request.method == "HEAD")
            return;
        if (reply.endless) {
            char size[32];
            // Chunk sizes are in hexadecimal: a body of 26 bytes is preceded by "1a". The same
            // chunk repeats and no closing zero chunk follows, so the client never sees an end.
            std::snprintf(size, sizeof size, "%zx\r\n", reply.body.size());
            const std::string chunk = size + reply.body + "\r\n";
            while (!stop_ && !reply.body.empty() && stream.write(chunk.data(), chunk.size()))
                endlessSent_ += chunk.size();
            return;
        }
        if (reply.trickle.count() > 0) {
            for (std::size_t at = 0; at < reply.body.size() && !stop_; ++at) {
                // The poll doubles as the pause between bytes.
                if (!stream.write(&reply.body[at], 1) || peerStirred(fd, static_cast<int>(reply.trickle.count())))
                    return; // the client left
            }
            return;
        }
        // With a body of 100, stallAfter 40 and closeAfter 10, 10 bytes go out and the connection
        // closes; with closeAfter 60, 40 go out and it stalls. Equal limits stall.
        const std::size_t sent = std::min({reply.stallAfter, reply.closeAfter, reply.body.size()});
        if (!stream.write(reply.body.data(), sent) || reply.closeAfter < reply.stallAfter)
            return;
        if (sent < reply.body.size()) {
            // Counts the connections held open at this moment; the wait ends when the client sends
            // something or leaves, or the server stops.
            ++stalled_;
            while (!stop_ && !peerStirred(fd, 20)) {
            }
            --stalled_;
        }
    }
}

} // namespace vemo_test
