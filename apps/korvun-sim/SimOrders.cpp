/*
 * Carries out scripted orders against a running world and reports each result as text: an empty
 * string means done, anything else is the reason for the refusal. `CarryOutOrders` walks the
 * script up to the current turn and hands each due order to `CarryOut`, which deals with it
 * directly or passes it on to the training, unit, match or decision code. Checks come before the
 * action, so most refusals are found while the world is still untouched. Progress through the
 * script lives with the caller, as an index passed in and returned, and results gather in the
 * caller's log.
 */
#include "apps/korvun-sim/SimOrders.h"
#include "game/debug/DebugQuantities.h"

#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/seams/ChatWindow.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/multiplayer/match/play/CoopGiftCards.h"
#include "game/multiplayer/match/play/MultiplayerDebugTools.h"
#include "game/multiplayer/match/play/MultiplayerGameOverVoteHandler.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/GiftToken.h"

#include "eng/core/Entity.h"

#include "game/app/shell/NamedSaves.h"

#include "apps/korvun-sim/SimDecisions.h"
#include "game/initiatives/TechCard.h"

#include "game/tokens/AbilitySystem.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Token.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPauseMenu.h"
#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/zoneprojects/ZoneActions.h"

#include "foundation/core/EnumEntries.h"

namespace korvun::sim {

using korvun::game::Deployment;
using korvun::game::Partisan;
using korvun::game::Token;
using korvun::game::WorldController;
using korvun::game::ZoneController;

// The order of `zone.tokens` decides which unit is taken when several could move. Empty slots,
// tokens with `lockMovement` set and tokens marked `destroyAndDissipate` are passed over, so null
// means that nothing in the zone can be ordered about, even if the zone isn't empty. A Move order
// picks its unit here too.
Token* UnitIn(ZoneController& zone)
{
    // The null test has to stay first, since the two flags are read through the pointer.
    for (Token* token : zone.tokens)
        if (token != nullptr && !token->lockMovement && !token->destroyAndDissipate) return token;
    return nullptr;
}

// False without a simulation, which must be tested before it is dereferenced for `MayMoveTo`. The
// zone the unit already stands in is refused here without asking the unit.
bool UnitMayMove(Token& unit, WorldController& world, ZoneController& to)
{
    return world.simulation != nullptr && unit.zone() != &to && unit.MayMoveTo(*world.simulation, world, to);
}

namespace {

/// The first unit of the party that has finished its training and waits to be placed; null when none does.
Deployment::Trainee* ReadyTrainee(Deployment& queue, Partisan party)
{
    // Queue order decides between several ready units. A trainee that already has a token is
    // passed over, so one unit isn't placed twice. The queue's `unique_ptr` keeps ownership: the
    // returned pointer is good only while that entry stays in the queue.
    for (const std::unique_ptr<Deployment::Trainee>& candidate : queue.trainees)
        if (candidate && !candidate->isTraining() && candidate->party == party && candidate->token == nullptr)
            return candidate.get();
    return nullptr;
}

/// Trains as the player does: each unit is the next initiative of the party's soldiers on the card, in sheet
/// order, bought at its price. Empty when every unit was bought, else why the next one was not.
std::string TrainAsThePlayer(const SimOrder& order, WorldController& world)
{
    if (order.party == Partisan::Expert)
        return "specialists come with the initiatives that call them in: buy one (or grant one at no cost)";
    korvun::ui::TechCard* card = korvun::ui::TechCard::Of(world);
    if (card == nullptr) return "the world has no initiatives card";
    // Units are bought one by one and nothing is taken back: if the third of three is refused, the
    // first two stay bought and the order still counts as refused. A count of zero or less buys
    // nothing and reports success.
    for (int32_t unit = 0; unit < order.count; ++unit) {
        // The initiatives are read from the card again for each unit, so one applied by the
        // previous purchase is counted as applied and no longer offered. Reading them once before
        // the loop would offer the same initiative every time.
        const korvun::game::Tech* next = SoldierInitiatives(*card).Next(order.party);
        // Names the unit that failed only when several were asked for: with a count of 3 and a
        // refusal on the second pass, the text begins "unit 2: "; with a count of 1 it has no
        // prefix.
        const std::string which = order.count > 1 ? "unit " + std::to_string(unit + 1) + ": " : std::string();
        if (next == nullptr)
            return which + "no initiative of the card trains " + PartyName(order.party) + " soldiers any more";
        // Copied so that the refusal text doesn't depend on `next` once the purchase has been
        // tried.
        const std::string ident = next->ident;
        if (const korvun::ui::TechCard::Refusal refused = card->Buy(ident);
            refused != korvun::ui::TechCard::Refusal::None)
            return which + card->RefusalReason(refused, ident);
    }
    return {};
}

} // namespace

// One pass over the card counts the applied initiatives and keeps, for each party, the first
// unapplied one that raises its manpower. Given A applied, B and C national and D international,
// in that order, `applied` grows by 1, the national next is B and the international next is D. An
// initiative raising both numbers can be next for both parties.
SoldierInitiatives::SoldierInitiatives(const korvun::ui::TechCard& card)
{
    // The card lists each ident once, so an initiative's own flag is what asking the card by its ident answers.
    for (const korvun::game::Tech* tech : card.Soldiers()) {
        // Applied initiatives are counted and left before the lines below, so they can't be
        // offered as the next one.
        if (tech->is_applied) {
            ++applied;
            continue;
        }
        // The null test keeps the first match; without it the last initiative in the list would
        // win and the sheet order would be lost.
        if (tech->nat_manpower_change > 0 && nextNational == nullptr) nextNational = tech;
        if (tech->int_manpower_change > 0 && nextInternational == nullptr) nextInternational = tech;
    }
}

// Asks about the same trainee, with the same `IsApplicable` test, as a Deploy order does, so the
// two agree while the queue and zone don't change. Only the first ready trainee is considered;
// later ones in the queue are not tried.
bool UnitMayGoTo(Deployment& queue, Partisan party, const ZoneController& zone)
{
    const Deployment::Trainee* trainee = ReadyTrainee(queue, party);
    return trainee != nullptr && queue.IsApplicable(*trainee, zone);
}

bool UnitReadyToPlace(Deployment& queue, Partisan party)
{
    return ReadyTrainee(queue, party) != nullptr;
}

// A world without a training queue has nothing to place, so the answer is false rather than an
// error.
bool UnitReadyToPlace(WorldController& world, Partisan party)
{
    Deployment* queue = Deployment::Of(&world);
    return queue != nullptr && UnitReadyToPlace(*queue, party);
}

// Handles Deploy and Move and refuses every other kind. For Deploy, the queue, zone, trainee and
// zone's acceptance are all checked before the drop.
std::string CarryOutUnitOrder(const SimOrder& order, WorldController& world)
{
    if (order.kind == SimOrder::Kind::Deploy) {
        Deployment* queue = Deployment::Of(&world);
        if (queue == nullptr) return "the world has no training queue";
        ZoneController* zone = world.FindZone(order.zone);
        if (zone == nullptr) return "no zone \"" + order.zone + "\"";
        Deployment::Trainee* trainee = ReadyTrainee(*queue, order.party);
        if (trainee == nullptr) return "no trained unit of the party";
        if (!queue->IsApplicable(*trainee, *zone)) return "the zone does not accept the unit";
        if (queue->Drop(*trainee, zone, zone->position(), korvun::game::FailReason::None) == nullptr)
            return "the unit has no template";
        return {};
    }
    if (order.kind != SimOrder::Kind::Move) return "not a unit order";
    ZoneController* from = world.FindZone(order.from);
    ZoneController* to = world.FindZone(order.zone);
    if (from == nullptr) return "no zone \"" + order.from + "\"";
    if (to == nullptr) return "no zone \"" + order.zone + "\"";
    Token* unit = UnitIn(*from);
    if (unit == nullptr) return "no movable unit stands there";
    // Must be read before `TryPlaceAt`, which is given the target's position; afterwards the place
    // to return to could be lost.
    const eng::Vector2 back = unit->position();
    unit->TryPlaceAt(to->position());
    // This result alone decides whether the move counts. On a refusal the unit is put back at its
    // old position, so it isn't left standing in a zone it didn't enter.
    if (!unit->MoveTokenToZone(to)) {
        unit->Relocate(back);
        return "the unit may not go there";
    }
    return {};
}

namespace {

/// The player's own ability dropped on an own zone, as its button's drag drops it: the active part must be
/// unlocked and ready, and the zone one it accepts.
std::string CarryOutOwnAbility(const SimOrder& order, WorldController& world)
{
    using korvun::game::AbilitySystem;
    using korvun::game::AbilityType;
    using korvun::game::SubAbilityType;
    AbilitySystem* abilities = world.GetEntity().Get<AbilitySystem>();
    if (abilities == nullptr) return "the world has no abilities";
    ZoneController* zone = world.FindZone(order.zone);
    if (zone == nullptr) return "no zone \"" + order.zone + "\"";
    const std::optional<AbilityType> type = korvun::engine::EnumValueOf<AbilityType>(order.ability, true);
    // An unknown ability name and an ability without an active part both end as a null `part` and
    // share one refusal. A non-null `part` also proves that `type` holds a value, which the later
    // uses of `*type` rely on.
    korvun::game::Ability::SubAbility* part = type ? abilities->Find(*type, SubAbilityType::active) : nullptr;
    if (part == nullptr) return "no ability \"" + order.ability + "\" of the player's own";
    if (!abilities->IsUnlocked(*type, { SubAbilityType::active })) return "the " + order.ability + " ability is locked";
    // The three calls below dereference the button, so this test must come before them.
    if (part->button == nullptr) return "the " + order.ability + " ability waits for its initiative";
    if (!abilities->CanBeginUse(*part->button)) return "the " + order.ability + " ability cannot be used now";
    if (!abilities->IsApplicable(*part->button, *zone))
        return "the " + order.ability + " ability cannot be used on " + order.zone;
    // The earlier tests give precise reasons; `ApplyAbility` still has the last word, and its
    // failure is reported separately.
    if (!abilities->ApplyAbility(*part->button, zone, zone->position()))
        return "the " + order.ability + " ability was not used";
    return {};
}

} // namespace

// An Ability order means two things: without a match it is the player's own ability, and with one
// it is looked up among the gift card types and sent through the interactor. All other kinds need
// a match with an interactor, and none goes ahead until both players have loaded.
std::string CarryOutMatchOrder(const SimOrder& order, WorldController& world)
{
    using korvun::game::GiftCard;
    auto* match = world.GetEntity().Get<korvun::game::MultiplayerMatchDriver>();
    // Has to come before the next test, which would refuse an Ability order in a game without a
    // match.
    if (order.kind == SimOrder::Kind::Ability && match == nullptr) return CarryOutOwnAbility(order, world);
    if (match == nullptr || match->interactor() == nullptr) return "a match's order, in a game of one player";
    if (!match->bothPlayersLoaded()) return "the other game has not come yet";
    korvun::game::MultiplayerInteractor& interactor = *match->interactor();
    switch (order.kind) {
    case SimOrder::Kind::Gift: {
        if (!match->isCoopMatch()) return "gifts are for a co-operative match";
        // A gift card of the co-operative hand, played as the card panel plays it: money ("money" or "Money")
        // while the funds hold it, a soldier ready in the deployment or on the map.
        const std::optional<GiftCard::Type> kind
            = order.gift == "money" ? std::optional(GiftCard::Type::Money) : GiftCard::TypeNamed(order.gift);
        GiftCard::Card* card = kind ? GiftCard::coopCards().Get(*kind) : nullptr;
        // Gathers the unknown name, the card aimed at a zone and the card that is no gift into one
        // refusal, because this order carries no zone to the card. The null test comes first, as
        // the other two read the card.
        if (card == nullptr || card->targetZone() || !card->isGift()) return "no gift \"" + order.gift + "\"";
        // Money and soldiers fail on the same count, but are tested apart so that the reason fits:
        // funds for money, missing soldiers for the rest.
        if (*kind == GiftCard::Type::Money && card->HowManyAvailable() < 1) return "the funds hold less than 10";
        if (card->HowManyAvailable() < 1) return "no such soldier in the deployment or on the map";
        card->Send();
        return {};
    }
    case SimOrder::Kind::Ability: {
        const ZoneController* zone = world.FindZone(order.zone);
        if (zone == nullptr) return "no zone \"" + order.zone + "\"";
        // Searches by name through the numeric values from 0 up to and including `RebelSpawn4`.
        // This needs the enumerators to run without gaps, and a type placed after `RebelSpawn4`
        // won't be found unless the bound moves too.
        for (int32_t type = 0; type <= static_cast<int32_t>(GiftCard::Type::RebelSpawn4); ++type)
            if (order.ability == GiftCard::TypeName(static_cast<GiftCard::Type>(type))) {
                interactor.SendActiveAbility(static_cast<GiftCard::Type>(type), zone->index);
                return {};
            }
        return "no ability \"" + order.ability + "\"";
    }
    case SimOrder::Kind::OpenGifts: {
        int32_t opened = 0;
        // Each zone's token list is copied before its boxes are clicked, so a click that changes
        // `zone->tokens` can't upset the loop. Boxes already activated are neither clicked nor
        // counted: with three boxes, one of them activated, two are opened. Empty slots drop out
        // because `dynamic_cast` of null gives null.
        for (ZoneController* zone : world.zones)
            for (korvun::game::Token* token : std::vector<korvun::game::Token*>(zone->tokens))
                if (auto* box = dynamic_cast<korvun::game::GiftToken*>(token); box != nullptr && !box->activated) {
                    box->OnClick(*world.simulation, world, *zone);
                    ++opened;
                }
        return opened > 0 ? std::string() : "no gift box waits";
    }
    case SimOrder::Kind::Chat: {
        korvun::game::ChatWindowManager* chat = match->chat();
        if (chat == nullptr) return "the match has no chat";
        // The chat box the player types into, made as a screen makes it.
        korvun::game::ChatWindow& box = chat->chatWindows().empty() ? chat->AddWindow() : *chat->chatWindows().front();
        // The line goes into the box first, because `SendChatMessage` takes no text of its own. An
        // existing first window is reused, so repeated chat orders don't keep adding windows.
        box.input = order.line;
        return box.SendChatMessage() ? std::string() : "nothing to send";
    }
    case SimOrder::Kind::InsurgentMove: {
        // As one drop of the move tool: the order goes to the other game, whose region the insurgents march in.
        if (match->isCoopMatch()) return "insurgents are moved in a competitive match";
        const ZoneController* from = world.FindZone(order.from);
        const ZoneController* to = world.FindZone(order.zone);
        // When both names are unknown, the message gives the starting zone.
        if (from == nullptr || to == nullptr) return "no zone \"" + (from == nullptr ? order.from : order.zone) + "\"";
        // The method is named by text and its arguments go by position, so the compiler checks
        // neither against the receiver: both ends must change together. Zones travel as indexes,
        // as pointers would mean nothing in the other game.
        match->transport().SendMethod(korvun::game::KorvunPacket::Target::Player, "ReceiveRebelMoveAbility",
            { from->index, to->index, order.tunnel, order.count });
        return {};
    }
    case SimOrder::Kind::Card: {
        // The versus cards act on the other region's zone of the same name (both play the same map).
        if (match->isCoopMatch()) return "cards are played in a competitive match";
        const ZoneController* zone = world.FindZone(order.zone);
        if (zone == nullptr) return "no zone \"" + order.zone + "\"";
        // Played as the card panel plays it: paid for, the other map told, one fewer of the kind in hand.
        const std::pair<const char*, GiftCard::Type> kinds[] { { "Sabotage", GiftCard::Type::DestroyFort },
            { "Cave", GiftCard::Type::BuildCave }, { "Ambush", GiftCard::Type::Ambush },
            { "Minefield", GiftCard::Type::Minefield }, { "Tunnel", GiftCard::Type::Tunnel } };
        for (const auto& [name, kind] : kinds)
            if (order.card == name)
                if (GiftCard::Card* card = GiftCard::versusCards().Get(kind)) card->Send(zone->index);
        return {};
    }
    case SimOrder::Kind::PingOwn:
    // Shares the zone lookup with the ping. A ping is allowed in either kind of match; only the
    // request for support needs a co-operative one.
    case SimOrder::Kind::Request: {
        ZoneController* zone = world.FindZone(order.zone);
        if (zone == nullptr) return "no zone \"" + order.zone + "\"";
        if (order.kind == SimOrder::Kind::PingOwn) {
            interactor.SendPingLocalZone(*zone);
        } else {
            if (!match->isCoopMatch()) return "support is asked of a partner in a co-operative match";
            if (order.support == "Airstrike") interactor.RequestAirstrike(*zone);
            if (order.support == "Drone") interactor.RequestDrone(*zone);
            if (order.support == "Fort") interactor.RequestFort(*zone);
        }
        return {};
    }
    case SimOrder::Kind::Speed: {
        using Speed = korvun::game::Simulator::GameSpeed;
        // Any word other than Pause, Play or Fast selects Faster.
        const Speed speed = order.speed == "Pause" ? Speed::Pause
            : order.speed == "Play"                ? Speed::Play
            : order.speed == "Fast"                ? Speed::Fast
                                                   : Speed::Faster;
        // The clock's button, as the player presses it: the match takes it as a request.
        return match->TakeSpeedPress(static_cast<int32_t>(speed)) ? std::string() : "the match takes no speed press";
    }
    case SimOrder::Kind::CampaignVote:
        if (!match->isCoopMatch() || match->gameOverVote() == nullptr)
            return "the campaign vote is for a co-operative match";
        match->gameOverVote()->ToggleContinueAsCampaignVote();
        return {};
    case SimOrder::Kind::MatchDebug: {
        korvun::game::MultiplayerDebugTools* tools = match->debugTools();
        if (tools == nullptr || !tools->commandsEnabled()) return "the match was not started with --debug";
        // The two branches read different fields of the order: `count` for insurgents, `amount`
        // for the change made otherwise.
        if (order.command == "insurgents")
            tools->SpawnRebelsInAllZones(order.count);
        else
            tools->DebugChangeRep(order.amount);
        return {};
    }
    // Reached by kinds that `CarryOut` handles elsewhere. A new match order needs a case here as
    // well as in the list at the end of `CarryOut`, or it is refused with this text.
    default:
        return "not a match's order";
    }
}

std::string CarryOut(const SimOrder& order, WorldController& world, SimDecisions& decisions)
{
    // A missing queue is no refusal by itself: only Grant uses this pointer, and it tests it
    // first. Deploy looks the queue up again on its own.
    Deployment* queue = Deployment::Of(&world);
    switch (order.kind) {
    case SimOrder::Kind::Train:
        return TrainAsThePlayer(order, world);
    case SimOrder::Kind::Grant: {
        if (queue == nullptr) return "the world has no training queue";
        const korvun::game::WorldSimulation& region = *world.simulation;
        // Training turns given in the order win, even when they are 0. Otherwise national and
        // international soldiers take their time from the simulation, and any other party takes 5
        // turns: an Expert grant without turns trains for 5, one with 2 trains for 2.
        const int32_t turns
            = order.trainingTurns.value_or(order.party == Partisan::National ? region.nat_soldier_train_time
                    : order.party == Partisan::International                 ? region.int_soldier_train_time
                                                                             : 5);
        queue->SpawnTrainee(order.count, order.party, turns);
        return {};
    }
    case SimOrder::Kind::Deploy:
    case SimOrder::Kind::Move:
        return CarryOutUnitOrder(order, world);
    case SimOrder::Kind::Decide:
        return decisions.Decide(order);
    case SimOrder::Kind::Buy: {
        korvun::ui::TechCard* card = korvun::ui::TechCard::Of(world);
        if (card == nullptr) return "the world has no initiatives card";
        const korvun::ui::TechCard::Refusal refused = card->Buy(order.initiative);
        // Claimed from the partner, the purchase is under way: the partner's answer applies or padlocks it.
        if (refused == korvun::ui::TechCard::Refusal::AwaitingPartner) return {};
        // Also reached after a successful purchase, so `RefusalReason` has to give an empty text
        // for `Refusal::None`; otherwise the purchase would be logged as refused.
        return card->RefusalReason(refused, order.initiative);
    }
    case SimOrder::Kind::Priority: {
        ZoneController* zone = world.FindZone(order.zone);
        if (zone == nullptr) return "no zone \"" + order.zone + "\"";
        auto* projects = korvun::game::projects::ZoneActions::Of(world);
        if (projects == nullptr) return "the world builds no zone projects";
        using Type = korvun::game::projects::PriorityType;
        const std::optional<Type> type = korvun::engine::EnumValueOf<Type>(order.priority, false);
        if (!type) return "no priority is named \"" + order.priority + "\"";
        korvun::game::projects::ZoneActionPriority* record = projects->Of(*zone).GetPriorityByType(*type);
        if (record == nullptr) return "the zone keeps no priority \"" + order.priority + "\"";
        // `Type::None` skips both tests, so it can be chosen whatever the record's numbers are.
        // For the others, a target of 0.5 means no need, 3 with an actual of 3 is already met, and
        // 3 with an actual of 2 goes ahead. Testing the target first makes 0 of 0 read as no need
        // rather than as met.
        if (*type != Type::None && record->target < 1.0f) return "the zone has no need for " + order.priority;
        if (*type != Type::None && record->actual >= record->target)
            return "the zone's need for " + order.priority + " is already met";
        projects->BeginPriority(*zone, *record);
        return {};
    }
    case SimOrder::Kind::Forfeit:
        // A score card counts as an ending game even while `gameEnded` is still false, so a second
        // forfeit isn't started in between.
        if (world.gameEnded || world.playerScoreCard != nullptr) return "the game is already ending";
        korvun::game::WorldPauseMenuGame(world).ForfeitCampaign();
        return {};
    case SimOrder::Kind::SaveNamed:
        // The window's pause menu offers saving on the same rule.
        if (const std::optional<std::string> why = korvun::game::WhySavingIsRefused(world))
            return "the game cannot be saved now: " + *why;
        if (!korvun::game::NamedSaves::SaveNew(world)) return "the game could not be written";
        return {};
    case SimOrder::Kind::DeleteSave: {
        // The list is read afresh for each order, so an index refers to the saves as they stand
        // now, after any earlier deletion in the script.
        const std::vector<korvun::game::NamedSaves::Entry> saves = korvun::game::NamedSaves::List();
        // Indexes start at 0: with three saves, 0 to 2 are accepted and 3 is refused. A negative
        // index becomes a very large number in the cast and is refused by the same test.
        if (static_cast<size_t>(order.saveIndex) >= saves.size())
            return "there are " + std::to_string(saves.size()) + " saved games";
        if (!korvun::game::NamedSaves::Delete(saves[static_cast<size_t>(order.saveIndex)]))
            return "the saved game " + saves[static_cast<size_t>(order.saveIndex)].FileName() + " could not be deleted";
        return {};
    }
    case SimOrder::Kind::Tutorial:
        return "the tutorial's orders are the player's in a --tutorial run only";
    case SimOrder::Kind::Debug: {
        // The features page's own operation, with the zone the order names as the selection.
        korvun::game::DebugQuantityTarget target { world, order.zone.empty() ? nullptr : world.FindZone(order.zone) };
        return korvun::game::ApplyDebugQuantity(order.change, target, order.sign);
    }
    case SimOrder::Kind::Gift:
    case SimOrder::Kind::Ability:
    case SimOrder::Kind::OpenGifts:
    case SimOrder::Kind::Chat:
    case SimOrder::Kind::PingOwn:
    case SimOrder::Kind::Request:
    case SimOrder::Kind::Card:
    case SimOrder::Kind::Speed:
    case SimOrder::Kind::CampaignVote:
    case SimOrder::Kind::InsurgentMove:
    case SimOrder::Kind::MatchDebug:
        return CarryOutMatchOrder(order, world);
    }
    // The switch has no default, which lets a compiler warn when a new kind has no case; this line
    // answers for a value that matches none.
    return "unknown order";
}

// Looks through the whole script without carrying anything out, and reports only the first unknown
// name, with an order's `zone` tested before its `from`. Empty names are skipped, since not every
// order names a zone.
std::string CheckZones(const SimOrders& script, const WorldController& world)
{
    for (const SimOrder& order : script.orders)
        for (const std::string* name : { &order.zone, &order.from })
            if (!name->empty() && world.FindZone(*name) == nullptr)
                return order.Describe() + ": the level has no zone \"" + *name + "\"";
    return {};
}

// Carries out the due orders from `next` on and returns the index of the first one still waiting,
// which the caller passes in next time. With orders for turns 1, 2, 2 and 5, a call with `next` 0
// and `turn` 2 handles three and returns 3; turn 3 then does nothing. The script must be sorted by
// turn, because a later order at the front holds back those behind it. Orders from turns that were
// skipped are still carried out.
size_t CarryOutOrders(
    const SimOrders& script, size_t next, int64_t turn, WorldController& world, SimDecisions& decisions, OrderLog& log)
{
    while (next < script.orders.size() && script.orders[next].turn <= turn) {
        // The index moves on before the order is tried, so a refused order is logged once and not
        // tried again, and the orders after it still run.
        const SimOrder& order = script.orders[next++];
        const std::string refusal = CarryOut(order, world, decisions);
        if (refusal.empty())
            ++log.done;
        else
            log.refused.push_back(order.Describe() + ": " + refusal);
    }
    return next;
}

} // namespace korvun::sim
