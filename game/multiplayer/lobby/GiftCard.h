#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace korvun::game {

class WorldController;

/// The two-player match's card catalogue: every kind of card and gift, and the cards of the match now
/// running, one table per mode. A received gift is applied or given back through its kind's card.
class GiftCard {
public:
    /// The kinds of cards and gifts; a kind's name is also the icon state its gift box shows.
    enum class Type : int32_t {
        IntSoldier = 0,
        NatSoldier = 1,
        Expert = 2,
        Airstrike = 3,
        Money = 4,
        Drone = 5,
        Fort = 6,
        Ping = 7,
        NatTank = 8,
        IntTank = 9,
        NatUrban = 10,
        IntUrban = 11,
        NatRural = 12,
        IntRural = 13,
        NatRemote = 14,
        IntRemote = 15,
        RebelCamp = 16,
        RebelFocus = 17,
        RebelAttackMission = 18,
        RebelSpawn = 19,
        DestroyFort = 20,
        BuildCave = 21,
        Ambush = 22,
        Minefield = 23,
        Tunnel = 24,
        RebelMove = 25,
        RebelMove2 = 26,
        RebelSpawn1 = 27,
        RebelSpawn2 = 28,
        RebelSpawn3 = 29,
        RebelSpawn4 = 30,
    };

    /// One kind of card of the running match.
    class Card {
    public:
        virtual ~Card() = default;
        /// Applies a received gift to the receiving player's game.
        virtual void Activate(const std::vector<float>& floatMeta) = 0;
        /// Gives an unopened gift back to its sender.
        virtual void ReturnGiftCard(const std::vector<float>& floatMeta, int32_t count) = 0;
    };
    using Catalogue = std::map<Type, std::shared_ptr<Card>>;

    /// The co-operative catalogue in a co-operative match, else the competitive one.
    static Catalogue& GetCardsForCurrentGameMode(const WorldController& world);
    /// The catalogues of the latest match; each match fills them anew.
    static Catalogue& coopCards();
    static Catalogue& versusCards();
    /// The kind's name, as its icon state.
    static const char* TypeName(Type type);
};

} // namespace korvun::game
