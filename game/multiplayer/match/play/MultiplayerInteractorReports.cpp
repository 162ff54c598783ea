// What each quarter update tells the other player of the local region beyond its summary values, and the
// co-operative insurgent surge: a partner clearly short of soldiers draws the insurgents of both regions onto
// its own for a while, and both games show it.

#include "game/campaign/ScoreCard.h"
#include "game/matchrecords/lobby/PacketRecords.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/tokens/Ability.h"
#include "game/tokens/AbilitySystem.h"
#include "game/view/AuthorityCard.h"
#include "game/view/GameView.h"
#include "game/view/RegionWindow.h"
#include "game/world/GameDifficulty.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneActionPriority.h"
#include "game/zoneprojects/ZoneActions.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "foundation/core/Rand.h"
#include "foundation/geometry/SoundController.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace korvun::game {

using korvun::engine::Rand;
using korvun::engine::SoundController;
using Target = KorvunPacket::Target;
using PriorityType = projects::PriorityType;

namespace {

constexpr int32_t kSurgeInsurgencyTurns = 72; ///< Both insurgencies this old, and this long since the last end.
// Counted in active turns of one surge, so the steps fall on its 36th, 72nd and later multiples.
constexpr int32_t kSurgeEscalationTurns = 36;
constexpr const char* kSurgeSound = "audio/insurgent_assault";

// The lowercase enum name serves as the identifier in messages; a value without a name gives
// "none". The lambda takes unsigned char because std::tolower is undefined for negative char
// values.
std::string LowerName(PriorityType type)
{
    const auto name = EngEnumInfo(eng::EnumTag<PriorityType> {}).NameOf(static_cast<int64_t>(type));
    std::string text = name ? std::string(*name) : std::string("None");
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

void MultiplayerInteractor::AddReportReceivers()
{
    // Neither message carries arguments. The figures of a surge travel as separate properties,
    // which the two receivers send back.
    m_members.Method<>("InsurgentSurgeReceiveStart", std::function<void()>([this] { InsurgentSurgeReceiveStart(); }))
        .Method<>("InsurgentSurgeReceiveEnd", std::function<void()>([this] { InsurgentSurgeReceiveEnd(); }));
}

void MultiplayerInteractor::SendAuthorityLossReasons()
{
    WorldSimulation& region = *m_world.simulation;
    std::vector<AuthorityLossMetadata> records;
    // Reads the bundles at once, while they still exist: in the headless branch below the pointers
    // lead into a local array that ends with that branch.
    const auto add = [&](const std::vector<AuthorityCard::Bundle*>& causes) {
        for (const AuthorityCard::Bundle* cause : causes)
            records.push_back({ Simulator::gameturn(), cause->title, cause->RecentChange(), cause->Last() });
    };
    GameView* view = m_multiController.GetEntity().GetScene().GetEngine().GetScenes().FindOfType<GameView>();
    if (RegionWindow* window = view != nullptr ? view->region() : nullptr) {
        add(window->GetMajorCausesOfReputationLoss(region));
    } else {
        // A game without the window (headless) reads the same causes off the region's own accounts.
        std::array<AuthorityCard::Bundle, RegionWindow::kBundles> causes = RegionWindow::MakeCauses();
        // Cause and account are paired by position alone, so the order of MakeCauses has to follow
        // that of Accounts().
        for (size_t i = 0; i < causes.size(); ++i)
            causes[i].Bind(&region.reputationAccounts.Accounts()[i]);
        add(AuthorityCard::GetMajorCausesOfReputationChange(causes, region, true, 3));
    }
    PacketValues values;
    for (AuthorityLossMetadata& record : records)
        values.emplace_back(std::move(record));
    // The whole list is wrapped as one value, so the receiver gets a single argument. With no
    // major cause an empty list still goes out.
    network().SendMethod(Target::Player, "ReceiveAuthorityLossReasons", { PacketValue(std::move(values)) });
}

// Sends three parallel lists in which the same position describes the same concern, so a change to
// one must be made to all. Each zone adds at most one voice; without zone actions the lists go out
// empty.
void MultiplayerInteractor::SendPriorityData()
{
    std::vector<PriorityType> voiced;
    projects::ZoneActions* projects = projects::ZoneActions::Of(m_world);
    if (projects != nullptr)
        for (ZoneController* zone : m_world.zones) {
            const projects::LocalActions& local = projects->Of(*zone);
            if (local.ShouldShowConcern() && local.active_priority != nullptr)
                voiced.push_back(local.active_priority->type);
        }
    PacketValues idents;
    PacketValues names;
    PacketValues counts;
    const std::vector<std::pair<PriorityType, int32_t>> ranked = RegionWindow::RankConcerns(voiced);
    for (size_t i = 0; i < ranked.size() && i < 3; ++i) {
        const auto& [type, count] = ranked[i];
        idents.emplace_back(LowerName(type));
        // The display name is looked up through the first zone, whichever zones voiced the
        // concern. If none is found there, the lowercase identifier stands in, so the names never
        // fall out of step with the counts.
        const projects::ZoneActionPriority* named = projects != nullptr && !m_world.zones.empty()
            ? projects->Of(*m_world.zones.front()).GetPriorityByType(type)
            : nullptr;
        names.emplace_back(named != nullptr ? named->name : LowerName(type));
        counts.emplace_back(count);
    }
    network().SendMethod(Target::Player, "UpdateRegionConcerns",
        { PacketValue(std::move(idents)), PacketValue(std::move(names)), PacketValue(std::move(counts)) });
}

void MultiplayerInteractor::SendRebelBaseData()
{
    const WorldSimulation& region = *m_world.simulation;
    network().SendProperty(Target::Player, "opponent_num_rebel_base", region.num_rebel_base);
    network().SendProperty(Target::Player, "opponent_max_num_rebel_base", region.max_num_rebel_base);
    network().SendProperty(Target::Player, "opponent_num_rebel_base_ever", region.num_rebel_base_ever);
}

void MultiplayerInteractor::SendStabilityGraphPoints()
{
    // The reverse of the test in SendRebelGraphPoints: a co-operative match sends stability
    // points, any other match insurgent points.
    if (!m_multiController.isCoopMatch()) return;
    const WorldSimulation& region = *m_world.simulation;
    network().SendMethod(Target::Player, "AddStabilityLinePoints",
        { Simulator::gameturn(), region.average_zone_stability_progress, region.stability_perc,
            region.total_visual_pro_gov() });
}

// The third value is the share of zones under insurgent control: 3 of 12 gives 0.25. The casts
// keep that fraction, which whole-number division would cut to 0.
void MultiplayerInteractor::SendRebelGraphPoints()
{
    if (m_multiController.isCoopMatch()) return;
    const WorldSimulation& region = *m_world.simulation;
    // A region without zones holds no share of them.
    const float held = region.num_zones > 0
        ? static_cast<float>(region.num_zone_rebel_control) / static_cast<float>(region.num_zones)
        : 0.0f;
    network().SendMethod(Target::Player, "AddRebelLinePoints",
        { Simulator::gameturn(), region.rebel_max_strength_total_float(), held, region.total_rebels(),
            region.rebels_needed });
}

void MultiplayerInteractor::SendWinningAuthority()
{
    const OpponentWorldInfo* other = m_multiController.opponentWorldInfo();
    const ScoreCard* card = m_world.playerScoreCard.get();
    // Either partner may win first, so an update that finds one win missing sends nothing and a
    // later one tries again. The flag then keeps further updates from sending a changed
    // reputation.
    if (card == nullptr || !card->gameWin || other == nullptr || !other->onlineCoopOpponentWon || !network().isHosting()
        || hasSentFinalAuthority)
        return;
    hasSentFinalAuthority = true;
    network().SendImmediateProperty(Target::AllPlayers, "coopFinalAuthority", m_world.simulation->authority());
}

void MultiplayerInteractor::UpdateCooldown(AbilityType abilityType, const std::string& cooldownAttributeName)
{
    AbilitySystem* abilities = m_world.GetEntity().Get<AbilitySystem>();
    Ability::SubAbility* part = abilities != nullptr ? abilities->Find(abilityType, SubAbilityType::active) : nullptr;
    if (part == nullptr || !part->parent.IsUnlocked(SubAbilityType::active)) return;
    network().SendProperty(Target::Player, cooldownAttributeName, part->GetCooldown());
}

// Runs in a fixed order: measure the soldier gap, perhaps start a surge, advance or end a running
// one, then report timer and gap. The partner answers the start with its insurgent figures, which
// later updates here turn into extra strength.
void MultiplayerInteractor::InsurgentSurge()
{
    OpponentWorldInfo* other = m_multiController.receivedOpponentWorld();
    if (other == nullptr || !m_multiController.isCoopMatch()) return;
    WorldSimulation& region = *m_world.simulation;
    // Negative when this region has fewer soldiers: 5 here against 9 there gives -4. Only a
    // negative gap can start a surge.
    const int32_t disparity = region.total_soldiers - other->coop_opponent_total_soldiers;
    region.coop_insurgent_surge_soldier_disparity = disparity;
    const bool mayStart = region.rebels_can_spawn && !region.coop_insurgent_surge
        && !other->coop_opponent_insurgent_surge && disparity < 0
        && region.coop_num_turns_insurgency_started >= kSurgeInsurgencyTurns
        && other->coop_opponent_num_turns_insurgency_started >= kSurgeInsurgencyTurns;
    const float behind = static_cast<float>(disparity);
    // Squaring drops the sign and makes a wide gap count far more: -3 passes 0.09 to Chance, -5
    // passes 0.25 and -10 passes 1.
    if (mayStart && Rand::Default().Chance(behind * behind * 0.01f)) {
        // Too soon after the last surge ended: this update says nothing of the surge at all.
        if (Simulator::gameturn() < other->coop_insurgent_surge_host_endturn + kSurgeInsurgencyTurns) {
            ++m_surgeTally.dropped;
            return;
        }
        region.coop_insurgent_surge = true;
        ++region.coop_insurgent_surge_count;
        region.coop_insurgent_surge_timer = static_cast<float>(Rand::Int(54, 90));
        ++m_surgeTally.started;
        surgeExperience.Invoke(true, true);
        network().SendImmediateMethod(Target::Player, "InsurgentSurgeReceiveStart", {});
        SoundController::Play(kSurgeSound, SoundController::Group::ui, 1.0f);
    }
    // Also entered in the update that has just started the surge, which therefore counts as active
    // turn 1 and works with whatever partner figures have arrived by then.
    if (region.coop_insurgent_surge) {
        const int32_t activeTurns = ++region.coop_insurgent_surge_turns_active;
        const float base = other->rebel_max_strength_coop_base;
        // A partner with strength 40 and 24 insurgents in the field sends a base of 20 and a
        // deficit of 0.4, which gives 20 + 20 * 0.1 = 22. A full deficit of 1 adds a quarter of
        // the base.
        region.rebel_max_strength_coop = base + base * (other->coop_opponent_fighter_deficit_mod * 0.25f);
        // The timer stands still while this region remains behind. At equal numbers it falls by 1
        // an update; 3 soldiers ahead take off 1.99, or 2.98 when insurgents cannot spawn.
        if (disparity >= 0) {
            const float ahead = disparity == 0 ? 0.0f : static_cast<float>(disparity) * 0.33f;
            region.coop_insurgent_surge_timer -= region.rebels_can_spawn ? ahead + 1.0f : 2.0f * ahead + 1.0f;
        }
        // Tested before the escalation, so the update that ends a surge does not also raise the
        // limits.
        if (region.peace_complete || region.coop_insurgent_surge_timer <= 0.0f) {
            EndInsurgentSurge();
        } else if (activeTurns % kSurgeEscalationTurns == 0 && RulesDifficulty(region) >= Difficulty::Brutal) {
            // These two increases outlast the surge: EndInsurgentSurge clears the co-op strength
            // but leaves both of them raised.
            region.rebel_max_strength_local += 1.0f;
            region.max_num_rebel_base += 1.0f;
        }
    }
    // Sent in updates without a surge too, so the partner sees the timer at 0 after an end.
    network().SendProperty(Target::Player, "coop_opponent_insurgent_surge_timer", region.coop_insurgent_surge_timer);
    network().SendProperty(Target::Player, "coop_opponent_insurgent_surge_soldier_disparity", disparity);
}

void MultiplayerInteractor::EndInsurgentSurge()
{
    WorldSimulation& region = *m_world.simulation;
    region.coop_insurgent_surge_timer = 0.0f;
    region.coop_insurgent_surge_turns_active = 0;
    region.coop_insurgent_surge = false;
    region.rebel_max_strength_coop = 0.0f;
    ++m_surgeTally.ended;
    surgeExperience.Invoke(true, false);
    // Read once so that both games store the same turn. The property reaches only the partner,
    // hence the separate store into the local record, which the waiting time in InsurgentSurge is
    // measured from.
    const int32_t turn = Simulator::gameturn();
    network().SendProperty(Target::Player, "coop_insurgent_surge_host_endturn", turn);
    if (OpponentWorldInfo* other = m_multiController.receivedOpponentWorld())
        other->coop_insurgent_surge_host_endturn = turn;
    network().SendImmediateMethod(Target::Player, "InsurgentSurgeReceiveEnd", {});
    m_world.events.trigger.Invoke("insurgent_surge_end", nullptr);
}

void MultiplayerInteractor::InsurgentSurgeReceiveStart()
{
    OpponentWorldInfo* other = m_multiController.receivedOpponentWorld();
    if (!m_multiController.isCoopMatch() || other == nullptr || m_world.simulation == nullptr) return;
    WorldSimulation& region = *m_world.simulation;
    // While this is set, InsurgentSurge starts none here, so the two regions do not surge
    // together.
    other->coop_opponent_insurgent_surge = true;
    ++m_surgeTally.partnerStarted;
    surgeExperience.Invoke(false, true);
    // Half the local insurgent strength becomes the partner's base. This and the deficit below are
    // taken once, at the start, and do not follow later changes in this region.
    network().SendProperty(
        Target::Player, "rebel_max_strength_coop_base", static_cast<float>(region.rebel_max_strength_total()) * 0.5f);
    // The share of the local insurgent strength not in the field; none to miss without a strength.
    const int32_t strength = region.rebel_max_strength_total();
    // With strength 40 and 24 in the field the result is 0.4. With 50 in the field the formula
    // gives -0.25, which the lower bound turns into 0 so the partner's surge is not weakened.
    const float missing = strength > 0
        ? std::max(0.0f, 1.0f - static_cast<float>(region.rebel_rebel) / static_cast<float>(strength))
        : 0.0f;
    network().SendProperty(Target::Player, "coop_opponent_fighter_deficit_mod", missing);
    region.rebel_max_strength_coop_mod = 0.5f;
    SoundController::Play(kSurgeSound, SoundController::Group::ui, 1.0f);
}

// Undoes what the start set: the flag falls, so this region may draw a surge again, the modifier
// returns from 0.5 to 1, and the figures lent to the partner go back to 0.
void MultiplayerInteractor::InsurgentSurgeReceiveEnd()
{
    OpponentWorldInfo* other = m_multiController.receivedOpponentWorld();
    if (!m_multiController.isCoopMatch() || other == nullptr || m_world.simulation == nullptr) return;
    other->coop_opponent_insurgent_surge = false;
    surgeExperience.Invoke(false, false);
    network().SendProperty(Target::Player, "rebel_max_strength_coop_base", 0);
    network().SendProperty(Target::Player, "coop_opponent_fighter_deficit_mod", 0);
    m_world.simulation->rebel_max_strength_coop_mod = 1.0f;
}

} // namespace korvun::game
