/*
 * Builds and runs the screen on which the player picks one of four levels. Build lays out the
 * widgets once and leaves the screen hidden; OnWillBecomeVisible then refreshes them from the menu
 * root and its launcher before a showing, and a scenario may fix the level at that point. The
 * choice itself lives in the launcher's difficulty: a toggle that turns on reaches Choose, which
 * stores the level there and repaints the buttons through AnimateButton. Buttons, folders and
 * description texts are parallel arrays indexed by difficulty, so their orders must stay in step.
 */
#include "game/menus/MenuDifficulty3d.h"

#include "game/menus/DifficultyFolder.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuDifficulty.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/windows/MenuPopup.h"

#include "customscenarios/Scenario.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

// Face colours of a level that is not chosen and of the chosen one. AddLevel starts with the
// first, and MenuButtonDifficulty3d::Toggle swaps them.
constexpr eng::Color kOff { 0.16f, 0.19f, 0.26f, 1.0f };
constexpr eng::Color kOn { 0.33f, 0.38f, 0.50f, 1.0f };

/// The three lines of each level, Casual to Mega Brutal.
constexpr std::array<std::array<const char*, 3>, 4> kLines { {
    { "Easy to engage locals", "Corruption slowed by positive thinking", "Insurgents struggle to co-operate" },
    { "Challenging to engage locals", "Corruption opportunities everywhere", "Insurgents morale high" },
    { "Extremely difficult to engage locals", "Corruption impossible to stamp out",
        "Insurgents backed by powerful sponsors" },
    { "Exceptionally demanding locals", "Rampant Corruption and Inflation", "Relentless Insurgent onslaught" },
} };

/// How far a description's lines stand in from their dash, and their size.
constexpr float kDashGutter = 16;
constexpr int kPointSize = 18;

// Left and right are fractions of the parent's width. The description column is left empty here;
// its labels are created by Init when the first text arrives.
MenuButtonDifficulty3d& AddLevel(eng::Transform& parent, const std::string& name, float left, float right)
{
    eng::UiRect& rect = AddRect(parent, name, { left, 0.3f }, { right, 0.8f });
    eng::Image& face = rect.GetEntity().Add<eng::Image>();
    face.color = kOff;
    eng::Toggle& toggle = rect.GetEntity().Add<eng::Toggle>();
    toggle.targetGraphic = &face;
    MenuButtonDifficulty3d& button = rect.GetEntity().Add<MenuButtonDifficulty3d>();
    button.toggle = &toggle;
    button.light = &face;
    button.canvasGroup = &rect.GetEntity().Add<eng::PanelGroup>();
    AddLabel(
        rect.GetTransform(), "Title", "<b>" + name + "</b>", 34, { 0.05f, 0.8f }, { 0.95f, 0.95f }, MenuLook::kTitle);
    eng::UiRect& column = AddRect(rect.GetTransform(), "Description", { 0.07f, 0.1f }, { 0.93f, 0.75f });
    auto& lines = column.GetEntity().Add<eng::VerticalLayoutGroup>();
    // Padding as wide as the dash gutter keeps the text clear of the strip into which AddPoint
    // hangs its dashes. Both use kDashGutter, so they change together.
    lines.padding.left = static_cast<int32_t>(kDashGutter);
    lines.spacing = 2;
    lines.childForceExpandHeight = false;
    button.description = &column;
    return button;
}

