#pragma once

#include "game/view/ListBuffItem.h"
#include "game/view/PerkIconProcessor.h"
#include "game/view/PerkVisualContainer.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"
#include "eng/ui/RecyclingScrollList.h"

#include <memory>
#include <optional>
#include <vector>

namespace eng {
class Entity;
} // namespace eng

namespace korvun::game {

class Perk;
class Staff;
class Window;

/// The command window's list of what shapes the running game: the perks in force grouped as player tactics,
/// insurgent tactics and map features, then the advisors chosen for it. Header rows are empty entries.
class BuffCard final : public PerkVisualContainer, public eng::IRecyclingListSource {
    ENG_SCRIPT(BuffCard, 0)
    ENG_METHODS(ToggleList)

public:
    /// Every perk of the game in order, without the war hero's own perk when he is among the advisors.
    static std::vector<const Perk*> GetShowablePerks(WorldController& world);

    void RefreshPerks();
    void RefreshPerkUi() override { RefreshPerks(); }
    /// In a challenge or campaign game; else only in a scenario game with a perk to show.
    bool ShouldShowPerks() const;
    /// Shows or hides the card and its title; a shown card rebuilds its rows and lists them from the top.
    void SetState(bool active);
    /// The card's button: flips it shown or hidden.
    void ToggleList();

    int32_t GetNumberOfCells(eng::RecyclingScrollList& list) override;
    float GetCellViewSize(eng::RecyclingScrollList& list, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t cellIndex) override;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::RecyclingScrollList> list;
    eng::Handle<ListBuffItem> listItem;
    eng::Handle<eng::Entity> title;
    eng::Handle<Window> commandWindow;
    eng::Handle<eng::Entity> corruption;
    int32_t playerHeaderIndex = -1;
    int32_t rebelHeaderIndex = -1;
    std::vector<const Perk*> enabledPlayerPerks;
    std::vector<const Perk*> enabledRebelPerks;
    std::vector<const Perk*> enabledMapPerks;
    std::vector<const Perk*> enabledPerks; ///< Null entries are header rows.
    std::optional<PerkIconProcessor> iconProcessor; ///< Made on first use.
    std::vector<const Staff*> enabledStaff; ///< The first null entry is the header, a second the "None" row.
    bool isOn = true;

protected:
    void OnCreated() override;

private:
    /// The scenario perks listed, kept while the rows may show them (shared: a copied card shares them).
    std::vector<std::shared_ptr<const Perk>> m_scenario_perks;
};

} // namespace korvun::game
