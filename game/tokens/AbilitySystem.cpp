/*
 * Creates a region's abilities, unlocks their parts, ties active parts to button slots and turns a
 * finished drag into a use. Setup has to create the kinds in its first spawning phase before an
 * unlock or a load can find them. A drag passes CanBeginUse, becomes a token, and the token's end
 * leads to ApplyAbility, which checks the conditions again and refreshes the buttons. The unlocked
 * set, the abilities' own unlocked parts and the list of bound buttons describe the same state;
 * after a load the buttons are rebuilt from the other two.
 */
#include "game/tokens/AbilitySystem.h"

#include "game/tokens/TokenSystems.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/VehicleSystem.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/core/EnumEntries.h"
#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/TouchEvent.h"

#include "eng/res/Resources.h"

#include "eng/core/Entity.h"

#include <algorithm>
#include <string>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::EnumName;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

const char* SubAbilityName(SubAbilityType type)
{
    return type == SubAbilityType::active ? "active" : "passive";
}

// A range test, so the request types must stay next to each other in the enumeration, with these
// two at the ends.
bool IsRequestType(AbilityType type)
{
    return type >= AbilityType::RequestAirstrike && type <= AbilityType::RequestFort;
}

} // namespace

AbilitySystem::AbilitySystem()
{
    for (size_t i = 0; i < buttonslots.size(); ++i)
        buttonslots[i].slot = static_cast<int32_t>(i);
}

AbilitySystem::~AbilitySystem()
{
    // The handler captures this object and would dangle if it stayed in the world's events. The
    // joined flag matters because Setup can store a world without installing the handler.
    if (world != nullptr && m_joined) world->events.unlockAbility = nullptr;
}

void AbilitySystem::OnCreated()
{
    JoinWorld();
}

void AbilitySystem::OnFirstFrame()
{
    JoinWorld();
}

// Called at creation and on the first frame: a failed first attempt leaves m_joined false and is
// repeated, while a successful one makes the second call return at once.
void AbilitySystem::JoinWorld()
{
    if (m_joined) return;
    world = JoinWorldOrder(GetEntity(), "AbilitySystem", *this);
    if (world == nullptr) return;
    m_joined = true;
    world->events.unlockAbility
        = [this](AbilityType type, SubAbilityType part, bool force) { return Unlock(type, part, force); };
    for (AbilityButtonSlot& slot : buttonslots)
        slot.shown = false;
}

VehicleSystem* AbilitySystem::vehicles() const
{
    return world != nullptr ? world->GetEntity().Get<VehicleSystem>() : nullptr;
}

// The phases build on each other: the kinds are created first, and the unlocks of the later phases
// look them up. An unlock made earlier would find no ability and only log an error.
void AbilitySystem::Setup(WorldSimulation& region, WorldController& world_controller, LoadPhase phase)
{
    world = &world_controller; // the kinds are made for this world's launch
    if (phase == LoadPhase::SpawningPrimary) {
        LoadAbilities();
    } else if (phase == LoadPhase::Secondary) {
        SetupAdvisorUnlocks();
    } else if (phase == LoadPhase::SpawningSecondary) {
        if (world_controller.launchdata
            && launch_queries::HasCheat(*world_controller.launchdata, CheatOrdinal::Airstrike)) {
            Unlock(AbilityType::Airstrike, SubAbilityType::active, false);
            // Unlock raises this flag itself only for scenario launches, so it is set here for the
            // others.
            region.has_airstrike = true;
            // The initiative "airstrikes" is applied here once the initiatives card exists.
            if (IPerkTech* tech = world_controller.FindTech("airstrikes"))
                world_controller.ApplyTech(*tech, 1, true, false, false);
        }
    }
}

void AbilitySystem::SetupAdvisorUnlocks()
{
    // The world's advisor unlocks of its set-up, made here where the switches live: each advisor takes an
    // ability into the player's hands and stops its automatic use.
    if (world == nullptr || !world->launchdata) return;
    const LaunchData& launch = *world->launchdata;
    // The switches act in different places. The drone's is read in its passive global condition,
    // while those for forts and airstrikes make the zone scores in GarrisonScore and
    // AirstrikeScore return 0. Each is set before the unlock, and nothing here sets it back.
    if (launch_queries::HasStaff(launch, "FriendlyRobot")) {
        forceDisablePassiveDrone = true;
        Unlock(AbilityType::Drone, SubAbilityType::active, false);
    }
    if (launch_queries::HasStaff(launch, "DefenceMinister")) {
        forceDisablePassiveForts = true;
        Unlock(AbilityType::Fort, SubAbilityType::active, false);
    }
    if (launch_queries::HasStaff(launch, "SquadronLeader")) {
        forceDisablePassiveAirstrikes = true;
        Unlock(AbilityType::Airstrike, SubAbilityType::active, false);
    }
}