/// One line of a description, with the dash it hangs after in the column's gutter.
eng::Label& AddPoint(eng::Transform& column)
{
    eng::Label& point = AddLabel(column, "Point", "", kPointSize, { 0, 1 }, { 1, 1 });
    point.bestFit = false;
    point.alignment = eng::TextAlignment::UpperLeft;
    // The gutter is anchored to the label's top left corner and is 16 wide and 27 high (18 * 1.5).
    // Being a child of the label, it is hidden along with it, and Init finds it by the name
    // "Dash".
    eng::UiRect& gutter = AddRect(point.GetTransform(), "Dash", { 0, 1 }, { 0, 1 }, { kDashGutter, kPointSize * 1.5f });
    // With the pivot at its own top right corner, the gutter ends where the label begins and
    // reaches left into the column's padding.
    gutter.SetPivot({ 1, 1 });
    eng::Label& dash = gutter.GetEntity().Add<eng::Label>();
    dash.SetText("-");
    dash.fontSize = kPointSize;
    dash.alignment = eng::TextAlignment::UpperCenter;
    dash.color = MenuLook::kText;
    dash.raycastTarget = false;
    return point;
}

/// A description's lines, each without the dash that opens it; whether it had one.
std::vector<std::pair<std::string, bool>> PointsOf(const std::string& text)
{
    std::vector<std::pair<std::string, bool>> said;
    size_t start = 0;
    // The test is "up to and including" the size, so an empty text still yields one empty line,
    // and a text ending in a line break yields an empty last one. For the final line, find returns
    // npos, min turns that into the size, and start then passes the size and ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        const size_t first = line.find_first_not_of(' ');
        // Strips leading spaces only; a line made of nothing but spaces becomes empty.
        line.erase(0, first == std::string::npos ? line.size() : first);
        // Both the dash and the space after it are needed. " - Easy to engage locals" is trimmed
        // to "- Easy to engage locals" and stored as "Easy to engage locals" with true, while a
        // lone "-" is kept as plain text.
        const bool dashed = line.starts_with("- ");
        said.emplace_back(dashed ? line.substr(2) : line, dashed);
        start = end + 1;
    }
    return said;
}

} // namespace

const std::array<const char*, 3>& MenuButtonDifficulty3d::LinesOf(int32_t difficulty)
{
    // Out of range levels are clamped, not rejected: -1 gives the Casual lines and 7 gives those
    // of Mega Brutal.
    return kLines[static_cast<size_t>(std::clamp(difficulty, 0, static_cast<int32_t>(kLines.size()) - 1))];
}

// Can be called again with another text. Labels are reused and the list only grows: after five
// lines, a text of three rewrites the first three labels and hides the other two.
void MenuButtonDifficulty3d::Init(const std::string& text)
{
    eng::UiRect* column = description.Get();
    if (column == nullptr) return;
    const std::vector<std::pair<std::string, bool>> said = PointsOf(text);
    while (points.size() < said.size())
        points.emplace_back(&AddPoint(column->GetTransform()));
    for (size_t i = 0; i < points.size(); ++i) {
        eng::Label* point = points[i].Get();
        if (point == nullptr) continue;
        point->GetEntity().SetActive(i < said.size());
        if (i >= said.size()) continue;
        point->SetText(said[i].first);
        // The dash is switched on every call, because a reused label may have held a line of the
        // other kind before.
        if (eng::Transform* dash = point->GetTransform().Find("Dash")) dash->GetEntity().SetActive(said[i].second);
    }
}

void MenuButtonDifficulty3d::Toggle(bool active, bool)
{
    // Set without notifying, since this runs from Choose: a notification would call the level's
    // handler again, and with it Choose.
    if (toggle) toggle->SetIsOnWithoutNotify(active);
    if (light) light->color = active ? kOn : kOff;
}

void MenuButtonDifficulty3d::MakeAvailable()
{
    if (toggle) toggle->interactable = true;
    if (canvasGroup) canvasGroup->alpha = 1;
}

// Greys the level out and blocks input on it, but leaves its on or off state alone. MakeAvailable
// undoes both changes.
void MenuButtonDifficulty3d::MakeUnavailable()
{
    if (toggle) toggle->interactable = false;
    if (canvasGroup) canvasGroup->alpha = 0.5f;
}

bool MenuButtonDifficulty3d::IsToggled() const
{
    return toggle && toggle->IsOn();
}

