/*
 * Fills the closing screen of a campaign and then retires that campaign. When the screen is about
 * to show, it reads the menu root's active campaign, works out score and stars from the score
 * cards, rebuilds the rows and icons, and unlocks achievements. Leaving the screen records a win
 * in the lifetime statistics, deletes the save and clears the active campaign, so everything that
 * reads the campaign must run before that. The base class lays out all parts through the virtual
 * Page, which the paged variant overrides to spread them over its pages. Rows made for one showing
 * are tracked by handles and destroyed through the virtual ClearRows.
 */
#include "game/menus/MenuCampaignEnd.h"

#include "game/menus/CampaignGauntletSummary.h"
#include "game/menus/CampaignMapSelect.h"
#include "game/menus/CampaignStat.h"
#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkRows.h"
#include "game/menus/PerkWidgets.h"

#include "game/app/perks/Perk.h"
#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/ScoreCard.h"
#include "game/view/PerkIcon.h"
#include "game/view/PerkIconProcessor.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

// Unfilled stars take a greenish tint after a win and a reddish one after a loss;
// OnWillBecomeVisible picks between them together with the state text.
constexpr eng::Color kStarFull { 0.93f, 0.78f, 0.30f, 1.0f };
constexpr eng::Color kStarWinEmpty { 0.35f, 0.40f, 0.36f, 1.0f };
constexpr eng::Color kStarLoseEmpty { 0.40f, 0.26f, 0.25f, 1.0f };

// The score, the statistics rows and the best-time record all take a card's turns through this
// cast, so they count the same whole turns.
int32_t EndTurn(const ScoreCard& card)
{
    return static_cast<int32_t>(card.gameturn);
}

} // namespace

// Fewer turns and fewer unfinished maps give a higher score, and a higher difficulty softens the
// penalty for turns by lowering the exponent.
int32_t MenuCampaignEnd::CampaignScore(int32_t turns, int32_t unfinished, int32_t difficulty)
{
    // One unfinished map weighs as much as 10000 turns. At difficulty 0, 100 turns with every map
    // finished score about 1000000, while one unfinished map makes d 10100 and the score about
    // 9900.
    const float d = static_cast<float>(turns) + 10000.0f * static_cast<float>(unfinished);
    // Difficulty 0 gives the exponent 1/2, so the divisor is d itself; difficulty 3 gives 1/3, so
    // it is d to the power 2/3. For d = 1000 the scores are about 100000 and 1000000.
    const float exponent = 1.0f / (static_cast<float>(difficulty) / 3.0f + 2.0f);
    return static_cast<int32_t>(100000000.0f / std::pow(d * d, exponent));
}

// A lost campaign is the only way to no stars at all: a win is raised to at least one, however low
// its score.
int32_t MenuCampaignEnd::StarCount(int32_t score, int32_t difficulty, bool won)
{
    if (!won) return 0;
    // The clamp keeps the lookup inside the four thresholds.
    const size_t level = static_cast<size_t>(std::clamp(difficulty, 0, 3));
    // At difficulty 1 a score of 100000 gives 100000 * 2 / 55000, about 3.64, hence four stars. At
    // difficulty 0 a score of 25000 gives exactly 2.5, which rounds to two.
    const float ratio = static_cast<float>(score) * static_cast<float>(difficulty + 1) / kStarThresholds[level];
    // Halves go to the even neighbour.
    const auto rounded = static_cast<int32_t>(std::nearbyint(ratio));
    return std::clamp(rounded, 1, static_cast<int32_t>(kStars));
}

// Static and free of screen state: it needs only the campaign, and its rows come out in display
// order with localised texts. PopulateStats lays them out.
std::vector<std::pair<std::string, std::string>> MenuCampaignEnd::StatRows(const Campaign& campaign)
{
    int32_t reputation = 0, turns = 0, counted = 0;
    const Gauntlet* fastest = nullptr;
    const Gauntlet* slowest = nullptr;
    for (const std::shared_ptr<Gauntlet>& map : campaign.gauntlets) {
        // A map without a score card was not played to a result, so it adds nothing to the totals
        // and cannot be the fastest or slowest. Both pointers therefore lead to a card whenever
        // they are set.
        if (!map || !map->scoreCard) continue;
        const int32_t end = EndTurn(*map->scoreCard);
        reputation += static_cast<int32_t>(map->scoreCard->authority);
        turns += end;
        ++counted;
        // The comparisons are strict, so among equal maps the first in campaign order stays. With
        // a single played map, that map is both the fastest and the slowest.
        if (fastest == nullptr || end < EndTurn(*fastest->scoreCard)) fastest = map.get();
        if (slowest == nullptr || end > EndTurn(*slowest->scoreCard)) slowest = map.get();
    }
    // Null means that no map had a score card; otherwise the text reads like "Name (42 Turns)",
    // with the name and the word localised separately.
    const auto mapText = [](const Gauntlet* map) {
        if (map == nullptr) return Locale::Text("Not Available");
        return Locale::Text(
            "{0} ({1} {2})", Locale::Text(map->gauntletName), EndTurn(*map->scoreCard), Locale::Text("Turns"));
    };
    return {
        { Locale::Text("Total Turns"), Locale::Number(turns, false) },
        { Locale::Text("Difficulty"), Locale::Text(Difficulty::ByName(campaign.difficulty)) },
        { Locale::Text("Total Reputation"), Locale::Number(reputation, false) },
        { Locale::Text("Fastest Map"), mapText(fastest) },
        { Locale::Text("Slowest Map"), mapText(slowest) },
    };
}

