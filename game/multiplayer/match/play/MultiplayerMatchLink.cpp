/*
 * Each frame ticks the lobby session and then handles a single stage: running out a leave, waiting
 * for the level, waiting for the menus to take the session back, or watching the running match.
 * The stage is read from m_leaveUntil, m_started and m_partyReturn, tested in that order; a
 * negative time means the moment has not come. The lobby is closed on leaving or on destruction,
 * unless the session was handed back first.
 */
#include "game/multiplayer/match/play/MultiplayerMatchLink.h"

#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/world/WorldController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "foundation/core/Log.h"

namespace korvun::game {

using korvun::engine::Log;

MultiplayerMatchLink& MultiplayerMatchLink::Keep(
    eng::Scenes& scenes, std::shared_ptr<LobbySession> session, std::shared_ptr<LaunchData> launch)
{
    eng::Entity& entity = scenes.KeptAcrossLoads().CreateEntity("Multiplayer Match Link");
    MultiplayerMatchLink& link = entity.Add<MultiplayerMatchLink>();
    link.m_session = std::move(session);
    link.m_launch = std::move(launch);
    return link;
}

MultiplayerMatchLink::MultiplayerMatchLink() = default;
MultiplayerMatchLink::~MultiplayerMatchLink() = default;

MultiplayerMatchDriver* MultiplayerMatchLink::driver() const
{
    WorldController* world = m_world.Get();
    return world != nullptr ? world->GetEntity().Get<MultiplayerMatchDriver>() : nullptr;
}

WorldController* MultiplayerMatchLink::FindMatchWorld() const
{
    WorldController* world = eng::Engine::Current().GetScenes().FindOfType<WorldController>();
    // A world lacking its simulation or launch data counts as absent, so OnFrame looks again next
    // frame.
    if (world == nullptr || world->simulation == nullptr || world->launchdata == nullptr) return nullptr;
    // A world of another launch (the menus' backdrop, a game started before) is not this match's.
    if (!m_launch || world->launchdata->lobbyID != m_launch->lobbyID) return nullptr;
    return world;
}

void MultiplayerMatchLink::StartMatch(WorldController& world)
{
    m_world = &world;
    // Never reset: once the world goes, OnFrame leaves the lobby instead of starting a second
    // match.
    m_started = true;
    MultiplayerMatchDriver::Start(
        world, m_session->transport(), &m_session->lobby(), eng::Engine::Current().GetClock());
    Log::Info("The match of lobby {0} starts on {1}", std::to_string(m_launch->lobbyID),
        m_launch->meta != nullptr ? m_launch->meta->ident : std::string("(no map)"));
}

void MultiplayerMatchLink::Leave(const char* why)
{
    // The first leave wins; a later call would close the lobby again and push the deadline back.
    if (m_leaveUntil >= 0.0) return;
    Log::Multiplayer("Leaving the match's lobby: {0}", why);
    if (m_session) m_session->lobby().CloseLobby();
    m_leaveUntil = eng::Engine::Current().GetClock().RealSeconds() + kLeaveSeconds;
}

std::shared_ptr<LobbySession> MultiplayerMatchLink::TakeBack()
{
    if (!m_partyReturn || m_leaveUntil >= 0.0 || !m_session) return nullptr;
    // Moving the session out first leaves m_session null, so OnDestroyed does not close the lobby
    // the menus are taking over.
    std::shared_ptr<LobbySession> session = std::move(m_session);
    eng::Destroy(GetEntity());
    return session;
}

void MultiplayerMatchLink::ReturnToLobby(MultiplayerMatchDriver& match)
{
    // Dereferences the match's result unchecked, so the caller must have seen it set, as OnFrame
    // does.
    m_partyReturn = PartyReturn { match.partyReturn()->wasWin, match.partyReturn()->difficulty };
    m_returnedAt = eng::Engine::Current().GetClock().RealSeconds();
    match.LeaveForLobby();
    Log::Multiplayer("Going back to lobby {0} with the other player", std::to_string(m_launch->lobbyID));
    // The menus open on the lobby's set-up screen, where the two meet again.
    App::LoadMenu(ExitData(m_launch, nullptr, ExitData::Command::ShowMultiplayerLobbyScreen));
}

void MultiplayerMatchLink::OnFrame()
{
    if (!m_session) return;
    const double now = eng::Engine::Current().GetClock().RealSeconds();
    const float seconds = m_lastFrameAt < 0.0 ? 0.0f : static_cast<float>(now - m_lastFrameAt);
    m_lastFrameAt = now;
    // The level wait runs from the first frame with a session: first seen at 10 s, the link gives
    // up once the clock passes 130 s.
    if (m_keptAt < 0.0) m_keptAt = now;
    // The lobby's waits count real time here too: a match does not stop for the game's speed.
    m_session->Tick(seconds, seconds);
    // Comes after the tick so that the session keeps running until the deadline: left at 50 s, it
    // ends on the first frame at or past 50.25 s.
    if (m_leaveUntil >= 0.0) {
        if (now >= m_leaveUntil) eng::Destroy(GetEntity());
        return;
    }
    if (!m_started) {
        if (WorldController* world = FindMatchWorld()) {
            StartMatch(*world);
        } else if (now - m_keptAt > kLevelWaitSeconds) {
            Log::Error("The match's level did not come up within {0} seconds", static_cast<int>(kLevelWaitSeconds));
            Leave("its level never came up");
        }
        return;
    }
    // Must precede the world check below, which would otherwise close the lobby as soon as the
    // finished match's world is gone.
    if (m_partyReturn) {
        if (now - m_returnedAt > kLevelWaitSeconds) Leave("the menus never took the lobby back");
        return;
    }
    if (MultiplayerMatchDriver* match = driver(); match != nullptr && match->partyReturn()) {
        ReturnToLobby(*match);
        return;
    }
    if (m_world.Get() == nullptr) Leave("its world is gone");
}

void MultiplayerMatchLink::OnDestroyed()
{
    // A set m_leaveUntil means Leave has already closed the lobby.
    if (m_session && m_leaveUntil < 0.0) m_session->lobby().CloseLobby();
    m_session.reset();
}

} // namespace korvun::game
