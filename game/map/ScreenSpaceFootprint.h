#pragma once

#include "game/view/ScreenSpaceObject.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

namespace korvun::engine {
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

/// One print of a moving insurgent group drawn in the interface (the insurgent move tool's route over the
/// other region's minimap): a state sprite whose "rebel" look is the insurgents' print.
class ScreenSpaceFootprint final : public korvun::engine::ScreenSpaceObject {
    ENG_SCRIPT(ScreenSpaceFootprint, 0)

public:
    static constexpr const char* kTemplate = "prefabs/Footprints3d";
    static constexpr const char* kRebelState = "rebel";

    void Reflect(eng::Fields& f) override;

    eng::Handle<korvun::engine::StateSprite> footprint;

protected:
    void OnCreated() override;
    /// Leaves its service's list when it has one; a print placed by hand has none and says nothing.
    void OnDestroyed() override;
};

} // namespace korvun::game
