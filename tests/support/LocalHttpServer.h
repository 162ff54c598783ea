#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace test_support {

/// A real HTTP server on 127.0.0.1 (a free port) in its own thread, for tests of network code. Register the
/// routes on server(), then Start(). Stalling handlers wait with WaitForRelease, which ends when the server
/// goes, so a stalled answer never holds a test up long.
class LocalHttpServer {
public:
    LocalHttpServer() = default;
    ~LocalHttpServer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_release = true;
        }
        m_released.notify_all();
        m_server.stop();
        if (m_thread.joinable()) m_thread.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return m_server; }

    void Start()
    {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    /// Blocks the calling handler until the server goes, or at most `limit`.
    void WaitForRelease(std::chrono::seconds limit = std::chrono::seconds(5))
    {
        std::unique_lock lock(m_mutex);
        m_released.wait_for(lock, limit, [this] { return m_release; });
    }

    int Port() const { return m_port; }
    std::string Url(std::string_view path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
};

} // namespace test_support
