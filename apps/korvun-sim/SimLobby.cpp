#include "apps/korvun-sim/SimLobby.h"

#include "apps/korvun-sim/SimLobbyPhase.h"
#include "apps/korvun-sim/SimServices.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/multiplayer/match/play/CoopCampaignManager.h"

#include "eng/backends/headless/HeadlessBackend.h"
#include "eng/core/Engine.h"
#include "eng/io/Folders.h"
#include "foundation/core/Configuration.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/QuickMatch.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/lobby/StoreIdentity.h"
#include "platform/LobbyClient.h"
#include "platform/LobbyService.h"
#include "platform/PeerNetworking.h"
#include "platform/StoreFriends.h"
#include "platform/StoreIds.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace korvun::sim {

namespace {

using Clock = std::chrono::steady_clock;
using korvun::game::KorvunPacket;
using State = korvun::game::SteamNetworkManager::NetworkState;
namespace wire = platform::lobbywire;

/// The greeting each game sends the other once they met, with how far it got: 0 it has not heard the other yet, 1
/// it has, 2 it has and knows the other heard it too. A greeting below 2 is answered at once, so each side learns
/// that it was heard, and the exchange falls quiet once both stand at 2.
struct Greeting : korvun::game::IKorvunPacketReceiver {
    enum Stage : int32_t { NotHeard = 0, Heard = 1, Both = 2 };

    Greeting()
    {
        members.Method<std::string, int32_t>(
            "LobbyGreeting", std::function<void(std::string, int32_t)>([this](std::string name, int32_t stage) {
                heard = std::move(name);
                if (stage >= Heard) heardBack = true;
                if (stage < Both && answer) answer();
            }));
    }
    Stage stage() const { return !heard ? NotHeard : heardBack ? Both : Heard; }
    bool done() const { return stage() == Both; }
    const korvun::game::ReceiverMembers& NetworkMembers() const override { return members; }
    korvun::game::ReceiverMembers members;
    std::optional<std::string> heard;
    bool heardBack = false; ///< The other game said it heard this one.
    std::function<void()> answer; ///< Sends this game's greeting as it stands.
};

std::string EnterText(std::optional<wire::EnterResponse> response)
{
    if (!response) return "no answer";
    switch (*response) {
    case wire::EnterResponse::Success:
        return "entered";
    case wire::EnterResponse::DoesntExist:
        return "no such lobby";
    case wire::EnterResponse::NotAllowed:
        return "not invited";
    case wire::EnterResponse::Full:
        return "full";
    case wire::EnterResponse::Limited:
    case wire::EnterResponse::Error:
        break;
    }
    return "refused";
}

/// Frames of about 5 ms of real time, each the engine's tick and the session's, until `done` holds or the seconds
/// have passed; whether it held.
bool RunFramesUntil(const std::function<void(float)>& tick, korvun::game::LobbySession& session,
    const std::function<bool()>& done, double seconds)
{
    const auto until
        = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto last = Clock::now();
    while (Clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto now = Clock::now();
        const float frame = std::chrono::duration<float>(now - last).count();
        last = now;
        tick(frame);
        session.Tick(frame, frame);
    }
    return done();
}

} // namespace

nlohmann::ordered_json DroppedSummary(const korvun::game::SteamNetworkManager& transport)
{
    const auto& dropped = transport.dropped();
    return { { "undecipherable", dropped.undecipherable }, { "malformed", dropped.malformed },
        { "modified", dropped.modified }, { "unaddressed", dropped.unaddressed }, { "strangers", dropped.strangers },
        { "empty", dropped.empty }, { "overflow", dropped.overflow } };
}

LobbyMeeting::LobbyMeeting() = default;
LobbyMeeting::LobbyMeeting(LobbyMeeting&&) noexcept = default;
LobbyMeeting& LobbyMeeting::operator=(LobbyMeeting&&) noexcept = default;
LobbyMeeting::~LobbyMeeting() = default;

