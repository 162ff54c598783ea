// The desktop map's cloud layer: two drifting copies of the cloud tile, cut by "_CloudSoftness": the higher the
// value, the fewer and thinner the clouds. The layer fades out toward its rim, where the frame's clouds take over.
// The cover (the two copies mixed) and the rim change only as the clouds drift, so the sheet is drawn in two
// steps: DRAW_COVER writes them into a picture of the sheet seen from above (cover in red, rim in green), and
// FROM_COVER reads that picture "_CloudCover" over the sheet's area "_CoverArea" (its corner, then one over its
// size) with one fetch, where each pixel of the sheet would otherwise read the tile twice.
#include "shaders/Korvun/Include/Common"

uniform float _CloudSoftness;
#if defined(FROM_COVER)
uniform sampler2D _CloudCover;
uniform vec4 _CoverArea;
#else
uniform sampler2D _MainTex;
#endif

void main()
{
#if defined(FROM_COVER)
    vec2 held = texture(_CloudCover, (v_world.xy - _CoverArea.xy) * _CoverArea.zw).rg;
    float cover = held.r;
    float rim = held.g;
#else
    vec2 p = v_world.xy / 900.0;
    float t = _AnimationElapsedTime;
    float a = texture(_MainTex, p + vec2(-0.004, 0.003) * t).a;
    float b = texture(_MainTex, p * 1.7 + vec2(0.006, 0.002) * t).a;
    float cover = mix(a, b, 0.3);
    vec2 e = min(v_uv0, 1.0 - v_uv0);
    float rim = clamp(min(e.x, e.y) * 8.0, 0.0, 1.0);
#endif
#if defined(DRAW_COVER)
    // Opaque, so the blend writes the values as they are.
    o_colour = vec4(cover, rim, 0.0, 1.0);
#else
    // Clouds come in patches with clear sky between them, so the map reads through the gaps. The sheet's squares
    // are chosen by the same cut and drifts (Clouds3d::CoverCut).
    float cut = 0.42 + (_CloudSoftness - 1.63) * 0.12;
    float alpha = smoothstep(cut, cut + 0.18, cover);
    o_colour = Finish(vec4(vec3(0.95, 0.96, 0.98), alpha * rim * 0.75) * v_colour * _Color);
#endif
}
