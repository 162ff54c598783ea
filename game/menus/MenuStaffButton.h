#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <optional>

namespace eng {
class Button;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

class MenuStaff;
class Staff;

/// One of the six advisor slots of the phone's advisors screen: the hired advisor's portrait and name, or "Empty".
class MenuStaffButton : public eng::Script {
    ENG_SCRIPT(MenuStaffButton, 0)

public:
    eng::Handle<eng::Label> text;
    eng::Handle<eng::Button> button;
    eng::Handle<eng::Image> plusIcon;
    eng::Handle<eng::Image> profile;
    eng::Handle<eng::Image> baseHex;
    eng::Handle<eng::Image> recentUnlockIndicator;
    eng::Color selectedHex { 0.86f, 0.74f, 0.45f, 1.0f };
    eng::Color deselectedHex { 0.78039217f, 0.64705884f, 0.49803922f, 1.0f };
    const Staff* current = nullptr; ///< The advisor last shown; kept when the slot is emptied.

    static MenuStaffButton& Build(eng::Transform& parent, int slot);
    /// Shows the advisor, or the empty slot for none.
    void InitWithStaff(const Staff* staff);
    /// Whether the slot shows an advisor (rather than "Empty").
    bool ShowsAdvisor() const;
};

/// One cell of the phone's advisor picker: an advisor's portrait tinted by their slot's colour, darkened and
/// padlocked while locked, with marks for a blocked, exhausted or newly unlocked advisor.
class MenuStaffHex : public eng::Script {
    ENG_SCRIPT(MenuStaffHex, 0)

public:
    eng::Handle<MenuStaff> menu;
    eng::Handle<eng::Button> button;
    eng::Handle<eng::Image> selectedHex; ///< The highlight.
    eng::Handle<eng::Image> padlock;
    eng::Handle<eng::Image> lockedOverlay;
    eng::Handle<eng::Image> profile;
    eng::Handle<eng::Image> background;
    eng::Handle<eng::Image> recentUnlockIndicator;
    eng::Handle<eng::Image> discourageIcon;
    eng::Handle<eng::Image> exhaustion;
    eng::Handle<eng::Label> nameText; ///< The advisor's name under the portrait.
    std::optional<const Staff*> staff; ///< Empty until first filled.

    static MenuStaffHex& Build(eng::Transform& parent, int index);
    void InitWithStaff(const Staff& advisor, eng::Color baseColor, bool isHired);
    void InitWithStaff(const Staff& advisor, eng::Color baseColor, bool isHired, bool isExhausted);
    void Select();
    void Deselect();
    bool IsSelected() const;
    bool IsLocked() const;
};

} // namespace korvun::game
