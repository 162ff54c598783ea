#pragma once

#include "game/decisions/GameDecisions.h"

#include <functional>
#include <string>
#include <vector>

namespace korvun::game {

class WorldController;

/// One benefit a wish can grant.
struct GameDecisions::Upside {
    std::string ident; ///< Downsides name upsides by it in their incompatibilities.
    std::string name; ///< The option title.
    std::string description; ///< The effect line; may hold {quantity}.
    float quantity = 0.0f; ///< Passed to the effect and shown as {quantity}.
    std::function<bool(const WorldController&)> condition = [](const WorldController&) { return true; };
    std::function<void(WorldController&, float)> effect;
    bool disabled = false;
};

/// One lasting penalty that comes with a wish.
struct GameDecisions::Downside {
    std::string description;
    float quantity = 0.0f;
    std::function<bool(const WorldController&)> condition = [](const WorldController&) { return true; };
    std::function<void(WorldController&, float)> effect;
    bool disabled = false;
    std::vector<std::string> incompatibilities; ///< Upside idents this downside is never paired with.
};

/// The pair one option of a wish card grants.
struct GameDecisions::Wish {
    Upside upside;
    Downside downside;
};

} // namespace korvun::game
