#pragma once

#include "game/app/shell/LaunchData.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/data/Serializable.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <memory>

namespace eng {
class Animator;
class Label;
} // namespace eng

namespace korvun::ui {
class FlyingText;
class ProgressIndicator;
} // namespace korvun::ui

namespace korvun::engine {
class AnimatorHelper;
} // namespace korvun::engine

namespace korvun::game {

class GameView;
class Window;

/// The desktop's strip at the top of the game screen: the money, the reputation and stability bars, corruption,
/// inflation, the insurgents' fighters, the speed of the negotiations and the badge of the game's mode. The game
/// screen refreshes it once a turn and keeps its record at the end of its own chapter.
class GameHUD3d final : public eng::Script, public ISimulateQ0, public korvun::engine::Serializable {
    ENG_SCRIPT(GameHUD3d, 0)

public:
    /// Values the record holds: three flags, three change texts (one value each), five bars (three values each).
    static constexpr int kRecordFlags = 3;
    static constexpr int kRecordValues = 3 + 5 * 3;

    GameHUD3d();
    ~GameHUD3d() override;

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    /// The labels: money, corruption, inflation, fighters, negotiation speed and, once it changes, the mode badge.
    void ReloadGui();
    /// Whether the reputation bar and the stability bar's holder are shown, whether the negotiation bar is open or
    /// fading, then the change texts' and the bars' own records. Loading shows what the flags say.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// The record of a screen without the strip: every flag off, every value 0; read past on load.
    static void SerializeEmpty(korvun::engine::Context& context, korvun::engine::Phase phase);

    bool AuthorityBarShown() const;
    bool StabilityBarShown() const;
    bool NegotiationBarShown() const;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<GameView> gameView;
    /// The negotiation bar's window and its bar; the strip saves the bar and reopens the window.
    eng::Handle<Window> peaceBar;
    eng::Handle<korvun::ui::ProgressIndicator> peaceBarProgress;
    eng::Handle<korvun::ui::ProgressIndicator> authorityBar;
    eng::Handle<korvun::ui::ProgressIndicator> stabilityBar;
    eng::Handle<korvun::ui::ProgressIndicator> payday;
    eng::Handle<korvun::ui::ProgressIndicator> paydayfill;
    eng::Handle<korvun::ui::FlyingText> flyingTextAuthority;
    eng::Handle<korvun::ui::FlyingText> flyingTextMoney;
    eng::Handle<korvun::ui::FlyingText> flyingTextBubble;
    eng::Handle<eng::Label> moneyTeamCapacityText;
    eng::Handle<eng::Label> corruptionText;
    eng::Handle<eng::Label> inflationText;
    eng::Handle<eng::Label> rebelFightersText;
    eng::Handle<eng::Label> rebelNegotiateText;
    eng::Handle<eng::Label> gameMode;
    eng::Handle<eng::Animator> authorityBarProgressAnimator;
    LaunchData::GameMode lastKnownGameMode = LaunchData::GameMode::UNKWOWN;
    /// The reputation bar's jolt when its whole number drops ("AuthorityLoss"); it plays while the game stands.
    std::unique_ptr<korvun::engine::AnimatorHelper> authBarAnimHelper;

    void ShowAuthorityBar(bool show);
    /// The stability bar is shown and hidden with the object that holds it.
    void ShowStabilityBar(bool show);

protected:
    void OnCreated() override;

private:
    WorldController* world() const;
};

} // namespace korvun::game