MenuCampaignEnd& MenuCampaignEnd::Build(eng::Transform& canvas, bool desktop)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Campaign End", "", desktop);
    auto& screen = rect.GetEntity().Add<MenuCampaignEnd>();
    screen.rectTransform = &rect;
    // Must be set before BuildParts, which reads it to choose between the one-page and the paged
    // placement.
    screen.desktop = desktop;
    screen.BuildParts();
    // Going back is barred while the screen stands; EndCampaign lifts this for the moment in which
    // it returns to the root itself.
    screen.allowBack = false;
    rect.GetEntity().SetActive(false);
    return screen;
}

// The index is ignored here, so parts meant for different pages all land on the one screen; their
// single-page rectangles are chosen to share it.
eng::Transform& MenuCampaignEnd::Page(size_t)
{
    return GetEntity().GetTransform();
}

// Runs once per screen, from Build. It creates the fixed parts with empty texts, which
// OnWillBecomeVisible and PopulateStats fill on each showing. A paged screen must have its pages
// made beforehand, because parts are parented to whatever Page returns at this moment.
void MenuCampaignEnd::BuildParts()
{
    // One page on the desktop; on the phone the result, the statistics and the share each have a page of their
    // own (the played maps stand on the third).
    const bool paged = !desktop;
    struct Place {
        eng::Vector2 min, max;
    };
    // Each part names two rectangles, the first for the single page and the second for its own
    // page, and this picks one by layout.
    const auto at = [paged](Place single, Place page) { return paged ? page : single; };
    eng::Transform& resultPage = Page(0);
    const Place resultPlace = at({ { 0.05f, 0.85f }, { 0.95f, 0.95f } }, { { 0.05f, 0.8f }, { 0.95f, 0.9f } });
    result = &AddLabel(resultPage, "Result", "", 52, resultPlace.min, resultPlace.max, MenuLook::kTitle);
    const Place summaryPlace = at({ { 0.08f, 0.74f }, { 0.92f, 0.84f } }, { { 0.08f, 0.64f }, { 0.92f, 0.78f } });
    summary = &AddLabel(resultPage, "Summary", "", 20, summaryPlace.min, summaryPlace.max);
    const float starBottom = paged ? 0.54f : 0.66f;
    for (size_t i = 0; i < kStars; ++i) {
        // Five slots of width 0.1 run from 0.25 to 0.75. The middle star has left 0.45 and spans
        // 0.46 to 0.54, so the row is centred.
        const float left = 0.5f - 0.25f + 0.1f * static_cast<float>(i);
        stars.push_back({ &AddPanel(resultPage, "Star " + std::to_string(i), { left + 0.01f, starBottom },
                              { left + 0.09f, starBottom + 0.06f }, kStarWinEmpty),
            "winEmpty" });
        stars.back().image->preserveAspect = true;
    }
    const Place scoreLabelPlace = at({ { 0.05f, 0.6f }, { 0.95f, 0.65f } }, { { 0.05f, 0.47f }, { 0.95f, 0.52f } });
    AddLabel(resultPage, "Score Label", Locale::Text("Campaign Score"), 22, scoreLabelPlace.min, scoreLabelPlace.max);
    const Place scorePlace = at({ { 0.05f, 0.53f }, { 0.95f, 0.6f } }, { { 0.05f, 0.39f }, { 0.95f, 0.47f } });
    totalScore = &AddLabel(resultPage, "Score", "", 40, scorePlace.min, scorePlace.max, MenuLook::kTitle);
    eng::Transform& statsPage = Page(1);
    const Place statsPlace = at({ { 0.05f, 0.3f }, { 0.6f, 0.52f } }, { { 0.05f, 0.5f }, { 0.95f, 0.86f } });
    statParent = &AddRect(statsPage, "Statistics", statsPlace.min, statsPlace.max);
    if (paged)
        AddLabel(
            statsPage, "Perks Label", Locale::Text("Tactics"), 24, { 0.05f, 0.4f }, { 0.95f, 0.45f }, MenuLook::kTitle);
    const Place perksPlace = at({ { 0.05f, 0.2f }, { 0.6f, 0.28f } }, { { 0.05f, 0.31f }, { 0.95f, 0.39f } });
    perkBox = &AddRect(statsPage, "Perks", perksPlace.min, perksPlace.max);
    const Place tacticsPlace = at({ { 0.62f, 0.2f }, { 0.95f, 0.52f } }, { { 0.05f, 0.13f }, { 0.95f, 0.3f } });
    eng::RecyclingScrollList& list = AddScrollList(statsPage, "Tactics", tacticsPlace.min, tacticsPlace.max);
    tacticsList = &list;
    // A pattern row rather than a visible entry: GetCellView hands it to the list whenever a cell
    // is needed.
    tacticsRow = &ListSummaryPerkItem::Build(list.scrollRect->content->GetTransform());
    list.SetDataSource(this);
    eng::Transform& sharePage = Page(3);
    const Place sharePlace = at({ { 0.08f, 0.12f }, { 0.92f, 0.19f } }, { { 0.08f, 0.6f }, { 0.92f, 0.8f } });
    socialSummary = &AddLabel(sharePage, "Share", "", paged ? 20 : 16, sharePlace.min, sharePlace.max);
    if (paged) {
        // The member function pointer is copied into the click handler, since the parameter is
        // gone once this helper returns. The caption serves both as the button's name and as the
        // text to localise.
        const auto share = [this, &sharePage](const char* caption, float y, void (MenuCampaignEnd::*go)()) {
            eng::Button& button = AddButton(sharePage, caption, Locale::Text(caption), { 0.5f, y }, { 260, 52 });
            m_connections.push_back(button.onClick.Connect([this, go] { (this->*go)(); }));
        };
        share("Facebook", 0.5f, &MenuCampaignEnd::GoFacebook);
        share("Twitter", 0.43f, &MenuCampaignEnd::GoTwitter);
    }
    endButton = &AddButton(
        sharePage, "End Campaign", Locale::Text("End Campaign"), { 0.5f, paged ? 0.22f : 0.06f }, { 300, 56 });
    m_connections.push_back(endButton->onClick.Connect([this] { EndCampaign(); }));
}

