#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <string>
#include <vector>

namespace eng {
class Image;
class Label;
class Toggle;
class ToggleGroup;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class MenuStaff3d;
class MenuStaffButton3d;
class Staff;
class StaffCategory;
class StaffRowController;

/// One advisor cell of a desktop slot's drop-down: a toggle with the advisor's name, a padlock while locked, a
/// mark when the scenario blocks them or the campaign has worn them out; or the empty cell that empties the slot.
class MenuStaffHex3d : public eng::Script {
    ENG_SCRIPT(MenuStaffHex3d, 0)

public:
    eng::Handle<eng::Toggle> toggle;
    eng::Handle<eng::Image> profile;
    eng::Handle<eng::Image> background;
    eng::Handle<eng::Image> plusIcon;
    eng::Handle<eng::Image> padlock;
    eng::Handle<eng::Image> discourageIcon;
    eng::Handle<eng::Label> advisorName;
    eng::Handle<eng::Label> tooltip; ///< The description under the row while the cell is pointed at.
    eng::Handle<eng::Image> exhausted;
    const Staff* staff = nullptr;
    bool isDiscouraged = false;

    void InitWithStaff(const Staff* advisor, eng::Color baseColor, bool isHired, bool isExhausted, bool isMultiplayer,
        bool isUnlocked, bool discouraged);
    void Select() { }
    void Deselect() { }
    bool IsLocked() const;
};

/// One row of a slot's drop-down: the cells of one advisor category (the expansion's under a brace).
class StaffRowController : public eng::Script {
    ENG_SCRIPT(StaffRowController, 0)

public:
    eng::Handle<eng::Image> background; ///< Shown for the expansion's row only.
    eng::Handle<eng::Image> brace;
    eng::Handle<eng::Label> dlcIcon;
    eng::Handle<MenuStaffButton3d> ownerButton;
    std::vector<eng::Handle<MenuStaffHex3d>> hexes;
    const StaffCategory* cachedCategory = nullptr;
    bool hasinited = false;

    void InitRow(const StaffCategory& category, bool doEmpty, bool isMultiplayer);
    MenuStaffHex3d& CreateHex(const Staff* staff, bool isTired, bool discouraged);
    void SetBraces(bool enabled, const std::string& state);
    void ResetAllHexes();

private:
    void AddHexListener(MenuStaffHex3d& hex);
    void OnHexToggled(MenuStaffHex3d& hex, bool on);
    std::vector<eng::Connection> m_connections;
};

/// One of the six slot cards of the desktop's advisors screen: the slot's advisor (or "Empty Advisor Slot") and a
/// toggle that opens its drop-down of rows. The card decides what its slot holds: `HireStaff` refuses a locked,
/// blocked or worn-out advisor, showing why, and keeps one advisor a slot in the screen's working set.
class MenuStaffButton3d : public eng::Script {
    ENG_SCRIPT(MenuStaffButton3d, 0)

public:
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<eng::Toggle> toggle;
    eng::Handle<eng::Image> profile;
    eng::Handle<eng::Image> plusIcon;
    eng::Handle<eng::Image> hex; ///< "Full" or "Empty" by its colour.
    eng::Handle<eng::Image> polaroid; ///< The photograph's white frame.
    eng::Handle<eng::Image> polaroidPicture; ///< The advisor's photograph inside it.
    std::string hexState = "Empty";
    const Staff* current = nullptr;
    eng::Handle<MenuStaff3d> menu;
    eng::Handle<eng::Transform> rowParent; ///< Where the rows of the drop-down are built.
    std::vector<eng::Handle<StaffRowController>> rows;
    int slot = 0;

    static MenuStaffButton3d& Build(eng::Transform& parent, int slot, eng::Transform& dropDown);

    void InitWithStaff(const Staff* staff);
    void ReloadStaffIcon();
    void ClearStaff();
    void ResetRows();
    void InitStaffCategory(const StaffCategory& category, bool addEmpty, bool enableBraces,
        const std::string& iconState, bool isMultiplayer);
    void HireStaff(const Staff* staff, bool hire);
    void UpdateStaff(const Staff* staff);
    std::string GetLockedDescription(const Staff* staff, bool isAvailable) const;
    void ForceSetStaffReload();

    /// The advisor's desktop photograph, by the advisor's English name.
    static std::string PhotoOf(const Staff& staff);
    /// Makes the photograph's fade once (resting hidden) and shows what the card holds.
    void SetupPolaroid();
    /// Shows the photograph of the card's advisor, fading it in again; nothing for an empty card.
    void ReloadPolaroid();
    /// Hides the photograph at once.
    void ForceWipePolaroid();
    /// Fades the photograph out.
    void FadeOutPolaroid();
    /// How far the photograph has faded in: 0 hidden, 1 shown.
    float polaroidShown() const { return m_blend; }

protected:
    void OnFrame() override;

private:
    void ApplyPolaroidBlend();
    bool m_blendMade = false;
    float m_blend = 0.0f;
    float m_blendTarget = 0.0f;
};

} // namespace korvun::game
