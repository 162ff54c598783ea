#include "game/menus/MenuCampaignEnd.h"

#include "game/menus/CampaignStat.h"
#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkRows.h"

#include "game/app/perks/Perk.h"
#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/settings/CloudSettings.h"
#include "game/app/shell/Campaign.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/ScoreCard.h"
#include "game/view/PerkIcon.h"
#include "game/view/PerkIconProcessor.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

namespace {

constexpr eng::Color kStarFull { 0.93f, 0.78f, 0.30f, 1.0f };
constexpr eng::Color kStarWinEmpty { 0.35f, 0.40f, 0.36f, 1.0f };
constexpr eng::Color kStarLoseEmpty { 0.40f, 0.26f, 0.25f, 1.0f };

int32_t EndTurn(const ScoreCard& card)
{
    return static_cast<int32_t>(card.gameturn);
}

} // namespace

int32_t MenuCampaignEnd::CampaignScore(int32_t turns, int32_t unfinished, int32_t difficulty)
{
    const float d = static_cast<float>(turns) + 10000.0f * static_cast<float>(unfinished);
    const float exponent = 1.0f / (static_cast<float>(difficulty) / 3.0f + 2.0f);
    return static_cast<int32_t>(100000000.0f / std::pow(d * d, exponent));
}

int32_t MenuCampaignEnd::StarCount(int32_t score, int32_t difficulty, bool won)
{
    if (!won) return 0;
    const size_t level = static_cast<size_t>(std::clamp(difficulty, 0, 3));
    const float ratio = static_cast<float>(score) * static_cast<float>(difficulty + 1) / kStarThresholds[level];
    // Halves go to the even neighbour.
    const auto rounded = static_cast<int32_t>(std::nearbyint(ratio));
    return std::clamp(rounded, 1, static_cast<int32_t>(kStars));
}

std::vector<std::pair<std::string, std::string>> MenuCampaignEnd::StatRows(const Campaign& campaign)
{
    int32_t reputation = 0, turns = 0, counted = 0;
    const Gauntlet* fastest = nullptr;
    const Gauntlet* slowest = nullptr;
    for (const std::shared_ptr<Gauntlet>& map : campaign.gauntlets) {
        if (!map || !map->scoreCard) continue;
        const int32_t end = EndTurn(*map->scoreCard);
        reputation += static_cast<int32_t>(map->scoreCard->authority);
        turns += end;
        ++counted;
        if (fastest == nullptr || end < EndTurn(*fastest->scoreCard)) fastest = map.get();
        if (slowest == nullptr || end > EndTurn(*slowest->scoreCard)) slowest = map.get();
    }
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
    screen.desktop = desktop;
    eng::Transform& frame = rect.GetTransform();
    screen.result = &AddLabel(frame, "Result", "", 52, { 0.05f, 0.85f }, { 0.95f, 0.95f }, MenuLook::kTitle);
    screen.summary = &AddLabel(frame, "Summary", "", 20, { 0.08f, 0.74f }, { 0.92f, 0.84f });
    for (size_t i = 0; i < kStars; ++i) {
        const float left = 0.5f - 0.25f + 0.1f * static_cast<float>(i);
        screen.stars.push_back({ &AddPanel(frame, "Star " + std::to_string(i), { left + 0.01f, 0.66f },
                                     { left + 0.09f, 0.72f }, kStarWinEmpty),
            "winEmpty" });
        screen.stars.back().image->preserveAspect = true;
    }
    AddLabel(frame, "Score Label", Locale::Text("Campaign Score"), 22, { 0.05f, 0.6f }, { 0.95f, 0.65f });
    screen.totalScore = &AddLabel(frame, "Score", "", 40, { 0.05f, 0.53f }, { 0.95f, 0.6f }, MenuLook::kTitle);
    screen.statParent = &AddRect(frame, "Statistics", { 0.05f, 0.3f }, { 0.95f, 0.52f });
    screen.perkBox = &AddRect(frame, "Perks", { 0.05f, 0.2f }, { 0.95f, 0.28f });
    screen.socialSummary = &AddLabel(frame, "Share", "", 16, { 0.08f, 0.12f }, { 0.92f, 0.19f });
    screen.endButton = &AddButton(frame, "End Campaign", Locale::Text("End Campaign"), { 0.5f, 0.06f }, { 300, 56 });
    screen.m_connections.push_back(screen.endButton->onClick.Connect([&screen] { screen.EndCampaign(); }));
    screen.allowBack = false;
    rect.GetEntity().SetActive(false);
    return screen;
}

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
        if (map && map->scoreCard) turns += EndTurn(*map->scoreCard);
        if (!map || !map->completed) ++unfinished;
    }
    const int32_t score = CampaignScore(turns, unfinished, campaign->difficulty);
    if (eng::Label* shown = totalScore.Get()) shown->SetText(Locale::Number(score, false));
    const int32_t full = StarCount(score, campaign->difficulty, won);
    for (size_t i = 0; i < stars.size(); ++i) {
        Star& star = stars[i];
        star.state = static_cast<int32_t>(i) < full ? "full" : won ? "winEmpty" : "loseEmpty";
        if (eng::Image* shown = star.image.Get())
            shown->color = star.state == "full" ? kStarFull : won ? kStarWinEmpty : kStarLoseEmpty;
    }
    PopulateStats();
    HandleAchievements();
}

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
        const float column = static_cast<float>(i / perColumn) * 0.5f;
        const float top = 1.0f - static_cast<float>(i % perColumn) / static_cast<float>(perColumn);
        CampaignStat2d& row = CampaignStat2d::Build(table->GetTransform(), "Stat " + std::to_string(i),
            { column + 0.01f, top - 1.0f / static_cast<float>(perColumn) + 0.02f }, { column + 0.49f, top - 0.02f });
        const bool lastFiller = filler && i + 1 == rows.size();
        row.Init(rows[i].first, rows[i].second, !lastFiller && i % 2 == 0, campaign->hasWon());
        campaignStats.emplace_back(&row);
    }
    eng::UiRect* box = perkBox.Get();
    if (box == nullptr) return;
    PerkIconProcessor icons;
    std::vector<const Perk*> gathered = campaign->playerUnlockedPerks;
    gathered.insert(gathered.end(), campaign->rebelUnlockedPerks.begin(), campaign->rebelUnlockedPerks.end());
    constexpr float kIcon = 44;
    for (size_t i = 0; i < gathered.size(); ++i) {
        if (gathered[i] == nullptr) continue;
        PerkIcon& icon = PerkRows::AddPerkIcon(
            box->GetTransform(), "Perk " + std::to_string(i), { 0, 0.5f }, { 0, 0.5f }, { kIcon, kIcon });
        icon.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition(
            { kIcon / 2 + (kIcon + 6) * static_cast<float>(i), 0 });
        icon.Init(*gathered[i], icons, PerkIconProcessor::IconScale::Small);
        perkIcons.emplace_back(&icon);
    }
}

