/*
 * Keeps each zone's persons as dots of a few persons each, and the zone's counts in step with
 * them. Standing dots live in `perzone`, where `num_rebels` has to equal the sum over the zone's
 * dots; travelling dots belong to their journey, and dots on their way out wait in `m_leaving`,
 * counted nowhere. Adding, taking and killing change dots and count together, while splitting,
 * merging and regrouping only shift persons between dots and leave the count alone. `SimulateQ0`
 * advances all this by a turn step, `Frame` by a frame. `DotCount` is a view of one count: it
 * reads the record's bytes directly and writes through the system's setters.
 */
#include "game/insurgents/DotSystem.h"

#include "game/insurgents/Dot.h"
#include "game/insurgents/DotMap.h"
#include "game/insurgents/Journey.h"

#include "foundation/core/Bench.h"
#include "foundation/core/Log.h"
#include "foundation/core/RandDraws.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>

namespace korvun::game {

using korvun::engine::Log;

// Sums the dots themselves instead of reading `num_rebels`, which is what lets `RunSelfCheck`
// compare the two. `p` is not checked here, so the caller must pass a valid index.
int32_t DotSystem::ZoneDots::CountPeople(int32_t p) const
{
    int32_t persons = 0;
    for (const std::unique_ptr<Dot>& dot : dots[static_cast<size_t>(p)])
        persons += dot->num_persons;
    return persons;
}

// Defined here and not in the header because there `Dot` is only declared: destroying or moving
// the lists of `unique_ptr<Dot>` needs the complete type.
DotSystem::ZoneDots::ZoneDots() = default;
DotSystem::ZoneDots::ZoneDots(ZoneDots&&) noexcept = default;
DotSystem::ZoneDots& DotSystem::ZoneDots::operator=(ZoneDots&&) noexcept = default;
DotSystem::ZoneDots::~ZoneDots() = default;

DotSystem::DotSystem(Host& host, int32_t zones, int32_t seed, DotMap* map)
    : m_host(host)
    , m_layout(seed)
    , m_map(map)
{
    SetZones(zones);
}

DotSystem::~DotSystem()
{
    // Missions may hold a journey a while longer; it must not keep dots that point back here.
    for (const std::shared_ptr<Journey>& journey : journeys)
        journey->dots.reset();
}

// A different number replaces every record, so the persons, hiding counts and dots of all zones go
// with the old ones. The same number changes nothing. A negative number gives no zones.
void DotSystem::SetZones(int32_t zones)
{
    if (zones != NumZones()) perzone = std::vector<ZoneDots>(static_cast<size_t>(std::max(zones, 0)));
}

// The number of zones, the map and the generator's state stay as they are; only the contents go.
void DotSystem::Clear()
{
    // A journey may be held elsewhere and outlive the list, so its dots are dropped explicitly
    // before the list lets go of it.
    for (const std::shared_ptr<Journey>& journey : journeys)
        journey->dots.reset();
    journeys.clear();
    m_leaving.clear();
    perzone = std::vector<ZoneDots>(perzone.size());
}

// The logging check for operations that change something; the getters use the silent overload and
// answer 0 instead.
bool DotSystem::Known(int32_t zone, int32_t p, const char* operation) const
{
    if (Known(zone, p)) return true;
    Log::Warning("Dots: {0} for zone index {1} and poptype index '{2}' ignored.", operation, zone, p);
    return false;
}

// The dot is neither listed nor counted yet: the caller puts it into a list and, if the persons
// are new to the zone, raises `num_rebels` itself. `Split` does not, since its persons are already
// counted.
std::unique_ptr<DotSystem::Dot> DotSystem::CreateDot(int32_t zone, int32_t p, int32_t persons)
{
    auto dot = std::make_unique<Dot>(*this);
    dot->num_persons = persons;
    dot->InitWithZone(zone, p);
    if (p == rebel_pop) {
        dot->SetColor({ 1.0f, 1.0f, 1.0f, 1.0f });
    } else if (p == army_pop) {
        dot->SetColor({ 0.0f, 1.0f, 0.0f, 1.0f });
    } else {
        Log::Warning("Dots: no colour for poptype index '{0}'; the dot is hot pink.", p);
        dot->SetColor({ 1.0f, 0.41f, 0.71f, 1.0f });
    }
    return dot;
}

int32_t DotSystem::Add(int32_t zone, int32_t amount, int32_t p)
{
    if (amount < 0) return Remove(zone, -amount, p);
    if (!Known(zone, p, "Add")) return 0;
    ZoneDots& bundle = Zone(zone);
    auto& dots = bundle.dots[static_cast<size_t>(p)];
    // The count goes up once for the whole amount; the loop below only decides how those persons
    // are spread over dots.
    bundle.num_rebels[static_cast<size_t>(p)] += amount;
    for (int32_t remaining = amount; remaining > 0;) {
        // The draw's upper end is exclusive, so a chunk is 1 to `remaining` and the loop ends
        // exactly at 0. For 5 persons, a draw of 2 makes a chunk of 3, then a draw of 1 makes a
        // chunk of 2.
        const int32_t chunk = m_layout.RandomInt(0, remaining) + 1;
        remaining -= chunk;
        // Three chunks in ten join a random dot already there. An empty list is tested first, so
        // no draw is spent on it and the index below always has a dot to land on.
        if (!dots.empty() && m_layout.Chance(0.3f))
            dots[static_cast<size_t>(m_layout.RandomInt(0, static_cast<int32_t>(dots.size())))]->num_persons += chunk;
        else
            dots.push_back(CreateDot(zone, p, chunk));
    }
    return amount;
}

// Takes from the standing dots first and turns to journeys only when those run out, and then only
// to travelling dots that are in this zone at the moment.
int32_t DotSystem::Remove(int32_t zone, int32_t amount, int32_t p)
{
    if (amount < 0) {
        Log::Warning("Cannot remove negative amount '{0}' of dots.", amount);
        return 0;
    }
    if (!Known(zone, p, "Remove")) return 0;
    PersonsGotKilled(amount, p, zone);
    ZoneDots& bundle = Zone(zone);
    auto& dots = bundle.dots[static_cast<size_t>(p)];
    int32_t& count = bundle.num_rebels[static_cast<size_t>(p)];
    int32_t removed = 0;
    while (removed < amount && !dots.empty()) {
        // A fresh dot is drawn for every single person, so losses spread over the zone's dots
        // instead of emptying one after another.
        const size_t i = static_cast<size_t>(m_layout.RandomInt(0, static_cast<int32_t>(dots.size())));
        --dots[i]->num_persons;
        --count;
        ++removed;
        if (count < 0) {
            Log::Debug("bundle.num_rebels[{0}] dropped to {1}. It has been reset back to 0.", p, count);
            count = 0;
        }
        if (dots[i]->num_persons < 1) {
            if (dots[i]->num_persons < 0)
                Log::Warning(
                    "Dot[{0}] contains negative population '{1}' after removing one.", p, dots[i]->num_persons);
            // The dot is moved out before its slot is erased, so `Dispose` receives a live dot
            // while the list holds no empty pointer.
            std::unique_ptr<Dot> gone = std::move(dots[i]);
            dots.erase(dots.begin() + static_cast<std::ptrdiff_t>(i));
            Dispose(std::move(gone), true);
        }
    }
    if (removed < amount && bundle.traveling[static_cast<size_t>(p)] > 0) {
        Log::Debug("can take traveling units...");
        // Killing may end a journey, which the list keeps until the next step: walk a copy.
        const std::vector<std::shared_ptr<Journey>> live(journeys.begin(), journeys.end());
        // Example: 5 are to go and the standing dots held 3, so `removed` is 3 and up to 2 more
        // come from travelling dots. A dot of 6 then loses 2, a dot of 1 loses 1 and the walk goes
        // on.
        for (const std::shared_ptr<Journey>& journey : live) {
            if (removed >= amount) break;
            if (!journey->dots || journey->poptype != p) continue;
            // Plain pointers are gathered first because `Kill` may change or drop the journey's
            // own list while it is being worked through; each pointer is used once.
            std::vector<Dot*> travelling;
            for (const std::unique_ptr<Dot>& dot : *journey->dots)
                travelling.push_back(dot.get());
            for (auto it = travelling.rbegin(); it != travelling.rend() && removed < amount; ++it) {
                Dot& dot = **it;
                if (dot.zone != zone) continue;
                const int32_t n = std::min(amount - removed, dot.num_persons);
                journey->Kill(dot, n);
                removed += n;
            }
        }
    }
    return removed;
}

// Works on the difference: from 4 to 9 adds 5, from 9 to 4 takes 5 away. The taken dots are not
// kept, so they are destroyed at once without the fade `Dispose` would give. A negative target
// counts as 0.
void DotSystem::Set(int32_t zone, int32_t persons, int32_t p)
{
    if (!Known(zone, p, "Set")) return;
    const int32_t now = Get(zone, p);
    if (persons > now) {
        Add(zone, persons - now, p);
        return;
    }
    // Taken dots leave without a death: the caller says how many stand here, not that any died.
    TakePopulation(zone, now - std::max(persons, 0), p);
}

// Takes whole dots from the front and splits the first one that holds more than is still wanted.
// For 5 persons from dots of 3 and 4, the 3 goes whole, then the 4 gives 2 and keeps 2. The caller
// owns what is returned, and may get fewer persons than asked for.
std::vector<std::unique_ptr<DotSystem::Dot>> DotSystem::TakePopulation(int32_t zone, int32_t amount, int32_t p)
{
    std::vector<std::unique_ptr<Dot>> taken;
    if (!Known(zone, p, "TakePopulation")) return taken;
    ZoneDots& bundle = Zone(zone);
    auto& dots = bundle.dots[static_cast<size_t>(p)];
    int32_t remaining = amount;
    int32_t persons = 0;
    // Dots already on a journey are stepped over; when only they are left the walk ends short.
    size_t i = 0;
    while (remaining > 0 && i < dots.size()) {
        Dot& first = *dots[i];
        const int32_t give = std::min(remaining, first.num_persons);
        if (give < first.num_persons) {
            // `Split` appends the new dot at the end of the same list, which is why the back is
            // what gets taken. `first` stays valid if the list reallocates, as it refers to the
            // dot and not to its slot.
            Split(zone, first, give);
            taken.push_back(std::move(dots.back()));
            dots.pop_back();
            persons += give;
            break;
        }
        if (first.newjourney != nullptr) {
            Log::Error("Tried to move a dot which is already moving. Move aborted.");
            ++i;
            continue;
        }
        taken.push_back(std::move(dots[i]));
        dots.erase(dots.begin() + static_cast<std::ptrdiff_t>(i));
        remaining -= give;
        persons += give;
        i = 0;
    }
    int32_t& count = bundle.num_rebels[static_cast<size_t>(p)];
    // One subtraction for everything taken. `Split` leaves the count untouched, so the split-off
    // persons are subtracted here too and only once.
    count -= persons;
    if (count < 0) {
        Log::Debug("bundle.num_rebels[{0}] dropped to {1}. It has been reset back to 0.", p, count);
        count = 0;
    }
    return taken;
}

// Moves `give` persons into a new dot at the end of the zone's list; the zone's total stays the
// same. The caller keeps `give` below the dot's persons so that both parts hold someone.
DotSystem::Dot* DotSystem::Split(int32_t zone, Dot& dot, int32_t give)
{
    if (give < 1 || !Known(zone, dot.poptype, "Split")) return nullptr;
    dot.num_persons -= give;
    if (dot.num_persons < 0) Log::Warning("num_persons went negative after giving away '{0}' dots.", give);
    auto& dots = Zone(zone).dots[static_cast<size_t>(dot.poptype)];
    dots.push_back(CreateDot(zone, dot.poptype, give));
    Dot::OnSplit(dot, *dots.back());
    return dots.back().get();
}

DotSystem::Dot* DotSystem::Split(int32_t zone, Dot& dot)
{
    if (dot.num_persons < 2) {
        Log::Warning("Can't split a dot with only one person inside.");
        return nullptr;
    }
    // Each person goes to either half by a coin flip. If one half stays empty it gets one person
    // from the other: three persons falling as 0 and 3 become 1 and 2, so 2 are split off. With at
    // least two persons both halves end up non-empty.
    std::array<int32_t, 2> parts {};
    for (int32_t i = 0; i < dot.num_persons; ++i)
        ++parts[static_cast<size_t>(m_layout.RandomInt(0, 2))];
    if (parts[0] == 0) {
        parts[0] = 1;
        --parts[1];
    }
    if (parts[1] == 0) {
        parts[1] = 1;
        --parts[0];
    }
    return Split(zone, dot, parts[1]);
}

// Both dots are expected in the same zone, since the zone's count is not adjusted. `OnMerge` runs
// while both still hold their old numbers; afterwards the removed dot is emptied, so nobody is
// counted twice while it fades.
void DotSystem::Merge(int32_t zone, Dot& recipient, Dot& removed)
{
    if (&recipient == &removed) {
        Log::Warning("Merging a dot into itself.");
        return;
    }
    if (!Known(zone, removed.poptype, "Merge")) return;
    Dot::OnMerge(recipient, removed);
    recipient.num_persons += removed.num_persons;
    removed.num_persons = 0;
    Retire(zone, removed);
}

// Finds the dot by address, and does nothing if the zone's list does not hold it.
void DotSystem::Retire(int32_t zone, Dot& dot)
{
    auto& dots = Zone(zone).dots[static_cast<size_t>(dot.poptype)];
    const auto it = std::find_if(
        dots.begin(), dots.end(), [&dot](const std::unique_ptr<Dot>& held) { return held.get() == &dot; });
    if (it == dots.end()) return;
    std::unique_ptr<Dot> gone = std::move(*it);
    dots.erase(it);
    Dispose(std::move(gone), false);
}

// Takes ownership in every case: without a map the dot is destroyed on return. The caller must
// have taken it out of its list and settled the counts, since a leaving dot counts nowhere.
void DotSystem::Dispose(std::unique_ptr<Dot> dot, bool animated)
{
    // Without a map nobody sees the dot go.
    if (!dot || m_map == nullptr) return;
    dot->newjourney = nullptr;
    if (animated)
        dot->DissipateAndDestroyAnimated();
    else
        dot->DissipateAndDestroyFade();
    m_leaving.push_back({ std::move(dot), 0 });
}

// Moves persons from dots into the `hiding` number, so present and hiding together stay the same.
// A negative amount is handed to `Unhide` with its sign turned, and the reverse holds there, so
// the two cannot call each other endlessly.
void DotSystem::Hide(int32_t zone, int32_t amount, int32_t p)
{
    if (amount < 0) {
        Unhide(zone, -amount, p);
        return;
    }
    if (!Known(zone, p, "Hide")) return;
    m_host.HidingSound();
    ZoneDots& bundle = Zone(zone);
    const int32_t present = bundle.num_rebels[static_cast<size_t>(p)];
    if (amount > present) {
        Log::Info("Tried to hide {0} persons, but there are only {1} persons. Figure is clamped.", amount, present);
        amount = present;
    }
    int32_t persons = 0;
    for (std::unique_ptr<Dot>& dot : TakePopulation(zone, amount, p)) {
        persons += dot->num_persons;
        Dispose(std::move(dot), false);
    }
    if (persons != amount)
        Log::Warning("When hiding dots, it hid {0} persons, when {1} were requested. This suggest that dot splitting "
                     "failed.",
            persons, amount);
    // Adds the persons actually taken, not the amount requested, so nobody appears or vanishes if
    // `TakePopulation` came up short.
    bundle.hiding[static_cast<size_t>(p)] += persons;
    Log::Debug("{0} people went into hiding in {1}", persons, m_host.ZoneIdent(zone));
}

// Persons come back as new chunks through `Add`, not as the dots that went in: hiding keeps only a
// number. With 3 in hiding, a request for 5 releases 3.
void DotSystem::Unhide(int32_t zone, int32_t amount, int32_t p)
{
    if (amount < 0) {
        Hide(zone, -amount, p);
        return;
    }
    if (!Known(zone, p, "Unhide")) return;
    int32_t& hiding = Zone(zone).hiding[static_cast<size_t>(p)];
    if (amount > hiding) {
        Log::Info("Tried to unhide {0} persons, but there are only {1} in hiding. Figure is clamped.", amount, hiding);
        amount = hiding;
    }
    hiding -= amount;
    Add(zone, amount, p);
}

int32_t DotSystem::KillHiddenRebels(int32_t zone, int32_t amount, int32_t p)
{
    if (!Known(zone, p, "KillHiddenRebels")) return 0;
    int32_t& hiding = Zone(zone).hiding[static_cast<size_t>(p)];
    // `std::clamp` needs an upper bound that is not below 0, which the floor in `SetHiding` and
    // the clamping in `Unhide` uphold. A negative amount kills nobody.
    const int32_t n = std::clamp(amount, 0, hiding);
    hiding -= n;
    PersonsGotKilled(n, p, zone);
    return n;
}

void DotSystem::PersonsGotKilled(int32_t amount, int32_t p, int32_t zone)
{
    if (p != rebel_pop) {
        Log::Warning("PersonsGotKilled not supported for poptype index '{0}'", p);
        return;
    }
    m_host.InsurgentsKilled(amount, zone);
}

int32_t DotSystem::CountTravelingPopulation(int32_t p) const
{
    if (p < 0 || p >= numPopTypes) return 0;
    // Every journey's persons are counted in the zones its dots stand in, so the zones' counts add up to them.
    int32_t persons = 0;
    for (const ZoneDots& bundle : perzone)
        persons += bundle.traveling[static_cast<size_t>(p)];
    return persons;
}

// The change is applied even when it is reported as failed: 2 with a change of -3 stays at -1, and
// a later +1 brings it back to 0. Resetting it to 0 would leave that later change one too high.
bool DotSystem::ChangeTraveling(int32_t zone, int32_t n, int32_t p, const std::string& label)
{
    if (!Known(zone, p, "ChangeTraveling")) return false;
    int32_t& traveling = Zone(zone).traveling[static_cast<size_t>(p)];
    traveling += n;
    if (traveling >= 0) return true;
    Log::Error("Traveling population in '{0}' dropped to {1} when {2}. It is NOT reset to 0.", m_host.ZoneIdent(zone),
        traveling, label);
    return false;
}

void DotSystem::SetHiding(int32_t zone, int32_t persons, int32_t p)
{
    if (Known(zone, p, "SetHiding")) Zone(zone).hiding[static_cast<size_t>(p)] = std::max(persons, 0);
}

// Keeps only the latest origin and turn for each direction. An `Unknown` intent changes nothing.
void DotSystem::SetJourneyOrigin(int32_t zone, int32_t origin, Intent intent, int32_t p)
{
    if (!Known(zone, p, "SetJourneyOrigin")) return;
    ZoneDots& bundle = Zone(zone);
    const size_t i = static_cast<size_t>(p);
    if (intent == Intent::Advance) {
        bundle.lastAdvanceOrigin[i] = origin;
        bundle.lastAdvanceGameTurn[i] = m_host.GameTurn();
    } else if (intent == Intent::Retreat) {
        bundle.lastRetreatOrigin[i] = origin;
        bundle.lastRetreatGameTurn[i] = m_host.GameTurn();
    }
}

// Never answers null. Input it cannot use gives a journey without dots that is not entered in
// `journeys`, so the turn step never meets it.
std::shared_ptr<Journey> DotSystem::Move(
    int32_t from, int32_t to, int32_t amount, int32_t p, Intent intent, bool consider_hexes_outside_zone)
{
    if (amount < 1 || !Known(from, p, "Move") || !ZoneExistsAtIndex(to)) {
        if (amount < 0)
            Log::Error("Moving negative amount of person-dots ({0}) from {1} to {2} this isn't supported. Created a "
                       "dummy journey",
                amount, m_host.ZoneIdent(from), m_host.ZoneIdent(to));
        else if (amount == 0)
            Log::Warning("Moving zero person-dots from {1} to {2} this isn't well supported. Created a dummy journey",
                0, m_host.ZoneIdent(from), m_host.ZoneIdent(to));
        return std::make_shared<Journey>(
            *this, p, Intent::Unknown, std::vector<std::unique_ptr<Dot>> {}, from, to, consider_hexes_outside_zone);
    }
    // If nobody is present the amount becomes 0 and the journey is listed without dots; the next
    // turn step then drops it unstepped.
    if (const int32_t present = Get(from, p); present < amount) {
        Log::Debug("Taking more than there are. Clamping take.");
        amount = present;
    }
    auto journey = std::make_shared<Journey>(
        *this, p, intent, TakePopulation(from, amount, p), from, to, consider_hexes_outside_zone);
    journeys.push_back(journey);
    return journey;
}

void DotSystem::Reveal(int32_t zone, int32_t p, float duration)
{
    if (!Known(zone, p, "Reveal")) return;
    for (const std::unique_ptr<Dot>& dot : Zone(zone).dots[static_cast<size_t>(p)])
        dot->Reveal(duration);
}

// The order matters: regrouping may dispose of dots after the old fades were aged, so new ones
// start counting next turn. Journeys step before the standing dots, so a dot set down in a zone by
// its journey is stepped with that zone in the same turn.
void DotSystem::SimulateQ0()
{
    using korvun::engine::Bench;
    Bench::Sim().Begin("Dot grouping");
    // A fade lasts about a second; a dot still fading after two turn steps ran without frames (a headless
    // run), so it goes now rather than pile up.
    std::erase_if(m_leaving, [](Leaving& leaving) { return ++leaving.turns > 2; });
    // Two draws a zone every turn, nearly all of them no: taken inline, and handed back before a regrouping draws.
    static constexpr korvun::engine::RandDraws::Odds kRegroupOdds(0.1f);
    // Zones and indices are walked in a fixed order because each takes its draw from the same
    // generator; another order would give other layouts from the same seed.
    for (int32_t zone = 0; zone < NumZones(); ++zone)
        for (int32_t p = 0; p < numPopTypes; ++p)
            if (korvun::engine::RandDraws(m_layout).Chance(kRegroupOdds)) Regroup(zone, p);
    for (auto it = journeys.begin(); it != journeys.end();) {
        // The copy keeps the journey alive through its own step. Emptiness is tested before the
        // step and again after it, so a journey that ends now leaves the list in this same turn.
        const std::shared_ptr<Journey> journey = *it;
        const bool empty = journey->NumDots() == 0;
        if (!empty) journey->SimulateQ0();
        it = empty || journey->NumDots() == 0 ? journeys.erase(it) : std::next(it);
    }
    Bench::Sim().End("Dot grouping");
    Bench::Sim().Begin("Dot simulation");
    for (ZoneDots& bundle : perzone)
        for (auto& dots : bundle.dots)
            for (const std::unique_ptr<Dot>& dot : dots)
                dot->SimulateQ0();
    Bench::Sim().End("Dot simulation");
}

void DotSystem::ForEachDot(const std::function<void(const Dot&)>& visit) const
{
    for (const ZoneDots& bundle : perzone)
        for (const auto& dots : bundle.dots)
            for (const std::unique_ptr<Dot>& dot : dots)
                visit(*dot);
    for (const std::shared_ptr<Journey>& journey : journeys)
        if (journey->dots)
            for (const std::unique_ptr<Dot>& dot : *journey->dots)
                visit(*dot);
    for (const Leaving& leaving : m_leaving)
        visit(*leaving.dot);
}

void DotSystem::Frame(float dt, float realDt)
{
    // A dot that reaches its journey's end moves from the journey's list into a zone's while the frame runs:
    // the frame walks a list of the dots as they were when it began, kept from frame to frame so that a frame
    // allocates none.
    m_walking.clear();
    for (const ZoneDots& bundle : perzone)
        for (const auto& dots : bundle.dots)
            for (const std::unique_ptr<Dot>& dot : dots)
                m_walking.push_back(dot.get());
    for (const std::shared_ptr<Journey>& journey : journeys)
        if (journey->dots)
            for (const std::unique_ptr<Dot>& dot : *journey->dots)
                m_walking.push_back(dot.get());
    const korvun::engine::Bench::Suite::ScopedBench timed(korvun::engine::Bench::Frame(), "Random Rebel");
    for (Dot* dot : m_walking)
        dot->Frame(dt, realDt);
    // Here `Frame` answers whether the dot still has something to show; false ends its stay and
    // destroys it.
    std::erase_if(m_leaving, [dt, realDt](Leaving& leaving) { return !leaving.dot->Frame(dt, realDt); });
}

// Brings the zone nearer to a random target number of dots: too few are split, too many merged.
// The persons in the zone stay the same throughout.
void DotSystem::Regroup(int32_t zone, int32_t p)
{
    ZoneDots& bundle = Zone(zone);
    auto& dots = bundle.dots[static_cast<size_t>(p)];
    // Gives 3, 4 or 5, the upper end being exclusive. It also caps the target: a relative size of
    // 1 with 4 gives 14, cut to 4, while a size of 0.1 with 5 gives 1.5, rounded to 2.
    const int32_t rc = m_layout.RandomInt(3, 6);
    // Halves round to even, so a zone of relative size 0.25 and rc 4 aims at 4 dots, not 3 or 5.
    const int32_t target = std::min(
        rc, static_cast<int32_t>(std::nearbyint(m_host.RelativeZoneSize(zone) * static_cast<float>(rc + 10))));
    // The share of one dot if the persons were spread evenly, rounded up: 10 persons over 4 dots
    // give 3. With a target of 0 the division has no usable result, but then the size test below
    // fails before `perDot` is read.
    const float perDot = std::ceil(
        static_cast<float>(bundle.num_rebels[static_cast<size_t>(p)]) / static_cast<float>(std::max(target, 0)));
    bool split = false;
    // A split adds its new dot at the end and moves none: the pass walks the dots that were there when it began.
    for (size_t i = 0, before = dots.size(); i < before; ++i) {
        // A reference to the dot itself, so it holds even when a split makes the list reallocate.
        Dot& dot = *dots[i];
        if (static_cast<int32_t>(dots.size()) < target && static_cast<float>(dot.num_persons) > perDot)
            split = Split(zone, dot) != nullptr || split;
        // Asked separately, whatever the target says: a dot above `max_persons` is split even when
        // the zone already has enough dots, and one halved just above may be halved again.
        if (dot.num_persons > max_persons) split = Split(zone, dot) != nullptr || split;
    }
    // Merging waits for another turn, otherwise the halves just made could be joined again at
    // once.
    if (split) return;
    // At least two dots are left alone. This also means the list still holds a dot after the
    // smallest one is taken out below, so the draw for a partner has something to pick.
    const size_t most = static_cast<size_t>(std::max(target, 2));
    for (int attempt = 0; attempt < 9 && dots.size() > most; ++attempt) {
        auto smallest = std::min_element(
            dots.begin(), dots.end(), [](const std::unique_ptr<Dot>& a, const std::unique_ptr<Dot>& b) {
                return a->num_persons < b->num_persons;
            });
        // The last dot fills the gap, which avoids shifting the list. If the smallest is itself
        // the last, its slot is already empty and is simply popped.
        std::unique_ptr<Dot> small = std::move(*smallest);
        *smallest = std::move(dots.back());
        dots.pop_back();
        Dot& other = *dots[static_cast<size_t>(m_layout.RandomInt(0, static_cast<int32_t>(dots.size())))];
        // The sum has to stay below `max_persons`: with 7, dots of 3 and 3 merge, but 3 and 4 do
        // not. A refused dot goes back to the end, and the next attempt may draw another partner.
        // The limit on attempts ends the loop when no pair fits, as with three dots of 5.
        if (small->num_persons + other.num_persons < max_persons) {
            Dot::OnMerge(other, *small);
            other.num_persons += small->num_persons;
            small->num_persons = 0;
            Dispose(std::move(small), false);
        } else {
            dots.push_back(std::move(small));
        }
    }
    if (dots.size() > most) Log::Once("Had to merge (try) more than 10 dots. Giving up for this simulation step.");
}

// Compares only standing dots with `num_rebels`; hiding and travelling persons are not looked at.
// It goes through every zone before answering, so all mismatches reach the log, and it corrects
// none.
bool DotSystem::RunSelfCheck(const std::string& label) const
{
    bool mismatch = false;
    for (int32_t p = 0; p < numPopTypes; ++p)
        for (int32_t zone = 0; zone < NumZones(); ++zone) {
            const int32_t inDots = Zone(zone).CountPeople(p);
            const int32_t count = Get(zone, p);
            if (inDots == count) continue;
            Log::Warning("Dot self-check '{0}': zone '{1}' has {2} persons in dots but counts {3} (poptype {4}).",
                label, m_host.ZoneIdent(zone), inDots, count, p);
            mismatch = true;
        }
    return mismatch;
}

namespace {

/// What a count without a dot system reads through: no records, so every read takes the count's own number.
const std::vector<DotSystem::ZoneDots>& NoDotRecords()
{
    // Static, so the address `DotCount` stores stays valid. Having no bytes, it fails the range
    // check in `get` for every zone.
    static const std::vector<DotSystem::ZoneDots> none;
    return none;
}

/// Where in a zone's record the count of the index and field stands, in bytes from the record's start.
size_t CountPlace(int32_t p, DotCount::Field field)
{
    static_assert(std::is_standard_layout_v<DotSystem::ZoneDots>, "a count's place is taken by offsetof");
    // Each count is an array with one `int32_t` per index, so index 1 lies four bytes after index
    // 0.
    const auto index = static_cast<size_t>(p) * sizeof(int32_t);
    switch (field) {
    case DotCount::Field::Present:
        return offsetof(DotSystem::ZoneDots, num_rebels) + index;
    case DotCount::Field::Hiding:
        return offsetof(DotSystem::ZoneDots, hiding) + index;
    case DotCount::Field::Traveling:
        return offsetof(DotSystem::ZoneDots, traveling) + index;
    }
    return 0;
}

} // namespace

// Stores the address of the `perzone` vector and not of its data, so the count keeps working when
// the records are replaced; the system itself has to outlive it. A zone past the present end is
// accepted and becomes readable once there are enough records.
DotCount::DotCount(DotSystem* system, int32_t zone, int32_t p, Field field)
    : m_system(system)
    , m_records(system != nullptr ? &system->perzone : &NoDotRecords())
    , m_zone(zone)
    , m_p(p)
    , m_field(field)
{
    if (zone < 0 || p < 0 || p >= DotSystem::numPopTypes) {
        // No list of records can be this long, so `get` takes the `Unrecorded` path every time and
        // never uses `m_place`.
        m_recordEnd = std::numeric_limits<size_t>::max();
        return;
    }
    const size_t record = static_cast<size_t>(zone) * sizeof(DotSystem::ZoneDots);
    m_place = record + CountPlace(p, field);
    // The end of the whole record, not of the count: zone 2 can be read as soon as three full
    // records exist.
    m_recordEnd = record + sizeof(DotSystem::ZoneDots);
}

int32_t DotCount::Unrecorded() const
{
    return Bound() ? 0 : m_own;
}

// The own number is written only while the zone has no record. It is not carried over if the zone
// gets one later; reads then show the record's count.
DotCount& DotCount::operator=(int32_t persons)
{
    if (!Bound()) {
        m_own = persons;
        return *this;
    }
    switch (m_field) {
    case Field::Present:
        m_system->Set(m_zone, persons, m_p);
        break;
    case Field::Hiding:
        m_system->SetHiding(m_zone, persons, m_p);
        break;
    case Field::Traveling:
        // `ChangeTraveling` takes a difference, so the present value is subtracted: setting 5
        // where 3 are travelling passes 2.
        m_system->ChangeTraveling(m_zone, persons - get(), m_p, "set by the zone");
        break;
    }
    return *this;
}

} // namespace korvun::game
