/*
 * Starts a real service process on a temporary folder and loads it over loopback HTTP from many
 * threads, once with clients that keep their connections and once with a flood of new ones. Each
 * benchmark starts its own service, gives up if no port was found, and counts answers in atomics
 * that are read after the threads are joined. Throughput comes from a steady clock around the
 * threads, and memory from the service's process status while it still runs.
 */
#include "tests/support/ProcessStatus.h"
#include "tests/support/RunProgram.h"
#include "tests/support/StoredArchive.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using test_support::StatusKiB;

/// A real vesko-services on a fresh folder, with the settings given in its config.json.
struct Service {
    // Starts the program and waits up to 20 seconds for the line that names its port. If the line
    // does not come, port stays 0, which callers must check before they connect.
    explicit Service(const std::string& config)
    {
        std::filesystem::create_directories(folder.Path() / "data");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the program that reads it starts.
        std::ofstream(folder.Path() / "data" / "config.json") << config;
        // Port 0 lets the system pick a free port, so the real number has to be read from the
        // program's output.
        run = std::make_unique<test_support::BackgroundProgram>(
            std::vector<std::string> {
                VESKO_SERVICES_PATH, "--listen", "127.0.0.1:0", "--data", (folder.Path() / "data").string() },
            folder.Path() / "service.txt");
        if (!run->WaitForLine("listening on http://127.0.0.1:", std::chrono::seconds(20))) return;
        const std::string output = run->Output();
        const size_t at = output.find("http://127.0.0.1:");
        // The text searched for is 17 characters long, so the digits start right after it; stoi
        // stops at the first character that is not a digit.
        port = std::stoi(output.substr(at + 17));
    }
    // Declared before run and so destroyed after it: the program's handle goes first, then the
    // folder its data lies in.
    test_support::TempFolder folder { "vesko-services-bench" };
    std::unique_ptr<test_support::BackgroundProgram> run;
    int port = 0;
};

/// Requests a second a fair client gets answered, each of `threads` keeping its connection, with the rate per
/// address lifted so the service's own work is what is measured: the news, a page of a listing of 200 scenarios,
/// and the weekly challenge's start. Reported: requests a second and the service's resident memory.
void BM_ServicesAnswersFairClients(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const int which = static_cast<int>(state.range(1));
    // One account publishes all 200 scenarios, so its scenario limit is raised along with the
    // request rates.
    Service service(R"({"Services": {"requestsPerSecond": "100000", "requestBurst": "100000",
        "accountRequestsPerMinute": "100000", "passwordIterations": "10000", "scenariosPerAccount": "1000"}})");
    if (service.port == 0) {
        state.SkipWithError("vesko-services did not start");
        return;
    }
    {
        // 200 scenarios of one publisher, each with an archive, to list.
        httplib::Client setup("127.0.0.1", service.port);
        setup.Post("/quellmark/account/register", "email=b@example.org&username=Bench&password=long+enough",
            "application/x-www-form-urlencoded");
        auto login = setup.Post("/quellmark/account/login", "email=b@example.org&password=long+enough",
            "application/x-www-form-urlencoded");
        // A login without an answer gives an empty body and then an empty session id; the uploads
        // below would then be refused or skipped, not crash the setup.
        const std::string body = login ? login->body : std::string();
        const size_t at = body.find("\"sid\":\"");
        // The key with its quotes and colon takes 7 characters, and the 64 after it are the id.
        const std::string sid = at == std::string::npos ? std::string() : body.substr(at + 7, 64);
        const httplib::Headers session { { "Authorization", "Session " + sid } };
        const std::string archive = test_support::StoredArchive({ { "meta.json", "{}", std::nullopt, std::nullopt } });
        for (int i = 0; i < 200; ++i) {
            auto made = setup.Post("/quellmark/scenarios", session,
                "{\"scenarioMetaDataArray\":[{\"title\":\"Bench " + std::to_string(i) + "\"}]}", "application/json");
            const size_t id = made ? made->body.find("\"createdIds\":[") : std::string::npos;
            // A failed request has already set id to npos, so the status is not read through an
            // empty result.
            if (id == std::string::npos || made->status != 200) continue;
            // The key up to its bracket is 14 characters. With the key at 1 and the closing
            // bracket at 17, the number starts at 15 and is 17 - 1 - 14 = 2 characters long.
            const std::string number = made->body.substr(id + 14, made->body.find(']', id) - id - 14);
            httplib::MultipartFormDataItems items { { "data", archive, "s.zip", "application/zip" } };
            setup.Post(("/quellmark/scenarios?type=data&id=" + number).c_str(), session, items);
        }
    }
    // The order matches the "request" argument, and the loop below relies on index 2 being the one
    // sent as a POST.
    const char* targets[] = { "/quellmark/dynamicnews/latest?build=1&lang=en&platform=linux&os=6",
        "/quellmark/scenarios?count=25&tab=featured", "/quellmark/challenge/start" };
    const std::string target = targets[which];
    int64_t answered = 0, failed = 0;
    double seconds = 0;
    for (auto _ : state) {
        std::atomic<int64_t> ok { 0 }, bad { 0 };
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int t = 0; t < threads; ++t)
            clients.emplace_back([&] {
                // One client per thread, made outside the request loop, so its 500 requests can
                // share a connection.
                httplib::Client client("127.0.0.1", service.port);
                client.set_keep_alive(true);
                // Without this, small writes could be held back by the TCP stack and the delay
                // counted as the service's.
                client.set_tcp_nodelay(true);
                for (int i = 0; i < 500; ++i) {
                    auto answer = which == 2
                        ? client.Post(target.c_str(),
                            R"({"platform":"linux","build":1,"branch":"public","version":"0.1"})", "application/json")
                        : client.Get(target.c_str());
                    if (answer && answer->status == 200)
                        ++ok;
                    else
                        ++bad;
                }
            });
        // The threads hold references to ok and bad, so all must end before the counts are read
        // and go out of scope.
        for (std::thread& client : clients)
            client.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        answered += ok;
        failed += bad;
    }
    // Failed requests are left out of the rate, though the time they took is in it.
    state.counters["requests_per_second"] = seconds > 0 ? static_cast<double>(answered) / seconds : 0;
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["rss_kib"] = static_cast<double>(StatusKiB(service.run->pid(), "VmRSS:"));
    // The peak covers the process's whole life, so the 200 uploads of the setup count in it too.
    state.counters["peak_rss_kib"] = static_cast<double>(StatusKiB(service.run->pid(), "VmHWM:"));
}
// Six runs, 1 or 8 clients for each of three requests, with one round each. Real time is used
// because the work happens in other threads and another process.
BENCHMARK(BM_ServicesAnswersFairClients)
    ->ArgsProduct({ { 1, 8 }, { 0, 1, 2 } })
    ->ArgNames({ "clients", "request" })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// A flood of 20,000 requests, a new connection (a new port) for each, from 32 threads, at the shipped rate per
