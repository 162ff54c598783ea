/*
 * Runs a two-row map screen: a button for each map of the Standard tier, then one that leads to
 * the special maps. Build makes the widgets and leaves the screen hidden, WillShowFirstTime fills
 * the rows, and OnWillBecomeVisible goes through ReloadGui, which announces new unlocks, draws
 * governor suggestions and then refreshes the buttons. Buttons, table maps and m_suggestions are
 * matched by index, so all three rely on the order of the map table.
 */
#include "game/menus/MenuMapSelect.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

/// A governor's weight on a map by its realistic record there: the less it has won, the likelier it is offered.
float RecordWeight(int32_t record)
{
    // The weight is a share in a draw, not a chance in itself: with one governor at -1 and one at
    // 1, the shares are 20 and 4, so the first is picked five times out of six.
    switch (record) {
    case -1:
        return 20;
    case 0:
        return 12;
    case 1:
        return 4;
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 1;
    }
}

} // namespace

// Runs repeatedly on the same button: AddButton calls it with the map locked, ReloadGui later with
// the real state. The map is kept as a bare pointer, so it has to outlive the button, and
// ButtonFor compares that address.
void MapSelectButton::InitWithLaunchData(
    const Launcher& map, bool isAvailable, const Partner* partner, bool showShields)
{
    launcher = &map;
    if (preview) preview->color = MenuLook::kButton;
    if (title) title->SetText(Locale::Text(map.region_name));
    if (description) description->SetText(Locale::Text(map.description));
    if (governor)
        governor->SetText(partner != nullptr ? Locale::Text("Governor: {0}", Locale::Text(partner->title)) : "");
    if (padlock) padlock->GetEntity().SetActive(!isAvailable);
    if (canvasGroup) canvasGroup->alpha = isAvailable ? 1.0f : 0.75f;
    const int32_t realistic = map.highestCompletedDifficultyRealisticSimulation();
    const int32_t arcade = map.highestCompletedDifficultyArcadeSimulation();
    // Hidden records set every shield and pip to "none"; a locked map shows them "off" whatever
    // its records say. Only an available map with records shown is judged level by level, from 0
    // to 3.
    for (size_t d = 0; d < kShields; ++d) {
        const auto level = static_cast<int32_t>(d);
        std::string shield = "off";
        std::string pip = "off";
        if (!showShields) {
            shield = pip = "none";
        } else if (isAvailable) {
            shield = RecordShield(realistic, arcade, level);
            pip = RecordPip(realistic, arcade, level);
        }
        SetShieldState(difficulies[d].Get(), shield);
        SetShieldState(pipDifficulies[d].Get(), pip);
    }
}

std::string MapSelectButton::ShieldState(size_t d) const
{
    return ShieldStateOf(d < kShields ? difficulies[d].Get() : nullptr);
}

std::string MapSelectButton::PipState(size_t d) const
{
    return ShieldStateOf(d < kShields ? pipDifficulies[d].Get() : nullptr);
}

