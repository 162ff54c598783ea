#include "apps/korvun-sim/SimPlayer.h"

#include "apps/korvun-sim/SimOrders.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Token.h"
#include "game/tokens/TravelToken.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "game/zoneprojects/LocalActions.h"
#include "game/zoneprojects/ZoneActionPriority.h"
#include "game/zoneprojects/ZoneActions.h"

#include "foundation/core/EnumEntries.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::sim {

using korvun::game::BaseGameDecisions;
using korvun::game::Partisan;
using korvun::game::Tech;
using korvun::game::ZoneController;
using korvun::ui::TechCard;

void SimPlayer::Hand::Order(SimOrder order)
{
    order.turn = turn;
    give(order);
}

void SimPlayer::Hand::Buy(const std::string& initiative)
{
    SimOrder order;
    order.kind = SimOrder::Kind::Buy;
    order.initiative = initiative;
    Order(order);
    spent = true;
}

bool SimPlayer::TravellingKinds::Travels(korvun::game::Token& token)
{
    const std::type_info* kind = &typeid(token);
    for (const auto& [told, travels] : m_told)
        if (told == kind) return travels;
    const bool travels = dynamic_cast<korvun::game::TravelToken*>(&token) != nullptr;
    m_told.emplace_back(kind, travels);
    return travels;
}

void SimPlayer::Turn(int64_t turn, korvun::game::WorldController& world, const Give& give)
{
    if (world.gameEnded || world.playerScoreCard != nullptr) return;
    Hand hand { turn, world, give, m_travellingKinds, m_zoneThreats, korvun::game::Deployment::Of(&world),
        TechCard::Of(world), korvun::game::DecisionsOf(world) };
    Play(hand);
}

namespace {

/// The option a player who talks (or refuses to) takes on a card of the peace talks; empty for another card.
std::string_view TalksOption(std::string_view decision, std::string_view option, bool negotiate)
{
    if (decision.starts_with("taliban_contact")) return negotiate ? "explore_peace" : "threaten";
    if (decision.starts_with("taliban_peace_final")) return negotiate ? "agree deal" : "tear_up_deal";
    if (decision.starts_with("taliban_peace_issue")) {
        // Each round offers a concession, a compromise and a hard line; their idents say which is which.
        const bool compromise = option.find("neutral") != std::string_view::npos;
        const bool hardLine = option.find(" gov") != std::string_view::npos;
        if (negotiate ? compromise : hardLine) return option;
    }
    return {};
}

/// How much a zone calls for soldiers: the insurgents the player sees there, and for a player who holds ground,
/// insurgents' rule over the zone, which costs reputation every turn it lasts.
float Threat(ZoneController& zone, bool holding)
{
    korvun::game::ZoneSimulate& local = zone.local();
    const float seen = local.some_intel() ? static_cast<float>(local.total_rebels()) : 0.0f;
    return seen + (holding && local.zone_rebel_control ? 3.0f : 0.0f);
}

} // namespace

void SimPlayer::AnswerTalks(Hand& hand, Talks talks)
{
    BaseGameDecisions* decisions = hand.decisions;
    if (decisions == nullptr) return;
    // Answering removes the card from the list: walk a copy.
    const std::vector<std::shared_ptr<BaseGameDecisions::EngagedDecision>> open = decisions->engaged;
    for (const std::shared_ptr<BaseGameDecisions::EngagedDecision>& card : open) {
        const std::string& ident = card->decision->ident;
        for (size_t place = 0; place < card->options.size(); ++place) {
            const BaseGameDecisions::OptionBlock& option = *card->options[place];
            if (!option.ident || option.isLocked()) continue;
            const std::string_view wanted = TalksOption(ident, *option.ident, talks == Talks::Negotiate);
            if (wanted.empty() || wanted != *option.ident) continue;
            SimOrder order;
            order.kind = SimOrder::Kind::Decide;
            order.decision = ident;
            order.option = static_cast<int32_t>(place);
            hand.Order(order);
            break;
        }
    }
}

