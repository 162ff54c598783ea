/*
 * Lets a headless run talk to real web services: one function picks the transport, one drains it
 * at the end, and one asks for the weekly challenge. UseConfiguredServices has to run before the
 * other two, because they use whatever transport the backend holds by then. Both waits measure
 * real time on the steady clock, so a silent server delays the run but cannot hang it.
 */
#include "apps/korvun-sim/SimServices.h"

#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/GameServiceEndpoint.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/multiplayer/match/play/MPStatsServerInteractor.h"

#include "foundation/server/KorvunUGC.h"

#include "eng/backends/headless/HeadlessBackend.h"
#include "eng/core/Engine.h"
#include "eng/net/CurlTransport.h"
#include "eng/net/Transport.h"

#include <chrono>
#include <memory>
#include <thread>

namespace korvun::sim {

bool UseConfiguredServices(eng::HeadlessBackend& backend)
{
    const bool configured = !korvun::game::GameServiceEndpoint::BaseUrl().empty()
        || !korvun::game::MPStatsServerInteractor::SERVER_BASE_URL().empty()
        || !com::korvunworks::foundation::KorvunUGC::ConfiguredRootURL().empty()
        || !korvun::game::Analytics::Endpoint().empty();
    // The backend takes ownership of the new transport. With no endpoint set, the one it already
    // has stays in place.
    if (configured) backend.SetTransport(std::make_unique<eng::CurlTransport>());
    return configured;
}

void FinishServiceRequests(eng::HeadlessBackend& backend)
{
    eng::Transport* transport = backend.GetTransport();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls the transport alone, without ticking the engine. After five seconds the loop ends even
    // with requests still in flight.
    while (transport->InFlight() > 0 && std::chrono::steady_clock::now() < until) {
        transport->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::optional<ServiceChallenge> AskChallengeService(eng::Engine& engine, std::string& why)
{
    using korvun::game::ChallengeManager;
    // Leaves `why` untouched, which lets a caller who passed it empty tell "no service" from a
    // failed request.
    if (korvun::game::GameServiceEndpoint::BaseUrl().empty()) return std::nullopt;
    ChallengeManager::OperationWords words = ChallengeManager::ReadOperationWords();
    ChallengeManager manager(korvun::game::App::SharedPlayerSettings(), std::move(words.left), std::move(words.right));
    bool built = false, failed = false;
    // Both signals are connected before the request starts, so an answer given during the call
    // itself is not missed.
    const eng::Connection whenBuilt = manager.onChallengeDataCreated.Connect([&] { built = true; });
    const eng::Connection whenFailed = manager.onChallengeDataRetrievalFailed.Connect([&] { failed = true; });
    manager.GetLatestChallengeData(engine, 0);
    // The request runs on the machine's clock: frames are ticked until it ends, for at most its own timeout.
    const auto until = std::chrono::steady_clock::now()
        + std::chrono::duration<float>(korvun::game::GameServiceEndpoint::TimeoutSeconds() + 5.0f);
    // With a timeout of 10 seconds this gives up after 15, leaving a request that times out a
    // margin to report its failure.
    while (!built && !failed && std::chrono::steady_clock::now() < until) {
        engine.Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    manager.OnDestroy();
    const auto& served = ChallengeManager::serverDateTime();
    if (!built || !served) {
        why = "the game service at " + korvun::game::GameServiceEndpoint::BaseUrl()
            + " gave no weekly challenge (the warning above says why); give --seed-offset and --week to play it "
              "offline";
        return std::nullopt;
    }
    ServiceChallenge challenge;
    challenge.seedOffset = manager.seedOffset;
    // The week comes from the server's date, not the machine's clock, which is why a missing date
    // counts as failure above.
    challenge.week = ChallengeManager::WeeklySeed(*served, 0) / ChallengeManager::kSeedsPerWeek;
    return challenge;
}

} // namespace korvun::sim