// Gives null without a menu root or an active campaign, which is also the state after
// DeleteCampaign, so callers must check it.
Campaign* MenuCampaignEnd::Ended() const
{
    DoRUV* root = doRUV.Get();
    return root != nullptr ? root->activeCampaign.get() : nullptr;
}

// Shares the text last composed by OnWillBecomeVisible, so it can still be sent from this screen
// without reading the campaign again. Without a root, the link is asked for with a null launcher.
void MenuCampaignEnd::GoFacebook()
{
    SoundController::Click();
    DoRUV* root = doRUV.Get();
    VeskoUtils::FacebookShare(socialShareMessage,
        VeskoUtils::GetShareUrl(root != nullptr ? root->launcher.get() : nullptr, socialShareMessage));
}

void MenuCampaignEnd::GoTwitter()
{
    SoundController::Click();
    DoRUV* root = doRUV.Get();
    VeskoUtils::TwitterShare(socialShareMessage,
        VeskoUtils::GetShareUrl(root != nullptr ? root->launcher.get() : nullptr, socialShareMessage));
}

// Refreshes everything that depends on the campaign. Without one, only the base class's part runs
// and the texts and stars keep what they had.
void MenuCampaignEnd::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen::OnWillBecomeVisible(previous, forward);
    DoRUV* root = doRUV.Get();
    const Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr;
    if (campaign == nullptr) return;
    const bool won = campaign->hasWon();
    if (eng::Label* shown = result.Get()) shown->SetText(Locale::Text(won ? "Victory!" : "Defeat!"));
    socialShareMessage = won ? Locale::Text("My operation, '{0}', was successful and all five regions are now "
                                            "flourishing. Sign me up to the peace keepers!",
                             campaign->campaignName)
                             : Locale::Text("My operation, '{0}' was unsuccessful. Looks like I won't be joining the "
                                            "peace keepers just yet.",
                                 campaign->campaignName);
    if (eng::Label* shown = summary.Get()) shown->SetText(socialShareMessage);
    if (eng::Label* shown = socialSummary.Get()) shown->SetText(socialShareMessage);
    int32_t turns = 0, unfinished = 0;
    for (const std::shared_ptr<Gauntlet>& map : campaign->gauntlets) {
        // Turns count for any map with a card, finished or not, while a missing map or one not
        // completed counts as unfinished. A map abandoned after 30 turns thus adds both its 30
        // turns and the penalty.
        if (map && map->scoreCard) turns += EndTurn(*map->scoreCard);
        if (!map || !map->completed) ++unfinished;
    }
    const int32_t score = CampaignScore(turns, unfinished, campaign->difficulty);
    if (eng::Label* shown = totalScore.Get()) shown->SetText(Locale::Number(score, false));
    const int32_t full = StarCount(score, campaign->difficulty, won);
    for (size_t i = 0; i < stars.size(); ++i) {
        Star& star = stars[i];
        // With three full stars, indices 0 to 2 are full and 3 and 4 take the empty look of the
        // outcome. After a loss the count is 0, so all five show the losing look.
        star.state = static_cast<int32_t>(i) < full ? "full" : won ? "winEmpty" : "loseEmpty";
        if (eng::Image* shown = star.image.Get())
            shown->color = star.state == "full" ? kStarFull : won ? kStarWinEmpty : kStarLoseEmpty;
    }
    // PopulateStats must come first: it calls the virtual ClearRows, which on the paged screen
    // also destroys the map cards. In the opposite order the cards just made by PopulateGauntlets
    // would vanish.
    PopulateStats();
    PopulateGauntlets();
    HandleAchievements();
}

