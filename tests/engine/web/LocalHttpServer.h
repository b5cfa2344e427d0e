/*
 * Answers each connection on a thread of its own, beside one thread that accepts. The constructor
 * binds, listens and starts the accepting thread; an accepted socket goes to `serve`, which reads
 * the request headers, takes the path out of them and sends what `response` builds. The test's
 * thread and the connection threads share the routes under `mutex_`, so a route may be set while
 * the server runs. The accepting and reading loops wait at most 50 ms at a time and then look at
 * `stopping_`, which lets the destructor join the threads.
 */
#pragma once

// A small HTTP/1.0 server on 127.0.0.1 for the tests that download with libcurl. Each path answers
// as set with `route`; "/slow" keeps the connection open without a word until the server stops.

#include <arpa/inet.h>
#include <atomic>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace mk_test {

class LocalHttpServer {
public:
    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Port 0 lets the system pick a free port, so servers of tests running side by side do not
        // collide.
        sockaddr_in address = loopback(0);
        // `listen` is tried only after `bind` succeeded. Neither failure throws, so a test has to
        // ask `ok()` before it relies on the server.
        ok_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::listen(listener_, 16) == 0;
        // `address` still holds port 0 here; `getsockname` fills in the port that was picked,
        // which `url` needs.
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    ~LocalHttpServer() {
        stopping_ = true;
        // The accepting thread is joined first because it appends to `connections_`. Once it has
        // ended the vector no longer changes and can be walked without a lock.
        acceptor_.join();
        for (std::thread& connection : connections_) {
            connection.join();
        }
        ::close(listener_);
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Whether the server listens.
    bool ok() const { return ok_; }
    /// "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    /// Answers `path` with `status` and `body` (text/html; UTF-8). Other paths get 404.
    void route(const std::string& path, int status, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Setting a path again replaces its earlier answer.
        routes_[path] = Route{status, body, ""};
    }
    /// Answers `path` with a redirect (302) to `location`.
    void redirect(const std::string& path, const std::string& location) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The header line brings its own line end, since `response` pastes it between other
        // headers as it is.
        routes_[path] = Route{302, "", "Location: " + location + "\r\n"};
    }
    /// How many connections were accepted.
    int connections() const { return accepted_.load(); }

    /// A port on 127.0.0.1 with nobody listening (bound and closed again).
    static int closedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    struct Route {
        int status;
        std::string body;
        // Extra header lines, each ended by CRLF, or empty.
        std::string headers;
    };

    static sockaddr_in loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    // Waits up to 50 ms for `fd` to be readable, so that loops notice `stopping_`.
    static bool readable(int fd) {
        pollfd entry{fd, POLLIN, 0};
        // A timeout gives 0 and an error -1, both "not readable". A connection closed by the
        // client does count as readable; `recv` then tells.
        return ::poll(&entry, 1, 50) > 0;
    }

    void acceptLoop() {
        while (!stopping_) {
            if (!readable(listener_)) {
                continue;
            }
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd >= 0) {
                ++accepted_;
                // `fd` is captured by value, as the variable is gone when the loop goes round.
                connections_.emplace_back([this, fd] { serve(fd); });
            }
        }
    }

    void serve(int fd) {
        std::string request;
        char buffer[4096];
        // A request may arrive in pieces. The search covers all that was read so far, so a blank
        // line split between two reads is found too.
        while (!stopping_ && request.find("\r\n\r\n") == std::string::npos) {
            if (!readable(fd)) {
                continue;
            }
            ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                break;
            }
            request.append(buffer, std::size_t(got));
        }
        std::string path = pathOf(request);
        if (path == "/slow") {
            while (!stopping_) {
                readable(fd);
            }
        } else {
            sendAll(fd, response(path));
        }
        ::close(fd);
    }

    // For "GET /a HTTP/1.0" the spaces are at 3 and 6, so two characters from 4 are taken: "/a".
    // With fewer than two spaces the path is empty.
    static std::string pathOf(const std::string& request) {
        std::size_t start = request.find(' ');
        std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        return end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
    }

    std::string response(const std::string& path) {
        // The 404 stands unless a route is found. The route is copied under the lock, so the
        // answer is put together without holding it.
        Route route{404, "<html><body><h1>Not Found</h1></body></html>", ""};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto found = routes_.find(path);
            if (found != routes_.end()) {
                route = found->second;
            }
        }
        return "HTTP/1.0 " + std::to_string(route.status) +
               " X\r\nContent-Type: text/html; charset=utf-8\r\n" + route.headers +
               "Content-Length: " + std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n" +
               route.body;
    }

    static void sendAll(int fd, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            // `send` may take only part of the data, hence the loop. MSG_NOSIGNAL turns a
            // connection closed by the client into an error return; without it SIGPIPE would end
            // the test process.
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += std::size_t(n);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    bool ok_ = false;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

} // namespace mk_test
