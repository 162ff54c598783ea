#pragma once

#include "game/tokens/Ability.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/core/DynBitSet.h"
#include "foundation/data/Serializable.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

class UITokenZone;
class VehicleSystem;

/// The player's map abilities. It sits on the world's object, takes the abilities' place in the world's
/// order, creates the five kinds when the game is set up, counts their cooldowns down each turn, deploys the
/// ready automatic parts, binds the buttons of the unlocked ones and keeps them in the chapter "AbilitySystem".
class AbilitySystem : public eng::Script,
                      public ISimulateQ0,
                      public ISimulationSetup,
                      public korvun::engine::Serializable {
    ENG_SCRIPT(AbilitySystem, -44)

public:
    static constexpr int32_t kButtonSlots = 4;
    static constexpr const char* kDevAidBuilderTemplate = "prefabs/tokens/DevAidBuilder";
    static constexpr const char* kDroneTemplate = "prefabs/tokens/Drone";
    static constexpr const char* kHelicopterTemplate = "prefabs/tokens/Helicopter";
    static constexpr const char* kJetTemplate = "prefabs/tokens/Jet";
    static constexpr const char* kTokenImageFolder = "sprites/abilities/";

    AbilitySystem();
    AbilitySystem(const AbilitySystem&) = delete;
    AbilitySystem& operator=(const AbilitySystem&) = delete;
    ~AbilitySystem() override;

    void Setup(WorldSimulation& region, WorldController& world, LoadPhase phase) override;
    void SimulateQ0(WorldSimulation& region, WorldController& world) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    /// Creates the ability kinds once per game.
    void LoadAbilities();
    /// The advisors who take abilities into the player's hands.
    void SetupAdvisorUnlocks();
    static AbilityType Remap(AbilityType type);
    /// The ability of that type; logs an error and answers none when the system has none.
    Ability* GetAbility(AbilityType type) const;
    Ability::SubAbility* Find(AbilityType type, SubAbilityType subAbilityType) const;
    /// The ability of exactly that type, quietly none.
    Ability* Find(AbilityType type) const;
    bool IsUnlocked(AbilityType type, std::initializer_list<SubAbilityType> parts) const;
    /// Whether the system holds an ability of that type.
    bool IsUnlocked(AbilityType type) const;
    /// Always false; the part is unlocked, its button bound once both parts are.
    bool Unlock(AbilityType type, SubAbilityType subAbilityType, bool force);
    /// True when it removed a button.
    bool Lock(AbilityType type, SubAbilityType subAbilityType);
    void UnlockAllPassive();
    void UnlockAllActive();

    /// The drag from the slot's button onto a zone; none when the part cannot be used now.
    UITokenZone* SpawnToken(AbilityButtonSlot& button, eng::Vector2 worldPoint);
    /// Whether a drag may start from the slot's button now (the part can be used).
    bool CanBeginUse(const AbilityButtonSlot& button) const;
    /// Whether the slot's part accepts the zone as a target (the drag highlights it).
    bool IsApplicable(const AbilityButtonSlot& button, ZoneController& zone) const;
    /// The end of the player's drag from the button: the part is used on the zone when it still may be;
    /// no zone cancels. Answers whether it was used.
    bool ApplyAbility(AbilityButtonSlot& button, ZoneController* zone, eng::Vector2 worldPosition);
    /// The same use by ability type, for input that has no button (scripted orders, tests).
    bool ApplyActive(AbilityType type, ZoneController* zone, eng::Vector2 worldPosition);

    void ReloadGui();
    void ForceVisuallyEnable();

    /// The kind's built-in effect of a use; false for a kind that has none.
    bool ApplyBuiltInEffect(Ability::SubAbility& part, WorldSimulation& region, WorldController& world,
        ZoneController& zone, eng::Vector2 worldPosition);
    /// The kind's own rules inside the standard target test; 1 when they accept the zone.
    float KindAcceptsZone(
        const Ability::SubAbility& part, WorldSimulation& region, WorldController& world, ZoneController& zone) const;
    /// Whether the kind's automatic use is never made in this game (scenario exceptions).
    bool NeverAutomatic(const Ability& ability) const;

    WorldController* world = nullptr;
    VehicleSystem* vehicles() const;
    std::array<AbilityButtonSlot, kButtonSlots> buttonslots;
    std::vector<std::unique_ptr<Ability>> abilities;
    std::vector<AbilityButtonSlot*> buttons;
    bool forceDisablePassiveForts = false;
    bool forceDisablePassiveAirstrikes = false;
    bool forceDisablePassiveDrone = false;
    korvun::engine::DynBitSet unlocked;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void JoinWorld();
    void CreateAndUnlockAbility(Ability& ability, SubAbilityType subAbilityType);
    void CreateKinds();
    void ReapplyUnlocked();
    bool m_joined = false;
};

} // namespace korvun::game