// Rebuilds the table, the tactics list and the icon strip from the active campaign. Old rows are
// removed before the checks, so none are left from an earlier showing even when there is no
// campaign now.
void MenuCampaignEnd::PopulateStats()
{
    ClearRows();
    DoRUV* root = doRUV.Get();
    const Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr;
    eng::UiRect* table = statParent.Get();
    if (campaign == nullptr || table == nullptr) return;
    std::vector<std::pair<std::string, std::string>> rows = StatRows(*campaign);
    // An odd number of rows gets an empty one, so that both columns end together.
    const bool filler = rows.size() % 2 == 1;
    if (filler) rows.emplace_back("", "");
    const size_t perColumn = rows.size() / 2;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The integer division selects the column, and the remainder the row within it. StatRows
        // gives five rows, the filler makes six and so three per column: row 4 goes to column 0.5
        // with its top at 2/3.
        const float column = static_cast<float>(i / perColumn) * 0.5f;
        const float top = 1.0f - static_cast<float>(i % perColumn) / static_cast<float>(perColumn);
        CampaignStat2d& row = CampaignStat2d::Build(table->GetTransform(), "Stat " + std::to_string(i),
            { column + 0.01f, top - 1.0f / static_cast<float>(perColumn) + 0.02f }, { column + 0.49f, top - 0.02f });
        const bool lastFiller = filler && i + 1 == rows.size();
        row.Init(rows[i].first, rows[i].second, !lastFiller && i % 2 == 0, campaign->hasWon());
        campaignStats.emplace_back(&row);
    }
    // The icon strip keeps the campaign's own order, player first and then insurgents; only the
    // list below it puts majors in front.
    std::vector<const Perk*> gathered = campaign->playerUnlockedPerks;
    gathered.insert(gathered.end(), campaign->rebelUnlockedPerks.begin(), campaign->rebelUnlockedPerks.end());
    // The list names the player's majors first, then the minor tactics, then the insurgents'.
    tactics = campaign->playerUnlockedPerks;
    // Sorting happens before the insurgents' perks are appended, so their majors do not move among
    // the player's. Being stable, it keeps the unlock order within the majors and within the
    // minors.
    std::ranges::stable_sort(tactics,
        [](const Perk* a, const Perk* b) { return a != nullptr && b != nullptr && a->IsMajor() && !b->IsMajor(); });
    tactics.insert(tactics.end(), campaign->rebelUnlockedPerks.begin(), campaign->rebelUnlockedPerks.end());
    // GetCellView dereferences these entries and GetNumberOfCells reports their number, so nulls
    // have to go before the list reloads.
    std::erase(tactics, nullptr);
    if (eng::RecyclingScrollList* list = tacticsList.Get()) {
        list->SetDataSource(this);
        list->ClearAll();
        // The list asks this screen for its cells, so the reload has to follow the rebuilding of
        // tactics; otherwise it would show the previous content.
        list->ReloadData(0.0f);
    }
    eng::UiRect* box = perkBox.Get();
    if (box == nullptr) return;
    PerkIconProcessor icons;
    constexpr float kIcon = 44;
    for (size_t i = 0; i < gathered.size(); ++i) {
        // A null perk is passed over but its index still counts, leaving a gap in the strip. Icons
        // are 44 wide with 6 between them, so index 2 is placed at 22 + 50 * 2 = 122.
        if (gathered[i] == nullptr) continue;
        PerkIcon& icon = PerkRows::AddPerkIcon(
            box->GetTransform(), "Perk " + std::to_string(i), { 0, 0.5f }, { 0, 0.5f }, { kIcon, kIcon });
        icon.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
            { kIcon / 2 + (kIcon + 6) * static_cast<float>(i), 0 });
        icon.Init(*gathered[i], icons, PerkIconProcessor::IconScale::Small);
        perkIcons.emplace_back(&icon);
    }
}

