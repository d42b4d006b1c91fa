#pragma once

#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

namespace support {

/// A real HTTP server on a free loopback port. Its handlers run on threads of their own.
class LoopbackServer {
public:
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& addRoutes) {
        addRoutes(server_);
        server_.set_keep_alive_max_count(1);  // or stopping would wait for idle connections
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() { server_.stop(); }

    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::jthread thread_;
};

}  // namespace support
