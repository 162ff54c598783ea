#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

namespace korvun::game {

/// The pictures laid on a desktop map's ground (scorch marks, tyre tracks, field patches, shell craters), each a
/// decal below this object. At the level's load they are combined into one mesh per atlas, so the whole map's
/// ground pictures cost one draw per atlas; the decals' own objects are switched off.
class MapDecals final : public eng::Script {
    ENG_SCRIPT(MapDecals, 0)

public:
    void Reflect(eng::Fields&) override { }

protected:
    void OnCreated() override;
};

} // namespace korvun::game
