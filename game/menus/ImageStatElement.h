#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <array>
#include <memory>

namespace eng {
class Image;
class Transform;
class UiRect;
struct Sprite;
} // namespace eng

namespace korvun::ui {
class ToolTip;
}

namespace korvun::game {

class Launcher;
class Partner;
class Perk;
class PerkIconProcessor;
class Staff;

/// One small picture tile of a statistics grid row, with its tooltip.
class ImageStatElement : public eng::Script {
    ENG_SCRIPT(ImageStatElement, 0)

public:
    eng::Handle<eng::Image> background;
    eng::Handle<eng::Image> image;
    eng::Handle<eng::Image> overlay;
    eng::Handle<eng::Image> lockImage;
    eng::Handle<eng::Image> bottomCornerImage;
    eng::Handle<eng::Image> topCornerImage;
    eng::Handle<eng::Image> frame;
    eng::Handle<korvun::ui::ToolTip> tooltip;

    /// Sets the six pictures; each shows exactly when it is given. Every picture is untinted and the lock hidden.
    void PopulateImages(std::shared_ptr<eng::Sprite> backgroundSprite, std::shared_ptr<eng::Sprite> imageSprite,
        std::shared_ptr<eng::Sprite> overlaySprite, std::shared_ptr<eng::Sprite> bottomCornerSprite,
        std::shared_ptr<eng::Sprite> topCornerSprite, std::shared_ptr<eng::Sprite> frameSprite);
    /// The area in which the tile's tooltip is placed.
    void Init(eng::UiRect* toolTipArea);
    /// The tooltip's text (already localised).
    void SetTooltip(const std::string& text);

    /// Builds the layers of a tile of that size under the parent, the kind's script on it.
    template <class Tile> static Tile& Build(eng::Transform& parent, const char* name, float size);

protected:
    static void AddLayers(ImageStatElement& tile, float size);
};

/// A governor's tile: portrait, frame and the shield of its best difficulty.
class ImageStatElementGov final : public ImageStatElement {
    ENG_SCRIPT(ImageStatElementGov, 0)

public:
    std::array<std::shared_ptr<eng::Sprite>, 4> shieldIcons; ///< By difficulty.
    std::shared_ptr<eng::Sprite> governorFrame;
    eng::Color governorBackgroundTint { 0.22f, 0.26f, 0.33f, 1.0f };
    std::shared_ptr<eng::Sprite> governorBackground;

    void Init(const Partner& partner, bool isCampaign, const Launcher* launcher, eng::UiRect* toolTipArea);
};

/// An advisor's tile, its background in the advisor's category colour.
class ImageStatElementStaff final : public ImageStatElement {
    ENG_SCRIPT(ImageStatElementStaff, 0)

public:
    std::shared_ptr<eng::Sprite> staffFrame;
    std::shared_ptr<eng::Sprite> staffBackground;
    eng::Color staffColors { 1.0f, 1.0f, 1.0f, 1.0f };

    void Init(const Staff& staff, eng::UiRect* toolTipArea);
};

/// A perk's tile: its icon when discovered, an empty tile when not.
class ImageStatElementPerk final : public ImageStatElement {
    ENG_SCRIPT(ImageStatElementPerk, 0)

public:
    std::shared_ptr<eng::Sprite> undiscovered;
    std::shared_ptr<eng::Sprite> discoveredBackground;
    eng::Color lockedColor { 0.16f, 0.17f, 0.20f, 1.0f };
    eng::Color unlockedColor { 0.30f, 0.34f, 0.42f, 1.0f };

    /// No perk: a perk not yet discovered.
    void Init(const Perk* perk, eng::UiRect* toolTipArea, PerkIconProcessor& processor);
};

} // namespace korvun::game
