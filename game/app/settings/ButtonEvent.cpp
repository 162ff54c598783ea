/*
 * Builds the shortcut table from defaults written in code and keeps it in step with the player's
 * keys, which live in the settings' `allKeys` list. The first call to Table constructs the
 * defaults and lays the stored keys over them; later calls return the same static vector, which
 * Get searches by ident. Assign goes the other way: it writes a new pair of keys into the binding
 * and its stored entry, then saves. CanUse reads the stored list, not the table, so its answer
 * matches the bindings in use only while the two agree.
 */
#include "game/app/settings/ButtonEvent.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"

#include "eng/core/Fields.h"
#include "foundation/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace korvun::game {

using korvun::engine::Log;

namespace {

using I = ButtonEvent::Ident;
using C = ButtonEvent::Category;
using K = eng::Key;

/// A binding of the table: the keys given become its defaults.
ButtonEvent Binding(I ident, std::string name, std::string text, K key, C category, std::vector<int32_t> dependencies,
    bool remap, K alternative = K::None)
{
    // The values are positional and must follow the member order of ButtonEvent. The key and
    // alternative members are all int32_t, so two of them swapped would still compile.
    return { static_cast<int32_t>(ident), std::move(name), std::move(text), eng::KeyCode(key), eng::KeyCode(key),
        eng::KeyCode(alternative), eng::KeyCode(alternative), static_cast<int32_t>(category), std::move(dependencies),
        remap };
}

// One key may serve several bindings: Alpha1 is the normal speed on the map, and both the overview
// tab and the stability tab in the menus. D is the main key of camera_right and the alternative of
// next_zone. A search by key can therefore have more than one match, while each ident appears
// once, which is what Get relies on.
std::vector<ButtonEvent> BuildTable()
{
    // Dependencies hold Category numbers, not idents: the 1 stored here means MenuShortcuts,
    // though as an Ident it would be command_window. Only the five bindings that open windows
    // carry it.
    const std::vector<int32_t> menu { static_cast<int32_t>(C::MenuShortcuts) };
    const std::vector<int32_t> none;
    const C map = C::MainMapShortcuts;
    const C menus = C::MenuShortcuts;
    return {
        Binding(I::command_window, "Operation Screen", "Opens the Command Window", K::Q, map, menu, true),
        Binding(I::region_window, "Region Screen", "Opens the Region Window", K::E, map, menu, true),
        Binding(I::zone_overview, "Zone Overview", "Opens the Zone Overview Window", K::R, map, menu, true),
        Binding(I::stats_window, "Stats Screen", "Opens the Statistics Window", K::F, map, menu, true),
        Binding(I::multiplayer_window, "Satellite Uplink Window", "Opens the Satellite Uplink Window", K::T, map, menu,
            true),
        Binding(I::next_zone, "Next Navigation", "Navigates to the Next Zone", K::RightArrow, map, none, true, K::D),
        Binding(I::previous_zone, "Previous Navigation", "Navigates to the Previous Zone", K::LeftArrow, map, none,
            true, K::A),
        Binding(I::camera_forward, "Camera Forward", "Moves the camera forward", K::W, map, none, true, K::UpArrow),
        Binding(I::camera_left, "Camera Left", "Moves the camera left", K::A, map, none, true, K::LeftArrow),
        Binding(I::camera_back, "Camera Back", "Moves the camera back", K::S, map, none, true, K::DownArrow),
        Binding(I::camera_right, "Camera Right", "Moves the camera right", K::D, map, none, true, K::RightArrow),
        Binding(I::camera_zoom_in, "Camera Zoom In", "Zooms the camera in", K::KeypadPlus, map, none, true),
        Binding(I::camera_zoom_out, "Camera Zoom Out", "Zooms the camera out", K::KeypadMinus, map, none, true),
        Binding(I::news_reader, "News Reader", "Opens the news reader", K::Tab, map, none, true),
        Binding(I::chat_interact, "Multiplayer Chat", "Send Message/Start Typing", K::Return, map, none, false),
        Binding(I::pause_time, "Pause", "Pauses the time", K::Space, map, none, true),
        Binding(I::normal_time, "Speed 1", "Normal Simulation Speed", K::Alpha1, map, none, true),
        Binding(I::fast_time, "Speed 2", "Faster Simulation Speed", K::Alpha2, map, none, true),
        Binding(I::fastest_time, "Speed 3", "Fastest Simulation Speed", K::Alpha3, map, none, true),
        Binding(I::ability_1, "Ability One", "Ability One", K::Z, map, none, true),
        Binding(I::ability_2, "Ability Two", "Ability Two", K::X, map, none, true),
        Binding(I::ability_3, "Ability Three", "Ability Three", K::C, map, none, true),
        Binding(I::back_button, "Back Button", "Navigates back", K::Escape, map, none, true),
        Binding(I::tab_overview, "Overview Tab", "Tabs the overview screen", K::Alpha1, menus, none, false),
        Binding(I::tab_civ, "Civilian Tab", "Tabs the civilian screen", K::Alpha2, menus, none, false),
        Binding(I::tab_gov, "Governor Tab", "Tabs the government screen", K::Alpha3, menus, none, false),
        Binding(I::tab_milit, "Military Tab", "Tabs the military screen", K::Alpha4, menus, none, false),
        Binding(I::tab_multi, "Multiplayer Tab", "Tabs the multiplayer screen", K::Alpha5, menus, none, false),
        Binding(I::tab_stability, "Stability Tab", "Tabs the stability filter", K::Alpha1, menus, none, false),
        Binding(
            I::tab_population_support, "Population Tab", "Tabs the population filter", K::Alpha4, menus, none, false),
        Binding(I::tab_security, "Insurgent Activity Tab", "Tabs the insurgent activity filter", K::Alpha2, menus, none,
            false),
        Binding(I::tab_terrain, "Terrain Tab", "Tabs the terrain filter", K::Alpha5, menus, none, false),
        Binding(I::tab_road, "Road Levels Tab", "Tabs the roads filter", K::Alpha6, menus, none, false),
        Binding(I::tab_population_level, "Zones Tab", "Tabs the zones filter", K::Alpha7, menus, none, false),
        Binding(
            I::tab_accessibility, "Accessibility Tab", "Tabs the accessibility filter", K::Alpha3, menus, none, false),
        Binding(I::leaderboard_next, "Leaderboard Next", "Navigates to the next leaderboard page", K::RightArrow, menus,
            none, false),
        Binding(I::leaderboard_previous, "Leaderboard Previous", "Navigates to the previous leaderboard page",
            K::LeftArrow, menus, none, false),
    };
}

struct IdentEntry {
    I ident;
    const char* name;
};

// IdentName scans this list from the start, so its order is free, but a new ident needs an entry
// here or it shows up as a bare number in log lines and exceptions. The enum skips 34, so
// IdentName(34) gives "34".
constexpr IdentEntry kIdentNames[] = { { I::none, "none" }, { I::command_window, "command_window" },
    { I::region_window, "region_window" }, { I::camera_forward, "camera_forward" }, { I::camera_left, "camera_left" },
    { I::camera_back, "camera_back" }, { I::camera_right, "camera_right" }, { I::camera_zoom_in, "camera_zoom_in" },
    { I::camera_zoom_out, "camera_zoom_out" }, { I::back_button, "back_button" }, { I::tab_civ, "tab_civ" },
    { I::tab_gov, "tab_gov" }, { I::tab_milit, "tab_milit" }, { I::zone_overview, "zone_overview" },
    { I::stats_window, "stats_window" }, { I::pause_time, "pause_time" }, { I::normal_time, "normal_time" },
    { I::fast_time, "fast_time" }, { I::fastest_time, "fastest_time" }, { I::news_reader, "news_reader" },
    { I::ability_1, "ability_1" }, { I::ability_2, "ability_2" }, { I::ability_3, "ability_3" },
    { I::next_zone, "next_zone" }, { I::previous_zone, "previous_zone" }, { I::tab_overview, "tab_overview" },
    { I::tab_stability, "tab_stability" }, { I::tab_population_support, "tab_population_support" },
    { I::tab_security, "tab_security" }, { I::tab_terrain, "tab_terrain" }, { I::tab_road, "tab_road" },
    { I::tab_population_level, "tab_population_level" }, { I::leaderboard_next, "leaderboard_next" },
    { I::leaderboard_previous, "leaderboard_previous" }, { I::tab_accessibility, "tab_accessibility" },
    { I::multiplayer_window, "multiplayer_window" }, { I::tab_multi, "tab_multi" },
    { I::chat_interact, "chat_interact" } };

} // namespace

