#pragma once

#include "game/matchrecords/lobby/NetworkReceiver.h"
#include "game/world/Simulator.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>
#include <cstdint>
#include <string>

namespace korvun::game {

class Clock;
class MultiplayerMatchDriver;

/// The speed of a match is agreed, never set by one player: a speed button becomes a request to the other game,
/// which answers it by fixed rules (a lower speed at once, a higher one only when both ask, a pause only when
/// both ask, a resume after a five-second countdown the host ends), and the agreed speed is applied on both sides
/// at once. Without a clock on screen (headless) the agreed speed goes to the turn clock directly. Its timings
/// are interface time: the match driver's real seconds.
class MultiplayerClockControls final : public IKorvunSubPacketReceiver {
public:
    enum class Request : int32_t { NONE = 0, PAUSE = 1, PLAY = 2, FAST = 3, FASTER = 4 };
    /// From the point of view of the player who answers.
    enum class Response : int32_t { NOCHANGE = 0, THEIRS = 1, MINE = 2 };
    static constexpr float kUnpauseSeconds = 5.0f;
    static constexpr float kBounceSeconds = 1.0f;

    MultiplayerClockControls(MultiplayerMatchDriver& multiplayer, Simulator& simulator);

    static Request SpeedToRequest(Simulator::GameSpeed speed);
    /// The request of the clock's speed now (the speed to restore while the match is paused for turn sync).
    Request CurrentRequest() const;

    /// The local player pressed a speed button: a request for it, or its withdrawal when it is already asked.
    void ChangeRequestStatus(Simulator::GameSpeed speed);
    void MakeRequest(Request request);
    /// Each frame: the resume countdown and the blinking of pending requests.
    void UpdateTimers(float seconds);
    void UpdateButtonStates();

    // ---- Receivers ----

    void ReceiveRequest(int32_t request);
    void ReceiveResponse(int32_t response, int32_t yourRequest, int32_t theirRequest);
    void SyncSpeedTo(int32_t speed);
    void SyncResume();

    bool noRequests() const;
    bool isTwoVotesLowest() const;
    bool isCountDownVote() const;
    bool isInstantVote() const;
    bool isMatchVote() const;
    /// The answer to the other player's pending request.
    Response CalculateResponse() const;

    /// What the clock's box under the speed buttons shows.
    struct PendingBox {
        bool shown = false;
        bool incoming = false; ///< The other player's request rather than this player's.
        bool countdown = false; ///< The agreed resume's countdown, with the whole seconds left.
        int32_t secondsLeft = 0;
        std::string text; ///< As the box shows it (English; the clock localises).
    };
    const PendingBox& pendingBox() const { return m_box; }
    /// How one speed button is lit: "on", "off" or "fasterfast", in white or a player's colour.
    struct ButtonLook {
        enum class Tint : int32_t { White = 0, Opponent = 1, Player = 2 };
        std::string state = "off";
        Tint tint = Tint::White;
        bool operator==(const ButtonLook&) const = default;
    };
    /// Pause, play, fast and faster, in that order.
    const std::array<ButtonLook, 4>& buttonLooks() const { return m_looks; }
    bool unpauseCountingDown() const { return m_unpause.running; }

    /// What the voting did in this game, as the summary reports it.
    struct Tally {
        int32_t requested = 0; ///< Requests this player made (withdrawals included).
        int32_t answered = 0; ///< The other player's requests answered.
        int32_t agreed = 0; ///< Agreed speeds applied here.
        int32_t resumed = 0; ///< Agreed resumes after the countdown.
    };
    const Tally& tally() const { return m_tally; }

    /// The other player asked for a speed (not a withdrawal); the answer has gone back.
    eng::Event<Request> opponentRequested;

    /// Set only while the voter itself changes the clock's speed: the clock's buttons then act directly.
    bool allowChange = false;
    Request playerRequest = Request::NONE;
    Request opponentRequest = Request::NONE;
    bool bounceOn = false;

    const ReceiverMembers& NetworkMembers() const override { return m_members; }

private:
    struct Timer {
        float duration = 0.0f;
        float elapsed = 0.0f;
        bool running = false;
        void Restart()
        {
            elapsed = 0.0f;
            running = true;
        }
        bool Elapsed() const { return elapsed >= duration; }
    };

    /// The clock on screen, found once it is there.
    Clock* FindClock();
    /// The agreed speed on the clock (or, without one, on the turn clock), held back while paused for sync.
    void Apply(Simulator::GameSpeed speed);
    void ShowBox(bool incoming);
    void HideBox();
    void ShowBoxWhilePending();

    MultiplayerMatchDriver& m_multiplayer;
    Simulator& m_simulator;
    eng::Handle<Clock> m_clock;
    ReceiverMembers m_members;
    Timer m_unpause { kUnpauseSeconds };
    Timer m_bounce { kBounceSeconds };
    bool m_resumeSent = false;
    PendingBox m_box;
    std::array<ButtonLook, 4> m_looks;
    Tally m_tally;
};

} // namespace korvun::game
