/*
 * Serves canned HTTP replies to tests over real loopback sockets. The constructor binds a port and
 * starts the accept thread, which gives each connection a thread running `Serve`: read the
 * request, record it, look up its route, send the reply. `mutex_` guards the routes and recorded
 * requests shared with the test's thread. The waiting loops check `stopping_` at short intervals,
 * so that the destructor can join the threads.
 */
#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace testsupport {
namespace {

// Binds only; calling `listen` is left to the caller. The zeroed address asks for port 0, so the
// system picks a free one and `getsockname` reads it back.
int Listen(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// `send` may take only part of the data, hence the loop. `MSG_NOSIGNAL` keeps a client that hung
// up from ending the test process with SIGPIPE; the rest is then dropped.
void SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
}

}  // namespace

LoopbackServer::LoopbackServer() {
    listener_ = Listen(port_);
    listen(listener_, 16);
    acceptor_ = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    // The accept thread goes first: it alone adds to `connections_`, which must not grow while the
    // loop below walks it.
    acceptor_.join();
    for (std::thread& connection : connections_)
        connection.join();
    close(listener_);
}

int LoopbackServer::RefusedPort() {
    int port = 0;
    int fd = Listen(port);  // bound but never listening: connections are refused
    close(fd);
    return port;
}

void LoopbackServer::Route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Counts on the copy from `requests()` and must not hold `mutex_` itself, as that call locks it
// and the mutex is not recursive.
int LoopbackServer::CountRequests(const std::string& path) const {
    int count = 0;
    for (const Request& request : requests())
        count += request.path == path;
    return count;
}

void LoopbackServer::Accept() {
    while (!stopping_) {
        pollfd ready{listener_, POLLIN, 0};
        // The 20 ms limit brings the loop back to `stopping_` even when nobody connects.
        if (poll(&ready, 1, 20) <= 0) continue;
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        connections_.emplace_back([this, client] { Serve(client); });
    }
}

void LoopbackServer::Serve(int client) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t wanted = 0;
    while (!stopping_) {
        // The 4 is the blank line's "\r\n\r\n". With the header end at 60 and a length of 5,
        // reading stops at 69 bytes; without a length, right after the headers.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + wanted) break;
        pollfd ready{client, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0) continue;
        ssize_t got = recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        data.append(buffer, static_cast<size_t>(got));
        // Searches all the data so far, since the marker may be split between two reads.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            size_t at = data.find("Content-Length:");
            if (at != std::string::npos && at < headerEnd)
                wanted = std::strtoul(data.c_str() + at + 15, nullptr, 10);
        }
    }
    Request request;
    size_t space = data.find(' ');
    request.method = data.substr(0, space);
    // For "POST /a HTTP/1.1" the spaces are at 4 and 7, so the path is the 2 characters from 5.
    request.path = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
    if (headerEnd != std::string::npos) request.body = data.substr(headerEnd + 4);
    Reply reply;
    {
        // Held only to record the request and copy its reply, so a slow reply blocks neither other
        // connections nor `Route`.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        auto route = routes_.find(request.path);
        reply = route != routes_.end() ? route->second : Reply().Status(404).Body("not here");
    }
    for (int waited = 0; waited < reply.delayMs && !stopping_; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                       " Reply\r\nContent-Length: " + std::to_string(reply.body.size()) +
                       "\r\nConnection: close\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    if (!stopping_) {
        SendAll(client, head.data(), head.size());
        // 0 is a real limit, sending the headers and no body; a negative value means the whole
        // body.
        size_t bodyBytes = reply.sendOnly >= 0 ? static_cast<size_t>(reply.sendOnly) : reply.body.size();
        size_t piece = reply.trickleBytes > 0 ? static_cast<size_t>(reply.trickleBytes) : bodyBytes;
        // A body of 10 in pieces of 4 goes out as 4, 4 and 2. An empty body skips the loop, so a
        // piece size of 0 cannot make it spin.
        for (size_t sent = 0; sent < bodyBytes && !stopping_; sent += piece) {
            SendAll(client, reply.body.data() + sent, std::min(piece, bodyBytes - sent));
            if (reply.trickleMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.trickleMs));
        }
    }
    // Also how the client learns that a body cut short has ended before its Content-Length.
    close(client);
}

}  // namespace testsupport
