#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <vector>

namespace eng {
class Entity;
} // namespace eng

namespace korvun::game {

/// One building group of the command centre's scene with its levels: exactly the level object at `tier` is
/// shown. Groups of higher precedence are improved earlier.
class CommandTier : public eng::Script {
    ENG_SCRIPT(CommandTier, 0)

public:
    static constexpr int32_t kDefaultPrecedence = 100;

    void Reflect(eng::Fields& f) override;
    /// Hides the level shown and shows the one at `newTier`; a bad index is warned about and the index kept.
    void SetTier(int32_t newTier);
    int32_t Tier() const { return tier; }

    int32_t tier = 0;
    std::vector<eng::Handle<eng::Entity>> tiers;
    int32_t precedence = kDefaultPrecedence;

protected:
    void OnCreated() override;

private:
    eng::Entity* Level(int32_t index) const;
};

} // namespace korvun::game
