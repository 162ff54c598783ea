// The seal stamped on a chosen perk tile: as "_Blend" goes from 0 to 1 it comes down onto the tile, shrinking from
// a larger, fainter print to its own size and fully inked; going back to 0 lifts it off again.
#include "shaders/Korvun/Include/Common"

uniform sampler2D _MainTex;
uniform float _Blend;

void main()
{
    float down = clamp(_Blend, 0.0, 1.0);
    // Above the tile the seal looks larger: its picture is sampled from a smaller square around the middle.
    vec2 uv = (v_uv0 - 0.5) * mix(1.6, 1.0, down) + 0.5;
    vec4 c = texture(_MainTex, uv);
    vec2 inside = step(vec2(0.0), uv) * step(uv, vec2(1.0));
    c.a *= inside.x * inside.y * down;
    o_colour = Finish(c * v_colour * _Color);
}
