/*
 * Holds the fixed advisor and category tables and answers lookups on them. The first query builds
 * one immutable roster through TheRoster() and later queries read that same object, so the
 * pointers handed out stay valid for as long as it lives and comparing them is enough to recognise
 * an advisor. Lookups walk the categories in table order instead of indexing by ordinal. The
 * games-started counts are the one part that changes at run time; they live in the Launcher state,
 * outside the roster, under a key made from the ordinal.
 */
#include "game/app/tables/Staff.h"

#include "game/app/tables/Launcher.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <deque>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

// Categories point into `advisors` and `categoryRefs` points into `categories`, so a copy of a
// Roster would still refer to the one it was copied from. Use it in place, as TheRoster() does.
struct Roster {
    std::deque<Staff> advisors; ///< By ordinal; a deque so entries never move.
    std::array<StaffCategory, 12> categories;
    std::array<const StaffCategory*, 12> categoryRefs {};

    // Fills the advisors first and the categories after them, because the categories store the
    // addresses of finished entries.
    Roster()
    {
        struct Row {
            const char* name;
            const char* description;
            const char* image;
            // In dollars; 0 leaves the cost off the description.
            int32_t cost;
        };
        // A row's position is its ordinal: Journalist is 0 and Defence Minister is 47. Moving or
        // inserting a row shifts the ordinals behind it, and with them the unlock items, the
        // meaning of the member lists below and the keys of the stored games-started counts. New
        // advisors therefore belong at the end.
        const Row rows[] = {
            { "Journalist", "Gather Intel on zones faster.", "staff_journalist", 0 },
            { "Doctor", "Win over Hostile Populations more easily.", "staff_doctor", 0 },
            { "Farmer", "Gain bonus Support Level in Rural zones.", "staff_farmer", 0 },
            { "Village Elder", "Gain bonus Support Level in Remote zones.", "staff_villageelder", 0 },
            { "Town Planner", "Gain bonus Support Level in Urban zones.", "staff_townplanner", 0 },
            { "Religious Leader", "Significantly boosts decrease in Insurgent capability when stabilising zones.",
                "staff_religousleader", 0 },
            { "Militia Chief", "Reduce initial Insurgent capability. Slightly increase Corruption.",
                "staff_militiachief", 0 },
            { "Police Chief", "Initiatives which improve zone security are more effective.", "staff_policechief", 0 },
            { "Tribal Elder", "Delay the start of the insurgency.", "staff_tribalelder", 0 },
            { "Negotiator", "Increase peace negotiation speed.", "staff_negotiator", 0 },
            { "Trained Monkey", "Randomly respond to decisions when they run out of time.", "staff_trainedmonkey", 0 },
            { "Armchair Architect", "Randomly build HQ. Start the game with more money.", "staff_armchairarchitect",
                0 },
            { "Impulsive Shopper", "Spend money on random Initiatives if you have more than $20.",
                "staff_impulsiveshopper", 0 },
            { "Tourist", "Start the game with Intel on more zones.", "staff_tourist", 0 },
            { "Celebrity", "Start the game with higher Support Level.", "staff_celebrity", 0 },
            { "Tax Collector", "Gain more income from Stable zones.", "staff_taxcollector", 0 },
            { "Wealthy Exile", "Low Reputation doesn't reduce your money as much.", "staff_wealthyexile", 0 },
            { "Private Donor", "Start the game with more money.", "staff_privatedonor", 0 },
            { "Realist", "Delay Reputation loss due to lack of Stability.", "staff_realist", 0 },
            { "Investigative Reporter", "Increase effectiveness of Corruption reduction efforts.",
                "staff_investigativereporter", 0 },
            { "Instructor", "Train National soldiers without Coalition soldiers.", "staff_instructor", 0 },
            { "Drill Sergeant", "Speed up training of National soldiers.", "staff_drillsergeant", 0 },
            { "Arms Dealer", "Increase combat strength of National soldiers.", "staff_armsdealer", 0 },
            { "Chef", "Improve morale of Coalition soldiers when not in combat. Allows for longer deployments.",
                "staff_chef", 0 },
            { "Observer",
                "Coalition Soldiers significantly more effective at preventing collateral damage from Airstrikes.",
                "staff_observer", 0 },
            { "Logistics Expert", "Increase travel speed of Soldiers through secure, stable zones.",
                "staff_logisticsexpert", 0 },
            { "Engineer", "Build Garrisons quicker.", "staff_engineer", 0 },
            { "Pilot", "Increase frequency of Airstrikes.", "staff_pilot", 0 },
            { "Censor", "Reduce Reputation loss when insurgents capture zones.", "staff_censor", 0 },
            { "Tactician", "Increase chance of rebels taking casualties when fleeing.", "staff_tactician", 0 },
            { "Rural Specialist", "Start with a rural specialist attachment.", "staff_rural_specialist", 2 },
            { "Remote Specialist", "Start with a remote specialist attachment.", "staff_remote_specialist", 2 },
            { "Urban Specialist", "Start with an urban specialist attachment.", "staff_urban_specialist", 2 },
            { "Foreign Minister", "Start with higher reputation.", "staff_foreign-minister", 2 },
            { "Attorney General", "Security initiatives cost less.", "staff_attorney-general", 2 },
            { "Intelligence Officer", "Soldiers scout intel in neighbouring zones.", "staff_intelligence-officer", 1 },
            { "Friendly Robot", "Manually control drones.", "staff_friendly_robot", 0 },
            { "Credit Manager", "Can go into debt at the expense of reputation.", "staff_credit_manager", 0 },
            { "Corruption Consultant", "NGO charities cause significantly less corruption when funding initiatives.",
                "staff_corruption_consultant", 1 },
            { "Local Politician", "Start with more stabilised zones.", "staff_local_politician", 4 },
            { "Local Liaison", "Concerns grow at a reduced rate.", "staff_local_liason", 2 },
            { "Civil Engineer", "Road initiatives cost less.", "staff_civil_engineer", 2 },
            { "Squadron Leader", "Manually control airstrikes.", "staff_squadron_leader", 0 },
            { "War Hero", "Coalition Soldiers gain additional deployment time after winning battles.", "staff_war_hero",
                4 },
            { "Military Recruiter",
                "Coalition soldier deployment time increased significantly, but cannot be extended.",
                "staff_military_recruiter", 2 },
            { "Drone Programmer", "Drones scan multiple zones at once.", "staff_drone_programmer", 2 },
            { "Quartermaster", "Start with an extra Garrison.", "staff_quartermaster", 2 },
            { "Defence Minister", "Manually choose garrison locations.", "staff_defence_minister", 0 },
        };
        // The bound has to equal the number of rows, and a new ordinal has to be entered in
        // `members` as well, or All() and the lookups built on it won't find the advisor.
        for (int32_t ordinal = 0; ordinal < 48; ++ordinal) {
            const Row& row = rows[ordinal];
            // The first thirty unlock items follow the ordinals from 17; the later ones from 89.
            const int32_t unlock = ordinal < 30 ? 17 + ordinal : 59 + ordinal;
            // Ordinal 29 gets unlock item 46, for instance, and ordinal 30 gets item 89.
            advisors.emplace_back(ordinal, static_cast<Unlockable>(unlock), Locale::StaffName(row.name),
                Locale::StaffDescription(row.description), std::string("staff/") + row.image, row.cost);
        }
        // Six colours serve twelve categories: i % 6 gives categories 0 and 6 the same colour and
        // the same slot.
        const std::array<eng::Color, 6> colors { { { 1.0f, 0.8564298f, 0.740566f, 1.0f },
            { 1.0f, 0.6941177f, 0.8117647f, 1.0f }, { 0.9025424f, 0.75f, 1.0f, 1.0f },
            { 1.0f, 0.9534971f, 0.7058824f, 1.0f }, { 0.7725491f, 0.9725491f, 0.6901961f, 1.0f },
            { 0.7686275f, 0.9882353f, 1.0f, 1.0f } } };
        // Ordinals per category in display order, which need not ascend: the third category shows
        // 11 and 12 before 10. Each ordinal stands in exactly one list; a second entry would make
        // All() return the advisor twice, while FindCategory() would report only the first
        // category. No list may be empty, since MostUsedStaffPerCategory() takes the front entry
        // unchecked.
        const std::array<std::vector<int32_t>, 12> members { { { 0, 1, 2, 3, 4 }, { 5, 6, 7, 8, 9 },
            { 11, 12, 10, 13, 14 }, { 15, 17, 16, 18, 19 }, { 20, 21, 22, 23, 24 }, { 25, 26, 27, 28, 29 },
            { 30, 31, 32 }, { 33, 34, 35 }, { 36, 37, 38 }, { 39, 40, 41 }, { 42, 43, 44 }, { 45, 46, 47 } } };
        for (size_t i = 0; i < categories.size(); ++i) {
            StaffCategory& category = categories[i];
            category.visualIndex = static_cast<int32_t>(i % 6);
            category.color = colors[i % 6];
            // The first six categories hold five advisors each and the last six hold three, so one
            // slot covers eight advisors, from one category of each type.
            category.ident = i < 6 ? StaffCategory::CategoryType::NORMAL : StaffCategory::CategoryType::TARVEN;
            for (int32_t ordinal : members[i])
                category.staff.push_back(&advisors[static_cast<size_t>(ordinal)]);
            categoryRefs[i] = &category;
        }
    }
};

