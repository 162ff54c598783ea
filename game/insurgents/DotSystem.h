#pragma once

#include "foundation/core/Rand.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

class Dot;
class DotMap;
class Journey;

/// Why a group of dots travels.
enum class JourneyIntent : int32_t { Unknown = 0, Retreat = 1, Advance = 2 };

/// The authority on how many insurgents (population index 0) and army units (index 1) live in each zone. Each
/// zone's persons stand in dots, markers of a few persons each; everything that spawns, kills, hides or
/// releases them goes through here, and the zone states read their counts back. The population index is its
/// own numbering, not a population group.
///
/// How persons are spread over dots never changes a count, so the dots draw from a generator of their own
/// and the game's shared draws stay where they were. Zones are known by their index in the world.
class DotSystem {
public:
    static constexpr int32_t numPopTypes = 2;
    static constexpr int32_t rebel_pop = 0;
    static constexpr int32_t army_pop = 1;
    static constexpr int32_t noZone = -1;

    /// A group of persons of one index, standing in one zone (see game/insurgents/Dot.h).
    using Dot = korvun::game::Dot;

    /// Which way a group that entered a zone was heading.
    using Intent = JourneyIntent;

    /// One zone's persons; every field holds one value per population index.
    struct ZoneDots {
        ZoneDots();
        ZoneDots(ZoneDots&&) noexcept;
        ZoneDots& operator=(ZoneDots&&) noexcept;
        ~ZoneDots();

        std::array<int32_t, numPopTypes> num_rebels {}; ///< persons in the zone's dots
        std::array<int32_t, numPopTypes> traveling {}; ///< persons passing through on journeys
        std::array<int32_t, numPopTypes> hiding {}; ///< persons hidden in a cave; they have no dots
        std::array<std::vector<std::unique_ptr<Dot>>, numPopTypes> dots;
        std::array<int32_t, numPopTypes> lastAdvanceOrigin { noZone, noZone };
        std::array<int32_t, numPopTypes> lastRetreatOrigin { noZone, noZone };
        std::array<int32_t, numPopTypes> lastAdvanceGameTurn {};
        std::array<int32_t, numPopTypes> lastRetreatGameTurn {};

        int32_t CountPeople(int32_t p) const;
    };

    /// What the dot system asks of the world it serves.
    class Host {
    public:
        virtual ~Host() = default;
        /// Books insurgent deaths in the region's statistics (zone may be `noZone`).
        virtual void InsurgentsKilled(int32_t amount, int32_t zone) = 0;
        virtual float RelativeZoneSize(int32_t zone) const = 0;
        virtual int32_t GameTurn() const = 0;
        virtual std::string ZoneIdent(int32_t zone) const = 0;
        /// The sound of insurgents going into a cave.
        virtual void HidingSound() { }
    };

    /// Without a map the dots hold their persons but never walk, and journeys drop their groups at once.
    DotSystem(Host& host, int32_t zones, int32_t seed, DotMap* map = nullptr);
    DotSystem(const DotSystem&) = delete;
    DotSystem& operator=(const DotSystem&) = delete;
    ~DotSystem();

    DotMap* Map() const { return m_map; }
    void SetMap(DotMap* map) { m_map = map; }
    /// The dots' own generator: layouts, walks and fades never move the game's draws.
    korvun::engine::Rand& LayoutRand() { return m_layout; }
    std::string ZoneIdent(int32_t zone) const { return m_host.ZoneIdent(zone); }

    /// One empty record per zone when the number of zones changed; the records already kept stay.
    void SetZones(int32_t zones);
    /// Every zone empty and every journey ended, without counting anyone as killed (a saved game is about to
    /// be read).
    void Clear();

