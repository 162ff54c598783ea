#pragma once

#include "eng/core/Fields.h"
#include "eng/core/Script.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvun::game {

class WorldController;
class ZoneController;

/// The subject of an overlay level: what a zone's state says about its towns, fields, roads, power, bridges,
/// small props, large project or volcano.
enum class OverlayTaxonomy : int32_t {
    Unknown = 0,
    Urban = 1,
    Fields = 2,
    Roads = 3,
    Energy = 4,
    Bridges = 5,
    Widgets = 6,
    LIP = 7,
    Eruption = 8,
};
ENG_ENUM(OverlayTaxonomy, "AbstractOverlay.Taxonomy", { "Unknown", 0 }, { "Urban", 1 }, { "Fields", 2 }, { "Roads", 3 },
    { "Energy", 4 }, { "Bridges", 5 }, { "Widgets", 6 }, { "LIP", 7 }, { "Eruption", 8 })

/// A map object that shows one number, its level, for one subject. The overlay decides nothing: its zone's
/// (or the world's) overlay system works the level out and hands it every level it computes; each kind reacts
/// to its own subject only.
class AbstractOverlay : public eng::Script {
public:
    using Taxonomy = OverlayTaxonomy;
    /// Every subject in the order a full application runs them.
    static constexpr std::array<Taxonomy, 9> kTaxonomies { Taxonomy::Unknown, Taxonomy::Urban, Taxonomy::Fields,
        Taxonomy::Roads, Taxonomy::Energy, Taxonomy::Bridges, Taxonomy::Widgets, Taxonomy::LIP, Taxonomy::Eruption };

    /// The subject's name ("Urban"), as the world names it when it asks for a level again.
    static std::string_view Name(Taxonomy subject);
    /// The subject of that name; none for a name that is no subject.
    static std::optional<Taxonomy> Named(std::string_view name);

    /// Shows the level of the subject; `zone` is none for the world's own overlays.
    virtual void ApplyLevel(WorldController* world, ZoneController* zone, Taxonomy subject, float level) = 0;
};

} // namespace korvun::game
