/*
 * Shows the campaign maps as buttons, offers a governor for each, and hands the chosen pair to the
 * shared launch data. WillShowFirstTime makes the buttons, and each showing calls ReloadGui, which
 * works out the suggestions anew and refreshes locks, governors and shields. A click goes through
 * TryStartWithButton to SelectLevel, which fills in the launcher held by DoRUV and moves to the
 * next screen, or else a popup appears. The suggestions run parallel to Launcher::All(), so a
 * map's position there is the key to its governor.
 */
#include "game/menus/MapSelectScreen.h"

#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/MenuPopup.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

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
    // The weights count relative to each other: a record of -1 weighs 20 and a record of 1 weighs
    // 4, so the first starts with five times the share. ComputeSuggestedPartnersForLaunchers
    // divides them further for governors it has already placed.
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

// Hides the image for "none", lights it for "on" and dims it for any other state. Nothing else
// stores the state: ShieldState and PipState read it back from the active flag and the colour, so
// the two colours must stay different.
void ShowShield(eng::Image* image, const std::string& state)
{
    if (image == nullptr) return;
    image->GetEntity().SetActive(state != "none");
    image->color = state == "on" ? MenuLook::kShieldOn : MenuLook::kShieldOff;
}

constexpr eng::Vector2 kButtonSize { 160, 250 };

} // namespace

// Can be called again and again on the same button, as it sets each part from its arguments and
// keeps nothing from the last call but the map pointer. That pointer is what ButtonFor compares,
// so the map must outlive the button.
void MapSelectButton::InitWithLaunchData(
    const Launcher& map, bool isAvailable, const Partner* partner, bool showShields)
{
    launcher = &map;
    if (title) title->SetText(Locale::Text(map.region_name));
    if (description) description->SetText(Locale::Text(map.description));
    if (governor)
        governor->SetText(partner != nullptr ? Locale::Text("Governor: {0}", Locale::Text(partner->title)) : "");
    if (padlock) padlock->GetEntity().SetActive(!isAvailable);
    if (canvasGroup) canvasGroup->alpha = isAvailable ? 1.0f : 0.75f;
    const int32_t realistic = map.highestCompletedDifficultyRealisticSimulation();
    const int32_t arcade = map.highestCompletedDifficultyArcadeSimulation();
    for (size_t d = 0; d < kShields; ++d) {
        const auto level = static_cast<int32_t>(d);
        std::string shield = "off";
        std::string pip = "off";
        if (!showShields) {
            shield = pip = "none";
        } else if (isAvailable) {
            // A shield lights for a win in either simulation at its level or above, and the pip
            // marks levels that arcade alone has reached. With realistic at 1 and arcade at 2,
            // shields 0 to 2 are on but only pip 2 is.
            shield = realistic >= level || arcade >= level ? "on" : "off";
            pip = arcade >= level && realistic < level ? "on" : "off";
        }
        ShowShield(difficulies[d].Get(), shield);
        ShowShield(pipDifficulies[d].Get(), pip);
    }
}

std::string MapSelectButton::ShieldState(size_t d) const
{
    // The range test comes before the array access, so an index past the last shield reads as
    // "none", just like a hidden image.
    const eng::Image* image = d < kShields ? difficulies[d].Get() : nullptr;
    if (image == nullptr || !image->GetEntity().ActiveSelf()) return "none";
    return image->color == MenuLook::kShieldOn ? "on" : "off";
}

std::string MapSelectButton::PipState(size_t d) const
{
    const eng::Image* image = d < kShields ? pipDifficulies[d].Get() : nullptr;
    if (image == nullptr || !image->GetEntity().ActiveSelf()) return "none";
    return image->color == MenuLook::kShieldOn ? "on" : "off";
}