// The names are string literals independent of the members, so renaming a member leaves the
// reflected name as it was.
void ButtonEvent::Reflect(eng::Fields& f)
{
    f.Add("ident", ident);
    f.Add("descriptiveName", descriptiveName);
    f.Add("description", description);
    f.Add("key", key);
    f.Add("defaultKey", defaultKey);
    f.Add("alternative", alternative);
    f.Add("defaultAlternative", defaultAlternative);
    f.Add("category", category);
    f.Add("dependencies", dependencies);
    f.Add("remap", remap);
}

std::string ButtonEvent::IdentName(int32_t identValue)
{
    for (const IdentEntry& entry : kIdentNames)
        if (static_cast<int32_t>(entry.ident) == identValue) return entry.name;
    return std::to_string(identValue);
}

// Returns the live vector. ButtonEvents keys its listeners by the address of a binding, so adding,
// removing or reordering elements here would leave listeners registered on table entries pointing
// at the wrong binding or at freed memory.
std::vector<ButtonEvent>& ButtonEvent::Table()
{
    static std::vector<ButtonEvent> s_table = BuildTable();
    static bool s_stored_applied = false;
    if (!s_stored_applied) {
        // Set before the call, because ApplyStoredBindings calls Table again. The inner call then
        // finds the flag set and returns the finished table; with the two lines swapped the calls
        // would recurse without end.
        s_stored_applied = true;
        ApplyStoredBindings();
    }
    return s_table;
}

