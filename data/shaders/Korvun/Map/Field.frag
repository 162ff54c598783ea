// A desktop farm field: bare soil that greens with "_Stage2" and ripens with "_Stage3", in furrows across the
// world, shown by "_Fade".
#include "shaders/Korvun/Include/Common"

uniform float _Fade;
uniform float _Stage2;
uniform float _Stage3;

void main()
{
    vec3 soil = vec3(0.55, 0.42, 0.27);
    vec3 green = vec3(0.36, 0.62, 0.26);
    vec3 ripe = vec3(0.86, 0.74, 0.36);
    vec3 crop = mix(mix(soil, green, clamp(_Stage2, 0.0, 1.0)), ripe, clamp(_Stage3, 0.0, 1.0));
    float furrow = step(0.5, fract((v_world.x + v_world.y) * 0.25));
    vec3 c = mix(soil * 0.85, crop, 0.35 + 0.65 * furrow);
    o_colour = Finish(vec4(c, clamp(_Fade, 0.0, 1.0)) * v_colour * _Color);
}