void AbilitySystem::LoadAbilities()
{
    // A repeated set-up keeps the existing kinds, because button slots hold raw pointers to their
    // parts.
    if (!abilities.empty()) return;
    CreateKinds();
    Log::Info("Loaded {0} active abilities.", abilities.size());
}

// Folds three separate passive types into the main type; the caller must know from the original
// value that the passive part was meant. Other types come back unchanged, and without a log entry.
AbilityType AbilitySystem::Remap(AbilityType type)
{
    AbilityType to = type;
    if (type == AbilityType::Airstrike_Passive)
        to = AbilityType::Airstrike;
    else if (type == AbilityType::Fort_Passive)
        to = AbilityType::Fort;
    else if (type == AbilityType::Drone_Passive)
        to = AbilityType::Drone;
    if (to != type) Log::Info("Remapped {0} to {1}", EnumName(type), EnumName(to));
    return to;
}

// Stays silent when the type is absent, for callers to whom that is normal. It does not remap, so
// a passive type finds nothing unless Remap is applied first.
Ability* AbilitySystem::Find(AbilityType type) const
{
    for (const std::unique_ptr<Ability>& ability : abilities)
        if (ability->type == type) return ability.get();
    return nullptr;
}

Ability* AbilitySystem::GetAbility(AbilityType type) const
{
    Ability* found = Find(type);
    if (found == nullptr) Log::Error("Unable to locate ability of type {0}", EnumName(type));
    return found;
}

Ability::SubAbility* AbilitySystem::Find(AbilityType type, SubAbilityType subAbilityType) const
{
    const Ability* ability = Find(Remap(type));
    return ability != nullptr ? ability->Get(subAbilityType) : nullptr;
}

// Needs agreement from two records: the system's set of types and the ability's own parts. After a
// load the parts can be set before the buttons exist.
bool AbilitySystem::IsUnlocked(AbilityType type, std::initializer_list<SubAbilityType> parts) const
{
    const Ability* ability = GetAbility(type);
    if (ability == nullptr || !unlocked.Get(type)) return false;
    return ability->IsUnlocked(parts);
}

bool AbilitySystem::IsUnlocked(AbilityType type) const
{
    return GetAbility(type) != nullptr;
}

bool AbilitySystem::Unlock(AbilityType type, SubAbilityType subAbilityType, bool force)
{
    const AbilityType a = Remap(type);
    // This precedes the check for a repeated unlock, so in a scenario the region's flags are
    // raised even when the part was unlocked before. Fort and drone raise their passive flags
    // whichever part is asked for.
    if (world != nullptr && world->launchdata && world->launchdata->isScenario() && world->simulation) {
        WorldSimulation& region = *world->simulation;
        if (a == AbilityType::Airstrike) region.has_airstrike = true;
        if (a == AbilityType::Fort) region.fort_passive = true;
        if (a == AbilityType::Drone) region.drone_passive = true;
    }
    Ability* ability = GetAbility(a);
    if (ability == nullptr) return false;
    // Force passes this check so that the steps below run again for a part already marked as
    // unlocked, which is what a loaded game needs to get its buttons back.
    if (IsUnlocked(a, { subAbilityType }) && !force) return false;
    ability->Unlock(subAbilityType);
    Log::Info("Unlocked ability '{0}':'{1}'", EnumName(ability->type), SubAbilityName(subAbilityType));
    // A forced unlock arrives here as well, so reapplying a loaded game invokes the trigger again.
    if ((subAbilityType == SubAbilityType::passive
            || ability->IsUnlocked({ SubAbilityType::passive, SubAbilityType::active }))
        && world != nullptr)
        world->events.trigger.Invoke("aa_unlock_" + std::string(EnumName(a)), nullptr);
    CreateAndUnlockAbility(*ability, subAbilityType);
    return false;
}

