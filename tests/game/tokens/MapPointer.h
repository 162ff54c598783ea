#pragma once

#include "tests/game/world/FixtureWorld.h"

#include "eng/input/Input.h"

namespace korvun::game::test {

/// The mouse over the fixture map, acting as finger -1. The fixture has no camera, so screen points are
/// world points; each call is one frame.
class MapPointer {
public:
    explicit MapPointer(FixtureWorld& fixture)
        : m_fixture(fixture)
    {
    }

    void Press(eng::Vector2 at)
    {
        Feed([at](eng::Input& in) { in.MouseButton(0, true, { at.x, at.y }); });
    }
    void MoveTo(eng::Vector2 at)
    {
        Feed([at](eng::Input& in) { in.MouseMove({ at.x, at.y }); });
    }
    void Release(eng::Vector2 at)
    {
        Feed([at](eng::Input& in) { in.MouseButton(0, false, { at.x, at.y }); });
    }
    void Tap(eng::Vector2 at)
    {
        Press(at);
        Release(at);
    }
    /// Press, move in steps to the end point, release there.
    void Drag(eng::Vector2 from, eng::Vector2 to, int steps = 4)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo({ from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t });
        }
        Release(to);
    }

private:
    void Feed(std::function<void(eng::Input&)> feed)
    {
        m_fixture.harness.GetBackend().QueueInput(std::move(feed));
        m_fixture.harness.Step(1);
    }

    FixtureWorld& m_fixture;
};

} // namespace korvun::game::test
