/*
 * Saves and loads the dots, their journeys and the generator they draw from, with the same code
 * for both directions, so the order of the Serialize calls is the file's layout and must match on
 * both sides. DotSystem's routine leads and calls those of Dot and Journey for each object it
 * holds. A dot's pointer to its journey is stored as a place in the journey list and turned back
 * into a pointer once everything is read. Loading fills the objects in place, so a value refused
 * with DataFormatError leaves what was read before it.
 */
#include "game/insurgents/Dot.h"
#include "game/insurgents/DotSystem.h"
#include "game/insurgents/Journey.h"

#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Phase;

namespace {

/// An enumeration stored as its number; loading refuses a number outside [0, last].
template <typename E> void SerializeNumbered(Context& context, E& value, int32_t last, const char* what)
{
    auto number = static_cast<int32_t>(value);
    context.Serialize(number);
    // The test comes before the cast, so a refused number never reaches value.
    if (number < 0 || number > last)
        throw DataFormatError(std::string("a dot's ") + what + " is " + std::to_string(number));
    value = static_cast<E>(number);
}

/// A tween of the dots' own (they use no custom curve): every field its next step reads.
void SerializeTween(Context& context, korvun::engine::Interpolator<float>& tween)
{
    context.Serialize(tween._from).Serialize(tween._to).Serialize(tween.current).Serialize(tween.t);
    context.Serialize(tween.showSpeed).Serialize(tween.hideSpeed);
    // Wave is the highest mode accepted, in saving as well as loading, so a mode numbered after it
    // needs this constant moved.
    constexpr auto kLastEasing = static_cast<int32_t>(korvun::engine::EasingMode::Wave);
    SerializeNumbered(context, tween.mode, kLastEasing, "easing");
    SerializeNumbered(context, tween.enqueuedMode, kLastEasing, "easing");
    context.Serialize(tween.isDirty).Serialize(tween.bounceRepetitions).Serialize(tween._dir);
    context.Serialize(tween.bounceDelay).Serialize(tween.bounceInDelay).Serialize(tween.bounceOutDelay);
    context.Serialize(tween.bounceDelayWait).Serialize(tween.doBounce);
}

/// A count written before the entries it counts; loading refuses a negative one.
int32_t SerializeCount(Context& context, size_t held, const char* what)
{
    // In saving, held is what gets written; in loading the number read replaces it, and the caller
    // must loop by the returned count, not by the size of its own list.
    auto count = static_cast<int32_t>(held);
    context.Serialize(count);
    if (count < 0) throw DataFormatError(std::string("the dots count ") + std::to_string(count) + " " + what);
    return count;
}

} // namespace

// The journey pointer is not stored here: DotSystem writes its index straight after this call.
// debugid is not stored either, so a loaded dot has the name its constructor gave it.
void Dot::SerializeCourse(Context& context)
{
    context.Serialize(num_persons).Serialize(poptype).Serialize(zone).Serialize(travelZone);
    context.Serialize(pos).Serialize(goal).Serialize(dir);
    SerializeTween(context, speed);
    context.Serialize(color).Serialize(swayTime).Serialize(swayMagnitude).Serialize(swayMagnitudeMax);
    context.Serialize(alpha).Serialize(alphaDir).Serialize(alphaSpeed).Serialize(destroyAndDissipate);
    SerializeTween(context, ambientFadingAnimation);
    SerializeNumbered(context, state, static_cast<int32_t>(State::visible), "state");
    context.Serialize(delay.length).Serialize(delay.elapsed).Serialize(delay.running);
    context.Serialize(hiddenTime).Serialize(visibleTime).Serialize(forceAlwaysHidden).Serialize(forceAlwaysVisible);
    SerializeTween(context, scaleinterpolation);
    // The optional must hold a vector before it can be read into, hence the emplace in loading.
    // Without a route in the file, any route held before is dropped below.
    const bool routed = context.IfTrueDuringSave(route.has_value(), [&] {
        if (context.phase == Phase::Loading) route.emplace();
        context.Serialize(*route);
    });
    if (!routed) route.reset();
    context.Serialize(routeIndex).Serialize(endHexGoal).Serialize(currentHexGoal).Serialize(perpOffset);
    context.Serialize(_transfering).Serialize(m_local);
    context.Serialize(m_look.position).Serialize(m_look.alpha).Serialize(m_look.scale).Serialize(m_look.color);
    const bool destroyed = context.IfTrueDuringSave(m_destroyAnimationAt.has_value(), [&] {
        if (context.phase == Phase::Loading) m_destroyAnimationAt.emplace();
        context.Serialize(*m_destroyAnimationAt);
    });
    if (!destroyed) m_destroyAnimationAt.reset();
    // The test runs in saving too, so a dot whose poptype is still the initial -1 cannot be
    // written.
    if (poptype < 0 || poptype >= DotSystem::numPopTypes)
        throw DataFormatError("a dot is of the population index " + std::to_string(poptype));
}

