#pragma once

#include "game/menus/MenuScreen3d.h"

#include "foundation/core/DynBitSet.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>
#include <vector>

namespace eng {
class Button;
class Label;
class ToggleGroup;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class Campaign;
class LaunchData;
class MenuStaffButton3d;
class Staff;

/// The desktop's advisors screen: six slot cards, each opening a drop-down of its advisors in which switching a
/// cell on hires at once. The working set is saved whenever the screen is left (into the settings for single
/// games, into the campaign for its maps), so going back keeps the choice too.
class MenuStaff3d : public MenuScreen3d {
    ENG_SCRIPT(MenuStaff3d, 0)

public:
    static constexpr size_t kSlots = 6;
    enum class Mode { Normal = 0, Campaign = 1, Multiplayer = 2 };

    std::array<eng::Handle<MenuStaffButton3d>, kSlots> buttons {};
    std::array<eng::Handle<eng::UiRect>, kSlots> selector {}; ///< One drop-down per slot.
    eng::Handle<eng::ToggleGroup> cardGroup;
    eng::Handle<eng::Label> progressTitle;
    eng::Handle<eng::UiRect> progressSlider;
    eng::Handle<eng::Label> progressText;
    eng::Handle<eng::Label> nextButtonText;
    eng::Handle<eng::Button> nextButton;
    eng::Handle<eng::Button> backButton;
    korvun::engine::DynBitSet launcherStaff; ///< The working set of hired advisors.
    Mode mode = Mode::Normal;

    static MenuStaff3d& Build(eng::Transform& canvas);

    bool isMultiplayer() const { return mode == Mode::Multiplayer; }
    bool isCampaign() const { return mode == Mode::Campaign; }
    void OnNext();
    void OnBack();
    void SaveStaff();
    void RefreshMode();
    void ClearStaffMembers();
    void RemoveTiredStaff();
    void RemoveDisallowedStaff();
    void ReloadStaffButtons();
    void SetupStaffCategories();
    void SelectCategory(size_t slot, bool show);
    void ReloadGui(bool reloadButtons);
    /// Each slot card shows the photograph of the advisor it holds, fading in; an empty card shows none.
    void ReloadPolaroids();
    bool IsAdvisorDiscouraged(const Staff* staff) const;
    static bool IsAdvisorAvailable(const Staff* staff);
    bool IsExhausted(const Staff* staff) const;
    /// The slot whose drop-down is open, or -1.
    int OpenSlot() const;

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;

private:
    const Campaign* ActiveCampaign() const;
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