const Roster& TheRoster()
{
    // A function-local static is constructed on the first call, and C++ guards that construction
    // against concurrent callers. The constructor's Locale calls run at that moment, so whatever
    // they need has to be ready before the first query.
    static const Roster s_roster;
    return s_roster;
}

} // namespace

Staff::Staff(int32_t staff_ordinal, Unlockable staff_unlockable, std::string staff_name, std::string staff_description,
    std::string staff_image, int32_t staff_cost)
    : ordinal(staff_ordinal)
    , unlockable(staff_unlockable)
    , name(std::move(staff_name))
    , description(std::move(staff_description))
    , image(std::move(staff_image))
    , cost(staff_cost)
{
}

// Builds a new vector on each call. Positions follow the categories and not the ordinals: entry 10
// holds ordinal 11, so don't index the result by ordinal.
std::vector<const Staff*> Staff::All()
{
    std::vector<const Staff*> all;
    for (const StaffCategory& category : TheRoster().categories)
        all.insert(all.end(), category.staff.begin(), category.staff.end());
    return all;
}

int32_t Staff::Count()
{
    return static_cast<int32_t>(All().size());
}

// Searches linearly, since the order of All() differs from the ordinals. Anything outside 0 to 47,
// negative numbers included, gives null, so callers must check the result.
const Staff* Staff::FindByOrdinal(int32_t ordinal)
{
    for (const Staff* staff : All())
        if (staff->ordinal == ordinal) return staff;
    Log::Warning("Cannot find staff member with ordinal '{0}'", ordinal);
    return nullptr;
}

