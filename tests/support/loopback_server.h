#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (a free port) that the test starts: each path answers as the test
// says (a status, a body, headers, a delay, a body cut short), and every request is recorded. Each
// connection is served on its own thread; the server stops and joins them when it dies.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackServer {
  public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        /// Waited before anything is sent.
        int delayMs = 0;
        /// When set, Content-Length says the whole body but only this many bytes are sent.
        int sendOnly = -1;
        /// When set, the body goes out in pieces of this many bytes, `trickleMs` apart.
        int trickleBytes = 0;
        int trickleMs = 0;

        Reply& Status(int code) { return status = code, *this; }
        Reply& Body(std::string text) { return body = std::move(text), *this; }
        Reply& Header(std::string name, std::string value) {
            headers.emplace_back(std::move(name), std::move(value));
            return *this;
        }
        Reply& Delay(int ms) { return delayMs = ms, *this; }
        Reply& SendOnly(int bytes) { return sendOnly = bytes, *this; }
        Reply& Trickle(int bytes, int ms) { return trickleBytes = bytes, trickleMs = ms, *this; }
    };
    struct Request {
        std::string method, path, body;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Any thread. Unknown paths answer 404.
    void Route(const std::string& path, Reply reply);
    std::string Url(const std::string& path) const;
    int port() const { return port_; }
    std::vector<Request> requests() const;
    int CountRequests(const std::string& path) const;

    /// A port on loopback that nothing listens on.
    static int RefusedPort();

  private:
    void Accept();
    void Serve(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::vector<Request> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace testsupport
