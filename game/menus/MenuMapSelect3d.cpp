/*
 * Runs a map screen with a scrolling list of rows beside a computer screen that shows the chosen
 * map, in normal play over the whole map table and in a campaign over its playable maps.
 * OnWillBecomeVisible rebuilds or refreshes the rows and then calls ScrollTo, which turns a row's
 * toggle on; the toggle's handler stores currentIndex and calls SelectMap, which updates texts and
 * launch data. currentIndex ties the rows, the selection and OnNext together. Selecting only sets
 * targets for the list and the blends, and OnFrame moves them there.
 */
#include "game/menus/MenuMapSelect3d.h"

#include "game/menus/CampaignMapPerkList.h"
#include "game/menus/DoRUV.h"
#include "game/menus/MenuCampaignMinimap.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/perks/Perk.h"
#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/windows/MenuPopup.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/ErrorBox.h"

#include "eng/anim/Timeline.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/render/Material.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/ToggleGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

/// From one map of the list to the next, in interface units.
constexpr float kMapRowHeight = 92;
/// A campaign map perk's row: four of them fit under three campaign maps in the list's column.
constexpr float kCampaignPerkRow = 54;
// Background of the chosen row; SetToggled puts the plain button colour back on the others.
constexpr eng::Color kToggledOn { 0.36f, 0.42f, 0.30f, 1.0f };
/// The computer screen's blends run their whole way in a tenth of a second.
constexpr float kBlendSpeed = 10;

constexpr float kPerkIconSize = 18;

} // namespace

// Puts the row into normal play. Shields, the Mega Brutal label, the turn count and the padlock
// share one corner, so the conditions here decide which of them show.
void MapSelectButton3d::InitWithLaunchData(const Launcher& map, bool isAvailable, bool isSpeedrun)
{
    launcher = &map;
    // An empty gauntlet marks the row as a normal one: RefreshButtons refreshes such rows, and
    // RefreshGauntletButtons passes them over.
    gauntlet = nullptr;
    if (campaignInfo) campaignInfo->GetEntity().SetActive(false);
    if (description) description->GetEntity().SetActive(true);
    if (description) description->SetText(Locale::Text(map.description));
    if (speedrunTextParent) speedrunTextParent->GetEntity().SetActive(isAvailable && isSpeedrun);
    if (padlock) padlock->GetEntity().SetActive(!isAvailable);
    if (canvasGroup) canvasGroup->alpha = isAvailable ? 1.0f : 0.75f;
    const int32_t best = map.highestCompletedDifficultyAnySimulation();
    // A win above Brutal replaces the row of shields with a single label, unless a speed run is
    // being set up, which hides both.
    const bool mega = isAvailable && best > Difficulty::Brutal;
    if (megaDificultyParent) megaDificultyParent->GetEntity().SetActive(mega && !isSpeedrun);
    ShowDifficultyShields(!mega && !isSpeedrun);
    // A win lights its own shield and those below it: a best of 1 lights shields 0 and 1, and -1
    // lights none. On a locked map they all stay dark.
    for (size_t i = 0; i < kShields; ++i)
        if (eng::Image* shield = difficulies[i].Get())
            shield->color = isAvailable && best >= static_cast<int32_t>(i) ? MenuLook::kShieldOn : MenuLook::kShieldOff;
    if (speedrunText) {
        // A count below 1 is treated as no finished speed run and shows a dash, as does a locked
        // map.
        const int32_t turns = map.bestSpeedrun();
        speedrunText->SetText(isAvailable && turns >= 1 ? Locale::Text("{0}", turns) : "-");
    }
    preview = isAvailable ? map.preview_image : map.preview_image + "_locked";
    if (title) title->SetText(Locale::Text(map.region_name));
}

// Puts the row into campaign play and hides what belongs to normal play. With intel it shows both
// control shares, otherwise the words "No Intel". The perks of a map shown with intel are recorded
// in the settings, so calling this has a lasting effect beyond the row.
void MapSelectButton3d::InitWithLaunchDataCampaign(
    const Campaign& campaign, const std::shared_ptr<Gauntlet>& map, bool isAvailable, bool newPerkIcons)
{
    gauntlet = map;
    // The launcher is never left null, so the row can be selected like any other; a campaign map
    // without its own launcher borrows Flood Plains.
    launcher = map != nullptr && map->launcher != nullptr ? map->launcher : &Launcher::FloodPlains();
    ShowDifficultyShields(false);
    if (megaDificultyParent) megaDificultyParent->GetEntity().SetActive(false);
    if (padlock) padlock->GetEntity().SetActive(false);
    if (speedrunTextParent) speedrunTextParent->GetEntity().SetActive(false);
    if (campaignInfo) campaignInfo->GetEntity().SetActive(true);
    if (canvasGroup) canvasGroup->alpha = 1.0f;
    if (isAvailable && map != nullptr) {
        // Hiding the description does more than make room: GauntletAvailableInCampaign takes a
        // visible description to mean that there is no intel. Both branches must therefore keep
        // setting it.
        if (description) description->GetEntity().SetActive(false);
        if (perkIconTemplate) perkIconTemplate->GetEntity().SetActive(true);
        if (rebelControlParent) rebelControlParent->GetEntity().SetActive(true);
        if (govControlParent) govControlParent->GetEntity().SetActive(true);
        preview = launcher->preview_image;
        const std::shared_ptr<const Gauntlet::Preset> preset = map->PresetShown(campaign);
        if (rebelControl) rebelControl->SetText(Gauntlet::ControlShareText(preset, *map, true));
        if (govControl) govControl->SetText(Gauntlet::ControlShareText(preset, *map, false));
        // The icons are added as new children and none are removed here, so this may be asked for
        // only once per row. CreateGauntletButtons passes true, and RefreshGauntletButtons passes
        // false.
        if (newPerkIcons && perkParent) {
            for (size_t i = 0; i < map->perks.size(); ++i) {
                const Perk* perk = map->perks[i];
                if (perk == nullptr) continue;
                eng::Image& icon = AddPanel(*perkParent, "Perk " + std::to_string(perk->ident), { 0, 0.5f },
                    { 0, 0.5f }, MenuLook::kShieldOn, { kPerkIconSize, kPerkIconSize });
                // Icons stand 22 units apart, measured to their centres: 11, 33, 55 and so on. A
                // null perk still uses up its index and leaves a gap.
                icon.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
                    { (kPerkIconSize + 4) * (static_cast<float>(i) + 0.5f), 0 });
            }
        }
        // Seeing a map's intel is how its perks become known to the player.
        for (const Perk* perk : map->perks)
            if (perk != nullptr) DoRUV::Above(*this).settings().cloud.perks_played.Add(perk->ident);
        // Saving waits until the whole list has been added, so a row with intel writes the
        // settings once and not once per perk.
        DoRUV::Above(*this).SaveSettings();
    } else {
        if (description) {
            description->GetEntity().SetActive(true);
            description->SetText(Locale::Text("No Intel"));
        }
        if (rebelControlParent) rebelControlParent->GetEntity().SetActive(false);
        if (govControlParent) govControlParent->GetEntity().SetActive(false);
        preview = "nointel_preview";
    }
    if (perkIconTemplate) perkIconTemplate->GetEntity().SetActive(false);
    // A campaign map goes by its own name, which may differ from the region name of the launcher
    // it is played on.
    if (title) title->SetText(Locale::Text(map != nullptr ? map->gauntletName : launcher->region_name));
}

