/*
 * Queues thick line segments and draws them as quads when the immediate drawing event fires. New
 * segments collect in one list; the first drawing of a frame moves them to a second list, which
 * later drawings in that frame use again. The subscription is held only while the script is
 * enabled.
 */
#include "foundation/view/Lines2D.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/ui/ImmediateDraw.h"

#include <array>
#include <cmath>

namespace korvun::engine {

void Lines2D::DrawLine(eng::Vector2 from, eng::Vector2 to, eng::Color colour, float width)
{
    segments.push_back(MakeBundle(from, to, colour, width));
}

void Lines2D::DrawLine(eng::Vector2 from, eng::Vector2 to)
{
    DrawLine(from, to, { 0, 0, 0, 1 }, 2.0f);
}

Lines2D::LineBundle Lines2D::MakeBundle(eng::Vector2 from, eng::Vector2 to, eng::Color colour, float width)
{
    return { from, to, width * 0.5f, colour };
}

std::vector<eng::Vector2> Lines2D::Corners(const LineBundle& bundle) const
{
    const float dx = bundle.to.x - bundle.from.x;
    const float dy = bundle.to.y - bundle.from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float half = bundle.thickness * thickness;
    // The normal is the direction turned a quarter and scaled: from (0,0) to (10,0) at width 2 and
    // thickness 1 it is (0,-1). A segment of almost no length gets a zero normal, which avoids
    // dividing by zero and gives a quad without area.
    const eng::Vector2 n
        = length <= 1e-5f ? eng::Vector2 { 0, 0 } : eng::Vector2 { dy / length * half, -dx / length * half };
    // This zigzag order lets a strip of two triangles cover the quad; corners listed round the
    // outline would not.
    return { { bundle.from.x + n.x, bundle.from.y + n.y }, { bundle.to.x + n.x, bundle.to.y + n.y },
        { bundle.from.x - n.x, bundle.from.y - n.y }, { bundle.to.x - n.x, bundle.to.y - n.y } };
}

void Lines2D::OnEnabled()
{
    m_drawing = eng::ImmediateDraw::Current().Drawing().Connect([this](eng::ImmediateDraw& draw) { Draw(draw); });
}

void Lines2D::OnDisabled()
{
    m_drawing = {};
}

void Lines2D::Draw(eng::ImmediateDraw& draw)
{
    if (const eng::Camera* only = camera.Get(); only != nullptr && !only->GetEntity().ActiveInHierarchy()) return;
    const int64_t frame = eng::Time::frameCount();
    if (frame != drawnAtFrame) {
        previousSegments = std::move(segments);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        segments.clear();
        drawnAtFrame = frame;
    }
    const eng::Transform& transform = GetTransform();
    for (const LineBundle& bundle : previousSegments) {
        std::array<eng::ImmediateVertex, 4> strip;
        const std::vector<eng::Vector2> corners = Corners(bundle);
        for (size_t i = 0; i < strip.size(); ++i) {
            const eng::Vector3 world = transform.TransformPoint({ corners[i].x, corners[i].y, 0.0f });
            strip[i] = { { world.x, world.y }, bundle.color };
        }
        draw.TriangleStrip(strip);
    }
}

void Lines2D::Reflect(eng::Fields& f)
{
    f.Add("camera", camera);
    f.Add("thickness", thickness);
}

} // namespace korvun::engine
