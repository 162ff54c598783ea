// vesko-lobby: the lobby service two games meet at. Runs in the foreground until stopped, logging to standard error.

#include "platform/LobbyService.h"
#include "platform/LobbyWire.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Atomic because a signal handler writes it while the serving loop may be reading it.
std::atomic<bool> g_stop { false }; // set by the stop signals, read by the serving loop

void Stop(int)
{
    // Setting the flag is all a handler may do here: printing or closing the service from a signal
    // could interrupt the same work half done.
    g_stop.store(true);
}

// The figures come from the caps and constants themselves, so a changed limit shows here without
// touching the text. Divisions are whole-number ones: a log-in time of 2500 would print as 2 s.
void PrintHelp(const platform::LobbyService::Caps& caps)
{
    std::cout << "Usage: vesko-lobby [--listen HOST:PORT]\n"
                 "Keeps the lobbies two games meet in and the players' competitive ranks' board. Holds nothing on\n"
                 "disk; stop it with Ctrl+C.\n\n"
                 "Options:\n"
                 "  --listen HOST:PORT  where to take games; port 0 takes a free one (default 127.0.0.1:"
              << platform::LobbyService::kDefaultPort
              << ")\n"
                 "  --help              this text\n\n"
                 "Caps:\n"
                 "  connections         "
              << caps.maxConnections << "\n  lobbies             " << caps.maxLobbies << "\n  members per lobby   "
              << platform::lobbywire::kMaxMembers << "\n  message size        " << platform::lobbywire::kMaxMessageBytes
              << " bytes (over " << platform::EnetHost::kMaxPacketBytes / 1024
              << " KiB never read)\n  messages a second   " << caps.messagesPerSecond << " per connection (bursts of "
              << caps.messageBurst << ")\n  lobby data          " << platform::lobbywire::kMaxDataPairs << " keys of "
              << platform::lobbywire::kMaxKeyBytes << " bytes, values of " << platform::lobbywire::kMaxValueBytes
              << " bytes\n  ranks' board        " << platform::LobbyLeaderboards::kDefaultRowsPerBoard
              << " players, ranks 0 to " << platform::lobbywire::kMaxBoardScore << ", "
              << platform::lobbywire::kMaxScoreRows << " rows an answer\n  invitations         "
              << platform::LobbyDirectory::Limits {}.invitationsPerMinute << " a minute from one player, "
              << platform::LobbyDirectory::Limits {}.invitationsPerLobby << " players to one lobby; presence of "
              << platform::lobbywire::kMaxPresenceUsers << " players an answer\n  bad messages        "
              << caps.badMessagesBeforeClosing << " close a connection; a game logs in within "
              << caps.loginWithin.count() / 1000 << " s\n";
}

} // namespace

int main(int argc, char** argv)
{
    // The same caps go to the help text and to the service, so what --help prints is what the
    // service is given.
    const platform::LobbyService::Caps caps;
    platform::NetAddress listen { "127.0.0.1", platform::LobbyService::kDefaultPort };
    // Arguments are taken from left to right and the first that settles the matter ends the
    // program: an unknown option before --help is refused without the help being shown. Of several
    // --listen options the last one holds.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintHelp(caps);
            return 0;
        }
        // As the last argument, --listen has no value to take and falls through to the
        // unknown-option answer below.
        if (arg == "--listen" && i + 1 < argc) {
            std::string why;
            // The increment steps over the value, so the loop does not read the address as an
            // option of its own.
            const auto parsed = platform::NetAddress::Parse(argv[++i], &why, true);
            if (!parsed) {
                std::cerr << "vesko-lobby: --listen: " << why << "\n";
                return 2;
            }
            listen = *parsed;
            continue;
        }
        std::cerr << "vesko-lobby: unknown option '" << arg << "' (see --help)\n";
        return 2;
    }
    std::string why;
    auto service = platform::LobbyService::Listen(
        listen, caps, [](std::string_view line) { std::cerr << "vesko-lobby: " << line << std::endl; }, &why);
    // Exit code 1 means the service could not start; 2 is kept for wrong arguments.
    if (!service) {
        std::cerr << "vesko-lobby: " << why << "\n";
        return 1;
    }
    // The handlers are set once the service listens. Until then Ctrl+C has its default effect and
    // ends the process at once, as there is no serving loop yet to read the flag.
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    // The port is asked of the service, not of the parsed address: with port 0 the address still
    // says 0 while the service holds the free port it was given.
    std::cerr << "vesko-lobby: listening on " << listen.host << ":" << service->port() << std::endl;
    service->Run(g_stop);
    // Read after Run has returned, so the figures cover the whole time of serving.
    const auto& c = service->counters();
    std::cerr << "vesko-lobby: stopped after " << c.connections << " connections, " << c.logins << " logins, "
              << service->directory().counters().lobbiesCreated << " lobbies, "
              << service->directory().counters().scoresPosted << " ranks posted, "
              << service->directory().counters().invitationsSent << " invitations sent, " << c.messages << " messages, "
              << c.malformed << " malformed, " << c.oversized << " oversized and " << c.rateLimited
              << " rate-limited messages (" << c.throttleAnswers << " times told to wait), " << c.closedForAbuse
              << " connections closed for them, " << c.refusedLogins << " logins refused" << std::endl;
    return 0;
}