size_t MapSelectButton3d::PerkIconCount() const
{
    const eng::Transform* parent = perkParent.Get();
    return parent != nullptr ? parent->ChildCount() : 0;
}

void MapSelectButton3d::ShowDifficultyShields(bool isShown)
{
    if (difficultyParent) difficultyParent->GetEntity().SetActive(isShown);
}

// Changes the colour alone. The toggle's own state is set in ScrollTo or by the player, and this
// follows it.
void MapSelectButton3d::SetToggled(bool on)
{
    if (background) background->color = on ? kToggledOn : MenuLook::kButton;
}

// Reads the state back from the widgets. Since the whole hierarchy must be active, the answer is
// also "none" while the screen itself is hidden.
std::string MapSelectButton3d::ShieldState(size_t d) const
{
    const eng::Image* shield = d < kShields ? difficulies[d].Get() : nullptr;
    if (shield == nullptr || !shield->GetEntity().ActiveInHierarchy()) return "none";
    return shield->color == MenuLook::kShieldOn ? "on" : "off";
}

// Builds every widget once and leaves the screen hidden and the list empty. Rows come later, in
// OnWillBecomeVisible, because they depend on whether a campaign is active.
MenuMapSelect3d& MenuMapSelect3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Map Select 3d", { 0, 0 }, { 1, 1 });
    eng::Transform& root = rect.GetTransform();
    AddBackdrop(root);
    AddLabel(root, "Title", "<b>Choose a region</b>", 44, { 0.04f, 0.86f }, { 0.5f, 0.96f }, MenuLook::kTitle).alignment
        = eng::TextAlignment::MiddleLeft;
    MenuMapSelect3d& screen = rect.GetEntity().Add<MenuMapSelect3d>();
    screen.rectTransform = &rect;

    // The list on the left, clipped to its viewport.
    eng::ScrollRect& scroll = AddScrollArea(root, "Maps", { 0.04f, 0.14f }, { 0.38f, 0.84f });
    eng::Image& catcher = scroll.GetEntity().Add<eng::Image>();
    catcher.color = { 0.07f, 0.09f, 0.13f, 1.0f };
    eng::UiRect& content = *scroll.content;
    scroll.inertia = false;
    // The wheel steps from map to map instead of sliding the list.
    scroll.scrollSensitivity = 0;
    screen.scrollRect = &scroll;
    screen.mapSelectParent = &content.GetTransform();
    screen.toggleGroup = &content.GetEntity().Add<eng::ToggleGroup>();

    // The desk's computer screen on the right.
    screen.computerScreen = &AddPanel(root, "Computer Screen", { 0.42f, 0.3f }, { 0.96f, 0.84f }, eng::Color::White());
    // Its own copy: the blends write into the material, and another screen may show the same one.
    screen.computerScreen->material
        = std::make_shared<eng::Material>(*eng::Resources::LoadMaterial("materials/menu/ComputerScreen"));
    eng::Transform& monitor = screen.computerScreen->GetTransform();
    // Dark bands keep the texts readable over the map's picture.
    constexpr eng::Color kBand { 0.0f, 0.0f, 0.0f, 0.55f };
    // The bands are only a backdrop, so they are kept from catching the pointer.
    AddPanel(monitor, "Name Band", { 0, 0.8f }, { 1, 0.96f }, kBand).raycastTarget = false;
    screen.mapName = &AddLabel(monitor, "Map Name", "", 44, { 0.05f, 0.8f }, { 0.95f, 0.96f }, MenuLook::kTitle);
    eng::UiRect& info = AddRect(monitor, "Info", { 0, 0 }, { 1, 0.8f });
    screen.infoGraphics = &info.GetEntity().Add<eng::PanelGroup>();
    // Starts invisible; from then on OnFrame sets this alpha from the info blend.
    screen.infoGraphics->alpha = 0;
    // A campaign's minimap lies on the screen's grid under the map's information.
    eng::UiRect& campaignArea = AddRect(monitor, "Campaign Minimap Area", { 0.05f, 0.25f }, { 0.95f, 0.79f });
    // The area is created after Info and would come later among the siblings. Taking over Info's
    // index puts it in front of Info in that order, and so beneath it on screen.
    campaignArea.GetTransform().SetSiblingIndex(info.GetTransform().GetSiblingIndex());
    screen.campaignMinimap = &MenuCampaignMinimap::Build(campaignArea.GetTransform());
    // Its presets are drawn for the phone's taller area: three quarters of their size fit between the bands.
    screen.campaignMinimap->GetEntity().GetTransform().SetLocalScale({ 0.75f, 0.75f, 1.0f });
    AddPanel(info.GetTransform(), "Band", { 0, 0.02f }, { 1, 0.24f }, kBand).raycastTarget = false;
    screen.computerDescription
        = &AddLabel(info.GetTransform(), "Description", "", 24, { 0.06f, 0.04f }, { 0.94f, 0.22f });
    screen.computerState = &AddLabel(monitor, "State", "", 28, { 0.05f, 0.05f }, { 0.95f, 0.25f });

    // The share of maps unlocked, under the screen.
    screen.progressTitle
        = &AddLabel(root, "Progress Title", "", 22, { 0.42f, 0.22f }, { 0.8f, 0.28f }, MenuLook::kText);
    screen.progressTitle->alignment = eng::TextAlignment::MiddleLeft;
    screen.progressText = &AddLabel(root, "Progress Text", "", 22, { 0.8f, 0.22f }, { 0.96f, 0.28f });
    screen.progressText->alignment = eng::TextAlignment::MiddleRight;
    eng::Image& bar = AddPanel(root, "Progress", { 0.42f, 0.17f }, { 0.96f, 0.21f }, MenuLook::kShieldOff);
    // The fill has no width at first. SetProgress moves its right anchor to the share reached, so
    // 0.5 covers half of the bar.
    eng::Image& fill = AddPanel(bar.GetTransform(), "Fill", { 0, 0 }, { 0, 1 }, MenuLook::kShieldOn);
    screen.progressSlider = fill.GetEntity().Get<eng::UiRect>();

    // A campaign's perks: the button opens what the run has unlocked, the list shows the chosen map's.
    screen.perkButton = &korvun::game::AddButton(root, "Perks", "Perks", { 0.5f, 0.07f }, { 200, 56 });
    // Under a campaign's maps (three at most) in the list's column: four perks in rows lower than the menus' own.
    screen.perkList = &CampaignMapPerkList::Build(root, { 0.04f, 0.14f }, { 0.38f, 0.445f }, kCampaignPerkRow);
    screen.perkButton->GetEntity().SetActive(false);
    screen.errorBox = AddDesktopErrorBox(root);

    screen.backButton = &korvun::game::AddButton(root, "Back", "Back", { 0.14f, 0.07f }, { 220, 56 });
    screen.nextButton = &korvun::game::AddButton(root, "Next", "Next", { 0.86f, 0.07f }, { 220, 56 });
    // These connections last as long as the screen's own buttons. The rows' toggle connections are
    // kept apart in m_toggles, because DestroyButtons clears those at each rebuild.
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] { screen.OnBack(); }));
    screen.m_connections.push_back(screen.nextButton->onClick.Connect([&screen] { screen.OnNext(); }));
    screen.m_connections.push_back(screen.perkButton->onClick.Connect([&screen] { screen.ShowPerkOverlay(); }));
    // Gives the wheel to this screen's list from the start.
    screen.ScrollPriorityClaim(false);
    rect.GetEntity().SetActive(false);
    return screen;
}