// The returned screen is inactive, and its doRUV and cheatsScreen are not set here. The handlers
// below hold a reference to the screen component, so it has to stay where it was added.
MenuDifficulty3d& MenuDifficulty3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Difficulty 3d", "<b>Select a Difficulty</b>", true);
    eng::Transform& root = rect.GetTransform();
    MenuDifficulty3d& screen = rect.GetEntity().Add<MenuDifficulty3d>();
    screen.rectTransform = &rect;
    screen.buttons[0] = &AddLevel(root, "Casual", 0.04f, 0.34f);
    screen.buttons[1] = &AddLevel(root, "Normal", 0.35f, 0.65f);
    screen.buttons[2] = &AddLevel(root, "Brutal", 0.66f, 0.96f);
    // Takes exactly the place of Brutal, so only one of the two may be active at a time;
    // ShowSwitchSide sees to that.
    screen.buttons[3] = &AddLevel(root, "Mega Brutal", 0.66f, 0.96f);
    // Each folder is a child of its level's button, so the buttons must exist first, and the
    // Brutal and Mega Brutal folders come and go with their buttons.
    for (size_t d = 0; d < screen.difficultyFolders.size(); ++d)
        screen.difficultyFolders[d] = &DifficultyFolder::Build(
            screen.buttons[d]->GetTransform(), "Campaign Folder", { 0.05f, 0.03f }, { 0.95f, 0.3f });
    screen.megaBrutalFX
        = &AddPanel(screen.buttons[3]->GetTransform(), "Glow", { 0, 0 }, { 1, 0.04f }, MenuLook::kLocked);
    eng::Button& toggle
        = korvun::game::AddButton(root, "Mega Brutal Switch", "Mega Brutal", { 0.81f, 0.24f }, { 260, 48 }, 22);
    screen.megabrutalSwitch = &toggle;
    screen.cheatWarning = &AddLabel(root, "Modifiers", "Game modifiers are set", 20, { 0.04f, 0.18f }, { 0.5f, 0.24f });
    screen.cheatButton
        = &korvun::game::AddButton(root, "Game Modifiers", "Game Modifiers", { 0.62f, 0.07f }, { 240, 56 }, 24);
    screen.m_connections.push_back(screen.cheatButton->onClick.Connect([&screen] { screen.GoCheats(); }));
    screen.backButton = &korvun::game::AddButton(root, "Back", "Back", { 0.14f, 0.07f }, { 220, 56 });
    screen.nextButton = &korvun::game::AddButton(root, "Next", "Next", { 0.86f, 0.07f }, { 220, 56 });
    // The label inside the Next button is kept because OnWillBecomeVisible rewrites it for a
    // campaign.
    screen.nextButtonText = screen.nextButton->GetEntity().GetInChildren<eng::Label>();
    using Go = void (MenuDifficulty3d::*)();
    // In the same order as the buttons, since one index pairs a button with its method.
    const std::array<Go, 4> goes { &MenuDifficulty3d::GoCasual, &MenuDifficulty3d::GoNormal,
        &MenuDifficulty3d::GoBrutal, &MenuDifficulty3d::GoMegaBrutal };
    for (size_t d = 0; d < goes.size(); ++d)
        screen.m_connections.push_back(
            screen.buttons[d]->toggle->onValueChanged.Connect([&screen, go = goes[d]](bool on) {
                // The event also fires when a toggle turns off, and that must not select the
                // level. The method pointer is copied into the handler because goes is gone once
                // Build returns.
                if (on) (screen.*go)();
            }));
    screen.m_connections.push_back(toggle.onClick.Connect([&screen] { screen.ToggleMegaBrutal(); }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] { screen.OnBack(); }));
    screen.m_connections.push_back(screen.nextButton->onClick.Connect([&screen] { screen.GoNext(); }));
    // Starts on the Brutal side, in agreement with blend and blendTarget, which both start at 0.
    screen.buttons[3]->GetEntity().SetActive(false);
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuDifficulty3d::WillShowFirstTime()
{
    // Only the launcher is set; the buttons take their look from it later, in OnDidBecomeVisible.
    if (DoRUV* root = doRUV.Get(); root != nullptr && root->launcher) root->launcher->difficulty = Difficulty::Normal;
}

