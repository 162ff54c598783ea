/*
 * Turns the running game's perks and advisors into the rows of a recycling list and serves those
 * rows on request. RefreshPerks gathers them into enabledPerks and enabledStaff, and the cell
 * callbacks read the two as one run of indexes, perks first, staff after. The list therefore has
 * to be reloaded after a rebuild: RefreshPerks does so itself while the card is on screen,
 * SetState on a showing. Without a world both vectors stay empty and the list has no rows.
 */
#include "game/view/BuffCard.h"

#include "game/app/perks/Perk.h"
#include "game/app/tables/Staff.h"
#include "game/view/PerkBox.h"
#include "game/view/PerkGroups.h"
#include "game/view/Window.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"

#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <utility>

namespace korvun::game {

// The result points at the perk system's own items, so it is good as long as these stay in place.
// The launch data is tested first because a world may have none; no perk is left out then.
std::vector<const Perk*> BuffCard::GetShowablePerks(WorldController& world)
{
    std::vector<const Perk*> showable;
    const bool warHero = world.launchdata != nullptr && launch_queries::HasStaff(world.launch(), "WarHero");
    const PerkSystem& perks = world.perks();
    for (int32_t i = 0; i < perks.Count(); ++i) {
        const Perk& perk = perks.Item(i);
        if (warHero && perk.ident == PerkBox::kWarHeroPerk) continue;
        showable.push_back(&perk);
    }
    return showable;
}

void BuffCard::OnCreated()
{
    if (ListBuffItem* pattern = listItem.Get()) pattern->GetEntity().SetActive(false);
    RefreshPerks();
}

void BuffCard::RefreshPerks()
{
    // Set before the world is asked for, so a card without a game still answers the list, with
    // zero rows.
    if (eng::RecyclingScrollList* shown = list.Get()) shown->SetDataSource(this);
    enabledPlayerPerks.clear();
    enabledRebelPerks.clear();
    enabledMapPerks.clear();
    enabledPerks.clear();
    enabledStaff.clear();
    m_scenario_perks.clear();
    // -1 is no data index: no row counts as a header until the groups are made.
    playerHeaderIndex = rebelHeaderIndex = -1;
    WorldController* running = world();
    if (running == nullptr) return;
    for (const Perk* perk : GetShowablePerks(*running)) {
        switch (perk->perktype) {
        case PerkType::PLAYER_MINOR:
        case PerkType::PLAYER_MAJOR:
            enabledPlayerPerks.push_back(perk);
            break;
        case PerkType::REBEL:
            enabledRebelPerks.push_back(perk);
            break;
        case PerkType::MAP_MINOR:
        case PerkType::MAP_MAJOR:
            enabledMapPerks.push_back(perk);
            break;
        default:
            break;
        }
    }
    // The majors lead their group; within a kind the game's order holds.
    enabledPlayerPerks = PerkGroupRows::MajorsFirst(std::move(enabledPlayerPerks));
    // The header indexes count from the first row. The scenario perks go in behind these rows and
    // so do not shift them.
    PerkGroupRows rows = PerkGroupRows::Make(enabledPlayerPerks, enabledRebelPerks, enabledMapPerks);
    enabledPerks = std::move(rows.rows);
    playerHeaderIndex = rows.playerHeaderIndex;
    rebelHeaderIndex = rows.rebelHeaderIndex;
    for (std::unique_ptr<Perk>& perk : GetScenarioPerks(*running)) {
        // The raw pointer is taken before the move empties `perk`; the object keeps its address
        // when m_scenario_perks takes it over.
        enabledPerks.push_back(perk.get());
        m_scenario_perks.push_back(std::move(perk));
    }
    enabledStaff.push_back(nullptr);
    if (running->launchdata != nullptr) {
        std::vector<const Staff*> chosen;
        for (const Staff* staff : Staff::All())
            if (running->launch().staff.Contains(*staff)) chosen.push_back(staff);
        std::ranges::sort(chosen, {}, [](const Staff* staff) { return staff->ordinal; });
        enabledStaff.insert(enabledStaff.end(), chosen.begin(), chosen.end());
    }
    // Size 1 is the header alone. With 6 perk rows and no advisor the list then has 8 cells: 6 is
    // the staff header, 7 the "None" row.
    if (enabledStaff.size() == 1) enabledStaff.push_back(nullptr);
    // A card on screen shows the new rows at once, not only when it is next shown.
    if (isOn && GetEntity().ActiveInHierarchy())
        if (eng::RecyclingScrollList* shown = list.Get()) shown->ReloadData(0.0f);
}

bool BuffCard::ShouldShowPerks() const
{
    WorldController* running = world();
    if (running == nullptr || running->launchdata == nullptr) return false;
    if (running->launch().isChallengeCampaign()) return true;
    return running->launch().isScenario() && !GetShowablePerks(*running).empty();
}

void BuffCard::SetState(bool active)
{
    // Set before the rebuild, since RefreshPerks reads isOn to decide on a reload.
    isOn = active;
    GetEntity().SetActive(active);
    if (eng::Entity* heading = title.Get()) heading->SetActive(active);
    if (!active) return;
    // The card is made before its game joins the screen and misses perk changes while hidden: a showing lists
    // the perks in force now.
    RefreshPerks();
    // Needed besides the reload in RefreshPerks, which leaves the list alone while a parent keeps
    // the card inactive.
    if (eng::RecyclingScrollList* shown = list.Get()) {
        shown->ClearAll();
        shown->ReloadData(0.0f);
    }
}

void BuffCard::ToggleList()
{
    // The sound goes by the state before the flip: Clack on hiding, Click on showing.
    if (isOn)
        korvun::engine::SoundController::Clack();
    else
        korvun::engine::SoundController::Click();
    SetState(!isOn);
}

int32_t BuffCard::GetNumberOfCells(eng::RecyclingScrollList&)
{
    return static_cast<int32_t>(enabledPerks.size() + enabledStaff.size());
}

float BuffCard::GetCellViewSize(eng::RecyclingScrollList&, int32_t)
{
    // Rows of both kinds are as tall as the pattern; without a pattern the height is 0.
    const ListBuffItem* pattern = listItem.Get();
    const eng::UiRect* shape = pattern != nullptr ? pattern->GetEntity().Get<eng::UiRect>() : nullptr;
    return shape != nullptr ? shape->SizeDelta().y : 0.0f;
}

eng::CellView* BuffCard::GetCellView(eng::RecyclingScrollList& shown, int32_t dataIndex, int32_t)
{
    ListBuffItem* pattern = listItem.Get();
    if (pattern == nullptr) return nullptr;
    // The pattern is active just while the list takes a row from it, and hidden again before the
    // return.
    pattern->GetEntity().SetActive(true);
    auto* row = dynamic_cast<ListBuffItem*>(shown.GetCellView(*pattern));
    if (row != nullptr && dataIndex >= 0) {
        if (!iconProcessor) iconProcessor.emplace();
        // The alternation runs on across the border of perks and staff: with 5 perk rows the staff
        // header is row 5 and gets false.
        const bool on = dataIndex % 2 == 0;
        const auto perkRows = static_cast<int32_t>(enabledPerks.size());
        if (dataIndex < perkRows) {
            const Perk* perk = enabledPerks[static_cast<size_t>(dataIndex)];
            const ListBuffItem::Type type
                = ListBuffItem::PerkRowType(perk, dataIndex, playerHeaderIndex, rebelHeaderIndex);
            row->InitWith(*iconProcessor, perk, type, on);
        } else if (const auto index = static_cast<size_t>(dataIndex - perkRows); index < enabledStaff.size()) {
            const Staff* staff = enabledStaff[index];
            // A null at index 0 is the header and a null further on the "None" row, so the header
            // must stay first in enabledStaff.
            const ListBuffItem::Type type = staff != nullptr ? ListBuffItem::Type::Staff
                : index == 0                                 ? ListBuffItem::Type::StaffHeader
                                                             : ListBuffItem::Type::NoneText;
            row->InitWith(staff, type, on);
        }
    }
    pattern->GetEntity().SetActive(false);
    return row;
}

void BuffCard::Reflect(eng::Fields& f)
{
    PerkVisualContainer::Reflect(f);
    f.Add("list", list);
    f.Add("listItem", listItem);
    f.Add("title", title);
    f.Add("commandWindow", commandWindow);
    f.Add("corruption", corruption);
}

} // namespace korvun::game