void SimPlayer::AnswerCards(Hand& hand)
{
    BaseGameDecisions* decisions = hand.decisions;
    if (decisions == nullptr) return;
    const auto costsReputation = [](const BaseGameDecisions::OptionBlock& option) {
        for (const std::string& flavour : option.flavours)
            if (flavour.find("Lose") != std::string::npos && flavour.find("Reputation") != std::string::npos)
                return true;
        return false;
    };
    const std::vector<std::shared_ptr<BaseGameDecisions::EngagedDecision>> open = decisions->engaged;
    for (const std::shared_ptr<BaseGameDecisions::EngagedDecision>& card : open) {
        const std::string& ident = card->decision->ident;
        if (ident.starts_with("taliban_")) continue;
        // A unit's tour is extended while money pays for it: the zones it holds need it more than the funds.
        std::optional<size_t> chosen;
        for (size_t place = 0; place < card->options.size(); ++place) {
            const BaseGameDecisions::OptionBlock& option = *card->options[place];
            if (option.isLocked() || costsReputation(option)) continue;
            const bool extension = option.ident && option.ident->ends_with("term extension");
            if (!chosen || extension) chosen = place;
            if (extension) break;
        }
        if (!chosen) continue;
        SimOrder order;
        order.kind = SimOrder::Kind::Decide;
        order.decision = ident;
        order.option = static_cast<int32_t>(*chosen);
        hand.Order(order);
    }
}

void SimPlayer::BuyInitiative(Hand& hand, const Shopping& shopping)
{
    if (hand.spent) return;
    const TechCard* card = hand.card;
    if (card == nullptr) return;
    // Corruption eats reputation faster the higher it stands: past the first mark only what fights it is
    // bought, past the second nothing until it has come down.
    const float corruption = hand.world.simulation->corruption;
    if (corruption >= kNoPurchases) return;
    const bool fightCorruption = corruption >= kFightCorruption;
    const Tech* best = nullptr;
    int32_t bestPrice = std::numeric_limits<int32_t>::max();
    bool bestFavoured = false;
    const korvun::game::Launcher* map = hand.world.launch().meta;
    using AbilityType = com::korvunworks::foundation::TechVariables::AbilityType;
    // The map's own initiatives (the dam, the opium fields) come before any other: its mechanic is the way to win.
    const auto mapsOwn = [&](const Tech& tech) {
        if (map == nullptr || fightCorruption) return false;
        for (const std::string& level : tech.level)
            if (level == map->ident) return true;
        return false;
    };
    const auto fightsCorruption = [](const Tech& tech) {
        return tech.num_anti_corrupt_team_change > 0 || tech.corruption_reduction_perc_change > 0.0f
            || tech.base_corruption_change < 0.0f;
    };
    for (const Tech* tech : card->Lookup()) {
        // Initiatives paying money back are the governors' own deals, not purchases, and the card refuses one
        // already applied or padlocked before anything else it asks: most of the card is passed over here.
        if (tech == nullptr || tech->dollar_cost_to_do < 1.0f || tech->is_applied || tech->padlock
            || tech->tempLockedByMultiplayer)
            continue;
        // Garrisons, air strikes and drones work by themselves once bought: the garrison sites come as cards.
        const bool standingAid = tech->tab_classification == TechCard::Tab::Military
            && (tech->enable_aa == AbilityType::Fort_Passive || tech->enable_aa == AbilityType::Airstrike_Passive
                || tech->enable_aa == AbilityType::Drone_Passive);
        const bool tab = (shopping.civilian && tech->tab_classification == TechCard::Tab::Civilian)
            || ((shopping.government || fightsCorruption(*tech))
                && tech->tab_classification == TechCard::Tab::Government)
            || (shopping.standingAids && standingAid);
        // Initiatives priced in reputation are not shopped for either.
        const bool wanted = !tech->disabled && !tech->force_hide && tab && (!fightCorruption || fightsCorruption(*tech))
            && !tech->IsPerkTech();
        // The first of the map's own the card sells is bought, whatever the shopping; one it refuses is refused
        // as any other. Whether an initiative is the map's own is asked only where that decides: of one the
        // shopping passes over, and of one the card sells.
        if (!wanted && !mapsOwn(*tech)) continue;
        if (card->PurchaseRefusal(*tech) != TechCard::Refusal::None) continue;
        if (!wanted || mapsOwn(*tech)) {
            hand.Buy(tech->ident);
            return;
        }
        const int32_t price = card->GetCostToDo(*tech, true);
        const bool support = tech->global_gov_perception_max > 0.0f || tech->visual_pro_gov > 0.0f;
        const bool favoured
            = (shopping.favour == Favour::Talks && (support || tech->negotiation_modifier_change > 0.0f))
            || (shopping.favour == Favour::Support && (support || standingAid));
        if (best == nullptr || (favoured && !bestFavoured) || (favoured == bestFavoured && price < bestPrice)) {
            best = tech;
            bestPrice = price;
            bestFavoured = favoured;
        }
    }
    if (best == nullptr) return;
    hand.Buy(best->ident);
}

