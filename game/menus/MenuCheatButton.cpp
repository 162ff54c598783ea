/*
 * Builds and refreshes the button for one game modifier, and reads or changes the modifiers of the
 * launch being prepared. The choice itself is kept in the root's launcher, so a button only
 * displays it. The static helpers work on that shared set and accept a missing root or launcher,
 * which counts as nothing chosen. Toggling changes the set without redrawing, so the caller has to
 * reload the buttons afterwards.
 */
#include "game/menus/MenuCheatButton.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Cheat.h"
#include "game/windows/MenuPopup.h"

#include "foundation/data/Locale.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;

namespace {
/// The folder of the modifiers' pictures, each named by its modifier's ident.
constexpr std::string_view kPictures = "ui/modifiers/";
} // namespace

MenuCheatButton& MenuCheatButton::Build(eng::Transform& parent, float width, float height)
{
    eng::Button& press = AddButton(parent, "Cheat", "", { 0.5f, 0.5f }, { width, height }, 18);
    eng::Transform& face = press.GetTransform();
    MenuCheatButton& entry = press.GetEntity().Add<MenuCheatButton>();
    entry.button = &press;
    entry.canvasGroup = &press.GetEntity().Add<eng::PanelGroup>();
    entry.title = &AddLabel(face, "Title", "", 20, { 0.05f, 0.7f }, { 0.95f, 0.95f });
    entry.description = &AddLabel(face, "Description", "", 13, { 0.05f, 0.25f }, { 0.95f, 0.7f });
    // The picture needs a state for every modifier in the table, because InitWithCheat later picks
    // one by ident and may show a different modifier on the same button.
    std::vector<std::string> idents;
    for (const Cheat* modifier : Cheat::All())
        idents.push_back(modifier->ident);
    entry.image = &AddStatePicture(face, "Image", { 0.05f, 0.02f }, { 0.55f, 0.22f }, std::string(kPictures), idents);
    entry.selected = &AddPanel(face, "Selected", { 0, 0.96f }, { 1, 1 }, MenuLook::kShieldOff);
    // Two handles to one image: a change made through either shows in both.
    entry.toggled = entry.selected;
    for (size_t d = 0; d < kDifficulties; ++d) {
        // The marks run from left to right by difficulty index: mark 0 starts at 0.6 and mark 3 at
        // 0.87, ending at 0.94.
        const float left = 0.6f + 0.09f * static_cast<float>(d);
        entry.difficulies[d] = &AddPanel(
            face, "Difficulty " + std::to_string(d), { left, 0.05f }, { left + 0.07f, 0.18f }, MenuLook::kShieldOff);
    }
    entry.padlock = &AddPadlock(face, "Padlock", { 0.4f, 0.3f }, { 0.6f, 0.7f });
    entry.padlock->GetEntity().SetActive(false);
    return entry;
}

void MenuCheatButton::InitWithCheat(const Cheat& shown, bool isSelected, bool isAvailable)
{
    // Only the address is kept, so the modifier must outlive the button, as an entry of the table
    // does.
    cheat = &shown;
    if (title) title->SetText(Locale::Text(shown.title));
    if (description) description->SetText(Locale::Text(shown.description));
    if (image) image->SwitchState(shown.ident);
    SetShieldState(selected.Get(), isSelected ? "on" : "off");
    if (!isAvailable) return;
    if (padlock) padlock->GetEntity().SetActive(false);
    // The marks fill up to the best difficulty: a best of 1 lights marks 0 and 1 and turns 2 and 3
    // off, while a negative value lights none.
    const int32_t best = shown.highestCompletedDifficulty();
    for (size_t d = 0; d < kDifficulties; ++d)
        SetShieldState(difficulies[d].Get(), static_cast<int32_t>(d) <= best ? "on" : "off");
}

bool MenuCheatButton::IsCheatEnabled(const DoRUV* root, const Cheat& chosen)
{
    return root != nullptr && root->launcher && root->launcher->cheats.Contains(chosen);
}

void MenuCheatButton::ToggleCheat(DoRUV* root, const Cheat& chosen)
{
    if (root == nullptr || !root->launcher) return;
    korvun::engine::DynBitSet& cheats = root->launcher->cheats;
    // The set is changed in place through the reference, so a second call with the same modifier
    // undoes the first.
    cheats.Set(chosen, !cheats.Contains(chosen));
}

// Pairing is by index alone, so the buttons must have been made in the table's order. An empty
// handle is skipped without shifting the ones after it.
void MenuCheatButton::ReloadAll(const std::vector<eng::Handle<MenuCheatButton>>& buttons, const DoRUV* root)
{
    const auto all = Cheat::All();
    for (size_t i = 0; i < buttons.size() && i < all.size(); ++i)
        if (MenuCheatButton* shown = buttons[i].Get())
            shown->InitWithCheat(*all[i], IsCheatEnabled(root, *all[i]), true);
}

bool MenuCheatButton::AnyCheatEnabled(const DoRUV* root)
{
    return root != nullptr && root->launcher && root->launcher->cheats.NumItems() > 0;
}

void MenuCheatButton::ShowCheatWarning(DoRUV* root)
{
    MenuPopup::Show(root != nullptr ? &root->GetTransform() : nullptr, Locale::Text("Cheats Enabled"),
        Locale::Text("Warning: no progress can be made whilst cheats are enabled."), Locale::Text("OK"));
}

} // namespace korvun::game
