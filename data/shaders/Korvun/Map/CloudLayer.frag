// The desktop map's cloud layer: two drifting copies of the cloud tile, cut by "_CloudSoftness": the higher the
// value, the fewer and thinner the clouds. The layer fades out toward its rim, where the frame's clouds take over.
#include "shaders/Korvun/Include/Common"

uniform sampler2D _MainTex;
uniform float _CloudSoftness;

void main()
{
    vec2 p = v_world.xy / 900.0;
    float t = _AnimationElapsedTime;
    float a = texture(_MainTex, p + vec2(-0.004, 0.003) * t).a;
    float b = texture(_MainTex, p * 1.7 + vec2(0.006, 0.002) * t).a;
    float cover = mix(a, b, 0.3);
    // Clouds come in patches with clear sky between them, so the map reads through the gaps.
    float cut = 0.42 + (_CloudSoftness - 1.63) * 0.12;
    float alpha = smoothstep(cut, cut + 0.18, cover);
    vec2 e = min(v_uv0, 1.0 - v_uv0);
    float rim = clamp(min(e.x, e.y) * 8.0, 0.0, 1.0);
    o_colour = Finish(vec4(vec3(0.95, 0.96, 0.98), alpha * rim * 0.75) * v_colour * _Color);
}
