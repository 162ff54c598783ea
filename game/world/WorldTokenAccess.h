#pragma once

#include "foundation/data/Serializable.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

class Journey;
class Token;
class ZoneController;

/// What the world asks of its token collection, which is built on top of it: spawning by template path,
/// where a token stands, the listed tokens and the collection's save chapter.
class IWorldTokens : public korvun::engine::Serializable {
public:
    /// The insurgents' hidden sites a zone may hold.
    enum class SiteKind { RebelBase, OpiumField };
    /// Where a zone's site stands and how far the player has come to finding it.
    struct Site {
        eng::Vector2 position;
        bool discovered = false;
        float discoveryProgress = 0.0f; ///< 1 once discovered.
    };

    /// None when the template holds no token (logged).
    virtual Token* SpawnToken(
        ZoneController& zone, eng::Vector2 position, const std::string& templatePath, bool optimalPosition)
        = 0;
    /// The token's map position; none while it dissolves.
    virtual std::optional<eng::Vector2> LivePosition(const Token& token) const = 0;
    /// Gives a spawned placement bubble its kind; false when the token is no bubble.
    virtual bool InitBubble(Token& bubble, int32_t type) = 0;
    virtual const std::vector<Token*>& All() const = 0;
    /// The zone's first site of the kind; none when it holds none.
    virtual std::optional<Site> FindSite(const ZoneController& zone, SiteKind kind) const = 0;
    /// Destroys the zone's first site of the kind at once (its stop step runs); false when it holds none.
    virtual bool DestroySite(ZoneController& zone, SiteKind kind) = 0;
    /// Turns the token's picture by `degrees` about the map's normal and scales it, its handle with it.
    virtual void PoseToken(Token& token, float degrees, float scale) = 0;
    /// Ties a movement arrow to the journey whose crossing it shows; nothing for a token that is no arrow.
    virtual void SetArrowJourney(Token& arrow, std::weak_ptr<const Journey> journey) = 0;
};

} // namespace korvun::game