MapSelectScreen& MapSelectScreen::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Map Select", { 0, 0 }, { 1, 1 });
    AddPanel(rect.GetTransform(), "Backdrop", { 0, 0 }, { 1, 1 }, MenuLook::kPanel);
    AddLabel(rect.GetTransform(), "Title", "<b>Choose a region</b>", 48, { 0.05f, 0.84f }, { 0.95f, 0.94f },
        MenuLook::kTitle);
    MapSelectScreen& screen = rect.GetEntity().Add<MapSelectScreen>();
    screen.rectTransform = &rect;
    screen.topRow = &AddRect(rect.GetTransform(), "Top Row", { 0.02f, 0.53f }, { 0.98f, 0.82f }).GetTransform();
    screen.bottomRow = &AddRect(rect.GetTransform(), "Bottom Row", { 0.02f, 0.22f }, { 0.98f, 0.51f }).GetTransform();
    // The qualified name is needed because the member AddButton hides the free function of that
    // name inside this class.
    screen.backButton = &korvun::game::AddButton(rect.GetTransform(), "Back", "Back", { 0.5f, 0.1f }, { 200, 56 });
    screen.m_clicks.push_back(screen.backButton->onClick.Connect([&screen] {
        // The DoRUV handle is looked up at the click, since Build does not set it. Without one the
        // button does nothing.
        if (DoRUV* root = screen.doRUV.Get()) root->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MapSelectScreen::AddButton(const Launcher& map)
{
    // Three on top, two below, each row centred.
    const bool top = buttons.size() <= 2;
    eng::Transform* row = top ? topRow.Get() : bottomRow.Get();
    if (row == nullptr) return;
    // The position follows from the number of buttons so far. The top row gets x of 1/6, 1/2 and
    // 5/6, the bottom row 1/3 and 2/3. A sixth button would be centred on the row's right edge, so
    // more maps need a new layout.
    const size_t place = top ? buttons.size() : buttons.size() - 3;
    const float x = top ? (static_cast<float>(place) + 0.5f) / 3.0f : 0.5f + (static_cast<float>(place) - 0.5f) / 3.0f;
    eng::UiRect& rect = AddRect(*row, map.ident, { x, 0.5f }, { x, 0.5f }, kButtonSize);
    eng::Image& background = rect.GetEntity().Add<eng::Image>();
    background.color = MenuLook::kButton;
    eng::Button& button = rect.GetEntity().Add<eng::Button>();
    button.targetGraphic = &background;
    eng::Transform& face = rect.GetTransform();
    MapSelectButton& entry = button.GetEntity().Add<MapSelectButton>();
    entry.button = &button;
    entry.canvasGroup = &button.GetEntity().Add<eng::PanelGroup>();
    entry.title = &AddLabel(face, "Title", "", 24, { 0.05f, 0.78f }, { 0.95f, 0.96f }, MenuLook::kTitle);
    entry.description = &AddLabel(face, "Description", "", 14, { 0.06f, 0.4f }, { 0.94f, 0.76f });
    entry.governor = &AddLabel(face, "Governor", "", 14, { 0.05f, 0.24f }, { 0.95f, 0.36f });
    for (size_t d = 0; d < MapSelectButton::kShields; ++d) {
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
    const LaunchData* launch = doRUV && doRUV->launcher ? doRUV->launcher.get() : nullptr;
    // The button starts out locked and without a governor; ReloadGui puts in the real state before
    // the screen is seen.
    entry.InitWithLaunchData(map, false, nullptr, launch == nullptr || !launch->isScenario());
    m_clicks.push_back(button.onClick.Connect([this, target = &map] {
        korvun::engine::SoundController::Click();
        TryStartWithButton(*target);
    }));
    buttons.emplace_back(&entry);
}

// Meant to run once, because AddButton appends and a second run would add the same maps again.
void MapSelectScreen::WillShowFirstTime()
{
    for (const Launcher* map : Launcher::All())
        if (map->contentTier == ContentTier::Standard) AddButton(*map);
}

void MapSelectScreen::OnWillBecomeVisible(MenuScreen*, bool)
{
    ReloadGui();
}

void MapSelectScreen::ReloadGui()
{
    // The suggestions must be renewed before the loop reads them. SelectLevel uses the same list
    // later, so the governor named on a button is the one who plays.
    m_suggestions = ComputeSuggestedPartnersForLaunchers();
    const std::span<const Launcher* const> maps = Launcher::All();
    const LaunchData* launch = doRUV && doRUV->launcher ? doRUV->launcher.get() : nullptr;
    const bool shields = launch == nullptr || !launch->isScenario();
    // Button i is paired with map i, while buttons are made for Standard maps alone. This relies
    // on those maps standing first in Launcher::All().
    for (size_t i = 0; i < std::min(buttons.size(), maps.size()); ++i) {
        MapSelectButton* button = buttons[i].Get();
        if (button == nullptr) continue;
        const Launcher& map = *maps[i];
        button->InitWithLaunchData(map, UnlockManager::IsAvailable(map.unlockable_ident),
            i < m_suggestions.size() ? m_suggestions[i] : nullptr, shields);
    }
}

MapSelectButton* MapSelectScreen::ButtonFor(const Launcher& map) const
{
    for (const eng::Handle<MapSelectButton>& handle : buttons)
        if (MapSelectButton* button = handle.Get(); button != nullptr && button->launcher == &map) return button;
    return nullptr;
}

// Works in two passes. First, maps that require a governor claim theirs; then the maps still open
// draw from a weighted pool of unlocked governors. The result has one entry per map, null where
// nobody fits.
std::vector<const Partner*> MapSelectScreen::ComputeSuggestedPartnersForLaunchers()
{
    const std::span<const Launcher* const> maps = Launcher::All();
    std::vector<const Partner*> suggestions(maps.size(), nullptr);
    // The best record of any governor on any map is the bar for the draw below. While it is -1, a
    // record of -1 does not fall under it, so only required governors are suggested.
    int32_t best = -1;
    for (const Partner* partner : Partner::All())
        best = std::max(best, partner->highestCompletedDifficultyAnySimulation());
    std::vector<const Partner*> candidates(Partner::All().begin(), Partner::All().end());
    for (size_t i = 0; i < maps.size(); ++i) {
        const Partner* required = maps[i]->partner_required;
        // The claim lasts until the governor has a realistic win on this map at Normal or above.
        // After that the map joins the draw and the governor may enter the pool.
        if (required == nullptr || required->GetHighestRealisticForLevel(*maps[i]) >= Difficulty::Normal) continue;
        suggestions[i] = required;
        // A governor claimed here cannot be drawn for another map. Erasing one that a second map
        // also requires changes nothing.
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
        // A new generator with the same seed for each map makes the result depend on the records
        // and unlocks alone. Coming back to the screen with nothing changed shows the same
        // governors.
        korvun::engine::Rand generator(kSuggestionSeed);
        korvun::engine::RandomPicker<size_t> picker(generator);
        for (size_t p = 0; p < pool.size(); ++p) {
            const int32_t record = pool[p].first->GetHighestRealisticForLevel(*maps[i]);
            // The second value is a divisor that grows with each choice, and only governors whose
            // record here is below the best take part.
            if (record < best) picker.Add(p, RecordWeight(record) / pool[p].second);
        }
        if (picker.Count() == 0) continue;
        const size_t chosen = picker.Pick();
        suggestions[i] = pool[chosen].first;
        // The divisor goes from 1 to 402 and then to 1204. A weight of 20 drops to about 0.05
        // after one choice, so even an unused governor with weight 1 comes far ahead, yet a lone
        // candidate can still be chosen again.
        pool[chosen].second = pool[chosen].second * 2 + 400;
    }
    return suggestions;
}

std::string MapSelectScreen::LockedText(const Launcher& map)
{
    // The map's own message wins, and an empty one counts as none. Otherwise the text names the
    // region whose leads_to() is this map, or speaks of the previous region when there is none.
    if (map.unlock_popup_message && !map.unlock_popup_message->empty()) return Locale::Text(*map.unlock_popup_message);
    const std::span<const Launcher* const> maps = Launcher::All();
    const auto before
        = std::find_if(maps.begin(), maps.end(), [&](const Launcher* other) { return other->leads_to() == &map; });
    const std::string previous
        = before != maps.end() ? Locale::Text((*before)->region_name) : Locale::Text("the previous region");
    return Locale::Text(
        "Beat <b>{0}</b> on <b>'Normal'</b> or <b>'Brutal'</b> difficulty to unlock this region.", previous);
}

void MapSelectScreen::TryStartWithButton(const Launcher& map)
{
    if (SelectLevel(map)) return;
    DoRUV* root = doRUV.Get();
    lockedPopup = MenuPopup::Show(root != nullptr ? &root->GetTransform() : nullptr, Locale::Text("Map Locked"),
        LockedText(map), Locale::Text("OK"), "", nullptr, nullptr);
}

// Both refusals come before the first write, so a false return leaves the launch data untouched.
// Clearing the cheats keeps those of an earlier choice out of this game.
bool MapSelectScreen::SelectLevel(const Launcher& map)
{
    if (!UnlockManager::IsAvailable(map.unlockable_ident)) return false;
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->launcher) return false;
    root->launcher->meta = &map;
    root->launcher->cheats.Clear();
    // The governor screen is not in the game yet: the governor suggested for the map plays it.
    const std::span<const Launcher* const> maps = Launcher::All();
    // A map that is not in the table gives a position equal to the table's size, which the bounds
    // test below turns away.
    const auto position = static_cast<size_t>(std::find(maps.begin(), maps.end(), &map) - maps.begin());
    // Without a suggestion the launcher keeps the partner it already had.
    if (position < m_suggestions.size() && m_suggestions[position] != nullptr)
        root->launcher->partner = m_suggestions[position];
    Log::Info("Setup level '{0}' for playing.", std::string(LevelSceneName(map.level_scene2d)));
    // With no next screen set the choice is still stored and counts as a success, but the player
    // stays here.
    if (MenuScreen* next = GetNextScreen()) root->GoForward(*next);
    return true;
}

MenuScreen* MapSelectScreen::GetNextScreen() const
{
    return nextScreen.Get();
}

} // namespace korvun::game