void Journey::SerializeCourse(Context& context)
{
    context.Serialize(from).Serialize(to).Serialize(location).Serialize(poptype);
    SerializeNumbered(context, intent, static_cast<int32_t>(Intent::Advance), "journey's intent");
    context.Serialize(dots_arrived).Serialize(considerOutsideZone).Serialize(m_claimed);
    // The set passes through a vector in its sorted order, and rebuilding it folds any repeated
    // entry read from a file into one.
    std::vector<int32_t> entered(arrows.begin(), arrows.end());
    context.Serialize(entered);
    arrows = std::set<int32_t>(entered.begin(), entered.end());
    context.Serialize(zonesAlongJourney);
    const bool lent = context.IfTrueDuringSave(releasebundles.has_value(), [&] {
        if (context.phase == Phase::Loading) releasebundles.emplace();
        const int32_t count = SerializeCount(context, releasebundles->size(), "persons lent");
        // Read one at a time: a count the file cannot hold ends at the file's end, with no room taken for it first.
        for (int32_t i = 0; i < count; ++i) {
            ReleaseBundle& loan = context.phase == Phase::Loading ? releasebundles->emplace_back()
                                                                  : (*releasebundles)[static_cast<size_t>(i)];
            context.Serialize(loan.zone).Serialize(loan.num_persons);
        }
    });
    if (!lent) releasebundles.reset();
    // The fields are checked against the map only in loading, once all of them have been read.
    if (context.phase != Phase::Loading) return;
    // A journey may have noZone as its from, to or location, but a loan further down must name a
    // zone that exists.
    const auto known = [this](int32_t zone) { return zone == DotMap::noZone || dotsystem.ZoneExistsAtIndex(zone); };
    if (poptype < 0 || poptype >= DotSystem::numPopTypes)
        throw DataFormatError("a journey is of the population index " + std::to_string(poptype));
    if (!known(from) || !known(to) || !known(location))
        throw DataFormatError("a journey runs between zones " + std::to_string(from) + " and " + std::to_string(to)
            + " of " + std::to_string(dotsystem.NumZones()));
    if (releasebundles)
        for (const ReleaseBundle& loan : *releasebundles)
            if (!dotsystem.ZoneExistsAtIndex(loan.zone))
                throw DataFormatError("a journey lends persons to the zone " + std::to_string(loan.zone));
}

// Journeys are matched by address, not by content, so two alike keep separate places; one not in
// the list gives -1.
int32_t DotSystem::JourneyIndex(const Journey& journey) const
{
    int32_t index = 0;
    for (const std::shared_ptr<Journey>& held : journeys) {
        if (held.get() == &journey) return index;
        ++index;
    }
    return -1;
}

std::shared_ptr<Journey> DotSystem::JourneyAt(int32_t index) const
{
    // An index outside the list gives null. With three journeys 0 to 2 are valid, and -1, which
    // stands for no journey, is not.
    if (index < 0 || index >= static_cast<int32_t>(journeys.size())) return nullptr;
    return *std::next(journeys.begin(), index);
}

