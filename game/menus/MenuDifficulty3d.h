#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class PanelGroup;
class Toggle;
class ToggleGroup;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class DifficultyFolder;

/// One difficulty of the desktop's difficulty screen: a toggle with three lines on what the level means.
class MenuButtonDifficulty3d : public eng::Script {
    ENG_SCRIPT(MenuButtonDifficulty3d, 0)

public:
    /// The description's column: one label a line, a line that opens with a dash hanging after it, so that its
    /// wrapped lines start under its text rather than under the dash.
    eng::Handle<eng::UiRect> description;
    std::vector<eng::Handle<eng::Label>> points; ///< The description's lines in order; those past its end hidden.
    eng::Handle<eng::Toggle> toggle;
    eng::Handle<eng::Image> light; ///< Lit while chosen.
    eng::Handle<eng::PanelGroup> canvasGroup;

    void Init(const std::string& text);
    void Toggle(bool active, bool isCampaign);
    /// What a difficulty means, in three English lines: the locals, corruption and the insurgents.
    static const std::array<const char*, 3>& LinesOf(int32_t difficulty);
    void MakeAvailable();
    void MakeUnavailable();
    bool IsToggled() const;
};

/// The desktop's difficulty screen: Casual, Normal and Brutal, whose place a switch turns into Mega Brutal; the
/// player's last choice stays chosen. Next goes on to naming the operation, or what a scenario leaves open.
class MenuDifficulty3d : public MenuScreen3d {
    ENG_SCRIPT(MenuDifficulty3d, 0)

public:
    std::array<eng::Handle<MenuButtonDifficulty3d>, 4> buttons {}; ///< Casual to Mega Brutal.
    eng::Handle<eng::Toggle> brutalToggle; ///< The switch's Brutal side.
    eng::Handle<eng::Toggle> megabrutalToggle; ///< The switch's Mega Brutal side.
    eng::Handle<eng::Button> megabrutalSwitch;
    eng::Handle<eng::Image> megaBrutalFX; ///< The glow of Mega Brutal.
    eng::Handle<eng::Label> nextButtonText;
    eng::Handle<eng::Button> nextButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<eng::Label> cheatWarning;
    /// Opens the game modifiers over this screen.
    eng::Handle<eng::Button> cheatButton;
    eng::Handle<MenuScreen> cheatsScreen;
    /// Each level's campaign dossier, Casual to Mega Brutal: shown in a campaign, stamped when it is made.
    std::array<eng::Handle<DifficultyFolder>, 4> difficultyFolders {};
    /// The switch's blend, from 0 (Brutal) to 1 (Mega Brutal).
    float blend = 0;
    float blendTarget = 0;
    static constexpr float kBlendSpeed = 1.75f;

    static MenuDifficulty3d& Build(eng::Transform& canvas);

    void GoCasual();
    void GoNormal();
    void GoBrutal();
    void GoMegaBrutal();
    void ToggleMegaBrutal();
    void AnimateButton(int32_t difficulty);
    void HandleScenarioDifficulty();
    void GoNext();
    /// The game modifiers, for a map won at least once or a scenario; else "Locked!".
    void GoCheats();
    void OnBack();
    /// Whether the switch shows Mega Brutal.
    bool IsMegaBrutalShown() const;

    void WillShowFirstTime() override;
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnDidBecomeHidden(MenuScreen* next, bool forward) override;

protected:
    void OnFrame() override;

private:
    /// The dossier of a level, the index kept within the four.
    DifficultyFolder* FolderOf(int32_t difficulty) const;
    void Choose(int32_t difficulty, bool withSound);
    void ShowSwitchSide(bool mega);
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