MenuMapSelect& MenuMapSelect::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Map Select", { 0, 0 }, { 1, 1 });
    AddBackdrop(rect.GetTransform());
    AddLabel(rect.GetTransform(), "Title", "<b>Choose a region</b>", 48, { 0.05f, 0.84f }, { 0.95f, 0.94f },
        MenuLook::kTitle);
    MenuMapSelect& screen = rect.GetEntity().Add<MenuMapSelect>();
    screen.rectTransform = &rect;
    screen.topRow = &AddRect(rect.GetTransform(), "Top Row", { 0.02f, 0.53f }, { 0.98f, 0.82f }).GetTransform();
    screen.bottomRow = &AddRect(rect.GetTransform(), "Bottom Row", { 0.02f, 0.22f }, { 0.98f, 0.51f }).GetTransform();
    // The namespace is spelled out because this class has an AddButton of its own, which would
    // hide the free function here.
    screen.backButton = &korvun::game::AddButton(rect.GetTransform(), "Back", "Back", { 0.5f, 0.1f }, { 200, 56 });
    // The root is looked up when the click comes, since Build does not set doRUV.
    screen.m_clicks.push_back(screen.backButton->onClick.Connect([&screen] {
        if (DoRUV* root = screen.doRUV.Get()) root->GoBackwardWithSound();
    }));
    screen.specialMaps = &korvun::game::AddButton(
        rect.GetTransform(), "Special Maps", "<b>Special Maps</b>", { 0.5f, 0.5f }, { 160, 250 });
    // The button stands at a provisional place until WillShowFirstTime moves it into a slot, so it
    // stays out of sight until then.
    screen.specialMaps->GetEntity().SetActive(false);
    screen.m_clicks.push_back(screen.specialMaps->onClick.Connect([&screen] { screen.GoSpecialMaps(); }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuMapSelect::AddButton(const Launcher& map)
{
    if (!topRow || !bottomRow) return;
    // The number of buttons so far decides the place, so the order of calls is the order on
    // screen: the fourth button gets index 3, the first place of the bottom row.
    MapSelectButton& entry = AddMapButton(*topRow, *bottomRow, buttons.size(), kBottomRowCount, map.ident);
    entry.InitWithLaunchData(map, false, nullptr, ShowsShields());
    m_clicks.push_back(entry.button->onClick.Connect([this, target = &map] {
        korvun::engine::SoundController::Click();
        TryStartWithButton(*target);
    }));
    buttons.emplace_back(&entry);
}

void MenuMapSelect::WillShowFirstTime()
{
    for (const Launcher* map : Launcher::All())
        if (map->contentTier == ContentTier::Standard) AddButton(*map);
    // The way to the special maps stands after the standard ones.
    if (eng::Button* special = specialMaps.Get(); special != nullptr && topRow && bottomRow) {
        // With five standard maps this is index 5, the third place below. kBottomRowCount already
        // counts this slot, so the row stays centred.
        eng::UiRect& slot = AddMapSlot(*topRow, *bottomRow, buttons.size(), kBottomRowCount, "Special Maps Slot");
        special->GetEntity().GetTransform().SetParent(&slot.GetTransform(), false);
        if (auto* rect = special->GetEntity().Get<eng::UiRect>()) {
            // Build gave the button a fixed size; stretched anchors without size delta or offset
            // make it fill the slot instead.
            rect->SetAnchors({ 0, 0 }, { 1, 1 });
            rect->SetSizeDelta({ 0, 0 });
            rect->SetAnchoredPosition({ 0, 0 });
        }
        special->GetEntity().SetActive(true);
    }
}

void MenuMapSelect::OnWillBecomeVisible(MenuScreen*, bool)
{
    ReloadGui();
}

// Unlocks come first so that availability is read afterwards, and the suggestions are drawn before
// the buttons that show them. SuggestedGovernor answers from the same stored draw, so it agrees
// with the screen.
void MenuMapSelect::ReloadGui()
{
    AnnounceBrutalUnlocks();
    m_suggestions = ComputeSuggestedPartnersForLaunchers();
    const std::span<const Launcher* const> maps = Launcher::All();
    const bool shields = ShowsShields();
    // Button i is refreshed with table entry i, so the standard maps must stand ahead of the other
    // tiers in the table. The smaller size ends the loop, because the table can hold maps that
    // have no button here.
    for (size_t i = 0; i < std::min(buttons.size(), maps.size()); ++i) {
        MapSelectButton* button = buttons[i].Get();
        if (button == nullptr) continue;
        const Launcher& map = *maps[i];
        button->InitWithLaunchData(map, UnlockManager::IsAvailable(map.unlockable_ident),
            i < m_suggestions.size() ? m_suggestions[i] : nullptr, shields);
    }
}

MapSelectButton* MenuMapSelect::ButtonFor(const Launcher& map) const
{
    for (const eng::Handle<MapSelectButton>& handle : buttons)
        if (MapSelectButton* button = handle.Get(); button != nullptr && button->launcher == &map) return button;
    return nullptr;
}

// Maps with a required governor are settled first, then the rest draw from a pool of unlocked
// governors. The result has one entry per table map, null where nothing is suggested.
std::vector<const Partner*> MenuMapSelect::ComputeSuggestedPartnersForLaunchers()
{
    const std::span<const Launcher* const> maps = Launcher::All();
    std::vector<const Partner*> suggestions(maps.size(), nullptr);
    // While every governor's best is -1, no record lies below it and the draw offers nobody. With
    // a best of 1, only governors whose record on the map is -1 or 0 take part.
    int32_t best = -1;
    for (const Partner* partner : Partner::All())
        best = std::max(best, partner->highestCompletedDifficultyAnySimulation());
    std::vector<const Partner*> candidates(Partner::All().begin(), Partner::All().end());
    for (size_t i = 0; i < maps.size(); ++i) {
        const Partner* required = maps[i]->partner_required;
        if (required == nullptr || required->GetHighestRealisticForLevel(*maps[i]) >= Difficulty::Normal) continue;
        suggestions[i] = required;
        // A required governor leaves the draw, so no other map gets them by chance. A second map
        // that requires the same one still does, since this loop reads the table and not the
        // candidates.
        std::erase(candidates, required);
    }
    // The pool keeps the order governors enter it in, from the last candidate to the first.
    std::vector<std::pair<const Partner*, float>> pool;
    for (auto candidate = candidates.rbegin(); candidate != candidates.rend(); ++candidate) {
        if (!UnlockManager::IsAvailable((*candidate)->unlockable_ident)) continue;
        if (std::none_of(pool.begin(), pool.end(), [&](const auto& entry) { return entry.first == *candidate; }))
            pool.emplace_back(*candidate, 1.0f);
    }
    if (pool.empty()) {
        Log::Info("Pool is empty, partners are all locked / not recommended");
        return suggestions;
    }
    for (size_t i = 0; i < maps.size(); ++i) {
        if (suggestions[i] != nullptr) continue;
        // A fresh generator for each map keeps its draw independent of how many draws came before;
        // only the pool's weights differ.
        korvun::engine::Rand generator(kSuggestionSeed);
        korvun::engine::RandomPicker<size_t> picker(generator);
        for (size_t p = 0; p < pool.size(); ++p) {
            const int32_t record = pool[p].first->GetHighestRealisticForLevel(*maps[i]);
            if (record < best) picker.Add(p, RecordWeight(record) / pool[p].second);
        }
        if (picker.Count() == 0) continue;
        const size_t chosen = picker.Pick();
        suggestions[i] = pool[chosen].first;
        // The divisor grows from 1 to 402 to 1204. A weight of 20 falls to about 0.05 after one
        // pick, so the others are strongly preferred next, yet a sole candidate can still be
        // chosen again.
        pool[chosen].second = pool[chosen].second * 2 + 400;
    }
    return suggestions;
}

const Partner* MenuMapSelect::SuggestedGovernor(const Launcher& map) const
{
    const std::span<const Launcher* const> maps = Launcher::All();
    // For a map outside the table the position equals the table's size, which is past the last
    // suggestion, so the result is null. It is also null before the first ReloadGui.
    const auto position = static_cast<size_t>(std::find(maps.begin(), maps.end(), &map) - maps.begin());
    return position < m_suggestions.size() ? m_suggestions[position] : nullptr;
}

void MenuMapSelect::GoSpecialMaps()
{
    DoRUV* root = doRUV.Get();
    if (root != nullptr && specialMapsScreen) root->GoForwardWithSound(*specialMapsScreen);
}

void MenuMapSelect::AnnounceBrutalUnlocks()
{
    DoRUV* root = doRUV.Get();
    for (const Launcher* special : UnlockManager::GetBrutalMapUnlocks()) {
        if (UnlockManager::IsAvailable(special->unlockable_ident)) continue;
        // Marking the map before showing the popup is what limits the announcement to one: the
        // check above skips it on later calls.
        UnlockManager::MakeAvailable(special->unlockable_ident);
        const std::string region = Locale::Text(special->region_name);
        // The callback holds a handle instead of this, because the popup hangs under the root and
        // may outlive the screen. If several maps unlock together, each gets a popup and
        // unlockPopup refers to the last.
        unlockPopup = MenuPopup::Show(
            root != nullptr ? &root->GetTransform() : nullptr, Locale::Text("Vesko {0}", region),
            Locale::Text("You have beaten every previous map at Brutal difficulty and unlocked {0}!", region),
            Locale::Text("Play now"), "",
            [handle = eng::Handle<MenuMapSelect>(this)](MenuPopup&) {
                if (MenuMapSelect* screen = handle.Get()) screen->GoSpecialMaps();
            },
            nullptr);
    }
}

} // namespace korvun::game
