#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <optional>

namespace eng {
class Image;
class Transform;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class Animal;
class DoruvMultiplayerController;

/// A marker of the lobby screens showing the local player's or the other player's avatar animal; while shown it
/// follows the animal changes of the lobby phase.
class MultiplayerPin : public eng::Script {
    ENG_SCRIPT(MultiplayerPin, 0)

public:
    static constexpr const char* LOCAL_STATE = "local";
    static constexpr const char* OPPONENT_STATE = "opponent";
    static constexpr const char* EMPTY_STATE = "none";

    /// A pin in its own square under the parent, hidden.
    static MultiplayerPin& Build(eng::Transform& parent, DoruvMultiplayerController* controller);

    void Show(bool forLocalPlayer);
    void Hide();
    void OnAnimalChange();
    void UnsubscribeAnimalChangeListeners();

    DoruvMultiplayerController* multiplayerController = nullptr;
    eng::Handle<korvun::engine::StateSprite> selectedPlayerStateSprite;
    eng::Handle<eng::Image> animalSprite;
    /// The animal the pin stands for now; none before the first.
    const Animal* shownAnimal = nullptr;

protected:
    void OnDestroyed() override { UnsubscribeAnimalChangeListeners(); }

private:
    std::optional<int32_t> m_animalListener;
    DoruvMultiplayerController* m_listenedTo = nullptr;
};

} // namespace korvun::game
