#pragma once

#include "game/tokens/Token.h"
#include "game/tokens/TokenLook.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

class Convoy;

/// A large infrastructure project: one site the player completes by sending supply convoys to it while
/// insurgents and neglect wear it down. Its health is the project's integrity: 1 completes it, 0 destroys it,
/// and both are final. Its texts and triggers say "dam" on the dam map and "lip" elsewhere.
class Infrastructure : public Token {
    ENG_SCRIPT(Infrastructure, 10)

public:
    static constexpr float attack_priority = 0.3f;
    static constexpr float kStartHealth = 0.21f;

    /// Supplies on the way plus what stands is not yet enough, the project has begun and is not finished.
    bool needs_convoy() const;
    /// The supplies of every convoy heading to the project's zone.
    float ComputeFutureConvoyValue() const;
    /// Every convoy of the world whose destination is the project's zone, in the world's order.
    std::vector<Convoy*> GetConvoys() const;
    /// Supplies delivered; a finished project ignores them. The next turn completes a project at 1 or more.
    void Heal(float amount);
    void UpdateVisuals();
    std::string DebugInfo() const;
    /// "dam_{suffix}" on the dam map, "lip_{suffix}" elsewhere.
    std::string TriggerName(const std::string& suffix) const;

    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnUpdate() override;
    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    std::optional<float> HandleFill() const override { return look.fill; }
    /// The token record, then `complete` and `destroyed`.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    bool complete = false;
    bool destroyed = false;
    std::string state = "fill"; ///< The look shown: "fill", "complete" or "destroyed".
    float overlayAlpha = 0.0f; ///< The warning overlay, following the colour pulse.
    float colorpulse = 0.0f;
    bool pulseBouncing = false;
    float pulseTarget = 0.0f;
    ZoneController* lipZone = nullptr;
    /// The start initiative's cost discount while it is not taken: the later the start, the dearer.
    float startDiscount = 0.0f;
    std::string popupTitle;
    std::string popupPreBuild = "Start construction by activating the Initiative in the Government tab.";
    std::string popupPostBuild = "Keep Convoys safe as they transport supplies to the {lip_name} site to increase "
                                 "overall {lip_name} integrity.";
    std::string popupImage = "dam";
    /// The project's icon on its progress bar over the map; empty keeps the bar's own.
    std::string iconProgressBar;
    TokenLook look;

protected:
    void OnCreated() override;
    virtual void OnCompletedLIP(WorldSimulation& global, WorldController& world, ZoneController& zone) = 0;
    virtual void OnDestroyedLIP(WorldSimulation& global, WorldController& world, ZoneController& zone) = 0;
    /// Both finishes clear every zone's expected convoy routes.
    static void ClearConvoyRoutes(WorldController& world);

private:
    void Decay(WorldSimulation& global, WorldController& world, ZoneController& zone);
    void InsurgentFire(WorldSimulation& global, WorldController& world, ZoneController& zone);
};

/// The project of most maps.
class GenericLIP : public Infrastructure {
    ENG_SCRIPT(GenericLIP, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/GenericLIP";
    static constexpr float peace_difficulty_mod = 0.85f;

protected:
    void OnCompletedLIP(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnDestroyedLIP(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
};

/// The dam of the dam map: while it stands unfinished the peace talks go slower; destroyed, it floods the
/// rivers.
class Dam : public Infrastructure {
    ENG_SCRIPT(Dam, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/Dam";

    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    /// A broken dam read back floods the rivers again: the flood is what its breaking left, not a record of its
    /// own.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

protected:
    void OnCompletedLIP(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnDestroyedLIP(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
};

} // namespace korvun::game
