#pragma once

#include "game/view/Window.h"
#include "game/world/SimulationInterfaces.h"
#include "game/world/Timer.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

#include <memory>
#include <string>

namespace eng {
class Animator;
class Entity;
class Image;
} // namespace eng

namespace korvun::ui {
class FlyingText;
class ProgressIndicator;
} // namespace korvun::ui

namespace korvun::engine {
class AnimatorHelper;
} // namespace korvun::engine

namespace korvun::game {

class Infrastructure;

/// The small window over the map that follows the region's large infrastructure project: its integrity as a
/// percentage with a rising change text, the project's icon and a "complete" flourish, and on its button a
/// popup about the project and its convoys. It shares its place with the negotiation bar, which takes the place
/// once the project is introduced or there is none. The game screen refreshes it once a turn; nothing is saved.
class ProgressBarLIP final : public Window, public ISimulateQ0 {
    ENG_SCRIPT(ProgressBarLIP, 0)
    ENG_METHODS(ShowPopUp)

public:
    /// Turns the bar stays after the project is destroyed, and after it is completed.
    static constexpr int32_t kTurnsHideSinceBreak = 6;
    static constexpr int32_t kTurnsHideSinceRepair = 12;
    /// The first turn on which the bar follows the project.
    static constexpr int32_t kFirstTurn = 5;

    ProgressBarLIP();
    ~ProgressBarLIP() override;

    /// Binds the project and shows its icon.
    void Init(Infrastructure& project);
    Infrastructure* lip() const;
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    /// The bar's button: the project's popup, unless another dialog shows or waits.
    void ShowPopUp();
    /// The popup's body for the project and the region as they stand.
    static std::string PopupBody(const Infrastructure& project, const WorldSimulation& global);
    /// The integrity as the bar shows it: whole percent, rounded down.
    static int32_t Percent(float health);

    bool active = true;
    int32_t turnsHideSinceBreak = kTurnsHideSinceBreak;
    int32_t turnsHideSinceRepair = kTurnsHideSinceRepair;
    eng::Handle<korvun::ui::ProgressIndicator> progressIndicator;
    eng::Handle<eng::Image> cross;
    eng::Handle<korvun::ui::FlyingText> flyingtext;
    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Animator> animator;
    /// The object that holds the bar (the place it shares with the negotiation bar); the bar itself unless set.
    eng::Handle<eng::Entity> holder;
    /// The negotiation bar, made active when the project gives up the place.
    eng::Handle<Window> peaceBar;
    std::unique_ptr<korvun::engine::AnimatorHelper> helper;
    Timer timer { 10.0f, TimerType::GameTurns, false };

    void Reflect(eng::Fields& fields) override;

protected:
    void OnCreated() override;

private:
    void ShowHolder(bool show);
    eng::Handle<Infrastructure> m_lip;
};

} // namespace korvun::game
