/*
 * Moves a group of dots of one population type between zones and keeps the dot system's counts in
 * step with them. MoveTo gives each dot a path, and OnDotArrived then shifts its travelling count
 * from zone to zone and releases it at the destination. A journey has ended when the optional dots
 * holds no list; an empty list is still an open journey. Releasing turns travelling persons into a
 * zone's rebels, while ReleaseButDontDrop only lends them to the zones until Unrelease takes them
 * back. Code that removes dots or persons ends such a loan first.
 */
#include "game/insurgents/Journey.h"

#include "game/insurgents/Dot.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <algorithm>
#include <utility>

namespace korvun::game {

using korvun::engine::Log;

Journey::Journey(DotSystem& system, int32_t populationIndex, Intent why, std::vector<std::unique_ptr<Dot>> initialDots,
    int32_t origin, int32_t destination, bool considerHexesOutsideZone)
    : dots(std::move(initialDots))
    , from(origin)
    , to(destination)
    , dotsystem(system)
    , poptype(populationIndex)
    , intent(why)
    , considerOutsideZone(considerHexesOutsideZone)
{
    location = from;
    if (dots->empty()) return;
    MoveTo(from, to);
    // MoveTo may already have ended the journey by releasing it at the destination; location then
    // stays at the origin.
    if (dots) location = ComputeMajorityZone();
}

Journey::~Journey() = default;

const std::string& Journey::debugid() const
{
    if (m_debugid.empty()) {
        // Debug names only: a counter for the whole process, never read by a rule.
        static int32_t s_made = 0;
        m_debugid = std::to_string(s_made++) + "-journey";
    }
    return m_debugid;
}

std::string Journey::ZoneName(int32_t zone) const
{
    return zone == DotMap::noZone ? std::string("(NULL)") : dotsystem.ZoneIdent(zone);
}

void Journey::MoveTo(int32_t origin, int32_t destination)
{
    // An ended journey has nobody to route, and may outlive the dot system that made it.
    if (!dots) return;
    from = origin;
    to = destination;
    // MoveTo can be called again to send the same dots elsewhere, so arrivals counted for the
    // former destination are dropped.
    dots_arrived = 0;
    DotMap* map = dotsystem.Map();
    const int32_t goal = map != nullptr ? map->HexAt(map->ZonePosition(to)) : DotMap::noHex;
    if (goal == DotMap::noHex) {
        Log::Warning("Journey goal == null. You now have a problem.");
        // A group that cannot be routed would travel for ever, counted nowhere: it arrives at once instead.
        Release(to);
        return;
    }
    const bool twoZones = map->StepsBetween(from, to) == 1;
    for (size_t i = 0; dots && i < dots->size(); ++i) {
        Dot& dot = *(*dots)[i];
        const int32_t under = map->HexAt(dot.LocalPosition());
        const int32_t routeHex = dot.GetRouteHex();
        // A route hex that differs from the hex underneath takes precedence: a dot over hex 12
        // with route hex 13 starts its path at 13. Without a route hex it starts at 12.
        int32_t start = routeHex != DotMap::noHex && routeHex != under ? routeHex : under;
        if (start == DotMap::noHex || map->HexZone(start) != from) {
            Log::Verbose("{0}] The dot is at a hex which does not lie in {1}. It's in '{2}'. This is fixed by using "
                         "the center hex in the 'from' zone - route will look a bit dodgy. Journey spans between {3} "
                         "to {4}",
                debugid(), ZoneName(from), ZoneName(start == DotMap::noHex ? DotMap::noZone : map->HexZone(start)),
                ZoneName(from), ZoneName(to));
            start = map->HexAt(map->ZonePosition(from));
            // The start falls back in steps: the dot's own hex, the hex at the zone's position,
            // then a random hex of the zone. If the last one also lies in another zone it is still
            // tried; only noHex rules out a path search.
            if (start == DotMap::noHex || map->HexZone(start) != from) {
                Log::Warning("and even that failed. Last resort, picking a random hex from the 'from' zone.");
                const std::vector<int32_t> inside = map->ZoneHexes(from);
                start = inside.empty() ? DotMap::noHex
                                       : inside[static_cast<size_t>(
                                           dotsystem.LayoutRand().RandomInt(0, static_cast<int32_t>(inside.size())))];
                if (start == DotMap::noHex || map->HexZone(start) != from)
                    Log::Warning("and picking a random hex also failed. This is highly indicative of lattice failure "
                                 "(e.g., hexes are not associated with correct zones).");
            }
        }
        std::vector<int32_t> route;
        if (start != DotMap::noHex) route = map->JourneyPath(start, goal, { twoZones, considerOutsideZone });
        if (route.empty()) {
            const int32_t startZone = start == DotMap::noHex ? DotMap::noZone : map->HexZone(start);
            Log::Warning("Unable to plot journey from {0} ({2}) to {1} ({3}). Trying again, ignoring terrain. "
                         "TwoZones: {4}",
                start, goal, ZoneName(startZone), ZoneName(map->HexZone(goal)), twoZones);
            // The second search prices each step at 1, so terrain no longer weighs on the path and
            // the step count alone decides.
            if (start != DotMap::noHex)
                route = map->Path(start, goal, considerOutsideZone, [](const DotMap::Step&) { return 1.0f; });
            if (route.empty()) {
                Log::Error("... still wasn't able to move there. This is bad. Will attempt to release the journey now "
                           "- hopefully that mitigates the issue.");
                // One dot without a path ends the journey for the whole group, including dots
                // already routed in earlier passes. The list is gone after this call, so the loop
                // must not go on.
                Release(to);
                return;
            }
        }
        // A dot is counted as travelling when it joins this journey. On a later MoveTo of the same
        // journey newjourney already matches, and the count is left as it stands.
        if (dot.newjourney != this) {
            dot.newjourney = this;
            if (map->HexZone(start) == DotMap::noZone)
                Log::Debug("99 bottles, put one on the table, one falls off, 99 bottles left.");
            else
                CountTravelling(dot, dot.zone, "MoveTo()");
        }
        // Runs of one zone collapse and hexes of no zone are skipped: zones 3, 3, none, 3, 5 give
        // 3, 5. A return to an earlier zone is kept, so 3, 5, 3 stays three entries.
        zonesAlongJourney.clear();
        for (const int32_t hex : route) {
            const int32_t zone = map->HexZone(hex);
            if (zone != DotMap::noZone && (zonesAlongJourney.empty() || zonesAlongJourney.back() != zone))
                zonesAlongJourney.push_back(zone);
        }
        // The path is moved into the dot, so the zones above have to be read from it beforehand.
        dot.Route(std::move(route));
    }
}

void Journey::SimulateQ0()
{
    if (!dots) return;
    for (const std::unique_ptr<Dot>& dot : *dots)
        dot->SimulateQ0();
}

// Moves the dot's persons from the zone they are counted in to the given one; noZone just ends the
// counting. A dot of 5 going from zone 2 to zone 4 gives -5 on 2 and +5 on 4. Both changes use the
// present num_persons, so code that shrinks a counted dot must adjust the travelling count by the
// same amount itself.
void Journey::CountTravelling(Dot& dot, int32_t zone, const std::string& label)
{
    if (dot.travelZone != DotMap::noZone) dotsystem.ChangeTraveling(dot.travelZone, -dot.num_persons, poptype, label);
    dot.travelZone = zone;
    if (zone != DotMap::noZone) dotsystem.ChangeTraveling(zone, dot.num_persons, poptype, label);
}

// Returns true while the dot stays in the journey and false once it was released at the
// destination. After false the journey no longer owns the dot, and the journey itself may have
// ended.
bool Journey::OnDotArrived(Dot& dot, int32_t previous, int32_t current)
{
    DotMap* map = dotsystem.Map();
    if (map == nullptr) return true;
    const int32_t previousZone = previous == DotMap::noHex ? DotMap::noZone : map->HexZone(previous);
    const int32_t currentZone = current == DotMap::noHex ? DotMap::noZone : map->HexZone(current);
    if (previousZone == currentZone) return true;
    // A dot on a hex of no zone stays counted in the zone it came from, which it still belongs to.
    if (currentZone != DotMap::noZone) {
        CountTravelling(dot, currentZone, "OnDotArrived current.zone");
        // Here location is still the majority zone from before this step, as it is recomputed only
        // further down.
        dotsystem.SetJourneyOrigin(currentZone, location, intent, poptype);
    }
    // The first dot to enter a zone stands for the whole group, so a zone gets one arrow and one
    // sound however many dots follow. The zone is noted even when moves are hidden, so no arrow is
    // made up for later.
    if (previousZone != DotMap::noZone && currentZone != DotMap::noZone && !arrows.contains(currentZone)) {
        if (!map->InsurgentMovesHidden()) map->ShowArrow(previousZone, currentZone, NumPersons(), weak_from_this());
        if (intent == Intent::Retreat) map->PlaySound("audio/insurgents_fleeing-v1");
        arrows.insert(currentZone);
    }
    // Computed before the release below, so that the arriving dot still weighs in the majority.
    location = ComputeMajorityZone();
    if (currentZone != to) return true;
    // Release takes this arrival off again when the dot's zone is the destination, so the number
    // does not grow with dots that have already left the list.
    ++dots_arrived;
    if (dots_arrived > NumDots())
        Log::Warning("More dots arrived than are in the journey. {0} vs {1}", dots_arrived, NumDots());
    Release(dot, false);
    // With the last dot gone the empty list is closed through Release, which marks the journey as
    // ended. A claimed journey stays open with its empty list.
    if (dots && dots->empty() && !m_claimed) Release(to);
    return false;
}

// Weighs zones by persons, not by dots: two dots of 2 in zone 3 lose to one dot of 5 in zone 7. On
// a tie the zone met first in the list wins, because a later sum must be strictly greater. Without
// a counted person the origin is returned.
int32_t Journey::ComputeMajorityZone() const
{
    std::vector<std::pair<int32_t, int32_t>> persons;
    if (dots)
        for (const std::unique_ptr<Dot>& dot : *dots) {
            if (dot->zone == DotMap::noZone) continue;
            auto it = std::find_if(
                persons.begin(), persons.end(), [&dot](const auto& entry) { return entry.first == dot->zone; });
            if (it == persons.end())
                persons.emplace_back(dot->zone, dot->num_persons);
            else
                it->second += dot->num_persons;
        }
    int32_t best = DotMap::noZone;
    int32_t most = 0;
    for (const auto& [zone, sum] : persons)
        if (sum > most) {
            best = zone;
            most = sum;
        }
    if (best != DotMap::noZone) return best;
    Log::Warning("Could not determine where the journey is. Dots are not in a zone. Returning 'from'.");
    return from;
}

// The plain mean of the dots' positions, with no weight for their persons. An open journey without
// dots reports its origin zone, which also keeps the division below from having a zero divisor.
eng::Vector2 Journey::ComputePosition() const
{
    if (!dots) return {};
    if (dots->empty()) {
        const DotMap* map = dotsystem.Map();
        return map != nullptr && from != DotMap::noZone ? map->ZonePosition(from) : eng::Vector2 {};
    }
    eng::Vector2 sum;
    for (const std::unique_ptr<Dot>& dot : *dots)
        sum += dot->LocalPosition();
    return sum / static_cast<float>(dots->size());
}

int32_t Journey::NumPersons() const
{
    if (!dots) {
        Log::Warning("Calling NumPersons() on a journey that's about to be deleted.");
        return 0;
    }
    int32_t persons = 0;
    for (const std::unique_ptr<Dot>& dot : *dots)
        persons += dot->num_persons;
    return persons;
}

// Hands ownership to the caller, so the Dot reference stays valid only as long as the returned
// pointer, or whoever receives it, keeps the dot. An unknown dot gives null and changes nothing.
// Erasing shifts the dots behind it, which index loops must allow for.
std::unique_ptr<Dot> Journey::TakeOut(Dot& dot)
{
    if (!dots) return nullptr;
    const auto it = std::find_if(
        dots->begin(), dots->end(), [&dot](const std::unique_ptr<Dot>& held) { return held.get() == &dot; });
    if (it == dots->end()) return nullptr;
    std::unique_ptr<Dot> owned = std::move(*it);
    dots->erase(it);
    return owned;
}

// Gives the dot to the zone and counts its persons as rebels there. The zone must exist, which the
// callers check, and the travelling count must already be cleared, or the persons would stand in
// both counts.
void Journey::Drop(std::unique_ptr<Dot> dot, int32_t zone)
{
    dot->newjourney = nullptr;
    DotSystem::ZoneDots& bundle = dotsystem.Zone(zone);
    bundle.num_rebels[static_cast<size_t>(poptype)] += dot->num_persons;
    bundle.dots[static_cast<size_t>(poptype)].push_back(std::move(dot));
}

// Refuses to wipe out the group: with 10 persons, removing 10 returns false and changes nothing,
// while 9 goes through. KillAll is the way to remove everybody.
bool Journey::Kill(int32_t toRemove)
{
    if (!dots || toRemove >= NumPersons()) return false;
    if (releasebundles) Unrelease();
    const std::string label = "Killing " + std::to_string(toRemove) + " dots";
    int32_t remaining = std::max(toRemove, 0);
    int32_t removed = 0;
    // Walks backwards, so taking out a dot does not shift those still to be visited. Removing 7
    // from dots of 4, 3 and 5 takes the last one whole, then 2 from the middle one, leaving 4 and
    // 1.
    for (size_t i = dots->size(); i-- > 0 && remaining > 0;) {
        Dot& dot = *(*dots)[i];
        if (dot.zone == DotMap::noZone) Log::Warning("Kill({0}) - Killing a dot that's not on a zone.", toRemove);
        if (dot.num_persons <= remaining) {
            remaining -= dot.num_persons;
            removed += dot.num_persons;
            // Must precede the disposal, since it reads the dot's zone and persons.
            CountTravelling(dot, DotMap::noZone, label);
            dotsystem.Dispose(TakeOut(dot), true);
        } else {
            if (dot.travelZone != DotMap::noZone) dotsystem.ChangeTraveling(dot.travelZone, -remaining, poptype, label);
            dot.num_persons -= remaining;
            removed += remaining;
            remaining = 0;
        }
    }
    dotsystem.PersonsGotKilled(removed, poptype, DotMap::noZone);
    if (remaining > 0)
        Log::Warning("Tried to remove {0} persons from a journey, but failed. {1} persons were not removed. The "
                     "journey has {2} persons left.",
            toRemove, remaining, NumPersons());
    return true;
}

// Removes persons from one chosen dot, with the number held between 0 and the dot's size. Taking
// all of them goes through Release, so no dot of 0 persons is left behind by this path.
void Journey::Kill(Dot& dot, int32_t toKill)
{
    if (!dots || std::none_of(dots->begin(), dots->end(), [&dot](const auto& held) { return held.get() == &dot; })) {
        Log::Warning("Tried to release a dot which was not in the journey. Release cancelled.");
        return;
    }
    if (toKill > dot.num_persons) {
        Log::Warning("Tried to kill {0} persons in dot, when the dot only has {1} persons.", toKill, dot.num_persons);
        toKill = dot.num_persons;
    }
    toKill = std::max(toKill, 0);
    if (toKill == dot.num_persons) {
        Log::Info("Releasing a dot with {0} persons in {1}, with intent to remove all persons from the dot.", toKill,
            ZoneName(dot.zone));
        Release(dot, true);
        return;
    }
    Log::Info("Removing {0} persons from a dot in {1}", toKill, ZoneName(dot.zone));
    // The loan was made with the dot's old size, so it is called back before the size drops;
    // otherwise the zone would keep counting the removed persons.
    if (releasebundles) Unrelease();
    dot.num_persons -= toKill;
    if (dot.travelZone != DotMap::noZone) {
        std::string label = "Kill specific dot";
        bool counted = true;
        if (m_claimed) {
            Log::Warning("Trying to remove persons from a dot that's claimed. This behaviour is not well tested. ");
            label = "Kill specific CLAIMED dot";
            counted = dot.travelZone != to;
        }
        if (counted) dotsystem.ChangeTraveling(dot.travelZone, -toKill, poptype, label);
    }
    Log::Debug("Change Traveling... with {0} in {1}", toKill, ZoneName(dot.zone));
}

void Journey::KillAll()
{
    if (!dots) return;
    // Has to come before dots is reset: without a list Unrelease returns early and the lent
    // persons would stay in the zones' counts.
    if (releasebundles) Unrelease();
    std::vector<std::unique_ptr<Dot>> doomed = std::move(*dots);
    // Moving the list out does not empty the optional; this reset is what marks the journey as
    // ended, here before the first dot is disposed of.
    dots.reset();
    int32_t killed = 0;
    for (std::unique_ptr<Dot>& dot : doomed) {
        if (dot->zone == DotMap::noZone) Log::Warning("KillAll() - Killing a dot that's not on a zone.");
        killed += dot->num_persons;
        CountTravelling(*dot, DotMap::noZone, "killing all dots");
        dotsystem.Dispose(std::move(dot), true);
    }
    dotsystem.PersonsGotKilled(killed, poptype, DotMap::noZone);
    // The size is still the full number of dots, as only the pointers inside the list were moved
    // away.
    Log::Info("{0} dots with {1} rebels got destroyed without a trace.", doomed.size(), killed);
}

// Takes a single dot out, either to dispose of it or to drop it in its own zone, with the
// destination as fallback. It leaves the journey open even when this was the last dot;
// OnDotArrived does the closing.
void Journey::Release(Dot& dot, bool forKilling)
{
    // Persons lent to the zones would be counted twice once the dot is dropped: the loan ends first.
    if (releasebundles) Unrelease();
    // From here on this pointer keeps the dot alive, and the dot parameter refers to the same
    // object.
    std::unique_ptr<Dot> owned = TakeOut(dot);
    if (!owned) {
        Log::Warning("Tried to release a dot which was not in the journey. Release cancelled.");
        return;
    }
    int32_t zone = dot.zone;
    if (!dotsystem.ZoneExistsAtIndex(zone)) {
        Log::Warning("Release single dot - but has no zone, thus can't reduce travel count.");
        zone = to;
    }
    CountTravelling(
        dot, DotMap::noZone, std::string("Release specific dot, for killing: ") + (forKilling ? "True" : "False"));
    if (zone == to) {
        --dots_arrived;
        // A dot can be released in the destination zone without having been counted as arrived,
        // for instance when it was sent there by the fallback above, so the number is held at 0.
        if (dots_arrived < 0) {
            Log::Info("{0} dropped to {1}. It has been reset to 0.", "Single dot release, dots_arrived.", dots_arrived);
            dots_arrived = 0;
        }
    }
    dot.newjourney = nullptr;
    if (forKilling) {
        dotsystem.Dispose(std::move(owned), true);
        return;
    }
    dot.Route(std::nullopt);
    if (dotsystem.ZoneExistsAtIndex(zone))
        Drop(std::move(owned), zone);
    else
        dotsystem.Dispose(std::move(owned), false);
}

// Ends the journey by setting all its dots down in one zone. If that zone does not exist, each dot
// is released in its own zone instead.
void Journey::Release(int32_t dropzone)
{
    if (!dots) {
        Log::Verbose("Releasing an already released journey with drop zone {0}. Release ignored.", dropzone);
        return;
    }
    if (releasebundles) Unrelease();
    if (!dotsystem.ZoneExistsAtIndex(dropzone)) {
        ReleaseWhereTheyAre();
        return;
    }
    std::vector<std::unique_ptr<Dot>> landing = std::move(*dots);
    // Ended before the dots are moved, so a call back into this journey from the loop meets the
    // early returns instead of a half-emptied list.
    dots.reset();
    const std::string label = debugid() + "] Release(" + ZoneName(dropzone) + ")";
    for (std::unique_ptr<Dot>& dot : landing) {
        dot->newjourney = nullptr;
        dot->MoveTo(dropzone, false);
        // The travelling count goes before Drop adds the persons as rebels, and while the pointer
        // still holds the dot.
        CountTravelling(*dot, DotMap::noZone, label);
        Drop(std::move(dot), dropzone);
    }
    dots_arrived = 0;
}

// Ends the journey with each dot in its present zone. A dot whose zone does not exist goes to the
// destination, and if that does not exist either it is disposed of.
void Journey::ReleaseWhereTheyAre()
{
    Log::Debug("ReleaseWhereTheyAre() - with {0} people", dots ? NumPersons() : 0);
    if (!dots) {
        Log::Verbose("Releasing an already released journey with ReleaseWhereTheyAre. Release ignored.");
        return;
    }
    if (releasebundles) Unrelease();
    std::vector<std::unique_ptr<Dot>> landing = std::move(*dots);
    dots.reset();
    for (std::unique_ptr<Dot>& dot : landing) {
        int32_t zone = dot->zone;
        if (!dotsystem.ZoneExistsAtIndex(zone)) {
            Log::Warning(
                "ReleaseWhereTheyAre() a dot is in any zone. Sending it to destination '{0}' instead.", ZoneName(to));
            zone = to;
        }
        dot->newjourney = nullptr;
        dot->MoveTo(zone, false);
        CountTravelling(*dot, DotMap::noZone, debugid() + "] ReleaseWhereTheyAre(" + ZoneName(zone) + ")");
        if (dotsystem.ZoneExistsAtIndex(zone))
            Drop(std::move(dot), zone);
        else
            dotsystem.Dispose(std::move(dot), false);
    }
}

// Counts the persons as rebels in their zones while the dots stay in the journey and keep their
// travelling counts. Dots of 3 and 4 persons in zone 2 raise its rebels by 7 and leave two loans
// for Unrelease. An earlier loan is called back first, so nobody is lent twice.
void Journey::ReleaseButDontDrop()
{
    Log::Debug("ReleaseButDontDrop() - with {0} people", dots ? NumPersons() : 0);
    if (releasebundles) {
        Log::Warning("ReleaseButDontDrop has been called but releasebundles already exist! This is very wrong "
                     "Unrealse being called before contunuing");
        Unrelease();
    }
    if (!dots) {
        Log::Verbose("ReleaseButDontDrop an already released/deleted journey. ReleaseButDontDrop ignored.");
        return;
    }
    std::vector<ReleaseBundle> lent;
    for (const std::unique_ptr<Dot>& dot : *dots) {
        int32_t zone = dot->zone;
        if (!dotsystem.ZoneExistsAtIndex(zone)) {
            Log::Warning(
                "ReleaseButDontDrop() a dot is in any zone. Sending it to destination '{0}' instead.", ZoneName(to));
            zone = to;
        }
        if (!dotsystem.ZoneExistsAtIndex(zone)) continue;
        dotsystem.Zone(zone).num_rebels[static_cast<size_t>(poptype)] += dot->num_persons;
        lent.push_back({ zone, dot->num_persons });
    }
    releasebundles = std::move(lent);
}

void Journey::Unrelease()
{
    if (!dots) {
        Log::Verbose("Unrelease an already released/deleted  journey. Unrelease ignored.");
        return;
    }
    if (!releasebundles) {
        Log::Debug("Unrelease called when they're no releasebundles to be released!, ReleaseButDontDrop must be called "
                   "in order for this to function as expected");
        return;
    }
    Log::Debug("Unrelease() - with {0} people", NumPersons());
    if (releasebundles->size() != dots->size()) Log::Warning("releasebundles and dots size inconsistent, this is bad!");
    // No more loans are returned than there are dots, so Unrelease has to run before a dot leaves
    // the list. With three loans and two dots, the third would stay in its zone's count.
    const size_t n = std::min(releasebundles->size(), dots->size());
    for (size_t i = 0; i < n; ++i) {
        const ReleaseBundle& loan = (*releasebundles)[i];
        int32_t& count = dotsystem.Zone(loan.zone).num_rebels[static_cast<size_t>(poptype)];
        // Zone and amount come from the loan, not from the dot, which may have moved on since. The
        // zone may have lost rebels meanwhile: a count of 2 with a loan of 5 ends at 0, not -3.
        count = std::max(count - loan.num_persons, 0);
    }
    releasebundles.reset();
}

// Takes over the other journey's dots and leaves that one ended. A different population type, the
// journey itself or an already ended one stops the merge; a different claim or destination is only
// logged.
void Journey::Merge(Journey& other)
{
    if (m_claimed != other.m_claimed)
        Log::Warning("Merging a journey of which one is claimed and the other is not. This is indicative of a bug.");
    if (poptype != other.poptype) {
        Log::Warning("Merging two journeys with different poptype. E.g., merging rebels into armies. Ignored.");
        return;
    }
    if (to != other.to)
        Log::Warning("Merging journeys with different destination. Behaviour is currently not well understood.");
    // Merging with itself would append to the very list being walked.
    if (&other == this) {
        Log::Warning("Merging a journey into itself.");
        return;
    }
    if (!other.dots) return;
    // An ended journey is opened again here, so that it can receive dots.
    if (!dots) dots.emplace();
    if (releasebundles) Unrelease();
    if (other.releasebundles) other.Unrelease();
    dots_arrived += other.dots_arrived;
    for (std::unique_ptr<Dot>& dot : *other.dots) {
        // Marks the dot as already belonging here, so a later MoveTo does not count it again. Its
        // travelling count carries over unchanged, which works because both journeys share one
        // population type.
        dot->newjourney = this;
        dots->push_back(std::move(dot));
    }
    other.dots.reset();
}

// Lifts the hold that keeps OnDotArrived from closing the journey after its last dot. Nothing is
// released here; closing is left to a later arrival or an explicit release.
void Journey::UnClaim()
{
    if (!m_claimed && NumDotsTransit() == 0)
        Log::Warning("Unclaiming journey when nothing is in transit. This means Release() will never be called. "
                     "(that's a bug)");
    m_claimed = false;
}

int32_t Journey::DetermineZone(const Dot& dot) const
{
    return dot.zone;
}

} // namespace korvun::game
