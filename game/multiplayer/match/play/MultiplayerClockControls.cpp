/*
 * Turns speed-button presses into votes exchanged by the two games and applies the outcome.
 * MakeRequest sends the local vote, the other game's ReceiveRequest stores it and judges it with
 * CalculateResponse, and ReceiveResponse on the asking side sends the winning speed as
 * SyncSpeedTo. A resume from pause takes a further step: SyncSpeedTo starts a countdown,
 * UpdateTimers runs it down, and the host sends SyncResume. The two pending votes, the box, the
 * button looks and the timers are shared by all these steps, so UpdateButtonStates has to follow a
 * change to a vote or to the speed.
 */
#include "game/multiplayer/match/play/MultiplayerClockControls.h"

#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/view/Clock.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"

#include <cmath>
#include <functional>

namespace korvun::game {

using GameSpeed = Simulator::GameSpeed;
using Target = KorvunPacket::Target;

namespace {

constexpr const char* kOutgoing = "You have requested a speed change.";
constexpr const char* kIncoming = "The other player has requested a speed change.";

bool IsFastRequest(MultiplayerClockControls::Request request)
{
    using Request = MultiplayerClockControls::Request;
    return request == Request::FAST || request == Request::FASTER;
}

} // namespace

// UpdateButtonStates already asks the driver for its sync state and may search its scene for the
// clock, so the driver must be in a scene before this object is built.
MultiplayerClockControls::MultiplayerClockControls(MultiplayerMatchDriver& multiplayer, Simulator& simulator)
    : m_multiplayer(multiplayer)
    , m_simulator(simulator)
{
    // The names must match the strings passed to SendImmediateMethod below, as the other game
    // finds the handler by name.
    m_members
        .Method<int32_t>(
            "ReceiveRequest", std::function<void(int32_t)>([this](int32_t request) { ReceiveRequest(request); }))
        .Method<int32_t, int32_t, int32_t>("ReceiveResponse",
            std::function<void(int32_t, int32_t, int32_t)>(
                [this](int32_t response, int32_t yours, int32_t theirs) { ReceiveResponse(response, yours, theirs); }))
        .Method<int32_t>("SyncSpeedTo", std::function<void(int32_t)>([this](int32_t speed) { SyncSpeedTo(speed); }))
        .Method<>("SyncResume", std::function<void()>([this] { SyncResume(); }));
    UpdateButtonStates();
}

MultiplayerClockControls::Request MultiplayerClockControls::SpeedToRequest(GameSpeed speed)
{
    switch (speed) {
    case GameSpeed::Pause:
        return Request::PAUSE;
    case GameSpeed::Play:
        return Request::PLAY;
    case GameSpeed::Fast:
        return Request::FAST;
    default:
        // Faster and Uber both end here, as the vote has no step above FASTER.
        return Request::FASTER;
    }
}

MultiplayerClockControls::Request MultiplayerClockControls::CurrentRequest() const
{
    // A pause for turn sync must not pass for a voted one: with a cached speed of Fast, a PLAY
    // vote is a plain slowdown, while judged against Pause it would start the resume countdown.
    return SpeedToRequest(m_multiplayer.pausedForSync() ? m_multiplayer.cachedSpeed() : m_simulator.GetGameSpeed());
}

void MultiplayerClockControls::ChangeRequestStatus(GameSpeed speed)
{
    const Request request = SpeedToRequest(speed);
    // Asking for the speed already running is dropped without a message.
    if (request == CurrentRequest()) return;
    // Each player has one vote: another speed replaces it, the same speed again sends NONE. With
    // FAST pending, pressing Fast withdraws it and pressing Faster turns it into FASTER.
    MakeRequest(request == playerRequest ? Request::NONE : request);
}

void MultiplayerClockControls::MakeRequest(Request request)
{
    playerRequest = request;
    ++m_tally.requested;
    m_multiplayer.transport().SendImmediateMethod(Target::Player, "ReceiveRequest", { static_cast<int32_t>(request) });
    if (!noRequests()) ShowBox(false);
    UpdateButtonStates();
}

bool MultiplayerClockControls::noRequests() const
{
    return playerRequest == Request::NONE && opponentRequest == Request::NONE;
}

bool MultiplayerClockControls::isTwoVotesLowest() const
{
    // Both votes must be above the current speed, but they need not be equal; CalculateResponse
    // then takes the lower one.
    const Request current = CurrentRequest();
    return IsFastRequest(playerRequest) && IsFastRequest(opponentRequest) && playerRequest > current
        && opponentRequest > current;
}

bool MultiplayerClockControls::isCountDownVote() const
{
    return CurrentRequest() == Request::PAUSE && opponentRequest == Request::PLAY;
}

bool MultiplayerClockControls::isInstantVote() const
{
    // NONE is 0 and so below every speed, which makes a withdrawal pass here too. It comes back as
    // SyncSpeedTo(0), which changes no speed but hides the box once no vote is left. PAUSE is
    // excluded because it needs both votes.
    return opponentRequest < CurrentRequest() && opponentRequest != Request::PAUSE;
}

bool MultiplayerClockControls::isMatchVote() const
{
    return CurrentRequest() != Request::PAUSE && playerRequest == Request::PAUSE && opponentRequest == Request::PAUSE;
}

MultiplayerClockControls::Response MultiplayerClockControls::CalculateResponse() const
{
    // Example at PLAY: this player wants FASTER (4) and the other FAST (3); 3 > 4 is false, so the
    // answer is THEIRS and both go to FAST.
    if (isTwoVotesLowest()) return opponentRequest > playerRequest ? Response::MINE : Response::THEIRS;
    if (isCountDownVote() || isInstantVote() || isMatchVote()) return Response::THEIRS;
    return Response::NOCHANGE;
}

void MultiplayerClockControls::ReceiveRequest(int32_t request)
{
    // The number comes from the other game, so it is checked before it is cast to the enum.
    if (request < 0 || request > static_cast<int32_t>(Request::FASTER)) return;
    // Starts the blink in its lit half, so a new request shows at once for a full second.
    bounceOn = true;
    m_bounce.Restart();
    // Must be stored before CalculateResponse runs, which judges the fields and takes no
    // arguments.
    opponentRequest = static_cast<Request>(request);
    if (!noRequests()) ShowBox(true);
    UpdateButtonStates();
    ++m_tally.answered;
    // The votes are swapped for the reader: what is the opponent's here arrives as yourRequest
    // there, and this player's own as theirRequest.
    m_multiplayer.transport().SendImmediateMethod(Target::Player, "ReceiveResponse",
        { static_cast<int32_t>(CalculateResponse()), static_cast<int32_t>(opponentRequest),
            static_cast<int32_t>(playerRequest) });
    if (opponentRequest != Request::NONE) opponentRequested.Invoke(opponentRequest);
}

// Runs on the side that asked. MINE and THEIRS are the answering player's words, so MINE selects
// theirRequest. The speed is taken from the message and not from the fields, so it is the vote
// that was judged even if this player has pressed another button since.
void MultiplayerClockControls::ReceiveResponse(int32_t response, int32_t yourRequest, int32_t theirRequest)
{
    switch (static_cast<Response>(response)) {
    case Response::MINE:
        m_multiplayer.transport().SendImmediateMethod(Target::AllPlayers, "SyncSpeedTo", { theirRequest });
        break;
    case Response::THEIRS:
        m_multiplayer.transport().SendImmediateMethod(Target::AllPlayers, "SyncSpeedTo", { yourRequest });
        break;
    default:
        break;
    }
}

void MultiplayerClockControls::SyncSpeedTo(int32_t speed)
{
    if (speed < 0 || speed > static_cast<int32_t>(Request::FASTER)) return;
    const auto agreed = static_cast<Request>(speed);
    // Only votes for the agreed speed are used up; a vote for another speed stays pending and can
    // still be matched later.
    if (opponentRequest == agreed) opponentRequest = Request::NONE;
    if (playerRequest == agreed) playerRequest = Request::NONE;
    ++m_tally.agreed;
    switch (agreed) {
    case Request::PAUSE:
        Apply(GameSpeed::Pause);
        break;
    case Request::PLAY:
        if (CurrentRequest() != Request::PAUSE) {
            Apply(GameSpeed::Play);
        } else {
            // A resume does not touch the speed yet. The sent flag is cleared so that the host can
            // end this new countdown as well.
            m_unpause.Restart();
            m_resumeSent = false;
        }
        break;
    case Request::FAST:
        Apply(GameSpeed::Fast);
        break;
    case Request::FASTER:
        Apply(GameSpeed::Faster);
        break;
    case Request::NONE:
        break;
    }
    // The PLAY votes are already gone while the countdown runs, so without the second test the box
    // would close as soon as it started.
    if (noRequests() && !m_unpause.running) HideBox();
    UpdateButtonStates();
}

void MultiplayerClockControls::SyncResume()
{
    if (playerRequest == Request::PLAY) playerRequest = Request::NONE;
    if (opponentRequest == Request::PLAY) opponentRequest = Request::NONE;
    // A fresh timer is not running, which stops the countdown; otherwise UpdateTimers would put
    // the countdown text back on the next frame.
    m_unpause = Timer { kUnpauseSeconds };
    ShowBoxWhilePending();
    ++m_tally.resumed;
    Apply(GameSpeed::Play);
    UpdateButtonStates();
}

void MultiplayerClockControls::UpdateTimers(float seconds)
{
    // This part comes before the noRequests return because an agreed resume usually leaves no vote
    // pending.
    if (m_unpause.running) {
        m_unpause.elapsed += seconds;
        const float left = std::max(0.0f, m_unpause.duration - m_unpause.elapsed);
        m_box.shown = true;
        m_box.countdown = true;
        // Rounded up, so 3.2 seconds left shows as 4, and 0 appears only when the time is used up.
        m_box.secondsLeft = static_cast<int32_t>(std::ceil(left));
        m_box.text = "The game will resume in " + std::to_string(m_box.secondsLeft);
        if (Clock* clock = FindClock()) clock->UpdatePendingBox(true, m_box.incoming, true, left);
        // The timer keeps running until SyncResume arrives, so the flag keeps the host from
        // sending it again every frame. The other game waits at 0 for the message.
        if (m_unpause.Elapsed() && !m_resumeSent && m_multiplayer.transport().isHosting()) {
            m_resumeSent = true;
            m_multiplayer.transport().SendImmediateMethod(Target::AllPlayers, "SyncResume", {});
        }
    }
    if (noRequests()) return;
    m_bounce.elapsed += seconds;
    if (m_bounce.running && m_bounce.Elapsed()) {
        m_bounce.Restart();
        bounceOn = !bounceOn;
        UpdateButtonStates();
    }
}

void MultiplayerClockControls::UpdateButtonStates()
{
    const Request current = CurrentRequest();
    const bool faster = m_simulator.IsSpeed(GameSpeed::Faster) || m_simulator.IsSpeed(GameSpeed::Uber);
    // Same order as m_looks, which is indexed alongside it.
    constexpr Request kButtons[] = { Request::PAUSE, Request::PLAY, Request::FAST, Request::FASTER };
    for (size_t i = 0; i < m_looks.size(); ++i) {
        const Request button = kButtons[i];
        ButtonLook& look = m_looks[i];
        const bool pending = button == playerRequest || button == opponentRequest;
        if (button == current)
            look.state = faster ? "fasterfast" : "on";
        else if (pending && bounceOn)
            look.state = button == Request::FASTER ? "fasterfast" : "on";
        else
            look.state = "off";
        look.tint = ButtonLook::Tint::White;
        // The player's tint is set after the opponent's, so it wins when both ask for the same
        // speed.
        if (bounceOn && button == opponentRequest) look.tint = ButtonLook::Tint::Opponent;
        if (bounceOn && button == playerRequest) look.tint = ButtonLook::Tint::Player;
    }
    // Blinking stops with the last vote; bounceOn keeps its value, which no longer matters because
    // no button is pending.
    m_bounce.running = !noRequests();
    if (Clock* clock = FindClock()) {
        std::array<std::string, 4> states;
        std::array<eng::Color, 4> tints;
        for (size_t i = 0; i < m_looks.size(); ++i) {
            states[i] = m_looks[i].state;
            tints[i] = m_looks[i].tint == ButtonLook::Tint::Opponent ? clock->opponentColour
                : m_looks[i].tint == ButtonLook::Tint::Player        ? clock->playerColour
                                                                     : eng::Color::White();
        }
        clock->ShowVoteLooks(states, tints);
    }
}

Clock* MultiplayerClockControls::FindClock()
{
    // The handle is used while its clock exists; after that each call searches the loaded scenes
    // again until a clock is found.
    if (Clock* shown = m_clock.Get()) return shown;
    Clock* found = m_multiplayer.GetEntity().GetScene().GetEngine().GetScenes().FindOfType<Clock>();
    if (found != nullptr) m_clock = eng::Handle<Clock>(*found);
    return found;
}

void MultiplayerClockControls::Apply(GameSpeed speed)
{
    const bool heldForSync = m_multiplayer.pausedForSync();
    // Lets the clock's handlers below set the speed; without it they would treat the call as a
    // button press and ask for a vote again.
    allowChange = true;
    if (Clock* clock = FindClock()) {
        switch (speed) {
        case GameSpeed::Pause:
            clock->OnPause();
            break;
        case GameSpeed::Play:
            clock->OnPlay();
            break;
        case GameSpeed::Fast:
            clock->OnFastForward();
            break;
        default:
            clock->OnFasterForward();
            break;
        }
    } else {
        m_simulator.SetSpeedInterval(speed);
    }
    allowChange = false;
    // Paused for turn sync, the agreed speed waits for the sync to end.
    if (heldForSync) {
        // Read back from the simulator, so the speed to restore is the one really set. This must
        // come before the pause on the next line, or Pause itself would be cached.
        m_multiplayer.UpdateCachedSpeed(m_simulator.GetGameSpeed());
        m_simulator.SetSpeedIntervalPastLock(GameSpeed::Pause);
    }
}

void MultiplayerClockControls::ShowBox(bool incoming)
{
    m_box.shown = true;
    m_box.incoming = incoming;
    m_box.countdown = false;
    m_box.text = incoming ? kIncoming : kOutgoing;
    if (Clock* clock = FindClock()) clock->UpdatePendingBox(true, incoming, false);
}

void MultiplayerClockControls::HideBox()
{
    m_box = PendingBox {};
    if (Clock* clock = FindClock()) clock->UpdatePendingBox(false, false, false);
}

void MultiplayerClockControls::ShowBoxWhilePending()
{
    // The player's own vote takes precedence over the other's. A vote can outlast a resume: a FAST
    // vote made while paused is still pending after both go to PLAY.
    if (playerRequest != Request::NONE)
        ShowBox(false);
    else if (opponentRequest != Request::NONE)
        ShowBox(true);
    else
        HideBox();
}

} // namespace korvun::game
