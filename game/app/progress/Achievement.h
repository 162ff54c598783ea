/*
 * Describes one achievement and gives named access to each entry of the table. Code takes an entry
 * from an accessor such as first_win, or looks it up by ident, and passes the reference to
 * AchievementController, which uses the two flags to decide whether the running game may unlock it
 * and the ordinal to record it. The accessors index the list from GetAll by fixed numbers, so they
 * and the rows in the source file have to change together. Of the two idents, the readable one
 * goes to analytics and the platform one to the game services.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvun::game {

/// One entry of the game's fixed achievement table. The table is built once and lives for the run; its order
/// is ascending ordinal, the bit index of the completed set in the settings (ordinal 29 is never used).
class Achievement {
public:
    // Public so that the vector in GetAll can construct its elements in place. An object made
    // elsewhere does not join the table, so GetAll does not list it and neither lookup finds it.
    Achievement(std::string iOSIdent, std::string playIdent, int32_t points, std::string displayName,
        std::string description, int32_t ordinalValue, bool blockDuringCampaign, bool multiplayer);

    /// Every achievement, ascending ordinal.
    static std::span<const Achievement* const> GetAll();
    /// The achievement of that readable ident; null when there is none.
    static const Achievement* Find(std::string_view iOSIdent);
    /// The achievement the platform's game services know by that id; null for none, or for an empty or
    /// placeholder id, which stand for no achievement there.
    static const Achievement* FindByPlatformId(std::string_view playIdent);

    /// Whether the platform's game services know this achievement: its id is no placeholder.
    bool HasPlatformId() const { return !playIdent.empty() && playIdent != "PLACEHOLDER"; }

    // Gives the platform id, not the readable one that Find compares. For a multiplayer entry this
    // is the shared placeholder, so it cannot serve as a unique key; use iOSIdent or ordinalValue
    // for that.
    const std::string& ident() const { return playIdent; }

    // The readable ident and the key for Find, present and distinct for every entry, including
    // those without a platform id.
    std::string iOSIdent;
    /// The id at the platform's game services; "PLACEHOLDER" where the platform has none.
    std::string playIdent;
    // Untranslated title; the controller passes it through Locale::Text when the banner is shown,
    // not when the unlock is queued.
    std::string displayName;
    std::string description;
    int32_t points = 0;
    // Completed achievements are stored under this number, so renumbering an entry would make an
    // existing save credit a different achievement. It must also stay unique, or unlocking one
    // entry would mark another as done.
    int32_t ordinalValue = 0;
    /// Not unlockable in a campaign or challenge game.
    bool blockDuringCampaign = false;
    /// Unlockable only in a multiplayer game, and every other one only outside one.
    bool multiplayer = false;

    // Each accessor takes its entry by position in GetAll, and the first use of one builds the
    // table. The position is written out by hand and the index is not checked, so an inserted,
    // removed or moved row needs each later accessor adjusted, or they would return a neighbour
    // without any error. Adding at the end leaves the existing numbers alone. The returned
    // reference stays valid for the run, which lets the controller queue its address.
    static const Achievement& pistachio_factory() { return *GetAll()[0]; }
    static const Achievement& ancient_temple() { return *GetAll()[1]; }
    static const Achievement& sports_league() { return *GetAll()[2]; }
    static const Achievement& juice_factory() { return *GetAll()[3]; }
    static const Achievement& desert_storm() { return *GetAll()[4]; }
    static const Achievement& arrest_chief() { return *GetAll()[5]; }
    static const Achievement& basic_right() { return *GetAll()[6]; }
    static const Achievement& welcome_home() { return *GetAll()[7]; }
    static const Achievement& reject_peace() { return *GetAll()[8]; }
    static const Achievement& hold_elections() { return *GetAll()[9]; }
    static const Achievement& accusation() { return *GetAll()[10]; }
    static const Achievement& military_surge() { return *GetAll()[11]; }
    static const Achievement& inflation_high() { return *GetAll()[12]; }
    static const Achievement& corruption_high() { return *GetAll()[13]; }
    static const Achievement& no_peace_win() { return *GetAll()[14]; }
    static const Achievement& reputation_high() { return *GetAll()[15]; }
    static const Achievement& all_maps() { return *GetAll()[16]; }
    static const Achievement& all_governors() { return *GetAll()[17]; }
    static const Achievement& casual_win() { return *GetAll()[18]; }
    static const Achievement& normal_win() { return *GetAll()[19]; }
    static const Achievement& brutal_win() { return *GetAll()[20]; }
    static const Achievement& first_win() { return *GetAll()[21]; }
    static const Achievement& first_lose() { return *GetAll()[22]; }
    static const Achievement& no_national_soldiers() { return *GetAll()[23]; }
    static const Achievement& full_house() { return *GetAll()[24]; }
    static const Achievement& tanks() { return *GetAll()[25]; }
    static const Achievement& tanks_brutal() { return *GetAll()[26]; }
    static const Achievement& caves() { return *GetAll()[27]; }
    static const Achievement& caves_brutal() { return *GetAll()[28]; }
    // From here on the index is one less than the ordinal, because ordinal 29 has no row: this
    // entry is at position 29 and has ordinal 30. Writing the ordinal as the index would yield
    // azure_like_it instead.
    static const Achievement& azure_were() { return *GetAll()[29]; }
    static const Achievement& azure_like_it() { return *GetAll()[30]; }
    static const Achievement& master_builder() { return *GetAll()[31]; }
    static const Achievement& dam_nation() { return *GetAll()[32]; }
    static const Achievement& dont_give_a_dam() { return *GetAll()[33]; }
    static const Achievement& sole_survivor() { return *GetAll()[34]; }
    static const Achievement& born_lucky() { return *GetAll()[35]; }
    static const Achievement& flying_fish() { return *GetAll()[36]; }
    static const Achievement& perfect_haul() { return *GetAll()[37]; }
    static const Achievement& uncivil() { return *GetAll()[38]; }
    static const Achievement& foreign_power() { return *GetAll()[39]; }
    static const Achievement& calendar_win() { return *GetAll()[40]; }
    static const Achievement& hell_is_for_heroes() { return *GetAll()[41]; }
    static const Achievement& seventh_heaven() { return *GetAll()[42]; }
    static const Achievement& much_harder_than_it_looks() { return *GetAll()[43]; }
    static const Achievement& you_are_not_prepared() { return *GetAll()[44]; }
    static const Achievement& embassy_rescue() { return *GetAll()[45]; }
    static const Achievement& mission_accomplished() { return *GetAll()[46]; }
    static const Achievement& mission_improbable() { return *GetAll()[47]; }
    static const Achievement& mission_impossible() { return *GetAll()[48]; }
    static const Achievement& governor_alone() { return *GetAll()[49]; }
    static const Achievement& insomniac() { return *GetAll()[50]; }
    static const Achievement& arbitrary_deadline() { return *GetAll()[51]; }
    static const Achievement& strong_and_stable() { return *GetAll()[52]; }
    static const Achievement& the_art_of_war() { return *GetAll()[53]; }
    static const Achievement& honesty_is_the_best_policy() { return *GetAll()[54]; }
    static const Achievement& the_subtle_approach() { return *GetAll()[55]; }
    static const Achievement& challenge_normal_win() { return *GetAll()[56]; }
    static const Achievement& challenge_brutal_win() { return *GetAll()[57]; }
    static const Achievement& challenge_ten_wins() { return *GetAll()[58]; }
    static const Achievement& drug_control() { return *GetAll()[59]; }
    static const Achievement& drug_enforcement() { return *GetAll()[60]; }
    static const Achievement& roll_initiative() { return *GetAll()[61]; }
    static const Achievement& burn_the_dragon() { return *GetAll()[62]; }
    static const Achievement& its_medicinal() { return *GetAll()[63]; }
    static const Achievement& modern_farming() { return *GetAll()[64]; }
    static const Achievement& tragic_accident() { return *GetAll()[65]; }
    // The multiplayer entries start here, at position 66 with ordinal 67, and run through
    // contagion_versus at position 82. They have no platform id, so FindByPlatformId does not
    // return them.
    static const Achievement& casual_acquaintance() { return *GetAll()[66]; }
    static const Achievement& best_friends() { return *GetAll()[67]; }
    static const Achievement& marriage_material() { return *GetAll()[68]; }
    static const Achievement& the_long_war() { return *GetAll()[69]; }
    static const Achievement& the_longest_war() { return *GetAll()[70]; }
    static const Achievement& shared_custody() { return *GetAll()[71]; }
    static const Achievement& what_reputation() { return *GetAll()[72]; }
    static const Achievement& contagion_coop() { return *GetAll()[73]; }
    static const Achievement& red_tide() { return *GetAll()[74]; }
    static const Achievement& crossed_swords() { return *GetAll()[75]; }
    static const Achievement& round_2() { return *GetAll()[76]; }
    static const Achievement& just_like_the_simulations() { return *GetAll()[77]; }
    static const Achievement& escape_hatch() { return *GetAll()[78]; }
    static const Achievement& we_were_friends() { return *GetAll()[79]; }
    static const Achievement& core_failure() { return *GetAll()[80]; }
    static const Achievement& clear_conscience() { return *GetAll()[81]; }
    static const Achievement& contagion_versus() { return *GetAll()[82]; }
    // Back to entries outside multiplayer, which have a platform id again; the offset of one
    // remains, with position 83 for ordinal 84.
    static const Achievement& slick_win() { return *GetAll()[83]; }
    static const Achievement& black_gold() { return *GetAll()[84]; }
    static const Achievement& shai_hulud() { return *GetAll()[85]; }
    static const Achievement& the_oil_must_flow() { return *GetAll()[86]; }
    static const Achievement& ulterior_motive() { return *GetAll()[87]; }
    static const Achievement& pay_to_win() { return *GetAll()[88]; }
    static const Achievement& hoard_mode() { return *GetAll()[89]; }
    static const Achievement& rerizivud_edaridiv() { return *GetAll()[90]; }
    static const Achievement& sole_trader() { return *GetAll()[91]; }
    static const Achievement& paid_off() { return *GetAll()[92]; }
    static const Achievement& no_sweat() { return *GetAll()[93]; }
    static const Achievement& core_meltdown() { return *GetAll()[94]; }
    static const Achievement& roll_the_dice() { return *GetAll()[95]; }
    static const Achievement& hot_feet() { return *GetAll()[96]; }
    static const Achievement& just_a_peak() { return *GetAll()[97]; }
    // The last entry: 98 is the highest valid index, since the table has 99 rows although its
    // ordinals reach 99.
    static const Achievement& come_with_me_if_you_want_to_live() { return *GetAll()[98]; }
};

} // namespace korvun::game
