#pragma once

#include "game/app/settings/ButtonEvents.h"
#include "game/world/SimulationInterfaces.h"
#include "game/world/Simulator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Methods.h"
#include "eng/core/Script.h"

#include <array>
#include <string>

namespace eng {
class Entity;
class Image;
class Label;
class PanelGroup;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class GameView;

/// The date and the row of speed buttons over the map. The buttons ask the turn clock for a speed within the
/// region's speed lock and explain a refusal on the game view's error box; while something other than the
/// player holds time still the pause button is red and the lights stay red. The desktop keys pause, play, speed
/// up, and pause again back to the speed used before.
class Clock final : public eng::Script, public ISimulateQ0, public ISimulationSetup {
    ENG_SCRIPT(Clock, 0)
    ENG_METHODS(OnPause, OnPlay, OnFastForward, OnFasterForward, OnUberFast)

public:
    enum class Button : int32_t { Pause = 0, Play = 1, Fast = 2, Uber = 3 };
    /// How long a refusal stays on the error box, seconds.
    static constexpr float kRefusalSeconds = 1.7f;

    void OnPause();
    void OnPlay();
    void OnFastForward();
    void OnFasterForward();
    void OnUberFast();

    /// Lights one button with the look `on_state` ("on", "red" or "fasterfast"); the others are "off". The faster
    /// button is lit with the fast one.
    void ApplyPressedState(Button button, std::string_view on_state);
    /// Whether the player's press takes effect on the lights: not while time is held by something else.
    bool CanChangeControls() const { return !isForcePaused; }
    /// The date and the month's progress.
    void ReloadGui();
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;

    /// The desktop keys; each answers whether it used the key.
    bool OnPauseButton(const ButtonEvents::Key& key);
    bool OnPlayButton(const ButtonEvents::Key& key);
    bool OnFastButton(const ButtonEvents::Key& key);
    bool OnFasterButton(const ButtonEvents::Key& key);
    /// Registers the desktop keys on the view's key listener (and forgets those of an earlier one).
    void ListenTo(ButtonEvents& events);

    /// The desktop's box under the clock telling of a speed change waiting for both players of a match: with
    /// `timer` the countdown to the agreed resume (`secondsLeft`, whole seconds), otherwise whose request it is.
    /// The match's speed voting calls it; a screen without the box ignores it.
    void UpdatePendingBox(bool show, bool incoming, bool timer, float secondsLeft = 0.0f);

    /// The match's speed voting lights every button itself: pause, play, fast and faster, each with its look
    /// ("on", "off" or "fasterfast") and tint (white for none).
    void ShowVoteLooks(const std::array<std::string, 4>& looks, const std::array<eng::Color, 4>& tints);

    /// The look a button has now: "pause", "play", "fast" or the desktop's "faster".
    std::string LookOf(std::string_view button) const;

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void Reflect(eng::Fields& fields) override;

    eng::Handle<GameView> gameView;
    eng::Handle<eng::Label> dayText;
    /// Shown while game time stands still, over the date.
    eng::Handle<eng::PanelGroup> pauseIndicator;
    eng::Handle<eng::Image> pauseBackground;
    eng::Handle<eng::Image> playBackground;
    eng::Handle<eng::Image> fastBackground;
    eng::Handle<eng::Image> fasterBackground; ///< Desktop only.
    eng::Color onColor { 0.93f, 0.78f, 0.36f, 1 };
    eng::Color offColor { 0.26f, 0.29f, 0.33f, 1 };
    eng::Color redColor { 0.78f, 0.16f, 0.14f, 1 };
    eng::Color fasterColor { 0.96f, 0.55f, 0.2f, 1 };

    /// The desktop's pending speed change: its box, text and the icon with the looks "incoming" and "outgoing".
    eng::Handle<eng::Entity> pendingBox;
    eng::Handle<eng::Label> pendingText;
    eng::Handle<korvun::engine::StateSprite> pendingIcon;
    /// The colours the match's speed voting lights the other player's and this player's requests with.
    eng::Color opponentColour { 0.86f, 0.27f, 0.22f, 1 };
    eng::Color playerColour { 0.25f, 0.62f, 0.93f, 1 };

    Button selected = Button::Play;
    bool isForcePaused = false;
    /// The speed the desktop pause key returns to.
    Simulator::GameSpeed priorSpeed = Simulator::GameSpeed::Play;

private:
    Simulator* Turns() const;
    WorldController* World() const;
    /// Whether the region's speed lock allows `speed`; otherwise the refusal is queued on the error box.
    bool Allows(Simulator::GameSpeed speed, const char* refusal) const;
    /// In a match the press goes to the other player as a request instead.
    bool MatchTakes(Simulator::GameSpeed speed) const;
    void Lit(std::string_view on_state);
    /// The turn clock when a desktop key may act (the headquarters stands, nothing holds time, no tutorial, no
    /// window), else none.
    Simulator* KeysAllowed() const;
    void Tint(eng::Image* image, std::string_view look) const;
    void ForgetKeys();

    std::string m_looks[4] = { "off", "on", "off", "off" }; ///< Pause, play, fast, faster.
    eng::Handle<ButtonEvents> m_keys;
};

} // namespace korvun::game