void MenuDifficulty3d::GoCheats()
{
    // The cast is needed for OpenOnTop, which is called on the 3d root. Under another kind of
    // root, or without a launcher or a modifiers screen, the button does nothing, not even click.
    auto* root = dynamic_cast<DoRUV3d*>(doRUV.Get());
    const LaunchData* launch = root != nullptr && root->launcher ? root->launcher.get() : nullptr;
    if (launch == nullptr || !cheatsScreen) return;
    SoundController::Click();
    // A scenario gets in whatever the win count; other games need at least one win recorded in
    // their meta. With no meta the popup below shows, with an empty region name.
    if (launch->isScenario() || (launch->meta != nullptr && launch->meta->gamesWon() > 0)) {
        root->OpenOnTop(*cheatsScreen);
        return;
    }
    const std::string region = launch->meta != nullptr ? Locale::Text(launch->meta->region_name) : std::string();
    MenuPopup::Show(&root->GetTransform(), Locale::Text("Locked!"),
        Locale::Text("Beat {0} without cheats to enable the use of them in this region!", region), Locale::Text("OK"));
}

bool MenuDifficulty3d::IsMegaBrutalShown() const
{
    // The button's own active flag is the record of which side the switch is on; no separate
    // variable has to be kept in step with it.
    return buttons[3] && buttons[3]->GetEntity().ActiveSelf();
}

void MenuDifficulty3d::ShowSwitchSide(bool mega)
{
    if (buttons[2]) buttons[2]->GetEntity().SetActive(!mega);
    if (buttons[3]) buttons[3]->GetEntity().SetActive(mega);
    if (megaBrutalFX) megaBrutalFX->GetEntity().SetActive(mega);
    // Only the target changes here. OnFrame moves the glow's alpha towards it over the following
    // frames.
    blendTarget = mega ? 1.0f : 0.0f;
}

// Undoes what an earlier visit may have left behind: a disabled Next, greyed levels, a hidden
// switch. The order matters, because HandleScenarioDifficulty has to run last to put its own
// restrictions on top of these defaults.
void MenuDifficulty3d::OnWillBecomeVisible(MenuScreen*, bool)
{
    allowBack = true;
    DoRUV* root = doRUV.Get();
    const LaunchData* launch = root != nullptr && root->launcher ? root->launcher.get() : nullptr;
    if (cheatWarning) cheatWarning->GetEntity().SetActive(launch != nullptr && launch->cheats.NumItems() > 0);
    if (nextButton) nextButton->interactable = true;
    ignoredByBackButton = false;
    if (nextButtonText)
        nextButtonText->SetText(Locale::Text(root != nullptr && root->activeCampaign ? "Create Campaign" : "Next"));
    if (megabrutalSwitch) megabrutalSwitch->GetEntity().SetActive(true);
    // A campaign plays without modifiers; a scenario only where its overview lets them.
    if (eng::Button* modifiers = cheatButton.Get()) {
        const bool campaign = root != nullptr && root->activeCampaign != nullptr;
        modifiers->GetEntity().SetActive(!campaign);
        // isScenario is tested before scenario is dereferenced. Without a launcher the button
        // stays usable outside a campaign.
        modifiers->interactable
            = !campaign && (launch == nullptr || !launch->isScenario() || launch->scenario->overview.enable_cheats);
    }
    for (size_t d = 0; d < buttons.size(); ++d)
        if (MenuButtonDifficulty3d* button = buttons[d].Get()) {
            // Each line is translated on its own and joined in the " - " form that PointsOf takes
            // apart again.
            button->Init(" - " + Locale::Text(kLines[d][0]) + "\n - " + Locale::Text(kLines[d][1]) + "\n - "
                + Locale::Text(kLines[d][2]));
            button->MakeAvailable();
        }
    if (launch != nullptr) ShowSwitchSide(launch->difficulty == Difficulty::MegaBrutal);
    const bool campaign = root != nullptr && root->activeCampaign != nullptr;
    for (const eng::Handle<DifficultyFolder>& folder : difficultyFolders)
        if (DifficultyFolder* shown = folder.Get()) shown->GetEntity().SetActive(campaign);
    HandleScenarioDifficulty();
}

