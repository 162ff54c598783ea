#pragma once

#include "game/world/SimulationInterfaces.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Scenes.h"
#include "eng/core/Script.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace eng {
class Button;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class GameSettings;

class GameView;

/// The debug window's panel of developer buttons. It stands in the turn clock under "DebugButtons" and does
/// nothing there.
class DebugButtons : public eng::Script, public ISimulateQ0, public ISimulationSetup {
    ENG_SCRIPT(DebugButtons, 0)

public:
    using SliderEvent = std::function<void(eng::Button&, const std::string&)>;
    static constexpr float kButtonHeight = 44.0f;
    /// The buttons that count a competitive win or loss against a player of the same rank.
    static constexpr const char* kVersusWinLabel = "Versus Win";
    static constexpr const char* kVersusLossLabel = "Versus Loss";
    /// The button that opens the language beta's popup.
    static constexpr const char* kLanguageBetaLabel = "Language Beta";

    /// The panel over the whole of the parent, with the buttons that give the pot of gold and move the versus rank.
    static DebugButtons& Build(eng::Transform& parent, const std::string& name, GameSettings& settings);

    /// A new button under the others; a click calls the callback with the button and its label.
    eng::Button& AddButton(const std::string& title, SliderEvent callback);
    /// Every scene object of exactly that name, active or not, switched on or off.
    static void ToggleThese(const std::string& name, bool state);
    /// The object of every active component of the type switched on or off.
    template <class T> static void ToggleThese(bool state)
    {
        for (T* component : eng::Engine::Current().GetScenes().FindAllOfType<T>())
            component->GetEntity().SetActive(state);
    }
    /// Money, every initiative unlocked, ten soldiers in training and the trained monkey among the advisors.
    void GivePotOfGold();
    /// The desktop: the multiplayer map's background picture of this map, written into the packaged data.
    void SaveMinimapBackground();
    void ApplyCinematics() { }

    void SimulateQ0(WorldSimulation&, WorldController&) override { }
    void Setup(WorldSimulation&, WorldController&, LoadPhase) override { }

    eng::Handle<eng::UiRect> content;
    eng::Handle<GameView> gameView;
    std::set<std::string> disabled;
    std::vector<eng::Handle<eng::Button>> buttons;

private:
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
