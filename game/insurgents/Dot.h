#pragma once

#include "foundation/geometry/Interpolator.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvun::engine {
class Context;
} // namespace korvun::engine

namespace korvun::game {

class DotSystem;
class Journey;

/// One marker on the map standing for a group of persons of one population index in a zone. In a zone it
/// wanders between random points; on a journey it follows its hex route, keeping to the middle of roads and
/// swaying beside the route elsewhere, and tells its journey which hexes it completed. Insurgent dots show
/// and hide by turns, for times that depend on the zone's intel; army dots show only while they walk to a
/// new zone or hex.
///
/// Everything a dot draws comes from its dot system's own generator, and its look (position, alpha, scale,
/// tint) is state the map view reads: the rules never wait on the picture.
class Dot {
public:
    enum class State : int32_t { hidden = 0, visible = 2 };

    /// A seconds count of its own, run on real time (the frame's unscaled time).
    struct RealTimer {
        float length = 0.0f;
        float elapsed = 0.0f;
        bool running = false;

        void Start(float seconds)
        {
            length = seconds;
            elapsed = 0.0f;
            running = true;
        }
        bool Elapsed() const { return elapsed >= length; }
    };

    /// What the map view draws of the dot this frame.
    struct Look {
        eng::Vector2 position;
        float alpha = 0.0f;
        eng::Vector3 scale { 1.0f, 1.0f, 1.0f };
        eng::Color color { 1.0f, 1.0f, 1.0f, 1.0f };
    };

    /// A bare dot of no system: it holds persons but never walks.
    Dot();
    /// A dot woken up for its system: faded out, a random sway and walking speed, its size applied.
    explicit Dot(DotSystem& system);

    /// Places the dot at a random hex of the zone, with another as its goal, hidden and fading in.
    void InitWithZone(int32_t zoneIndex, int32_t populationIndex);

    bool isTransfering() const { return _transfering; }
    /// Moving to a new zone or hex walks faster; arriving slows to a random stroll.
    void SetTransfering(bool transfering);

    /// A random hex of the dot's zone a dot may stand on, or none.
    int32_t GetNewRandomGoal();
    /// Joins the zone and walks to its centre or a random hex of it; a route being followed is dropped.
    void MoveTo(int32_t zoneIndex, bool moveToCenter);
    /// Walks to the hex and joins its zone (a hex of no zone keeps the zone the dot was in).
    void MoveToHex(int32_t hex);
    /// Starts following a route of hexes, or (none) goes back to wandering in the dot's zone.
    void Route(std::optional<std::vector<int32_t>> hexes);
    /// One step of route following; false when there is no route to follow.
    bool Follow();
    /// The hex of the current route step, or none off a route.
    int32_t GetRouteHex() const;

    /// Shows an insurgent dot at once for that long.
    void Reveal(float seconds);
    void SetColor(eng::Color tint);
    eng::Color GetColor() const { return color; }
    void SetAlpha(float value);

    /// The turn's step: the zone under the dot says whether its insurgents are forced shown or hidden.
    void SimulateQ0();
    /// One frame of walking, fading and sizing. False once the dot has faded out for good.
    bool Frame(float dt, float realDt);

    /// Fades out over about a second, then the dot is gone.
    void DissipateAndDestroyFade();
    /// Vanishes at once with the destroy animation.
    void DissipateAndDestroyAnimated();
    static void OnSplit(const Dot& source, Dot& newDot);
    static void OnMerge(const Dot& victor, const Dot& loser);
    float ComputeZ(eng::Vector2 position) const;
    /// Writes or reads all the dot walks, fades and sways by, so a loaded game's dot goes on as it was; its
    /// journey is the caller's to restore.
    void SerializeCourse(korvun::engine::Context& context);

    eng::Vector2 LocalPosition() const { return m_local; }
    const Look& GetLook() const { return m_look; }
    const std::optional<std::vector<int32_t>>& CurrentRoute() const { return route; }
    /// Where the destroy animation plays, once the dot was destroyed with it.
    const std::optional<eng::Vector2>& DestroyAnimationAt() const { return m_destroyAnimationAt; }

    int32_t num_persons = -1;
    int32_t poptype = -1;
    int32_t zone = -1;
    /// The zone whose travelling count holds this dot's persons while it is on a journey.
    int32_t travelZone = -1;
    eng::Vector2 pos;
    eng::Vector2 goal;
    eng::Vector2 dir;
    korvun::engine::Interpolator<float> speed { 15.0f, 15.0f, 0.5f, korvun::engine::EasingMode::Linear, false, 0.0f };
    eng::Color color { 1.0f, 1.0f, 1.0f, 1.0f };
    float swayTime = 0.0f;
    float swayMagnitude = 10.0f;
    float swayMagnitudeMax = 10.0f;
    float alpha = 0.0f;
    float alphaDir = 1.0f;
    float alphaSpeed = 1.12f;
    bool destroyAndDissipate = false;
    korvun::engine::Interpolator<float> ambientFadingAnimation { 0.0f, 1.0f, 0.5f, korvun::engine::EasingMode::Wave,
        false, 0.0f };
    State state = State::hidden;
    RealTimer delay;
    float hiddenTime = 1.0f;
    float visibleTime = 0.75f;
    bool forceAlwaysHidden = false;
    bool forceAlwaysVisible = false;
    korvun::engine::Interpolator<float> scaleinterpolation { 1.0f, 1.0f, 0.4f, korvun::engine::EasingMode::EaseIn2,
        false, 0.0f };
    std::optional<std::vector<int32_t>> route;
    int32_t routeIndex = 0;
    int32_t endHexGoal = -1;
    int32_t currentHexGoal = -1;
    float perpOffset = 2.5f;
    Journey* newjourney = nullptr;
    DotSystem* dotSystem = nullptr;
    std::string debugid;

private:
    float RandomFloat(float min, float max);
    float RandomSpeed() { return RandomFloat(5.0f, 15.0f); }
    float Sway() const;
    void Translate(float dt);
    void Visibility(float dt, float realDt);
    void ApplySize(float dt);
    void calculatePerpOffset();
    eng::Vector2 HexPosition(int32_t hex) const;

    bool _transfering = false;
    eng::Vector2 m_local;
    Look m_look;
    std::optional<eng::Vector2> m_destroyAnimationAt;
};

} // namespace korvun::game
