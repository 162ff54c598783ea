/*
 * Holds the fixed achievement table and the lookups over it. The constant rows are turned into
 * Achievement objects on the first call of GetAll, and a second list, of pointers to those
 * objects, is what GetAll hands out. Find and FindByPlatformId walk that same list, so what they
 * return is the very object that the header's named accessors refer to, and comparing addresses is
 * enough to tell two entries apart. The order of the rows carries through both lists, and the
 * accessors depend on it.
 */
#include "game/app/progress/Achievement.h"

#include <utility>
#include <vector>

namespace korvun::game {

namespace {

// One row as plain constant data, which lets Rows be constexpr; the owning strings are made from
// it in GetAll. Rows are filled by position, so the field order here must match the columns.
// Swapping two neighbours of the same type, such as the two flags, would still compile. A row
// inserted anywhere but at the end shifts the position of those after it, and the accessors in the
// header pick entries by position.
struct AchievementRow {
    // Unique in the table and never empty, which lets Find stop at its first match. An unlock also
    // sends this text to analytics, so a rename changes what is reported there.
    const char* iOSIdent;
    // Equal to iOSIdent in each row that is not a multiplayer one. The 17 multiplayer rows all
    // hold PLACEHOLDER instead, so this field alone does not identify a row.
    const char* playIdent;
    int32_t points;
    // The banner hands this English title to Locale::Text before showing it, so a reworded title
    // can lose its translation.
    const char* displayName;
    const char* description;
    // Rises by one from row to row, except that 28 is followed by 30. Up to 28 it equals the row's
    // position counted from 0; after the gap it is one more. So azure_were has position 29 and
    // ordinal 30, and the last row has position 98 and ordinal 99.
    int32_t ordinalValue;
    // Set on each multiplayer row as well. Both flags are tested once a game is set, so such a row
    // then needs a multiplayer game for which isChallengeCampaign is false.
    bool blockDuringCampaign;
    // True for ordinals 67 to 83 and no others, the same rows that carry the placeholder id.
    bool multiplayer;
};

// clang-format off
constexpr AchievementRow Rows[] = {
    { "pistachio_factory", "pistachio_factory", 5, "Super squirrel", "Build a pistachio factory", 0, false, false },
    { "ancient_temple", "ancient_temple", 5, "Let the dead sleep", "Don't disturb the ancient temple", 1, false, false },
    { "sports_league", "sports_league", 5, "The glorious game", "Set up a new sports league", 2, false, false },
    { "juice_factory", "juice_factory", 5, "Juice for everyone", "Build a pomegranate juice factory", 3, false, false },
    { "desert_storm", "desert_storm", 5, "Desert Storm", "Allow soldiers to be redeployed to another warzone", 4, false, false },
    { "arrest_chief", "arrest_chief", 5, "I Am The Law", "Successfully arrest the corrupt police chief", 5, false, false },
    { "basic_right", "basic_right", 5, "Basic Right", "Champion women's rights", 6, false, false },
    { "welcome_home", "welcome_home", 5, "Welcome home", "Welcome refugees back home", 7, false, false },
    { "reject_peace", "reject_peace", 5, "Nope", "Reject peace deal with the Insurgents", 8, false, false },
    { "hold_elections", "hold_elections", 5, "Have your say", "Successfully hold democratic elections", 9, false, false },
    { "accusation", "accusation", 5, "Out of the Shadows", "Successfully accuse rival country of supporting Insurgents", 10, false, false },
    { "military_surge", "military_surge", 5, "Surge", "Accept a large military Surge", 11, false, false },
    { "inflation_high", "inflation_high", 5, "Western Conspiracy!!", "Inflation levels dangerously high", 12, false, false },
    { "corruption_high", "corruption_high", 5, "Money makes the world go round", "Make the region completely corrupt", 13, false, false },
    { "no_peace_win", "no_peace_win", 30, "Peace is for wimps", "Win a game without finishing the peace process", 14, false, false },
    { "reputation_high", "reputation_high", 20, "How dare you question ME", "Win with over 100 Reputation", 15, false, false },
    { "all_maps", "all_maps", 10, "Well travelled", "Win a game on every standard map", 16, true, false },
    { "all_governors", "all_governors", 10, "Everything is Awesome", "Win a game with every standard governor", 17, false, false },
    { "casual_win", "casual_win", 10, "Persistent Person", "Beat every standard map with every governor on Casual difficulty", 18, true, false },
    { "normal_win", "normal_win", 30, "Successful Strategist", "Beat every standard map with every governor on Normal difficulty", 19, true, false },
    { "brutal_win", "brutal_win", 50, "Glorious Genius", "Beat every standard map with every governor on Brutal difficulty", 20, true, false },
    { "first_win", "first_win", 10, "COIN King", "Win a game", 21, false, false },
    { "first_lose", "first_lose", 5, "Harder than it looks", "Lose a game", 22, false, false },
    { "no_national_soldiers", "no_national_soldiers", 10, "Pacifist", "Win a game without any National soldiers", 23, false, false },
    { "full_house", "full_house", 10, "Full House", "Unlock all of the Advisors", 24, false, false },
    { "tanks", "tanks", 5, "Tanks!", "Win a game with the Tank Commander", 25, false, false },
    { "tanks_brutal", "tanks_brutal", 10, "Tanks very much!", "Win a game with the Tank Commander on Brutal difficulty", 26, false, false },
    { "caves", "caves", 5, "Dark holes", "Beat Black Caves on any difficulty", 27, true, false },
    { "caves_brutal", "caves_brutal", 10, "Demon's holes", "Beat Black Caves on Brutal difficulty", 28, true, false },
    { "azure_were", "azure_were", 5, "Azure were", "Beat Azure Dam on any difficulty", 30, true, false },
    { "azure_like_it", "azure_like_it", 10, "Azure like it", "Beat Azure Dam on Brutal", 31, true, false },
    { "master_builder", "master_builder", 5, "Master builder", "Restore the dam in Azure Dam", 32, true, false },
    { "dam_nation", "dam_nation", 5, "Dam-nation", "Fail to prevent the region being flooded", 33, false, false },
    { "dont_give_a_dam", "dont_give_a_dam", 10, "Don't give a Dam", "Win before the dam is built in Azure Dam", 34, false, false },
    { "sole_survivor", "sole_survivor", 5, "Sole Survivor", "Have a Convoy arrive with only one truck left", 35, false, false },
    { "born_lucky", "born_lucky", 5, "Born Lucky", "Save an Expert at the last minute", 36, false, false },
    { "flying_fish", "flying_fish", 5, "Flying Fish", "Build a cannon to save the fish", 37, false, false },
    { "perfect_haul", "perfect_haul", 10, "Perfect Haul", "Win a game on Azure Dam without losing a single Convoy truck", 38, false, false },
    { "uncivil", "uncivil", 10, "Uncivil", "Win a game without funding any Civilian Initiatives", 39, false, false },
    { "foreign_power", "foreign_power", 10, "Foreign Power", "Win a game without National Soldiers or Garrisons", 40, false, false },
    { "calendar_win", "calendar_win", 10, "Infectious", "Win a game in April 2012", 41, false, false },
    { "hell_is_for_heroes", "hell_is_for_heroes", 10, "Hell is for heroes", "Win with seven different Governors on Mega-Brutal difficulty", 42, false, false },
    { "seventh_heaven", "seventh_heaven", 10, "Seventh heaven", "Beat seven different maps on Mega-Brutal difficulty", 43, true, false },
    { "much_harder_than_it_looks", "much_harder_than_it_looks", 10, "Much harder than it looks", "Win a game in Mega-Brutal", 44, false, false },
    { "you_are_not_prepared", "you_are_not_prepared", 5, "You are not prepared!", "Lose any campaign", 45, false, false },
    { "embassy_rescue", "embassy_rescue", 5, "Last-Minute Rescue", "Save the Embassy from the insurgents at the last minute", 46, false, false },
    { "mission_accomplished", "mission_accomplished", 5, "Mission Accomplished", "Complete the campaign on any difficulty", 47, false, false },
    { "mission_improbable", "mission_improbable", 10, "Mission Improbable", "Complete the campaign on Brutal difficulty", 48, false, false },
    { "mission_impossible", "mission_impossible", 10, "Mission Impossible", "Complete the campaign on Mega Brutal difficulty", 49, false, false },
    { "governor_alone", "governor_alone", 5, "Governor Alone", "Complete the campaign without using advisors", 50, false, false },
    { "insomniac", "insomniac", 5, "Insomniac", "Win a map in a campaign region with a fully exhausted governor", 51, false, false },
    { "arbitrary_deadline", "arbitrary_deadline", 10, "Arbitrary Deadline", "Beat every map in a campaign before 2014", 52, false, false },
    { "strong_and_stable", "strong_and_stable", 5, "Strong and Stable", "Win a game in campaign with less than 20 reputation", 53, false, false },
    { "the_art_of_war", "the_art_of_war", 5, "The Art of War", "Win a game in campaign without signing any peace deals", 54, false, false },
    { "honesty_is_the_best_policy", "honesty_is_the_best_policy", 10, "Honesty is the best policy", "Complete the campaign without covering up civilians being killed by an airstrike", 55, false, false },
    { "the_subtle_approach", "the_subtle_approach", 5, "The Subtle approach", "Use the Dangerous Driving tactic to destroy the last insurgent in a zone", 56, false, false },
    { "challenge_normal_win", "challenge_normal_win", 5, "I'm a big deal", "Complete a Standard Challenge", 57, false, false },
    { "challenge_brutal_win", "challenge_brutal_win", 10, "Want an autograph?", "Complete a Brutal Challenge", 58, false, false },
    { "challenge_ten_wins", "challenge_ten_wins", 30, "10 down, infinity to go", "Complete 10 Challenges", 59, false, false },
    { "drug_control", "drug_control", 5, "Drug Control", "Win a game on any difficulty on Opium Trail", 60, true, false },
    { "drug_enforcement", "drug_enforcement", 10, "Drug Enforcement", "Win a game on brutal difficulty on Opium Trail", 61, true, false },
    { "roll_initiative", "roll_initiative", 5, "Roll Initiative", "Use a governor's expertise to improve an outcome", 62, true, false },
    { "burn_the_dragon", "burn_the_dragon", 5, "Burn the Dragon", "Destroy 25 Poppy Fields", 63, true, false },
    { "its_medicinal", "its_medicinal", 10, "It's Medicinal", "Seize over 300 kg of Opium", 64, true, false },
    { "modern_farming", "modern_farming", 10, "Modern Farming", "Use tanks to destroy 5 Poppy Fields", 65, true, false },
    { "tragic_accident", "tragic_accident", 10, "Tragic Accident", "Run over a drug kingpin with a tank", 66, true, false },
    { "casual_acquaintance", "PLACEHOLDER", 5, "Casual Acquaintance", "Win a Quick Match Co-Op multiplayer match", 67, true, true },
    { "best_friends", "PLACEHOLDER", 10, "Best Friends", "Win a Co-Op multiplayer match on Brutal difficulty", 68, true, true },
    { "marriage_material", "PLACEHOLDER", 10, "Marriage Material", "Win a Co-op multiplayer match on Mega-Brutal difficulty", 69, true, true },
    { "the_long_war", "PLACEHOLDER", 10, "The Long War", "Complete level 4 in a Co-Op Campaign", 70, true, true },
    { "the_longest_war", "PLACEHOLDER", 30, "The Longest War", "Complete level 9 in a Co-Op Campaign", 71, true, true },
    { "shared_custody", "PLACEHOLDER", 5, "Shared Custody", "Transfer at least 6 soldiers in a match", 72, true, true },
    { "what_reputation", "PLACEHOLDER", 10, "What Reputation?", "Buy every Player Tactic initiative in a Co-Op multiplayer match and win", 73, true, true },
    { "contagion_coop", "PLACEHOLDER", 10, "Contagion (Co-Op)", "Play a Co-Op multiplayer match with someone who already carries the contagion", 74, true, true },
    { "red_tide", "PLACEHOLDER", 15, "Red Tide", "Control 8 connected Insurgent zones in the other player's Region in a Versus Quick match", 75, true, true },
    { "crossed_swords", "PLACEHOLDER", 10, "Crossed Swords", "Win a Versus Quick match", 76, true, true },
    { "round_2", "PLACEHOLDER", 5, "Round 2", "Start a Versus rematch", 77, true, true },
    { "just_like_the_simulations", "PLACEHOLDER", 10, "Just like the simulations", "Surround and wipe out all the Insurgents in a zone in a Versus Quick match", 78, true, true },
    { "escape_hatch", "PLACEHOLDER", 5, "Escape Hatch", "Witness Insurgents fleeing through a tunnel to a new zone in a Versus Quick match", 79, true, true },
    { "we_were_friends", "PLACEHOLDER", 10, "I Thought We Were Friends", "Win a Versus Private match", 80, true, true },
    { "core_failure", "PLACEHOLDER", 20, "Core Failure", "Destroy another player's HQ in a Versus Quick match", 81, true, true },
    { "clear_conscience", "PLACEHOLDER", 30, "Clear Conscience", "Win a Versus Quick match without buying an Insurgent initiative", 82, true, true },
    { "contagion_versus", "PLACEHOLDER", 10, "Contagion (Versus)", "Play a Versus multiplayer match with someone who already carries the contagion", 83, true, true },
    { "slick_win", "slick_win", 5, "Slick Win", "Beat Golden Dedar on any difficulty", 84, true, false },
    { "black_gold", "black_gold", 5, "Black Gold", "Beat Golden Dedar on Brutal", 85, true, false },
    { "shai_hulud", "shai_hulud", 5, "Shai-Hulud", "Save the Sand Worms", 86, true, false },
    { "the_oil_must_flow", "the_oil_must_flow", 5, "The Oil Must Flow", "Stabilise all 4 Oil Derrick zones within 5 years", 87, true, false },
    { "ulterior_motive", "ulterior_motive", 5, "Ulterior Motive", "Don't send any Coalition Soldiers home in Golden Dedar", 88, true, false },
    { "pay_to_win", "pay_to_win", 5, "Pay to Win", "Win a game with the Billionaire Governor", 89, true, false },
    { "hoard_mode", "hoard_mode", 5, "Hoard Mode", "As the Billionaire, have $200", 90, true, false },
    { "rerizivud_edaridiv", "rerizivud_edaridiv", 5, "Brewster's Millions", "As the Billionaire, win a game with less than $10", 91, true, false },
    { "sole_trader", "sole_trader", 5, "Sole Trader", "With the Billionaire governor, win a game with only 1 Coalition Facilitator", 92, true, false },
    { "paid_off", "paid_off", 5, "Paid Off", "As the Billionaire, Bribe 100 Insurgents", 93, true, false },
    { "no_sweat", "no_sweat", 5, "No Sweat", "Beat Devil's Peak on any difficulty", 94, true, false },
    { "core_meltdown", "core_meltdown", 5, "Core Meltdown", "Beat Devil's Peak on Brutal difficulty", 95, true, false },
    { "roll_the_dice", "roll_the_dice", 5, "Roll the Dice", "Lose your HQ to an Eruption", 96, true, false },
    { "hot_feet", "hot_feet", 5, "Hot Feet", "Kill an Insurgent with an Eruption", 97, true, false },
    { "just_a_peak", "just_a_peak", 5, "Just a Peak", "Successfully complete the volcanic study", 98, true, false },
    { "come_with_me_if_you_want_to_live", "come_with_me_if_you_want_to_live", 5, "Come with me if you want to live", "Save a City in Devil's Peak", 99, true, false },
};
// clang-format on

} // namespace

// Takes the texts by value and moves them into the members, so the strings that the table build
// makes from its char pointers are not copied again. The arguments follow the columns of
// AchievementRow, with the points ahead of the title, while the initialisers follow the member
// order, with the points after the description. Nothing is checked here: that idents and ordinals
// are unique rests on the rows.
Achievement::Achievement(std::string ios, std::string play, int32_t value, std::string title, std::string text,
    int32_t ordinal, bool campaignBlocked, bool multiplayerOnly)
    : iOSIdent(std::move(ios))
    , playIdent(std::move(play))
    , displayName(std::move(title))
    , description(std::move(text))
    , points(value)
    , ordinalValue(ordinal)
    , blockDuringCampaign(campaignBlocked)
    , multiplayer(multiplayerOnly)
{
}

// Builds both lists on the first call and returns a view of the same storage ever after; the
// language runs the initialisation of local statics once, even when several threads arrive
// together. The view has 99 entries, and it and the pointers in it stay valid until static objects
// are destroyed at exit. A position is not an ordinal: ordinal 50, governor_alone, sits at
// position 49.
std::span<const Achievement* const> Achievement::GetAll()
{
    // This vector owns the objects. It is const and does not grow after the build, which keeps the
    // addresses taken from it below valid.
    static const std::vector<Achievement> table = [] {
        // The vector may reallocate and move its elements while it fills. That does no harm,
        // because no address is taken until the finished vector is in place.
        std::vector<Achievement> built;
        // Nothing is sorted here, so the ascending ordinals that the header promises come from the
        // rows being written in that order.
        for (const AchievementRow& row : Rows)
            built.emplace_back(row.iOSIdent, row.playIdent, row.points, row.displayName, row.description,
                row.ordinalValue, row.blockDuringCampaign, row.multiplayer);
        return built;
    }();
    // Must stay after table, which the lambda reads. Local statics are destroyed in reverse order,
    // so the pointers also go before the objects they point to.
    static const std::vector<const Achievement*> all = [] {
        std::vector<const Achievement*> pointers;
        // The loop variable has to be a reference: with a copy, each stored address would be that
        // of a local that is gone after its pass.
        for (const Achievement& achievement : table)
            pointers.push_back(&achievement);
        return pointers;
    }();
    // Converts to a span without copying an element. Both the pointers and the objects are const
    // through it, so a caller can neither reorder the list nor change an entry.
    return all;
}

// Compares the whole ident, case included, in a linear walk. An empty text finds nothing, as no
// row has an empty ident, and PLACEHOLDER finds nothing either, because it occurs only among the
// platform ids. The result points into the static table, so the caller must not delete it.
const Achievement* Achievement::Find(std::string_view ident)
{
    for (const Achievement* achievement : GetAll())
        if (achievement->iOSIdent == ident) return achievement;
    return nullptr;
}

// Searches by the other ident and passes over entries that the platform does not know. For
// "roll_initiative" it walks to position 61 and returns the entry with ordinal 62.
const Achievement* Achievement::FindByPlatformId(std::string_view playIdent)
{
    // The HasPlatformId test is needed because the multiplayer rows share one placeholder text:
    // without it, a search for that text would return casual_acquaintance, the first of them.
    for (const Achievement* achievement : GetAll())
        if (achievement->HasPlatformId() && achievement->playIdent == playIdent) return achievement;
    return nullptr;
}

} // namespace korvun::game
