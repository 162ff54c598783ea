/*
 * Moves, fades and sizes one marker on the map, and steers it along a hex route when it has one.
 * Frame drives it: it steps speed and alpha, then runs Translate, Visibility and ApplySize, which
 * write what is drawn into m_look. Translate asks Follow first, which turns dir along the route
 * and tells the journey of each hex passed; off a route the dot heads straight for goal. Random
 * draws come from the dot system's shared generator, so adding or reordering one changes those
 * after it.
 */
#include "game/insurgents/Dot.h"

#include "game/insurgents/DotMap.h"
#include "game/insurgents/DotSystem.h"
#include "game/insurgents/Journey.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace korvun::game {

using korvun::engine::InterpolatorExtensions;
using korvun::engine::Log;

namespace {

constexpr float kShortest = 0.00001f;
/// How far ahead of the dot's nearest route point it steers.
constexpr float kLookAhead = 50.0f;

// A vector shorter than kShortest gives the zero vector, so a dot standing on its goal gets no
// direction rather than a division by zero.
eng::Vector2 Unit(eng::Vector2 v)
{
    const float length = v.Magnitude();
    return length < kShortest ? eng::Vector2 {} : v / length;
}

/// The point of segment ab nearest to p.
eng::Vector2 Nearest(eng::Vector2 a, eng::Vector2 b, eng::Vector2 p)
{
    // Projects p on ab and holds the share t to the segment. With a (0, 0), b (10, 0) and p (4,
    // 3), t is 40 / 100 and the result (4, 0); for p (14, 3) t stops at 1, which gives b.
    const eng::Vector2 ab = b - a;
    const float length2 = eng::Vector2::Dot(ab, ab);
    if (length2 <= 0.0f) return a;
    const float t = std::clamp(eng::Vector2::Dot(p - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

float SquaredDistance(eng::Vector2 a, eng::Vector2 b)
{
    const eng::Vector2 d = a - b;
    return eng::Vector2::Dot(d, d);
}

} // namespace

Dot::Dot() = default;

Dot::Dot(DotSystem& system)
    : dotSystem(&system)
{
    // Debug names only: a counter for the whole process, never read by a rule.
    static int32_t s_made = 0;
    debugid = "dot_" + std::to_string(s_made++);
    SetAlpha(0.0f);
    swayTime = RandomFloat(0.0f, 5000.0f);
    const float stroll = RandomSpeed();
    speed = korvun::engine::Interpolator<float>(stroll, stroll, 0.5f, korvun::engine::EasingMode::Linear, false, 0.0f);
    scaleinterpolation.SetSpeed(RandomFloat(0.3f, 0.5f));
    ApplySize(0.0f);
}

float Dot::RandomFloat(float min, float max)
{
    return dotSystem != nullptr ? dotSystem->LayoutRand().RandomFloat(min, max) : min;
}

// Without a map or a hex the answer is the dot's own pos, so the way left to it measures zero.
eng::Vector2 Dot::HexPosition(int32_t hex) const
{
    const DotMap* map = dotSystem != nullptr ? dotSystem->Map() : nullptr;
    return map != nullptr && hex != DotMap::noHex ? map->HexPosition(hex) : pos;
}

void Dot::InitWithZone(int32_t zoneIndex, int32_t populationIndex)
{
    zone = zoneIndex;
    poptype = populationIndex;
    if (const int32_t start = GetNewRandomGoal(); start != DotMap::noHex) {
        pos = HexPosition(start);
        m_local = pos;
    }
    const int32_t next = GetNewRandomGoal();
    goal = next != DotMap::noHex ? HexPosition(next) : pos;
    state = State::hidden;
    ambientFadingAnimation
        = korvun::engine::Interpolator<float>(0.0f, 1.0f, 0.5f, korvun::engine::EasingMode::Wave, false, 0.0f);
    ambientFadingAnimation.FadeIn();
}

// Passing false draws a new strolling speed of 5 to 15 each time, even for a dot already
// strolling.
void Dot::SetTransfering(bool transfering)
{
    _transfering = transfering;
    speed.SetNewTargetValue(transfering ? 30.0f : RandomSpeed());
}

int32_t Dot::GetNewRandomGoal()
{
    DotMap* map = dotSystem != nullptr ? dotSystem->Map() : nullptr;
    if (map == nullptr || zone == DotMap::noZone) return DotMap::noHex;
    return map->RandomTraversableHex(zone, dotSystem->LayoutRand());
}

void Dot::MoveTo(int32_t zoneIndex, bool moveToCenter)
{
    zone = zoneIndex;
    const DotMap* map = dotSystem != nullptr ? dotSystem->Map() : nullptr;
    if (moveToCenter && map != nullptr) {
        goal = map->ZonePosition(zoneIndex);
    } else if (const int32_t hex = GetNewRandomGoal(); hex != DotMap::noHex) {
        goal = HexPosition(hex);
    }
    SetTransfering(true);
    route.reset();
    routeIndex = std::numeric_limits<int32_t>::max();
}

void Dot::MoveToHex(int32_t hex)
{
    const DotMap* map = dotSystem != nullptr ? dotSystem->Map() : nullptr;
    if (map == nullptr || hex == DotMap::noHex) return;
    goal = map->HexPosition(hex);
    currentHexGoal = hex;
    if (const int32_t hexZone = map->HexZone(hex); hexZone != DotMap::noZone)
        zone = hexZone;
    else
        Log::Info("Dot moved onto water. Now Pretending it's part of the previous zone.");
    SetTransfering(true);
}

void Dot::Route(std::optional<std::vector<int32_t>> hexes)
{
    if (hexes.has_value()) {
        if (hexes->empty()) {
            Log::Warning("A dot just generated an empty or null route");
            return;
        }
        route = std::move(hexes);
        // This goal lasts only if MoveToHex returns early for want of a map or a hex; otherwise
        // the first hex replaces it.
        goal = m_local;
        endHexGoal = route->back();
        routeIndex = 0;
        MoveToHex(route->front());
        return;
    }
    route.reset();
    // MoveToHex marks the dot as transferring, so SetTransfering(false) has to come after it for
    // the dot to stroll.
    MoveToHex(GetNewRandomGoal());
    dir = {};
    if (const int32_t next = GetNewRandomGoal(); next != DotMap::noHex) goal = HexPosition(next);
    SetTransfering(false);
}

int32_t Dot::GetRouteHex() const
{
    if (!route || routeIndex < 0 || routeIndex >= static_cast<int32_t>(route->size())) return DotMap::noHex;
    return (*route)[static_cast<size_t>(routeIndex)];
}

float Dot::Sway() const
{
    return korvun::Utils::PerlinNoise(-swayMagnitude, swayMagnitude, swayTime);
}

void Dot::calculatePerpOffset()
{
    const DotMap* map = dotSystem != nullptr ? dotSystem->Map() : nullptr;
    // On a route the offset is 0 on a road hex, which takes the sway out of Follow's carrot, and 1
    // on any other hex.
    if (route) {
        const int32_t hex = GetRouteHex();
        perpOffset = route->empty() || map == nullptr || hex == DotMap::noHex || !map->HexIsRoad(hex) ? 1.0f : 0.0f;
        return;
    }
    const float magnitude = RandomFloat(2.25f, 22.0f);
    perpOffset = RandomFloat(0.0f, 100.0f) < 50.0f ? -magnitude : magnitude;
}

// Steers for a point ahead on the route rather than for the next hex, which rounds the corners.
// True tells Translate to use dir as set and measure the way to endHexGoal; false sends it
// straight for goal.
bool Dot::Follow()
{
    if (!route || route->empty() || routeIndex < 0 || routeIndex >= static_cast<int32_t>(route->size())) return false;
    const std::vector<int32_t>& hexes = *route;
    const int32_t last = static_cast<int32_t>(hexes.size()) - 1;
    const int32_t before = routeIndex;
    // Clamping allows asking for the hex after the last: on a route of three hexes at(3) gives the
    // third again.
    auto at = [&](int32_t i) { return HexPosition(hexes[static_cast<size_t>(std::clamp(i, 0, last))]); };

    const eng::Vector2 p = m_local;
    const eng::Vector2 b = at(routeIndex + 1);
    const eng::Vector2 q = Nearest(at(routeIndex), b, p);
    // The limit is squared, so q must lie within 0.00001 of b. Nearest stops at b for a dot beyond
    // the end, so overshooting completes the step too.
    if (SquaredDistance(q, b) < 1e-10f) {
        calculatePerpOffset();
        ++routeIndex;
    }

    // The carrot: 50 units on along the route from the nearest point, past its end on the last segment's line.
    eng::Vector2 carrot = q;
    eng::Vector2 along = Unit(b - at(routeIndex));
    float left = kLookAhead;
    // With segments of 30 and 40 ahead, the first leaves 20 of the 50 and the carrot lands 20
    // units into the second. Segments of no length, such as between repeated hexes, are skipped
    // because they have no direction.
    for (int32_t i = routeIndex; left > 0.0f; ++i) {
        const eng::Vector2 end = at(i + 1);
        const eng::Vector2 segment = end - carrot;
        const float length = segment.Magnitude();
        if (i + 1 > last || length < kShortest) {
            if (i + 1 > last) {
                carrot += along * left;
                break;
            }
            continue;
        }
        along = segment / length;
        if (length >= left) {
            carrot += along * left;
            break;
        }
        carrot = end;
        left -= length;
    }
    // The shift is at right angles to the last segment used: with perpOffset at 1, a sway of 4
    // moves the carrot 20 units aside.
    carrot += eng::Vector2 { along.y, -along.x } * (Sway() * perpOffset * 5.0f);

    const eng::Vector2 desired = Unit(carrot - p);
    dir = Unit(dir + (desired - dir) * 0.35f);
    // A dot nearer to the carrot than to its segment is done with that step, so one call can move
    // the index on by two.
    if (eng::Vector2::Distance(p, q) > eng::Vector2::Distance(p, carrot)) ++routeIndex;

    if (routeIndex != before) {
        calculatePerpOffset();
        routeIndex = std::clamp(routeIndex, 0, last);
        const int32_t now = routeIndex;
        // The zone changes before the journey is told. If the index went from 1 to 3, the journey
        // hears of the move from 1 to 2, then from 2 to 3, unless it answers false to the first.
        MoveToHex(hexes[static_cast<size_t>(now)]);
        // The journey may drop the dot into a zone, which ends its route: the hexes are read before that.
        const std::vector<int32_t> passed(hexes.begin() + before, hexes.begin() + now + 1);
        if (newjourney != nullptr)
            for (size_t i = 0; i + 1 < passed.size(); ++i)
                if (!newjourney->OnDotArrived(*this, passed[i], passed[i + 1])) break;
    }
    // The journey ended the route during its call; true still lets Translate finish the frame with
    // dir as it stands.
    if (!route) return true;
    if (routeIndex >= last) {
        // A route planned from inside the destination crosses no border into it: the dot is there all the same.
        if (newjourney != nullptr && zone == newjourney->to) {
            newjourney->OnDotArrived(*this, DotMap::noHex, hexes[static_cast<size_t>(last)]);
            if (!route) return true;
        }
        Route(std::nullopt);
        return false;
    }
    return true;
}

// With the state set to visible, the end of the delay starts a fade out. During the military intro
// the delay is zero, so an insurgent dot starts that fade at the next Visibility call.
void Dot::Reveal(float seconds)
{
    const DotMap* map = dotSystem != nullptr ? dotSystem->Map() : nullptr;
    ambientFadingAnimation.Goto(1);
    InterpolatorExtensions::Interpolate(ambientFadingAnimation, 0.0f);
    state = State::visible;
    delay.Start(map != nullptr && map->MilitaryIntroActive() ? 0.0f : seconds);
    alpha = 1.0f;
}

void Dot::SetColor(eng::Color tint)
{
    color = tint;
    // The drawn alpha comes from the fade and not from the tint, so a new tint does not make a
    // faded dot flash up.
    m_look.color = { tint.r, tint.g, tint.b, m_look.alpha };
}

void Dot::SetAlpha(float value)
{
    if (m_look.alpha == value) return;
    m_look.alpha = value;
    m_look.color.a = value;
}

void Dot::SimulateQ0()
{
    const DotMap* map = dotSystem != nullptr ? dotSystem->Map() : nullptr;
    if (poptype == DotSystem::rebel_pop && map != nullptr) {
        // The zone under the drawn position counts, because MoveToHex sets the zone field before
        // the dot has walked there.
        const int32_t under = map->ZoneAt(m_local);
        const DotMap::ZoneLook look = under != DotMap::noZone ? map->Look(under) : DotMap::ZoneLook {};
        forceAlwaysHidden = look.force_rebels_hidden;
        forceAlwaysVisible = look.force_rebels_visible;
    }
    if (num_persons < 1)
        Log::Warning("Dot in {0} has {1} dots",
            dotSystem != nullptr ? dotSystem->ZoneIdent(zone) : std::string("(NULL)"), num_persons);
}

bool Dot::Frame(float dt, float realDt)
{
    InterpolatorExtensions::Interpolate(speed, dt);
    // The end of a fade is noticed on the frame after alpha crossed its limit, and a leaving dot
    // then returns false before it moves again.
    if (alpha <= 0.0f && alphaDir < 0.0f) {
        alpha = 0.0f;
        alphaDir = 0.0f;
        if (destroyAndDissipate) return false;
    } else if (alpha >= 1.0f && alphaDir > 0.0f) {
        alpha = 1.0f;
        alphaDir = 0.0f;
    } else {
        alpha += dt * alphaDir * alphaSpeed;
    }
    swayTime += dt * 0.1f;
    Translate(dt);
    Visibility(dt, realDt);
    ApplySize(dt);
    return true;
}

void Dot::Translate(float dt)
{
    eng::Vector2 remaining;
    if (Follow()) {
        // The way left runs to the route's last hex, so passing the hexes between does not count
        // as arriving.
        remaining = HexPosition(endHexGoal) - pos;
    } else {
        remaining = goal - pos;
        dir = Unit(remaining);
    }
    const float current = speed;
    // Sway restarts from zero after an arrival and grows with the distance walked: a maximum of 10
    // is reached after 10 units.
    swayMagnitude = std::min(swayMagnitudeMax, swayMagnitude + current * dt);
    const eng::Vector2 step = dir * (current * dt);
    const float sway = Sway();
    eng::Vector2 offset { -dir.y * sway, dir.x * sway };
    if (step.Magnitude() >= remaining.Magnitude()) {
        // Arrived: the sway is folded into the position so the picture does not jump.
        pos += offset;
        swayMagnitude = 0.0f;
        offset = {};
        if (const int32_t next = GetNewRandomGoal(); next != DotMap::noHex) goal = HexPosition(next);
        if (_transfering) {
            SetTransfering(false);
            SetColor(color);
        }
    } else {
        pos += step;
    }
    m_local = pos + offset;
    m_look.position = m_local;
}

// Army dots fade by alpha alone. Insurgent dots multiply it by a cycle of waits and fades, where
// state names the side being waited on and the end of the wait starts the fade to the other.
void Dot::Visibility(float dt, float realDt)
{
    float shown = alpha;
    // A dot on its way out keeps fading whatever it would show otherwise, so it is always destroyed.
    const bool leaving = destroyAndDissipate;
    if (poptype != DotSystem::rebel_pop) {
        if (!leaving) alphaDir = _transfering ? 1.0f : -1.0f;
    } else {
        // The state is set to the side being left, so forced hiding picks the fade out below. With
        // both flags set the second line wins and the dot is shown.
        if (forceAlwaysHidden) state = State::visible;
        if (forceAlwaysVisible) state = State::hidden;
        if (delay.running) delay.elapsed += realDt;
        const bool forced = forceAlwaysHidden || forceAlwaysVisible;
        if ((delay.running && delay.Elapsed()) || forced) {
            delay.running = false;
            if (state == State::visible)
                ambientFadingAnimation.FadeOut();
            else
                ambientFadingAnimation.FadeIn();
            // A forcing rule shows or hides the dot at once rather than over the fade.
            if (forced) ambientFadingAnimation.Goto(state == State::visible ? -1 : 1);
        }
        InterpolatorExtensions::Interpolate(ambientFadingAnimation, dt);
        if (!ambientFadingAnimation.ShouldInterpolate() && !delay.running) {
            const DotMap* map = dotSystem != nullptr ? dotSystem->Map() : nullptr;
            const DotMap::ZoneLook look
                = map != nullptr && zone != DotMap::noZone ? map->Look(zone) : DotMap::ZoneLook {};
            // More intel shortens the hidden wait and lengthens the visible one. At 0.5 the dot
            // hides for 0.5 to 2.5 seconds and shows for up to about 4.1 (1.5 to the power 3.5);
            // at zero it hides for 1 to 8 and the visible wait is zero.
            const float intel = look.adjusted_intel;
            if (state == State::visible) {
                state = State::hidden;
                if (look.full_intel)
                    hiddenTime = 0.0f;
                else if (intel > 0.0f)
                    hiddenTime = RandomFloat(1.0f, 5.0f) * (1.0f - intel);
                else
                    hiddenTime = RandomFloat(1.0f, 8.0f);
                delay.Start(hiddenTime);
            } else {
                state = State::visible;
                visibleTime = intel > 0.0f ? RandomFloat(0.0f, std::pow(intel + 1.0f, 3.5f)) : 0.0f;
                delay.Start(visibleTime);
            }
        }
        shown = alpha * ambientFadingAnimation;
    }
    SetAlpha(std::clamp(shown, 0.0f, 1.0f));
}

void Dot::ApplySize(float dt)
{
    const float target = static_cast<float>(num_persons);
    if (num_persons >= 0 && scaleinterpolation.to() != target) scaleinterpolation.SetNewTargetValue(target);
    if (!InterpolatorExtensions::Interpolate(scaleinterpolation, dt)) return;
    const float scale = dotSystem != nullptr ? dotSystem->dotScale : 1.0f;
    // The root makes the area grow with the persons, not the width: 100 persons give 8 times
    // dotScale and 400 give 16.
    const float s = std::abs(std::sqrt(std::max(static_cast<float>(scaleinterpolation), 0.0f))) * 0.8f * scale;
    m_look.scale = { s, s, scale };
}

void Dot::DissipateAndDestroyFade()
{
    destroyAndDissipate = true;
    alphaDir = -1.0f;
    ambientFadingAnimation.Goto(1);
}

void Dot::DissipateAndDestroyAnimated()
{
    destroyAndDissipate = true;
    // At -100 and the default alphaSpeed, a frame of 1/60 second takes about 1.9 off alpha, so one
    // step empties it and the next Frame returns false.
    alphaDir = -100.0f;
    m_destroyAnimationAt = m_local;
}

void Dot::OnSplit(const Dot& source, Dot& newDot)
{
    // Only the place is copied, so the new dot starts where its source is drawn; zone, persons and
    // route stay its own.
    newDot.pos = source.pos;
    newDot.m_local = source.m_local;
    newDot.m_look.position = source.m_local;
}

void Dot::OnMerge(const Dot&, const Dot&) { }

float Dot::ComputeZ(eng::Vector2) const
{
    return 0.0f;
}

} // namespace korvun::game
