/*
 * Keeps one card catalogue per mode, each created on first use and shared by reference, and
 * translates card kinds to names.
 */
#include "game/multiplayer/lobby/GiftCard.h"

#include "game/app/shell/LaunchData.h"
#include "game/world/WorldController.h"

#include <array>

namespace korvun::game {

GiftCard::Catalogue& GiftCard::coopCards()
{
    static Catalogue cards;
    return cards;
}

GiftCard::Catalogue& GiftCard::versusCards()
{
    static Catalogue cards;
    return cards;
}

GiftCard::Catalogue& GiftCard::GetCardsForCurrentGameMode(const WorldController& world)
{
    // Missing launch data or multiplayer metadata counts as not versus, which gives the
    // co-operative catalogue.
    const bool versus = world.launchdata && world.launchdata->multiplayerMetadata
        && world.launchdata->multiplayerMetadata->isVersus();
    return versus ? versusCards() : coopCards();
}

const char* GiftCard::TypeName(Type type)
{
    // The position in this list is the enum value, as with Fort at 6, so a new kind needs its name
    // at the same place. Values outside 0 to 30 give "None".
    static constexpr std::array<const char*, 31> names { "IntSoldier", "NatSoldier", "Expert", "Airstrike", "Money",
        "Drone", "Fort", "Ping", "NatTank", "IntTank", "NatUrban", "IntUrban", "NatRural", "IntRural", "NatRemote",
        "IntRemote", "RebelCamp", "RebelFocus", "RebelAttackMission", "RebelSpawn", "DestroyFort", "BuildCave",
        "Ambush", "Minefield", "Tunnel", "RebelMove", "RebelMove2", "RebelSpawn1", "RebelSpawn2", "RebelSpawn3",
        "RebelSpawn4" };
    const auto index = static_cast<size_t>(type);
    return index < names.size() ? names[index] : "None";
}

} // namespace korvun::game