int32_t MenuCampaignEnd::GetNumberOfCells(eng::RecyclingScrollList&)
{
    return static_cast<int32_t>(tactics.size());
}

// All rows share one height, whatever the index.
float MenuCampaignEnd::GetCellViewSize(eng::RecyclingScrollList&, int32_t)
{
    return ListSummaryPerkItem::kRowHeight;
}

// Supplies one filled row to the list, or null when the pattern is gone or the list returns a cell
// of another type. An index outside tactics yields the row without new texts.
eng::CellView* MenuCampaignEnd::GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t)
{
    ListSummaryPerkItem* pattern = tacticsRow.Get();
    if (pattern == nullptr) return nullptr;
    // The pattern is active only while the list takes a cell from it, and is switched off again
    // below so that it does not show as an entry of its own.
    pattern->GetEntity().SetActive(true);
    auto* row = dynamic_cast<ListSummaryPerkItem*>(list.GetCellView(*pattern));
    if (row != nullptr && dataIndex >= 0 && static_cast<size_t>(dataIndex) < tactics.size()) {
        const Perk& perk = *tactics[static_cast<size_t>(dataIndex)];
        row->InitWith(Locale::Text(perk.title), Locale::Text(perk.description), perk.IsMajor(), dataIndex % 2 == 0);
    }
    pattern->GetEntity().SetActive(false);
    return row;
}

// Runs at each showing, while the campaign still exists. A campaign that is neither lost nor won
// unlocks nothing.
void MenuCampaignEnd::HandleAchievements()
{
    DoRUV* root = doRUV.Get();
    const Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr;
    if (campaign == nullptr) return;
    // A campaign was found through the root, so the root is known to be present here.
    AchievementController& unlocks = root->achievements();
    if (campaign->hasLost) unlocks.TryUnlock(true, Achievement::you_are_not_prepared());
    if (!campaign->hasWon()) return;
    unlocks.TryUnlock(true, Achievement::mission_accomplished());
    // These two tests ask for the exact difficulty: a win on MegaBrutal unlocks mission_impossible
    // but not mission_improbable.
    unlocks.TryUnlock(campaign->difficulty == Difficulty::Brutal, Achievement::mission_improbable());
    unlocks.TryUnlock(campaign->difficulty == Difficulty::MegaBrutal, Achievement::mission_impossible());
    unlocks.TryUnlock(campaign->no_advisors_used, Achievement::governor_alone());
    unlocks.TryUnlock(campaign->the_art_of_war, Achievement::the_art_of_war());
    unlocks.TryUnlock(campaign->arbitrary_deadline, Achievement::arbitrary_deadline());
    unlocks.TryUnlock(campaign->honesty_is_the_best_policy, Achievement::honesty_is_the_best_policy());
}

// Adds to the count on every call, so it must run once per campaign. DeleteCampaign ensures this
// for its own calls by clearing the active campaign afterwards.
void MenuCampaignEnd::HandleStats()
{
    DoRUV* root = doRUV.Get();
    const Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr;
    if (campaign == nullptr || !campaign->hasWon()) return;
    CloudSettings& lifetime = Launcher::Statistics();
    lifetime.campaigns_won += 1;
    // The record is kept one turn under the total shown, as earlier records were.
    int32_t total = -1;
    for (const std::shared_ptr<Gauntlet>& map : campaign->gauntlets)
        if (map && map->scoreCard) total += EndTurn(*map->scoreCard);
    // A stored value below 1 means that there is no record yet, so the first positive total is
    // taken whatever its size.
    if (total > 0 && (total < lifetime.best_campaign_time || lifetime.best_campaign_time < 1))
        lifetime.best_campaign_time = total;
}

// Can be called repeatedly: the first call clears the active campaign and later ones return at
// once. The order matters, since HandleStats and the save's name both need the campaign that the
// last step drops.
void MenuCampaignEnd::DeleteCampaign()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->activeCampaign) return;
    HandleStats();
    Campaign::DeleteSave(root->activeCampaign->savefile);
    root->activeCampaign = nullptr;
}

// Deletes the campaign before navigating, so if the way back to the root hides this screen, the
// deletion in OnWillBecomeHidden finds nothing left to do.
void MenuCampaignEnd::EndCampaign()
{
    SoundController::Clack();
    DeleteCampaign();
    // Opened only around the return to the root, then closed again because the same screen object
    // serves the next campaign.
    allowBack = true;
    if (DoRUV* root = doRUV.Get()) root->GoBackToRoot();
    allowBack = false;
}