std::optional<LobbyMeeting> MeetInLobby(eng::Engine& engine, const LobbyOptions& options,
    const std::function<void(float)>& tick, std::vector<korvun::game::IKorvunPacketReceiver*> receivers,
    nlohmann::ordered_json& summary, std::string& why, int& code,
    const std::function<void(korvun::game::LobbySession&)>& opened, const std::function<void()>& closing)
{
    code = 1;
    if (!options.data_dir.empty()) eng::SetPersistentFolder(options.data_dir);
    korvun::game::VeskoFoundationServices::Install();
    const std::string address = !options.service.empty()
        ? options.service
        : korvun::engine::Configuration::Shared()
              .GetString("Lobby.service")
              .value_or("127.0.0.1:" + std::to_string(platform::LobbyService::kDefaultPort));
    const std::optional<platform::NetAddress> service = platform::NetAddress::Parse(address, &why);
    if (!service) {
        why = "--lobby: " + why;
        code = 2;
        return std::nullopt;
    }
    uint64_t wantedLobby = 0;
    const bool waitForInvitation = options.join == "invited";
    if (!options.join.empty() && options.join != "any" && !waitForInvitation) {
        const auto [end, error]
            = std::from_chars(options.join.data(), options.join.data() + options.join.size(), wantedLobby);
        if (error != std::errc() || end != options.join.data() + options.join.size()
            || !platform::IsValidLobbyId(wantedLobby)) {
            why = "--join: '" + options.join + "' is neither \"any\", \"invited\" nor a lobby's id";
            code = 2;
            return std::nullopt;
        }
    }
    const korvun::game::StoreIdentity identity
        = korvun::game::StoreIdentity::FromSettings(korvun::game::App::sharedSettings(), options.name);
    korvun::game::LobbySession::Options sessionOptions;
    sessionOptions.service = *service;
    sessionOptions.user = identity.user;
    sessionOptions.name = identity.name;
    sessionOptions.versusRank = identity.versusRank;
    sessionOptions.coopRank = identity.coopRank;
    sessionOptions.mapSeeds = options.mapSeeds;
    sessionOptions.engine = &engine;
    sessionOptions.friendsFile = platform::StoreFriends::DefaultFile();
    LobbyMeeting meeting;
    meeting.name = identity.name;
    meeting.session = korvun::game::LobbySession::Open(sessionOptions, std::move(receivers), &why);
    summary["role"] = options.host.empty() ? "guest" : "host";
    summary["service"] = service->ToString();
    summary["user"] = std::to_string(identity.user);
    summary["name"] = identity.name;
    if (!meeting.session) return std::nullopt;
    korvun::game::LobbySession& session = *meeting.session;
    if (const platform::StoreFriends* friends = session.friends(); friends && !friends->damage().empty())
        summary["friendsRefused"] = friends->damage();
    if (opened) opened(session);
    // What `opened` made on the session goes before the session does, when no meeting comes of it.
    struct CloseUnlessMet {
        const std::function<void()>& closing;
        bool met = false;
        ~CloseUnlessMet()
        {
            if (!met && closing) closing();
        }
    } guard { closing };
    if (options.dropPercent > 0 || options.delayMs > 0 || options.damagePercent > 0)
        session.peers().SetLinkFaults({ options.dropPercent, options.delayMs, static_cast<uint32_t>(identity.user),
            options.damagePercent, static_cast<double>(options.damageMs) / 1000.0 });

    const auto runUntil = [&](const std::function<bool()>& done, double seconds) {
        return RunFramesUntil(tick, session, done, seconds);
    };
    korvun::game::VeskoLobbyManager& lobby = session.lobby();
    korvun::game::SteamNetworkManager& transport = session.transport();
    platform::LobbyClient& store = session.store();
    if (!runUntil([&] { return transport.initialized() || !store.failure().empty(); }, 10.0)
        || !transport.initialized()) {
        why = store.failure().empty() ? "the lobby service did not answer" : store.failure();
        return std::nullopt;
    }

    // The player is told when the service goes and comes back; the lobby manager logs in again and opens the
    // lobby it hosts again, whose new id is told as the first was.
    const auto tell = [](const std::string& line) {
        std::fprintf(stderr, "korvun-sim: %s\n", line.c_str());
        std::fflush(stderr);
    };
    const korvun::game::LobbySubscription lost
        = lobby.onServiceLost.Listen([&](std::string gone) { tell("the lobby service is gone: " + gone); });
    const korvun::game::LobbySubscription back = lobby.onServiceBack.Listen([&] { tell("the lobby service is back"); });
    const korvun::game::LobbySubscription reopened = lobby.onLobbyCreated.Listen([&] {
        if (lobby.currentLobbyID() != 0) tell("hosting lobby " + std::to_string(lobby.currentLobbyID()));
    });
    const std::function<void()> serviceSummary = [&] {
        summary["serviceLost"] = store.timesLost();
        summary["serviceBack"] = store.timesBack();
        summary["throttled"] = store.timesThrottled();
    };
    struct SumUpService {
        const std::function<void()>& fill;
        ~SumUpService() { fill(); }
    } sumUp { serviceSummary };

    auto met = [&] { return transport.GetOtherPlayer().has_value(); };
    if (!options.host.empty()) {
        const auto mode = options.host == "versus" ? korvun::game::SteamLobbyData::NetworkGameMode::versus
                                                   : korvun::game::SteamLobbyData::NetworkGameMode::coop;
        korvun::game::QuickMatchRequest request = korvun::game::QuickMatchRequest::For(mode, identity.versusRank);
        // A game with a friend is friends-only: only the invited may join it.
        lobby.Host(options.invite.empty() ? korvun::game::SteamLobbyManager::LobbyType::Public
                                          : korvun::game::SteamLobbyManager::LobbyType::FriendsOnly,
            std::move(request.record));
        // The id goes on a line of its own once the lobby is made, for whoever joins by it.
        if (!runUntil([&] { return lobby.currentLobbyID() != 0; }, 10.0)) {
            why = "the lobby was not created";
            return std::nullopt;
        }
        // The friend is looked for by name once a second until found online, added to the friends and invited,
        // as the invite dialog does; a refused invitation is told with the service's reason.
        std::string invitation = "not found";
        bool invited = false;
        const korvun::game::LobbySubscription found = lobby.onPlayerFound.Listen([&](std::string name, uint64_t user) {
            if (user == 0 || invited || name != options.invite) return;
            if (platform::StoreFriends* friends = session.friends())
                if (const eng::IoResult added = friends->Add(user, name, false); added.HasError())
                    tell(name + " was not added to the friends: " + added.ErrorText());
            invitation = "asked";
            invited = lobby.InviteToLobby(user);
        });
        const korvun::game::LobbySubscription answered
            = lobby.onInviteResult.Listen([&](platform::lobbywire::InviteResult result) {
                  invitation = result.sent ? "sent" : result.reason;
                  if (result.sent) tell("invited " + options.invite + " to lobby " + std::to_string(result.lobby));
              });
        auto lastLook = Clock::now() - std::chrono::seconds(2);
        const bool joined = runUntil(
            [&] {
                if (met()) return true;
                if (!options.invite.empty() && !invited && Clock::now() - lastLook > std::chrono::seconds(1)) {
                    lastLook = Clock::now();
                    lobby.FindPlayer(options.invite);
                }
                return false;
            },
            static_cast<double>(options.waitSeconds));
        if (!options.invite.empty()) summary["invitation"] = invitation;
        if (!joined) {
            why = "nobody joined";
            return std::nullopt;
        }
    } else {
        // Any lobby with a free place and this data version, asked again every second; or the one named.
        auto lastAsk = Clock::now() - std::chrono::seconds(2);
        bool asked = false;
        bool listed = false;
        store.onLobbyList = [&](uint32_t count) {
            listed = true;
            for (uint32_t i = 0; i < count; ++i) {
                const uint64_t found = store.GetLobbyByIndex(static_cast<int32_t>(i));
                if (store.GetNumLobbyMembers(found) != 1 || found == lobby.currentLobbyID()) continue;
                lobby.JoinLobby(found, false);
                return;
            }
        };
        store.onLobbyDataUpdate = [&](uint64_t found, bool success) {
            lobby.LobbyDataUpdate(found, success);
            if (found == wantedLobby && success && lobby.currentLobbyID() == 0 && !asked) {
                asked = true;
                lobby.JoinLobby(found, false);
            }
        };
        // An invitation is taken as the store's overlay offers it: the first one, accepted at once.
        std::string invitedBy;
        const korvun::game::LobbySubscription offered
            = lobby.onInvitationOffered.Listen([&](uint64_t invitedTo, uint64_t, std::string name) {
                  if (!waitForInvitation || !invitedBy.empty()) return;
                  invitedBy = name;
                  tell("invited by " + name + " to lobby " + std::to_string(invitedTo));
                  lobby.AcceptInvitation(invitedTo);
              });
        const bool joined = runUntil(
            [&] {
                if (lobby.lastEnterResponse() && *lobby.lastEnterResponse() != wire::EnterResponse::Success)
                    return true;
                if (met()) return true;
                if (waitForInvitation) return false;
                if (Clock::now() - lastAsk > std::chrono::seconds(1) && lobby.currentLobbyID() == 0) {
                    lastAsk = Clock::now();
                    if (wantedLobby != 0) {
                        store.RequestLobbyData(wantedLobby);
                    } else {
                        store.AddRequestLobbyListFilterSlotsAvailable(1);
                        store.AddRequestLobbyListStringFilter("gameVersion", "1", wire::Comparison::Equal);
                        store.RequestLobbyList();
                    }
                }
                return false;
            },
            static_cast<double>(options.waitSeconds));
        // The store's callbacks name this frame's locals: they go with it.
        store.onLobbyList = nullptr;
        store.onLobbyDataUpdate = [&lobby](uint64_t found, bool success) { lobby.LobbyDataUpdate(found, success); };
        // The service that answered every search with no lobby to join answered all the same.
        const std::string entered = !lobby.lastEnterResponse() && listed ? "no lobby"
            : !lobby.lastEnterResponse() && waitForInvitation && invitedBy.empty()
            ? "not invited"
            : EnterText(lobby.lastEnterResponse());
        summary["enter"] = entered;
        if (waitForInvitation) summary["invitedBy"] = invitedBy;
        if (!joined || !met()) {
            why = "could not join a lobby: " + entered;
            return std::nullopt;
        }
    }
    meeting.partner = transport.GetOtherPlayer()->playerDisplayName;
    meeting.lobbyId = lobby.currentLobbyID();
    meeting.hosting = lobby.isHosting();
    summary["lobbyId"] = std::to_string(lobby.currentLobbyID());
    // What the lobby says the game is: the joiner takes its set-up from there.
    runUntil([&] { return (lobby.lobbyMetaData() && lobby.lobbyMetaData()->gameVersion == 1) || !met(); }, 5.0);
    if (const auto* data = dynamic_cast<const korvun::game::VeskoLobbyData*>(lobby.lobbyMetaData())) {
        summary["mode"] = std::string(korvun::game::SteamLobbyData::GameModeName(data->gameMode));
        summary["mapSeed"] = data->mapSeed;
        summary["private"] = data->isPrivate;
        meeting.versus = data->gameMode == korvun::game::SteamLobbyData::NetworkGameMode::versus;
        meeting.mapSeed = data->mapSeed;
    }
    summary["partner"] = meeting.partner;
    // The store's friends as the data folder keeps them, the partner met here among them.
    if (platform::StoreFriends* friends = session.friends()) {
        nlohmann::ordered_json names = nlohmann::ordered_json::array();
        for (const platform::StoreFriends::Friend& known : friends->friends())
            names.push_back(known.name);
        summary["friends"] = std::move(names);
    }
    std::fprintf(stderr, "korvun-sim: met %s in lobby %llu\n", meeting.partner.c_str(),
        static_cast<unsigned long long>(lobby.currentLobbyID()));
    std::fflush(stderr);
    code = 0;
    guard.met = true;
    return meeting;
}

