/*
 * Lets perks run against a world made of plain data. A test fills the public members first, hands
 * the object to perk code as an IPerkWorld, then reads the same members back to see what was
 * asked. Several recording methods keep a call only if its secondary arguments have the expected
 * values, so a wrong argument shows up as an absent record and not as an error at the call.
 */
#pragma once

#include "game/app/perks/IPerkWorld.h"
#include "game/app/perks/PerkSystem.h"

#include "eng/core/Fields.h"

#include <map>
#include <string>
#include <vector>

namespace korvun::game::test {

/// A region record with a few fields of each kind, under real region field names.
struct TestSimulation {
    float corruption_increase_mod = 1.1f;
    float dollar_currency = 28;
    float tech_cost_mod = 1;
    float intel_change_mod = 1;
    float intel_decay_mod = 1;
    int32_t starting_intel_zones = 6;
    int32_t coalition_deployment_time = 210;
    int32_t num_forts_start = 0;
    bool forts_kill_rebels = false;
    bool disable_corruption = false;
    bool start_with_full_intel = false;
    std::string region_label = "test";

    // The strings are the keys by which a field is found, so they must match what perk data uses.
    // A field added to the struct but not here stays out of this listing.
    void Reflect(eng::Fields& f)
    {
        f.Add("corruption_increase_mod", corruption_increase_mod);
        f.Add("dollar_currency", dollar_currency);
        f.Add("tech_cost_mod", tech_cost_mod);
        f.Add("intel_change_mod", intel_change_mod);
        f.Add("intel_decay_mod", intel_decay_mod);
        f.Add("starting_intel_zones", starting_intel_zones);
        f.Add("coalition_deployment_time", coalition_deployment_time);
        f.Add("num_forts_start", num_forts_start);
        f.Add("forts_kill_rebels", forts_kill_rebels);
        f.Add("disable_corruption", disable_corruption);
        f.Add("start_with_full_intel", start_with_full_intel);
        f.Add("region_label", region_label);
    }
};

struct TestTech : IPerkTech {
    float inflation = 1;
    float corruption = 0.5f;
    // Counts only the ApplyTech calls that pass the filter there.
    int applied = 0;
    // Both accessors return references into the object, so what a perk writes can be read from the
    // entry in techs.
    float& inflation_modifier() override { return inflation; }
    float& base_corruption_change() override { return corruption; }
};

struct Trainee {
    Partisan party;
    std::vector<IPerkWorld::AttachmentType> attachments;
};

/// Records what perks ask of the world.
class TestPerkWorld : public IPerkWorld {
public:
    eng::Fields SimulationFields() override { return eng::Fields::Of(simulation); }
    void SetSuperPriority(ZoneActionPriorityType priority) override { super_priority = priority; }
    void AddExpensiveTechCategory(Category category) override { expensive_techs.push_back(category); }
    // Gives null for an unknown ident and adds no entry. The pointer leads into the map, where
    // later insertions do not move it.
    IPerkTech* FindTech(const std::string& ident) override
    {
        const auto found = techs.find(ident);
        return found == techs.end() ? nullptr : &found->second;
    }
    void ApplyTech(IPerkTech& tech, int32_t dir, bool isFree, bool scaleInflation, bool causesCorruption) override
    {
        // The cast is unchecked. It holds for techs that came from FindTech, which hands out
        // TestTech objects alone.
        auto& applied = static_cast<TestTech&>(tech);
        // A call with dir -1, for example, leaves the count as it was.
        if (dir == 1 && isFree && !scaleInflation && causesCorruption) ++applied.applied;
    }
    void SpawnTrainee(int32_t count, Partisan party, int32_t deployTurns, const std::vector<AttachmentType>& carried,
        int32_t withdrawTimer, int32_t withdrawExtendedCount) override
    {
        if (count == 1 && deployTurns == 0 && withdrawTimer == -1 && withdrawExtendedCount == 0)
            trainees.push_back({ party, carried });
    }
    void AddPerkAttachment(AttachmentType attachment, bool whileInGame) override
    {
        // The two lists grow together, so one index describes the same attachment in both.
        attachments.push_back(attachment);
        attachmentsWhileInGame.push_back(whileInGame);
    }
    bool UnlockAbility(AbilityType type, SubAbilityType sub, bool force) override
    {
        if (sub == SubAbilityType::active && !force) abilities.push_back(type);
        // Success is reported even for a call that was not recorded.
        return true;
    }
    PerkSystem& perks() override { return perkSystem; }

    TestSimulation simulation;
    ZoneActionPriorityType super_priority = ZoneActionPriorityType::None;
    std::vector<Category> expensive_techs;
    std::map<std::string, TestTech> techs;
    std::vector<Trainee> trainees;
    std::vector<AttachmentType> attachments;
    std::vector<bool> attachmentsWhileInGame;
    std::vector<AbilityType> abilities;
    PerkSystem perkSystem;
};

} // namespace korvun::game::test
