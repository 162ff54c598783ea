#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/PointerEvents.h"

#include <vector>

namespace eng {
class Image;
}

namespace korvun::ui {

class HexGrid;
class HexTile;

/// Draws the initiatives card's honeycomb: every hex as a flat-topped hexagon coloured by what it shows, the
/// lines between an initiative and those that require it, a ring round the selected hex, and each initiative's
/// icon and padlock as copies of two template images. A click picks the hex whose centre lies nearest, which is
/// the hex under the pointer, and is handed on through `OnHexClicked`.
class HexGridGraphic final : public eng::Graphic, public eng::IPointerClickHandler {
    ENG_SCRIPT(HexGridGraphic, 0)

public:
    /// Shows the grid as it stands (none shows nothing); call again after its hexes change.
    void Show(const HexGrid* grid);
    /// The hex under that screen point, or none outside every hex.
    HexTile* HexAt(eng::Vector2 screen_point) const;
    /// The centre of a hex in screen pixels, for scripted input and for pointing at it.
    eng::Vector2 ScreenCentre(const HexTile& tile) const;

    bool HitTest(eng::Vector2 screen_point) const override;
    void OnPointerClick(eng::PointerEvent& event) override;
    void Reflect(eng::Fields& fields) override;

    /// The hex clicked; none when the click fell between hexes.
    eng::Event<HexTile*> OnHexClicked;

    eng::Handle<eng::Image> iconTemplate; ///< Copied once a hex; tinted with `iconColor`, dimmed with the hex.
    eng::Handle<eng::Image> padlockTemplate;
    eng::Color slotColor { 1.0f, 1.0f, 1.0f, 0.05f }; ///< A hex without an initiative shown.
    eng::Color blankColor { 1.0f, 1.0f, 1.0f, 0.1f }; ///< An initiative whose prerequisites are not met.
    eng::Color boughtColor { 0.36f, 0.72f, 0.42f, 1.0f };
    eng::Color availableColor { 0.2f, 0.24f, 0.28f, 1.0f };
    eng::Color unavailableColor { 0.16f, 0.18f, 0.2f, 1.0f };
    eng::Color padlockedColor { 0.14f, 0.15f, 0.17f, 1.0f };
    eng::Color rimColor { 0.85f, 0.62f, 0.22f, 1.0f }; ///< Round every hex the player can fund.
    eng::Color selectedColor { 1.0f, 0.85f, 0.45f, 1.0f };
    eng::Color lineColor { 0.85f, 0.62f, 0.22f, 0.8f };
    eng::Color iconColor { 0.93f, 0.91f, 0.84f, 1.0f };
    float rimWidth = 2.0f; ///< Pixels.
    float lineWidth = 3.0f;

protected:
    void BuildMesh(eng::Mesh& mesh) override;

private:
    eng::Vector2 LocalCentre(const HexTile& tile) const;
    void PlaceIcons();

    const HexGrid* m_grid = nullptr; ///< The card's, which outlives this view of it.
    std::vector<eng::Handle<eng::Image>> m_icons;
    std::vector<eng::Handle<eng::Image>> m_padlocks;
};

} // namespace korvun::ui
