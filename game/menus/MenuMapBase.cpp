/*
 * Gives map selection screens their shared parts: map buttons in two rows, the choice of a map and
 * the step to the next setup screen. TryStartWithButton asks SelectLevel, which on success writes
 * the map into the menu's LaunchData and moves on to the screen GetNextScreen picks; on false a
 * popup opens instead. The launch data belongs to the DoRUV menu, and its contents decide which
 * setup steps remain.
 */
#include "game/menus/MenuMapBase.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <span>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

// Returns the horizontal centre of a slot as a fraction of the row. Both rows use the top row's
// spacing, and a shorter bottom row is moved right by half the missing slots to centre it. If the
// top row held 5 and the bottom 3, index 5 would give (0 + 0.5 + 1) / 5 = 0.3. The inner std::min
// keeps the unsigned subtraction from wrapping when the bottom row is the longer one.
float MenuMapBase::RowPlace(size_t index, size_t bottomCount)
{
    const bool top = index < kTopRowCount;
    const size_t inRow = top ? kTopRowCount : std::max<size_t>(bottomCount, 1);
    const float place = static_cast<float>(top ? index : index - kTopRowCount);
    return (place + 0.5f + static_cast<float>(kTopRowCount - std::min(inRow, kTopRowCount)) / 2.0f)
        / static_cast<float>(kTopRowCount);
}

eng::UiRect& MenuMapBase::AddMapSlot(
    eng::Transform& topRow, eng::Transform& bottomRow, size_t index, size_t bottomCount, const std::string& name)
{
    const float x = RowPlace(index, bottomCount);
    return AddRect(index < kTopRowCount ? topRow : bottomRow, name, { x, 0.5f }, { x, 0.5f }, kMapButtonSize);
}

MapSelectButton& MenuMapBase::AddMapButton(
    eng::Transform& topRow, eng::Transform& bottomRow, size_t index, size_t bottomCount, const std::string& name)
{
    eng::UiRect& rect = AddMapSlot(topRow, bottomRow, index, bottomCount, name);
    eng::Image& background = rect.GetEntity().Add<eng::Image>();
    background.color = MenuLook::kButton;
    eng::Button& button = rect.GetEntity().Add<eng::Button>();
    button.targetGraphic = &background;
    eng::Transform& face = rect.GetTransform();
    MapSelectButton& entry = button.GetEntity().Add<MapSelectButton>();
    entry.button = &button;
    // One image serves as click graphic, backdrop and map preview, so changing the preview changes
    // the face of the whole button.
    entry.preview = &background;
    entry.canvasGroup = &button.GetEntity().Add<eng::PanelGroup>();
    entry.title = &AddLabel(face, "Title", "", 24, { 0.05f, 0.78f }, { 0.95f, 0.96f }, MenuLook::kTitle);
    entry.description = &AddLabel(face, "Description", "", 14, { 0.06f, 0.4f }, { 0.94f, 0.76f });
    entry.governor = &AddLabel(face, "Governor", "", 14, { 0.05f, 0.24f }, { 0.95f, 0.36f });
    for (size_t d = 0; d < MapSelectButton::kShields; ++d) {
        // Each shield takes a step of 0.2, with its pip centred below: the first spans 0.12 to
        // 0.28 and its pip 0.17 to 0.23. Four fit, the fourth ending at 0.88; a fifth would reach
        // 1.08, past the button's edge.
        const float left = 0.1f + 0.2f * static_cast<float>(d);
        entry.difficulies[d] = &AddPanel(
            face, "Shield " + std::to_string(d), { left + 0.02f, 0.08f }, { left + 0.18f, 0.2f }, MenuLook::kShieldOff);
        entry.pipDifficulies[d] = &AddPanel(
            face, "Pip " + std::to_string(d), { left + 0.07f, 0.02f }, { left + 0.13f, 0.06f }, MenuLook::kShieldOff);
    }
    // The padlock covers the shields, which a locked map cannot have earned.
    eng::Image& padlock = AddPanel(face, "Padlock", { 0.04f, 0.02f }, { 0.96f, 0.22f }, MenuLook::kLocked);
    AddLabel(padlock.GetTransform(), "Text", "<b>Locked</b>", 24, { 0, 0 }, { 1, 1 }, MenuLook::kText);
    entry.padlock = &padlock;
    return entry;
}