// Covers departures that do not go through EndCampaign. Whatever the direction or the next screen,
// hiding this one ends the campaign for good.
void MenuCampaignEnd::OnWillBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen::OnWillBecomeHidden(next, forward);
    DeleteCampaign();
}

// The rows go only here and not in OnWillBecomeHidden, so they stay in place until the screen has
// been hidden.
void MenuCampaignEnd::OnDidBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen::OnDidBecomeHidden(next, forward);
    ClearRows();
}

// A handle whose target is already gone gives null and is skipped. The whole entity is destroyed,
// not just the component, and the lists are emptied so that a second call does nothing.
void MenuCampaignEnd::ClearRows()
{
    for (const eng::Handle<CampaignStat>& row : campaignStats)
        if (CampaignStat* shown = row.Get()) eng::Engine::Current().Destroy(shown->GetEntity());
    campaignStats.clear();
    for (const eng::Handle<PerkIcon>& icon : perkIcons)
        if (PerkIcon* shown = icon.Get()) eng::Engine::Current().Destroy(shown->GetEntity());
    perkIcons.clear();
}

// Assembles the paged screen in a fixed order: pages with their navigation first, then the shared
// parts, then those that only this variant has. The screen and its popup both start inactive.
MenuCampaignEnd2d& MenuCampaignEnd2d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Campaign End", "", false);
    auto& screen = rect.GetEntity().Add<MenuCampaignEnd2d>();
    screen.rectTransform = &rect;
    screen.desktop = false;
    for (size_t page = 0; page < kPages; ++page) {
        eng::UiRect& made = AddRect(rect.GetTransform(), "Page " + std::to_string(page), { 0, 0 }, { 1, 1 });
        screen.endGameScreens.emplace_back(&made);
        // Page 0 gets only Next, page 3 only Back, and the two between get both.
        if (page + 1 < kPages) {
            eng::Button& next
                = AddButton(made.GetTransform(), "Next", Locale::Text("Next"), { 0.8f, 0.07f }, { 180, 56 });
            screen.m_connections.push_back(next.onClick.Connect([&screen] { screen.NextScreen(); }));
            screen.nextButtons.emplace_back(&next);
        }
        if (page > 0) {
            eng::Button& back
                = AddButton(made.GetTransform(), "Back", Locale::Text("Back"), { 0.2f, 0.07f }, { 180, 56 });
            screen.m_connections.push_back(back.onClick.Connect([&screen] { screen.BackScreen(); }));
            screen.backButtons.emplace_back(&back);
        }
    }
    // Needs endGameScreens filled: Page looks the pages up there and would otherwise put every
    // part on the screen itself.
    screen.BuildParts();
    screen.finalScoreOperationName
        = &AddLabel(screen.Page(0), "Operation", "", 26, { 0.05f, 0.3f }, { 0.95f, 0.37f }, MenuLook::kTitle);
    eng::Transform& maps = screen.Page(kMapsPage);
    screen.mapScreenTitle = &AddLabel(maps, "Maps Title", "", 30, { 0.05f, 0.84f }, { 0.95f, 0.92f }, MenuLook::kTitle);
    // Three rows of two played maps: a campaign has at most five.
    for (size_t row = 0; row < 3; ++row) {
        // The rows' tops are 0.83, 0.615 and 0.40, each 0.21 high, so the last ends at 0.19, above
        // the navigation buttons.
        const float top = 0.83f - 0.215f * static_cast<float>(row);
        screen.gauntletParents.emplace_back(
            &AddRect(maps, "Maps Row " + std::to_string(row), { 0.02f, top - 0.21f }, { 0.98f, top }));
    }
    eng::Button& share = AddButton(screen.Page(3), "Share", Locale::Text("Share"), { 0.5f, 0.36f }, { 260, 52 });
    screen.m_connections.push_back(share.onClick.Connect([&screen] { screen.GoGeneric(); }));
    // A played map's perks, over the whole screen until closed.
    eng::Image& popup = AddCard(rect.GetTransform(), "Modifiers", { 0, 0 }, { 1, 1 }, MenuLook::kPanel);
    // The popup hangs on the screen and not on a page, so ShowPage does not touch it;
    // MinimisePerkInfo has to close it.
    screen.modifierPopup = popup.GetEntity().Get<eng::UiRect>();
    screen.modifierPopupTitle
        = &AddLabel(popup.GetTransform(), "Title", "", 30, { 0.05f, 0.86f }, { 0.95f, 0.94f }, MenuLook::kTitle);
    for (size_t slot = 0; slot < kPerkSlots; ++slot) {
        // Tops run 0.84, 0.67, 0.50 and 0.33; the last card ends at 0.17 and leaves room for
        // Close.
        const float top = 0.84f - 0.17f * static_cast<float>(slot);
        eng::Image& card = AddPanel(popup.GetTransform(), "Perk " + std::to_string(slot), { 0.05f, top - 0.16f },
            { 0.95f, top }, MenuLook::kButton);
        card.raycastTarget = false;
        PerkInfoStatic& info = card.GetEntity().Add<PerkInfoStatic>();
        info.icon = &PerkRows::AddPerkIcon(card.GetTransform(), "Icon", { 0.02f, 0.1f }, { 0.2f, 0.9f });
        info.title
            = &AddLabel(card.GetTransform(), "Title", "", 22, { 0.23f, 0.55f }, { 0.97f, 0.95f }, MenuLook::kTitle);
        info.title->alignment = eng::TextAlignment::MiddleLeft;
        info.description = &AddLabel(card.GetTransform(), "Description", "", 16, { 0.23f, 0.05f }, { 0.97f, 0.55f });
        info.description->alignment = eng::TextAlignment::UpperLeft;
        // The position in this list is the perk's index in the gauntlet, as ShowPerkInfo pairs
        // them by slot.
        screen.perkTemplates.emplace_back(&info);
    }
    eng::Button& close = AddButton(popup.GetTransform(), "Close", Locale::Text("Close"), { 0.5f, 0.07f }, { 200, 56 });
    screen.m_connections.push_back(close.onClick.Connect([&screen] { screen.MinimisePerkInfo(); }));
    popup.GetEntity().SetActive(false);
    screen.allowBack = false;
    rect.GetEntity().SetActive(false);
    return screen;
}

