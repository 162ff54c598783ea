#pragma once

#include "game/world/AbstractOverlay.h"

#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <vector>

namespace korvun::game {

class WorldController;
class WorldSimulation;
class ZoneController;

/// Works out the levels of a zone's (or the whole map's) overlays from the simulation and hands each level to
/// every overlay it holds. Levels are pushed only when the world asks for a subject again; overlays never poll,
/// and nothing of it is saved: a loaded game pushes every level afresh.
class BaseOverlaySystem : public eng::Script {
public:
    using Taxonomy = AbstractOverlay::Taxonomy;

    void Reflect(eng::Fields& f) override;

    /// Computes the subject's level once and hands it to every overlay in order; nothing without overlays.
    void ApplyLevel(Taxonomy subject);
    /// Every subject in enumeration order, `Unknown` first and `Eruption` last.
    void ApplyAllLevels();
    /// The level of a subject as the rules of this system give it; `global` is the region's simulation.
    virtual float ComputeLevel(Taxonomy subject, WorldController* world, WorldSimulation* global) = 0;

    /// The overlays of kind `T`, in array order.
    template <class T> std::vector<T*> GetLevel() const
    {
        std::vector<T*> found;
        for (const eng::Handle<AbstractOverlay>& overlay : overlays)
            if (auto* kind = dynamic_cast<T*>(overlay.Get())) found.push_back(kind);
        return found;
    }

    std::vector<eng::Handle<AbstractOverlay>> overlays;
    eng::Handle<ZoneController> zone; ///< None for the world's system.
    eng::Handle<WorldController> world;
};

} // namespace korvun::game
