// A small TCP server for the plug-ins, on the loopback address only: it takes the first free
// port of a range, accepts connections one at a time on a thread of its own and hands each to
// one listener. Connections from anywhere but the loopback network are closed unseen.
//
// Any program of the machine may connect: a listener must check what it receives (for an
// authorisation redirect, the state value it sent) before it trusts it.
#pragma once

#include <atomic>
#include <string>

#include "morvane/CeMutex.h"
#include "morvane/CeThread.h"
#include "vemo/mibu_socket.h"
#include "vemo/vemo_export.h"

class VEMO_EXPORT CeTcpListener {
public:
    virtual ~CeTcpListener();
    // Called on the server's thread with the server's lock held. The connection stays owned
    // by the server; non-zero when the listener has dealt with it.
    virtual int connectionAccepted(mibu_socket_t *connection) = 0;
};

class VEMO_EXPORT CeTcpServer : public CeThread {
public:
    CeTcpServer();
    ~CeTcpServer() override;

    // The accept loop.
    void run(void *argument) override;

    // Opens the first port from `firstPort` to `lastPort` that can be had on 127.0.0.1 and
    // starts the accept thread. True when running afterwards; while running already, nothing
    // changes.
    bool InitServer(unsigned firstPort, unsigned lastPort, CeTcpListener *listener);
    // The port in use as decimal text; empty before a successful InitServer.
    std::string GetAssignedPort();
    bool IsRunning();
    // Ends the accept loop, which notices within one wait (250 ms), and waits for it to end
    // (unless called from the listener); the port stays taken.
    void CloseServer();
    // Starts the accept loop again on the port InitServer opened.
    void OpenServer();

private:
    // With the lock held.
    bool startLoop();

    std::atomic<bool> running_{false};
    std::string portText_;
    mibu_socket_t socket_{};
    CeMutex lock_{"CeTcpServer::lock_", CE_LOCK_TCP_SERVER}; // running_, the listener call
    CeTcpListener *listener_ = nullptr;
};