void AbilitySystem::CreateAndUnlockAbility(Ability& ability, SubAbilityType)
{
    if (ability.IsUnlocked({ SubAbilityType::passive, SubAbilityType::active })) {
        Ability::SubAbility* active = ability.Get(SubAbilityType::active);
        if (active != nullptr && active->slot_index >= 0 && active->slot_index < kButtonSlots) {
            Log::Info("Created active ability '{0}'", EnumName(ability.type));
            AbilityButtonSlot& button = buttonslots[static_cast<size_t>(active->slot_index)];
            // Two kinds can ask for the same slot, as fort and ping both do with 3. The part that
            // held it loses its pointer to the button; otherwise ApplyActive would use the new
            // holder's ability in its name.
            if (button.ability != nullptr && button.ability != active) button.ability->button = nullptr;
            // Button and part point at each other from here on: drags start from the button's
            // side, ApplyActive from the part's.
            active->button = &button;
            button.shown = true;
            button.icon = active->button_state;
            button.abilities = this;
            button.ability = active;
            const bool flyingFortress = world != nullptr && world->launchdata
                && world->launchdata->IsScenario(launch_queries::OfficialScenario::FlyingFortress);
            const bool covertOps = world != nullptr && world->launchdata
                && world->launchdata->IsScenario(launch_queries::OfficialScenario::CovertOps);
            if (IsRequestType(ability.type)) {
                button.background = "request";
                button.iconWidth = 60.0f;
                button.abilityNameColor = { 0.35f, 0.35f, 0.35f, 1.0f };
                button.abilityName = korvun::engine::Locale::Text("REQUEST");
            } else if (flyingFortress && ability.type == AbilityType::Drone) {
                button.background = "int";
                button.abilityName = korvun::engine::Locale::Text("SUPPORT HELO");
            } else if (covertOps && ability.type == AbilityType::Fort) {
                button.background = "int";
                button.abilityName = korvun::engine::Locale::Text("SENTRY TURRET");
                button.abilityNameColor = { 0.008f, 0.35f, 0.4f, 1.0f };
            } else {
                button.background = ability.party == Partisan::International ? "int" : "nat";
            }
            // A part unlocked again (a forced unlock, a loaded game) keeps its one entry.
            if (std::find(buttons.begin(), buttons.end(), &button) == buttons.end()) buttons.push_back(&button);
        } else {
            Log::Warning("Active ability is unlocked in {0} but no active ability has been given to {0}",
                EnumName(ability.type));
        }
    } else {
        Log::Info("Created not-so-active ability '{0}'", EnumName(ability.type));
    }
    // Reached on each path, so a type counts as unlocked even when no button was bound.
    unlocked.Add(ability.type);
}