// Matches by address, not by ordinal, so a copied Staff isn't found even when its fields are
// equal. Null gives a warning and an advisor outside the roster gives an error; both return null.
const StaffCategory* Staff::FindCategory(const Staff* staff)
{
    if (staff == nullptr) {
        Log::Warning("Trying to find category for null staff");
        return nullptr;
    }
    for (const StaffCategory& category : TheRoster().categories)
        if (std::find(category.staff.begin(), category.staff.end(), staff) != category.staff.end()) return &category;
    Log::Error("Cannot determine category for staff member '{0}'", staff->name);
    return nullptr;
}

// Falls back to opaque white when no category holds the advisor. FindCategory() has logged its own
// error by then, so one failure leaves two log entries.
eng::Color Staff::GetColor(const Staff& staff)
{
    if (const StaffCategory* category = FindCategory(&staff)) return category->color;
    Log::Error("Could not get colour for staff member '{0}', Staff category is null", staff.name);
    return { 1.0f, 1.0f, 1.0f, 1.0f };
}

// Takes the CategoryType as a number: 0 gives the first six categories, 1 the last six, and other
// values an empty list.
std::vector<const StaffCategory*> Staff::GetStaffCategories(int32_t ident)
{
    std::vector<const StaffCategory*> found;
    for (const StaffCategory& category : TheRoster().categories)
        if (static_cast<int32_t>(category.ident) == ident) found.push_back(&category);
    return found;
}

// The span views an array inside the static roster, so nothing is copied and it stays usable as
// long as the roster does.
std::span<const StaffCategory* const> Staff::GetAllStaffCategories()
{
    return TheRoster().categoryRefs;
}

// Slots run from 0 to 5. Slot 0 pools ordinals 0 to 4 with 30 to 32, eight candidates with equal
// chances, so the larger category is drawn from more often.
const Staff* Staff::GetRandomStaff(int32_t index, korvun::engine::IRand& rng)
{
    std::vector<const Staff*> candidates;
    for (const StaffCategory& category : TheRoster().categories)
        if (category.visualIndex == index)
            candidates.insert(candidates.end(), category.staff.begin(), category.staff.end());
    // Leaving here keeps the generator untouched for an unknown slot and avoids indexing an empty
    // list.
    if (candidates.empty()) return nullptr;
    // The upper bound has to be exclusive, because size() itself is no valid index.
    return candidates[static_cast<size_t>(rng.RandomInt(0, static_cast<int32_t>(candidates.size())))];
}

// Entry i of the result belongs to category i of GetAllStaffCategories(). The counts are read
// afresh on each call, and a category whose advisors all have equal counts yields its first one.
std::vector<const Staff*> Staff::MostUsedStaffPerCategory()
{
    std::vector<const Staff*> best;
    for (const StaffCategory& category : TheRoster().categories) {
        const Staff* top = category.staff.front();
        for (const Staff* staff : category.staff)
            if (staff->gamesStarted() > top->gamesStarted()) top = staff;
        best.push_back(top);
    }
    return best;
}

// Looks the text up on each call instead of storing it. A cost of 2 appends " (-$2)" when the
// locale leaves the pattern unchanged.
std::string Staff::GetLocalisedDescription() const
{
    std::string text = Locale::Text(description);
    if (cost != 0) text += Locale::Text(" (-${0})", cost);
    return text;
}

// Reads a key such as "staff_7_started", with 0 as the default for an advisor that has no stored
// count.
int32_t Staff::gamesStarted() const
{
    return Launcher::GetState("staff_" + std::to_string(ordinal) + "_started", 0);
}

// Const because the count lives in the Launcher state, not in the object. The value replaces the
// stored one, so adding a game means passing gamesStarted() + 1. The key must stay the same as in
// gamesStarted().
void Staff::SetGamesStarted(int32_t value) const
{
    Launcher::SetState("staff_" + std::to_string(ordinal) + "_started", value);
}

} // namespace korvun::game
