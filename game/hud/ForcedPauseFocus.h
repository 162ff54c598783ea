#pragma once

#include "game/events/BaseGameDecisions.h"
#include "game/view/GameCamera.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <cstdint>
#include <optional>

namespace korvun::game {

class DecisionWindow;
class EventPopup;
class Token;

/// What the game screen does while an overdue card holds the game still: the event popup steps out of sight,
/// the card's marker stays answerable under the dialogs' limits, and the camera flies to the marker. When the
/// card lets go, the camera flies back to the view the player had, unless the player moved it since, and the
/// popup comes back (once the decision window, which keeps it out of sight too, has closed).
class ForcedPauseFocus {
public:
    using Card = BaseGameDecisions::EngagedDecision;
    /// The close view of the marker and how fast the camera gets there (the share of the flight a second).
    static constexpr float kMarkerZoom = 0.1f;
    static constexpr float kFlightSpeed = 2.0f;
    /// How fast the camera flies back to the player's view.
    static constexpr float kReturnSpeed = 1.0f;

    /// Follows the cards of this decision system from now on, on the screen of the window.
    void Listen(BaseGameDecisions& decisions, DecisionWindow& window);

private:
    void Hold(const Card& card, DecisionWindow& window);
    void Let(DecisionWindow& window);
    static GameCamera* Camera(DecisionWindow& window);
    static EventPopup* Popup(DecisionWindow& window);

    eng::Connection m_forcedPause;
    int32_t m_held = 0; ///< Cards holding the game, each with one hide of the popup.
    std::optional<GameCamera::Waypoint> m_returnView; ///< The player's view before the first card took it.
    uint32_t m_returnGeneration = 0; ///< The camera's gesture count when the camera was taken.
};

} // namespace korvun::game