ButtonEvent& ButtonEvent::Get(Ident bindingIdent)
{
    for (ButtonEvent& binding : Table())
        if (binding.ident == static_cast<int32_t>(bindingIdent)) return binding;
    // Ident::none has a name but no binding, so Get(Ident::none) ends here with "no key binding
    // none".
    throw std::invalid_argument("no key binding " + IdentName(static_cast<int32_t>(bindingIdent)));
}

// Changes the bindings in place, so pointers to them stay valid and listeners follow the new keys
// without registering again. Only the two key codes are taken from the stored list; texts,
// category, dependencies and the remap flag stay as BuildTable set them.
void ButtonEvent::ApplyStoredBindings()
{
    std::vector<ButtonEvent>& table = Table();
    const std::vector<ButtonEvent>& stored = GetAll();
    for (ButtonEvent& binding : table) {
        // Resetting first means a binding without a stored entry falls back to its defaults even
        // if it was changed earlier in this run.
        binding.key = binding.defaultKey;
        binding.alternative = binding.defaultAlternative;
        // The first stored entry with the ident wins if there are duplicates, and stored idents
        // unknown to the table are never looked at.
        auto entry = std::find_if(
            stored.begin(), stored.end(), [&](const ButtonEvent& saved) { return saved.ident == binding.ident; });
        if (entry == stored.end()) continue;
        binding.key = entry->key;
        binding.alternative = entry->alternative;
    }
}

std::vector<ButtonEvent>& ButtonEvent::GetAll()
{
    // This is the settings' own list, not a copy. An edit made through it reaches the table only
    // when ApplyStoredBindings runs again.
    return App::sharedSettings().allKeys;
}

bool ButtonEvent::IsBlackListed(int32_t code)
{
    // Both ends are included, and the test relies on the mouse buttons having consecutive key
    // codes.
    return code >= eng::KeyCode(eng::Key::Mouse0) && code <= eng::KeyCode(eng::Key::Mouse6);
}

std::string ButtonEvent::GetNameRemap(int32_t code)
{
    // The digit is the distance from Alpha0, so Alpha3 gives '0' + 3, or "3". Alpha6, the default
    // key of the road tab, is past the range and gives an empty string.
    if (code >= eng::KeyCode(eng::Key::Alpha0) && code <= eng::KeyCode(eng::Key::Alpha5))
        return std::string(1, static_cast<char>('0' + code - eng::KeyCode(eng::Key::Alpha0)));
    return {};
}

std::string ButtonEvent::KeyName(int32_t code)
{
    return eng::KeyName(eng::KeyFromCode(code));
}

// The owner in the result points into the stored list, so it must not be kept across a call that
// can grow the list, as Assign can.
ButtonEvent::Usage ButtonEvent::CanUse(int32_t code)
{
    const std::vector<ButtonEvent>& stored = GetAll();
    // Main keys are searched through the whole list before any alternative. With the default keys
    // stored, D reports camera_right as its main-key owner, although next_zone has D as its
    // alternative.
    for (const ButtonEvent& binding : stored)
        if (binding.key == code) return { false, false, &binding };
    for (const ButtonEvent& binding : stored)
        if (binding.alternative == code) return { false, true, &binding };
    return {};
}

// Takes the codes as given, without consulting CanUse or IsBlackListed, so those checks are up to
// the caller. Called on a table binding it updates table and stored list together; called on an
// entry from GetAll it leaves the table as it was until ApplyStoredBindings runs.
void ButtonEvent::Assign(int32_t mainKey, int32_t alternativeKey)
{
    key = mainKey;
    alternative = alternativeKey;
    std::vector<ButtonEvent>& stored = GetAll();
    auto entry
        = std::find_if(stored.begin(), stored.end(), [&](const ButtonEvent& saved) { return saved.ident == ident; });
    if (entry != stored.end()) {
        entry->key = mainKey;
        entry->alternative = alternativeKey;
    } else {
        Log::Error("Unable to locate key {0} in collection. Adding it now (this is weird :<) Exception {1}",
            IdentName(ident), "no stored binding has the ident " + IdentName(ident));
        // The appended copy already has the new keys, because both members were set at the top.
        // Growing the list may move its entries, which ends the validity of references and
        // pointers into it.
        stored.push_back(*this);
    }
    // A failed save is only logged: the new keys stay in force in memory, and the caller is not
    // told.
    if (auto started = App::sharedSettings().Save(); started.HasError())
        Log::Error("The key binding {0} could not be saved: {1}", IdentName(ident), started.ErrorText());
}

} // namespace korvun::game
