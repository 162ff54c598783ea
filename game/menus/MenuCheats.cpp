/*
 * Shows the game modifiers as two centred rows of buttons and warns while any is chosen. Build
 * lays out the frame and a hidden template button, and the first showing clones the template once
 * per modifier in the table. A click toggles the modifier in the root's launcher and then redraws
 * the buttons and warnings from it, so the screen keeps no choice of its own.
 */
#include "game/menus/MenuCheats.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuCheatButton.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/tables/Cheat.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

namespace {
constexpr size_t kTopRow = 4;
constexpr float kWidth = 126;
constexpr float kHeight = 230;
} // namespace

MenuCheats& MenuCheats::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Game Modifiers", "<b>Game Modifiers</b>", false);
    eng::Transform& root = rect.GetTransform();
    MenuCheats& screen = rect.GetEntity().Add<MenuCheats>();
    screen.rectTransform = &rect;
    screen.topRow = &AddRect(root, "Top Row", { 0.5f, 0.62f }, { 0.5f, 0.62f }, { 0, 0 }).GetTransform();
    screen.bottomRow = &AddRect(root, "Bottom Row", { 0.5f, 0.36f }, { 0.5f, 0.36f }, { 0, 0 }).GetTransform();
    screen.templateButton = &MenuCheatButton::Build(*screen.topRow, kWidth, kHeight);
    // The template stays hidden and serves only as the source of the clones.
    screen.templateButton->GetEntity().SetActive(false);
    eng::Label& warning = AddLabel(root, "Cheats Warning", "Cheats enabled: this game makes no progress", 20,
        { 0.05f, 0.17f }, { 0.8f, 0.23f }, MenuLook::kLocked);
    // The namespace is spelled out because inside this class the plain name finds the member
    // AddButton, which takes a modifier.
    eng::Button& why = korvun::game::AddButton(root, "Why", "?", { 0.88f, 0.2f }, { 48, 48 }, 22);
    screen.cheatsWarning = { &warning.GetEntity(), &why.GetEntity() };
    eng::Button& back = korvun::game::AddButton(root, "Back", "Back", { 0.5f, 0.08f }, { 200, 56 });
    screen.m_connections.push_back(why.onClick.Connect([&screen] { screen.GoCheatWarning(); }));
    screen.m_connections.push_back(back.onClick.Connect([&screen] { screen.GoBack(); }));
    screen.ReloadCheatWarnings();
    rect.GetEntity().SetActive(false);
    return screen;
}

// Table order matters here: ReloadAll later matches buttons to modifiers by index.
void MenuCheats::WillShowFirstTime()
{
    for (const Cheat* cheat : Cheat::All())
        AddButton(*cheat);
}

void MenuCheats::AddButton(const Cheat& cheat)
{
    MenuCheatButton* shape = templateButton.Get();
    // The number of buttons made so far is the new one's place, so the button is added to the list
    // only at the end.
    const size_t at = buttons.size();
    eng::Transform* row = at < kTopRow ? topRow.Get() : bottomRow.Get();
    if (shape == nullptr || row == nullptr) return;
    auto& made = *eng::Engine::Current().Instantiate(shape->GetEntity(), row).Get<MenuCheatButton>();
    const size_t inRow = at < kTopRow ? kTopRow : Cheat::All().size() - kTopRow;
    const float column = static_cast<float>(at < kTopRow ? at : at - kTopRow);
    // Centres the row on its anchor with a step of 126 + 6 = 132. In the top row of four, column 0
    // lies at (0 - 1.5) * 132 = -198 and column 3 at 198. With seven modifiers the bottom row has
    // three, starting at -132.
    made.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
        { (column - static_cast<float>(inRow - 1) * 0.5f) * (kWidth + 6), 0 });
    made.InitWithCheat(cheat, IsCheatEnabled(cheat), true);
    if (made.button)
        m_connections.push_back(made.button->onClick.Connect([this, chosen = &cheat] { OnCheatClicked(*chosen); }));
    // The clone comes from an inactive template, so it is shown once it is placed and filled.
    made.GetEntity().SetActive(true);
    buttons.emplace_back(&made);
}

// The chosen modifiers live in the launcher and can change while this screen is hidden, so they
// are read again at each opening.
void MenuCheats::OnWillBecomeVisible(MenuScreen*, bool)
{
    ReloadGui();
}

void MenuCheats::ReloadGui()
{
    MenuCheatButton::ReloadAll(buttons, doRUV.Get());
    ReloadCheatWarnings();
}

void MenuCheats::ReloadCheatWarnings()
{
    const bool any = MenuCheatButton::AnyCheatEnabled(doRUV.Get());
    for (const eng::Handle<eng::Entity>& shown : cheatsWarning)
        if (eng::Entity* entity = shown.Get()) entity->SetActive(any);
}

bool MenuCheats::IsCheatEnabled(const Cheat& cheat) const
{
    return MenuCheatButton::IsCheatEnabled(doRUV.Get(), cheat);
}

// Everything is redrawn, not just the clicked button, since the warnings depend on the whole set.
void MenuCheats::OnCheatClicked(const Cheat& cheat)
{
    MenuCheatButton::ToggleCheat(doRUV.Get(), cheat);
    ReloadGui();
}

void MenuCheats::GoCheatWarning()
{
    MenuCheatButton::ShowCheatWarning(doRUV.Get());
}

void MenuCheats::GoBack()
{
    if (DoRUV* root = doRUV.Get()) root->GoBackwardWithSound();
}

} // namespace korvun::game
