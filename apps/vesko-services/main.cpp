// vesko-services: the game service and the scenario-sharing server the game talks to. Runs in the foreground
// until stopped, logging to standard error.

#include "apps/vesko-services/ServiceContext.h"
#include "apps/vesko-services/ServicesServer.h"

#include "platform/EnetHost.h"

#include "eng/core/CommandLine.h"

#include <pthread.h>
#include <signal.h>

#include <array>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace {

// One table drives both the reading of the command line and the help text, so the two can't drift
// apart.
const std::array<eng::CommandLineOption, 3>& Options()
{
    static const std::array<eng::CommandLineOption, 3> options { {
        { .name = "--listen",
            .help = "where to take requests; port 0 takes a free one and prints it (default 127.0.0.1:0); give "
                    "0.0.0.0:PORT to serve friends on the network",
            .value = eng::OptionValue::Text,
            .value_name = "HOST:PORT" },
        { .name = "--data",
            .help = "the folder of the service's records (services.sqlite) and of the files its operator edits "
                    "(news.json, billboard.json, remotesettings.json, banlist.txt, config.json); made when missing",
            .value = eng::OptionValue::Text,
            .value_name = "DIR" },
        { .name = "--help", .help = "this text", .alias = "-h", .ends_reading = true },
    } };
    return options;
}

// Prints the caps it is given. main passes default settings, before any data folder is read, so a
// config.json does not show here. The cap on other bodies is a literal, 64 * 1024 = 65536 bytes,
// and not one of the settings.
void PrintHelp(const korvun::services::ServiceSettings& settings)
{
    std::cout << eng::CommandLineUsage("usage: vesko-services --data DIR [--listen HOST:PORT]\n"
                                       "Answers the game's online requests: remote settings, news and the billboard's "
                                       "poll, the weekly\nchallenge, match statistics, share, contact, analytics, and "
                                       "the scenario-sharing server with its\naccounts. Stop it with Ctrl+C.\n",
        Options())
              << "\nCaps (the \"Services\" settings; DIR/config.json changes them):\n"
              << "  requests a second   " << settings.requestsPerSecond << " per client address (bursts of "
              << settings.requestBurst << ")\n  account requests    " << settings.accountRequestsPerMinute
              << " a minute per client address\n  archive upload      " << settings.largestArchiveBytes
              << " bytes\n  icon upload         " << settings.largestIconBytes << " bytes\n  other bodies        "
              << 64 * 1024 << " bytes\n  sessions last       " << settings.sessionLifetime.count()
              << " hours\n  scenarios           " << settings.scenariosPerAccount
              << " per account\n  workers             " << settings.workers << "\n";
}

} // namespace

// Exit codes: 0 after the help or a normal stop, 1 when the service cannot be created or cannot
// listen, 2 for a bad command line.
int main(int argc, char** argv)
{
    const auto arguments = eng::CommandLineArguments(argc, argv);
    const eng::CommandLineRead read = eng::ReadCommandLine(Options(), arguments, { .once_each = true });
    if (!read.error.empty()) {
        std::cerr << "vesko-services: " << read.error << " (see --help)\n";
        return 2;
    }
    // Tested before --data is required, so that --help works alone.
    if (read.Has("--help")) {
        PrintHelp(korvun::services::ServiceSettings {});
        return 0;
    }
    if (!read.Has("--data")) {
        std::cerr << "vesko-services: --data DIR names the folder of its records (see --help)\n";
        return 2;
    }
    // Without --listen, only this machine can connect, and port 0 lets the system choose a free
    // port. The address in use is logged once listening starts.
    platform::NetAddress listen { "127.0.0.1", 0 };
    if (const eng::GivenOption* given = read.Last("--listen")) {
        std::string why;
        const auto parsed = platform::NetAddress::Parse(given->text, &why, true);
        if (!parsed) {
            std::cerr << "vesko-services: --listen: " << why << "\n";
            return 2;
        }
        listen = *parsed;
    }
    const std::filesystem::path data = read.Last("--data")->text;

    // The stop signals are taken by one thread that waits for them, never inside a handler.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    // Must come before any thread is started, because new threads inherit the mask. A thread with
    // these signals unblocked could receive one, and its default action would end the process
    // without the orderly stop below.
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of killing
    // the process.
    signal(SIGPIPE, SIG_IGN);

    // The log can be called from several threads at once, and the lock keeps each line whole. The
    // mutex is declared before the server so that it is destroyed after it.
    std::mutex logged;
    auto log = [&logged](std::string_view line) {
        std::lock_guard lock(logged);
        std::cerr << "vesko-services: " << line << std::endl;
    };
    auto server = korvun::services::ServicesServer::Create(data, korvun::services::ServiceSettings::Load(data), log);
    if (server.HasError()) {
        std::cerr << "vesko-services: " << server.ErrorText() << "\n";
        return 1;
    }
    korvun::services::ServicesServer& service = *server.Value();
    std::string why;
    // Done on the main thread, before serving starts, so that a port already in use is reported
    // with exit code 1 and no thread has to be joined.
    if (!service.Listen(listen.host, listen.port, &why)) {
        std::cerr << "vesko-services: " << why << "\n";
        return 1;
    }
    // Run occupies its thread until Stop, which leaves the main thread free to wait for a signal.
    std::thread serving([&service] { service.Run(); });
    log("listening on " + service.context().listeningUrl + " with its records in " + data.string());
    int signal_number = 0;
    // A signal that arrived earlier, during startup, is still pending because it was blocked, so
    // this returns at once.
    sigwait(&stops, &signal_number);
    // Stop comes first, or the join would wait for a Run that has not been told to end. The join
    // can't be left out: destroying a thread that is still joinable terminates the process.
    service.Stop();
    serving.join();
    // Read after the join, so the serving thread has finished before the totals are logged.
    const auto& c = service.counters();
    log("stopped after " + std::to_string(c.served.load()) + " requests, " + std::to_string(c.rateLimited.load())
        + " over their rate and " + std::to_string(c.tooLarge.load()) + " too large refused, "
        + std::to_string(c.failed.load()) + " failed");
    return 0;
}