void SimPlayer::TrainSoldiers(Hand& hand, int32_t waiting, int32_t most, bool prerequisites)
{
    if (hand.spent) return;
    const TechCard* card = hand.card;
    const korvun::game::Deployment* queue = hand.queue;
    if (card == nullptr || queue == nullptr) return;
    const SoldierInitiatives soldiers(*card);
    if (soldiers.applied >= most) return;
    int32_t training = 0;
    for (const std::unique_ptr<korvun::game::Deployment::Trainee>& trainee : queue->trainees)
        if (trainee && trainee->isTraining()) ++training;
    if (training >= waiting) return;
    std::optional<Partisan> party;
    int32_t cheapest = std::numeric_limits<int32_t>::max();
    bool saving = false;
    for (const Partisan candidate : { Partisan::National, Partisan::International }) {
        const Tech* next = soldiers.Next(candidate);
        if (next == nullptr) continue;
        const TechCard::Refusal refused = card->PurchaseRefusal(*next);
        // National soldiers come after the militia: a player who wants them buys what the next one waits for.
        if (prerequisites && refused == TechCard::Refusal::Prerequisites)
            for (const Tech* needed : next->required_initiatives_and_techs)
                if (needed != nullptr && card->PurchaseRefusal(*needed) == TechCard::Refusal::None) {
                    hand.Buy(needed->ident);
                    return;
                }
        // A soldier the card would sell but for the money is saved for: nothing else is bought meanwhile.
        if (refused == TechCard::Refusal::Unaffordable) saving = true;
        if (refused != TechCard::Refusal::None) continue;
        if (const int32_t price = card->GetCostToDo(*next, true); price < cheapest) {
            cheapest = price;
            party = candidate;
        }
    }
    if (!party) {
        hand.spent = saving;
        return;
    }
    SimOrder order;
    order.kind = SimOrder::Kind::Train;
    order.party = *party;
    hand.Order(order);
    hand.spent = true;
}

void SimPlayer::DeployTrained(Hand& hand, bool holding, bool specialists)
{
    const ZoneController* home = hand.world.nexusZone;
    for (const Partisan party : { Partisan::International, Partisan::National, Partisan::Expert }) {
        if (party == Partisan::Expert && !specialists) continue;
        while (hand.queue != nullptr && UnitReadyToPlace(*hand.queue, party)) {
            // Insurgents count only where the player sees into the zone; an empty zone near home is next best.
            const ZoneController* target = nullptr;
            float best = -std::numeric_limits<float>::max();
            for (ZoneController* zone : hand.world.zones) {
                if (!UnitMayGoTo(*hand.queue, party, *zone)) continue;
                korvun::game::ZoneSimulate& local = zone->local();
                const float away = home != nullptr ? eng::Vector2::Distance(zone->position(), home->position()) : 0.0f;
                float score = 0.0f;
                if (party == Partisan::Expert) {
                    // A specialist goes only where no insurgent is: its work shows where support still wavers.
                    score = (local.zone_gov_control ? 0.0f : 10.0f) - local.gov_support_perc - away / 100000.0f;
                } else {
                    const float seen = Threat(*zone, holding);
                    const float unguarded = static_cast<int32_t>(local.army_units) == 0 ? 1.0f : 0.0f;
                    // The headquarters is guarded first: its loss ends the game.
                    const float home_guard = zone == home && unguarded > 0.0f ? 1000.0f : 0.0f;
                    // A stable zone keeps itself; a soldier there only costs it support.
                    const float unstable = holding && !local.zone_gov_control ? 50.0f : 0.0f;
                    score = home_guard + 100.0f * seen + unstable + 10.0f * unguarded - away / 1000.0f;
                }
                if (score > best) {
                    best = score;
                    target = zone;
                }
            }
            if (target == nullptr) break;
            SimOrder order;
            order.kind = SimOrder::Kind::Deploy;
            order.party = party;
            order.zone = target->ident();
            if (!hand.give(order).empty()) break;
        }
    }
}

