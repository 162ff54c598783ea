/*
 * Reads the perk sheet into one table for the whole run, applies a perk's effects to a game
 * through IPerkWorld, and saves perk lists as idents that loading looks up again. A perk acts in
 * two phases: the primary one changes named region fields and grants soldiers or attachments, the
 * secondary one unlocks an ability and applies free initiatives. Other code holds plain pointers
 * into the table, so its perks must stay in place once loaded. Perks built by the Create functions
 * are not in the table and belong to their caller.
 */
#include "game/app/perks/Perk.h"

#include "game/app/perks/PerkSystem.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/tables/Staff.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/data/Context.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>

namespace korvun::game {

using korvun::engine::Log;

namespace {

// `all` repeats `owned` as plain const pointers, so that All() can return a span without giving
// away ownership. The two must be filled together.
struct Table {
    std::vector<std::unique_ptr<Perk>> owned;
    std::vector<const Perk*> all;
};

Table& TheTable()
{
    static Table s_table;
    static bool s_loaded = false;
    // The flag is set before the read, so a sheet that cannot be opened is tried once and not on
    // every call.
    if (!s_loaded) {
        s_loaded = true;
        if (std::optional<korvun::engine::CSVContainer> csv
            = korvun::engine::CSVContainer::CreateFromAsset(Perk::SheetName, true, 0)) {
            s_table.owned = Perk::LoadTable(*csv);
            for (const auto& perk : s_table.owned)
                s_table.all.push_back(perk.get());
        }
        Log::Info("Loaded {0} perks from spreadsheet.", static_cast<int32_t>(s_table.all.size()));
    }
    return s_table;
}

std::string KindNames(std::span<const eng::FieldType> types)
{
    std::string names;
    for (eng::FieldType type : types) {
        if (!names.empty()) names += " or ";
        names += std::string(eng::FieldTypeName(type));
    }
    return names;
}

} // namespace

std::span<const Perk* const> Perk::All()
{
    return TheTable().all;
}

// Searches in sheet order, so the first of two rows with the same ident wins. Perks made by the
// Create functions are not searched.
com::korvunworks::foundation::Optional<const Perk*> Perk::FindByIdent(int32_t ident)
{
    for (const Perk* perk : All())
        if (perk->ident == ident) return perk;
    return {};
}

int32_t Perk::ComputeMaxIdent()
{
    int32_t highest = -1;
    for (const Perk* perk : All())
        highest = std::max(highest, perk->ident);
    return highest;
}

// A row with errors is reported but still kept with whatever could be loaded, so a perk's position
// in the table equals its row. The warning counts rows from 1: index 0 is reported as row 1.
std::vector<std::unique_ptr<Perk>> Perk::LoadTable(korvun::engine::CSVContainer& csv)
{
    std::vector<std::unique_ptr<Perk>> table;
    table.reserve(static_cast<size_t>(csv.Count()));
    for (int row = 0; row < csv.Count(); ++row) {
        auto perk = std::make_unique<Perk>();
        for (const auto& error : csv.Load(row, *perk))
            Log::Warning("Perk sheet '{0}' row {1}: {2}", csv.csvId, row + 1, error.ErrorText());
        table.push_back(std::move(perk));
    }
    return table;
}

// staff_conflict_idents is left out on purpose: its cells hold ordinals, which PostCSVLoad turns
// into Staff pointers.
void Perk::Reflect(eng::Fields& f)
{
    f.Add("ident", ident).Column();
    f.Add("title", title).Column();
    f.Add("description", description).Column();
    f.Add("odds", odds).Column();
    f.Add("tag", tag).Column();
    f.Add("perktype", perktype).Column();
    f.Add("family", family).Column();
    f.Add("perk_block", perk_block).Column();
    f.Add("perk_block_challenge", perk_block_challenge).Column();
    f.Add("difficulty_block", difficulty_block).Column();
    f.Add("disable", disable).Column();
    f.Add("disable_in_challenge", disable_in_challenge).Column();
    f.Add("tech_icon", tech_icon).Column();
    f.Add("tech_overlay", tech_overlay).Column();
    f.Add("tech_corner", tech_corner).Column();
    f.Add("force_enable_initiative", force_enable_initiative).Column();
    f.Add("force_disable_initiative", force_disable_initiative).Column();
    f.Add("challenge_tag_requirements", challenge_tag_requirements).Column();
    f.Add("enable_aa", enable_aa).Column();
    f.Add("soldiers", soldiers).Column();
    f.Add("give_attachments", give_attachments).Column();
    f.Add("bool_enable", bool_enable).Column();
    f.Add("bool_disable", bool_disable).Column();
    f.Add("increment_key", increment_key).Column();
    f.Add("increment_value", increment_value).Column();
    f.Add("multiply_key", multiply_key).Column();
    f.Add("multiply_value", multiply_value).Column();
    f.Add("tech_category", tech_category).Column();
    f.Add("priority_type", priority_type).Column();
    f.Add("pre_evolve", pre_evolve).Column();
    f.Add("stars", stars).Column();
    f.Add("difficulty_mod", difficulty_mod).Column();
    f.Add("coop_blocked", coop_blocked).Column();
}

// Clearing first keeps a repeated load from doubling the list. A cell that does not parse leaves
// it empty, and an ordinal without a Staff entry is dropped without a warning.
void Perk::PostCSVLoad(korvun::engine::CSVContainer& csv, int row)
{
    staff_conflict_idents.clear();
    std::vector<int32_t> ordinals;
    if (!csv.TryParse(row, std::string_view("staff_conflict_idents"), ordinals)) return;
    for (int32_t ordinal : ordinals)
        if (const Staff* staff = Staff::FindByOrdinal(ordinal)) staff_conflict_idents.push_back(staff);
}

void Perk::Setup(IPerkWorld& world, LoadPhase phase) const
{
    if (phase == LoadPhase::Primary)
        ApplyPerkPrimaryLoadPhase(world, false);
    else if (phase == LoadPhase::Secondary)
        ApplyPerkSecondaryLoadPhase(world);
}

// The order of effects matters: switches first, then multiplications, then increments. A field at
// 10 that is multiplied by 1.5 and incremented by 2 ends at 17; the other order would give 18.
void Perk::ApplyPerkPrimaryLoadPhase(IPerkWorld& world, bool whileInGame) const
{
    Log::Info("Applying perk '{0}' during primary phase.", title);
    // One listing of the region's fields serves every named effect of the perk.
    const bool named = !bool_enable.empty() || !bool_disable.empty() || !multiply_key.empty() || !increment_key.empty();
    eng::Fields fields = named ? world.SimulationFields() : eng::Fields();
    const std::string_view record = world.SimulationTypeName();
    for (const std::string& name : bool_enable)
        SetBool(fields, record, name, true);
    for (const std::string& name : bool_disable)
        SetBool(fields, record, name, false);
    // Keys and values pair by position. With three keys and two values, the first two are applied
    // and the third only warns; surplus values are ignored. The increments below work the same
    // way.
    for (size_t i = 0; i < multiply_key.size(); ++i) {
        Log::Debug("Multiplying {0}", title);
        if (i < multiply_value.size())
            Multiply(fields, record, multiply_key[i], multiply_value[i]);
        else
            Log::Warning("Perk '{0}' has multiply_key '{1}' but no multiply_value. Multiply is ignored.", title,
                multiply_key[i]);
    }
    for (size_t i = 0; i < increment_key.size(); ++i) {
        Log::Debug("Increment {0}", title);
        if (i < increment_value.size())
            Increment(fields, record, increment_key[i], increment_value[i]);
        else
            Log::Warning("Perk '{0}' has increment_key '{1}' but no increment_value. Increment is ignored.", title,
                increment_key[i]);
    }
    for (Category category : tech_category)
        world.AddExpensiveTechCategory(category);
    if (priority_type != ZoneActionPriorityType::None) world.SetSuperPriority(priority_type);
    // Each listed soldier is requested separately and receives the whole attachment list. Only a
    // perk without soldiers hands its attachments to the world instead, so they are never granted
    // both ways.
    for (Partisan party : soldiers)
        world.SpawnTrainee(1, party, 0, give_attachments, -1, 0);
    if (soldiers.empty())
        for (AttachmentType attachment : give_attachments)
            world.AddPerkAttachment(attachment, whileInGame);
}

// The accessors return references, so the zeros are written into the initiative itself and must be
// in place before ApplyTech reads it.
void Perk::ApplyFreeTech(IPerkWorld& world, IPerkTech& tech)
{
    tech.inflation_modifier() = 0;
    tech.base_corruption_change() = 0;
    world.ApplyTech(tech, 1, true, false, true);
}

void Perk::ApplyPerkSecondaryLoadPhase(IPerkWorld& world) const
{
    if (enable_aa != AbilityType::None) world.UnlockAbility(enable_aa, SubAbilityType::active, false);
    // An ident the card does not know gives null and is skipped, and the remaining initiatives are
    // still applied.
    for (const std::string& techIdent : pre_evolve)
        if (IPerkTech* tech = world.FindTech(techIdent)) ApplyFreeTech(world, *tech);
    // The random road perk builds one road tier of the three for free.
    if (ident == 101) {
        // Only roads the card knows enter the draw: with two of the three found, the choice is
        // between those two. With none found, nothing is drawn and no road is built.
        korvun::engine::RandomPicker<IPerkTech*> picker;
        for (const char* road : { "main_roads_2", "highways_2", "dirt_roads_2" })
            if (IPerkTech* tech = world.FindTech(road)) picker.Add(tech);
        if (picker.Count() > 0)
            if (IPerkTech* chosen = picker.Pop()) ApplyFreeTech(world, *chosen);
    }
}

// The enabled check makes a second call do nothing. Without it the effects would stack: a factor
// of 1.5 applied twice gives 2.25.
void Perk::ApplyWhileInGame(IPerkWorld& world) const
{
    PerkSystem& system = world.perks();
    if (system.IsEnabled(*this)) return;
    system.Add(*this, true);
    ApplyPerkPrimaryLoadPhase(world, true);
    ApplyPerkSecondaryLoadPhase(world);
}

// A missing name and a wrong type both warn and return null, so a misspelt key in the sheet costs
// one effect and not the whole perk. Use the entry only while `fields` is alive.
eng::FieldEntry* Perk::GetField(eng::Fields& fields, std::string_view recordType, std::string_view variableName,
    std::span<const eng::FieldType> types)
{
    eng::FieldEntry* entry = fields.Find(variableName);
    if (entry == nullptr) {
        Log::Warning("Variable with name '{0}' does not exist on class '{1}'", variableName, recordType);
        return nullptr;
    }
    if (std::find(types.begin(), types.end(), entry->Type()) == types.end()) {
        Log::Warning("Variable with name '{0}' does not have type {1} on class '{2}'. It has type '{3}' instead.",
            variableName, KindNames(types), recordType, entry->TypeName());
        return nullptr;
    }
    return entry;
}

// This overload and its two siblings build a full field listing on each call. For several changes,
// make the listing once and use the overloads that take it, as the primary phase does.
bool Perk::SetBool(IPerkWorld& world, std::string_view key, bool value)
{
    eng::Fields fields = world.SimulationFields();
    return SetBool(fields, world.SimulationTypeName(), key, value);
}

bool Perk::Increment(IPerkWorld& world, std::string_view key, float value)
{
    eng::Fields fields = world.SimulationFields();
    return Increment(fields, world.SimulationTypeName(), key, value);
}

bool Perk::Multiply(IPerkWorld& world, std::string_view key, float value)
{
    eng::Fields fields = world.SimulationFields();
    return Multiply(fields, world.SimulationTypeName(), key, value);
}

bool Perk::SetBool(eng::Fields& fields, std::string_view recordType, std::string_view key, bool value)
{
    constexpr std::array kinds { eng::FieldType::Bool };
    eng::FieldEntry* entry = GetField(fields, recordType, key, kinds);
    if (entry == nullptr) return false;
    entry->Value<bool>() = value;
    return true;
}

bool Perk::Increment(eng::Fields& fields, std::string_view recordType, std::string_view key, float value)
{
    constexpr std::array kinds { eng::FieldType::Float, eng::FieldType::Int32 };
    eng::FieldEntry* entry = GetField(fields, recordType, key, kinds);
    if (entry == nullptr) return false;
    // A float field takes the amount as it is. For an integer field the amount is first cut toward
    // zero, so 1.9 adds 1 and -0.5 adds nothing.
    if (float* number = entry->TryValue<float>())
        *number += value;
    else
        entry->Value<int32_t>() += static_cast<int32_t>(std::trunc(value));
    return true;
}

bool Perk::Multiply(eng::Fields& fields, std::string_view recordType, std::string_view key, float value)
{
    constexpr std::array kinds { eng::FieldType::Float, eng::FieldType::Int32 };
    eng::FieldEntry* entry = GetField(fields, recordType, key, kinds);
    if (entry == nullptr) return false;
    if (float* number = entry->TryValue<float>()) {
        *number *= value;
    } else {
        int32_t& whole = entry->Value<int32_t>();
        // The product is cut, not the factor: 5 times 1.5 is 7.5 and gives 7, while -5 gives -7.
        // The calculation uses double because float cannot hold every int32 above 16,777,216
        // exactly.
        whole = static_cast<int32_t>(std::trunc(static_cast<double>(whole) * static_cast<double>(value)));
    }
    return true;
}

// Sets only the type, ident, texts and pictures. The effect lists stay empty, so Setup on the
// perks built from it here changes nothing in the world.
std::unique_ptr<Perk> Perk::CreateGenericPerk(PerkType type, std::string perkTitle, std::string perkDescription,
    int32_t perkIdent, std::string icon, std::string overlay, std::string corner)
{
    auto perk = std::make_unique<Perk>();
    perk->perktype = type;
    perk->title = std::move(perkTitle);
    perk->description = std::move(perkDescription);
    perk->ident = perkIdent;
    perk->tech_icon = std::move(icon);
    perk->tech_overlay = std::move(overlay);
    perk->tech_corner = std::move(corner);
    return perk;
}

std::unique_ptr<Perk> Perk::CreateInsurgentSurgePerk()
{
    return CreateGenericPerk(PerkType::REBEL, "Insurgent Assault",
        "Insurgents are focusing on this region. Insurgent capability increased", InsurgentSurgeIdent,
        "PC/techicons/perk_insurgentSurge", "", "");
}

std::unique_ptr<Perk> Perk::CreateCustomPerk(const com::korvunworks::foundation::Scenario& scenario, int32_t perkIndex)
{
    using SourceType = com::korvunworks::foundation::sources::Perk::Type;
    const auto& entries = scenario.overview.perks;
    if (perkIndex < 0 || static_cast<size_t>(perkIndex) >= entries.size())
        throw std::out_of_range("no perk entry " + std::to_string(perkIndex) + " in the scenario");
    const auto& entry = entries[static_cast<size_t>(perkIndex)];
    // A source type without a match stays NONE. Government and map entries become the minor kinds,
    // so IsMajor is false for every perk made here.
    PerkType type = PerkType::NONE;
    if (entry.perkType == SourceType::Rebel) type = PerkType::REBEL;
    if (entry.perkType == SourceType::Government) type = PerkType::PLAYER_MINOR;
    if (entry.perkType == SourceType::Map) type = PerkType::MAP_MINOR;
    // Returns the full path when the file exists in the scenario's images folder, else the text
    // unchanged. The empty test is needed because joining an empty name gives the folder itself,
    // which may exist. With the error_code overload, a failed lookup counts as not found and does
    // not throw.
    const auto image = [&](const std::string& file) {
        const std::filesystem::path joined = std::filesystem::path(scenario.GetImagesDirectory()) / file;
        std::error_code error;
        return !file.empty() && std::filesystem::exists(joined, error) ? joined.string() : file;
    };
    // Idents count up from the smallest int32: entry 0 gets -2147483648 and entry 2 gets
    // -2147483646. They are unique within one scenario only, since entry 0 of any other scenario
    // gets the same number.
    auto perk = CreateGenericPerk(type, entry.title, entry.description, std::numeric_limits<int32_t>::min() + perkIndex,
        image(entry.icon), image(entry.iconOverlay), image(entry.iconCorner));
    perk->_isCustom = true;
    return perk;
}

void Perk::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase, std::vector<const Perk*>& perks)
{
    using korvun::engine::SerializationVersion;
    // Saving and loading both take this from the context's version, so the flag is read exactly
    // where it was written. A mismatch would shift every ident after it.
    const bool withFlags = context.version >= SerializationVersion::V30;
    if (phase == korvun::engine::Phase::Saving) {
        context.Write(static_cast<int32_t>(perks.size()));
        // Entries must not be null here, so a list from GetPlayedPerks, which holds nulls for
        // unmet perks, cannot be passed.
        for (const Perk* perk : perks) {
            if (withFlags) context.Write(perk->isCustom());
            context.Write(perk->ident);
        }
        return;
    }
    // The count is checked before the loop relies on it. Below 1 ends the load; a count of 5 with
    // 16 bytes left throws, as 5 * 4 = 20. The 64-bit product keeps a huge count from overflowing
    // the test.
    const int32_t count = context.ReadInt();
    if (!perks.empty()) Log::Warning("Could not properly deserialize perks, input list is not empty.");
    if (count < 1) return;
    // Each entry takes at least four bytes; a count beyond the data is a damaged record.
    if (static_cast<int64_t>(count) * 4 > context.Stream().Remaining())
        throw korvun::engine::DataFormatError(
            "perk list of " + std::to_string(count) + " entries is longer than the data left");
    for (int32_t i = 0; i < count; ++i) {
        const bool custom = withFlags ? context.ReadBool() : false;
        const int32_t perkIdent = context.ReadInt();
        // Skipping comes after the ident is read, so that the stream stands at the start of the
        // next entry.
        if (custom) continue;
        const Perk* perk = nullptr;
        if (FindByIdent(perkIdent).TryGet(perk))
            perks.push_back(perk);
        else
            Log::Warning("Could not deserialize perk with ident '{0}', it's not found.", perkIdent);
    }
}

