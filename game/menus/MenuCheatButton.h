#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class PanelGroup;
class Transform;
} // namespace eng

namespace korvun::engine {
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

class Cheat;
class DoRUV;
class LaunchData;

/// One game modifier's button on the game modifiers screens: its title and description, whether it is chosen for
/// the next game, and the best difficulty won with it alone.
class MenuCheatButton : public eng::Script {
    ENG_SCRIPT(MenuCheatButton, 0)

public:
    /// One mark per difficulty, Casual to Mega Brutal.
    static constexpr size_t kDifficulties = 4;

    eng::Handle<eng::Button> button;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    /// The modifier's picture, one state per modifier ident.
    eng::Handle<korvun::engine::StateSprite> image;
    /// Lit ("on") while the modifier is chosen.
    eng::Handle<eng::Image> selected;
    std::array<eng::Handle<eng::Image>, kDifficulties> difficulies {};
    eng::Handle<eng::Image> padlock;
    eng::Handle<eng::PanelGroup> canvasGroup;
    eng::Handle<eng::Image> toggled;
    /// The modifier shown, from the last InitWithCheat.
    const Cheat* cheat = nullptr;

    /// A new button under the parent, of that size, at that anchored place.
    static MenuCheatButton& Build(eng::Transform& parent, float width, float height);
    void InitWithCheat(const Cheat& shown, bool isSelected, bool isAvailable);

    /// Whether the launch being prepared carries the modifier.
    static bool IsCheatEnabled(const DoRUV* root, const Cheat& chosen);
    /// Chooses the modifier for the launch being prepared, or drops it when chosen.
    static void ToggleCheat(DoRUV* root, const Cheat& chosen);
    /// Button i shows modifier i of the table again, as far as both go.
    static void ReloadAll(const std::vector<eng::Handle<MenuCheatButton>>& buttons, const DoRUV* root);
    /// Whether the launch being prepared carries any modifier.
    static bool AnyCheatEnabled(const DoRUV* root);
    /// "Cheats Enabled": no progress is made with a modifier.
    static void ShowCheatWarning(DoRUV* root);
};

} // namespace korvun::game
