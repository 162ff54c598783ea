#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Handle.h"
#include "eng/core/Math.h"

#include <string>

namespace eng {
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class Launcher;
class MapSelectButton;
class MenuPopup;
class Partner;

/// What the phone's map screens share: a map is started only when it is available, else a popup tells how it is
/// unlocked; a started map goes into the launch description and the set-up goes on to the next screen it needs.
class MenuMapBase : public MenuScreen2d {
    ENG_SCRIPT(MenuMapBase, 0)

public:
    /// The player came from the volcano map's announcement: the special governors come next.
    bool isFromEruptionFlag = false;
    /// The special governors' screen, when the game has it.
    eng::Handle<MenuScreen> specialGovernorSelect;
    /// The popup of the last refused map, while it is open.
    eng::Handle<MenuPopup> lockedPopup;

    /// Starts with the map, or tells why it is locked.
    void TryStartWithButton(const Launcher& map);
    /// False when the map is locked; otherwise the map goes into the launch description (its modifiers cleared)
    /// and the root goes on to the next screen.
    bool SelectLevel(const Launcher& map);
    /// The screen after the map: the governors, or for a scenario that fixes the governor the next choice it
    /// leaves open.
    MenuScreen* GetNextScreen() const;
    /// The locked popup's text for a map.
    static std::string LockedText(const Launcher& map);
    /// The map buttons stand in two rows, three on top and the rest below, each row centred.
    static constexpr size_t kTopRowCount = 3;
    static constexpr eng::Vector2 kMapButtonSize { 160, 250 };
    /// The horizontal anchor of the button at that index when the bottom row holds `bottomCount`.
    static float RowPlace(size_t index, size_t bottomCount);
    /// An empty rectangle at a map button's place.
    static eng::UiRect& AddMapSlot(
        eng::Transform& topRow, eng::Transform& bottomRow, size_t index, size_t bottomCount, const std::string& name);
    /// One map button, not yet showing a map, at its place.
    static MapSelectButton& AddMapButton(
        eng::Transform& topRow, eng::Transform& bottomRow, size_t index, size_t bottomCount, const std::string& name);

protected:
    /// The governor offered with the map while the player has none to choose from; none by default.
    virtual const Partner* SuggestedGovernor(const Launcher& map) const;
    /// Whether the launch being prepared hides the difficulty records (a scenario sets its own difficulty).
    bool ShowsShields() const;
};

} // namespace korvun::game