bool AbilitySystem::Lock(AbilityType type, SubAbilityType subAbilityType)
{
    Ability* ability = GetAbility(type);
    // Has to come before the removal below, since IsUnlocked reads the same set.
    if (ability == nullptr || !IsUnlocked(type, { subAbilityType })) return false;
    // The set records types, not parts, so locking either part removes the whole type, and the
    // loop below takes its button away too.
    unlocked.Remove(type);
    ability->Lock(subAbilityType);
    // True is returned only when a button was removed; a type without one is still locked but
    // answers false.
    for (size_t i = buttons.size(); i-- > 0;) {
        AbilityButtonSlot* button = buttons[i];
        if (button->ability == nullptr || button->ability->parent.type != type) continue;
        button->Unbind();
        buttons.erase(buttons.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

void AbilitySystem::UnlockAllPassive()
{
    for (const std::unique_ptr<Ability>& ability : abilities) {
        Ability::SubAbility* part = ability->Get(SubAbilityType::passive);
        // A slot of -1 marks a part without a button. The ping's passive part has slot 3 and is
        // therefore left out.
        if (part == nullptr || part->slot_index != -1) continue;
        part->last_use = 0;
        // A modified cooldown is cleared together with the turns still to wait, so the ability is
        // ready at once; an unmodified one keeps its remaining turns.
        if (ability->aa_cooldown_modifier != 0.0f) {
            ability->aa_cooldown_modifier = 0.0f;
            ability->turns_left = 0;
        }
        Unlock(ability->type, SubAbilityType::passive, false);
    }
}

void AbilitySystem::UnlockAllActive()
{
    for (const std::unique_ptr<Ability>& ability : abilities) {
        Ability::SubAbility* part = ability->Get(SubAbilityType::active);
        // The mirror of the passive case: only parts with a slot are taken.
        if (part == nullptr || part->slot_index == -1) continue;
        part->last_use = 0;
        if (ability->aa_cooldown_modifier != 0.0f) {
            ability->aa_cooldown_modifier = 0.0f;
            ability->turns_left = 0;
        }
        Unlock(ability->type, SubAbilityType::active, false);
    }
}

UITokenZone* AbilitySystem::SpawnToken(AbilityButtonSlot& button, eng::Vector2 worldPoint)
{
    // A null result makes the button ignore the touch, so no token appears for an ability that
    // cannot be used now.
    if (!CanBeginUse(button)) return nullptr;
    Ability::SubAbility& part = *button.ability;
    UITokenZone& token = UITokenZone::Spawn(*world, worldPoint);
    const std::string sprite = kTokenImageFolder + part.token_image;
    static constexpr std::string_view kImage[] = { ".png" };
    // A missing image costs only the sprite; the token is still returned and can be dragged.
    if (eng::Resources::FindFile(sprite, kImage))
        token.sprite = sprite;
    else
        Log::Warning(
            "Unable to load sprite '{0}' for ability token '{1}'", part.token_image, EnumName(part.parent.type));
    AbilityButtonSlot* dragged = &button;
    token.IsApplicable = [this, dragged](ZoneController& zone) { return IsApplicable(*dragged, zone); };
    UITokenZone* drag = &token;
    // The connection is kept in the button's slot, so the next drag from the same button replaces
    // it.
    button.dropConnection
        = token.Ended.Connect([this, dragged, drag](korvun::engine::TouchEvent& touch, FailReason reason) {
              // A refused zone is still a zone: the use is then declined silently.
              ZoneController* zone = nullptr;
              // A normal end takes the zone the token is over, and a refused hover looks up the
              // zone under the touch. Any other reason leaves the zone null, which ApplyAbility
              // treats as a cancelled use.
              if (reason == FailReason::None)
                  zone = drag->current;
              else if (reason == FailReason::CantHoverZone && world != nullptr)
                  zone = world->GetZoneAt(touch.world, false);
              ApplyAbility(*dragged, zone, drag->worldPosition);
          });
    return &token;
}

// Also decides in ReloadGui whether the button looks enabled, so the look and the start of a drag
// follow the same rule.
bool AbilitySystem::CanBeginUse(const AbilityButtonSlot& button) const
{
    if (button.ability == nullptr || world == nullptr || !world->simulation) return false;
    return button.ability->default_global_condition(*world->simulation, *world);
}

bool AbilitySystem::IsApplicable(const AbilityButtonSlot& button, ZoneController& zone) const
{
    if (button.ability == nullptr || world == nullptr || !world->simulation) return false;
    // The local condition is a score, and only one above 0 allows the use.
    return button.ability->default_local_condition(*world->simulation, *world, zone) > 0.0f;
}

bool AbilitySystem::ApplyAbility(AbilityButtonSlot& button, ZoneController* zone, eng::Vector2 worldPosition)
{
    if (world == nullptr || !world->simulation || button.ability == nullptr) return false;
    // Happens before the outcome is known, so a cancelled or refused drop resets the turn as well.
    if (world->simulator != nullptr) world->simulator->ResetTurn();
    bool used = false;
    if (zone == nullptr) {
        Log::Info("Active ability cancelled. It ended not over a zone.");
    } else if (CanBeginUse(button) && IsApplicable(button, *zone)) {
        button.ability->Apply(*world->simulation, *world, *zone, worldPosition);
        used = true;
    }
    // Runs after a refusal too, so the buttons match the current state either way.
    ReloadGui();
    // The game view and the bottom bar reload here once they exist.
    return used;
}

// Uses an ability without a drag, for example on behalf of other code, but through the same
// checks. The part must be bound to a button, since ApplyAbility works from the slot.
bool AbilitySystem::ApplyActive(AbilityType type, ZoneController* zone, eng::Vector2 worldPosition)
{
    Ability::SubAbility* part = Find(type, SubAbilityType::active);
    if (part == nullptr || part->button == nullptr) {
        Log::Warning("Ability '{0}' has no button to use it from.", EnumName(type));
        return false;
    }
    return ApplyAbility(*part->button, zone, worldPosition);
}

void AbilitySystem::SimulateQ0(WorldSimulation& region, WorldController& world_controller)
{
    // The abilities advance first, so the refresh that follows shows their state after this step.
    for (const std::unique_ptr<Ability>& ability : abilities)
        ability->SimulateQ0(region, world_controller);
    ReloadGui();
}

void AbilitySystem::ReloadGui()
{
    for (AbilityButtonSlot* button : buttons) {
        // Enabling is not forced here: a button that was already enabled does not replay its
        // animation on each refresh.
        if (CanBeginUse(*button))
            button->VisuallyEnable(false);
        else
            button->VisuallyDisable();
    }
    for (const std::unique_ptr<Ability>& ability : abilities)
        ability->ReloadGui();
}

void AbilitySystem::ForceVisuallyEnable()
{
    for (AbilityButtonSlot* button : buttons)
        if (CanBeginUse(*button)) button->VisuallyEnable(true);
    for (const std::unique_ptr<Ability>& ability : abilities)
        ability->ReloadGui();
}

void AbilitySystem::Serialize(Context& context, Phase phase)
{
    context.Chapter("AbilitySystem");
    context.Serialize(unlocked);
    if (context.version >= SerializationVersion::V28) {
        int32_t count = static_cast<int32_t>(abilities.size());
        context.Serialize(count);
        // A save may hold fewer abilities than the game but not more. With five saved and six
        // present, the first five are read and the sixth stays as it was created; the reverse
        // would index past the end and is rejected.
        if (phase == Phase::Loading && (count < 0 || count > static_cast<int32_t>(abilities.size())))
            throw DataFormatError("the ability chapter holds " + std::to_string(count) + " abilities, but the game has "
                + std::to_string(abilities.size()));
        for (int32_t i = 0; i < count; ++i)
            abilities[static_cast<size_t>(i)]->Serialize(context, phase);
    } else {
        // Older saves carry no count, only four entries in the order of CreateKinds: aid builder,
        // drone, fort and airstrike. The ping is neither read nor written here.
        if (abilities.size() < 4)
            throw DataFormatError(
                "the ability chapter needs four abilities, but the game has " + std::to_string(abilities.size()));
        for (size_t i = 0; i < 4; ++i)
            abilities[i]->Serialize(context, phase);
    }
    if (phase != Phase::Loading) return;
    // These saves list passive abilities as types of their own. Drone_Passive becomes the passive
    // part of Drone, while a plain Drone entry becomes its active part.
    if (context.version <= SerializationVersion::V12) {
        for (const int32_t b : unlocked.Members()) {
            const AbilityType original = static_cast<AbilityType>(b);
            const AbilityType c = Remap(original);
            if (c == original)
                Unlock(original, SubAbilityType::active, true);
            else
                Unlock(c, SubAbilityType::passive, true);
        }
        // The set still holds the old passive types at this point, so it is emptied and filled
        // again from the parts the abilities now report.
        unlocked.Clear();
        for (const std::unique_ptr<Ability>& ability : abilities)
            if (ability->IsUnlocked(SubAbilityType::active) || ability->IsUnlocked(SubAbilityType::passive))
                unlocked.Add(ability->type);
    }
    ReapplyUnlocked();
}

void AbilitySystem::ReapplyUnlocked()
{
    // The loaded game's buttons replace whatever this game had bound.
    for (AbilityButtonSlot* button : buttons)
        button->Unbind();
    // Emptied before the unlocks below, which append each button they bind.
    buttons.clear();
    for (const int32_t a : unlocked.Members()) {
        // Types are compared with the count of abilities, not their values; the report stays a report.
        if (a < 0 || a >= static_cast<int32_t>(abilities.size()))
            Log::Error("Unable to unlock AA at index {0}. There are only {1} entries.", a, abilities.size());
        if (a >= static_cast<int32_t>(AbilityType::Airstrike_Passive)
            && a <= static_cast<int32_t>(AbilityType::DevAidBuilder_Passive))
            Log::Warning("Ability {0} was detected in parsed unlocked set. This shouldn't be here!", a);
        // A type with no ability in this game, or an old passive one, is skipped here without
        // stopping the load.
        Ability* ability = Find(static_cast<AbilityType>(a));
        if (ability == nullptr) continue;
        for (int32_t s = 0; s <= 1; ++s)
            if (ability->unlocked.Get(s)) Unlock(ability->type, static_cast<SubAbilityType>(s), true);
    }
}

} // namespace korvun::game