bool MenuMapSelect3d::IsMapAvailable(const Launcher& map)
{
    return UnlockManager::IsAvailable(map.unlockable_ident);
}

// Counts over the whole table, whatever the tier. Three available maps out of eight give 0.375,
// and an empty table gives 0 instead of a division by zero.
float MenuMapSelect3d::MapProgressUnlock()
{
    const std::span<const Launcher* const> maps = Launcher::All();
    if (maps.empty()) return 0;
    const auto available
        = std::count_if(maps.begin(), maps.end(), [](const Launcher* map) { return IsMapAvailable(*map); });
    return static_cast<float>(available) / static_cast<float>(maps.size());
}

// A map's own path wins. Without one the name is built from its 3d scene: a scene called Harbor3d
// gives PC/computer/T_Map_Computer_Harbor, and the locked picture adds _locked to either form.
std::string MenuMapSelect3d::ComputerTexture(const Launcher& map, bool isAvailable)
{
    std::string path = map.preview_image_computer;
    if (path.empty()) {
        std::string_view level = LevelSceneName(map.level_scene3d);
        if (level.ends_with("3d")) level.remove_suffix(2);
        path = "PC/computer/T_Map_Computer_" + std::string(level);
    }
    return isAvailable ? path : path + "_locked";
}

// Null when the index is out of range, when the list is empty or when the row has been destroyed,
// so callers need no range check of their own.
const Launcher* MenuMapSelect3d::CurrentMap() const
{
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= buttons.size()) return nullptr;
    const MapSelectButton3d* button = buttons[static_cast<size_t>(currentIndex)].Get();
    return button != nullptr ? button->launcher : nullptr;
}

// Each map is made available before its popup is shown, so the next call skips it.
// OnWillBecomeVisible runs this ahead of the rows, which lets a newly unlocked map appear open at
// once. With several unlocks, popup ends up referring to the last.
void MenuMapSelect3d::ReloadUnlocks()
{
    for (const Launcher* map : UnlockManager::GetStandaloneMapUnlocks()) {
        if (IsMapAvailable(*map)) continue;
        UnlockManager::MakeAvailable(map->unlockable_ident);
        popup = MenuPopup::Show(doRUV ? &doRUV->GetTransform() : nullptr, Locale::Text("New unlocks"),
            Locale::Text("Congratulations, you have unlocked the {0} map.", Locale::Text(map->region_name)),
            Locale::Text("OK"), "", nullptr, nullptr);
    }
}