    /// Adds persons as dots; a negative amount kills them instead. Answers the amount.
    int32_t Add(int32_t zone, int32_t amount, int32_t p);
    /// Kills persons, one at a time from random dots; answers how many were removed.
    int32_t Remove(int32_t zone, int32_t amount, int32_t p);
    /// Makes the zone hold exactly that many persons in dots, without counting anyone as killed.
    void Set(int32_t zone, int32_t persons, int32_t p);
    /// Takes dots holding up to amount persons out of the zone, splitting the last one where needed.
    std::vector<std::unique_ptr<Dot>> TakePopulation(int32_t zone, int32_t amount, int32_t p);
    /// Starts a journey of up to amount persons (clamped to those present). A journey of no persons is
    /// answered but never stepped.
    std::shared_ptr<Journey> Move(
        int32_t from, int32_t to, int32_t amount, int32_t p, Intent intent, bool consider_hexes_outside_zone);
    std::shared_ptr<Journey> Advance(int32_t from, int32_t to, int32_t amount, int32_t p)
    {
        return Move(from, to, amount, p, Intent::Advance, false);
    }
    std::shared_ptr<Journey> Retreat(int32_t from, int32_t to, int32_t amount, int32_t p)
    {
        return Move(from, to, amount, p, Intent::Retreat, false);
    }
    /// Shows the zone's stationary dots of the index for that many seconds.
    void Reveal(int32_t zone, int32_t p, float duration);
    /// Splits give persons off the dot into a new dot of the zone; none when give is below 1.
    Dot* Split(int32_t zone, Dot& dot, int32_t give);
    /// Splits the dot into two non-empty parts at random; none for a dot of one person.
    Dot* Split(int32_t zone, Dot& dot);
    /// The recipient takes every person of the removed dot, which leaves the zone.
    void Merge(int32_t zone, Dot& recipient, Dot& removed);
    void Hide(int32_t zone, int32_t amount, int32_t p);
    void Unhide(int32_t zone, int32_t amount, int32_t p);
    /// Kills up to amount hidden persons; answers how many.
    int32_t KillHiddenRebels(int32_t zone, int32_t amount, int32_t p = rebel_pop);
    /// Books deaths; only insurgents are counted.
    void PersonsGotKilled(int32_t amount, int32_t p, int32_t zone);

    // Read a few hundred times a turn by every zone's step: kept where the callers can inline them.
    int32_t Get(int32_t zone, int32_t p) const
    {
        return Known(zone, p) ? Zone(zone).num_rebels[static_cast<size_t>(p)] : 0;
    }
    int32_t Hiding(int32_t zone, int32_t p) const
    {
        return Known(zone, p) ? Zone(zone).hiding[static_cast<size_t>(p)] : 0;
    }
    int32_t Traveling(int32_t zone, int32_t p) const
    {
        return Known(zone, p) ? Zone(zone).traveling[static_cast<size_t>(p)] : 0;
    }
    /// Persons of the index on journeys anywhere.
    int32_t CountTravelingPopulation(int32_t p) const;
    const std::list<std::shared_ptr<Journey>>& Journeys() const { return journeys; }
    /// Adjusts the zone's travelling count; false (and the value kept) when it fell below zero.
    bool ChangeTraveling(int32_t zone, int32_t n, int32_t p, const std::string& label);
    void SetHiding(int32_t zone, int32_t persons, int32_t p);
    void SetJourneyOrigin(int32_t zone, int32_t origin, Intent intent, int32_t p);

    /// One unsigned comparison: a negative index turns huge.
    bool ZoneExistsAtIndex(int32_t index) const { return static_cast<size_t>(index) < perzone.size(); }
    int32_t NumZones() const { return static_cast<int32_t>(perzone.size()); }
    const ZoneDots& Zone(int32_t zone) const { return perzone[static_cast<size_t>(zone)]; }
    ZoneDots& Zone(int32_t zone) { return perzone[static_cast<size_t>(zone)]; }

    /// Regroups the dots of a few zones (splits large dots, merges small ones), one zone and index in ten a
    /// turn on average.
    /// Then steps the journeys (dropping those that ended) and every stationary dot.
    void SimulateQ0();
    /// One frame of every dot's walk and fade: dt is the game's frame time, realDt the unscaled one.
    void Frame(float dt, float realDt);
    /// Takes charge of a dot that left every list: it fades out (or vanishes with its destroy animation)
    /// and is then gone.
    void Dispose(std::unique_ptr<Dot> dot, bool animated);
    /// Every dot on the map: the zones' (insurgents, then army, zone by zone), the travelling ones, then those
    /// fading out.
    void ForEachDot(const std::function<void(const Dot&)>& visit) const;
    /// Dots fading out of the map, not counted anywhere.
    int32_t LeavingCount() const { return static_cast<int32_t>(m_leaving.size()); }
    /// Whether some zone's dots disagree with its count (each mismatch is logged with the label).
    bool RunSelfCheck(const std::string& label) const;