// An index past the pages, or a page that no longer exists, falls back to the screen's own
// transform, so a valid parent is returned in any case.
eng::Transform& MenuCampaignEnd2d::Page(size_t page)
{
    eng::UiRect* shown = page < endGameScreens.size() ? endGameScreens[page].Get() : nullptr;
    return shown != nullptr ? shown->GetTransform() : GetEntity().GetTransform();
}

// Resets the popup and the page first, so a new campaign does not open where the last one was
// left. The base call then fills the shared parts and, through the virtual PopulateGauntlets, the
// map cards.
void MenuCampaignEnd2d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MinimisePerkInfo();
    ShowPage(0);
    if (const Campaign* campaign = Ended()) {
        if (eng::Label* shown = mapScreenTitle.Get())
            shown->SetText(Locale::Text("Operation '{0}' Maps", campaign->campaignName));
        if (eng::Label* shown = finalScoreOperationName.Get()) shown->SetText(Locale::Text(campaign->campaignName));
    } else {
        Log::Error("Tried to open campaign end screen with null gauntlet");
    }
    MenuCampaignEnd::OnWillBecomeVisible(previous, forward);
}

// Keeps index and the visible page in step: exactly the page at index is active, the others are
// off. A page number out of range is clamped, so 9 shows page 3.
void MenuCampaignEnd2d::ShowPage(int32_t page)
{
    index = std::clamp(page, 0, static_cast<int32_t>(endGameScreens.size()) - 1);
    for (size_t i = 0; i < endGameScreens.size(); ++i)
        if (eng::UiRect* shown = endGameScreens[i].Get())
            shown->GetEntity().SetActive(static_cast<int32_t>(i) == index);
}

void MenuCampaignEnd2d::NextScreen()
{
    SoundController::Click();
    int32_t next = index + 1;
    // gauntletButtons holds one entry per card shown, so when it is empty there are no maps to see
    // and Next goes from page 1 straight to 3. On the last page the step is out of range and
    // nothing changes.
    if (next == static_cast<int32_t>(kMapsPage) && gauntletButtons.empty()) ++next;
    if (next < static_cast<int32_t>(endGameScreens.size())) ShowPage(next);
}

void MenuCampaignEnd2d::BackScreen()
{
    SoundController::Clack();
    int32_t previous = index - 1;
    // The mirror of NextScreen: without played maps, Back goes from page 3 to page 1.
    if (previous == static_cast<int32_t>(kMapsPage) && gauntletButtons.empty()) --previous;
    if (previous >= 0) ShowPage(previous);
}

