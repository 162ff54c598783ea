#pragma once

#include "game/app/perks/IPerkWorld.h"

#include "eng/core/Fields.h"
#include "foundation/core/DynBitSet.h"
#include "foundation/core/Optional.h"
#include "foundation/data/CSVContainer.h"
#include "foundation/data/Serializable.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace com::korvunworks::foundation {
class Scenario;
}

namespace eng {
struct Sprite;
}

namespace korvun::game {

class Staff;

enum class PerkType : int32_t {
    NONE = 0,
    REBEL = 1, ///< Strengthens the insurgency.
    PLAYER_MINOR = 2,
    PLAYER_MAJOR = 3,
    MAP_MINOR = 4, ///< Describes a feature of the map being played.
    MAP_MAJOR = 5,
};
ENG_ENUM(PerkType, "PerkType", { "NONE", 0 }, { "REBEL", 1 }, { "PLAYER_MINOR", 2 }, { "PLAYER_MAJOR", 3 },
    { "MAP_MINOR", 4 }, { "MAP_MAJOR", 5 })

/// A named modifier of one game, read from the perk sheet: its effects are data naming fields of the region
/// state to switch, add to or multiply, and soldiers, attachments, an ability, initiatives and initiative
/// categories to grant. The table is read once; its perks are shared by reference and never change.
class Perk : public korvun::engine::IExcelCreatable, public korvun::engine::DynBitSet::IOrdinal {
public:
    using Category = IPerkWorld::Category;
    using AttachmentType = IPerkWorld::AttachmentType;
    using AbilityType = IPerkWorld::AbilityType;
    using ZoneActionPriorityType = IPerkWorld::ZoneActionPriorityType;

    static constexpr float tagAccumulationValue = 2.0f;
    static constexpr int32_t InsurgentSurgeIdent = std::numeric_limits<int32_t>::max();
    static constexpr std::string_view SheetName = "generated/Perks - perks";

    /// The perk table, read from the sheet on first use. A sheet that cannot be opened gives an empty table.
    static std::span<const Perk* const> All();
    static com::korvunworks::foundation::Optional<const Perk*> FindByIdent(int32_t ident);
    /// The largest ident of the table; -1 for an empty table, so odds tables sized from it hold nothing.
    static int32_t ComputeMaxIdent();
    /// The statistics screen's perk collection: played perks, and an empty entry for each one not yet met.
    static std::vector<const Perk*> GetPlayedPerks(
        bool sortByType, std::span<const PerkType> perkTypes, std::span<const std::string> narrowFamilies);
    /// Reads a table from sheet text (the packaged sheet, or a modder's sheet under test).
    static std::vector<std::unique_ptr<Perk>> LoadTable(korvun::engine::CSVContainer& csv);

    static std::unique_ptr<Perk> CreateGenericPerk(PerkType perktype, std::string title, std::string description,
        int32_t ident, std::string tech_icon, std::string tech_overlay, std::string tech_corner);
    static std::unique_ptr<Perk> CreateInsurgentSurgePerk();
    static std::unique_ptr<Perk> CreateCustomPerk(
        const com::korvunworks::foundation::Scenario& scenario, int32_t perkIndex);

    /// The perk list record: a count, then per entry a custom flag (from version 30) and the ident. Loading
    /// appends to `perks`, skipping custom entries and idents the table does not know.
    static void Serialize(
        korvun::engine::Context& context, korvun::engine::Phase phase, std::vector<const Perk*>& perks);

    bool IsMajor() const { return perktype == PerkType::PLAYER_MAJOR || perktype == PerkType::MAP_MAJOR; }
    int32_t GetOrdinal() const override { return ident; }
    bool isCustom() const { return _isCustom; }
    void SetIsCustom(bool value) { _isCustom = value; }

    void PostCSVLoad(korvun::engine::CSVContainer& csv, int row) override;
    void Setup(IPerkWorld& world, LoadPhase phase) const;
    void ApplyPerkPrimaryLoadPhase(IPerkWorld& world, bool whileInGame) const;
    void ApplyPerkSecondaryLoadPhase(IPerkWorld& world) const;
    /// Grants the perk to a running game once: added for saving, then both phases applied.
    void ApplyWhileInGame(IPerkWorld& world) const;

    /// Change the named field of the region state; false (with a warning) for a missing or mistyped field.
    static bool SetBool(IPerkWorld& world, std::string_view key, bool value);
    static bool Increment(IPerkWorld& world, std::string_view key, float value);
    static bool Multiply(IPerkWorld& world, std::string_view key, float value);
    /// The same on a listing of the record's fields already made (`recordType` names the record in warnings).
    static bool SetBool(eng::Fields& fields, std::string_view recordType, std::string_view key, bool value);
    static bool Increment(eng::Fields& fields, std::string_view recordType, std::string_view key, float value);
    static bool Multiply(eng::Fields& fields, std::string_view recordType, std::string_view key, float value);
    /// The field of that name when its kind is one of `types`, else none with a warning.
    static eng::FieldEntry* GetField(eng::Fields& fields, std::string_view recordType, std::string_view variableName,
        std::span<const eng::FieldType> types);

    void Reflect(eng::Fields& f);

    int32_t ident = 0;
    std::string title;
    std::string description;
    float odds = 0;
    std::vector<std::string> tag;
    PerkType perktype = PerkType::NONE;
    std::string family;
    std::vector<std::string> perk_block;
    std::vector<std::string> perk_block_challenge;
    std::vector<int32_t> difficulty_block;
    bool disable = false;
    bool disable_in_challenge = false;
    std::string tech_icon;
    std::string tech_overlay;
    std::string tech_corner;
    std::vector<std::string> force_enable_initiative;
    std::vector<std::string> force_disable_initiative;
    std::vector<std::string> challenge_tag_requirements;
    AbilityType enable_aa = AbilityType::None;
    std::vector<Partisan> soldiers;
    std::vector<AttachmentType> give_attachments;
    std::vector<std::string> bool_enable;
    std::vector<std::string> bool_disable;
    std::vector<std::string> increment_key;
    std::vector<float> increment_value;
    std::vector<std::string> multiply_key;
    std::vector<float> multiply_value;
    std::vector<Category> tech_category;
    ZoneActionPriorityType priority_type = ZoneActionPriorityType::None;
    std::vector<const Staff*> staff_conflict_idents;
    std::vector<std::string> pre_evolve;
    int32_t stars = 0;
    float difficulty_mod = 0;
    bool coop_blocked = false;
    /// The composed medium pictures of the perk interface, made once a run on first use; never saved.
    mutable std::shared_ptr<eng::Sprite> perkIcon;
    mutable std::shared_ptr<eng::Sprite> perkOverlay;
    mutable std::shared_ptr<eng::Sprite> perkCorner;

private:
    static void ApplyFreeTech(IPerkWorld& world, IPerkTech& tech);
    bool _isCustom = false;
};

} // namespace korvun::game
