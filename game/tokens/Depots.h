#pragma once

#include "game/tokens/Token.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace korvun::game {

/// What every depot shares: points gathered towards a full depot, and the fill that shows them once the
/// depot is found. Without a screen handle the depot's own fill stands in.
class Depot : public Token {
public:
    void Reflect(eng::Fields& f) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    float Fill() const { return points_required > 0.0f ? points_elapsed / points_required : 0.0f; }
    /// The fill shows once the depot is found.
    std::optional<float> HandleFill() const override
    {
        return fillVisible ? std::optional<float>(fillAmount) : std::nullopt;
    }

    float points_required = 10.0f;
    float points_elapsed = 0.0f;
    float fillAmount = 0.0f; ///< What the fill shows.
    bool fillVisible = false;
    std::string stateSprite = "player";

protected:
    /// The depot's spawn: it stands still, is not clicked, and sounds when found.
    void SpawnAsDepot();
    /// The shared turn of the specialist and tank depots; answers whether the depot still stands.
    bool SimulateSoldierDepot(WorldSimulation& global, WorldController& world, ZoneController& zone,
        const std::string& ripple, const std::string& decision, const std::string& discoveredTrigger,
        bool triggerOnDestroy);
};

/// A cache of one kind of civilian specialist, gathered by soldiers; full, it offers the specialist as an
/// attachment. Insurgents holding the zone unopposed blow it up.
class SpecialistDepot final : public Depot {
    ENG_SCRIPT(SpecialistDepot, 10)

public:
    enum class SpecialistType : int32_t { None = -1, Rural = 0, Urban = 1, Remote = 2 };
    static constexpr const char* kTemplatePath = "prefabs/tokens/SpecialistDepot";

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;

    void SetType(SpecialistType kind);
    /// Draws a kind from the region's generator while none is set.
    void RandomizeType(WorldSimulation& global);
    void ConfigureStateSprites();
    /// "rural", "urban", "remote"; empty without a kind.
    std::string TypeName() const;

    SpecialistType type = SpecialistType::None;
    std::string toStateSprite;
    std::string fromStateSprite;
};

/// A cache of tanks, gathered by soldiers; full, it offers a tank attachment.
class TankDepot final : public Depot {
    ENG_SCRIPT(TankDepot, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/TankDepot";

    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
};

/// A scenario's lamp, gathered by an archaeologist; full, it offers wishes.
class LampDepot final : public Depot {
    ENG_SCRIPT(LampDepot, 10)

public:
    static constexpr const char* kTemplatePath = "prefabs/tokens/LampDepot";

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;

    bool displayedDecision = false;
};

/// The depot of that kind standing in the zone, if any.
template <typename Kind> Kind* FindInZone(const ZoneController& zone);

/// Answers the world's questions about the depots in a zone.
void ConnectDepotQueries(WorldController& world);

} // namespace korvun::game