// Builds one bare row; the caller fills it with one of the two init methods. The index must equal
// the number of rows already in the list, because the toggle's handler finds its row by that
// index. The list's parent has to exist, as it is dereferenced without a check.
MapSelectButton3d& MenuMapSelect3d::AddMapButton(const Launcher& map, size_t index)
{
    eng::Transform& parent = *mapSelectParent;
    eng::UiRect& rect = AddRect(parent, map.ident, { 0, 1 }, { 1, 1 }, { -16, kMapRowHeight - 8 });
    rect.SetPivot({ 0.5f, 1 });
    // The pivot is at the top edge, so this places the row's top: -4 for index 0 and -188 for
    // index 2. Each row is 84 units high, which leaves a gap of 8 to the next.
    rect.SetAnchoredPosition({ 0, -4 - kMapRowHeight * static_cast<float>(index) });
    eng::Entity& entity = rect.GetEntity();
    eng::Image& background = entity.Add<eng::Image>();
    background.color = MenuLook::kButton;
    eng::Toggle& toggle = entity.Add<eng::Toggle>();
    toggle.targetGraphic = &background;
    MapSelectButton3d& button = entity.Add<MapSelectButton3d>();
    button.rectTransform = &rect;
    button.toggle = &toggle;
    button.background = &background;
    button.canvasGroup = &entity.Add<eng::PanelGroup>();
    eng::Transform& face = rect.GetTransform();
    button.title = &AddLabel(face, "Title", "", 26, { 0.04f, 0.52f }, { 0.66f, 0.95f }, MenuLook::kTitle);
    button.title->alignment = eng::TextAlignment::MiddleLeft;
    button.description = &AddLabel(face, "Description", "", 14, { 0.04f, 0.06f }, { 0.96f, 0.5f });
    button.description->alignment = eng::TextAlignment::MiddleLeft;
    button.difficultyParent = &AddRect(face, "Shields", { 0.68f, 0.6f }, { 0.96f, 0.9f });
    for (size_t d = 0; d < MapSelectButton3d::kShields; ++d) {
        // Each shield has a quarter of the width with a margin on both sides: shield 1 spans from
        // 0.29 to 0.46.
        const float from = 0.25f * static_cast<float>(d);
        button.difficulies[d] = &AddPanel(button.difficultyParent->GetTransform(), "Shield " + std::to_string(d),
            { from + 0.04f, 0 }, { from + 0.21f, 1 }, MenuLook::kShieldOff);
    }
    button.megaDificultyParent = AddLabel(
        face, "Mega Brutal", "<b>Mega Brutal</b>", 16, { 0.66f, 0.56f }, { 0.98f, 0.94f }, MenuLook::kShieldOn)
                                     .GetEntity()
                                     .Get<eng::UiRect>();
    button.speedrunTextParent = &AddRect(face, "Speed Run", { 0.66f, 0.56f }, { 0.98f, 0.94f });
    button.speedrunText = &AddLabel(button.speedrunTextParent->GetTransform(), "Turns", "-", 22, { 0, 0 }, { 1, 1 });
    eng::Image& padlock = AddPanel(face, "Padlock", { 0.68f, 0.58f }, { 0.96f, 0.92f }, MenuLook::kLocked);
    AddLabel(padlock.GetTransform(), "Text", "<b>Locked</b>", 18, { 0, 0 }, { 1, 1 });
    button.padlock = &padlock;
    // A campaign map's intel under its name: who holds how much at the start, and its perks.
    button.campaignInfo = &AddRect(face, "Campaign Info", { 0.04f, 0.06f }, { 0.96f, 0.5f });
    eng::Transform& info = button.campaignInfo->GetTransform();
    button.govControlParent = &AddRect(info, "Government", { 0, 0 }, { 0.3f, 1 });
    button.govControl
        = &AddLabel(button.govControlParent->GetTransform(), "Value", "", 16, { 0, 0 }, { 1, 1 }, MenuLook::kShieldOn);
    button.rebelControlParent = &AddRect(info, "Insurgents", { 0.3f, 0 }, { 0.6f, 1 });
    button.rebelControl
        = &AddLabel(button.rebelControlParent->GetTransform(), "Value", "", 16, { 0, 0 }, { 1, 1 }, MenuLook::kLocked);
    button.perkParent = &AddRect(info, "Perks", { 0.6f, 0 }, { 1, 1 }).GetTransform();
    button.perkIconTemplate
        = &AddRect(info, "Perk Icon", { 0.6f, 0.5f }, { 0.6f, 0.5f }, { kPerkIconSize, kPerkIconSize });
    button.perkIconTemplate->GetEntity().SetActive(false);
    button.campaignInfo->GetEntity().SetActive(false);
    // The toggle joins its group before the handler is connected, so nothing that joining sets off
    // can reach the handler.
    toggle.SetGroup(toggleGroup.Get());
    m_toggles.push_back(toggle.onValueChanged.Connect([this, index](bool on) {
        // Stored before SelectMap runs, because in a campaign the selection finds its row through
        // currentIndex and not through the map passed in.
        currentIndex = static_cast<int>(index);
        MapSelectButton3d* shown = index < buttons.size() ? buttons[index].Get() : nullptr;
        if (on && shown != nullptr && shown->launcher != nullptr) {
            // hasinited stays false until the first opening has finished, so the selection made by
            // the screen itself makes no sound.
            if (hasinited) SoundController::Click();
            SelectMap(*shown->launcher);
            // ScrollTo sets this flag after moving the list itself, so the handler only clears it.
            // A click by the player arrives with the flag unset, and then the list is moved from
            // here.
            if (scrolling) {
                scrolling = false;
            } else {
                ScrollListTo(currentIndex);
            }
        }
        if (shown != nullptr) shown->SetToggled(on);
    }));
    buttons.emplace_back(&button);
    return button;
}

// A rebuild keeps the old index, which may not fit the new list: index 6 with three rows becomes
// 0. With no rows at all it is still 0, and CurrentMap then returns null.
void MenuMapSelect3d::ClampCurrentIndex()
{
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= buttons.size()) {
        Log::Warning("currentIndex is out-of-bounds. Reset it to 0.");
        currentIndex = 0;
    }
}

