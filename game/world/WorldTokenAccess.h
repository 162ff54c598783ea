#pragma once

#include "foundation/data/Serializable.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

class Token;
class ZoneController;

/// What the world asks of its token collection, which is built on top of it: spawning by template path,
/// where a token stands, the listed tokens and the collection's save chapter.
class IWorldTokens : public korvun::engine::Serializable {
public:
    /// None when the template holds no token (logged).
    virtual Token* SpawnToken(
        ZoneController& zone, eng::Vector2 position, const std::string& templatePath, bool optimalPosition)
        = 0;
    /// The token's map position; none while it dissolves.
    virtual std::optional<eng::Vector2> LivePosition(const Token& token) const = 0;
    /// Gives a spawned placement bubble its kind; false when the token is no bubble.
    virtual bool InitBubble(Token& bubble, int32_t type) = 0;
    virtual const std::vector<Token*>& All() const = 0;
};

} // namespace korvun::game
