#pragma once

#include "game/view/CommandWorld.h"

#include "eng/core/Handle.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {
class SpriteRenderer;
} // namespace eng

namespace korvun::game {

/// The phone's command centre: the floor of its map's kind under the buildings, and the concrete that fades in
/// over it as the centre grows.
class CommandWorld2d : public CommandWorld {
    ENG_SCRIPT(CommandWorld2d, 0)

public:
    void Reflect(eng::Fields& f) override;
    void FadeFloor(float percent) override;
    /// Keeps the first map's floor kind it is given (later ones are ignored) and shows its floor.
    void Configure(int32_t floorType);
    /// Kind 1 shows the first floor, kind 0 the second; other kinds change nothing.
    void UpdateFloor();

    eng::Handle<eng::SpriteRenderer> floor_end;
    std::vector<eng::Handle<eng::SpriteRenderer>> floorSprites; ///< The two floors, by map kind.
    std::optional<int32_t> meta; ///< The floor kind of the map the scene was configured for.
};

} // namespace korvun::game