// ScrollListTo reads this height back to find how far the list can move, so it has to match the
// number of rows.
void MenuMapSelect3d::SetListHeight(size_t rows)
{
    if (eng::UiRect* content = mapSelectParent ? mapSelectParent->GetEntity().Get<eng::UiRect>() : nullptr)
        content->SetSizeDelta({ 0, kMapRowHeight * static_cast<float>(rows) });
}

// Makes a row for every map, locked ones included, so that a row's index is also its index in the
// table. RefreshButtons and PreSelect rely on that match.
void MenuMapSelect3d::CreateMapButtons()
{
    if (!mapSelectParent) return;
    const std::span<const Launcher* const> maps = Launcher::All();
    SetListHeight(maps.size());
    const LaunchData* launch = Launch();
    for (size_t index = 0; index < maps.size(); ++index)
        AddMapButton(*maps[index], index)
            .InitWithLaunchData(*maps[index], IsMapAvailable(*maps[index]), launch != nullptr && launch->isSpeedrun);
    ClampCurrentIndex();
}

void MenuMapSelect3d::CreateGauntletButtons(Campaign& campaign)
{
    // Remembered so that OnWillBecomeVisible can tell a return to the same campaign, which only
    // refreshes the rows, from a different one, which needs new rows.
    campaignID = campaign.guid;
    if (!mapSelectParent) return;
    const std::vector<std::shared_ptr<Gauntlet>> playable = campaign.GetPlayableGauntlets();
    SetListHeight(playable.size());
    for (size_t index = 0; index < playable.size(); ++index) {
        const std::shared_ptr<Gauntlet>& map = playable[index];
        const Launcher& shown = map->launcher != nullptr ? *map->launcher : Launcher::FloodPlains();
        // The list holds only playable maps, so each row starts with intel, and this is the one
        // time its perk icons are made.
        AddMapButton(shown, index).InitWithLaunchDataCampaign(campaign, map, true, true);
    }
    ClampCurrentIndex();
    if (const Launcher* map = CurrentMap()) SelectMap(*map);
}

// Keeps the existing rows and asks again whether each map is playable; one that no longer is turns
// to "No Intel" in its place. The current map is then selected anew.
void MenuMapSelect3d::RefreshGauntletButtons(Campaign& campaign)
{
    for (const eng::Handle<MapSelectButton3d>& handle : buttons)
        if (MapSelectButton3d* button = handle.Get(); button != nullptr && button->gauntlet != nullptr)
            button->InitWithLaunchDataCampaign(
                campaign, button->gauntlet, campaign.IsPlayable(*button->gauntlet), false);
    SelectCurrentGauntlet();
}

// currentIndex is left as it was, so the code that builds the next rows has to clamp it.
// Afterwards buttons is empty, which on its own would make OnWillBecomeVisible rebuild.
void MenuMapSelect3d::DestroyButtons()
{
    m_toggles.clear();
    for (const eng::Handle<MapSelectButton3d>& handle : buttons) {
        MapSelectButton3d* button = handle.Get();
        if (button == nullptr) continue;
        // Out of the group and out of sight at once; the entity itself goes at the end of the frame.
        if (eng::Toggle* toggle = button->toggle.Get()) toggle->SetGroup(nullptr);
        button->GetEntity().SetActive(false);
        eng::Destroy(button->GetEntity());
    }
    buttons.clear();
}

// Null means normal play, and many methods here choose their branch by it. The root keeps
// ownership, so the pointer should not be stored.
Campaign* MenuMapSelect3d::ActiveCampaign() const
{
    const DoRUV* root = doRUV.Get();
    return root != nullptr ? root->activeCampaign.get() : nullptr;
}

void MenuMapSelect3d::SelectCurrentGauntlet()
{
    Campaign* campaign = ActiveCampaign();
    if (campaign == nullptr) {
        Log::Warning("Trying to select a gauntlet in normal play mode. This shouldn't be happening.");
        return;
    }
    const std::vector<std::shared_ptr<Gauntlet>> open = campaign->GetNotCompletedGauntlets();
    if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < open.size()) {
        const std::shared_ptr<Gauntlet>& map = open[static_cast<size_t>(currentIndex)];
        SelectMap(map->launcher != nullptr ? *map->launcher : Launcher::FloodPlains());
    }
    // ScrollTo runs even if the index matched no open map; it wraps the index into the list and
    // selects the row it lands on.
    ScrollTo(currentIndex);
}

// Judges by what the row shows, not by asking the campaign, so it is as current as the row's last
// init. ActiveSelf ignores hidden parents, which lets it work before the screen is visible.
bool MenuMapSelect3d::GauntletAvailableInCampaign(const MapSelectButton3d& button) const
{
    const bool locked = button.padlock && button.padlock->GetEntity().ActiveSelf();
    const bool noIntel = button.description && button.description->GetEntity().ActiveSelf();
    return !locked && !noIntel;
}

void MenuMapSelect3d::ShowPerkList(const Campaign* campaign)
{
    CampaignMapPerkList* list = perkList.Get();
    if (list == nullptr) return;
    if (campaign == nullptr) {
        list->Hide();
        return;
    }
    list->Show();
    // A campaign may have no chosen map yet; the list is then shown with the content it already
    // had.
    if (const std::shared_ptr<Gauntlet>& chosen = campaign->gauntlet()) list->UpdateGauntlet(*chosen, doRUV.Get());
}

void MenuMapSelect3d::ShowPerkOverlay()
{
    if (ActiveCampaign() == nullptr) return;
    ShowPerkPopup();
}

// The blends may not exist yet at this point, because in a campaign SelectMap turns off to
// SelectCampaignMap before it would create them. That method leaves the blends alone, so the
// picture set here stays while maps are chosen.
void MenuMapSelect3d::ShowCampaignOnComputerScreen()
{
    CreateBlendBundles();
    if (infoBlend) infoBlend->Apply(1);
    if (fadeBlend) fadeBlend->Apply(kCampaignComputerTexture, false);
}

