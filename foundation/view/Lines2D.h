#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <vector>

namespace eng {
class Camera;
class ImmediateDraw;
} // namespace eng

namespace korvun::engine {

/// Thick coloured line segments drawn in the flat layer of the object: callers queue segments during a frame
/// and each queued segment is drawn in exactly one frame, as one quad. Permanent drawings queue again each frame.
class Lines2D final : public eng::Script {
    ENG_SCRIPT(Lines2D, 0)

public:
    struct LineBundle {
        eng::Vector2 from;
        eng::Vector2 to;
        float thickness = 0.0f; ///< Half the width asked for.
        eng::Color color;
    };

    void DrawLine(eng::Vector2 from, eng::Vector2 to, eng::Color colour, float width);
    /// Black, 2 wide.
    void DrawLine(eng::Vector2 from, eng::Vector2 to);
    static LineBundle MakeBundle(eng::Vector2 from, eng::Vector2 to, eng::Color colour, float width);
    void DrawBundle(const LineBundle& bundle) { segments.push_back(bundle); }
    /// The four strip corners of a segment, in the object's plane before its transform: from + n, to + n,
    /// from - n, to - n with n across the segment, half its width times `thickness`.
    std::vector<eng::Vector2> Corners(const LineBundle& bundle) const;

    void Reflect(eng::Fields& fields) override;

    /// When set, the lines show only while that camera draws.
    eng::Handle<eng::Camera> camera;
    std::vector<LineBundle> segments; ///< Queued for the next drawing.
    int64_t drawnAtFrame = -1;
    std::vector<LineBundle> previousSegments; ///< Drawn in the frame of drawnAtFrame.
    float thickness = 1.0f; ///< Multiplies every segment's width.

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Draw(eng::ImmediateDraw& draw);

    eng::Connection m_drawing;
};

} // namespace korvun::engine