bool SimPlayer::InsurgentsSeen(const korvun::game::WorldController& world)
{
    if (world.simulation != nullptr && world.simulation->num_zone_rebel_control > 0) return true;
    for (ZoneController* zone : world.zones) {
        korvun::game::ZoneSimulate& local = zone->local();
        if (local.some_intel() && local.total_rebels() > 0) return true;
    }
    return false;
}

void SimPlayer::MoveUnits(Hand& hand, bool holding)
{
    const std::vector<ZoneController*>& zones = hand.world.zones;
    // Each unit weighs every zone: the zones' threats are read once, and again only after an order was carried out.
    // While no zone is threatened no unit has anywhere to go.
    std::vector<float>& threats = hand.zoneThreats;
    threats.assign(zones.size(), 0.0f);
    size_t threatened = 0;
    const auto readThreats = [&] {
        threatened = 0;
        for (size_t i = 0; i < zones.size(); ++i) {
            threats[i] = Threat(*zones[i], holding);
            if (threats[i] > 0.0f) ++threatened;
        }
    };
    readThreats();
    for (size_t f = 0; f < zones.size() && threatened > 0; ++f) {
        ZoneController* from = zones[f];
        if (from == hand.world.nexusZone || threats[f] > 0.0f) continue;
        korvun::game::Token* unit = UnitIn(*from);
        if (unit == nullptr || !hand.travellingKinds.Travels(*unit)) continue;
        // The nearest zone with the most insurgents seen that the unit may reach. Whether it may is the costly
        // question (the zone's rules for a soldier, then the unit's reach), so it is asked only of a zone that
        // would be chosen if it may.
        ZoneController* target = nullptr;
        float best = 0.0f;
        for (size_t t = 0; t < zones.size(); ++t) {
            ZoneController* to = zones[t];
            const float seen = threats[t];
            if (seen <= 0.0f) continue;
            const float score = seen - eng::Vector2::Distance(from->position(), to->position()) / 1000.0f;
            if ((target == nullptr || score > best) && UnitMayMove(*unit, hand.world, *to)) {
                target = to;
                best = score;
            }
        }
        if (target == nullptr) continue;
        SimOrder order;
        order.kind = SimOrder::Kind::Move;
        order.from = from->ident();
        order.zone = target->ident();
        hand.Order(order);
        readThreats();
    }
}

void SimPlayer::SetPriorities(Hand& hand)
{
    using korvun::game::projects::PriorityType;
    using korvun::game::projects::ZoneActionPriority;
    auto* projects = korvun::game::projects::ZoneActions::Of(hand.world);
    if (projects == nullptr) return;
    for (ZoneController* zone : hand.world.zones) {
        korvun::game::projects::LocalActions& local = projects->Of(*zone);
        const ZoneActionPriority* active = local.active_priority;
        if (active != nullptr && active->type != PriorityType::None && active->actual < active->target) continue;
        const ZoneActionPriority* neediest = nullptr;
        for (const ZoneActionPriority* record : local.priorities)
            if (record != nullptr && record->type != PriorityType::None && record->target >= 1.0f
                && record->actual < record->target
                && (neediest == nullptr || record->target - record->actual > neediest->target - neediest->actual))
                neediest = record;
        if (neediest == nullptr) continue;
        SimOrder order;
        order.kind = SimOrder::Kind::Priority;
        order.zone = zone->ident();
        order.priority = std::string(korvun::engine::EnumName(neediest->type));
        hand.Order(order);
    }
}

} // namespace korvun::sim