// Brings the rows in line with the launch being prepared, which can change between visits without
// the rows being rebuilt.
void MenuMapSelect3d::RefreshButtons()
{
    const LaunchData* launch = Launch();
    const bool speedrun = launch != nullptr && launch->isSpeedrun;
    // A scenario fixes its own difficulty, and a speed run counts turns, so neither shows the wins.
    const bool shields = launch == nullptr || (!launch->isScenario() && !launch->isSpeedrun);
    // Scenarios made before the volcano map existed cannot be played on it.
    const bool old_scenario = launch != nullptr && launch->isCustomScenario() && launch->scenario->meta.versionID < 2;
    const std::span<const Launcher* const> maps = Launcher::All();
    for (size_t index = 0; index < buttons.size(); ++index) {
        MapSelectButton3d* button = buttons[index].Get();
        if (button == nullptr || button->launcher == nullptr) continue;
        // Campaign rows are left out, because InitWithLaunchData would clear their gauntlet and
        // turn them into normal rows.
        if (button->gauntlet == nullptr) {
            button->InitWithLaunchData(*button->launcher, IsMapAvailable(*button->launcher), speedrun);
            // Has to follow the init, which shows the shields again for any map without a win
            // above Brutal.
            if (!shields) button->ShowDifficultyShields(false);
        }
        const bool eruption_slot = index < maps.size() && maps[index] == &Launcher::Eruption();
        // Set in both directions, so a row hidden for an old scenario comes back when another
        // launch is prepared.
        button->GetEntity().SetActive(!(old_scenario && eruption_slot));
    }
}

void MenuMapSelect3d::SetProgress()
{
    if (const Campaign* campaign = ActiveCampaign()) {
        const LaunchData* launch = Launch();
        const auto count = static_cast<int>(campaign->gauntlets.size());
        const int number = campaign->GetMapNumber();
        if (progressTitle)
            progressTitle->SetText(
                Locale::Text("{0} Progress", launch != nullptr ? launch->operationName : campaign->campaignName));
        // Map 2 of 5 fills 0.4 of the bar. The share is capped at 1 if the number runs past the
        // count, and a campaign without maps gives 0.
        const float share = count > 0 ? std::min(1.0f, static_cast<float>(number) / static_cast<float>(count)) : 0;
        if (progressSlider) progressSlider->SetAnchors({ 0, 0 }, { share, 1 });
        if (progressText) progressText->SetText(Locale::Text("{0}/{1}", number, count));
        return;
    }
    const auto count = static_cast<int>(Launcher::All().size());
    // The share is a float, so the number of maps is recovered by rounding: 2.9999 must read as 3,
    // where a plain cast would give 2.
    const float share = MapProgressUnlock();
    if (progressTitle) progressTitle->SetText(Locale::Text("Map Progress Unlock"));
    if (progressSlider) progressSlider->SetAnchors({ 0, 0 }, { share, 1 });
    if (progressText)
        progressText->SetText(
            Locale::Text("{0}/{1}", static_cast<int>(std::lround(share * static_cast<float>(count))), count));
}

// The order matters: unlocks are granted before the rows read availability, the rows exist before
// ScrollTo picks one, and the campaign picture goes up after the selection. Coming back with the
// same rows refreshes them instead of building new ones.
void MenuMapSelect3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    Campaign* campaign = ActiveCampaign();
    const bool perks = ShouldDisplayPerkButton();
    if (perkButton) {
        perkButton->GetEntity().SetActive(perks);
        perkButton->interactable = perks;
    }
    ShowPerkList(campaign);
    if (MenuCampaignMinimap* map = campaignMinimap.Get()) {
        // Configured only on the way forward; on the way back the minimap keeps its set-up and is
        // just shown again.
        if (campaign != nullptr && forward) map->ConfigureWithCampaign(*campaign);
        map->Show(campaign != nullptr);
    }
    ReloadUnlocks();
    // New rows are needed when play switches between normal and campaign, when there are none yet,
    // or when the campaign is not the one the rows were made for.
    const bool rebuild = campaignMode != (campaign != nullptr) || buttons.empty()
        || (campaign != nullptr && campaign->guid != campaignID);
    if (rebuild) {
        DestroyButtons();
        campaignMode = campaign != nullptr;
        if (campaign != nullptr) {
            CreateGauntletButtons(*campaign);
        } else {
            CreateMapButtons();
        }
    } else if (campaign != nullptr) {
        RefreshGauntletButtons(*campaign);
    }
    RefreshButtons();
    if (campaign == nullptr) {
        if (const Launcher* map = CurrentMap()) SelectMap(*map);
    }
    ScrollTo(currentIndex);
    if (campaign != nullptr && forward) ShowCampaignOnComputerScreen();
    SetProgress();
    // Comes last so that the selections above stay silent the first time; later changes of row
    // click.
    hasinited = true;
}

// A campaign has its own animations for arriving from the perk and difficulty screens. Any other
// way in, or an animation that is not set, falls back to the base class.
eng::PlayableDirector* MenuMapSelect3d::GetForwardDirector(MenuScreen* previous)
{
    if (ActiveCampaign() != nullptr && previous != nullptr) {
        if (previous == perkScreen.Get() && campaignForwardDirectorPerks) return campaignForwardDirectorPerks.Get();
        if (previous == difficultyScreen.Get() && campaignForwardDirectorDifficulty)
            return campaignForwardDirectorDifficulty.Get();
    }
    return MenuScreen3d::GetForwardDirector(previous);
}

eng::PlayableDirector* MenuMapSelect3d::GetBackwardDirector(MenuScreen* next)
{
    // Going back to either load screen uses the base class's animation even in a campaign. A null
    // next screen does not count as one of them.
    const bool toLoad = next != nullptr && (next == loadScreen.Get() || next == campaignLoadPanel.Get());
    if (ActiveCampaign() != nullptr && !toLoad && campaignBackwardDirector) return campaignBackwardDirector.Get();
    return MenuScreen3d::GetBackwardDirector(next);
}