// Filters by type, narrows families, sorts, and last replaces unmet perks with null. An empty
// `perkTypes` keeps every type.
std::vector<const Perk*> Perk::GetPlayedPerks(
    bool sortByType, std::span<const PerkType> perkTypes, std::span<const std::string> narrowFamilies)
{
    std::vector<const Perk*> perks(All().begin(), All().end());
    if (!perkTypes.empty())
        std::erase_if(perks, [&](const Perk* p) {
            return std::find(perkTypes.begin(), perkTypes.end(), p->perktype) == perkTypes.end();
        });
    const korvun::engine::DynBitSet& played = CloudSettings::Current().perks_played;
    // Each named family shrinks to one member: the first that is played and not disabled, else its
    // first in sheet order. If only the second of three was played, the second stays and the other
    // two go.
    for (const std::string& familyName : narrowFamilies) {
        std::vector<const Perk*> members;
        for (const Perk* p : perks)
            if (p->family == familyName) members.push_back(p);
        if (members.empty()) {
            Log::Error("{0} family may not exist", familyName);
            continue;
        }
        const Perk* kept = members.front();
        for (const Perk* p : members)
            if (played.Contains(p->ident) && !p->disable) {
                kept = p;
                break;
            }
        std::erase_if(perks, [&](const Perk* p) { return p->family == familyName && p != kept; });
    }
    // Higher type values come first, so MAP_MAJOR (5) precedes REBEL (1). The stable sort keeps
    // sheet order within a type.
    if (sortByType)
        std::stable_sort(perks.begin(), perks.end(), [](const Perk* a, const Perk* b) {
            return static_cast<int32_t>(a->perktype) > static_cast<int32_t>(b->perktype);
        });
    // Nulls are put in only after sorting, because the comparison reads each perk's type. Disabled
    // perks are left out entirely and get no empty entry.
    std::vector<const Perk*> result;
    for (const Perk* p : perks)
        if (!p->disable) result.push_back(played.Contains(p->ident) ? p : nullptr);
    return result;
}

} // namespace korvun::game