int RunLobby(const LobbyOptions& options)
{
    // A headless engine runs the requests and routines a lobby starts (the ban check when one is configured).
    eng::HeadlessBackend backend;
    UseConfiguredServices(backend);
    eng::Engine engine(backend);
    Greeting greeting;
    SimLobbyMenu menu;
    // The lobby's set-up screens' controller, from the opened session on, stepped with every frame.
    std::optional<korvun::game::DoruvMultiplayerController> phase;
    // The lobby's chat, as the set-up screen's box holds it: hearing with the controller, so that a line the other
    // game types once this game's choices are in finds it.
    std::optional<korvun::game::ChatWindowManager> lobbyChat;
    // The lobby phase holds the session's lobby and transport: it and the chat let go of them first.
    const auto leaveLobbyPhase = [&] {
        if (lobbyChat && phase) phase->network().RemoveReceiver(*lobbyChat);
        lobbyChat.reset();
        phase.reset();
    };
    // The mode chosen before a lobby is hosted or searched for: the host's own, the guest's the lobby's.
    auto prepareLaunch = [&](bool versus) {
        korvun::game::MultiplayerMetadata metadata;
        metadata.versus = versus;
        menu.launcher()
            = std::make_shared<korvun::game::LaunchData>(korvun::game::Launcher::FloodPlains(), nullptr, metadata);
    };
    // The lobby phase steps after the session has taken the last frame's messages, as the window's frame runs it.
    const auto tick = [&](float seconds) {
        if (phase) phase->Update(seconds);
        engine.Tick();
    };
    nlohmann::ordered_json summary;
    std::string why;
    int code = 1;
    auto finish = [&](int exitCode, const std::string& reason) {
        leaveLobbyPhase();
        // The drawn id and the typed name must reach the file: the next run is the same player.
        const com::korvunworks::foundation::Error<> kept = korvun::game::App::FlushSharedSettings();
        if (kept.HasError()) summary["settingsNotSavedBecause"] = kept.ErrorText();
        summary["reason"] = reason;
        if (exitCode != 0 && !reason.empty()) std::fprintf(stderr, "korvun-sim: %s\n", reason.c_str());
        std::printf("%s\n", nlohmann::ordered_json { { "lobby", summary } }.dump().c_str());
        std::fflush(stdout);
        if (korvun::game::App::areSharedSettingsLoaded()) korvun::game::App::ForgetSharedSettings();
        return exitCode;
    };
    std::optional<LobbyMeeting> meeting = MeetInLobby(
        engine, options, tick, { &greeting }, summary, why, code,
        [&](korvun::game::LobbySession& opened) {
            phase.emplace(menu, opened.lobby(), opened.transport(), korvun::game::App::sharedSettings());
            lobbyChat.emplace(&opened.transport(), nullptr);
            opened.transport().AddReceiver(*lobbyChat);
            // The pair's co-op campaign, kept in the settings file; headless there are no store statistics.
            phase->campaignManager = std::make_unique<korvun::game::CoopCampaignManager>(
                korvun::game::CoopCampaignManager::Context { opened.transport(), opened.lobby(),
                    korvun::game::App::sharedSettings(), [&menu] { menu.SaveSettings(); }, nullptr });
            phase->Start();
            StoreLobbyPicks(options, korvun::game::App::sharedSettings());
            phase->FillMissingNameWords();
            if (!options.host.empty()) prepareLaunch(options.host == "versus");
        },
        [&] { leaveLobbyPhase(); });
    if (!meeting) {
        if (code == 2) {
            std::fprintf(stderr, "korvun-sim: %s\n", why.c_str());
            return 2;
        }
        return finish(code, why);
    }
    korvun::game::LobbySession& session = *meeting->session;
    korvun::game::VeskoLobbyManager& lobby = session.lobby();
    korvun::game::SteamNetworkManager& transport = session.transport();
    const auto runUntil = [&](const std::function<bool()>& done, double seconds) {
        return RunFramesUntil(tick, session, done, seconds);
    };
    if (phase && !menu.launcher() && lobby.lobbyMetaData() != nullptr) {
        prepareLaunch(meeting->versus);
        phase->PrepareGame();
    }
    const korvun::game::StoreIdentity identity { 0, meeting->name, 0, 0 };
    // Watched from the meeting on: the other game may go before its greeting arrives.
    int lost = 0;
    Clock::time_point lostAt {};
    transport.onDisconnect.Add([&] {
        ++lost;
        lostAt = Clock::now();
    });
    // A greeting that reaches the other game before it has taken this game's session is dropped there, so it is
    // sent again every half second until both games know they heard each other (bounded); then the line falls
    // quiet, so that a game gone is seen by its silence.
    const auto greet = [&] {
        transport.SendMethod(
            KorvunPacket::Target::Player, "LobbyGreeting", { identity.name, static_cast<int32_t>(greeting.stage()) });
    };
    greeting.answer = greet;
    greet();
    auto greeted = Clock::now();
    const auto greetAgain = [&] {
        if (greeting.done() || Clock::now() - greeted < std::chrono::milliseconds(500)) return;
        greet();
        greeted = Clock::now();
    };
    runUntil(
        [&] {
            if (greeting.done() || lost > 0) return true;
            greetAgain();
            return false;
        },
        10.0);
    // The last answer reaches the other game before this one may leave.
    if (greeting.done()) runUntil([&] { return lost > 0; }, 0.5);
    summary["heardPartner"] = greeting.heard.value_or("");
    summary["heardBack"] = greeting.heardBack;
    // A game that left is told as such below; one that stayed and did not answer is no meeting.
    const std::string unanswered = lost > 0 || greeting.done() ? std::string()
        : !greeting.heard                                      ? "the other game's greeting never came"
                                                               : "the other game did not hear this one's greeting";
    if (options.start && phase) {
        summary["lobbyPhase"] = RunLobbyPhase(
            options, *phase, *lobbyChat, menu, korvun::game::App::sharedSettings(), runUntil, [&] { return lost > 0; });
        // The other game hears the start before this one leaves.
        runUntil([&] { return lost > 0; }, 1.0);
    }

    const auto stayFrom = Clock::now();
    runUntil(
        [&] {
            if (lost > 0) return true;
            greetAgain();
            return false;
        },
        static_cast<double>(options.staySeconds));
    summary["partnerLost"] = lost > 0;
    if (lost > 0) {
        summary["stayedSecondsBeforeLoss"] = std::max(0.0, std::chrono::duration<double>(lostAt - stayFrom).count());
        summary["hostAfterLoss"] = lobby.isHosting();
    }
    summary["dropped"] = DroppedSummary(transport);
    greeting.answer = nullptr;
    lobby.CloseLobby();
    runUntil([] { return false; }, 0.2); // the leave reaches the service
    return finish(unanswered.empty() ? 0 : 1, unanswered);
}

} // namespace korvun::sim
