#pragma once

#include "eng/input/Key.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Fields;
}

namespace korvun::game {

/// One key binding of the game's shortcut table, and the form in which the settings keep the player's
/// bindings (`GameSettings::allKeys`): its ident and its main and alternative keys by key number.
struct ButtonEvent {
    enum class Ident : int32_t {
        none = 0,
        command_window = 1,
        region_window = 2,
        camera_forward = 3,
        camera_left = 4,
        camera_back = 5,
        camera_right = 6,
        camera_zoom_in = 7,
        camera_zoom_out = 8,
        back_button = 9,
        tab_civ = 10,
        tab_gov = 11,
        tab_milit = 12,
        zone_overview = 13,
        stats_window = 14,
        pause_time = 15,
        normal_time = 16,
        fast_time = 17,
        fastest_time = 18,
        news_reader = 19,
        ability_1 = 20,
        ability_2 = 21,
        ability_3 = 22,
        next_zone = 23,
        previous_zone = 24,
        tab_overview = 25,
        tab_stability = 26,
        tab_population_support = 27,
        tab_security = 28,
        tab_terrain = 29,
        tab_road = 30,
        tab_population_level = 31,
        leaderboard_next = 32,
        leaderboard_previous = 33,
        tab_accessibility = 35,
        multiplayer_window = 36,
        tab_multi = 37,
        chat_interact = 38,
    };
    enum class Category : int32_t { MainMapShortcuts = 0, MenuShortcuts = 1 };

    int32_t ident = 0; ///< An `Ident` value; stored as its number.
    std::string descriptiveName;
    std::string description;
    int32_t key = 0;
    int32_t defaultKey = 0;
    int32_t alternative = 0;
    int32_t defaultAlternative = 0;
    int32_t category = 0;
    std::vector<int32_t> dependencies {};
    bool remap = false;
    void Reflect(eng::Fields& f);

    /// The member name of an ident ("camera_forward"); its number for a value the table does not name.
    static std::string IdentName(int32_t identValue);

    /// The binding of the table with that ident; the table is built on first use with the default keys and
    /// then takes the player's stored keys (`ApplyStoredBindings`). Throws for an ident the table lacks.
    static ButtonEvent& Get(Ident bindingIdent);
    /// Every binding of the table, in table order.
    static std::vector<ButtonEvent>& Table();
    /// Gives the table the keys of the settings' stored list (by ident), and the defaults to the bindings the
    /// list lacks. The game does this at start-up, so a binding changed in an earlier run stays changed.
    static void ApplyStoredBindings();
    /// The settings' stored list.
    static std::vector<ButtonEvent>& GetAll();

    /// The mouse buttons, which can never be bound.
    static bool IsBlackListed(int32_t code);
    /// "0" to "5" for the digit-row keys 0 to 5; empty for every other key.
    static std::string GetNameRemap(int32_t code);
    /// The name of a key code as the settings screen shows it ("Escape", "Alpha1", "None").
    static std::string KeyName(int32_t code);

    struct Usage {
        bool free = true;
        bool matchedAlternative = false;
        const ButtonEvent* owner = nullptr;
    };
    /// Who in the stored list holds the key: the first binding with it as main key, else the first with it as
    /// alternative.
    static Usage CanUse(int32_t code);

    /// Stores the keys in this binding and in the stored entry of the same ident (appended, with an error
    /// line, when the list lacks it), then saves the settings.
    void Assign(int32_t mainKey, int32_t alternativeKey);
    void AssignKey(int32_t mainKey) { Assign(mainKey, alternative); }
    void AssignAlternative(int32_t alternativeKey) { Assign(key, alternativeKey); }
};

} // namespace korvun::game
