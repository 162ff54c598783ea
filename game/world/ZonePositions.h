#pragma once

#include "foundation/geometry/Stretchable.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <vector>

namespace korvun::game {

class ZoneController;

/// The named spots of one zone, edited with the map: where its insurgent base, the player's fort, the
/// insurgents' cave, the local infrastructure project and the opium field stand. A spot left disabled is
/// replaced by a scored random position of the zone each time it is asked for.
class ZonePositions : public eng::Script, public korvun::engine::Stretchable {
    ENG_SCRIPT(ZonePositions, 0)

public:
    enum class Type : int32_t { RebelBase = 0, Fort = 1, Cave = 2, Lip = 3, OpiumField = 4 };

    struct Position {
        void Reflect(eng::Fields& f);
        Type type = Type::RebelBase;
        eng::Vector2 position; ///< World space before the map's stretch.
        bool enabled = false;
    };

    ZonePositions();

    void Reflect(eng::Fields& f) override;

    /// The five records in the order rebel base, fort, cave, lip, opium field.
    std::vector<Position*> GetAll(bool enabledOnly);
    eng::Vector2 GetPosition(Type type);
    eng::Vector2 PositionOrRandom(const Position& pos);
    void Stretch(eng::Vector2 stretch) override;
    /// Map editing: scatters the records over the outline and takes over the old "Cave" and "Dam" markers.
    void Reset();

    ZoneController* zone = nullptr;
    eng::Vector2 stretch { 1.0f, 1.0f };
    bool didStretch = false;
    Position rebelBase;
    Position fort;
    Position cave;
    Position lip;
    Position opiumField;

protected:
    void OnCreated() override;

private:
    ZoneController& OwningZone();
};

ENG_ENUM(ZonePositions::Type, "ZonePositions.Type", { "RebelBase", 0 }, { "Fort", 1 }, { "Cave", 2 }, { "Lip", 3 },
    { "OpiumField", 4 })

} // namespace korvun::game
