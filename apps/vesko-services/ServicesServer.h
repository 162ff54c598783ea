#pragma once

#include "apps/vesko-services/RateLimiter.h"
#include "apps/vesko-services/ServiceSettings.h"

#include "eng/io/IoResult.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace korvun::services {

struct ServiceContext;

/// vesko-services: the game service and the scenario-sharing server the game talks to, over HTTP. It trusts no
/// client: every request passes a rate per client address first, a body over its request's cap is refused
/// before it is read, a connection is served by one of a fixed number of workers with a bounded queue before
/// them, and each refusal is a JSON reply naming its cause. Its records live in SQLite in the data folder;
/// the operator's files beside them are read as they change. Logs name what happened, never a token, a
/// password, an address's query or a body.
class ServicesServer {
public:
    using LogLine = std::function<void(std::string_view line)>;
    struct Counters {
        std::atomic<int64_t> served { 0 };
        std::atomic<int64_t> rateLimited { 0 };
        std::atomic<int64_t> tooLarge { 0 };
        std::atomic<int64_t> failed { 0 };
    };

    /// Opens (or makes) the records in the data folder and the operator's files; none with the reason.
    static eng::IoValue<std::unique_ptr<ServicesServer>> Create(
        const std::filesystem::path& dataFolder, ServiceSettings settings, LogLine log);
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    /// Binds the address (port 0: a free one); false with the reason.
    bool Listen(const std::string& host, int port, std::string* why);
    /// Serves until Stop (from a signal handler's thread or another thread).
    void Run();
    void Stop();

    int port() const { return m_port; }
    const Counters& counters() const { return m_counters; }
    ServiceContext& context() { return *m_context; }

    /// The body a request may carry, by what it asks.
    size_t LargestBody(const httplib::Request& request) const;

private:
    explicit ServicesServer(std::unique_ptr<ServiceContext> context);
    void Configure();
    /// The rate of the request's client and its body's size; false with the refusal written.
    bool Admit(const httplib::Request& request, httplib::Response& response);
    bool AdmitBody(const httplib::Request& request, httplib::Response& response);
    void NoteRateLimited(const std::string& client);

    std::unique_ptr<ServiceContext> m_context;
    std::unique_ptr<httplib::Server> m_server;
    RateLimiter m_limiter;
    Counters m_counters;
    int m_port = 0;
    std::string m_host;
    std::mutex m_note_mutex;
    std::chrono::steady_clock::time_point m_last_note {};
    int64_t m_unnoted = 0;
};

} // namespace korvun::services
