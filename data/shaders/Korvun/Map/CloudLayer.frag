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
    float cover = a * 0.65 + b * 0.35;
    float cut = (_CloudSoftness - 1.63) * 0.3;
    float alpha = clamp((cover - cut) * 2.2, 0.0, 1.0);
    vec2 e = min(v_uv0, 1.0 - v_uv0);
    float rim = clamp(min(e.x, e.y) * 8.0, 0.0, 1.0);
    o_colour = Finish(vec4(vec3(0.95, 0.96, 0.98), alpha * rim * 0.7) * v_colour * _Color);
}
