/*
 * Draws perks by weight from a candidate list and carries the consequences of each pick into later
 * draws. The constructor indexes the perk table by family, block group and tag. SelectPerks
 * filters the candidates into a picker, pops them one at a time, and after each accepted perk
 * updates exclusions, then odds, then tags. The excluded idents and tag counts belong to the
 * object, so a second call on the same selector continues from the first.
 */
#include "game/campaign/launch/ChallengePerkSelector.h"

#include "game/app/perks/Perk.h"

#include "foundation/core/Log.h"
#include "foundation/core/RandomPicker.h"

#include <algorithm>
#include <map>

namespace korvun::game {

using korvun::engine::Log;

namespace {

const std::vector<const Perk*>& Members(
    const std::map<std::string, std::vector<const Perk*>>& table, const std::string& key)
{
    // One lasting empty list lets an unknown key answer by reference, without adding an entry to
    // the table.
    static const std::vector<const Perk*> none;
    const auto found = table.find(key);
    return found == table.end() ? none : found->second;
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : ",") + text;
    return joined;
}

} // namespace

ChallengePerkSelector::ChallengePerkSelector(std::vector<const Staff*> staff, std::span<const Perk* const> table)
    : m_staff(std::move(staff))
{
    // An empty span, which is also the default argument, falls back to Perk::All(). The indexes
    // hold plain pointers, so the perks must outlive the selector.
    for (const Perk* perk : table.empty() ? Perk::All() : table) {
        if (!perk->family.empty()) m_byFamily[perk->family].push_back(perk);
        for (const std::string& block : perk->perk_block_challenge)
            m_byBlock[block].push_back(perk);
        for (const std::string& tag : perk->tag)
            m_byTag[tag].push_back(perk);
    }
}

void ChallengePerkSelector::AddTag(const std::string& tag)
{
    m_tags.SetItem(tag, m_tags[tag] + 1);
}

bool ChallengePerkSelector::MeetsStaffRequirements(const Perk& perk) const
{
    // Advisors are compared by pointer. A perk with no conflicts listed passes.
    return std::none_of(perk.staff_conflict_idents.begin(), perk.staff_conflict_idents.end(),
        [&](const Staff* s) { return std::find(m_staff.begin(), m_staff.end(), s) != m_staff.end(); });
}

bool ChallengePerkSelector::MeetsTagRequirements(const Perk& perk) const
{
    // Each required tag needs a count of at least 1; a perk without requirements passes.
    return std::none_of(perk.challenge_tag_requirements.begin(), perk.challenge_tag_requirements.end(),
        [&](const std::string& tag) { return m_tags[tag] == 0; });
}

std::vector<const Perk*> ChallengePerkSelector::SelectPerks(const std::vector<const Perk*>& perks,
    int32_t numPerksToSelect, korvun::engine::IRand& rand, bool isCoop, int32_t difficulty)
{
    Picker picker(rand);
    for (const Perk* perk : perks) {
        if (perk->disable_in_challenge || perk->disable) continue;
        if (isCoop && perk->coop_blocked) continue;
        // The difficulty is looked at only in co-operative games.
        if (isCoop
            && std::find(perk->difficulty_block.begin(), perk->difficulty_block.end(), difficulty)
                != perk->difficulty_block.end())
            continue;
        // Idents shut out by an earlier call on this selector stay out here.
        if (m_excluded.contains(perk->ident)) continue;
        picker.Add(perk, perk->odds);
    }

    std::vector<const Perk*> selected;
    // A perk whose tags are missing goes back into the picker, so the picker may never run empty.
    // The count ends the draw after at most 101 pops.
    for (int32_t passes = 100; passes >= 0; --passes) {
        if (static_cast<int32_t>(selected.size()) >= numPerksToSelect || picker.Count() == 0) break;
        float weight = 0.0f;
        const Perk* perk = picker.Pop(weight);
        if (perk == nullptr) break;
        // Not put back, because the advisors don't change during the draw.
        if (!MeetsStaffRequirements(*perk)) {
            Log::Info("Excluding perk '{0}' because there is a conflicting staff member", perk->title);
            continue;
        }
        if (!MeetsTagRequirements(*perk)) {
            // Back at the end of the list: a later tag may yet let it in.
            picker.Add(perk, weight);
            Log::Info("Excluding perk '{0}' because requirements '{1}' isn't met yet", perk->title,
                Joined(perk->challenge_tag_requirements));
            continue;
        }
        selected.push_back(perk);
        UpdateExclusions(*perk, picker);
        UpdateOdds(*perk, picker);
        UpdateTags(*perk);
    }
    // The short list is still returned, so a caller can't count on getting numPerksToSelect perks.
    if (static_cast<int32_t>(selected.size()) != numPerksToSelect)
        Log::Error("Unable to select enoughs perks. Halting at {0} of {1} perks selected. Likely requirements are "
                   "causing a dependency or conflict.",
            static_cast<int32_t>(selected.size()), numPerksToSelect);
    return selected;
}

void ChallengePerkSelector::UpdateExclusions(const Perk& selected, Picker& picker)
{
    // Entered by itself because a perk without family or block group stands in no group below.
    m_excluded.insert(selected.ident);
    const auto shut_out = [&](const std::vector<const Perk*>& group) {
        for (const Perk* perk : group) {
            m_excluded.insert(perk->ident);
            picker.Update(perk, 0.0f);
        }
    };
    if (!selected.family.empty()) shut_out(Members(m_byFamily, selected.family));
    for (const std::string& block : selected.perk_block_challenge)
        shut_out(Members(m_byBlock, block));
}

void ChallengePerkSelector::UpdateOdds(const Perk& selected, Picker& picker) const
{
    // The weight is worked out from the perk's own odds, not its present weight, so repeated
    // matches don't add up: odds of 3 become 6 and stay 6 at the next shared tag.
    for (const std::string& tag : selected.tag)
        for (const Perk* perk : Members(m_byTag, tag))
            picker.Update(perk, perk->odds * 2.0f);
}

void ChallengePerkSelector::UpdateTags(const Perk& perk)
{
    for (const std::string& tag : perk.tag)
        AddTag(tag);
}

} // namespace korvun::game