/// address: how fast the service refuses, and what the flood costs it in memory.
void BM_ServicesRefusesAFlood(benchmark::State& state)
{
    Service service("{}");
    if (service.port == 0) {
        state.SkipWithError("vesko-services did not start");
        return;
    }
    // Taken once the service is up and before the first request, as the base for the memory after
    // the flood.
    const int64_t before = StatusKiB(service.run->pid(), "VmRSS:");
    int64_t refused = 0, served = 0;
    double seconds = 0;
    for (auto _ : state) {
        std::atomic<int> next { 0 }, limited { 0 }, ok { 0 };
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> flooders;
        for (int t = 0; t < 32; ++t)
            flooders.emplace_back([&] {
                // A shared ticket counter: fetch_add returns the old value, so tickets 0 to 19999
                // are each taken once, whichever thread is faster. Each thread stops on its first
                // ticket past the end.
                while (next.fetch_add(1) < 20000) {
                    // Made inside the loop, so that each request opens its own connection.
                    httplib::Client client("127.0.0.1", service.port);
                    client.set_keep_alive(false);
                    auto answer = client.Get("/quellmark/scenarios?count=10&search=flood");
                    // Failed connections and other statuses go into neither count, so refused and
                    // served together can be less than 20,000.
                    if (answer && answer->status == 429)
                        ++limited;
                    else if (answer && answer->status == 200)
                        ++ok;
                }
            });
        for (std::thread& flooder : flooders)
            flooder.join();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        refused += limited;
        served += ok;
    }
    state.counters["requests_per_second"] = seconds > 0 ? static_cast<double>(refused + served) / seconds : 0;
    state.counters["refused"] = static_cast<double>(refused);
    state.counters["served"] = static_cast<double>(served);
    state.counters["rss_before_kib"] = static_cast<double>(before);
    state.counters["rss_after_kib"] = static_cast<double>(StatusKiB(service.run->pid(), "VmRSS:"));
    state.counters["peak_rss_kib"] = static_cast<double>(StatusKiB(service.run->pid(), "VmHWM:"));
}
BENCHMARK(BM_ServicesRefusesAFlood)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
