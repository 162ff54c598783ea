#pragma once

#include "game/view/ShadingProfile.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class Image;
class Label;
} // namespace eng

namespace korvun::game {

/// One row of the minimap's legend: a swatch in a key's colour and the key's text beside it.
class MinimapKeyBundle final : public eng::Script {
    ENG_SCRIPT(MinimapKeyBundle, 0)

public:
    /// Shows that key: its text in the player's language and its colour.
    void UpdateKey(const ShadingProfile::Key& key);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> text;
    eng::Handle<eng::Image> image;
};

} // namespace korvun::game
