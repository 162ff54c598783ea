// A support arrow's strip: chevrons repeated "_Norm" times from its start (second texture
// coordinate 0) to its end (1). The background line shows every chevron in "_Color"; with PULSE only the
// chevrons near "_Offset" (a sweep from -1 to "_Norm") light up, so a pulse runs along the arrow.
#include "shaders/Korvun/Include/Common"

uniform float _Norm;
uniform float _Offset;

void main()
{
    float along = v_uv0.y * _Norm;
    // The chevron of each step, drawn from the strip's coordinates ("_Texture" gives the strip its width).
    float across = abs(v_uv0.x - 0.5) * 2.0;
    float bend = fract(along) - 0.25 - across * 0.45;
    float a = step(0.0, bend) * step(bend, 0.3);
#if defined(PULSE)
    a *= clamp(1.0 - abs(along - _Offset) / 1.5, 0.0, 1.0);
#endif
    o_colour = Finish(vec4(_Color.rgb, _Color.a * a));
}
