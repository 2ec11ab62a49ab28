#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace sl::test {

// A web server on 127.0.0.1 and a free port, serving on its own thread until
// the test ends. It stops by itself after kMaxRequests, and handlers that hold
// a connection open wait at most kMaxHoldSeconds, so no test can leave it running.
class TestServer {
public:
    static constexpr int kMaxRequests = 400;
    static constexpr double kMaxHoldSeconds = 5.0;

    httplib::Server server;

    TestServer()
    {
        server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            if (++requests_ > kMaxRequests) server.stop();
            return httplib::Server::HandlerResponse::Unhandled;
        });
        port_ = server.bind_to_any_port("127.0.0.1");
    }
    ~TestServer() { Stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Serves the routes set so far; the socket already listens, so no request is lost before this.
    void Start()
    {
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // A stop before the loop runs would be missed and the loop would never end.
        for (int i = 0; i < 5000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server.stop();
        if (thread_.joinable()) thread_.join();
    }

    int Port() const { return port_; }
    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return Origin() + path; }
    int Requests() const { return requests_; }

    // For handlers: waits `seconds` (at most kMaxHoldSeconds); false once the server is stopping.
    bool Hold(double seconds)
    {
        std::unique_lock lock(mutex_);
        const auto wait = std::chrono::duration<double>(seconds < kMaxHoldSeconds ? seconds : kMaxHoldSeconds);
        return !wake_.wait_for(lock, wait, [this] { return stopping_; });
    }

private:
    int port_ = -1;
    std::atomic<int> requests_{0};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace sl::test