    /// Writes or reads every dot where it stands or walks, every journey and the dots' own generator, so a loaded
    /// game's insurgents go on as they were; loading replaces what the system held. Zones by their index.
    void SerializeCourse(korvun::engine::Context& context);
    /// A journey's place in `journeys`, or -1.
    int32_t JourneyIndex(const Journey& journey) const;
    /// The journey at that place of `journeys`, or none.
    std::shared_ptr<Journey> JourneyAt(int32_t index) const;

    int32_t max_persons = 7; ///< largest dot before it is split; merged dots stay below it
    float num_dots_weight = 30.0f; ///< debug slider value, read by no rule
    float min_dot_weight = 90.0f; ///< debug slider value, read by no rule
    float dotScale = 1.0f;
    std::vector<ZoneDots> perzone;
    std::list<std::shared_ptr<Journey>> journeys;

    /// A new dot of the zone, not yet in any list.
    std::unique_ptr<Dot> CreateDot(int32_t zone, int32_t p, int32_t persons);

private:
    bool Known(int32_t zone, int32_t p, const char* operation) const;
    bool Known(int32_t zone, int32_t p) const { return ZoneExistsAtIndex(zone) && p >= 0 && p < numPopTypes; }
    void Regroup(int32_t zone, int32_t p);
    /// Removes the dot from the zone's list and lets it fade out.
    void Retire(int32_t zone, Dot& dot);

    Host& m_host;
    korvun::engine::Rand m_layout;
    DotMap* m_map = nullptr;
    /// A dot fading out, and how many turn steps it has been fading through.
    struct Leaving {
        std::unique_ptr<Dot> dot;
        int32_t turns = 0;
    };
    std::vector<Leaving> m_leaving;
    /// The dots a frame walks, listed as the frame begins; only the frame reads it.
    std::vector<Dot*> m_walking;
};

/// One of a zone state's counts that the dot system keeps: reading gives the dot system's number, writing
/// sets it (present persons as dots, without anyone counted as killed). A zone outside the dot system's
/// records keeps the number itself.
class DotCount {
public:
    enum class Field { Present, Hiding, Traveling };

    DotCount(DotSystem* system, int32_t zone, int32_t p, Field field);
    DotCount(const DotCount&) = delete;
    DotCount& operator=(const DotCount& other) { return *this = other.get(); }

    // Read thousands of times a turn: the count's place in the records is fixed by its zone, index and field, so
    // a read only checks, in bytes, that the records (which may grow or shrink) still reach the zone's record.
    int32_t get() const
    {
        const auto* first = reinterpret_cast<const std::byte*>(m_records->data());
        const auto* end = reinterpret_cast<const std::byte*>(std::to_address(m_records->end()));
        if (m_recordEnd > static_cast<size_t>(end - first)) return Unrecorded();
        return *reinterpret_cast<const int32_t*>(first + m_place);
    }
    operator int32_t() const { return get(); }
    DotCount& operator=(int32_t persons);
    DotCount& operator+=(int32_t persons) { return *this = get() + persons; }
    DotCount& operator-=(int32_t persons) { return *this = get() - persons; }

private:
    /// A zone outside the records reads its own number; an index the dot system does not keep reads 0.
    int32_t Unrecorded() const;
    bool Bound() const { return m_system != nullptr && m_system->ZoneExistsAtIndex(m_zone); }

    DotSystem* m_system;
    /// The dot system's records, or an empty list when there is no dot system.
    const std::vector<DotSystem::ZoneDots>* m_records;
    int32_t m_zone;
    int32_t m_p;
    Field m_field;
    /// Bytes from the first record to the count, and to the end of the zone's record (the most there is for an
    /// index the dot system does not keep, which no records reach).
    size_t m_place = 0;
    size_t m_recordEnd = 0;
    int32_t m_own = 0;
};

} // namespace korvun::game