void MenuMapSelect3d::OnDidBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnDidBecomeVisible(previous, forward);
    scrollBundle.OnDidBecomeVisible();
    ScrollTo(currentIndex);
}

// Going forward leaves the computer screen as it is, so the chosen map's picture stays up behind
// the next screen.
void MenuMapSelect3d::OnWillBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen3d::OnWillBecomeHidden(next, forward);
    scrollBundle.OnWillBecomeHidden();
    // Going back, the desk's screen returns to its standby picture.
    if (!forward) {
        if (fadeBlend) fadeBlend->Apply(kDefaultComputerTexture, false);
        if (infoBlend) infoBlend->Apply(-1);
        if (MenuCampaignMinimap* map = campaignMinimap.Get()) map->Show(false);
    }
}

void MenuMapSelect3d::CreateBlendBundles()
{
    // Creates the blends once, on first need, and later calls return here. If the material lacks
    // the property, both blends stay empty, which is why each use of them is guarded.
    if (fadeBlend || !computerScreen) return;
    const std::shared_ptr<eng::Material>& material = computerScreen->material;
    if (!material || !material->HasProperty("_MapTexture")) {
        Log::Warning("The computer screen '{0}' has no material with '_MapTexture': it shows no map.",
            computerScreen->GetEntity().name);
        return;
    }
    infoBlend.emplace(material, "_MapTexture", "_InfoGraphics", 0.0f, 1.0f, kBlendSpeed);
    fadeBlend.emplace(material, "_MapTexture", "_Fade", 1.0f, 0.0f, kBlendSpeed);
}

// In normal play a locked map is still shown, with its locked picture and a "Locked" text, but the
// launch keeps the map it named before. A campaign takes its own path and touches neither the
// blends nor the map table's locks.
void MenuMapSelect3d::SelectMap(const Launcher& map)
{
    if (Campaign* campaign = ActiveCampaign()) {
        SelectCampaignMap(*campaign, map);
        return;
    }
    const bool available = IsMapAvailable(map);
    CreateBlendBundles();
    if (infoBlend) infoBlend->Apply(available ? 1 : -1);
    if (fadeBlend) fadeBlend->Apply(ComputerTexture(map, available), false);
    if (computerDescription) computerDescription->SetText(Locale::Text(map.description));
    if (computerState) computerState->SetText(available ? "" : Locale::Text("<b>Locked</b>"));
    if (mapName) mapName->SetText(Locale::Text(map.region_name));
    // The launch names the map the screen shows; Next refuses it while it is locked.
    if (DoRUV* root = doRUV.Get(); root != nullptr && root->launcher && available) root->launcher->meta = &map;
}

// Availability comes from the row at currentIndex, while the campaign map is looked up by its
// launcher, so the index and the map passed in must belong together.
void MenuMapSelect3d::SelectCampaignMap(Campaign& campaign, const Launcher& map)
{
    const MapSelectButton3d* button = currentIndex >= 0 && static_cast<size_t>(currentIndex) < buttons.size()
        ? buttons[static_cast<size_t>(currentIndex)].Get()
        : nullptr;
    const bool available = button != nullptr && GauntletAvailableInCampaign(*button);
    if (available) {
        const auto found = std::find_if(campaign.gauntlets.begin(), campaign.gauntlets.end(),
            [&map](const std::shared_ptr<Gauntlet>& g) { return g != nullptr && g->launcher == &map; });
        if (found != campaign.gauntlets.end()) {
            // The campaign's choice is set before the minimap, the launch data and the perk list
            // are updated; ShowPerkList reads the chosen map back from the campaign.
            campaign.SelectGauntlet(*found);
            if (MenuCampaignMinimap* minimap = campaignMinimap.Get()) minimap->SelectGauntlet(**found, campaign);
            if (DoRUV* root = doRUV.Get()) {
                // Every selection replaces the launch with a newly created one, so a reference to
                // the old launch must not be kept across a call to SelectMap.
                root->launcher = campaign.CreateLaunchData(*found);
                // The advisors chosen for the campaign's next map go with its launch.
                root->launcher->staff = campaign.staffSelected;
            }
        }
        ShowPerkList(&campaign);
    } else if (CampaignMapPerkList* list = perkList.Get()) {
        list->Hide();
    }
    // Besides being available, the row must carry a campaign map; otherwise the text says "No
    // Intel", although the region's name is still shown below.
    if (computerDescription)
        computerDescription->SetText(button != nullptr && button->gauntlet != nullptr && available
                ? Locale::Text(map.description)
                : Locale::Text("No Intel"));
    if (computerState) computerState->SetText("");
    if (mapName) mapName->SetText(Locale::Text(map.region_name));
}

// Also works before the rows are built: the index is stored, and the next opening of the screen
// scrolls to it. A map outside the table gives an index past the end, which ClampCurrentIndex
// resets to 0 when rows are made.
void MenuMapSelect3d::PreSelect(const Launcher& map)
{
    SelectMap(map);
    const std::span<const Launcher* const> maps = Launcher::All();
    const auto position = std::find(maps.begin(), maps.end(), &map) - maps.begin();
    currentIndex = static_cast<int>(position);
    if (position < static_cast<std::ptrdiff_t>(maps.size()) && static_cast<size_t>(position) < buttons.size())
        ScrollTo(currentIndex);
}

// Moves the list to a row and selects it. The index wraps at both ends: with eight rows, -1 goes
// to row 7 and 8 goes to row 0. An empty list changes nothing.
void MenuMapSelect3d::ScrollTo(int index)
{
    if (buttons.empty()) return;
    const auto count = static_cast<int>(buttons.size());
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    currentIndex = index;
    MapSelectButton3d* button = buttons[static_cast<size_t>(index)].Get();
    if (button == nullptr) return;
    ScrollListTo(index);
    // Raised before the toggle is switched, because the toggle's handler looks at it to know that
    // the list is already on its way.
    scrolling = true;
    if (eng::Toggle* toggle = button->toggle.Get()) {
        if (toggle->IsOn()) {
            // Already on: no change comes back, so the list's own move is the only one.
            scrolling = false;
            SelectMap(*button->launcher);
        } else {
            // Selecting is left to the toggle's handler here, so SelectMap must not be called a
            // second time.
            toggle->SetIsOn(true);
        }
    }
    button->SetToggled(true);
}