void MenuDifficulty3d::OnDidBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen3d::OnDidBecomeHidden(next, forward);
    // The dossier stamped for the campaign just made is clean again when the screen shows next.
    const DoRUV* root = doRUV.Get();
    // A launcher found here also proves that root is not null, which the next line relies on.
    const LaunchData* launch = root != nullptr && root->launcher ? root->launcher.get() : nullptr;
    if (launch == nullptr || root->activeCampaign == nullptr) return;
    if (DifficultyFolder* folder = FolderOf(launch->difficulty); folder != nullptr && folder->StampShown() > 0)
        folder->HideStamp();
}

DifficultyFolder* MenuDifficulty3d::FolderOf(int32_t difficulty) const
{
    const auto index
        = static_cast<size_t>(std::clamp(difficulty, 0, static_cast<int32_t>(difficultyFolders.size()) - 1));
    return difficultyFolders[index].Get();
}

void MenuDifficulty3d::HandleScenarioDifficulty()
{
    DoRUV* root = doRUV.Get();
    LaunchData* launch = root != nullptr && root->launcher ? root->launcher.get() : nullptr;
    if (launch == nullptr || !launch->isScenario() || !launch->scenario->overview.enable_cheats) return;
    // The scenario counts levels from 1, the launcher from 0. A value of 4 stores difficulty 3,
    // turns button 3 on and greys out the rest; 0 or anything above Count leaves the choice to the
    // player.
    const auto fixed = static_cast<int32_t>(launch->scenario->overview.difficulty);
    if (fixed < 1 || fixed > Difficulty::Count) return;
    if (megabrutalSwitch) megabrutalSwitch->GetEntity().SetActive(false);
    launch->difficulty = fixed - 1;
    for (size_t d = 0; d < buttons.size(); ++d)
        if (MenuButtonDifficulty3d* button = buttons[d].Get()) {
            if (static_cast<int32_t>(d) == fixed - 1)
                button->Toggle(true, false);
            else
                button->MakeUnavailable();
        }
    // Brutal and Mega Brutal share a place and the switch is now hidden, so the fixed one must be
    // brought up here or the player would see the wrong button.
    if (fixed == 3) ShowSwitchSide(false);
    if (fixed == 4) ShowSwitchSide(true);
}

void MenuDifficulty3d::OnDidBecomeVisible(MenuScreen*, bool)
{
    DoRUV* root = doRUV.Get();
    const LaunchData* launch = root != nullptr && root->launcher ? root->launcher.get() : nullptr;
    if (launch == nullptr) return;
    // Paints the stored level without going through Choose, so showing the screen neither clicks
    // nor logs. A level fixed by HandleScenarioDifficulty is already in the launcher by now.
    AnimateButton(launch->difficulty);
}

void MenuDifficulty3d::AnimateButton(int32_t difficulty)
{
    const DoRUV* root = doRUV.Get();
    const bool campaign = root != nullptr && root->activeCampaign != nullptr;
    for (size_t d = 0; d < buttons.size(); ++d) {
        const auto level = static_cast<int32_t>(d);
        // Brutal and Mega Brutal share a place: the hidden one keeps its state.
        if ((difficulty == Difficulty::Brutal && level == Difficulty::MegaBrutal)
            || (difficulty == Difficulty::MegaBrutal && level == Difficulty::Brutal))
            continue;
        if (MenuButtonDifficulty3d* button = buttons[d].Get()) button->Toggle(level == difficulty, campaign);
    }
}