bool MenuMapBase::ShowsShields() const
{
    // Shields are hidden only for a scenario; with no menu or launch data yet they are shown.
    const LaunchData* launch = doRUV && doRUV->launcher ? doRUV->launcher.get() : nullptr;
    return launch == nullptr || !launch->isScenario();
}

const Partner* MenuMapBase::SuggestedGovernor(const Launcher&) const
{
    // Null means no suggestion, and SelectLevel then leaves the partner as it is.
    return nullptr;
}

std::string MenuMapBase::LockedText(const Launcher& map)
{
    // A map's own message takes precedence. Otherwise the text names the first map that leads to
    // this one, compared by address, so the argument must be the table's own entry and not a copy.
    if (map.unlock_popup_message && !map.unlock_popup_message->empty()) return Locale::Text(*map.unlock_popup_message);
    const std::span<const Launcher* const> maps = Launcher::All();
    const auto before
        = std::find_if(maps.begin(), maps.end(), [&](const Launcher* other) { return other->leads_to() == &map; });
    const std::string previous
        = before != maps.end() ? Locale::Text((*before)->region_name) : Locale::Text("the previous region");
    return Locale::Text(
        "Beat <b>{0}</b> on <b>'Normal'</b> or <b>'Brutal'</b> difficulty to unlock this region.", previous);
}

void MenuMapBase::TryStartWithButton(const Launcher& map)
{
    if (SelectLevel(map)) return;
    DoRUV* root = doRUV.Get();
    lockedPopup = MenuPopup::Show(root != nullptr ? &root->GetTransform() : nullptr, Locale::Text("Map Locked"),
        LockedText(map), Locale::Text("OK"), "", nullptr, nullptr);
}

bool MenuMapBase::SelectLevel(const Launcher& map)
{
    // Both refusals come before anything is written, so a false result leaves the launch data
    // unchanged.
    if (!UnlockManager::IsAvailable(map.unlockable_ident)) return false;
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->launcher) return false;
    LaunchData& launch = *root->launcher;
    // The launch data keeps a pointer, so the map must outlive it. The map and partner are set
    // before GetNextScreen is called, because that reads the same launch data.
    launch.meta = &map;
    launch.cheats.Clear();
    // Until the player picks a governor the one suggested for the map plays it; a scenario's own stays.
    if (DoRUV::NeedsStep(launch, DoRUV::SetupStep::Governor))
        if (const Partner* suggested = SuggestedGovernor(map)) launch.partner = suggested;
    Log::Info("Setup level '{0}' for playing.", std::string(LevelSceneName(map.level_scene2d)));
    // Having no next screen is not a failure: the map stays chosen and the result is still true.
    if (MenuScreen* next = GetNextScreen()) root->GoForward(*next);
    return true;
}

MenuScreen* MenuMapBase::GetNextScreen() const
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->launcher) return nullptr;
    LaunchData& launch = *root->launcher;
    // If no governor has to be picked, the search for the next screen starts at the difficulty
    // step. Otherwise the special governor screen takes precedence when the flag is set and that
    // screen exists.
    if (!DoRUV::NeedsStep(launch, DoRUV::SetupStep::Governor))
        return root->NextSetupScreen(launch, DoRUV::SetupStep::DifficultyLevel);
    if (isFromEruptionFlag && specialGovernorSelect) return specialGovernorSelect.Get();
    return root->NextSetupScreen(launch, DoRUV::SetupStep::Governor);
}

} // namespace korvun::game
