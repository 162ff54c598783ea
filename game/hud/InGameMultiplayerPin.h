#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class Image;
} // namespace eng

namespace korvun::engine {
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

class WorldController;

/// A running or finished match's marker of one player: the local player's avatar animal from the settings, or the
/// other player's as the lobby gave it, on the state of whose it is.
class InGameMultiplayerPin final : public eng::Script {
    ENG_SCRIPT(InGameMultiplayerPin, 0)

public:
    static constexpr const char* LOCAL_STATE = "local";
    static constexpr const char* OPPONENT_STATE = "opponent";
    static constexpr const char* EMPTY_STATE = "none";

    /// The other player's animal is the one the lobby gave; one outside the table shows the default animal.
    void Show(bool forLocalPlayer, WorldController& worldController);
    void Hide();

    eng::Handle<korvun::engine::StateSprite> selectedPlayerStateSprite;
    eng::Handle<eng::Image> animalSprite;

    void Reflect(eng::Fields& fields) override;
};

} // namespace korvun::game