void MenuDifficulty3d::Choose(int32_t difficulty, bool withSound)
{
    if (withSound) SoundController::Click();
    Log::Info("Selected difficulty {0} ({1})", difficulty, Locale::Text(Difficulty::ByName(difficulty)));
    // Without a launcher the choice is not stored, though the buttons still follow it.
    if (DoRUV* root = doRUV.Get(); root != nullptr && root->launcher) root->launcher->difficulty = difficulty;
    AnimateButton(difficulty);
}

void MenuDifficulty3d::GoCasual()
{
    Choose(Difficulty::Casual, true);
}

void MenuDifficulty3d::GoNormal()
{
    Choose(Difficulty::Normal, true);
}

void MenuDifficulty3d::GoBrutal()
{
    Choose(Difficulty::Brutal, true);
}

void MenuDifficulty3d::GoMegaBrutal()
{
    Choose(Difficulty::MegaBrutal, false);
}

void MenuDifficulty3d::ToggleMegaBrutal()
{
    // Read before anything changes: the side shown now decides which one comes next.
    const bool mega = !IsMegaBrutalShown();
    // Gives the click and turns Casual and Normal off. The last Choose is therefore silent and
    // settles the final level, so a switch to Mega Brutal logs Brutal first and then Mega Brutal.
    GoBrutal();
    ShowSwitchSide(mega);
    Choose(mega ? Difficulty::MegaBrutal : Difficulty::Brutal, false);
}

void MenuDifficulty3d::OnFrame()
{
    if (blend == blendTarget) return;
    const float step = kBlendSpeed * eng::Time::deltaTime();
    // Clamping makes the blend land exactly on its target, which the equality test above needs in
    // order to stop. At 1.75 a second a full change takes about 0.57 seconds; from 0.9 with a step
    // of 0.175 it ends at 1, not 1.075.
    blend = blendTarget > blend ? std::min(blendTarget, blend + step) : std::max(blendTarget, blend - step);
    if (megaBrutalFX) megaBrutalFX->color.a = blend;
}

void MenuDifficulty3d::GoNext()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->launcher) return;
    if (root->activeCampaign) {
        // The campaign was named before its difficulty: its dossier is stamped, then it is made.
        allowBack = false;
        // Next is disabled until the campaign is made, so that a second press cannot start the
        // stamping again.
        if (nextButton) nextButton->interactable = false;
        // The folder may call this later, so it holds a handle instead of this and looks up the
        // screen, root, campaign and launcher afresh. The difficulty is also read at that moment.
        const auto made = [screen = eng::Handle<MenuDifficulty3d>(this)] {
            MenuDifficulty3d* shown = screen.Get();
            DoRUV* menus = shown != nullptr ? shown->doRUV.Get() : nullptr;
            if (menus == nullptr || !menus->activeCampaign || !menus->launcher) return;
            MenuDifficulty::StartCampaign(*menus, *shown, menus->launcher->difficulty);
            shown->allowBack = true;
            if (shown->nextButton) shown->nextButton->interactable = true;
        };
        // Without a folder there is nothing to stamp, and the campaign is made at once.
        if (DifficultyFolder* folder = FolderOf(root->launcher->difficulty))
            folder->OnSelect(made);
        else
            made();
        return;
    }
    MenuScreen* next = root->NextSetupScreen(*root->launcher, DoRUV::SetupStep::OperationName);
    // With no further setup screen the player stays here, and no sound is played.
    if (next != nullptr) root->GoForwardWithSound(*next);
}

void MenuDifficulty3d::OnBack()
{
    SoundController::Click();
    if (DoRUV* root = doRUV.Get()) root->GoBackward();
}

} // namespace korvun::game