// With true, the wheel no longer steps this list and something else can use it; with false, the
// list takes it back. OnNext makes the second call, so a claim does not outlast the screen.
void MenuMapSelect3d::ScrollPriorityClaim(bool external)
{
    if (external) {
        scrollBundle.onScroll = nullptr;
    } else {
        scrollBundle.onScroll = [this](int direction) { ScrollWheel(direction); };
    }
}

// Only sets the start, the target and the clock; OnFrame does the moving. With eight rows and a
// window of 460, row 3 goes to 92, row 0 is held at 0 instead of -184, and row 7 at 276 instead of
// 460.
void MenuMapSelect3d::ScrollListTo(int index)
{
    const eng::ScrollRect* scroll = scrollRect.Get();
    const eng::UiRect* view = scroll != nullptr ? scroll->GetEntity().Get<eng::UiRect>() : nullptr;
    const eng::UiRect* content = scroll != nullptr ? scroll->content.Get() : nullptr;
    if (view == nullptr || content == nullptr) return;
    // The chosen map in the middle of the list's window, as far as the list's ends allow.
    const float height = view->Size().y;
    const float furthest = std::max(0.0f, content->SizeDelta().y - height);
    const float middle = (static_cast<float>(index) + 0.5f) * kMapRowHeight - height / 2;
    // Starting from the current position lets a new choice during a scroll carry on smoothly
    // instead of jumping.
    m_scroll_from = content->AnchoredPosition().y;
    m_scroll_to = std::clamp(middle, 0.0f, furthest);
    m_scroll_time = 0;
}

void MenuMapSelect3d::OnFrame()
{
    const float dt = eng::Time::deltaTime();
    scrollBundle.Step(dt, GetEntity().GetScene().GetEngine().GetInput().WheelDelta().y, settings().invertScrolling);
    if (fadeBlend) fadeBlend->Update(dt);
    if (infoBlend) {
        infoBlend->Update(dt);
        // The map's description fades with the screen's info graphics.
        if (infoGraphics) infoGraphics->alpha = std::clamp(infoBlend->interpolator.current, 0.0f, 1.0f);
    }
    // Leaves as soon as the list is at rest, so work needed in each frame belongs above this line.
    if (m_scroll_time >= kScrollSeconds) return;
    m_scroll_time = std::min(kScrollSeconds, m_scroll_time + dt);
    // The movement is linear: from 0 to 92, half of the time gives 46. Capping the clock at
    // kScrollSeconds makes the last step land on the target.
    const float t = m_scroll_time / kScrollSeconds;
    if (eng::UiRect* content = scrollRect ? scrollRect->content.Get() : nullptr)
        content->SetAnchoredPosition(
            { content->AnchoredPosition().x, m_scroll_from + (m_scroll_to - m_scroll_from) * t });
}

void MenuMapSelect3d::DoubleClickSelect()
{
    // Selects the row first, so that OnNext works with launch data that already belongs to it.
    ScrollTo(currentIndex);
    OnNext();
}

// Refuses a locked map with a message, in the error box for a campaign and in a popup otherwise,
// and returns quietly if there is no map or launch. After that it completes the launch data and
// moves to the next screen this launch needs.
void MenuMapSelect3d::OnNext()
{
    const Launcher* map = CurrentMap();
    DoRUV* root = doRUV.Get();
    if (map == nullptr || root == nullptr || !root->launcher) return;
    if (ActiveCampaign() != nullptr) {
        // Indexing without a check is fine here, because CurrentMap returned a map and so
        // currentIndex is in range.
        const MapSelectButton3d* button = buttons[static_cast<size_t>(currentIndex)].Get();
        if (button == nullptr || !GauntletAvailableInCampaign(*button)) {
            if (korvun::engine::ErrorBox* box = errorBox.Get())
                box->Enqueue(Locale::Text("map locked - gather more intel by playing other maps"), kLockedSeconds);
            return;
        }
    } else if (!IsMapAvailable(*map)) {
        popup = MenuPopup::Show(&root->GetTransform(), Locale::Text("Map Locked"),
            Locale::Text("Beat the previous Map to unlock this Map."), Locale::Text("OK"), "", nullptr, nullptr);
        return;
    }
    LaunchData& launch = *root->launcher;
    // Set again here although SelectMap already does so, which ties the launch to the row that was
    // just checked.
    launch.meta = map;
    // Game modifiers are earned on a map: one never won plays without them.
    if (map->gamesWon() < 1) launch.cheats.Clear();
    ScrollPriorityClaim(false);
    // The governor is the player's to choose unless a scenario fixes it: a screen passed over plays the map's own
    // governor when the player has them, never in place of the scenario's.
    if (DoRUV::NeedsStep(launch, DoRUV::SetupStep::Governor)) launch.partner = nullptr;
    Log::Info("Setup level '{0}' for playing.", std::string(LevelSceneName(map->level_scene2d)));
    // The search starts at the governor step, and steps the launch does not need are passed over.
    // A null result leaves the player on this screen.
    MenuScreen* next = root->NextSetupScreen(launch, DoRUV::SetupStep::Governor);
    if (next == nullptr) return;
    // The operation name screen is opened without the forward sound that accompanies the others.
    if (next == root->setupScreens.operationName.Get()) {
        root->GoForward(*next);
    } else {
        root->GoForwardWithSound(*next);
    }
}

void MenuMapSelect3d::OnBack()
{
    if (DoRUV* root = doRUV.Get()) {
        // The click is played here because plain GoBackward is used, not the variant with sound.
        SoundController::Click();
        root->GoBackward();
    }
}

} // namespace korvun::game
