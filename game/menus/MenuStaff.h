#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>
#include <vector>

namespace eng {
class Button;
class Label;
class PanelGroup;
class Transform;
} // namespace eng

namespace korvun::game {

class LaunchData;
class MenuStaffButton;
class MenuStaffHex;
class Staff;

/// The phone's advisors screen: six slots, at most one advisor each. A slot opens the picker of its eight
/// advisors (five to unlock by play, three always at hand); the picker's hire button hires into the slot or
/// dismisses. The choice goes into the launch description and is remembered (in the campaign for its games).
class MenuStaff : public MenuScreen2d {
    ENG_SCRIPT(MenuStaff, 0)

public:
    static constexpr size_t kSlots = 6;
    static constexpr size_t kCells = 8;

    std::array<eng::Handle<MenuStaffButton>, kSlots> buttons {};
    std::array<eng::Handle<MenuStaffHex>, kCells> hexes {};
    eng::Handle<eng::PanelGroup> selector; ///< The picker: open while its object is active.
    int selectedCategory = 0;
    const Staff* selected = nullptr;
    eng::Handle<eng::Label> staffName;
    eng::Handle<eng::Label> staffDescription;
    eng::Handle<eng::Button> staffHireButton;
    eng::Handle<eng::Label> staffHireButtonText;
    eng::Handle<MenuStaffButton> currentStaffButton;
    eng::Handle<eng::Button> nextButton;
    eng::Handle<eng::Button> fireAllButton;

    static MenuStaff& Build(eng::Transform& canvas);

    void ShowCategory(MenuStaffButton& button, int index);
    void SelectStaff(const Staff* staff);
    void GoHire();
    void GoCloseStaffPicker();
    void GoFireAll();
    void GoNext();
    /// The back key: closes the picker, else goes back one screen; always taken.
    bool OnBackButton();
    void ReloadGui();
    void SaveStaff();
    bool IsAdvisorDiscouraged(const Staff* staff) const;
    bool IsPickerOpen() const;
    /// Unlocked by play, or one of the expansion's.
    static bool IsUnlocked(const Staff& staff);

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    /// The screen answers the back key itself: it closes the picker first.
    bool OnBackKey() override;

private:
    void OnCellTapped(size_t index);
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
