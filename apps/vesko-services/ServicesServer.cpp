#include "apps/vesko-services/ServicesServer.h"

#include "apps/vesko-services/GameServiceRoutes.h"
#include "apps/vesko-services/ServiceContext.h"
#include "apps/vesko-services/ServiceRequests.h"
#include "apps/vesko-services/SharingRoutes.h"

#include "eng/io/Folders.h"
#include "platform/CrashReport.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

namespace korvun::services {

using requests::Refuse;

namespace {

/// Bodies of the small requests (settings, challenge, accounts, listings, ratings): far below this.
constexpr size_t kLargestSmallBody = 64 * 1024;
constexpr size_t kLargestContactBody = 32 * 1024;
constexpr size_t kLargestAnalyticsBody = 512 * 1024;
/// A multipart form around a file: its boundary lines and part headers.
constexpr size_t kMultipartOverhead = 16 * 1024;
/// Connections accepted but not yet taken by a worker; past this the accepting thread waits, and further
/// clients wait in the system's queue of connections instead of in the service's memory.
constexpr size_t kLargestQueue = 256;

/// A fixed number of workers with a bounded queue before them.
class BoundedWorkers final : public httplib::TaskQueue {
public:
    explicit BoundedWorkers(size_t workers)
    {
        for (size_t i = 0; i < workers; ++i)
            m_threads.emplace_back([this] { Work(); });
    }
    ~BoundedWorkers() override { shutdown(); }

    void enqueue(std::function<void()> job) override
    {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] { return m_jobs.size() < kLargestQueue || m_stopping; });
        if (m_stopping) {
            // The job owns its connection: run it here so the socket is closed, not leaked.
            lock.unlock();
            job();
            return;
        }
        m_jobs.push_back(std::move(job));
        m_ready.notify_one();
    }
    void shutdown() override
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping && m_threads.empty()) return;
            m_stopping = true;
        }
        m_ready.notify_all();
        m_room.notify_all();
        for (std::thread& thread : m_threads)
            if (thread.joinable()) thread.join();
        m_threads.clear();
    }

private:
    void Work()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
                if (m_jobs.empty()) return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            m_room.notify_one();
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

} // namespace

ServicesServer::ServicesServer(std::unique_ptr<ServiceContext> context)
    : m_context(std::move(context))
    , m_server(std::make_unique<httplib::Server>())
    , m_limiter(m_context->settings.requestsPerSecond, m_context->settings.requestBurst)
{
}

ServicesServer::~ServicesServer()
{
    Stop();
}

eng::IoValue<std::unique_ptr<ServicesServer>> ServicesServer::Create(
    const std::filesystem::path& dataFolder, ServiceSettings settings, LogLine log)
{
    using Result = eng::IoValue<std::unique_ptr<ServicesServer>>;
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (!std::filesystem::is_directory(dataFolder))
        return Result::Failure("The data folder '" + dataFolder.string() + "' cannot be made"
            + (error ? ": " + error.message() : std::string()));
    auto database = ServiceDatabase::Open(dataFolder);
    if (database.HasError()) return Result::Failure(database.ErrorText());
    for (const std::string& problem : settings.problems)
        log("setting: " + problem);
    auto context = std::make_unique<ServiceContext>(dataFolder, std::move(settings), std::move(database.Value()), log);
    if (auto made = context->files.MakeMissing(eng::PackagedDataFolder()); made.HasError())
        return Result::Failure(made.ErrorText());
    // Uploads interrupted by a stop leave their staging folders; none of them is of use now.
    std::filesystem::remove_all(dataFolder / "staging", error);
    std::unique_ptr<ServicesServer> server(new ServicesServer(std::move(context)));
    server->Configure();
    return server;
}

size_t ServicesServer::LargestBody(const httplib::Request& request) const
{
    const std::string& path = request.path;
    if (path == "/quellmark/scenarios" && request.method == "POST") {
        const std::string type = request.get_param_value("type");
        if (type == "data") return m_context->settings.largestArchiveBytes + kMultipartOverhead;
        if (type == "icon") return m_context->settings.largestIconBytes + kMultipartOverhead;
    }
    if (path == "/2/quellmark") return kLargestAnalyticsBody;
    if (path == "/quellmark/support/contact") return kLargestContactBody;
    if (path == "/quellmark/support/crashreport") return platform::CrashReport::kLargestBytes;
    return kLargestSmallBody;
}

void ServicesServer::NoteRateLimited(const std::string& client)
{
    // A flood is logged as a count every few seconds, not a line a request.
    std::lock_guard lock(m_note_mutex);
    ++m_unnoted;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_last_note < std::chrono::seconds(5)) return;
    m_context->log(
        std::to_string(m_unnoted) + " requests over their client's rate refused (the last from " + client + ")");
    m_unnoted = 0;
    m_last_note = now;
}