void DotSystem::SerializeCourse(Context& context)
{
    const bool loading = context.phase == Phase::Loading;
    auto layoutWord = static_cast<int32_t>(m_layout.GetState());
    context.Serialize(layoutWord);
    const int32_t zones = SerializeCount(context, perzone.size(), "zones");
    if (loading) {
        if (zones != NumZones())
            throw DataFormatError("the dots are kept for " + std::to_string(zones) + " zones, and the map has "
                + std::to_string(NumZones()));
        // serializeDots appends each dot and then finds it by its place counted from zero, so the
        // lists must be empty before reading starts. The zone count is tested first, so a save for
        // another number of zones throws before Clear runs.
        Clear();
    }
    // Where each dot on a journey walks for, by the journey's place in the list (-1 for none), once all are read.
    std::vector<std::pair<Dot*, int32_t>> walkingFor;
    // The zones' dots are read before any journey exists, so loading only notes each index here.
    // The noted pointers stay good while the lists grow, because each dot is held by a unique_ptr
    // and does not move.
    const auto serializeDot = [&](Dot& dot) {
        dot.SerializeCourse(context);
        int32_t journey = !loading && dot.newjourney != nullptr ? JourneyIndex(*dot.newjourney) : -1;
        context.Serialize(journey);
        if (loading) walkingFor.emplace_back(&dot, journey);
    };
    const auto serializeDots = [&](std::vector<std::unique_ptr<Dot>>& dots, const char* what) {
        const int32_t count = SerializeCount(context, dots.size(), what);
        for (int32_t i = 0; i < count; ++i) {
            if (loading) dots.push_back(std::make_unique<Dot>(*this));
            serializeDot(*dots[static_cast<size_t>(i)]);
        }
    };
    for (ZoneDots& bundle : perzone)
        for (size_t p = 0; p < static_cast<size_t>(numPopTypes); ++p) {
            context.Serialize(bundle.num_rebels[p]).Serialize(bundle.traveling[p]).Serialize(bundle.hiding[p]);
            context.Serialize(bundle.lastAdvanceOrigin[p]).Serialize(bundle.lastRetreatOrigin[p]);
            context.Serialize(bundle.lastAdvanceGameTurn[p]).Serialize(bundle.lastRetreatGameTurn[p]);
            serializeDots(bundle.dots[p], "dots in a zone");
        }
    const int32_t journeyCount = SerializeCount(context, journeys.size(), "journeys");
    for (int32_t i = 0; i < journeyCount; ++i) {
        // These arguments only fill the constructor: the journey's own SerializeCourse overwrites
        // the zones, population and intent, and its dots are set just after.
        if (loading)
            journeys.push_back(std::make_shared<Journey>(
                *this, rebel_pop, Intent::Unknown, std::vector<std::unique_ptr<Dot>> {}, noZone, noZone, false));
        Journey& journey = *JourneyAt(i);
        journey.SerializeCourse(context);
        // A journey with no list of dots is stored apart from one whose list is empty, and loads
        // back as such.
        const bool underWay = context.IfTrueDuringSave(journey.dots.has_value(), [&] {
            if (loading) journey.dots.emplace();
            serializeDots(*journey.dots, "dots on a journey");
        });
        if (!underWay) journey.dots.reset();
    }
    const int32_t leavingCount = SerializeCount(context, m_leaving.size(), "dots leaving");
    for (int32_t i = 0; i < leavingCount; ++i) {
        if (loading) m_leaving.push_back({ std::make_unique<Dot>(*this), 0 });
        Leaving& leaving = m_leaving[static_cast<size_t>(i)];
        serializeDot(*leaving.dot);
        context.Serialize(leaving.turns);
    }
    if (!loading) return;
    for (const auto& [dot, journey] : walkingFor) {
        // Of three journeys a dot may name 0, 1 or 2, or -1 for none; anything else would make
        // JourneyAt return null and is refused first.
        if (journey < -1 || journey >= journeyCount)
            throw DataFormatError(
                "a dot walks for the journey " + std::to_string(journey) + " of " + std::to_string(journeyCount));
        // The dot gets a plain pointer that owns nothing; the journeys list keeps the journey
        // alive.
        dot->newjourney = journey < 0 ? nullptr : JourneyAt(journey).get();
        if (dot->zone != noZone && !ZoneExistsAtIndex(dot->zone))
            throw DataFormatError("a dot stands in the zone " + std::to_string(dot->zone));
    }
    for (const ZoneDots& bundle : perzone)
        for (size_t p = 0; p < static_cast<size_t>(numPopTypes); ++p)
            for (const int32_t origin : { bundle.lastAdvanceOrigin[p], bundle.lastRetreatOrigin[p] })
                if (origin != noZone && !ZoneExistsAtIndex(origin))
                    throw DataFormatError("a zone's insurgents came from the zone " + std::to_string(origin));
    // The save lent the travellers of running operations to the zones they stood in, and the saving game took
    // them back once the file was written: so does the loaded one.
    for (const std::shared_ptr<Journey>& journey : journeys)
        if (journey->releasebundles) journey->Unrelease();
    // The generator's state was read first but is put back last, because each Dot made during
    // loading draws from the same generator. Set any earlier, it would have moved on and the
    // loaded game would draw other numbers than the saved one.
    m_layout.SetState(static_cast<uint32_t>(layoutWord));
}

} // namespace korvun::game
