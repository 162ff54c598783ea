#pragma once

#include "game/tokens/Token.h"
#include "game/tokens/TokenLook.h"

#include "eng/core/Fields.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

class ZoneSimulate;

/// One token class for nineteen kinds of small building or site: insurgent structures, neutral sites and the
/// player's own posts. The type decides its side, how it is found, how many turns of attack remove it, its
/// names and icons, and what its standing and its removal do to the zone and the region. The zone keeps the
/// set of types standing in it, and the rest of the game asks only that set.
class GenericBuildingToken : public Token {
    ENG_SCRIPT(GenericBuildingToken, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/GenericBuildingToken";

    enum class Type : int32_t {
        MineField = 0,
        Stronghold = 1,
        OpiumFarm = 2,
        Tunnel = 3,
        Ambush = 4,
        LargeAmbush = 5,
        ArmsFactory = 6,
        TrainingComplex = 7,
        FanaticalOutpost = 8,
        OilDerrick = 9,
        RogueOutpost = 10,
        SmugglingPost = 11,
        Blockade = 12,
        ControlPoint = 13,
        SentryTurret = 14,
        Hazard = 15,
        GoldMine = 16,
        Trap = 17,
        Plague = 18,
    };
    static constexpr int32_t kTypeCount = 19;
    enum class Faction : int32_t { Neutral = 0, Rebel = 1, Soldier = 2 };
    enum class ZoneSpawning : int32_t { Rebel = 0, Government = 1, Neutral = 2 };

    /// Run once with the building's zone and world.
    using ZoneAction = std::function<void(ZoneController&, WorldController&)>;

    struct BuildingInfo {
        bool discoveredOnIntel = false; ///< Full intel in the zone finds it.
        bool discoveredOnSoldiersDrones = false; ///< Soldiers in a zone without insurgents find it.
        bool requiresBothDiscoveries = false;
        int32_t turnsToKill = 5; ///< Turns of attack that remove it; -1: no health step.
        Faction faction = Faction::Neutral;
        Type buildingType = Type::MineField;
        std::vector<ZoneSpawning> zoneSpawning { ZoneSpawning::Rebel, ZoneSpawning::Government, ZoneSpawning::Neutral };
        ZoneAction onSpawn;
        ZoneAction onDestroy;
    };

    /// The fixed row of one type: side, turns to kill, discovery and the minimap icon number.
    struct TypeRow {
        Type type;
        Faction faction;
        int32_t turnsToKill;
        bool discoveredOnIntel;
        bool discoveredOnSoldiersDrones;
        MinimapToken::TokenType minimapTokenType;
    };
    struct IconBundle {
        std::string toSprite;
        std::string fromSprite;
    };
    struct ExtraSprite {
        std::string spriteIdent;
        std::optional<std::string> loadedSprite; ///< The path once looked up and found; kept.
        bool looked = false;
    };

    static const std::array<TypeRow, kTypeCount>& TypeTable();
    static const std::map<Type, IconBundle>& iconDictionary();
    static const std::map<Type, std::string>& nameDictionary();
    static const std::map<Type, std::string>& tooltipDictionary();
    static std::map<Type, std::vector<ExtraSprite>>& cachedExtraSprites();

    /// Spawns the template at a random spot of the zone and sets it up as the type before its first frame.
    static GenericBuildingToken* SpawnGenericBuilding(Type type, WorldController& world, ZoneController& zone);
    /// Whether the zone holds a building of exactly this kind (kinds built on it do not count) on the faction's
    /// side, found by the player when `mustBeDiscovered`.
    static bool HasBuildingOfFaction(const ZoneController& zone, Faction faction, bool mustBeDiscovered);

    void Reflect(eng::Fields& f) override;

    /// Gives the building its type's rules; also run for a loaded building with its saved type.
    virtual void Setup(Type buildingType);
    /// Whether removal shows an explosion.
    virtual bool playExplosionEffectOnDeath() const { return true; }

    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnDiscovered(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    MinimapToken::TokenType GetMinimapTokenType() const override;
    /// The token record, then the type; reading it sets the building up as that type.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    /// (sprite path, localised name) for a discovered building whose type has a name and icons; else none.
    std::optional<std::pair<std::string, std::string>> GetGenericTopBarStatus() const;
    /// What a touch shows: the generic status, for plain buildings only (plagues show nothing).
    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    std::optional<float> HandleFill() const override { return look.fill; }
    /// The type's extra sprite at `index` becomes the fill's filled image; outside the list nothing changes.
    void SwapFilledToExtraSprite(int32_t index);

    BuildingInfo info;
    TokenLook look;

protected:
    void OnCreated() override;
    /// Discovery by type, the health step, the scenario timers and the zone-held look.
    void GenericTurnStep(WorldSimulation& global, WorldController& world, ZoneController& zone);
    /// Whether this is a plague building that is not the first of its zone.
    virtual bool IsLaterPlague(ZoneController&) const { return false; }

private:
    void HealthStep(WorldSimulation& global, WorldController& world, ZoneController& zone);
    void ZoneHeldLook(const ZoneSimulate& s);
};

ENG_ENUM(GenericBuildingToken::Type, "GenericBuildingToken.Type", { "MineField", 0 }, { "Stronghold", 1 },
    { "OpiumFarm", 2 }, { "Tunnel", 3 }, { "Ambush", 4 }, { "LargeAmbush", 5 }, { "ArmsFactory", 6 },
    { "TrainingComplex", 7 }, { "FanaticalOutpost", 8 }, { "OilDerrick", 9 }, { "RogueOutpost", 10 },
    { "SmugglingPost", 11 }, { "Blockade", 12 }, { "ControlPoint", 13 }, { "SentryTurret", 14 }, { "Hazard", 15 },
    { "GoldMine", 16 }, { "Trap", 17 }, { "Plague", 18 })
ENG_ENUM(
    GenericBuildingToken::Faction, "GenericBuildingToken.Faction", { "Neutral", 0 }, { "Rebel", 1 }, { "Soldier", 2 })

} // namespace korvun::game