bool ServicesServer::Admit(const httplib::Request& request, httplib::Response& response)
{
    const auto refuseAndClose = [&](int status, const char* type, const std::string& why, bool transient) {
        Refuse(response, status, type, why, transient);
        // The body, if any, is left unread: the connection cannot carry another request.
        response.set_header("Connection", "close");
        return false;
    };
    if (!m_limiter.Take(request.remote_addr)) {
        ++m_counters.rateLimited;
        NoteRateLimited(request.remote_addr);
        return refuseAndClose(
            429, "ratelimit", "Too many requests from this address; wait a moment and try again.", true);
    }
    if (request.path.starts_with("/quellmark/account/") && !m_context->accountLimiter.Take(request.remote_addr)) {
        ++m_counters.rateLimited;
        NoteRateLimited(request.remote_addr);
        return refuseAndClose(
            429, "ratelimit", "Too many account requests from this address; wait a minute and try again.", true);
    }
    return AdmitBody(request, response);
}

bool ServicesServer::AdmitBody(const httplib::Request& request, httplib::Response& response)
{
    const auto refuseAndClose = [&](int status, const char* type, const std::string& why) {
        Refuse(response, status, type, why);
        response.set_header("Connection", "close");
        return false;
    };
    if (request.has_header("Transfer-Encoding"))
        return refuseAndClose(411, "request", "A request's body must come with its length (Content-Length).");
    const size_t largest = LargestBody(request);
    const auto length = request.get_header_value<uint64_t>("Content-Length");
    if (length > largest) {
        ++m_counters.tooLarge;
        return refuseAndClose(413, "toolarge",
            "The request's body has " + std::to_string(length) + " bytes, more than the " + std::to_string(largest)
                + " this request may have.");
    }
    return true;
}

void ServicesServer::Configure()
{
    httplib::Server& server = *m_server;
    const size_t workers = static_cast<size_t>(m_context->settings.workers);
    server.new_task_queue = [workers] { return new BoundedWorkers(workers); };
    // Slow clients let go of their worker soon: a request is read within a few seconds or not at all.
    server.set_read_timeout(5, 0);
    server.set_write_timeout(10, 0);
    server.set_keep_alive_timeout(2);
    // Small answers go out at once rather than wait on the next packet (40 ms a request otherwise).
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(50);
    server.set_payload_max_length(m_context->settings.largestArchiveBytes + kMultipartOverhead);
    // A client that asks before it sends a large body (curl does, over a megabyte) hears of a refusal before it
    // sends a byte of it; one that sends it unasked finds the connection closed once the refusal is written.
    server.set_expect_100_continue_handler([this](const httplib::Request& request, httplib::Response& response) {
        return AdmitBody(request, response) ? 100 : response.status;
    });
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        return Admit(request, response) ? httplib::Server::HandlerResponse::Unhandled
                                        : httplib::Server::HandlerResponse::Handled;
    });
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request& request, httplib::Response& response) {
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            // The refusals the HTTP layer makes itself get the service's JSON form too.
            switch (response.status) {
            case 404:
                Refuse(response, 404, "notfound", "There is no such request: " + request.method + " " + request.path);
                break;
            case 413:
                Refuse(response, 413, "toolarge", "The request's body is larger than any request may have.");
                break;
            default:
                Refuse(response, response.status, "request", "The request could not be read.");
            }
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler(
        [this](const httplib::Request& request, httplib::Response& response, std::exception_ptr failure) {
            std::string why = "an unknown failure";
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& known) {
                why = known.what();
            } catch (...) {
            }
            ++m_counters.failed;
            m_context->log("failed to answer " + request.method + " " + request.path + ": " + why);
            Refuse(response, 503, "service", "The service could not do this just now; try again later.", true);
        });
    server.set_logger([this](const httplib::Request&, const httplib::Response&) { ++m_counters.served; });
    AddGameServiceRoutes(server, *m_context);
    AddSharingRoutes(server, *m_context);
    AddAccountRoutes(server, *m_context);
}

bool ServicesServer::Listen(const std::string& host, int port, std::string* why)
{
    m_host = host;
    if (port == 0) {
        m_port = m_server->bind_to_any_port(host);
        if (m_port <= 0) {
            if (why != nullptr) *why = "cannot listen on " + host + ": no free port";
            return false;
        }
    } else if (!m_server->bind_to_port(host, port)) {
        if (why != nullptr) *why = "cannot listen on " + host + ":" + std::to_string(port) + " (is it in use?)";
        return false;
    } else {
        m_port = port;
    }
    const bool six = host.find(':') != std::string::npos;
    m_context->listeningUrl = "http://" + (six ? "[" + host + "]" : host) + ":" + std::to_string(m_port);
    return true;
}

void ServicesServer::Run()
{
    m_server->listen_after_bind();
}

void ServicesServer::Stop()
{
    if (m_server) m_server->stop();
}

} // namespace korvun::services