// Adds cards without removing older ones; it relies on PopulateStats having cleared them just
// before.
void MenuCampaignEnd2d::PopulateGauntlets()
{
    const Campaign* campaign = Ended();
    if (campaign == nullptr) return;
    // Only reported: the loop below still places the surplus maps.
    if (campaign->gauntlets.size() > 5)
        Log::Error("Too many gauntlets found in the Campaign. {0} in total.",
            static_cast<int32_t>(campaign->gauntlets.size()));
    if (!m_icons) m_icons = std::make_unique<PerkIconProcessor>();
    size_t played = 0;
    for (const std::shared_ptr<Gauntlet>& map : campaign->gauntlets) {
        if (!map || !map->scoreCard) continue;
        // Two maps share a row: played 0 and 1 go to row 0, 2 and 3 to row 1. The index is capped
        // at the last row, so played = 6 would give 3 but uses 2.
        eng::UiRect* row = gauntletParents.empty()
            ? nullptr
            : gauntletParents[std::min(played / 2, gauntletParents.size() - 1)].Get();
        if (row == nullptr) break;
        const float left = played % 2 == 0 ? 0.0f : 0.5f;
        const std::string name = "Map " + std::to_string(played);
        CampaignGauntletSummary& card
            = CampaignGauntletSummary::Build(row->GetTransform(), name, { left + 0.01f, 0.3f }, { left + 0.49f, 1 });
        card.Init(*map, *m_icons);
        campaignGauntletSummaries.emplace_back(&card);
        // Under the card, its name and map perks: a tap shows what the perks did.
        GauntletSelectButton& button = GauntletSelectButton::Build(row->GetTransform(), name + " Perks");
        eng::UiRect* place = button.GetEntity().Get<eng::UiRect>();
        place->SetAnchors({ left + 0.01f, 0 }, { left + 0.49f, 0.29f });
        // With no extra size and no offset, the button fills exactly the anchored strip below its
        // card.
        place->SetSizeDelta({ 0, 0 });
        place->SetAnchoredPosition({ 0, 0 });
        button.InitWithGauntlet(map, *m_icons);
        // The handler copies the shared pointer, so the gauntlet it shows stays alive for as long
        // as the handler does, whatever becomes of the campaign's own list.
        m_buttonClicks.push_back(button.selectButton->onClick.Connect([this, map] {
            SoundController::Click();
            ShowPerkInfo(*map);
        }));
        gauntletButtons.emplace_back(&button);
        ++played;
    }
}

// Refills the same fixed cards for each map tapped, hiding those without a perk, so nothing
// remains from the map shown before.
void MenuCampaignEnd2d::ShowPerkInfo(const Gauntlet& gauntlet)
{
    eng::UiRect* popup = modifierPopup.Get();
    if (popup == nullptr) return;
    popup->GetEntity().SetActive(true);
    if (eng::Label* shown = modifierPopupTitle.Get())
        shown->SetText(Locale::Text("{0} Modifiers", Locale::Text(gauntlet.gauntletName)));
    // Also created here, because this method is public and may be called before PopulateGauntlets
    // has made it.
    if (!m_icons) m_icons = std::make_unique<PerkIconProcessor>();
    for (size_t slot = 0; slot < perkTemplates.size(); ++slot) {
        PerkInfoStatic* info = perkTemplates[slot].Get();
        if (info == nullptr) continue;
        // A slot beyond the gauntlet's perks and a null entry are treated alike: the card is
        // hidden and the gap is logged.
        const bool present = slot < gauntlet.perks.size() && gauntlet.perks[slot] != nullptr;
        info->GetEntity().SetActive(present);
        if (present)
            info->Init(*gauntlet.perks[slot], *m_icons);
        else
            Log::Error("Missing perk on index {0}, should always be 4 map perks", static_cast<int32_t>(slot));
    }
}

void MenuCampaignEnd2d::MinimisePerkInfo()
{
    if (eng::UiRect* popup = modifierPopup.Get()) popup->GetEntity().SetActive(false);
}

void MenuCampaignEnd2d::GoGeneric()
{
    SoundController::Click();
    DoRUV* root = doRUV.Get();
    VeskoUtils::ShareGeneric(socialShareMessage,
        VeskoUtils::GetShareUrl(root != nullptr ? root->launcher.get() : nullptr, socialShareMessage));
}

// Extends the base's clearing to the map cards and their buttons, and so also runs at the start of
// PopulateStats and after hiding.
void MenuCampaignEnd2d::ClearRows()
{
    MenuCampaignEnd::ClearRows();
    for (const eng::Handle<CampaignGauntletSummary>& card : campaignGauntletSummaries)
        if (CampaignGauntletSummary* shown = card.Get()) eng::Engine::Current().Destroy(shown->GetEntity());
    campaignGauntletSummaries.clear();
    // The click connections are dropped before the buttons they belong to are destroyed.
    m_buttonClicks.clear();
    for (const eng::Handle<GauntletSelectButton>& button : gauntletButtons)
        if (GauntletSelectButton* shown = button.Get()) eng::Engine::Current().Destroy(shown->GetEntity());
    // Emptying this list also makes NextScreen and BackScreen pass over the maps page until cards
    // are made again.
    gauntletButtons.clear();
}

} // namespace korvun::game