void MenuCampaignEnd::HandleAchievements()
{
    DoRUV* root = doRUV.Get();
    const Campaign* campaign = root != nullptr ? root->activeCampaign.get() : nullptr;
    if (campaign == nullptr) return;
    AchievementController& unlocks = root->achievements();
    if (campaign->hasLost) unlocks.TryUnlock(true, Achievement::you_are_not_prepared());
    if (!campaign->hasWon()) return;
    unlocks.TryUnlock(true, Achievement::mission_accomplished());
    unlocks.TryUnlock(campaign->difficulty == Difficulty::Brutal, Achievement::mission_improbable());
    unlocks.TryUnlock(campaign->difficulty == Difficulty::MegaBrutal, Achievement::mission_impossible());
    unlocks.TryUnlock(campaign->no_advisors_used, Achievement::governor_alone());
    unlocks.TryUnlock(campaign->the_art_of_war, Achievement::the_art_of_war());
    unlocks.TryUnlock(campaign->arbitrary_deadline, Achievement::arbitrary_deadline());
    unlocks.TryUnlock(campaign->honesty_is_the_best_policy, Achievement::honesty_is_the_best_policy());
}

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
    if (total > 0 && (total < lifetime.best_campaign_time || lifetime.best_campaign_time < 1))
        lifetime.best_campaign_time = total;
}

void MenuCampaignEnd::DeleteCampaign()
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->activeCampaign) return;
    HandleStats();
    Campaign::DeleteSave(root->activeCampaign->savefile);
    root->activeCampaign = nullptr;
}

void MenuCampaignEnd::EndCampaign()
{
    SoundController::Clack();
    DeleteCampaign();
    allowBack = true;
    if (DoRUV* root = doRUV.Get()) root->GoBackToRoot();
    allowBack = false;
}

void MenuCampaignEnd::OnWillBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen::OnWillBecomeHidden(next, forward);
    DeleteCampaign();
}

void MenuCampaignEnd::OnDidBecomeHidden(MenuScreen* next, bool forward)
{
    MenuScreen::OnDidBecomeHidden(next, forward);
    ClearRows();
}

void MenuCampaignEnd::ClearRows()
{
    for (const eng::Handle<CampaignStat>& row : campaignStats)
        if (CampaignStat* shown = row.Get()) eng::Engine::Current().Destroy(shown->GetEntity());
    campaignStats.clear();
    for (const eng::Handle<PerkIcon>& icon : perkIcons)
        if (PerkIcon* shown = icon.Get()) eng::Engine::Current().Destroy(shown->GetEntity());
    perkIcons.clear();
}

} // namespace korvun::game
