/*
 * Builds the desktop modifiers screen and keeps its buttons and two status labels in step with
 * what is chosen. Build lays out the frame and an inactive template button, and WillShowFirstTime
 * later copies that template for the entries of Cheat::All(). The chosen set is not stored here:
 * queries and toggles hand doRUV to MenuCheatButton's functions. A click therefore toggles first
 * and then runs ReloadGui, which refreshes buttons and labels from that shared state, as becoming
 * visible does.
 */
#include "game/menus/MenuCheats3d.h"

#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuCheatButton.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Cheat.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

namespace {
/// Four buttons in the top row, three below.
constexpr size_t kTopRow = 4;
// The spacing in AddButton rests on this size: columns are 270 + 16 = 286 apart, and rows centred
// at 105 and -105 leave 210 - 190 = 20 between them.
constexpr float kWidth = 270;
constexpr float kHeight = 190;
} // namespace

MenuCheats3d& MenuCheats3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Game Modifiers 3d", "<b>Game Modifiers</b>", true);
    eng::Transform& root = rect.GetTransform();
    MenuCheats3d& screen = rect.GetEntity().Add<MenuCheats3d>();
    screen.rectTransform = &rect;
    eng::UiRect& grid = AddRect(root, "Cheats", { 0.5f, 0.52f }, { 0.5f, 0.52f }, { 0, 0 });
    screen.cheatsTransform = &grid.GetTransform();
    screen.templateButton = &MenuCheatButton::Build(grid.GetTransform(), kWidth, kHeight);
    screen.templateButton->GetEntity().SetActive(false);
    // This label and "Cheats Disabled" fill the same rectangle, so one must be hidden while the
    // other shows. The "?" button is a child of this one and disappears with it.
    eng::Label& enabled = AddLabel(root, "Cheats Enabled", "Cheats enabled: this game makes no progress", 22,
        { 0.04f, 0.12f }, { 0.6f, 0.19f }, MenuLook::kLocked);
    eng::Button& why = korvun::game::AddButton(enabled.GetTransform(), "Why", "?", { 1.02f, 0.5f }, { 44, 44 }, 22);
    screen.cheatsEnabled = &enabled.GetEntity();
    screen.cheatsDisabled = &AddLabel(
        root, "Cheats Disabled", "No game modifiers: progress counts", 22, { 0.04f, 0.12f }, { 0.6f, 0.19f })
                                 .GetEntity();
    eng::Button& okay = korvun::game::AddButton(root, "OK", "OK", { 0.86f, 0.07f }, { 220, 56 });
    screen.m_connections.push_back(okay.onClick.Connect([&screen] { screen.GoOkay(); }));
    screen.m_connections.push_back(why.onClick.Connect([&screen] { screen.GoCheatWarning(); }));
    screen.ReloadCheatWarnings();
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuCheats3d::WillShowFirstTime()
{
    for (const Cheat* cheat : Cheat::All())
        AddButton(*cheat);
}

// The place comes from buttons.size() before the new entry is appended, so the order of calls
// decides the layout.
void MenuCheats3d::AddButton(const Cheat& cheat)
{
    MenuCheatButton* shape = templateButton.Get();
    eng::Transform* parent = cheatsTransform.Get();
    if (shape == nullptr || parent == nullptr) return;
    auto& made = *eng::Engine::Current().Instantiate(shape->GetEntity(), parent).Get<MenuCheatButton>();
    const size_t at = buttons.size();
    const size_t row = at < kTopRow ? 0 : 1;
    const size_t inRow = row == 0 ? kTopRow : Cheat::All().size() - kTopRow;
    const float column = static_cast<float>(row == 0 ? at : at - kTopRow);
    // Centres the row on x = 0. The top row's four columns land at -429, -143, 143 and 429; with
    // seven modifiers the lower three land at -286, 0 and 286.
    made.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
        { (column - static_cast<float>(inRow - 1) * 0.5f) * (kWidth + 16), row == 0 ? 105.0f : -105.0f });
    made.InitWithCheat(cheat, IsCheatEnabled(cheat), true);
    // The handler keeps the address of the cheat, not a copy, so the table entry must outlive the
    // button.
    if (made.button)
        m_connections.push_back(made.button->onClick.Connect([this, chosen = &cheat] { OnCheatClicked(*chosen); }));
    // A copy of the inactive template has to be switched on itself.
    made.GetEntity().SetActive(true);
    buttons.emplace_back(&made);
}

void MenuCheats3d::OnWillBecomeVisible(MenuScreen*, bool)
{
    ReloadGui();
}

void MenuCheats3d::ReloadGui()
{
    MenuCheatButton::ReloadAll(buttons, doRUV.Get());
    ReloadCheatWarnings();
}

void MenuCheats3d::ReloadCheatWarnings()
{
    const bool any = MenuCheatButton::AnyCheatEnabled(doRUV.Get());
    if (eng::Entity* shown = cheatsEnabled.Get()) shown->SetActive(any);
    if (eng::Entity* shown = cheatsDisabled.Get()) shown->SetActive(!any);
}

bool MenuCheats3d::IsCheatEnabled(const Cheat& cheat) const
{
    return MenuCheatButton::IsCheatEnabled(doRUV.Get(), cheat);
}

void MenuCheats3d::OnCheatClicked(const Cheat& cheat)
{
    MenuCheatButton::ToggleCheat(doRUV.Get(), cheat);
    ReloadGui();
}

void MenuCheats3d::GoCheatWarning()
{
    MenuCheatButton::ShowCheatWarning(doRUV.Get());
}

void MenuCheats3d::GoOkay()
{
    if (auto* root = dynamic_cast<DoRUV3d*>(doRUV.Get())) root->CloseOnTop();
}

} // namespace korvun::game
