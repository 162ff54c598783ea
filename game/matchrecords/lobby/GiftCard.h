#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

class SteamNetworkManager;
class WorldController;
struct MultiplayerZoneMetadata;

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

    /// One kind of card of the running match: what the card panel shows of it, how many the player may play,
    /// what playing it sends, and what its gift does on the other side.
    class Card {
    public:
        explicit Card(WorldController* runningWorld = nullptr, SteamNetworkManager* transport = nullptr)
            : world(runningWorld)
            , network(transport)
        {
        }
        virtual ~Card() = default;
        /// Applies a received gift to the receiving player's game.
        virtual void Activate(const std::vector<float>& floatMeta) = 0;
        /// The cards of this kind the local player may play now.
        virtual int32_t HowManyAvailable() = 0;
        /// Plays the card without a target zone: pays for it and sounds the sending.
        virtual void Send();
        /// Plays the card onto a zone of the other player's region; a card that shows a notification tells the
        /// other player's map of it.
        virtual void Send(int32_t zoneIndex);
        /// Whether a zone of the other player, by its summary, may be the card's target.
        virtual bool CanZoneSend(const MultiplayerZoneMetadata& meta) const;
        /// The initiative that must be applied before the card is offered; none when the card is always offered.
        virtual std::optional<std::string> unlockTech() const = 0;
        /// Whether the card is offered: no initiative asked for, no world, or that initiative applied.
        virtual bool Unlocked() const;
        /// English source texts; the panel localises them.
        virtual std::string description() const = 0;
        virtual std::string name() const = 0;
        virtual int32_t dollarCost() const = 0;
        /// Gives an unopened gift back to its sender.
        virtual void ReturnGiftCard(const std::vector<float>& floatMeta, int32_t count) = 0;
        virtual bool targetZone() const = 0;
        virtual bool isGift() const = 0;
        virtual bool showNotification() const { return false; }
        virtual std::array<float, 4> notificationColour() const { return { 1.0f, 1.0f, 1.0f, 1.0f }; }
        virtual std::string notificationLabel() const { return {}; }
        virtual std::string notificationIcon() const { return {}; }

        /// Lowers the local funds by the card's price.
        void PayForCard();

        WorldController* world = nullptr; ///< the running world, not owned
        SteamNetworkManager* network = nullptr; ///< the match's transport, where notifications go; not owned

    protected:
        /// Whether the initiative of that ident is applied in the running game; false here, where the
        /// initiatives are not seen.
        virtual bool IsTechApplied(const std::string& ident) const;
    };

    /// The cards of one mode by kind, in the order they were added: the card panel lays them out so.
    class Catalogue {
    public:
        using Entry = std::pair<Type, std::shared_ptr<Card>>;
        using iterator = std::vector<Entry>::iterator;
        using const_iterator = std::vector<Entry>::const_iterator;

        /// The kind's card, added last (empty) when the kind is not there yet.
        std::shared_ptr<Card>& operator[](Type type);
        iterator find(Type type);
        const_iterator find(Type type) const;
        /// The kind's card; none when the kind is missing.
        Card* Get(Type type) const;
        iterator begin() { return m_entries.begin(); }
        iterator end() { return m_entries.end(); }
        const_iterator begin() const { return m_entries.begin(); }
        const_iterator end() const { return m_entries.end(); }
        size_t size() const { return m_entries.size(); }
        bool empty() const { return m_entries.empty(); }
        void clear() { m_entries.clear(); }
        /// Takes out the kinds whose card answers true.
        template <typename Predicate> void EraseIf(Predicate predicate)
        {
            std::erase_if(m_entries, [&predicate](const Entry& entry) { return predicate(entry.second.get()); });
        }

    private:
        std::vector<Entry> m_entries;
    };

    /// The co-operative catalogue in a co-operative match, else the competitive one.
    static Catalogue& GetCardsForCurrentGameMode(const WorldController& world);
    /// The catalogues of the latest match; each match fills them anew.
    static Catalogue& coopCards();
    static Catalogue& versusCards();
    /// The kind's name, as its icon state.
    static const char* TypeName(Type type);
    /// The kind of that name; none for a name no kind has.
    static std::optional<Type> TypeNamed(const std::string& name);
};

} // namespace korvun::game
