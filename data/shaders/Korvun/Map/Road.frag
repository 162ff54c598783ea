// A road ribbon: its type's colour (_Color) with darker shoulders; from "_Standard" a dashed centre line, at
// "_Advanced" solid edge lines too; with _CARTOGGLE_ON little cars drive both ways along it. The ribbon's first
// texture coordinate runs along the road (one unit a texture repeat), the second across it (0 to 1).
#include "shaders/Korvun/Include/Common"

uniform float _Standard;
uniform float _Advanced;

void main()
{
    float along = v_uv0.x;
    float across = v_uv0.y;
    vec3 c = _Color.rgb;
    float side = abs(across - 0.5) * 2.0;
    c *= mix(1.0, 0.72, smoothstep(0.7, 0.95, side));
    float dash = step(0.5, fract(along * 6.0)) * (1.0 - step(0.09, abs(across - 0.5)));
    c = mix(c, vec3(0.95, 0.9, 0.6), dash * clamp(_Standard, 0.0, 1.0));
    float edge = step(0.74, side) * (1.0 - step(0.84, side));
    c = mix(c, vec3(0.92, 0.92, 0.9), edge * clamp(_Advanced, 0.0, 1.0));
#if defined(_CARTOGGLE_ON)
    float t = _AnimationElapsedTime * 0.35;
    float lane = across < 0.5 ? 1.0 : -1.0;
    float slot = fract(along + lane * t + (across < 0.5 ? 0.0 : 0.37));
    float car = step(slot, 0.07) * step(0.18, abs(across - 0.5)) * (1.0 - step(0.42, abs(across - 0.5)));
    c = mix(c, across < 0.5 ? vec3(0.86, 0.2, 0.16) : vec3(0.2, 0.42, 0.8), car);
#endif
    o_colour = Finish(vec4(c, _Color.a));
}
