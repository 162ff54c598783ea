#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>
#include <vector>

namespace eng {
class Button;
class Entity;
class Label;
class PanelGroup;
class Transform;
} // namespace eng

namespace korvun::game {

class DoRUV;

/// One difficulty on the phone's difficulty screen.
class DifficultySelectButton : public eng::Script {
    ENG_SCRIPT(DifficultySelectButton, 0)

public:
    eng::Handle<eng::Button> button;
    eng::Handle<eng::PanelGroup> canvasGroup;

    /// Whether the player may choose it: a scenario that fixes the difficulty greys the others out.
    void SetUsable(bool usable);
    bool IsUsable() const;
};

/// The phone's difficulty screen: Casual, Normal and Brutal, whose place a switch turns into Mega Brutal. The
/// choice goes into the launch description and the set-up goes on to the advisors (once the player has played or
/// unlocked anything), the operation name or what a scenario leaves open.
class MenuDifficulty : public MenuScreen2d {
    ENG_SCRIPT(MenuDifficulty, 0)

public:
    eng::Handle<DifficultySelectButton> casual;
    eng::Handle<DifficultySelectButton> normal;
    eng::Handle<DifficultySelectButton> brutal;
    eng::Handle<DifficultySelectButton> megaBrutal;
    eng::Handle<eng::Label> title;
    /// The objects of the Brutal / Mega Brutal switch.
    std::vector<eng::Handle<eng::Entity>> brutalToggle;
    /// The game modifiers button, shown outside a campaign, and its screen.
    eng::Handle<eng::Button> cheats;
    eng::Handle<MenuScreen> cheatsScreen;

    static MenuDifficulty& Build(eng::Transform& canvas);

    void GoCasual();
    void GoNormal();
    void GoBrutal();
    void GoMegaBrutal();
    void SelectDifficulty(int32_t difficulty);
    /// A new campaign at that difficulty: its maps are made and saved, and its first screen follows; going back
    /// from there passes over the naming and the difficulty screen (either layout's).
    static void StartCampaign(DoRUV& root, MenuScreen& difficultyScreen, int32_t difficulty);
    void ToggleMegaBrutal();
    void ShowScenarioBrutal();
    void ShowScenarioMegaBrutal();
    void GoBack();
    void GoCheats();
    /// The button of a difficulty level, none outside Casual to Mega Brutal.
    DifficultySelectButton* ButtonFor(int32_t difficulty) const;
    /// Whether a player this new goes from the difficulty straight to naming the operation.
    bool SkipsAdvisors() const;

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    void ShowSwitch(bool shown);
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
